// The sales document rules: numbers and their logs, points, rounding, the
// stock effect of a line, the last dates and the customer's running totals.
#include "core/mervantadm.h"
#include "platform/values.h"
#include "sales/documentrules.h"
#include "support/fixture.h"

#include <QtTest>
#include <memory>

// Checks the sales rules as free functions, some against a fixture database built anew for each
// data row and some on plain values. The database tests insert their rows by SQL, call one rule
// and compare its return value or the columns it changed. Most rules are tables of cases in which
// a row isolates one boundary. The metatype declarations let NumberLog and SaleLine travel through
// those tables to QFETCH.
Q_DECLARE_METATYPE(NumberLog)
Q_DECLARE_METATYPE(SaleLine)

class TestDocumentRules : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Writes a log row by SQL instead of through LogDocumentNumber(), so a case can hold malformed
    // numbers or a number under a foreign date. The table name goes in through arg() because SQL
    // cannot bind it.
    void logNumber(const QString& table, const QString& date, const QString& number) {
        fx->exec(QStringLiteral("insert into [%1] ([销售日期],[销售单号]) values(:d,:n)").arg(table),
                 {{QStringLiteral("d"), values::storedDate(date)}, {QStringLiteral("n"), number}});
    }
    // tracked lands in [使用数量], the column that decides in stock() whether a sale moves the
    // quantity.
    void addProduct(const QString& no, double stock, bool tracked) {
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[库存量],[使用数量]) values(:n,:m,:k,:s)"),
                 {{QStringLiteral("n"), no}, {QStringLiteral("m"), QStringLiteral("商品") + no},
                  {QStringLiteral("k"), stock}, {QStringLiteral("s"), tracked}});
    }
    // Gives a product its own points per unit sold; products without such a row count by amount.
    void addSpecial(const QString& no, int points) {
        fx->exec(QStringLiteral("insert into [商品积分] ([编号],[商品名称],[积分]) values(:n,'特',:p)"),
                 {{QStringLiteral("n"), no}, {QStringLiteral("p"), points}});
    }
    static SaleLine line(const QString& no, double qty, double total) {
        SaleLine l;
        l.productNo = no;
        l.quantity = qty;
        l.total = total;
        return l;
    }

private slots:
    // A new database for each data row, so numbers logged by one case do not influence the next.
    void init() { fx = std::make_unique<AppFixture>(); }
    void cleanup() { fx.reset(); }

    // A number is the prefix, the date as eight digits and a four-digit serial. The next one
    // follows the highest well-formed serial logged for the date and skips numbers already in use.
    void numbering_data() {
        QTest::addColumn<QStringList>("logged");  // "table|date|number"
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<NumberLog>("log");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        const QString xs = QStringLiteral("销售单号");
        const QString th = QStringLiteral("退货单号");
        QTest::newRow("first of a date") << QStringList() << QStringList() << "XS" << NumberLog::Sale << "2012-01-01"
                                         << "XS201201010001";
        // 0009 is followed by 0010: the serial is counted as a number and padded back to four
        // digits.
        QTest::newRow("after nine") << QStringList{xs + "|2012-01-01|XS201201010009"} << QStringList() << "XS"
                                    << NumberLog::Sale << "2012-01-01" << "XS201201010010";
        QTest::newRow("other date ignored") << QStringList{xs + "|2012-01-02|XS201201020005"} << QStringList() << "XS"
                                            << NumberLog::Sale << "2012-01-01" << "XS201201010001";
        // Sales have reached 0007, yet the first return of the day is 0001, since each kind has
        // its own log.
        QTest::newRow("kinds independent") << QStringList{xs + "|2012-01-01|XS201201010007"} << QStringList() << "TH"
                                           << NumberLog::Return << "2012-01-01" << "TH201201010001";
        // The first entry has a three-digit serial and the second a letter in it. Had 003 counted,
        // the result would be 0004; the valid 0002 gives 0003.
        QTest::newRow("malformed skipped")
            << QStringList{xs + "|2012-01-01|XS20120101003", xs + "|2012-01-01|XS2012010100x9",
                           xs + "|2012-01-01|XS201201010002"}
            << QStringList() << "XS" << NumberLog::Sale << "2012-01-01" << "XS201201010003";
        // The time of day is dropped before the date is used for the lookup and in the number.
        QTest::newRow("date with time of day") << QStringList{th + "|2012-03-04|TH201203040001"} << QStringList()
                                               << "TH" << NumberLog::Return << "2012-03-04 15:20:00"
                                               << "TH201203040002";
        // The log alone would give 0002, but documents already carry 0002 and 0003, so 0004 is the
        // first free one.
        QTest::newRow("number on a document passed over")
            << QStringList{xs + "|2012-01-01|XS201201010001"} << QStringList{"XS201201010002", "XS201201010003"}
            << "XS" << NumberLog::Sale << "2012-01-01" << "XS201201010004";
        // The log of 2012-01-01 is empty, which suggests 0001, but that number stands in the log
        // under 2012-01-05.
        QTest::newRow("number logged under another date passed over")
            << QStringList{xs + "|2012-01-05|XS201201010001"} << QStringList() << "XS" << NumberLog::Sale
            << "2012-01-01" << "XS201201010002";
        QTest::newRow("last number of a date") << QStringList{xs + "|2012-01-01|XS201201019998"} << QStringList()
                                               << "XS" << NumberLog::Sale << "2012-01-01" << "XS201201019999";
        // After 9999 there is no fifth digit and no restart: the result is an empty string, which
        // a caller has to check for.
        QTest::newRow("used up") << QStringList{xs + "|2012-01-01|XS201201019999"} << QStringList() << "XS"
                                 << NumberLog::Sale << "2012-01-01" << "";
        QTest::newRow("payments") << QStringList{QStringLiteral("还款单号") + "|2012-01-01|RP201201010041"}
                                  << QStringList() << "RP" << NumberLog::Payment << "2012-01-01" << "RP201201010042";
    }
    void numbering() {
        QFETCH(QStringList, logged);
        QFETCH(QStringList, documents);
        QFETCH(QString, prefix);
        QFETCH(NumberLog, log);
        QFETCH(QString, date);
        QFETCH(QString, expected);
        for (const QString& row : logged) {
            const QStringList f = row.split(QLatin1Char('|'));
            logNumber(f[0], f[1], f[2]);
        }
        // These numbers exist on documents but not in the log. The amount of 1 has no part in the
        // numbering.
        for (const QString& number : documents)
            fx->exec(QStringLiteral("insert into [客户销售信息] ([销售单号],[应收金额]) values(:n,1)"),
                     {{QStringLiteral("n"), number}});
        QCOMPARE(NextDocumentNumber(fx->dm, prefix, log, date), expected);
    }

    void loggingKeepsNumbersAfterDelete() {
        const QString n1 = NextDocumentNumber(fx->dm, QStringLiteral("XS"), NumberLog::Sale, QStringLiteral("2012-01-01"));
        LogDocumentNumber(fx->dm, NumberLog::Sale, QStringLiteral("2012-01-01"), n1);
        // A date without a time is logged with midnight.
        QCOMPARE(fx->scalar(QStringLiteral("select [销售日期] from [销售单号]")).toString(),
                 QStringLiteral("2012-01-01 00:00:00"));
        // The document of the highest number is gone; the log still holds it.
        QCOMPARE(NextDocumentNumber(fx->dm, QStringLiteral("XS"), NumberLog::Sale, QStringLiteral("2012-01-01")),
                 QStringLiteral("XS201201010002"));
        // Month 13 raises an exception, unlike a used-up day, which returns an empty string.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 NextDocumentNumber(fx->dm, QStringLiteral("XS"), NumberLog::Sale, QStringLiteral("2012-13-01")));
    }

    // Ordinary lines are summed, divided by the rate and truncated to the base. A line of a
    // special product instead adds quantity times its points, and the running sum is rounded half
    // to even after each such line.
    void points_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QList<SaleLine>>("lines");
        QTest::addColumn<qlonglong>("expected");
        using L = QList<SaleLine>;
        QTest::newRow("off") << false << 10.0 << L{line("A", 1, 95)} << 0LL;
        // 50 + 45 = 95, and 95 / 10 = 9.5 is cut to 9.
        QTest::newRow("base truncated") << true << 10.0 << L{line("A", 1, 50), line("A", 1, 45)} << 9LL;
        // The base is 95 / 10, cut to 9, and S3 adds 2 * 3 = 6, which makes 15. The 40 of the
        // special line is not in the base.
        QTest::newRow("special not in base") << true << 10.0 << L{line("A", 1, 95), line("S3", 2, 40)} << 15LL;
        QTest::newRow("half goes to even") << true << 10.0 << L{line("S3", 0.5, 1)} << 2LL;
        // S1 gives 1, then 1 + 1.5 = 2.5 goes to the even 2. Rounding the second line by itself
        // would give 1 + 2 = 3.
        QTest::newRow("rounded after each line") << true << 10.0 << L{line("S1", 1, 1), line("S3", 0.5, 1)} << 2LL;
        // 0.3 / 0.1 in doubles falls just below 3, so careless truncation could yield 2; the
        // expected result is 3.
        QTest::newRow("binary fractions") << true << 0.1 << L{line("A", 1, 0.1), line("A", 1, 0.2)} << 3LL;
        QTest::newRow("rate zero: special only") << true << 0.0 << L{line("A", 1, 95), line("S3", 2, 1)} << 6LL;
        // A rate that is not positive gives no base; dividing would have led to -19 points.
        QTest::newRow("rate negative") << true << -5.0 << L{line("A", 1, 95)} << 0LL;
    }
    void points() {
        QFETCH(bool, on);
        QFETCH(double, rate);
        QFETCH(QList<SaleLine>, lines);
        QFETCH(qlonglong, expected);
        // Both special products exist in all cases; A has no entry and is therefore an ordinary
        // product.
        addSpecial(QStringLiteral("S3"), 3);
        addSpecial(QStringLiteral("S1"), 1);
        QCOMPARE(DocumentPoints(fx->dm, QVector<SaleLine>(lines.begin(), lines.end()), on, rate), expected);
    }

    // Line totals are rounded to three decimals, and a tie goes to the even last digit.
    void rounding_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("total");
        QTest::newRow("3 x 0.4444") << 3.0 << 0.4444 << 1.333;
        QTest::newRow("2.5 x 3") << 2.5 << 3.0 << 7.5;
        QTest::newRow("1 x 1.2349") << 1.0 << 1.2349 << 1.235;
        // 0.0625 and 0.1875 are exact in binary, so these are true ties: 0.0625 goes down to
        // 0.062, 0.1875 up to 0.188.
        QTest::newRow("half to even down") << 0.0625 << 1.0 << 0.062;
        QTest::newRow("half to even up") << 0.1875 << 1.0 << 0.188;
    }
    void rounding() {
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, total);
        // QCOMPARE on doubles allows a tiny relative difference, so binary noise passes but a
        // wrong third decimal does not.
        QCOMPARE(LineTotal(price, quantity), total);
    }
    void amountsAndCents() {
        // The first argument is already scaled by the power of ten in the second: 0.25 * 100 * 0.5
        // = 12.5 rounds to the even 12 and comes back as 0.12.
        QCOMPARE(values::roundHalfEven(0.25L * 100 * 0.5L, 2), 0.12);
        QCOMPARE(values::roundHalfEven(0.75L * 100 * 0.5L, 2), 0.38);
        QCOMPARE(values::roundHalfEven(2.5L, 0), 2.0);
        QCOMPARE(values::roundHalfEven(-2.5L, 0), -2.0);
        QVERIFY(!values::differInCents(100.0, 100.004));
        QVERIFY(values::differInCents(100.0, 99.99));
        // The sum is slightly above 0.3 in binary, which must not count as a difference.
        QVERIFY(!values::differInCents(0.1 + 0.2, 0.3));
        // Both differences are 0.99999… cents in binary.
        QVERIFY(values::differInCents(10.01, 10.00));
        QVERIFY(values::differInCents(4.35, 4.34));
    }

    // Out subtracts and Back adds, for tracked products only. Stock may go negative: 10 - 4 - 20 =
    // -14, and 1.5 coming back gives -12.5.
    void stock() {
        addProduct(QStringLiteral("T"), 10, true);
        addProduct(QStringLiteral("U"), 10, false);
        AdjustStock(fx->dm, QStringLiteral("T"), 4, StockDirection::Out);
        AdjustStock(fx->dm, QStringLiteral("T"), 20, StockDirection::Out);
        QCOMPARE(fx->scalar(QStringLiteral("select [库存量] from [商品信息] where [商品编号]='T'")).toDouble(), -14.0);
        AdjustStock(fx->dm, QStringLiteral("T"), 1.5, StockDirection::Back);
        QCOMPARE(fx->scalar(QStringLiteral("select [库存量] from [商品信息] where [商品编号]='T'")).toDouble(), -12.5);
        AdjustStock(fx->dm, QStringLiteral("U"), 4, StockDirection::Out);
        QCOMPARE(fx->scalar(QStringLiteral("select [库存量] from [商品信息] where [商品编号]='U'")).toDouble(), 10.0);
        AdjustStock(fx->dm, QStringLiteral("missing"), 4, StockDirection::Out);  // nothing to move
    }

    // The clock is fixed at 10:00:00, so the candidate contact is the document date at that time.
    // Stored values that are later win, so neither date moves backwards, and the sale date is
    // returned without a time.
    void lastDates_data() {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("newContact");
        QTest::addColumn<QString>("newSale");
        QTest::newRow("none stored") << "" << "" << "2024-05-06" << "2024-05-06 10:00:00" << "2024-05-06";
        QTest::newRow("later document") << "2024-05-01 08:00:00" << "2024-05-01 00:00:00" << "2024-05-06"
                                        << "2024-05-06 10:00:00" << "2024-05-06";
        QTest::newRow("back-dated") << "2024-05-08 09:00:00" << "2024-05-08 00:00:00" << "2024-05-06"
                                    << "2024-05-08 09:00:00" << "2024-05-08";
        QTest::newRow("same day, later contact kept") << "2024-05-06 11:00:00" << "2024-05-06 00:00:00"
                                                      << "2024-05-06" << "2024-05-06 11:00:00" << "2024-05-06";
        // One second before the candidate, so the contact moves forward even within the same day.
        QTest::newRow("same day, earlier contact moves") << "2024-05-06 09:59:59" << "" << "2024-05-06"
                                                         << "2024-05-06 10:00:00" << "2024-05-06";
        QTest::newRow("malformed stored counts as none") << "yesterday" << "2024-5" << "2024-05-06"
                                                         << "2024-05-06 10:00:00" << "2024-05-06";
    }
    void lastDates() {
        QFETCH(QString, contact);
        QFETCH(QString, sale);
        QFETCH(QString, date);
        QFETCH(QString, newContact);
        QFETCH(QString, newSale);
        const LastDates d = NextLastDates(contact, sale, date, QStringLiteral("10:00:00"));
        QCOMPARE(d.contact, newContact);
        QCOMPARE(d.sale, newSale);
    }

    void customerTotals() {
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[消费总额],[应收金额],[实收金额],[优惠金额],"
                                "[欠款金额],[客户积分],[最后联系日期],[最后销售日期],[最后销售产品名称]) values "
                                "('K1','甲',100,100,80,5,15,7,'2024-05-08 09:00:00','2024-05-08 00:00:00','旧')"));
        // The amounts are changes to be added, not new totals, and a negative one lowers the
        // stored value: 80 - 30 = 50 received.
        TotalsChange c;
        c.consumption = 50.1;
        c.receivable = 50.1;
        c.received = -30;
        c.debt = 0.2;
        c.points = -3;
        c.lastProduct = QStringLiteral("新");
        c.documentDate = QStringLiteral("2024-05-09");
        // The day differs from documentDate on purpose: the contact expected below takes its date
        // from the document and just the time 07:08:09 from here.
        c.at = QDateTime(QDate(2024, 5, 1), QTime(7, 8, 9));
        // The row holds K1 in upper case, so this lookup also shows that letter case does not
        // matter.
        const CustomerTotals t = UpdateCustomerTotals(fx->dm, QStringLiteral("k1"), c);
        QVERIFY(t.found);
        QCOMPARE(t.consumption, 150.1);
        QCOMPARE(t.points, 4LL);
        Dataset* q = fx->dm->ADOQ_khbhxx;
        // Closing and opening again runs the query anew, so the checks below read what the table
        // now holds.
        q->close();
        q->setParam(QStringLiteral("khbh"), QStringLiteral("K1"));
        q->open();
        QCOMPARE(q->asFloat(QStringLiteral("消费总额")), 150.1);
        QCOMPARE(q->asFloat(QStringLiteral("应收金额")), 150.1);
        QCOMPARE(q->asFloat(QStringLiteral("实收金额")), 50.0);
        QCOMPARE(q->asFloat(QStringLiteral("优惠金额")), 5.0);  // not named, not touched
        // 15 + 0.2: the change in debt is applied as given, not worked out from the receivable and
        // received amounts.
        QCOMPARE(q->asFloat(QStringLiteral("欠款金额")), 15.2);
        QCOMPARE(q->asInteger(QStringLiteral("客户积分")), 4LL);
        QCOMPARE(q->asString(QStringLiteral("最后销售产品名称")), QStringLiteral("新"));
        QCOMPARE(q->asString(QStringLiteral("最后联系日期")), QStringLiteral("2024-05-09 07:08:09"));
        QCOMPARE(q->asString(QStringLiteral("最后销售日期")), QStringLiteral("2024-05-09 00:00:00"));
        q->close();

        // An unknown customer is reported through found rather than by an exception.
        const CustomerTotals none = UpdateCustomerTotals(fx->dm, QStringLiteral("K9"), c);
        QVERIFY(!none.found);
    }
};

QTEST_MAIN(TestDocumentRules)
#include "tst_documentrules.moc"
