// The save of a sale or free return: shortfall settlement, number and log,
// lines with stock, points, header, customer totals, edits and failures.
#include "core/mervantadm.h"
#include "platform/dberror.h"
#include "platform/values.h"
#include "sales/salessave.h"
#include "support/fixture.h"

#include <QtTest>
#include <memory>

// Each test builds a document with sale(), passes it to the checks or to SaveSalesDocument, then
// reads the tables back with plain SQL. The seeded customer starts with non-zero totals, so every
// expected customer figure is the seed plus the change the save makes.
class TestSalesSave : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // These helpers take the first value of the result, so a select without a where clause is only
    // meaningful while its table holds one matching row.
    QVariant one(const QString& sql) { return fx->scalar(sql); }
    double num(const QString& sql) { return fx->scalar(sql).toDouble(); }
    qlonglong count(const QString& table) { return fx->scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toLongLong(); }

    static SaleLine line(const QString& no, double price, double qty) {
        SaleLine l;
        l.productNo = no;
        l.name = QStringLiteral("商品") + no;
        l.unit = QStringLiteral("个");
        l.price = price;
        l.quantity = qty;
        l.total = LineTotal(price, qty);
        return l;
    }
    // The two lines come to 20 * 3 + 40 * 1 = 100, but R is free: the shortfall rows save other
    // receivables with the same lines. The blanks around the customer and salesman names are
    // deliberate, since the header must store them trimmed. A change to these defaults shifts the
    // expected stock, points and numbers in most tests.
    SalesDocument sale(double R, double P) {
        SalesDocument d;
        d.customerNo = QStringLiteral("K1");
        d.customerName = QStringLiteral(" 甲公司 ");
        d.dateText = QStringLiteral("2026-12-21");
        d.salesman = QStringLiteral("张三 ");
        d.salesmanDept = QStringLiteral("销售部");
        d.operatorName = QStringLiteral("超级用户");
        d.receivable = R;
        d.received = P;
        d.pointsOn = true;
        d.pointsRate = 10;
        d.now = QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0));
        d.lines = {line(QStringLiteral("P1"), 20, 3), line(QStringLiteral("P2"), 40, 1)};
        return d;
    }

private slots:
    // Qt Test runs this before every test function and every data row, so each one starts with
    // empty number tables and gets 0001 as its first number.
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[消费总额],[应收金额],[实收金额],[优惠金额],[欠款金额],"
                                "[客户积分],[最后联系日期]) values('K1','甲公司',1000,1000,900,50,50,100,'2026-12-25 08:00:00')"));
        // P1 has a non-zero 使用数量 and P2 has zero. That is the difference behind stock moving for
        // P1 (10 to 7 after selling 3) and standing still for P2.
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[库存量],[使用数量]) values('P1','商品P1',10,1)"));
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[库存量],[使用数量]) values('P2','商品P2',10,0)"));
    }
    // The fixture must be gone before init() makes the next one. Its destructor releases the
    // shared clock, folder and dialog hooks, and would otherwise undo what the new fixture had
    // just set up.
    void cleanup() { fx.reset(); }

    void checks_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("expected");
        QTest::newRow("complete") << 0 << int(SalesCheck::Ok);
        QTest::newRow("no lines") << 1 << int(SalesCheck::NoLines);
        QTest::newRow("blank customer") << 2 << int(SalesCheck::NoCustomer);
        QTest::newRow("blank salesman") << 3 << int(SalesCheck::NoSalesman);
        QTest::newRow("zero receivable") << 4 << int(SalesCheck::ZeroReceivable);
    }
    // Each row spoils one field of a complete document, and 0 spoils none. As no row has two
    // faults, the order in which the checks run is not pinned here.
    void checks() {
        QFETCH(int, what);
        QFETCH(int, expected);
        SalesDocument d = sale(100, 100);
        if (what == 1) d.lines.clear();
        if (what == 2) d.customerName = QStringLiteral("  ");
        if (what == 3) d.salesman = QStringLiteral(" ");
        // Below half a cent, so it counts as zero although the double itself is not 0.
        if (what == 4) d.receivable = 0.004;
        QCOMPARE(int(CheckSalesDocument(d)), expected);
    }

    void shortfall_data() {
        QTest::addColumn<double>("receivable");
        QTest::addColumn<double>("received");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<double>("debt");
        QTest::addColumn<double>("discount");
        QTest::newRow("paid in full") << 100.0 << 100.0 << 0 << false << 0.0 << 0.0;
        QTest::newRow("owed") << 100.0 << 80.0 << int(ShortfallOwed) << true << 20.0 << 0.0;
        QTest::newRow("discount") << 100.0 << 80.0 << int(ShortfallDiscount) << true << 0.0 << 20.0;
        // The difference keeps its sign: 100 - 120 gives a debt of -20, which takes the customer's
        // debt from 50 to 30.
        QTest::newRow("overpaid, owed") << 100.0 << 120.0 << int(ShortfallOwed) << true << -20.0 << 0.0;
        QTest::newRow("overpaid, discount") << 100.0 << 120.0 << int(ShortfallDiscount) << true << 0.0 << -20.0;
        // 10.01 - 10.00 is 0.00999… in binary: still a cent.
        QTest::newRow("a cent short, owed") << 10.01 << 10.0 << int(ShortfallOwed) << true << 0.01 << 0.0;
    }
    // Follows one difference through the outcome, the header and the customer totals. With 100
    // against 80 and the debt choice, the header gets debt 20 and discount 0, and the customer
    // goes to debt 70, received 980 and receivable 1100. The other choice puts the 20 in the
    // discount and leaves the debt at 50.
    void shortfall() {
        QFETCH(double, receivable);
        QFETCH(double, received);
        QFETCH(int, choice);
        QFETCH(bool, asked);
        QFETCH(double, debt);
        QFETCH(double, discount);
        SalesDocument d = sale(receivable, received);
        QCOMPARE(NeedsShortfallChoice(d), asked);
        const SalesSaveOutcome out = SaveSalesDocument(fx->dm, d, choice);
        QVERIFY(out.saved);
        QCOMPARE(out.number, QStringLiteral("XS202612210001"));
        QCOMPARE(out.debt, debt);
        // QCOMPARE compares doubles with a relative tolerance, which lets 10.01 - 10.00 match
        // 0.01. Against an expected 0.0 that tolerance vanishes, so the side not chosen must be
        // exactly zero.
        QCOMPARE(num("select [欠款金额] from [客户销售信息]"), debt);
        QCOMPARE(num("select [优惠金额] from [客户销售信息]"), discount);
        QCOMPARE(num("select [实收金额] from [客户销售信息]"), received);
        QCOMPARE(num("select [欠款金额] from [客户信息]"), 50 + debt);
        QCOMPARE(num("select [优惠金额] from [客户信息]"), 50 + discount);
        QCOMPARE(num("select [实收金额] from [客户信息]"), 900 + received);
        QCOMPARE(num("select [消费总额] from [客户信息]"), 1000 + receivable);
        QCOMPARE(num("select [应收金额] from [客户信息]"), 1000 + receivable);
        QCOMPARE(out.totals.debt, 50 + debt);
    }

    void saleWritesEverything() {
        SalesDocument d = sale(100, 100);
        d.approvalOn = true;
        d.dateText = QStringLiteral("2026-12-20");  // back-dated: the stored contact is later
        const SalesSaveOutcome out = SaveSalesDocument(fx->dm, d, 0);
        // The day in the number comes from the document's date, not from d.now, which is still the
        // 21st. The form is XS, the date as yyyymmdd and a four-digit counter.
        QCOMPARE(out.number, QStringLiteral("XS202612200001"));
        QCOMPARE(one("select [销售单号] from [销售单号]").toString(), out.number);
        QCOMPARE(one("select [销售日期] from [销售单号]").toString(), QStringLiteral("2026-12-20 00:00:00"));
        QCOMPARE(count(QStringLiteral("客户销售明细")), 2LL);
        QCOMPARE(num("select [销售总额] from [客户销售明细] where [商品编号]='P1'"), 60.0);
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 7.0);
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P2'"), 10.0);  // not tracked
        const QString header = QStringLiteral("select [%1] from [客户销售信息]");
        QCOMPARE(one(header.arg("审核状态")).toString(), QStringLiteral("待审核"));
        QCOMPARE(one(header.arg("单据类型")).toString(), QStringLiteral("销售单"));
        QCOMPARE(one(header.arg("客户名称")).toString(), QStringLiteral("甲公司"));
        QCOMPARE(one(header.arg("业务员")).toString(), QStringLiteral("张三"));
        QCOMPARE(one(header.arg("所属部门")).toString(), QStringLiteral("销售部"));
        QCOMPARE(one(header.arg("销售月份")).toString(), QStringLiteral("2026-12"));
        QCOMPARE(one(header.arg("销售年份")).toString(), QStringLiteral("2026"));
        // 100 receivable at a rate of 10 gives 10 points, which take the customer from 100 to 110.
        QCOMPARE(one(header.arg("本次积分")).toLongLong(), 10LL);
        QCOMPARE(num(header.arg("还款金额")), 0.0);
        QCOMPARE(one("select [客户积分] from [客户信息]").toLongLong(), 110LL);
        // The last line of the document supplies this name, so the order of d.lines matters.
        QCOMPARE(one("select [最后销售产品名称] from [客户信息]").toString(), QStringLiteral("商品P2"));
        QCOMPARE(one("select [最后联系日期] from [客户信息]").toString(), QStringLiteral("2026-12-25 08:00:00"));
        // Unlike the contact date, this one was empty before, so the back-dated sale fills it.
        QCOMPARE(one("select [最后销售日期] from [客户信息]").toString(), QStringLiteral("2026-12-20 00:00:00"));
    }

    // Saves a sale, adds a payment under the same number, then saves the sale again in edit mode.
    // The second save must replace the first one's effects and leave the payment row alone.
    void editKeepsNumberAndPayments() {
        SalesDocument d = sale(100, 80);
        const SalesSaveOutcome first = SaveSalesDocument(fx->dm, d, ShortfallOwed);
        // A payment of 5 against the sale, stored as the payment dialog does.
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[销售单号],[应收金额],[实收金额],[还款金额],[单据类型]) "
                                "values('K1',:n,0,0,5,'回款单')"),
                 {{QStringLiteral("n"), first.number}});
        StoredDocument stored;
        QVERIFY(ReadStoredDocument(fx->dm, first.number, &stored));
        // The payment row carries the same number, so this also shows that the sale's own row was
        // the one read.
        QCOMPARE(stored.debt, 20.0);
        QCOMPARE(stored.dateText, QStringLiteral("2026-12-21"));

        // Saved again unchanged: the books stand as after the first save.
        SalesDocument e = d;
        e.addMode = false;
        e.number = first.number;
        // The old figures must be those of the stored sale, as they keep the second save from
        // counting twice: the total stays at 1000 + 100 = 1100 instead of reaching 1200, and the
        // points stay at 110 instead of 120.
        e.oldReceivable = stored.receivable;
        e.oldReceived = stored.received;
        e.oldDiscount = stored.discount;
        e.oldDebt = stored.debt;
        e.oldPoints = stored.points;
        const SalesSaveOutcome again = SaveSalesDocument(fx->dm, e, ShortfallOwed);
        QCOMPARE(again.number, first.number);
        QCOMPARE(count(QStringLiteral("销售单号")), 1LL);
        // One row for the sale and one for the payment. An edit that cleared rows by number alone
        // would lose the payment.
        QCOMPARE(count(QStringLiteral("客户销售信息")), 2LL);
        QCOMPARE(num("select [还款金额] from [客户销售信息] where [应收金额]=0"), 5.0);
        QCOMPARE(count(QStringLiteral("客户销售明细")), 2LL);
        // 10 - 3 = 7 still. Taking the lines off again without giving the first ones back would
        // leave 4.
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 7.0);
        QCOMPARE(num("select [消费总额] from [客户信息]"), 1100.0);
        // 50 + 20 = 70. The payment of 5 was inserted directly into its table, so it never lowered
        // this total.
        QCOMPARE(num("select [欠款金额] from [客户信息]"), 70.0);
        QCOMPARE(one("select [客户积分] from [客户信息]").toLongLong(), 110LL);
    }

    // The document is filled in with positive figures and the save turns the signs when it stores
    // them. No question is asked although 30 is less than 50: the whole difference of 20 becomes
    // debt and none of it discount.
    void freeReturn() {
        SalesDocument d = sale(50, 30);
        d.freeReturn = true;
        d.lines = {line(QStringLiteral("P1"), 25, 2)};
        QVERIFY(!NeedsShortfallChoice(d));
        const SalesSaveOutcome out = SaveSalesDocument(fx->dm, d, 0);
        QCOMPARE(out.number, QStringLiteral("TH202612210001"));
        // The outcome keeps the positive figure, while the header stores -20 and the customer's
        // debt falls from 50 to 30.
        QCOMPARE(out.debt, 20.0);
        QCOMPARE(count(QStringLiteral("退货单号")), 1LL);
        QCOMPARE(count(QStringLiteral("销售单号")), 0LL);
        const QString header = QStringLiteral("select [%1] from [客户销售信息]");
        QCOMPARE(num(header.arg("应收金额")), -50.0);
        QCOMPARE(num(header.arg("实收金额")), -30.0);
        QCOMPARE(num(header.arg("欠款金额")), -20.0);
        QCOMPARE(num(header.arg("优惠金额")), 0.0);
        // Points follow the receivable, not the money paid back: 50 / 10 = 5, where 30 / 10 would
        // give 3.
        QCOMPARE(one(header.arg("本次积分")).toLongLong(), -5LL);
        QCOMPARE(one(header.arg("单据类型")).toString(), QStringLiteral("退货单"));
        QCOMPARE(num("select [数量] from [客户销售明细]"), -2.0);
        QCOMPARE(num("select [销售总额] from [客户销售明细]"), -50.0);
        // The unit price stays positive. The sign is carried by the quantity, and -2 * 25 gives
        // the -50 total.
        QCOMPARE(num("select [销售单价] from [客户销售明细]"), 25.0);
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 12.0);
        QCOMPARE(num("select [消费总额] from [客户信息]"), 950.0);
        QCOMPARE(num("select [应收金额] from [客户信息]"), 950.0);
        QCOMPARE(num("select [实收金额] from [客户信息]"), 870.0);
        QCOMPARE(num("select [欠款金额] from [客户信息]"), 30.0);
        QCOMPARE(num("select [优惠金额] from [客户信息]"), 50.0);
        QCOMPARE(one("select [客户积分] from [客户信息]").toLongLong(), 95LL);
        // A return is not a last sale, so the field stays as empty as init() left it.
        QVERIFY(one("select [最后销售产品名称] from [客户信息]").isNull());
    }

    // The trigger's abort undoes only the insert that hit it, so the number, the lines and the
    // stock return to their earlier state only if the save rolls back its whole transaction. The
    // error must also reach the caller as a DbError.
    void failureLeavesNothing() {
        fx->failWrites(QStringLiteral("insert"), QStringLiteral("客户销售信息"));
        QVERIFY_THROWS_EXCEPTION(DbError, SaveSalesDocument(fx->dm, sale(100, 80), ShortfallOwed));
        QCOMPARE(count(QStringLiteral("销售单号")), 0LL);
        QCOMPARE(count(QStringLiteral("客户销售明细")), 0LL);
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 10.0);
        QCOMPARE(num("select [消费总额] from [客户信息]"), 1000.0);
    }

    // 9999 is the last value of the four-digit counter for that day. The save then reports saved =
    // false instead of throwing, and the one number row left is the one inserted here.
    void numbersUsedUpWriteNothing() {
        fx->exec(QStringLiteral("insert into [销售单号] values('2026-12-21 00:00:00','XS202612219999')"));
        const SalesSaveOutcome out = SaveSalesDocument(fx->dm, sale(100, 100), 0);
        QVERIFY(!out.saved);
        QCOMPARE(count(QStringLiteral("销售单号")), 1LL);
        QCOMPARE(count(QStringLiteral("客户销售信息")), 0LL);
        QCOMPARE(count(QStringLiteral("客户销售明细")), 0LL);
    }
};

// Runs every private slot as a test apart from init, cleanup and the _data functions. The moc
// include after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSalesSave)
#include "tst_salessave.moc"
