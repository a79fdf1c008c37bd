// Customer record operations: numbering, the new row with its main contact,
// the update with its mirrored contact and name copies, and the delete
// cascade that is all or nothing.
#include "core/mervantadm.h"
#include "customers/customerrecords.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "support/fixture.h"

#include <QtTest>
#include <memory>

namespace {

// Tables that hold a customer number and a copy of the customer name. Contacts are checked on
// their own, and sales lines are reached by [销售单号], so neither is listed. A table added here must
// accept an insert of just those two columns.
const QStringList kRelated = {QStringLiteral("客户兑换商品"), QStringLiteral("客户合同"),     QStringLiteral("客户联系反馈"),
                              QStringLiteral("客户事件"),     QStringLiteral("客户提醒"),     QStringLiteral("客户维护费用"),
                              QStringLiteral("客户销售信息")};

// Values chosen so that a mix-up shows: phone, fax and mobile all differ, the name and main
// contact have blanks to be trimmed while the type keeps its own, and the join date lies years
// before the test's day.
CustomerValues sample() {
    CustomerValues v;
    v.name = QStringLiteral("  甲公司 ");
    v.phone = QStringLiteral("010-1");
    v.fax = QStringLiteral("010-2");
    v.mainContact = QStringLiteral(" 张三 ");
    v.mobile = QStringLiteral("138");
    v.address = QStringLiteral("北京");
    v.email = QStringLiteral("a@b.c");
    v.type = QStringLiteral(" 重要 ");  // combos are stored as shown
    v.status = QStringLiteral("活跃");
    v.city = QStringLiteral("北京");
    v.joinDate = QStringLiteral("2012-02-28");
    v.totalSpent = 12.5;
    v.maintenance = 3;
    v.debt = 1.25;
    v.points = 120;
    return v;
}

}  // namespace

// Tests the customer record functions directly on the fixture's data module, without a window.
// Each test gets a new fixture set to one fixed time, and the same time goes into the calls, so
// numbers and dates can be compared as literals. Rows are set up either through InsertCustomer or
// by raw SQL where a state is needed that it would not produce. Results are then read back with
// separate queries, so the functions are not checked by their own output alone.
class TestCustomerRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // The day part ends up in the customer numbers (KH20261221 and a four-digit counter), so
    // changing it means changing the expected numbers too.
    const QDateTime now{QDate(2026, 12, 21), QTime(10, 0, 0)};

    // Writes the row by plain SQL, past InsertCustomer, so that any number can be stored,
    // malformed ones included. It adds no contact, which numbering() relies on when it expects
    // none.
    void addRow(const QString& number, const QString& joinDate) {
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[加入日期]) values(:n,'x',:d)"),
                 {{QStringLiteral("n"), number}, {QStringLiteral("d"), joinDate}});
    }
    // Table and column names cannot be bound as parameters, so they are put into the text. All
    // three go in with one arg() call, which does not replace markers inside the inserted text.
    // The condition should pick out a single row.
    QVariant cell(const QString& table, const QString& col, const QString& where) {
        return fx->scalar(QStringLiteral("select [%1] from [%2] where %3").arg(col, table, where));
    }
    // Works only for tables with a [客户编号] column; sales lines are counted by their document number
    // instead.
    int count(const QString& table, const QString& number) {
        return fx->scalar(QStringLiteral("select count(*) from [%1] where [客户编号]=:n").arg(table),
                          {{QStringLiteral("n"), number}})
            .toInt();
    }

private slots:
    void init() { fx = std::make_unique<AppFixture>(now); }
    void cleanup() { fx.reset(); }

    // Each row lists the customers already stored and the number that must come next. An empty
    // expected number means that none is left for the day.
    void numbering_data() {
        QTest::addColumn<QStringList>("stored");  // number|join date
        QTest::addColumn<QString>("next");
        // The counter belongs to the day: number 0003 of the day before does not matter, and today
        // starts at 0001.
        QTest::newRow("none today") << QStringList{QStringLiteral("KH202612200003|2026-12-20")}
                                    << QStringLiteral("KH202612210001");
        QStringList seven;
        // The counter is padded to two digits after a fixed 00, so i = 7 gives KH202612210007 and
        // the next number is 0008.
        for (int i = 1; i <= 7; ++i) seven << QStringLiteral("KH2026122100%1|2026-12-21").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("counters 1 to 7") << seven << QStringLiteral("KH202612210008");
        // The day is taken from the number and not from the join date, so 0005 counts although its
        // date is in 2025. The result is the highest counter plus one, 0006; counting the two rows
        // would give 0003.
        QTest::newRow("today's number, another join date")
            << QStringList{QStringLiteral("KH202612210001|2026-12-21"), QStringLiteral("KH202612210005|2025-01-01")}
            << QStringLiteral("KH202612210006");
        // Compared as text, 900x would rank above 0002, so it has to be left out before the
        // highest counter is taken.
        QTest::newRow("a malformed number counts as none")
            << QStringList{QStringLiteral("KH202612210002|2026-12-21"), QStringLiteral("KH20261221900x|2026-12-21")}
            << QStringLiteral("KH202612210003");
        // 9999 is the last counter that fits four digits.
        QTest::newRow("the day is full") << QStringList{QStringLiteral("KH202612219999|2026-12-21")} << QString();
    }
    void numbering() {
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        for (const QString& s : stored) addRow(s.section(QLatin1Char('|'), 0, 0), s.section(QLatin1Char('|'), 1));
        // Asking for the number does not reserve it: the insert below must arrive at the same one.
        QCOMPARE(NextCustomerNumber(fx->dm, now.date()), next);
        const int before = fx->scalar(QStringLiteral("select count(*) from [客户信息]")).toInt();
        if (next.isEmpty()) {
            // With no number left the insert throws and leaves neither a customer nor a contact
            // behind.
            QVERIFY_THROWS_EXCEPTION(DbError, InsertCustomer(fx->dm, sample(), QString(), now));
            QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户信息]")).toInt(), before);
            QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户联系人]")).toInt(), 0);
        } else {
            QCOMPARE(InsertCustomer(fx->dm, sample(), QString(), now), next);
        }
    }

    void insertWritesRowAndMainContact() {
        const QString no = InsertCustomer(fx->dm, sample(), QString(), now);
        const QString w = QStringLiteral("[客户编号]='%1'").arg(no);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("客户名称"), w).toString(), QStringLiteral("甲公司"));
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("类型"), w).toString(), QStringLiteral(" 重要 "));
        // A date without a time is stored with midnight, and the month and year columns are
        // derived from this join date, not from the current day.
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("加入日期"), w).toString(), QStringLiteral("2012-02-28 00:00:00"));
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("加入月份"), w).toString(), QStringLiteral("2012-02"));
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("加入年份"), w).toString(), QStringLiteral("2012"));
        // The last contact is the moment of the insert, time included, unlike the join date.
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("最后联系日期"), w).toString(), QStringLiteral("2026-12-21 10:00:00"));
        QVERIFY(cell(QStringLiteral("客户信息"), QStringLiteral("最后销售日期"), w).isNull());
        QVERIFY(cell(QStringLiteral("客户信息"), QStringLiteral("客户流失日期"), w).isNull());
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("最后销售产品名称"), w), QVariant(QString()));
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("流失原因"), w), QVariant(QString()));
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("消费总额"), w).toDouble(), 12.5);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("欠款金额"), w).toDouble(), 1.25);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("应收金额"), w).toDouble(), 0.0);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("客户积分"), w).toInt(), 120);

        QCOMPARE(count(QStringLiteral("客户联系人"), no), 1);
        const QString c = w + QStringLiteral(" and [主联系人]<>0");
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("联系人"), c).toString(), QStringLiteral("张三"));
        // The contact's phone is the customer's mobile 138, not the phone 010-1.
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("电话"), c).toString(), QStringLiteral("138"));
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("部门职位"), c).toString(), QStringLiteral("销售部"));
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("其它信息"), c).toString(), QStringLiteral("主要联系人"));
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("添加日期"), c).toString(), QStringLiteral("2026-12-21 00:00:00"));

        // A new lost customer gets today as its lost date and no reason.
        CustomerValues lost = sample();
        lost.status = QStringLiteral("流失");
        const QString no2 = InsertCustomer(fx->dm, lost, QString(), now);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("客户流失日期"), QStringLiteral("[客户编号]='%1'").arg(no2)).toString(),
                 QStringLiteral("2026-12-21 00:00:00"));
        // Second insert on the same day, so the counter moves from 0001 to 0002.
        QCOMPARE(no2, QStringLiteral("KH202612210002"));

        // A join date that is no date writes nothing.
        CustomerValues bad = sample();
        // Has the shape of a date, but there is no month 13. The count below stays at the two
        // customers inserted before.
        bad.joinDate = QStringLiteral("2012-13-40");
        QVERIFY_THROWS_EXCEPTION(DbError, InsertCustomer(fx->dm, bad, QString(), now));
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户信息]")).toInt(), 2);
    }

    void updateMirrorsContactAndNames() {
        const QString no = InsertCustomer(fx->dm, sample(), QString(), now);
        for (const QString& t : kRelated)
            fx->exec(QStringLiteral("insert into [%1] ([客户编号],[客户名称]) values(:n,'old')").arg(t), {{QStringLiteral("n"), no}});
        // Shares the customer number with the main contact, so an update that looked at the number
        // alone would overwrite it as well. Only the [主联系人] flag tells them apart.
        AddSecondaryContact(fx->dm, no, QStringLiteral("李四"), QStringLiteral("139"), QStringLiteral("备"), now.date());

        CustomerValues v = sample();
        v.name = QStringLiteral("乙公司");
        v.mainContact = QStringLiteral("王五");
        v.mobile = QStringLiteral("137");
        v.address = QStringLiteral("上海");
        v.email = QStringLiteral("x@y");
        v.status = QStringLiteral("流失");
        v.totalSpent = 999;  // not part of an update
        // The lost step carries the reason and the date, which go into [流失原因] and [客户流失日期].
        // Setting the status alone does not touch them, as the second update shows.
        UpdateCustomer(fx->dm, no, v, LostStep{true, QStringLiteral("价格"), now.date()});

        const QString w = QStringLiteral("[客户编号]='%1'").arg(no);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("客户名称"), w).toString(), QStringLiteral("乙公司"));
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("消费总额"), w).toDouble(), 12.5);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("流失原因"), w).toString(), QStringLiteral("价格"));
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("客户流失日期"), w).toString(), QStringLiteral("2026-12-21 00:00:00"));
        const QString main = w + QStringLiteral(" and [主联系人]<>0");
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("联系人"), main).toString(), QStringLiteral("王五"));
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("电话"), main).toString(), QStringLiteral("137"));
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("地址邮编"), main).toString(), QStringLiteral("上海"));
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("电子邮箱"), main).toString(), QStringLiteral("x@y"));
        // Set at insert and left alone by the update, which mirrors name, phone, address and
        // e-mail.
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("部门职位"), main).toString(), QStringLiteral("销售部"));
        // The further contact keeps its own values.
        QCOMPARE(cell(QStringLiteral("客户联系人"), QStringLiteral("联系人"), w + QStringLiteral(" and [主联系人]=0")).toString(),
                 QStringLiteral("李四"));
        for (const QString& t : kRelated) QCOMPARE(cell(t, QStringLiteral("客户名称"), w).toString(), QStringLiteral("乙公司"));

        // Without the lost step the date and reason stay.
        v.status = QStringLiteral("活跃");
        UpdateCustomer(fx->dm, no, v);
        QCOMPARE(cell(QStringLiteral("客户信息"), QStringLiteral("流失原因"), w).toString(), QStringLiteral("价格"));
    }

    void deleteCascadesAllOrNothing() {
        const QString no = InsertCustomer(fx->dm, sample(), QString(), now);
        // A second customer with the same values serves as the control: a delete that matched on
        // anything but the number would take its rows too.
        const QString other = InsertCustomer(fx->dm, sample(), QString(), now);
        for (const QString& t : kRelated)
            for (const QString& n : {no, other})
                fx->exec(QStringLiteral("insert into [%1] ([客户编号],[客户名称]) values(:n,'x')").arg(t), {{QStringLiteral("n"), n}});
        // Each customer now has two sales rows, the one from the loop without a document number
        // and this one with it. That is why the final check expects 2 for this table and 1 for the
        // others.
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[销售单号]) values(:n,'XS1')"), {{QStringLiteral("n"), no}});
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[销售单号]) values(:n,'XS2')"), {{QStringLiteral("n"), other}});
        // Two lines for the document of the customer to be deleted and one for the other, three in
        // all.
        for (const char* line : {"XS1", "XS1", "XS2"})
            fx->exec(QStringLiteral("insert into [客户销售明细] ([销售单号],[商品编号]) values(:d,'P1')"),
                     {{QStringLiteral("d"), QString::fromLatin1(line)}});
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[库存量]) values('P1',7)"));
        // The list is loaded before the delete and not reloaded by the test afterwards, so the
        // later row counts show what DeleteCustomer itself does to it.
        ReloadCustomerList(fx->dm);
        Dataset* list = fx->dm->ADODS_khxx;
        QVERIFY(list->locate(QStringLiteral("客户编号"), no));

        // A failure half-way (the events) changes nothing.
        fx->failWrites(QStringLiteral("delete"), QStringLiteral("客户事件"));
        QVERIFY_THROWS_EXCEPTION(DbError, DeleteCustomer(fx->dm, no));
        for (const QString& t : kRelated) QVERIFY2(count(t, no) >= 1, qPrintable(t));
        QCOMPARE(count(QStringLiteral("客户联系人"), no), 1);
        QCOMPARE(count(QStringLiteral("客户信息"), no), 1);
        QCOMPARE(list->recordCount(), 2);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户销售明细]")).toInt(), 3);
        // Needed before the second attempt, which would otherwise fail on the same table.
        fx->stopFailing();

        // Finding the row again also shows that the failed attempt left it in the list.
        QVERIFY(list->locate(QStringLiteral("客户编号"), no));
        DeleteCustomer(fx->dm, no);
        for (const QString& t : kRelated) QCOMPARE(count(t, no), 0);
        QCOMPARE(count(QStringLiteral("客户联系人"), no), 0);
        QCOMPARE(count(QStringLiteral("客户信息"), no), 0);
        QCOMPARE(list->recordCount(), 1);  // the row left the list at once
        QCOMPARE(list->asString(QStringLiteral("客户编号")), other);
        // No line outlives its document; the other customer keeps its rows
        // and its line, and the stock is as it was.
        for (const QString& t : kRelated) QCOMPARE(count(t, other), t == QStringLiteral("客户销售信息") ? 2 : 1);
        // The lines are tied to the customer only through the document number, so deleting by
        // customer number alone would leave them behind.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户销售明细] where [销售单号]='XS1'")).toInt(), 0);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户销售明细] where [销售单号]='XS2'")).toInt(), 1);
        // Deleting the sales does not book the goods back: the stock stays at 7.
        QCOMPARE(fx->scalar(QStringLiteral("select [库存量] from [商品信息] where [商品编号]='P1'")).toInt(), 7);
    }

    void listTextAndFilterSurviveReload() {
        InsertCustomer(fx->dm, sample(), QString(), now);
        CustomerValues b = sample();
        b.name = QStringLiteral("it's");
        InsertCustomer(fx->dm, b, QString(), now);
        Dataset* list = fx->dm->ADODS_khxx;
        ReloadCustomerList(fx->dm);
        // The reload leaves the query text as CustomerListSql() gives it; the filter is set on the
        // dataset and is not part of the text.
        QCOMPARE(list->sql(), CustomerListSql());
        QCOMPARE(list->fieldCount(), 18);
        // One width for each column of the list, so a column added to the query needs a width as
        // well.
        QCOMPARE(CustomerListWidths().size(), 18);
        // Inside the quoted pattern the doubled quote stands for a single one and * for any text,
        // so it's matches and 甲公司 does not.
        list->setFilter(QStringLiteral("[客户名称] like '*''*'"));
        list->setFiltered(true);
        ReloadCustomerList(fx->dm);
        // One of two rows: the filter is still in force after the query was run again.
        QCOMPARE(list->recordCount(), 1);
    }
};

// Runs with a QCoreApplication only, so no test in this class may create a widget.
QTEST_GUILESS_MAIN(TestCustomerRecords)
#include "tst_customerrecords.moc"
