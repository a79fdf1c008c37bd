// The data layer: the encrypted connection, parameters, date comparison,
// editing through datasets and transactions.
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestDataset : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    Database m_db;

    void makeTables() {
        m_db.exec(QStringLiteral(
            "create table [记录] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT COLLATE NOCASE, "
            "[日期] DATETIME COLLATE QDATE, [金额] MONEY, [完成] YESNO NOT NULL DEFAULT 0);"
            "create table [无键] ([操作人员] TEXT COLLATE NOCASE, [系统功能名称] TEXT COLLATE NOCASE, [操作权限] YESNO);"
            "create table [位置] ([编号] INTEGER, [客户编号] TEXT, [客户名称] TEXT, [提醒时间] TEXT, [提醒内容] TEXT);"));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("t.qxd")), QStringLiteral("secret"), true);
        makeTables();
    }

    void init() {
        m_db.exec(QStringLiteral("delete from [记录]; delete from [无键]; delete from [位置];"));
        m_db.exec(QStringLiteral(
            "insert into [记录] ([名称],[日期],[金额]) values ('Alpha','2024-01-31 00:00:00',1.5),"
            "('beta','2024-01-31 23:00:00',2),('Gamma','2024-02-01 00:00:00',3),('Delta',NULL,0.1)"));
    }

    void encryptedFileAndWrongPassword() {
        const QString path = m_dir.filePath(QStringLiteral("enc.qxd"));
        {
            Database db;
            db.open(path, QStringLiteral("right"), true);
            db.exec(QStringLiteral("create table t (a TEXT); insert into t values ('x');"));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(16) != QByteArray("SQLite format 3\0", 16));
        f.close();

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
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(m_dir.filePath(QStringLiteral("missing.qxd")), QStringLiteral("right")));

        db.open(path, QStringLiteral("right"));
        QCOMPARE(db.scalar(QStringLiteral("select a from t")).toString(), QStringLiteral("x"));
    }

    // A date alone means midnight: bounds with and without times.
    void dateComparison_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("whole day with times") << "2024-01-31 00:00:00" << "2024-01-31 23:59:59" << QStringList{"Alpha", "beta"};
        QTest::newRow("date alone ends at midnight") << "2024-01-31" << "2024-01-31" << QStringList{"Alpha"};
        QTest::newRow("date alone to next day") << "2024-01-31" << "2024-02-01" << QStringList{"Alpha", "beta", "Gamma"};
        QTest::newRow("time lower bound") << "2024-01-31 12:00:00" << "2024-02-01" << QStringList{"beta", "Gamma"};
        QTest::newRow("nothing") << "2023-01-01" << "2023-12-31 23:59:59" << QStringList{};
    }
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

    void parameterTypesAndCase() {
        Dataset q(&m_db, QStringLiteral("q"), QStringLiteral("select count(*) from [记录] where [名称]=:mc"));
        q.setParam(QStringLiteral("mc"), QStringLiteral("ALPHA"));  // names compare without case
        q.open();
        QCOMPARE(q.value(0).toInt(), 1);

        Dataset c(&m_db, QStringLiteral("c"), QString());
        c.setSql(QStringLiteral("insert into [记录] ([名称],[日期],[金额],[完成]) values (:mc,:rq,:je,:wc)"));
        c.setParam(QStringLiteral("mc"), QStringLiteral("O'Brien"));
        c.setParam(QStringLiteral("rq"), QDate(2024, 3, 5));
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
    }

    void sentinelGivesColumnsAndNoRows() {
        Dataset q(&m_db, QStringLiteral("q"), QStringLiteral("select * from [记录] where [名称]=:khbh"));
        q.setParam(QStringLiteral("khbh"), QStringLiteral("XXXYYYZZZ"));
        q.open();
        QCOMPARE(q.fieldCount(), 5);
        QCOMPARE(q.fieldName(1), QStringLiteral("名称"));
        QCOMPARE(q.fieldType(2), QStringLiteral("DATETIME"));
        QCOMPARE(q.recordCount(), 0);
        QVERIFY(q.eof() && q.bof());
        QVERIFY(q.value(0).isNull());
    }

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
        QCOMPARE(d.asString(QStringLiteral("客户编号")), QStringLiteral("KH1"));
        d.close();
        d.open();
        QCOMPARE(d.recordCount(), 2);
        QCOMPARE(d.value(0).toInt(), 10);
    }

    void postAndRemoveOnKeylessTable() {
        m_db.exec(QStringLiteral("insert into [无键] values ('张三','客户管理',0),('张三','添加客户',0),('李四','客户管理',0)"));
        Dataset d(&m_db, QStringLiteral("d"),
                  QStringLiteral("select [操作人员],[系统功能名称],[操作权限] from [无键] where [操作人员]=:czry"));
        d.setParam(QStringLiteral("czry"), QStringLiteral("张三"));
        d.open();
        QCOMPARE(d.recordCount(), 2);
        d.moveTo(1);
        d.edit();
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
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [无键]")).toInt(), 2);
    }

    void editAliasedColumnsAndBadValues() {
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select [编号],[名称] as [姓名],[日期] from [记录] order by [编号]"));
        d.open();
        d.setField(QStringLiteral("姓名"), QStringLiteral("Alef"));
        d.post();
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录] where [名称]='Alef'")).toInt(), 1);
        d.edit();
        QVERIFY_THROWS_EXCEPTION(DbError, d.setField(QStringLiteral("日期"), QStringLiteral("2024-02-30")));
        d.cancel();
        Dataset agg(&m_db, QStringLiteral("agg"), QStringLiteral("select count(*) from [记录]"));
        agg.open();
        QVERIFY(!agg.isEditable());
        QVERIFY_THROWS_EXCEPTION(DbError, agg.append());
    }

    void filterStaysAcrossCloseAndOpen() {
        Dataset d(&m_db, QStringLiteral("d"), QStringLiteral("select * from [记录] order by [编号]"));
        d.setFilter(QStringLiteral("[名称] like '*a*'"));
        d.setFiltered(true);
        d.open();
        QCOMPARE(d.recordCount(), 4);
        d.setFilter(QStringLiteral("[名称] like '*ALP*'"));
        QCOMPARE(d.recordCount(), 1);
        d.close();
        d.open();
        QCOMPARE(d.recordCount(), 1);
        d.setFiltered(false);
        QCOMPARE(d.recordCount(), 4);
        d.setFilter(QStringLiteral("[名称] like ("));
        QVERIFY_THROWS_EXCEPTION(DbError, d.setFiltered(true));
        QCOMPARE(d.recordCount(), 4);
    }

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
                Transaction inner(m_db);
                m_db.exec(QStringLiteral("delete from [记录]"));
            }  // inner rolled back alone
            outer.commit();
        }
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [记录]")).toInt(), 3);
        QCOMPARE(m_db.transactionDepth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
