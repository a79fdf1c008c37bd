// Customer statistics: the sixteen entries over a month of sales (list
// rows, chart points, month and year forms, the top-20 cut), and the
// window's tree, "统计", chart choices, opener and closing.
#include "analysis/customerstatistics.h"
#include "analysis/khtjfx.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/analysisfixture.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/salesrows.h"

#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// The chart's points as "label=value;…".
QString points(const ChartSeries* s) {
    // No series and a series without points both give an empty string, so an empty expectation
    // covers either state.
    QStringList out;
    // QString::number writes six significant digits, which hides float residue: a sum of 0.1 and
    // 0.2 reads 0.3. Tests that care about the exact value ask the series itself.
    for (int i = 0; s && i < s->count(); ++i) out << s->label(i) + QLatin1Char('=') + QString::number(s->value(i));
    return out.join(QLatin1Char(';'));
}

// The search goes through all levels, since the entries sit below group nodes. An unknown text
// gives a null pointer.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& text) {
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

}  // namespace

// Drives the real window over a month of sales and reads the results from the shared list query
// and the chart. As each run of a statistic opens that query once, the count of its openings shows
// whether an action ran something, ran it twice or did nothing.
class TestKhtjfx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Borrowed, not owned: init takes it anew from khtjfxForm for every test.
    TkhtjfxForm* w = nullptr;
    // Openings of ADOQ_khtj since init, the opener's own run included.
    int listRuns = 0;

    // Sets the entry directly and skips the tree, because a click there would put the default
    // dates back. Everything must be in place before the click, which runs at once with what the
    // edits hold.
    void runWithPeriod(const QString& caption, const QString& from, const QString& to) {
        w->CurrentStatistic = caption;
        w->DateEdit1->setText(from);
        w->DateEdit2->setText(to);
        w->SpeedButton1->click();
    }

private slots:
    void init() {
        fx = SalesMonthFixture();
        OpenAnalysisWindows(*fx);
        w = khtjfxForm;
        // The test object lives through all tests, so the counter has to be reset by hand.
        listRuns = 0;
        // Connected before the opener runs, so that its first statistic is counted; tests
        // therefore start at 1, not 0.
        connect(fx->dm->ADOQ_khtj, &Dataset::opened, this, [this] { ++listRuns; });
        mainForm->N19Click();
    }
    void cleanup() { fx.reset(); }

    void lookupByExactCaption() {
        QCOMPARE(CustomerStatisticTable().size(), 16);
        QCOMPARE(FindCustomerStatistic(QStringLiteral("按照来源统计"))->number, 5);
        // Two captions speak of the source but belong to different entries, 5 for customers and 15
        // for sales, so a loose match could pick the wrong one.
        QCOMPARE(FindCustomerStatistic(QStringLiteral("按照客户来源"))->number, 15);
        // Group headings are no entries. The null result is what tells a click on a group from a
        // click on a leaf.
        for (const QString& group : CustomerStatisticGroups()) QVERIFY(!FindCustomerStatistic(group));
        QVERIFY(!FindCustomerStatistic(QString()));
        // The caption is not trimmed; a single trailing blank makes it unknown.
        QVERIFY(!FindCustomerStatistic(QStringLiteral("按日统计 ")));
    }

    // Each entry over the month: the list's rows and the chart's points.
    void entries_data() {
        // Entries 1 to 8 look at customers, 9 to 16 at sales. An empty label before the equals
        // sign stands for customers whose field is blank; they are counted, not dropped.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("listRows");
        QTest::addColumn<QString>("chart");
        const QString m = QStringLiteral("2026-11-21");
        QTest::newRow("1 by day") << "按日统计" << m << 3 << "2026-12-01=1;2026-12-02=1;2026-12-03=1";
        // The chart adds up to 4 while the list has 3 rows: the list keeps to the days typed, the
        // chart compares months and so takes in a November customer from before the 21st.
        QTest::newRow("2 whole months") << "按月统计" << m << 3 << "2026-11=1;2026-12=3";
        QTest::newRow("3 whole years") << "按年统计" << m << 3 << "2026=4";
        QTest::newRow("4 empty type counts") << "按照客户类型" << m << 3 << "=1;普通=2";
        QTest::newRow("5 source") << "按照来源统计" << m << 3 << "=1;展会=1;网络=1";
        QTest::newRow("6 industry") << "按照行业统计" << m << 3 << "=1;制造=2";
        QTest::newRow("7 all-time receivable, no sale as 0") << "客户销售排行" << m << 3 << "乙公司=80;甲公司=30;丙公司=0";
        QTest::newRow("8 debt") << "客户欠款排行" << m << 3 << "乙公司=80;甲公司=5;丙公司=0";
        QTest::newRow("9 by day, return lowers, payment out")
            << "按日销售统计" << m << 3 << "2026-12-01 10:30:00=100;2026-12-02=30;2026-12-05=-20;2026-12-21 18:00:00=80";
        QTest::newRow("10 by month") << "按月销售统计" << m << 3 << "2026-12=190";
        // The year form reaches beyond the typed days: 690 is the 190 of the period plus 500 from
        // elsewhere in 2026.
        QTest::newRow("11 by year takes the whole year") << "按年销售统计" << m << 3 << "2026=690";
        // Sums are grouped by name, so 甲公司=110 joins the 30 of K004 with the 80 of the other
        // customer so named.
        QTest::newRow("12 amount by name, two customers of one name")
            << "按销售金额" << m << 3 << "甲公司=110;乙公司=80";
        QTest::newRow("13 quantity, return negative") << "按销售数量" << m << 3 << "甲公司=11.1;乙公司=8";
        QTest::newRow("14 industry") << "按照行业类别" << m << 3 << "制造=110;贸易=80";
        QTest::newRow("15 source, empty label") << "按照客户来源" << m << 3 << "=80;网络=110";
        QTest::newRow("16 city") << "按照城市" << m << 3 << "上海=110;北京=80";
        // A reversed period is no error; it simply matches nothing, in the list and in the chart.
        QTest::newRow("start after end") << "按销售金额" << "2026-12-22" << 0 << "";
        QTest::newRow("month form of a two-day period") << "按月销售统计" << "2026-11-30" << 3 << "2026-12=190";
    }
    // The end of the period is the same for every row, so a row varies only its caption and start.
    void entries() {
        QFETCH(QString, caption);
        QFETCH(QString, from);
        QFETCH(int, listRows);
        QFETCH(QString, chart);
        runWithPeriod(caption, from, QStringLiteral("2026-12-21"));
        QCOMPARE(fx->dm->ADOQ_khtj->recordCount(), listRows);
        QCOMPARE(points(w->ChartSeries), chart);
        // The lookup result is used without a check, so every caption in the table above must be
        // an exact one.
        QCOMPARE(w->DBChart1->titleLine(0), FindCustomerStatistic(caption)->chartTitle);
    }

    // The list of a sales entry: one row per customer with a document in the
    // period, payments included, its sum as 消费总额.
    void salesListRows() {
        // From the 10th on only the sale of 80 on the 21st is left, which makes the expected list
        // a single row.
        runWithPeriod(QStringLiteral("按照城市"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-21"));
        Dataset* list = fx->dm->ADOQ_khtj;
        QCOMPARE(list->recordCount(), 1);
        QCOMPARE(list->asString(QStringLiteral("客户名称")), QStringLiteral("乙公司"));
        QCOMPARE(list->asFloat(QStringLiteral("消费总额")), 80.0);
        // Hidden columns and widths are checked after a run, because that is when the operator
        // sees them.
        QVERIFY(w->DBGrid1->isColumnHidden(1));
        QCOMPARE(w->DBGrid1->specifiedWidth(7), 90);
        // A payment row has the number of its sale and 0 as [应收金额]. The condition removes the sale
        // and leaves the payment.
        fx->exec(QStringLiteral("delete from [客户销售信息] where [销售单号]='XS2' and [应收金额]<>0"));
        runWithPeriod(QStringLiteral("按照城市"), QStringLiteral("2026-12-10"), QStringLiteral("2026-12-21"));
        QCOMPARE(list->recordCount(), 1);  // the payment alone brings 乙公司 in, with 0
        QCOMPARE(list->asFloat(QStringLiteral("消费总额")), 0.0);
        // The chart leaves payments out, so it is empty although the list still has a row.
        QCOMPARE(points(w->ChartSeries), QString());
    }

    // Each ranking orders by its own column, the list as the chart.
    void rankingsOrderByTheirOwnColumn_data() {
        // A leads in sales, 100 to 50, and B in debt, 40 to 10. With opposite orders, a ranking
        // that sorted by the other column would fail.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("chart");
        QTest::newRow("sales") << "客户销售排行" << "A" << "A=100;B=50";
        QTest::newRow("debt") << "客户欠款排行" << "B" << "B=40;A=10";
    }
    void rankingsOrderByTheirOwnColumn() {
        QFETCH(QString, caption);
        QFETCH(QString, first);
        QFETCH(QString, chart);
        // Only the two customers below may take part. Their amounts are set on the customer rows
        // themselves and no documents are added, as both rankings read those columns.
        fx->exec(QStringLiteral("delete from [客户信息]"));
        SalesRows rows(*fx);
        rows.customer(QStringLiteral("KA"), QStringLiteral("A"), QStringLiteral("2026-12-01"),
                      {{QStringLiteral("应收金额"), 100}, {QStringLiteral("欠款金额"), 10}});
        rows.customer(QStringLiteral("KB"), QStringLiteral("B"), QStringLiteral("2026-12-01"),
                      {{QStringLiteral("应收金额"), 50}, {QStringLiteral("欠款金额"), 40}});
        runWithPeriod(caption, QStringLiteral("2026-11-21"), QStringLiteral("2026-12-21"));
        Dataset* list = fx->dm->ADOQ_khtj;
        // Moves to the top row, the one that shows the order of the list.
        list->first();
        QCOMPARE(list->asString(QStringLiteral("客户名称")), first);
        QCOMPARE(points(w->ChartSeries), chart);
    }

    // The top 20 are cut at exactly 20, a tie at the cut broken by name, the
    // sums compared at four decimals.
    void rankingCut() {
        // Nineteen customers with 1001 to 1019 fill the first places, which leaves one place for
        // three customers who tie at 0.3.
        SalesRows rows(*fx);
        for (int i = 1; i <= 19; ++i) {
            const QString k = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
            rows.customer(k, QStringLiteral("大客户%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("2026-12-01"));
            rows.document(QStringLiteral("XR") + k, k, QStringLiteral("2026-12-10"), 1000 + i, 0, QStringLiteral("张三"));
        }
        // T-c goes in first, so an order of insertion would not bring T-a to the last place by
        // chance.
        for (const char* name : {"T-c", "T-a", "T-b"}) {
            const QString k = QString::fromLatin1(name);
            rows.customer(k, k, QStringLiteral("2026-12-01"));
            // In doubles 0.1 and 0.2 add up to a little more than 0.3. Compared unrounded, T-c
            // would beat the other two; at four decimals all three tie and the name decides.
            if (k == QLatin1String("T-c")) {
                rows.document(QStringLiteral("X1") + k, k, QStringLiteral("2026-12-10"), 0.1, 0, QStringLiteral("张三"));
                rows.document(QStringLiteral("X2") + k, k, QStringLiteral("2026-12-10"), 0.2, 0, QStringLiteral("张三"));
            } else {
                rows.document(QStringLiteral("X1") + k, k, QStringLiteral("2026-12-10"), 0.3, 0, QStringLiteral("张三"));
            }
        }
        // The fixture's own sales of 110 and 80 would otherwise rank above 0.3 and take the
        // twentieth place.
        fx->exec(QStringLiteral("delete from [客户销售信息] where [客户编号] in ('K001','K002','K004')"));
        runWithPeriod(QStringLiteral("按销售金额"), QStringLiteral("2026-11-21"), QStringLiteral("2026-12-21"));
        // Twenty of 22 candidates remain.
        QCOMPARE(w->ChartSeries->count(), 20);
        QCOMPARE(w->ChartSeries->label(0), QStringLiteral("大客户19"));
        QCOMPARE(w->ChartSeries->label(19), QStringLiteral("T-a"));
        QCOMPARE(w->ChartSeries->value(19), 0.3);
    }

    // The opener runs "按日统计" for today once, as bars, also after the
    // window was last left with pies.
    void openerRunsOnce() {
        // The opener was already called by init; setting its dates, tree node and chart choice
        // must not have caused further runs.
        QCOMPARE(listRuns, 1);
        QCOMPARE(w->CurrentStatistic, QStringLiteral("按日统计"));
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(w->TreeView1->currentItem()->text(0), QStringLiteral("按日统计"));
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QCOMPARE(w->ChartSeries->kind(), ChartSeries::Kind::Bar);
        // Switching to pies is itself a run, so the count goes to 2 and the window is left in the
        // state that the next opening has to undo.
        w->RadioButton2->click();
        QCOMPARE(listRuns, 2);
        // Closing deletes the series, clears the pointer to it and closes the list query, so
        // nothing of the last run shows at the next opening.
        w->FormClose();
        QVERIFY(!w->ChartSeries);
        QCOMPARE(w->DBChart1->seriesCount(), 0);
        QVERIFY(!fx->dm->ADOQ_khtj->active());
        mainForm->N19Click();
        // Only one more run, although the choice went back from pies to bars: resetting the button
        // must not run the statistic a second time.
        QCOMPARE(listRuns, 3);
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(w->ChartSeries->kind(), ChartSeries::Kind::Bar);
        // One series in the whole window means that old ones are deleted, not merely taken off the
        // chart.
        QCOMPARE(w->findChildren<ChartSeries*>().size(), 1);
    }

    // An operator without the right is refused and the window stays shut.
    void rightIsChecked() {
        SalesRows(*fx).employee(QStringLiteral("E09"), QStringLiteral("访客"));
        // The window was opened in init by the previous operator; the right has to be checked
        // afresh at each opening.
        setCurrentOperator(QStringLiteral("访客"));
        int shown = 0;
        rejectModals(&shown);
        // Empties the messages collected so far, so the comparison below sees only the refusal.
        fx->takeMessages();
        mainForm->N19Click();
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行客户统计分析！")});
    }

    // A group click changes nothing; a leaf click runs with its default
    // window, a second click too, after "统计" ran a typed period.
    void treeClicks() {
        // The same pointer afterwards shows that the chart was not built again.
        ChartSeries* before = w->ChartSeries;
        w->TreeView1->setCurrentItem(node(w->TreeView1, QStringLiteral("客户销售统计")));
        // Selecting a node runs nothing by itself, so the click handler is called after it.
        w->TreeView1Click();
        QCOMPARE(w->ChartSeries, before);
        QCOMPARE(w->CurrentStatistic, QStringLiteral("按日统计"));
        QCOMPARE(listRuns, 1);

        w->TreeView1->setCurrentItem(node(w->TreeView1, QStringLiteral("按销售金额")));
        w->TreeView1Click();
        QCOMPARE(w->CurrentStatistic, QStringLiteral("按销售金额"));
        // The default start for this entry is 30 days back from 2026-12-21, no longer the single
        // day of the opener.
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(points(w->ChartSeries), QStringLiteral("甲公司=110;乙公司=80"));
        w->DateEdit1->setText(QStringLiteral("2026-12-03"));
        w->SpeedButton1Click();
        // From 3 December on, the sales of 100 and 30 drop out and only the return of 20 is left
        // for 甲公司, which puts it below 乙公司 with a negative sum.
        QCOMPARE(points(w->ChartSeries), QStringLiteral("乙公司=80;甲公司=-20"));
        // The node is already the current one, yet the click must run again and replace the typed
        // date.
        w->TreeView1Click();
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(points(w->ChartSeries), QStringLiteral("甲公司=110;乙公司=80"));
        // One run each from the opener, the first leaf click, "统计" and the second leaf click.
        QCOMPARE(listRuns, 4);
    }

    // The chart choices run the current entry with the typed period when
    // checked by the operator; the one already checked runs nothing.
    void chartChoices() {
        w->TreeView1->setCurrentItem(node(w->TreeView1, QStringLiteral("按照城市")));
        w->TreeView1Click();
        // Leaves out the sale of 100 on 1 December: 上海 keeps 30-20=10, 北京 80.
        w->DateEdit1->setText(QStringLiteral("2026-12-02"));
        const int runs = listRuns;
        w->RadioButton2->click();
        QCOMPARE(listRuns, runs + 1);
        QCOMPARE(w->ChartSeries->kind(), ChartSeries::Kind::Pie);
        // Pie marks show shares of the total of 90: 10/90 is 11.11% and 80/90 is 88.89%.
        QCOMPARE(w->DBChart1->markTexts(), (QStringList{QStringLiteral("上海 11.11%"), QStringLiteral("北京 88.89%")}));
        // A click on a radio button already checked changes no state, so no run may follow.
        w->RadioButton2->click();
        QCOMPARE(listRuns, runs + 1);
        w->SpeedButton1->click();  // "统计" while pies are chosen
        QCOMPARE(w->ChartSeries->kind(), ChartSeries::Kind::Pie);
        w->RadioButton1->click();
        QCOMPARE(w->ChartSeries->kind(), ChartSeries::Kind::Bar);
        // Going back to bars has to bring back the axes and walls, and the marks change from
        // shares to plain amounts.
        QVERIFY(w->DBChart1->axesVisible() && w->DBChart1->view3DWalls());
        QCOMPARE(w->DBChart1->markTexts(), (QStringList{QStringLiteral("10"), QStringLiteral("80")}));
        QCOMPARE(w->DBChart1->seriesCount(), 1);
        // Four runs with changing chart kinds must still leave a single series behind.
        QCOMPARE(w->findChildren<ChartSeries*>().size(), 1);
    }
};

QTEST_MAIN(TestKhtjfx)
#include "tst_khtjfx.moc"
