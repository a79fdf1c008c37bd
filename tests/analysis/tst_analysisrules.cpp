// The shared rules of the analyses: the percentage text, the period
// bounds, the profit rule and the four profit rebuilds against the
// per-key statements they replace, and a rebuild that fails half-way.
#include "analysis/percenttext.h"
#include "analysis/periods.h"
#include "analysis/profitrule.h"
#include "analysis/reporttable.h"
#include "analysis/salesmanstatistics.h"
#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "support/analysisfixture.h"
#include "support/fixture.h"
#include "support/salesrows.h"

#include <QtTest>
#include <memory>

namespace {

// Both bounds are inclusive calendar days. The start lies 30 days before 2026-12-21, the same span
// as the default window of the statistics.
const AnalysisPeriod kPeriod{QStringLiteral("2026-11-21"), QStringLiteral("2026-12-21")};

// Builds one profit statement for one key. The condition is spliced in as text, while :time1,
// :time2 and the key stay named parameters for the caller to bind. Cost is read from the product
// row as it stands now, not as it was on the day of sale, and the inner join drops lines whose
// product is gone. The closing [应收金额]<>0 leaves out payment rows: they carry the number of their
// sale, so without it the sale's lines would be joined once more for each payment.
QString profitStatement(const QString& keyCondition) {
    return QStringLiteral(
               "select sum([销售总额]-[数量]*[成本价]) from [客户销售明细],[客户销售信息],[商品信息] where "
               "[客户销售明细].[销售单号]=[客户销售信息].[销售单号] and "
               "[客户销售明细].[商品编号]=[商品信息].[商品编号]\n and [销售日期]>=:time1 and [销售日期]<=:time2 and ") +
           keyCondition + QStringLiteral(" and [应收金额]<>0");
}

}  // namespace

// Checks the rebuilds in two ways: against slow per-key statements run on the same data, and
// against figures worked out by hand. The first catches differences between keys, the second a
// mistake that both computations share. Each test gets its own fixture, so tests may change
// prices, drop indexes or make writes fail without touching one another.
class TestAnalysisRules : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Reads all columns by position, in the order the table gives them. There is no order by, so
    // tests that compare by index count on the rows coming back as the rebuild inserted them.
    QList<QVariantList> tableRows(const QString& table) {
        Dataset ds(&fx->dm->mainADOC, QStringLiteral("rows"), QStringLiteral("select * from [") + table + QStringLiteral("]"));
        ds.open();
        QList<QVariantList> rows;
        for (ds.first(); !ds.eof(); ds.next()) {
            QVariantList row;
            for (int c = 0; c < ds.fieldCount(); ++c) row << ds.value(c);
            rows << row;
        }
        return rows;
    }
    // A sum over no rows is NULL in SQL; FigureOf turns it into the 0.0 that the rebuilt tables
    // hold for a key without sales.
    double sum(const QString& sql, const QVariantMap& params) { return FigureOf(fx->scalar(sql, params)); }

    // The figures of one key as the per-key statements of the analysis
    // compute them: maintenance costs, documents, profit, rate.
    QVariantList perKey(const QString& keyColumn, const QString& param, const QVariant& key, const QVariant& name) {
        // The period is widened to whole days, so a sale on the evening of the last day still
        // falls inside :time2. The key joins the same map under the name used in the condition.
        QVariantMap p = PeriodParams(kPeriod);
        p.insert(param, key);
        // Costs have their own date column, [发生日期], but share the key column's name with the sales
        // table; that lets one helper serve employees and customers.
        const double upkeep = sum(QStringLiteral("select sum([金额]) from [客户维护费用] where [发生日期]>=:time1 and "
                                                 "[发生日期]<=:time2 and [") + keyColumn + QStringLiteral("]=:") + param,
                                  p);
        // Sales come from the document alone, without a join to the products. This is why a
        // deleted product lowers the profit but not the sales.
        const double sales = sum(QStringLiteral("select sum([应收金额]) from [客户销售信息] where [销售日期]>=:time1 and "
                                                "[销售日期]<=:time2 and [") + keyColumn + QStringLiteral("]=:") + param,
                                 p);
        const double debt = sum(QStringLiteral("select sum([欠款金额]) from [客户销售信息] where [销售日期]>=:time1 and "
                                               "[销售日期]<=:time2 and [") + keyColumn + QStringLiteral("]=:") + param,
                                p);
        const double profit = sum(profitStatement(QLatin1Char('[') + keyColumn + QStringLiteral("]=:") + param), p);
        QVariantList row;
        // The customer table has number and name, the employee table only the name. A null name
        // therefore yields six values starting with the key, a given name seven, starting with key
        // and name.
        if (!name.isNull()) row << key;
        row << (name.isNull() ? key : name) << sales << profit << PercentText(profit, sales) << debt << upkeep;
        return row;
    }
    // SQLite hands back 80 as an integer or a real depending on how it was stored or computed.
    // Bringing both to double leaves only the value to compare; texts such as the rate pass
    // unchanged.
    static QVariantList numbersAsDoubles(QVariantList row) {
        for (QVariant& v : row)
            if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) v = QVariant(v.toDouble());
        return row;
    }

private slots:
    // Qt Test calls this before every test function and before every row of a data-driven one, so
    // the changes below are always applied to a fresh month of sales.
    void init() {
        fx = SalesMonthFixture();
        // The worked figures of the tests use this cost of 8; a rebuild that kept the cost of the
        // day of sale would miss them.
        fx->exec(QStringLiteral("update [商品信息] set [成本价]=8 where [商品编号]='P01'"));  // after the sales
        // The document lines of P03 stay behind without a product, the case in which sales and
        // profit part ways.
        fx->exec(QStringLiteral("delete from [商品信息] where [商品编号]='P03'"));
    }
    // Runs after a failed test too. Releasing here also ends the old fixture before the next init
    // builds another one; a plain assignment would have both alive for a moment.
    void cleanup() { fx.reset(); }

    // The text has at most two decimals, with trailing zeros and a bare point dropped: 12.5%, not
    // 12.50%.
    void percentText_data() {
        QTest::addColumn<double>("num");
        QTest::addColumn<double>("den");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 of 3") << 1.0 << 3.0 << QStringLiteral("33.33%");
        QTest::newRow("1 of 8") << 1.0 << 8.0 << QStringLiteral("12.5%");
        // 1/4000 is 0.025%, exactly between 0.02 and 0.03, and goes to the even last digit. The
        // next row, 0.075%, goes up to 0.08 by the same rule, so the pair tells this rounding from
        // plain half-up.
        QTest::newRow("half down to even") << 1.0 << 4000.0 << QStringLiteral("0.02%");
        QTest::newRow("half up to even") << 3.0 << 4000.0 << QStringLiteral("0.08%");
        QTest::newRow("negative share") << -5.0 << 20.0 << QStringLiteral("-25%");
        QTest::newRow("whole") << 20.0 << 20.0 << QStringLiteral("100%");
        QTest::newRow("zero share") << 0.0 << 20.0 << QStringLiteral("0%");
        // A zero denominator gives 0% whatever the numerator, so a key without sales gets a rate
        // instead of a division by zero.
        QTest::newRow("zero denominator") << 5.0 << 0.0 << QStringLiteral("0%");
        QTest::newRow("zero of zero") << 0.0 << 0.0 << QStringLiteral("0%");
        QTest::newRow("negative denominator") << 5.0 << -20.0 << QStringLiteral("-25%");
        // -0.0001% rounds to zero and must lose its sign; "-0%" would be wrong.
        QTest::newRow("tiny negative rounds to 0") << -1.0 << 1000000.0 << QStringLiteral("0%");
        // 0.1 + 0.2 is slightly more than 0.3 in binary, and the excess must not show in the text.
        QTest::newRow("float residue of a sum") << 0.1 + 0.2 << 0.3 << QStringLiteral("100%");
        QTest::newRow("large share, no exponent") << 1e9 << 1.0 << QStringLiteral("100000000000%");
    }
    void percentText() {
        QFETCH(double, num);
        QFETCH(double, den);
        QFETCH(QString, text);
        QCOMPARE(PercentText(num, den), text);
    }

    // The form travels through the table as an int and is cast back to PeriodForm in the test.
    void periodParams_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("time1");
        QTest::addColumn<QString>("time2");
        QTest::newRow("whole days") << int(PeriodForm::Date) << "2024-01-31" << "2024-03-01" << "2024-01-31 00:00:00"
                                    << "2024-03-01 23:59:59";
        // Bounds cut to the month take in whole months: from 31 January to 1 March covers all of
        // January, February and March.
        QTest::newRow("months") << int(PeriodForm::Month) << "2024-01-31" << "2024-03-01" << "2024-01" << "2024-03";
        // Two neighbouring days across New Year cover two full years.
        QTest::newRow("years") << int(PeriodForm::Year) << "2023-12-31" << "2024-01-01" << "2023" << "2024";
        // Text that is no date, empty or with a month 13, gets no time of day appended and goes to
        // the statement as typed.
        QTest::newRow("no date passes unchanged") << int(PeriodForm::Date) << "" << "2024-13-01" << "" << "2024-13-01";
    }
    void periodParams() {
        QFETCH(int, form);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, time1);
        QFETCH(QString, time2);
        const QVariantMap p = PeriodParams(start, end, PeriodForm(form));
        QCOMPARE(p.value(QStringLiteral("time1")).toString(), time1);
        QCOMPARE(p.value(QStringLiteral("time2")).toString(), time2);
        // Counting back 30 days crosses the leap day: 29 days lead from 1 March 2024 to 1
        // February, one more to 31 January.
        QCOMPARE(WindowStart(QDate(2024, 3, 1), 30), QStringLiteral("2024-01-31"));
    }

    // Profit of the period: P01 sold 10-2 at the new cost 8 → 100-20-64;
    // P02 8 at 7.5 → 80-60; the deleted P03 drops out; 0.1 of P01 at 3 → 0.3-0.8.
    void profitTotal() {
        // QCOMPARE compares doubles with a relative tolerance, so the sum 35.5 need not match to
        // the last bit.
        QCOMPARE(ProfitTotal(fx->dm->mainADOC, kPeriod), 16.0 + 20.0 - 0.5);
        // With no sales in the period the sum is NULL and the total must be exactly 0; the
        // tolerance vanishes next to zero.
        QCOMPARE(ProfitTotal(fx->dm->mainADOC, {QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31")}), 0.0);
    }

    // Every employee in [员工编号] order, every customer in [客户编号] order,
    // with the figures of the per-key statements.
    void salesmanAndCustomerRebuilds() {
        // The return value is the number of rows written. Employees without a sale count too,
        // hence four.
        QCOMPARE(RebuildSalesmanProfit(fx->dm->mainADOC, kPeriod), 4);
        QList<QVariantList> expected;
        for (const char* name : {"超级用户", "张三", "李四", "王五"})
            expected << perKey(QStringLiteral("业务员"), QStringLiteral("ywy"), QString::fromUtf8(name), QVariant());
        QList<QVariantList> got = tableRows(QStringLiteral("利润贡献业务员"));
        // A failing QCOMPARE leaves the test function, so the loop below never indexes past the
        // shorter list.
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) QCOMPARE(numbersAsDoubles(got[i]), numbersAsDoubles(expected[i]));
        // The figures themselves: the return lowers 张三's sales and profit,
        // the last day's evening sale counts, the payment adds nothing.
        QCOMPARE(got[1], (QVariantList{QStringLiteral("张三"), 80.0, 16.0, QStringLiteral("20%"), 20.0, 15.0}));
        // 20 of 80 is 25%. The debt equals the sales here, since nothing of them has been paid.
        QCOMPARE(got[2], (QVariantList{QStringLiteral("李四"), 80.0, 20.0, QStringLiteral("25%"), 80.0, 5.5}));
        // An employee without sales keeps a row of zeros, with 0% from the zero denominator.
        QCOMPARE(got[3], (QVariantList{QStringLiteral("王五"), 0.0, 0.0, QStringLiteral("0%"), 0.0, 0.0}));

        QCOMPARE(RebuildCustomerProfit(fx->dm->mainADOC, kPeriod), 4);
        expected.clear();
        // Customers are keyed by number because names repeat: 甲公司 stands for K004 and for one more
        // customer. The name is looked up only to fill the second column.
        for (const char* key : {"K001", "K002", "K003", "K004"}) {
            const QString k = QString::fromLatin1(key);
            expected << perKey(QStringLiteral("客户编号"), QStringLiteral("khbh"), k,
                               fx->scalar(QStringLiteral("select [客户名称] from [客户信息] where [客户编号]=:k"),
                                          {{QStringLiteral("k"), k}}));
        }
        got = tableRows(QStringLiteral("利润贡献客户"));
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) QCOMPARE(numbersAsDoubles(got[i]), numbersAsDoubles(expected[i]));
        // The document of a deleted product still counts in 销售总额.
        QCOMPARE(got[3], (QVariantList{QStringLiteral("K004"), QStringLiteral("甲公司"), 30.0, -0.5,
                                       QStringLiteral("-1.67%"), 0.0, 0.0}));
    }

    // Products and departments: the grouped queries of the data module with
    // the rate of each row; two names of one product give two rows.
    void productAndDepartmentRebuilds() {
        const QVariantMap p = PeriodParams(kPeriod);
        // One rebuild function with the data module's query it must agree with, the table it
        // fills, and the two fields its rate is made from.
        struct Case {
            int (*rebuild)(Database&, const AnalysisPeriod&);
            Dataset* query;
            QString table;
            QString profitField;
            QString salesField;
        };
        const Case cases[] = {
            {RebuildProductProfit, fx->dm->ADOQ_spxscpfz, QStringLiteral("利润贡献产品"), QStringLiteral("销售毛利润"),
             QStringLiteral("销售总额")},
            {RebuildDepartmentProfit, fx->dm->ADOQ_spxsbmfz, QStringLiteral("利润贡献部门"), QStringLiteral("销售毛利润"),
             QStringLiteral("销售总额")},
        };
        for (const Case& c : cases) {
            c.query->close();
            // The shared dataset is closed before its parameters change and opened after, so its
            // rows belong to this period.
            for (auto it = p.begin(); it != p.end(); ++it) c.query->setParam(it.key(), it.value());
            c.query->open();
            QList<QVariantList> expected;
            for (c.query->first(); !c.query->eof(); c.query->next()) {
                QVariantList row;
                for (int i = 0; i < c.query->fieldCount(); ++i) row << c.query->value(i);
                // The rate is the last column of the table and the only one the query does not
                // deliver; it is computed here from the row's own figures.
                row << PercentText(c.query->asFloat(c.profitField), c.query->asFloat(c.salesField));
                expected << numbersAsDoubles(row);
            }
            c.query->close();
            // The rows have been copied to expected by now, so the rebuild's count can be checked
            // with the query already closed.
            QCOMPARE(c.rebuild(fx->dm->mainADOC, kPeriod), int(expected.size()));
            QList<QVariantList> got = tableRows(c.table);
            for (QVariantList& row : got) row = numbersAsDoubles(row);
            // The department query has no order; compare as sets.
            auto key = [](const QVariantList& r) { return r.value(0).toString() + r.value(1).toString(); };
            // Both lists are sorted by the text of their first two columns. For products that is
            // number and name, which keeps the two rows of P02 apart.
            std::sort(got.begin(), got.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
            std::sort(expected.begin(), expected.end(), [&](auto& a, auto& b) { return key(a) < key(b); });
            QCOMPARE(got, expected);
        }
        // Both tables still hold what the loop rebuilt. The fixed counts guard against a query and
        // a rebuild that are empty alike.
        const QList<QVariantList> products = tableRows(QStringLiteral("利润贡献产品"));
        QCOMPARE(products.size(), 3);  // P01, P02 twice by name; P03 gone
        QCOMPARE(products[0].value(0).toString(), QStringLiteral("P01"));
        const QList<QVariantList> departments = tableRows(QStringLiteral("利润贡献部门"));
        QCOMPARE(departments.size(), 2);  // 销售一部 and the empty department of XS2
    }

    // The row-by-row rebuild reads its figures at four decimals and writes
    // what the shaper makes of each row, in the select's order.
    void rebuildWithShaper() {
        // The two amounts add up to 0.30000000000000004 in doubles; only a figure rounded to four
        // decimals is stored as 0.3.
        SalesRows r(*fx);
        r.document(QStringLiteral("XR1"), QStringLiteral("K003"), QStringLiteral("2026-12-10"), 0.1, 0, QStringLiteral("王五"));
        r.document(QStringLiteral("XR2"), QStringLiteral("K003"), QStringLiteral("2026-12-11"), 0.2, 0, QStringLiteral("王五"));
        // Three of the table's four columns are named, and the shaper returns one value for each
        // in the same order. The column left out stays NULL, which the expected row shows as an
        // empty QVariant.
        const int n = RebuildReportTable(
            fx->dm->mainADOC, QStringLiteral("利润贡献部门"),
            {QStringLiteral("部门名称"), QStringLiteral("销售总额"), QStringLiteral("毛利率")},
            QStringLiteral("select [业务员],sum([应收金额]) from [客户销售信息] where [销售日期]>=:time1 and "
                           "[销售日期]<=:time2 group by [业务员] order by [业务员]"),
            PeriodParams(kPeriod), [](const QVariantList& row) {
                return QVariantList{row[0], row[1], PercentText(FigureOf(row[1]), 0.3)};
            });
        QCOMPARE(n, 4);
        const QList<QVariantList> rows = tableRows(QStringLiteral("利润贡献部门"));
        // The last row is the last group of the select, so this also checks that insertion follows
        // its order.
        QCOMPARE(rows.last(), (QVariantList{QStringLiteral("王五"), 0.3, QVariant(), QStringLiteral("100%")}));
    }

    void workLogStoresAmountsAsText() {
        // Stored straight, so the float residue and the real/integer forms reach the rebuild.
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([销售日期],[销售单号],[应收金额],[实收金额]) values "
            "('2026-12-10 00:00:00','W1',1300.0,1300),('2026-12-10 00:00:00','W2',-50.5,0.1+0.2),"
            "('2026-12-10 00:00:00','W3',1234567.891249,NULL),('2026-12-10 00:00:00','W4',0.00001,-0.0)"));
        // The four documents have no customer, so their label is an empty name, a blank and the
        // number. The filter ' W%' below relies on that blank to pick them out from the fixture's
        // rows.
        RebuildSalesmanWorkLog(fx->dm->mainADOC, kPeriod);
        Dataset ds(&fx->dm->mainADOC, QStringLiteral("log"),
                   QStringLiteral("select [客户名称(销售单号)],[事件内容/应收金额],[事件主题/实收金额],"
                                  "typeof([事件内容/应收金额]),typeof([事件主题/实收金额]) from [业务员工作情况] "
                                  "where [客户名称(销售单号)] like ' W%' order by rowid"));
        ds.open();
        QStringList got;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList row;
            // A null QVariant turns into an empty string; spelling it out keeps NULL apart from an
            // empty text.
            for (int c = 0; c < 5; ++c) row << (ds.value(c).isNull() ? QStringLiteral("NULL") : ds.value(c).toString());
            got << row.join(QLatin1Char('|'));
        }
        // Amounts become text with at most four decimals: 1300.0 gives 1300, 1234567.891249 gives
        // 1234567.8912, and 0.00001 and -0.0 both give a plain 0. The typeof columns prove that
        // text was stored, while a missing amount stays NULL.
        QCOMPARE(got, (QStringList{" W1|1300|1300|text|text", " W2|-50.5|0.3|text|text", " W3|1234567.8912|NULL|text|null",
                                   " W4|0|0|text|text"}));
    }

    // A file of an earlier version gets the analyses' indexes when it is opened.
    void olderFileGetsIndexes() {
        const QString count = QStringLiteral("select count(*) from sqlite_master where name='ix_客户销售信息_业务员_销售日期'");
        fx->exec(QStringLiteral("drop index [ix_客户销售信息_业务员_销售日期]"));
        // Confirms that the drop took effect; otherwise the count of 1 at the end would prove
        // nothing.
        QCOMPARE(fx->scalar(count).toInt(), 0);
        fx->dm->connectDatabase();
        QCOMPARE(fx->scalar(count).toInt(), 1);
    }

    // A rebuild that fails on its way keeps the rows of the last run.
    void failedRebuildKeepsPreviousRows() {
        // A complete run comes first, so there are rows to lose when the next one breaks off.
        RebuildSalesmanProfit(fx->dm->mainADOC, kPeriod);
        const QList<QVariantList> before = tableRows(QStringLiteral("利润贡献业务员"));
        fx->failWrites(QStringLiteral("insert"), QStringLiteral("利润贡献业务员"), 2);
        // The error must reach the caller and not be swallowed by the rebuild.
        QVERIFY_THROWS_EXCEPTION(DbError, RebuildSalesmanProfit(fx->dm->mainADOC, {QStringLiteral("2026-12-01"),
                                                                                  QStringLiteral("2026-12-31")}));
        // The old rows survive only if removing them and writing the new ones are undone together.
        QCOMPARE(tableRows(QStringLiteral("利润贡献业务员")), before);
        // A transaction left open by the failure would draw later writes into it.
        QCOMPARE(fx->dm->mainADOC.transactionDepth(), 0);
    }
};

// Supplies main and runs the private slots as tests, with each _data slot as the table of its
// namesake.
QTEST_MAIN(TestAnalysisRules)
#include "tst_analysisrules.moc"
