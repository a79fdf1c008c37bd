// The data layer: the encrypted connection, parameters, date comparison,
// editing through datasets and transactions.
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/filter.h"
#include "platform/values.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Exercises the data layer against a real encrypted SQLite file in a temporary directory. Qt Test
// runs the private slots: initTestCase opens one shared connection and builds the tables once,
// init empties and refills them before each test function and each data row, and a slot ending in
// _data supplies the rows its namesake fetches. The editing tests change data through a Dataset
// and then ask the connection directly with scalar(), so that what the set shows and what the file
// holds are checked apart. Tables that a test creates for itself are outside init's reset, so that
// test has to empty or drop them.
class TestDataset : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order of declaration, so the connection goes before the
    // directory that holds its file. In the other order the directory would be removed while the
    // database is still open, which Windows refuses.
    Database m_db;

    // The declared types matter here: to SQLite, MONEY, YESNO and DATETIME are just names with
    // numeric affinity, while the tests expect the data layer to store and return values by them.
    // [无键] and [位置] have no primary key, so edits on them have to find their row by rowid.
    void makeTables() {
        m_db.exec(QStringLiteral(
            "create table [记录] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE, "
            "[日期] DATETIME, [金额] MONEY, [完成] YESNO NOT NULL DEFAULT 0);"
            "create table [无键] ([操作人员] TEXT COLLATE NOCASE, [系统功能名称] TEXT COLLATE NOCASE, [操作权限] YESNO);"
            "create table [位置] ([编号] INTEGER, [客户编号] TEXT, [客户名称] TEXT, [提醒时间] TEXT, [提醒内容] TEXT);"));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // The third argument is true because the file does not exist yet; without it, opening a
        // missing file is an error, as encryptedFileAndWrongPassword checks.
        m_db.open(m_dir.filePath(QStringLiteral("t.qxd")), QStringLiteral("secret"), true);
        makeTables();
    }

    // Deleting rows does not reset an AUTOINCREMENT counter, so the 编号 of these four rows keeps
    // growing from test to test. Tests may order by it, since it follows insertion, but must not
    // expect a particular number.
    void init() {
        m_db.exec(QStringLiteral("delete from [记录]; delete from [无键]; delete from [位置];"));
        // Each row is an edge case: Alpha stands exactly at midnight, beta late on the same day,
        // Gamma at the midnight that ends it, and Delta has no date, so no range can match it. The
        // small b of beta shows whether names sort without case. [完成] is left out and takes its
        // default 0.
        m_db.exec(QStringLiteral(
            "insert into [记录] ([名称],[日期],[金额]) values ('Alpha','2024-01-31 00:00:00',1.5),"
            "('beta','2024-01-31 23:00:00',2),('Gamma','2024-02-01 00:00:00',3),('Delta',NULL,0.1)"));
    }

    void encryptedFileAndWrongPassword() {
        const QString path = m_dir.filePath(QStringLiteral("enc.qxd"));
        {
            // The scope ends this connection before the file is read as raw bytes and opened again
            // with other passwords.
            Database db;
            db.open(path, QStringLiteral("right"), true);
            db.exec(QStringLiteral("create table t (a TEXT); insert into t values ('x');"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An unencrypted SQLite file starts with these 16 bytes. The length is passed explicitly
        // because the constructor would otherwise stop at the NUL and give 15 bytes, which could
        // never equal the 16 read.
        QVERIFY(f.read(16) != QByteArray("SQLite format 3\0", 16));
        f.close();

        // The same object goes through every failed open below and finally a good one, so a
        // failure must leave it closed and usable again.
        Database db;
        try {
            db.open(path, QStringLiteral("wrong"));
            QFAIL("a wrong password must not open");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(QStringLiteral("密码不正确")));
        }
        QVERIFY(!db.isOpen());

        // Not a database at all.
        const QString junk = m_dir.filePath(QStringLiteral("junk.qxd"));
        QFile j(junk);
        QVERIFY(j.open(QIODevice::WriteOnly));
        j.write(QByteArray(4096, 'x'));
        j.close();
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(junk, QStringLiteral("right")));
        // No third argument, so the file must exist. Creating it silently would turn a mistyped
        // path into a new, empty database.
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(m_dir.filePath(QStringLiteral("missing.qxd")), QStringLiteral("right")));

        // The right password still works after the refused attempts, which shows that they did not
        // alter the file.
        db.open(path, QStringLiteral("right"));
        QCOMPARE(db.scalar(QStringLiteral("select a from t")).toString(), QStringLiteral("x"));
    }

    // A date alone means midnight: bounds with and without times.
    void dateComparison_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("whole day with times") << "2024-01-31 00:00:00" << "2024-01-31 23:59:59" << QStringList{"Alpha", "beta"};
        // Shows that the bound is completed before comparing. As plain text, "2024-01-31 00:00:00"
        // is greater than its own prefix "2024-01-31", so Alpha would fail the upper bound;
        // completed to "2024-01-31 00:00:00" it is equal and passes, while beta at 23:00 stays
        // out.
        QTest::newRow("date alone ends at midnight") << "2024-01-31" << "2024-01-31" << QStringList{"Alpha"};
        // The upper bound becomes 2024-02-01 00:00:00 and <= includes it, so Gamma, standing at
        // exactly that moment, is in.
        QTest::newRow("date alone to next day") << "2024-01-31" << "2024-02-01" << QStringList{"Alpha", "beta", "Gamma"};
        QTest::newRow("time lower bound") << "2024-01-31 12:00:00" << "2024-02-01" << QStringList{"beta", "Gamma"};
        QTest::newRow("nothing") << "2023-01-01" << "2023-12-31 23:59:59" << QStringList{};
    }
    // Both bounds are bound as texts, just as typed. The expected names are in date order; Delta
    // can't appear in any row because a comparison with its NULL date is not true.
    void dateComparison() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, names);
        Dataset q(&m_db, QStringLiteral("q"),
                  QStringLiteral("select [名称] from [记录] where [日期]>=:time1 and [日期]<=:time2 order by [日期]"));
        q.setParam(QStringLiteral("time1"), from);
        q.setParam(QStringLiteral("time2"), to);
        q.open();
        QStringList got;
        for (q.first(); !q.eof(); q.next()) got << q.asString(QStringLiteral("名称"));
        QCOMPARE(got, names);
    }

    // A text bound to a parameter that meets a DATETIME column is bound in
    // the stored form, whatever the statement's shape; other texts stay as typed.
    void dateParametersBoundCanonical_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("insert column list") << "insert into [记录] ([名称],[日期]) values (:mc, :rq)" << "2024-3-5"
                                            << "2024-03-05 00:00:00";
        // Slashes and a missing seconds part are accepted as input, but the column has to receive
        // the one stored form, or text comparison between rows would break.
        QTest::newRow("update set") << "update [记录] set [日期]=:rq where [名称]=:mc" << "2024/03/05 08:30"
                                    << "2024-03-05 08:30:00";
        // The expected "" is what toString() gives for a null QVariant.
        QTest::newRow("blank is NULL") << "update [记录] set [日期] = :rq where [名称]=:mc" << "  " << "";
        // Here :rq meets a TEXT column, so the same kind of text must pass unchanged: no "
        // 00:00:00" may be added merely because it looks like a date.
        QTest::newRow("text column keeps the text") << "update [记录] set [名称]=:rq where [名称]=:mc" << "2024-03-05"
                                                     << "2024-03-05";
    }
    // Runs one statement whose :rq takes the tested value and whose :mc names the row, then reads
    // the newest row back. Both parameters occur in each statement, so the same two setParam calls
    // serve all shapes.
    void dateParametersBoundCanonical() {
        QFETCH(QString, sql);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        // The transaction is not committed on purpose: its destructor rolls everything back, also
        // when a failing QCOMPARE returns early.
        Transaction tx(m_db);
        // Zed gets the highest 编号. An update changes this row, and the insert adds a second Zed
        // with a higher number still, so reading the last row by 编号 finds the written one in
        // either case.
        m_db.exec(QStringLiteral("insert into [记录] ([名称]) values ('Zed')"));
        Dataset c(&m_db, QStringLiteral("c"), sql);
        c.setParam(QStringLiteral("mc"), QStringLiteral("Zed"));
        c.setParam(QStringLiteral("rq"), value);
        // execSQL returns the number of rows affected: one for the insert, and one for the updates
        // because only one row is named Zed.
        QCOMPARE(c.execSQL(), 1);
        const QString column = sql.contains(QStringLiteral("[名称]=:rq")) ? QStringLiteral("名称") : QStringLiteral("日期");
        const QVariant got = m_db.scalar(QStringLiteral("select [%1] from [记录] order by [编号] desc limit 1").arg(column));
        QCOMPARE(got.toString(), stored);
        // With the parameter first too, a date alone is midnight of that day.
        if (!stored.isEmpty() && column == QStringLiteral("日期")) {
            // The first ten characters are the date without its time, for example "2024-03-05"
            // from "2024-03-05 08:30:00". The count is 1 because the fixture dates end at
            // 2024-02-01 and rows with a NULL date do not match.
            const QVariantMap day{{QStringLiteral("d"), stored.left(10)}};
            QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录] where :d <= [日期]"), day)
                         .toInt(), 1);
        }
        // A text that is no date is refused, nothing is written.
        c.setParam(QStringLiteral("rq"), QStringLiteral("2024-02-30"));
        if (column == QStringLiteral("日期")) QVERIFY_THROWS_EXCEPTION(DbError, c.execSQL());
    }

    // Binds each kind of value once, namely a text with a quote, a QDate, a double and a bool, and
    // reads each back through the connection in the form its column stores.
    void parameterTypesAndCase() {
        Dataset q(&m_db, QStringLiteral("q"), QStringLiteral("select count(*) from [记录] where [名称]=:mc"));
        q.setParam(QStringLiteral("mc"), QStringLiteral("ALPHA"));  // names compare without case
        q.open();
        QCOMPARE(q.value(0).toInt(), 1);

        Dataset c(&m_db, QStringLiteral("c"), QString());
        c.setSql(QStringLiteral("insert into [记录] ([名称],[日期],[金额],[完成]) values (:mc,:rq,:je,:wc)"));
        // The quote would end a literal if the text were pasted into the statement; as a bound
        // value it needs no escaping.
        c.setParam(QStringLiteral("mc"), QStringLiteral("O'Brien"));
        c.setParam(QStringLiteral("rq"), QDate(2024, 3, 5));
        // In binary this sum is 0.30000000000000004, and the MONEY column is expected to give back
        // 0.3.
        c.setParam(QStringLiteral("je"), 0.1 + 0.2);
        c.setParam(QStringLiteral("wc"), true);
        QCOMPARE(c.execSQL(), 1);
        const QVariantMap p{{QStringLiteral("mc"), QStringLiteral("O'Brien")}};
        QCOMPARE(m_db.scalar(QStringLiteral("select [日期] from [记录] where [名称]=:mc"), p).toString(),
                 QStringLiteral("2024-03-05 00:00:00"));
        QCOMPARE(m_db.scalar(QStringLiteral("select [金额] from [记录] where [名称]=:mc"), p).toDouble(), 0.3);
        QCOMPARE(m_db.scalar(QStringLiteral("select [完成] from [记录] where [名称]=:mc"), p).toInt(), 1);
        // A sum is read rounded to four decimals: no float residue.
        QCOMPARE(m_db.scalar(QStringLiteral("select sum([金额]) - 3.6 from [记录] where [名称]<>:mc"), p).toDouble(), 3.0);
        // A command runs one statement; a second one is refused, not skipped.
        c.setSql(QStringLiteral("delete from [记录] where [名称]=:mc; delete from [记录]"));
        c.setParam(QStringLiteral("mc"), QStringLiteral("O'Brien"));
        QVERIFY_THROWS_EXCEPTION(DbError, c.execSQL());
        // The four fixture rows plus O'Brien. The first delete alone would leave 4, so the refusal
        // has to come before any part of the text has run.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录]")).toInt(), 5);
    }

    void scanStepsTheTextWithItsParameters() {
        // Every row the text gives, in its order, whatever the set's filter;
        // the set stays closed; a field not in the text is an error.
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [记录] where [金额]>=:je order by [名称]"));
        d.setParam(QStringLiteral("je"), 1);
        // With this filter an opened set would show Alpha alone. That the scan still yields three
        // rows proves it reads the statement and not the set's view.
        d.setFilter(QStringLiteral("[名称]='Alpha'"));
        d.setFiltered(true);
        QStringList got;
        // Indexes in the row follow the requested field list, not the select: 0 is 名称 and 1 is 金额,
        // although both stand one place later or more in the table. The name is copied out of its
        // view at once, so nothing relies on the view after the callback. QVERIFY inside the
        // lambda returns only from the lambda, not from the test.
        d.scan({QStringLiteral("名称"), QStringLiteral("金额")}, [&](const Dataset::ScanRow& row) {
            QStringView name;
            QVERIFY(row.text(0, &name));
            got << name.toString() + QLatin1Char('=') + row.value(1).toString();
        });
        QCOMPARE(got, (QStringList{"Alpha=1.5", "beta=2", "Gamma=3"}));
        QVERIFY(!d.active());
        QVERIFY_THROWS_EXCEPTION(DbError, d.scan({QStringLiteral("没有")}, [](const Dataset::ScanRow&) {}));
    }

    // A condition that matches nothing is a way to get the columns alone. Names and declared types
    // must therefore come from the statement and not from a first row, and reading a value of the
    // empty set gives null and no error.
    void sentinelGivesColumnsAndNoRows() {
        Dataset q(&m_db, QStringLiteral("q"), QStringLiteral("select * from [记录] where [名称]=:khbh"));
        q.setParam(QStringLiteral("khbh"), QStringLiteral("XXXYYYZZZ"));
        q.open();
        QCOMPARE(q.fieldCount(), 5);
        QCOMPARE(q.fieldName(1), QStringLiteral("名称"));
        QCOMPARE(q.fieldType(2), QStringLiteral("DATETIME"));
        QCOMPARE(q.recordCount(), 0);
        // On an empty set both ends hold at once, so a loop that tests either one does not run.
        QVERIFY(q.eof() && q.bof());
        QVERIFY(q.value(0).isNull());
    }

    // Fills each new row by column index, with no key to identify it afterwards. The set has to
    // show the rows both from what was posted and from a fresh load.
    void appendByPositionIntoKeylessTable() {
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [位置]"));
        d.open();
        QVERIFY(d.isEditable());
        for (int i = 0; i < 2; ++i) {
            d.append();
            d.setField(0, 10 + i);
            d.setField(1, QStringLiteral("KH%1").arg(i));
            d.setField(2, QStringLiteral("客户"));
            d.setField(3, QStringLiteral("每天 08:00:00"));
            d.setField(4, QStringLiteral("回访"));
            d.post();
        }
        QCOMPARE(d.recordCount(), 2);
        // After a post the appended row stays current, so this reads the second row, KH1. After
        // reopening, the first row is current and its 编号 is 10.
        QCOMPARE(d.asString(QStringLiteral("客户编号")), QStringLiteral("KH1"));
        d.close();
        d.open();
        QCOMPARE(d.recordCount(), 2);
        QCOMPARE(d.value(0).toInt(), 10);
    }

    // Each inner list gives one row with values in column order: 编号, 名称, 日期, 金额, 完成. Of the three
    // new rows Zeta (1.2346) and Theta (7) pass the filter, so the set goes from 3 to 5; Eta (0.5)
    // is written but hidden, so the table goes from 4 to 7.
    void appendRowsAsAppendAndPost() {
        // Many rows at once: in order, NULL left to the table's default, money
        // rounded, the filter applied, the current row the last one appended.
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [记录] order by [名称]"));
        d.open();
        d.setFilter(QStringLiteral("[金额]>=1"));
        d.setFiltered(true);
        QCOMPARE(d.recordCount(), 3);
        // The null 编号 lets SQLite number the row. The null 完成 must be left out of the insert,
        // because the column is NOT NULL and an explicit NULL would be refused where the default
        // gives 0.
        d.appendRows({{QVariant(), QStringLiteral("Zeta"), QStringLiteral("2024-03-01"), 1.23456, QVariant()},
                      {QVariant(), QStringLiteral("Eta"), QVariant(), 0.5, 1},
                      {QVariant(), QStringLiteral("Theta"), QVariant(), 7, QVariant()}});
        QCOMPARE(d.recordCount(), 5);
        QCOMPARE(d.asString(QStringLiteral("名称")), QStringLiteral("Theta"));
        // Index 3 is the first place after Alpha, beta and Gamma. New rows follow the loaded ones
        // as they were given; sorted by the set's own order, Theta would come before Zeta.
        QCOMPARE(d.valueAt(3, 1).toString(), QStringLiteral("Zeta"));
        QCOMPARE(d.valueAt(3, 2).toString(), QStringLiteral("2024-03-01 00:00:00"));
        QCOMPARE(d.valueAt(3, 3).toDouble(), 1.2346);
        QCOMPARE(d.valueAt(3, 4).toInt(), 0);
        QCOMPARE(m_db.scalar(QStringLiteral("select [完成] from [记录] where [名称]='Eta'")).toInt(), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录]")).toInt(), 7);
    }

    void appendSelectedInTheSelectsOrder() {
        // Written by the database, the rows still stand in the select's order
        // (not the set's own), pass the filter, and can be edited by rowid.
        m_db.exec(QStringLiteral("insert into [位置] values (1,'KH0','旧','-','-')"));
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [位置] order by [客户编号]"));
        d.open();
        d.setFilter(QStringLiteral("[提醒内容]<>'跳过'"));
        d.setFiltered(true);
        // The select runs from the newest fixture row to the oldest: Delta, Gamma, beta, Alpha.
        // The returned 4 counts rows written, including beta, which its 跳过 text keeps out of the
        // filtered set; the set therefore shows KH0 and three new rows.
        const int n = d.appendSelected(
            QStringLiteral("select [编号],'KH'||[名称],[名称],:sj,case when [名称]='beta' then '跳过' else '回访' end "
                           "from [记录] order by [编号] desc"),
            {{QStringLiteral("sj"), QStringLiteral("每日08:00:00")}});
        QCOMPARE(n, 4);
        QCOMPARE(d.recordCount(), 4);
        QStringList customers;
        for (int i = 0; i < d.recordCount(); ++i) customers << d.valueAt(i, 1).toString();
        QCOMPARE(customers, (QStringList{"KH0", "KHDelta", "KHGamma", "KHAlpha"}));
        // The current row is the last visible one that was appended, KHAlpha at index 3.
        QCOMPARE(d.row(), 3);
        QCOMPARE(d.asString(QStringLiteral("提醒时间")), QStringLiteral("每日08:00:00"));
        // Index 1 is KHDelta, a row the set did not write one by one itself. Posting an edit on it
        // works only if its rowid became known during the append, and in the right order.
        d.moveTo(1);
        d.edit();
        d.setField(QStringLiteral("提醒内容"), QStringLiteral("改过"));
        d.post();
        QCOMPARE(m_db.scalar(QStringLiteral("select [提醒内容] from [位置] where [客户编号]='KHDelta'")).toString(),
                 QStringLiteral("改过"));
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [位置]")).toInt(), 5);
        // A select without rows returns 0 and leaves the set as it was.
        QCOMPARE(d.appendSelected(QStringLiteral("select * from [位置] where 0")), 0);
        QCOMPARE(d.recordCount(), 4);
    }

    // Two rows of 张三 differ only in 系统功能名称. With no key, an update or delete that looked for the
    // operator alone would hit both, so the row has to be found by its rowid.
    void postAndRemoveOnKeylessTable() {
        m_db.exec(QStringLiteral("insert into [无键] values ('张三','客户管理',0),('张三','添加客户',0),('李四','客户管理',0)"));
        Dataset d(&m_db, QStringLiteral("d"),
                  QStringLiteral("select [操作人员],[系统功能名称],[操作权限] from [无键] where [操作人员]=:czry"));
        d.setParam(QStringLiteral("czry"), QStringLiteral("张三"));
        d.open();
        QCOMPARE(d.recordCount(), 2);
        d.moveTo(1);
        d.edit();
        // Toggles the value the set shows, from 0 to 1, so reading and writing the YESNO column
        // are both involved.
        d.setField(QStringLiteral("操作权限"), !d.asBool(QStringLiteral("操作权限")));
        d.post();
        QVERIFY(d.asBool(QStringLiteral("操作权限")));
        // Only the edited row changed, though the rows are identical but for their function.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [无键] where [操作权限]=1")).toInt(), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("select [系统功能名称] from [无键] where [操作权限]=1")).toString(),
                 QStringLiteral("添加客户"));
        d.first();
        d.remove();
        QCOMPARE(d.recordCount(), 1);
        // One of the three inserted rows is gone. The row of 李四, which the statement's condition
        // leaves out, is untouched.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [无键]")).toInt(), 2);
    }

    // An alias has to be traced back to the column it stands for: the set knows the field as 姓名,
    // but the update must write 名称. A count(*) comes from no column at all, so such a set refuses
    // editing.
    void editAliasedColumnsAndBadValues() {
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select [编号],[名称] as [姓名],[日期] from [记录] order by [编号]"));
        d.open();
        // There is no edit() before this: setting a field on a browsed row starts the edit itself.
        d.setField(QStringLiteral("姓名"), QStringLiteral("Alef"));
        d.post();
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录] where [名称]='Alef'")).toInt(), 1);
        d.edit();
        QVERIFY_THROWS_EXCEPTION(DbError, d.setField(QStringLiteral("日期"), QStringLiteral("2024-02-30")));
        // The refused setField leaves the edit open; cancel ends it without writing.
        d.cancel();
        Dataset agg(&m_db, QStringLiteral("agg"), QStringLiteral("select count(*) from [记录]"));
        agg.open();
        QVERIFY(!agg.isEditable());
        QVERIFY_THROWS_EXCEPTION(DbError, agg.append());
    }

    // The filter and its switch belong to the Dataset and not to the loaded rows, so they may be
    // set before open and survive close. The wildcard is * and case is ignored: *a* finds all four
    // names, *ALP* only Alpha.
    void filterStaysAcrossCloseAndOpen() {
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [记录] order by [编号]"));
        d.setFilter(QStringLiteral("[名称] like '*a*'"));
        d.setFiltered(true);
        d.open();
        QCOMPARE(d.recordCount(), 4);
        // While filtering is on, a new filter takes effect at once, without another setFiltered.
        d.setFilter(QStringLiteral("[名称] like '*ALP*'"));
        QCOMPARE(d.recordCount(), 1);
        d.close();
        d.open();
        QCOMPARE(d.recordCount(), 1);
        d.setFiltered(false);
        QCOMPARE(d.recordCount(), 4);
        // With filtering off, a broken expression is accepted here and reported only when
        // filtering is switched on. The failure must leave the rows as visible as they were.
        d.setFilter(QStringLiteral("[名称] like ("));
        QVERIFY_THROWS_EXCEPTION(DbError, d.setFiltered(true));
        QCOMPARE(d.recordCount(), 4);
    }

    // Moving off a row or changing the filter posts what was set on the row
    // being edited or inserted, to that row, and drops an edit that set nothing.
    void pendingEditPostedOnMove_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("set");
        QTest::addColumn<QStringList>("stored");
        const QStringList untouched{"Alpha", "beta", "Gamma", "Delta"};
        const QStringList edited{"Zed", "beta", "Gamma", "Delta"};
        QTest::newRow("edit, next") << "next" << false << true << edited;
        QTest::newRow("edit, locate") << "locate" << false << true << edited;
        // Posting has to come before filtering: the row is written as Zed, and only then does the
        // filter judge it by its new name.
        QTest::newRow("edit, filter on") << "filter" << false << true << edited;
        QTest::newRow("edit nothing, next") << "next" << false << false << untouched;
        // The appended row gets the highest 编号, so it stands last in the expected list.
        QTest::newRow("append, first") << "first" << true << true << (untouched + QStringList{"Zed"});
        QTest::newRow("append nothing, last") << "last" << true << false << untouched;
    }
    // Starts an edit or an append, optionally sets a name, then leaves the row by the named step
    // without calling post(). The outcome is read from the table, not from the set.
    void pendingEditPostedOnMove() {
        QFETCH(QString, step);
        QFETCH(bool, insert);
        QFETCH(bool, set);
        QFETCH(QStringList, stored);
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [记录] order by [编号]"));
        // Set while filtering is still off, so it has no effect until the "filter" step switches
        // it on.
        d.setFilter(QStringLiteral("[名称] like '*a*'"));
        d.open();
        if (insert) d.append();
        else d.edit();
        if (set) d.setField(QStringLiteral("名称"), QStringLiteral("Zed"));
        if (step == QLatin1String("next")) d.next();
        else if (step == QLatin1String("first")) d.first();
        else if (step == QLatin1String("last")) d.last();
        else if (step == QLatin1String("locate")) QVERIFY(d.locate(QStringLiteral("名称"), QStringLiteral("gamma")));
        else d.setFiltered(true);
        QCOMPARE(d.state(), Dataset::State::Browse);
        // Joins the names in 编号 order into one text, so that a wrong value, a wrong row and an
        // extra row all show in a single comparison.
        QCOMPARE(m_db.scalar(QStringLiteral("select group_concat([名称]) from (select [名称] from [记录] order by [编号])"))
                     .toString(),
                 stored.join(QLatin1Char(',')));
        if (step == QLatin1String("filter")) QCOMPARE(d.recordCount(), 3);  // "Zed" no longer passes
    }

    // In SQL an update that matches no row is a success. The post must notice this itself and
    // raise an error, or the user's change would be lost silently. Afterwards the set is back in
    // Browse, with nothing left pending.
    void editOfRowDeletedMeanwhileIsAnError() {
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [记录] order by [编号]"));
        d.open();
        m_db.exec(QStringLiteral("delete from [记录] where [名称]='Alpha'"));
        d.setField(QStringLiteral("名称"), QStringLiteral("Zed"));
        QVERIFY_THROWS_EXCEPTION(DbError, d.post());
        QCOMPARE(d.state(), Dataset::State::Browse);
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录] where [名称]='Zed'")).toInt(), 0);
    }

    // Values set on fields are stored in the column's form; what cannot be
    // is refused before anything is written.
    void fieldsStoredInTheirForm_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("stored");  // a null QVariant: NULL
        const QVariant null;
        QTest::newRow("yes/no 否") << "是否" << QVariant(QStringLiteral("否")) << true << QVariant(0);
        QTest::newRow("yes/no 是") << "是否" << QVariant(QStringLiteral("是")) << true << QVariant(1);
        QTest::newRow("yes/no True") << "是否" << QVariant(QStringLiteral("True")) << true << QVariant(1);
        QTest::newRow("yes/no bool") << "是否" << QVariant(true) << true << QVariant(1);
        // The column is NOT NULL, so a null is stored as "no" and not refused.
        QTest::newRow("yes/no NULL") << "是否" << null << true << QVariant(0);
        QTest::newRow("yes/no junk") << "是否" << QVariant(QStringLiteral("也许")) << false << null;
        QTest::newRow("integer text") << "数" << QVariant(QStringLiteral("12")) << true << QVariant(12);
        // An empty input means "no value" and becomes NULL, unlike "12a" below, which is content
        // that can't be converted.
        QTest::newRow("integer empty") << "数" << QVariant(QString()) << true << null;
        QTest::newRow("integer junk") << "数" << QVariant(QStringLiteral("12a")) << false << null;
        QTest::newRow("money rounded") << "金额" << QVariant(QStringLiteral("12.34567")) << true << QVariant(12.3457);
        QTest::newRow("money empty") << "金额" << QVariant(QStringLiteral(" ")) << true << null;
        QTest::newRow("money 1.2.3") << "金额" << QVariant(QStringLiteral("1.2.3")) << false << null;
        QTest::newRow("date alone") << "日期" << QVariant(QStringLiteral("2024-3-5")) << true
                                    << QVariant(QStringLiteral("2024-03-05 00:00:00"));
        QTest::newRow("date empty") << "日期" << QVariant(QString()) << true << null;
    }
    // Works on one row that holds a known value in every column, sets a single field and reads it
    // back. Both the value and SQLite's storage class are compared, because toString() alone can't
    // tell the number 12 from the text "12".
    void fieldsStoredInTheirForm() {
        QFETCH(QString, field);
        QFETCH(QVariant, input);
        QFETCH(bool, accepted);
        QFETCH(QVariant, stored);
        m_db.exec(QStringLiteral(
            "create table if not exists [形式] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [数] INTEGER, [金额] MONEY, "
            "[是否] YESNO NOT NULL DEFAULT 0, [日期] DATETIME);"
            "delete from [形式]; insert into [形式] ([数],[金额],[是否],[日期]) values (7, 1.5, 1, '2020-01-01 00:00:00');"));
        const QString read = QStringLiteral("select [%1] from [形式]").arg(field);
        const QVariant before = m_db.scalar(read);
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [形式]"));
        d.open();
        d.edit();
        if (!accepted) {
            // After the refusal the edit is still open with nothing set, so the post that follows
            // must leave the old value in place.
            QVERIFY_THROWS_EXCEPTION(DbError, d.setField(field, input));
            d.post();
            QCOMPARE(m_db.scalar(read), before);
            return;
        }
        d.setField(field, input);
        d.post();
        const QVariant got = m_db.scalar(read);
        if (stored.isNull()) {
            QVERIFY(got.isNull());
            return;
        }
        QCOMPARE(got.toString(), stored.toString());
        // The storage class typeof() should report follows from the type of the expected value: a
        // QString is text, a double is real, and the int values are integer.
        const char* kind = stored.typeId() == QMetaType::QString ? "text"
                           : stored.typeId() == QMetaType::Double ? "real"
                                                                  : "integer";
        QCOMPARE(m_db.scalar(QStringLiteral("select typeof([%1]) from [形式]").arg(field)).toString(),
                 QString::fromLatin1(kind));
    }

    // Values come out in the form their declared type stores: money rounded
    // to four decimals and always a real, a whole NUMBER as a real, a real
    // of an expression rounded, everything else as stored; the same on a
    // second opening of the same text.
    void valuesReadInTheirForm_data() {
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("type");  // QMetaType id; 0 for NULL
        QTest::addColumn<QString>("value");
        const int real = QMetaType::Double, whole = QMetaType::LongLong, text = QMetaType::QString;
        // SQLite keeps a 3 in a numeric column as an integer, so the declared type has to turn it
        // into a real on reading.
        QTest::newRow("money stored whole") << "[钱] from [读法] where [文]='a'" << real << "3";
        QTest::newRow("money rounded") << "[钱] from [读法] where [文]='b'" << real << "1.2346";
        // Numeric affinity leaves a word that is no number as text. The reading still has to give
        // a number for MONEY, and that is 0.
        QTest::newRow("money holding a word") << "[钱] from [读法] where [文]='c'" << real << "0";
        QTest::newRow("money NULL") << "[钱] from [读法] where [文]='d'" << 0 << "";
        QTest::newRow("number stored whole") << "[数] from [读法] where [文]='a'" << real << "7";
        QTest::newRow("number real unrounded") << "[数] from [读法] where [文]='b'" << real << "2.56789";
        QTest::newRow("integer") << "[整] from [读法] where [文]='a'" << whole << "5";
        // 2.56789 + 0.00001 = 2.5679. A computed column has no declared type, so being a real is
        // what makes it rounded, whereas the NUMBER column above keeps all its digits.
        QTest::newRow("expression real") << "[数]*1.0+0.00001 from [读法] where [文]='b'" << real << "2.5679";
        QTest::newRow("expression whole") << "[整]*2 from [读法] where [文]='a'" << whole << "10";
        QTest::newRow("expression text") << "'x'||[文] from [读法] where [文]='a'" << text << "xa";
        QTest::newRow("text") << "[文] from [读法] where [文]='b'" << text << "b";
    }
    // Appends the row's fragment to "select " and opens the same text twice, since what is
    // remembered about a statement after the first opening must give the same types and values at
    // the second.
    void valuesReadInTheirForm() {
        QFETCH(QString, select);
        QFETCH(int, type);
        QFETCH(QString, value);
        m_db.exec(QStringLiteral(
            "create table if not exists [读法] ([钱] MONEY, [数] NUMBER, [整] INTEGER, [文] TEXT);"
            "delete from [读法]; insert into [读法] values (3, 7, 5, 'a'), (1.23456789, 2.56789, NULL, 'b'),"
            "('x', NULL, NULL, 'c'), (NULL, NULL, NULL, 'd');"));
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select ") + select);
        for (int round = 0; round < 2; ++round) {
            d.close();
            d.open();
            QCOMPARE(d.recordCount(), 1);
            const QVariant v = d.value(0);
            QCOMPARE(v.isNull() ? 0 : v.typeId(), type);
            if (type) QCOMPARE(v.toString(), value);
            // A scan reads the row alike, without the set; in place only an
            // integer or a text that reads as stored.
            qint64 whole = 0;
            QStringView text;
            QVariant scanned;
            bool wholeInPlace = false, textInPlace = false;
            // The field name is passed in upper case, so fields have to be found without regard to
            // case.
            d.scan({d.fieldName(0).toUpper()}, [&](const Dataset::ScanRow& row) {
                scanned = row.value(0);
                wholeInPlace = row.integer(0, &whole) && QString::number(whole) == value;
                textInPlace = row.text(0, &text) && text.toString() == value;
            });
            QCOMPARE(scanned, v);
            // Integer access is allowed only where the column is also read as an integer. The
            // MONEY 3 and the NUMBER 7 are stored as integers but read as reals, so integer() must
            // decline them, though the digits would match.
            QCOMPARE(wholeInPlace, type == QMetaType::LongLong);
            QCOMPARE(textInPlace, type == QMetaType::QString);
        }
    }

    // A changed table shows at the next opening, on this connection or
    // another one, though the text stays the same.
    void fieldsFollowTheSchema() {
        m_db.exec(QStringLiteral("create table [变化] ([甲] TEXT); insert into [变化] values ('一');"));
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [变化]"));
        d.open();
        QCOMPARE(d.fieldNames(), QStringList{QStringLiteral("甲")});
        m_db.exec(QStringLiteral("alter table [变化] add column [乙] MONEY; update [变化] set [乙]=1.23456;"));
        d.open();
        QCOMPARE(d.fieldNames(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
        QCOMPARE(d.fieldType(1), QStringLiteral("MONEY"));
        QCOMPARE(d.fieldIndex(QStringLiteral("乙")), 1);
        QCOMPARE(d.value(1).toString(), QStringLiteral("1.2346"));
        {
            Database other;
            other.open(m_db.path(), QStringLiteral("secret"));
            // The new table puts 甲 second where it used to be first. An index kept from the
            // earlier opening would read 丙's 4 in place of 二.
            other.exec(QStringLiteral("drop table [变化]; create table [变化] ([丙] INTEGER, [甲] TEXT);"
                                      "insert into [变化] values (4, '二');"));
        }
        d.open();
        QCOMPARE(d.fieldNames(), (QStringList{QStringLiteral("丙"), QStringLiteral("甲")}));
        QCOMPARE(d.fieldType(0), QStringLiteral("INTEGER"));
        QCOMPARE(d.value(QStringLiteral("甲")).toString(), QStringLiteral("二"));
        // Still written back by rowid.
        d.setField(QStringLiteral("丙"), 5);
        d.post();
        QCOMPARE(m_db.scalar(QStringLiteral("select [丙] from [变化]")).toInt(), 5);
        // init() does not know this table, so it is removed here.
        m_db.exec(QStringLiteral("drop table [变化]"));
    }

    // A search finds a text whatever its case: Latin beside Chinese, other
    // letters with case, and a text whose folding is longer than itself.
    void searchIgnoresCaseOfLoadedTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Latin beside Chinese") << "abc" << QStringList{"ABC公司", "xABCx"};
        QTest::newRow("Chinese alone") << "公司" << QStringList{"ABC公司"};
        QTest::newRow("other letters") << "ärger" << QStringList{"ÄRGER"};
        // The ß folds to "ss", so the folded text has more characters than the stored one, and
        // positions in the two no longer correspond.
        QTest::newRow("longer folding") << "straße" << QStringList{"STRAßE"};
    }
    // Replaces the fixture with names in several scripts and searches one field. The term may
    // stand anywhere in the text, and hits come in 编号 order.
    void searchIgnoresCaseOfLoadedTexts() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        m_db.exec(QStringLiteral("delete from [记录]; insert into [记录] ([名称]) values "
                                 "('ABC公司'),('xABCx'),('ÄRGER'),('STRAßE'),('其他');"));
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select [名称] from [记录] order by [编号]"));
        d.open();
        d.setFilter(buildSearchFilter({QStringLiteral("名称")}, text));
        d.setFiltered(true);
        QStringList got;
        for (int r = 0; r < d.recordCount(); ++r) got << d.valueAt(r, 0).toString();
        QCOMPARE(got, names);
    }

    // Texts that come back down a column, near or far, beside others of the
    // same length and the same text in another column: each cell reads as
    // stored, and a search finds a repeated text in every row it stands in.
    void repeatedTextsReadAsStored() {
        // The pool holds pairs of equal length that differ in one character, an empty text,
        // letters whose case lies outside ASCII, a long text and a character that takes two UTF-16
        // units.
        const QStringList pool = {QStringLiteral("已审核"), QStringLiteral("待审核"), QString(), QStringLiteral("XS20240101"),
                                  QStringLiteral("XS20240102"), QStringLiteral("Ärger"), QStringLiteral("ΣΊΣΥΦΟΣ"),
                                  QStringLiteral("王氏商贸有限公司王氏商贸有限公司王氏商贸有限公司"), QStringLiteral("straße"),
                                  QStringLiteral("𠀀字")};
        m_db.exec(QStringLiteral("delete from [位置]"));
        QVector<QStringList> rows;
        {
            Transaction tx(m_db);
            for (int i = 0; i < 700; ++i) {
                // Some texts repeat at once, some far apart, some only once.
                const QString a = i % 7 == 0 ? QStringLiteral("单%1").arg(i) : pool[(i * 3) % pool.size()];
                // i / 2 gives each text to two neighbouring rows, and the cycle of ten brings it
                // back 20 rows later. In row 8 all three formulas lead to index 4 (24 % 10, 8 / 2
                // and 64 % 10), so XS20240102 stands in every column.
                const QString b = pool[(i / 2) % pool.size()];
                const QString c = i % 5 == 0 ? QStringLiteral("客户%1").arg(i % 90) : pool[(i * i) % pool.size()];
                rows.push_back({a, b, c});
                m_db.execParams(QStringLiteral("insert into [位置] ([编号],[客户编号],[客户名称],[提醒内容]) values (:n,:a,:b,:c)"),
                                {{QStringLiteral("n"), i}, {QStringLiteral("a"), a}, {QStringLiteral("b"), b}, {QStringLiteral("c"), c}});
            }
            // Without the commit the destructor would roll back all 700 rows at the end of the
            // scope.
            tx.commit();
        }
        Dataset d(&m_db, QStringLiteral("d"),
                  QStringLiteral("select [客户编号],[客户名称],[提醒内容] from [位置] order by [编号]"));
        d.open();
        QCOMPARE(d.recordCount(), int(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            for (int col = 0; col < 3; ++col) QCOMPARE(d.valueAt(r, col).toString(), rows[r][col]);
        // The Greek term ends in the final form ς, while the stored capital text has the ordinary
        // Σ there. Both fold to σ, so the search has to compare folded letters and not just
        // lower-case ones.
        for (const QString& text : {QStringLiteral("xs20240102"), QStringLiteral("σίσυφος"), QStringLiteral("ärger")}) {
            d.setFilter(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("提醒内容")}, text));
            d.setFiltered(true);
            int expected = 0;
            for (const QStringList& row : rows)
                expected += std::any_of(row.begin(), row.end(), [&](const QString& t) { return t.contains(text, Qt::CaseInsensitive); });
            QCOMPARE(d.recordCount(), expected);
            d.setFiltered(false);
        }
    }

    // Texts are read as QString::fromUtf8 reads their stored bytes (but a
    // leading byte-order mark kept, as the text holds it), whatever they hold: ASCII of every length around eight, Chinese, other scripts,
    // four-byte characters, a byte-order mark and broken sequences; and each
    // is found by a search in another case where it has one.
    void textsReadAsQtDecodesThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The lengths lie just below, at and just above 8 and 16, where code that handles eight
        // bytes at a time changes over to the remaining ones.
        for (int n : {1, 7, 8, 9, 15, 16, 17}) QTest::addRow("ASCII %d", n) << QByteArray("KH2024a1cDeFgHiJkLmN").left(n);
        QTest::newRow("Chinese after ASCII") << QByteArray("XS00000001王氏商贸");
        QTest::newRow("two-byte letters") << QByteArray("\xc3\x84RGER \xce\xa3\xce\x8a");
        QTest::newRow("fullwidth capitals") << QByteArray("\xef\xbc\xa1\xef\xbc\xa2\xe5\x85\xac");
        QTest::newRow("four-byte character") << QByteArray("\xf0\xa0\x80\x80\xe5\xad\x97");
        // The literal is split because a hex escape takes every hex digit that follows: in one
        // piece, A, B and C would be read as part of the last escape. The split before "B" in two
        // rows below has the same reason.
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf" "ABC");
        QTest::newRow("overlong") << QByteArray("A\xe0\x80\xaf" "B");
        QTest::newRow("encoded surrogate") << QByteArray("A\xed\xa0\x80" "B");
        QTest::newRow("cut at the end") << QByteArray("AB\xe5\x85");
        QTest::newRow("lone continuation") << QByteArray("ABCDEFGH\x80IJ");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9 ");
    }
    void textsReadAsQtDecodesThem() {
        QFETCH(QByteArray, bytes);
        m_db.exec(QStringLiteral("delete from [位置]"));
        // Stored as the bytes stand, in two rows so that the second meets the first.
        for (int i = 0; i < 2; ++i)
            m_db.exec(QStringLiteral("insert into [位置] ([编号],[客户编号]) values (%1, cast(x'%2' as text))")
                          .arg(i)
                          .arg(QString::fromLatin1(bytes.toHex())));
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select [客户编号] from [位置] order by [编号]"));
        d.open();
        const QByteArray bom("\xef\xbb\xbf");
        // fromUtf8 drops a leading byte-order mark, so it is cut off, three bytes long, and put
        // back as U+FEFF.
        const QString expected = bytes.startsWith(bom) ? QChar(0xFEFF) + QString::fromUtf8(bytes.mid(3)) : QString::fromUtf8(bytes);
        QCOMPARE(d.recordCount(), 2);
        QCOMPARE(d.valueAt(0, 0).toString(), expected);
        QCOMPARE(d.valueAt(1, 0).toString(), expected);
        // Empty texts and texts without case, such as Chinese alone, have no other case to search
        // in.
        if (expected.isEmpty() || expected.toLower() == expected.toUpper()) return;
        d.setFilter(buildSearchFilter({QStringLiteral("客户编号")}, expected.toLower()));
        d.setFiltered(true);
        QCOMPARE(d.recordCount(), 2);
        // Filtering is still on, so the new filter applies at once. It compares the whole text for
        // equality, where the search above looks inside it.
        d.setFilter(QStringLiteral("[客户编号]=") + filterQuote(expected.toUpper()));
        QCOMPARE(d.recordCount(), 2);
    }

    // A comparison with a text gives on loaded rows what it gives on their
    // values: in any case, in order, against numbers, empty texts and NULL.
    void textComparisonsAsOnValues() {
        // QString("") is empty but not null, which keeps it apart from the null value in row 98.
        const QStringList texts = {QStringLiteral("销售单"), QStringLiteral("退货单"), QStringLiteral("KH001"), QStringLiteral("kh002"),
                                   QStringLiteral("Ärger"), QStringLiteral("ärger"), QString(""), QStringLiteral("12")};
        m_db.exec(QStringLiteral("delete from [位置]"));
        QVector<QVector<QVariant>> values;
        for (int i = 0; i < texts.size(); ++i) {
            m_db.execParams(QStringLiteral("insert into [位置] ([编号],[客户编号]) values (:n,:t)"),
                            {{QStringLiteral("n"), i}, {QStringLiteral("t"), texts[i]}});
            values.push_back({texts[i], i});
        }
        // A TEXT column stores the 12 as the text '12', while the row for comparison holds the
        // number 12. Each filter must therefore judge the number and its text alike.
        m_db.exec(QStringLiteral("insert into [位置] ([编号],[客户编号]) values (98, NULL), (99, 12)"));
        values.push_back({QVariant(), 98});
        values.push_back({qlonglong(12), 99});
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select [客户编号],[编号] from [位置] order by [编号]"));
        d.open();
        const QStringList fields = {QStringLiteral("客户编号"), QStringLiteral("编号")};
        for (const char* term : {"='销售单'", "='kh001'", "<>'KH002'", ">='kh'", "<'ÄRGER'", "=''", "<>''", "='12'", ">'退'"}) {
            const QString filter = QStringLiteral("[客户编号]") + QString::fromUtf8(term);
            const auto compiled = RowFilter::compile(filter, fields, {false, false});
            QList<int> expected, got;
            for (const auto& row : values)
                if (compiled->matches(row)) expected << row[1].toInt();
            d.setFilter(filter);
            d.setFiltered(true);
            for (int r = 0; r < d.recordCount(); ++r) got << d.valueAt(r, 1).toInt();
            QCOMPARE(got, expected);
            d.setFiltered(false);
        }
    }

    // Sets larger than a block of the store, and a text longer than one:
    // every value reads back after loads of more, then fewer rows, and after
    // a row amid them is deleted.
    void largeSetsAndLongTexts() {
        m_db.exec(QStringLiteral("delete from [位置]"));
        // 40000 characters of three bytes each and three of one byte make 120003 bytes in UTF-8.
        // END stands at the very end, so the search further down finds it only if the whole text
        // was kept.
        const QString longText = QString(QStringLiteral("长")).repeated(40000) + QStringLiteral("END");
        // Gives the text for a row number, for example KH000007王氏商贸有限公司 for 7, and the long one
        // for 1500. Inserting and checking use the same function, so no copy of the 3000 texts is
        // needed.
        const auto text = [&](int i) { return i == 1500 ? longText : QStringLiteral("KH%1王氏商贸有限公司").arg(i, 6, 10, QLatin1Char('0')); };
        {
            Transaction tx(m_db);
            for (int i = 0; i < 3000; ++i)
                m_db.execParams(QStringLiteral("insert into [位置] ([编号],[客户编号],[客户名称]) values (:n,:t,:u)"),
                                {{QStringLiteral("n"), i}, {QStringLiteral("t"), text(i)}, {QStringLiteral("u"), QStringLiteral("名%1").arg(i % 10)}});
            tx.commit();
        }
        Dataset d(&m_db, QStringLiteral("d"),
                  QStringLiteral("select [编号],[客户编号],[客户名称] from [位置] where [编号]<:n order by [编号]"));
        // skipped is the position of a deleted row: rows before it hold their own number and later
        // ones the next higher. With check(2999, 10), row 9 holds 9, row 10 holds 11 and row 2998
        // holds 2999; with skipped equal to rows nothing is shifted.
        const auto check = [&](int rows, int skipped) {
            QCOMPARE(d.recordCount(), rows);
            for (int r = 0; r < rows; ++r) {
                const int i = r < skipped ? r : r + 1;
                QCOMPARE(d.valueAt(r, 0).toInt(), i);
                QCOMPARE(d.valueAt(r, 1).toString(), text(i));
                QCOMPARE(d.valueAt(r, 2).toString(), QStringLiteral("名%1").arg(i % 10));
            }
        };
        // The middle load is small and does not reach the long text at 1500. Values left over from
        // the first load would show up in the second or third.
        for (int n : {3000, 100, 3000}) {
            d.close();
            d.setParam(QStringLiteral("n"), n);
            d.open();
            check(n, n);
        }
        d.setFilter(buildSearchFilter({QStringLiteral("客户编号")}, QStringLiteral("end")));
        d.setFiltered(true);
        QCOMPARE(d.recordCount(), 1);
        d.setFiltered(false);
        d.moveTo(10);
        d.remove();
        // The set is not opened again after the removal, so this checks the rows that moved up in
        // memory.
        check(2999, 10);
    }

    void storedDateForParameters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("date alone") << "2024-03-05" << QVariant(QStringLiteral("2024-03-05 00:00:00"));
        QTest::newRow("with time") << "2024-03-05 08:30:00" << QVariant(QStringLiteral("2024-03-05 08:30:00"));
        QTest::newRow("blank") << " " << QVariant();
    }
    void storedDateForParameters() {
        QFETCH(QString, text);
        QFETCH(QVariant, stored);
        const QVariant v = values::storedDate(text);
        // Compared separately because toString() gives "" for a null value as well as for an empty
        // text.
        QCOMPARE(v.isNull(), stored.isNull());
        QCOMPARE(v.toString(), stored.toString());
        QVERIFY_THROWS_EXCEPTION(DbError, values::storedDate(QStringLiteral("2024-02-30")));
    }

    // A Transaction that ends without commit() undoes its work. In the first part the failing
    // insert throws past the commit, so the delete is rolled back and all 4 rows are there again.
    void transactionRollsBackOnError() {
        try {
            Transaction tx(m_db);
            m_db.exec(QStringLiteral("delete from [记录]"));
            m_db.exec(QStringLiteral("insert into [没有这个表] values (1)"));
            tx.commit();
        } catch (const DbError&) {
        }
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录]")).toInt(), 4);
        {
            Transaction outer(m_db);
            m_db.exec(QStringLiteral("delete from [记录] where [名称]='Alpha'"));
            {
                // The inner transaction sees 3 rows and deletes them, then ends without a commit.
                // The final count of 3 shows the levels are separate: it would be 0 if the inner
                // delete had stayed and 4 if the rollback had also undone the outer one.
                Transaction inner(m_db);
                m_db.exec(QStringLiteral("delete from [记录]"));
            }  // inner rolled back alone
            outer.commit();
        }
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录]")).toInt(), 3);
        QCOMPARE(m_db.transactionDepth(), 0);
    }
};

// Supplies a main() that needs no GUI. The class is declared in a .cpp file, so the moc output has
// to be included after it for Q_OBJECT to link.
QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
