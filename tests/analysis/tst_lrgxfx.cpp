// Profit contribution analysis: the opener's empty start, "分析" and the
// options (the checked one does not run again), each analysis' table,
// chart and detail, the period of the result, a failed rebuild, and the
// four reports with their headings and sums.
#include "analysis/lrgxbmreport.h"
#include "analysis/lrgxcpreport.h"
#include "analysis/lrgxfx.h"
#include "analysis/lrgxkhreport.h"
#include "analysis/lrgxywyreport.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "support/analysisfixture.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"
#include "support/salesrows.h"

#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Drives the profit window through its own controls and compares datasets, grids, chart and
// printed pages with fixed figures. QtTest calls init before each test and data row and cleanup
// after it, so every case begins with a new fixture, open windows and the opener already run. A
// test then clicks a run, moves the current row with locate where a detail matters, and reads the
// result from the data module or the form. The counter rebuilds goes up when one of the four
// result datasets opens, which tells one run from two or none.
class TestLrgxfx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    TlrgxfxForm* w = nullptr;
    // QPointer turns null when its window is destroyed, so an entry for a closed preview can be
    // tested but never dangles.
    QList<QPointer<QWidget>> previews;
    int rebuilds = 0;

    // Reads one field of all rows as text, in dataset order. A closed dataset gives an empty list
    // instead of being read, so a comparison then fails cleanly.
    QStringList column(Dataset* ds, const QString& field) {
        QStringList out;
        for (int r = 0; ds->active() && r < ds->recordCount(); ++r)
            out << ds->valueAt(r, ds->fieldIndex(field)).toString();
        return out;
    }
    // With no preview yet the index is -1, for which QList::value returns a null QPointer. The
    // result is then nullptr, as it is for a widget of another class, and callers check it before
    // use.
    TMavoPreview* lastPreview() { return qobject_cast<TMavoPreview*>(previews.value(previews.size() - 1).data()); }

private slots:
    void init() {
        fx = SalesMonthFixture();
        fx->exec(QStringLiteral("update [商品信息] set [成本价]=8 where [商品编号]='P01'"));
        fx->exec(QStringLiteral("delete from [商品信息] where [商品编号]='P03'"));
        // A leftover row from an earlier run. Without it the opener's emptying of the table could
        // not be told from a table that was empty all along.
        fx->exec(QStringLiteral("insert into [利润贡献业务员] ([业务员名称]) values ('上次')"));
        OpenAnalysisWindows(*fx, &previews);
        w = lrgxfxForm;
        rebuilds = 0;
        // Counts openings of any of the four result datasets, so a run of the wrong analysis shows
        // up in the count as well.
        for (Dataset* ds : {fx->dm->ADODS_lrgxywy, fx->dm->ADODS_lrgxkh, fx->dm->ADODS_lrgxcp, fx->dm->ADODS_lrgxbm})
            connect(ds, &Dataset::opened, this, [this] { ++rebuilds; });
        mainForm->N22Click();
        // The opener leaves the salesman dataset open, so its own openings are dropped here and
        // the tests count from zero.
        rebuilds = 0;
    }
    void cleanup() { CloseAnalysisWindows(fx, previews); }

    // The opener empties the salesman table and shows nothing until a run.
    void openerStartsEmpty() {
        QVERIFY(w->RadioButton1->isChecked());
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [利润贡献业务员]")).toInt(), 0);
        QCOMPARE(w->DS_lrgxywy, fx->dm->ADODS_lrgxywy);
        // Open but empty is the expected state: the dataset shows its zero rows, which a closed
        // one could not do.
        QVERIFY(w->DS_lrgxywy->active() && w->DS_lrgxywy->isEmpty());
        QVERIFY(fx->dm->ADOQ_gxywy->active() && fx->dm->ADOQ_gxywy->isEmpty());
        QCOMPARE(w->DBChart1->titleLine(0), QStringLiteral("业务员分析图表"));
        QCOMPARE(w->DBChart1->seriesCount(), 0);
    }

    // Each option runs its analysis once when checked; grids, chart and
    // detail follow the analysis that ran last.
    void analysesFollowTheOption_data() {
        // labels are the chart's points in order, detailRows the lines expected below the grid.
        // 甲公司 stands twice among the customers, so equal names must not be merged into one point.
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("detailRows");
        QTest::newRow("salesman") << 0 << QStringList{"超级用户", "张三", "李四", "王五"} << "业务员分析图表" << 0;
        QTest::newRow("customer") << 1 << QStringList{"甲公司", "乙公司", "丙公司", "甲公司"} << "客户分析图表" << 2;
        QTest::newRow("product") << 2 << QStringList{"螺丝", "大螺母", "螺母"} << "产品分析图表" << 3;
        QTest::newRow("department") << 3 << QStringList{"", "销售一部"} << "部门分析图表" << 2;
    }
    void analysesFollowTheOption() {
        QFETCH(int, option);
        QFETCH(QStringList, labels);
        QFETCH(QString, title);
        QFETCH(int, detailRows);
        QRadioButton* buttons[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3, w->RadioButton4};
        // RadioButton1 is already checked after the opener and a click on a checked option runs
        // nothing, so the salesman analysis has to be started with SpeedButton4.
        if (option == 0)
            w->SpeedButton4->click();
        else
            buttons[option]->click();
        QCOMPARE(rebuilds, 1);
        buttons[option]->click();  // already checked: nothing runs
        QCOMPARE(rebuilds, 1);
        Dataset* tables[] = {fx->dm->ADODS_lrgxywy, fx->dm->ADODS_lrgxkh, fx->dm->ADODS_lrgxcp, fx->dm->ADODS_lrgxbm};
        Dataset* details[] = {fx->dm->ADOQ_gxywy, fx->dm->ADOQ_gxkh, fx->dm->ADOQ_gxcp, fx->dm->ADOQ_gxbm};
        // The form's two dataset pointers are switched to the analysis that ran, so despite their
        // names they refer to customer, product or department data for options 1 to 3. Both grids
        // must follow them.
        QCOMPARE(w->DS_lrgxywy, tables[option]);
        QCOMPARE(w->DS_gxywy, details[option]);
        QCOMPARE(w->DBGrid1->dataset(), tables[option]);
        QCOMPARE(w->DBGrid2->dataset(), details[option]);
        QCOMPARE(w->DBChart1->titleLine(0), title);
        QStringList shown;
        for (int i = 0; i < w->ChartSeries->count(); ++i) shown << w->ChartSeries->label(i);
        // The department query has no order of its own.
        if (option == 3) shown.sort();
        QCOMPARE(shown, labels);
        // Since the row order is open, the current row after the run could be either department.
        // Moving to the one with the empty name and repeating the click fixes which two detail
        // lines are counted.
        if (option == 3) {
            w->DS_lrgxywy->locate(QStringLiteral("部门名称"), QString());
            w->DBGrid1CellClick();
        }
        QCOMPARE(details[option]->recordCount(), detailRows);
        QCOMPARE(w->DBGrid1->isColumnHidden(0), option == 1 || option == 2);
    }

    // "分析" re-runs the salesman analysis whatever is checked; the detail
    // and the print keep the period the table was computed for.
    void periodOfTheResult() {
        w->RadioButton2->click();
        w->SpeedButton4->click();
        // One opening for the customer run and one for the salesman run. Checking RadioButton1
        // from code must not start a third.
        QCOMPARE(rebuilds, 2);
        QVERIFY(w->RadioButton1->isChecked() && !w->RadioButton2->isChecked());
        w->DateEdit1->setText(QStringLiteral("2026-12-06"));  // typed, not run
        w->DS_lrgxywy->locate(QStringLiteral("业务员名称"), QStringLiteral("张三"));
        w->DBGrid1CellClick();
        QCOMPARE(column(fx->dm->ADOQ_gxywy, QStringLiteral("销售单号")),
                 (QStringList{QStringLiteral("TH1"), QStringLiteral("XS1")}));
        w->SpeedButton2->click();
        // The heading still begins at 2026-11-21 although the edit now reads 2026-12-06, so the
        // period comes from the run and not from the control.
        QCOMPARE(lrgxywyreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
        // An open preview keeps its pages when a later run rewrites the table.
        TMavoPreview* preview = lastPreview();
        QVERIFY(preview);
        QCOMPARE(preview->document()->rowCount(), 4);
        // A fifth employee makes the next run produce five rows, so a preview still tied to the
        // live dataset would no longer count four.
        SalesRows(*fx).employee(QStringLiteral("E04"), QStringLiteral("赵六"));
        w->SpeedButton4->click();
        QCOMPARE(fx->dm->ADODS_lrgxywy->recordCount(), 5);
        QCOMPARE(preview->document()->rowCount(), 4);
    }

    // A rebuild that fails keeps the previous rows on screen and in the
    // table, shows no half result and leaves the cursor normal.
    void failedRebuild() {
        w->SpeedButton4->click();
        const QStringList before = column(fx->dm->ADODS_lrgxywy, QStringLiteral("销售总额"));
        fx->failWrites(QStringLiteral("insert"), QStringLiteral("利润贡献业务员"), 1);
        w->DateEdit1->setText(QStringLiteral("2026-12-06"));
        // The handler is called directly because Qt does not support exceptions passing through
        // signal delivery, as they would after click().
        QVERIFY_THROWS_EXCEPTION(DbError, w->SpeedButton4Click());
        // overrideCursor() is null only when no override is left on the stack, so a wait cursor
        // set by the run must be taken back on the error path too.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(fx->dm->ADODS_lrgxywy->active());
        QCOMPARE(column(fx->dm->ADODS_lrgxywy, QStringLiteral("销售总额")), before);
        w->SpeedButton2->click();
        // The stored period must change only together with the rows. A run that stored 2026-12-06
        // before failing would print old figures under a new heading.
        QCOMPARE(lrgxywyreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
    }

    // The four reports: heading, count or "合计栏：", sums, every row.
    void reports_data() {
        // The texts are looked up anywhere in the PDF, so they prove that a heading, sum or row is
        // printed, not where it stands.
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("salesman") << 0 << QStringList{"业务员销售利润分析", "合计栏：", "160", "36", "100", "20.5", "25%"};
        QTest::newRow("customer") << 1 << QStringList{"客户销售利润分析", "记录数：4", "190", "35.5", "丙公司", "-1.67%"};
        QTest::newRow("product") << 2 << QStringList{"产品销售利润分析", "记录数：3", "16.1", "160.3", "35.5"};
        QTest::newRow("department") << 3 << QStringList{"部门销售利润分析", "合计栏：", "160.3", "35.5"};
    }
    void reports() {
        QFETCH(int, option);
        QFETCH(QStringList, texts);
        QRadioButton* buttons[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3, w->RadioButton4};
        if (option == 0)
            w->SpeedButton4->click();
        else
            buttons[option]->click();
        w->SpeedButton2->click();
        TMavoPreview* preview = lastPreview();
        QVERIFY(preview);
        const QString pdf = fx->folder() + QStringLiteral("/report.pdf");
        // Writing the PDF is checked before the tool is looked for, so a machine without pdftotext
        // still tests the rendering and skips only the text search.
        QVERIFY(preview->document()->writePdf(pdf));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        // Written without the blanks that the heading label has around 至 and at its end.
        texts << QStringLiteral("日期：2026-11-21至2026-12-21");
        for (const QString& s : texts) QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
    }

    // Leaving closes the datasets and drops the series but does not delete the result: the product
    // table still holds its three rows.
    void exitClosesEverything() {
        w->RadioButton3->click();
        w->SpeedButton3->click();
        for (Dataset* ds : {fx->dm->ADODS_lrgxcp, fx->dm->ADOQ_gxcp}) QVERIFY(!ds->active());
        QVERIFY(!w->ChartSeries);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [利润贡献产品]")).toInt(), 3);
    }
};

// Q_OBJECT sits in a .cpp file, so the generated .moc has to be included here, after the class it
// refers to.
QTEST_MAIN(TestLrgxfx)
#include "tst_lrgxfx.moc"
