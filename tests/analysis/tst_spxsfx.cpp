// Product sales analysis: the four pages after the opener, the summary's
// product lines and grid click, searches with a quote and '*', a deleted
// product, print headings after the dates changed, the chart page's
// presets, "统计" and its print to PDF.
#include "analysis/spxsdjreport.h"
#include "analysis/spxsfx.h"
#include "analysis/spxshzreport.h"
#include "analysis/spxsmxreport.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "support/analysisfixture.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"
#include "support/salesrows.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

class TestSpxsfx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    TspxsfxForm* w = nullptr;
    QList<QPointer<QWidget>> previews;

    QStringList column(Dataset* ds, const QString& field) {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) out << ds->valueAt(r, ds->fieldIndex(field)).toString();
        return out;
    }
    TMavoPreview* lastPreview() { return qobject_cast<TMavoPreview*>(previews.value(previews.size() - 1).data()); }

private slots:
    void init() {
        fx = SalesMonthFixture();
        fx->exec(QStringLiteral("delete from [商品信息] where [商品编号]='P03'"));
        OpenAnalysisWindows(*fx, &previews);
        w = spxsfxForm;
        mainForm->N20Click();
    }
    void cleanup() { CloseAnalysisWindows(fx, previews); }

    // The opener fills every page for its period: payments only on the
    // documents page, a deleted product only on the lines page.
    void openerFillsPages() {
        TmervantaDMForm* dm = fx->dm;
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(w->DateEdit7->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(column(dm->ADOQ_spxshz, QStringLiteral("商品名称")),
                 (QStringList{QStringLiteral("螺丝"), QStringLiteral("大螺母"), QStringLiteral("螺母")}));
        // P01 at its current cost 6: 10 sold, 2 returned, 0.1 more.
        QCOMPARE(dm->ADOQ_spxshz->valueAt(0, dm->ADOQ_spxshz->fieldIndex(QStringLiteral("销售数量"))).toDouble(), 8.1);
        QCOMPARE(dm->ADOQ_spxshz->valueAt(0, dm->ADOQ_spxshz->fieldIndex(QStringLiteral("销售毛利"))).toDouble(), 80.3 - 8.1 * 6);
        QCOMPARE(w->Panel8->text(), QStringLiteral("    [螺丝]销售信息"));
        QCOMPARE(column(dm->ADOQ_spxshzmx, QStringLiteral("销售单号")),
                 (QStringList{QStringLiteral("TH1"), QStringLiteral("XS3"), QStringLiteral("XS1")}));
        QCOMPARE(dm->ADOQ_spxsmx->recordCount(), 6);
        QVERIFY(column(dm->ADOQ_spxsmx, QStringLiteral("商品编号")).contains(QStringLiteral("P03")));
        QCOMPARE(dm->ADOQ_spxsdj->recordCount(), 5);
        QVERIFY(w->DBGrid4->isColumnHidden(1));
        QCOMPARE(w->DBChart1->titleLine(0), QStringLiteral("按日统计销售总额  日期：2026-12-21至2026-12-21"));
        QCOMPARE(w->ChartSeries->count(), 1);
        QCOMPARE(w->ChartSeries->value(0), 80.0);
    }

    // A click on a summary row shows the lines of its whole product number.
    void gridClickShowsProductLines() {
        Dataset* summary = fx->dm->ADOQ_spxshz;
        summary->moveTo(2);
        w->DateEdit1->setText(QStringLiteral("2026-12-22"));  // typed, not run
        w->DBGrid1CellClick();
        QCOMPARE(w->Panel8->text(), QStringLiteral("    [螺母]销售信息"));
        QCOMPARE(fx->dm->ADOQ_spxshzmx->recordCount(), 2);
    }

    // Searches match the text literally, quotes and '*' included; no match
    // empties the lines below.
    void searches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("quote") << QStringLiteral("o'b") << QStringList{QStringLiteral("Bo'b*")};
        QTest::newRow("star is a character") << QStringLiteral("*") << QStringList{QStringLiteral("Bo'b*")};
        QTest::newRow("case of Latin letters") << QStringLiteral("BO'B") << QStringList{QStringLiteral("Bo'b*")};
        QTest::newRow("model") << QStringLiteral("标准") << QStringList{QStringLiteral("螺丝"), QStringLiteral("Bo'b*"),
                                                                        QStringLiteral("螺母")};
        QTest::newRow("nothing") << QStringLiteral("无此商品") << QStringList{};
    }
    void searches() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        fx->exec(QStringLiteral("update [客户销售明细] set [商品名称]='Bo''b*' where [商品名称]='大螺母'"));
        w->Edit1->setText(text);
        w->SpeedButton13->click();
        QCOMPARE(column(fx->dm->ADOQ_spxshz, QStringLiteral("商品名称")), names);
        if (names.isEmpty()) {
            QCOMPARE(w->Panel8->text(), QStringLiteral("    商品销售信息"));
            QCOMPARE(fx->dm->ADOQ_spxshzmx->recordCount(), 0);
        }
        w->Edit3->setText(QStringLiteral("xs2"));
        w->SpeedButton14->click();
        QCOMPARE(fx->dm->ADOQ_spxsdj->recordCount(), 2);  // the sale and its payment
    }

    // Prints are headed with the period their rows were computed for and
    // count the rows the search left.
    void printHeadingsAndCounts() {
        w->Edit2->setText(QStringLiteral("张三"));
        w->SpeedButton10->click();
        w->DateEdit3->setText(QStringLiteral("2026-12-01"));  // typed after the run
        w->SpeedButton5->click();
        TMavoPreview* preview = lastPreview();
        QVERIFY(preview);
        QCOMPARE(spxsmxreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
        QCOMPARE(spxsmxreportForm->QRLabel11->text(), QStringLiteral("记录数：2"));
        QCOMPARE(preview->document()->rowCount(), 2);

        w->SpeedButton2->click();
        QCOMPARE(spxshzreportForm->QRLabel10->text(), QStringLiteral("记录数：3"));
        const QString pdf = fx->folder() + QStringLiteral("/summary.pdf");
        QVERIFY(lastPreview()->document()->writePdf(pdf));
        w->SpeedButton8->click();
        QCOMPARE(spxsdjreportForm->QRLabel10->text(), QStringLiteral("记录数：5"));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("商品销售汇总信息"), QStringLiteral("日期：2026-11-21至2026-12-21"),
                                 QStringLiteral("记录数：3"), QStringLiteral("螺丝"), QStringLiteral("16.1"),
                                 QStringLiteral("160.3"), QStringLiteral("51.7")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
    }

    // The options preset the chart period without drawing; "统计" draws
    // whole months or years with their titles.
    void chartOptions() {
        ChartSeries* before = w->ChartSeries;
        w->RadioButton2->click();
        QCOMPARE(w->DateEdit7->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(w->ChartSeries, before);
        w->SpeedButton15->click();
        QCOMPARE(w->DBChart1->titleLine(0), QStringLiteral("按月统计销售总额  日期：2026-11至2026-12"));
        QCOMPARE(w->ChartSeries->label(0), QStringLiteral("2026-12"));
        QCOMPARE(w->ChartSeries->value(0), 190.0);
        w->RadioButton3->click();
        QCOMPARE(w->DateEdit7->text(), QStringLiteral("2025-12-21"));
        w->SpeedButton15->click();
        QCOMPARE(w->DBChart1->titleLine(0), QStringLiteral("按年统计销售总额  日期：2025年至2026年"));
        QCOMPARE(w->ChartSeries->label(0), QStringLiteral("2026"));
        QCOMPARE(w->ChartSeries->value(0), 690.0);
        QCOMPARE(w->DBChart1->seriesCount(), 1);
    }

    // "打印" of the chart page goes through a modal preview that renders the
    // chart; the window then repaints it.
    void chartPrintToPdf() {
        const QString pdf = fx->folder() + QStringLiteral("/chart.pdf");
        bool rendered = false;
        dialogs::setModalHook([&](QDialog* d) {
            auto* preview = qobject_cast<ChartPrintPreview*>(d);
            if (preview) rendered = preview->printToPdf(pdf);
            return int(QDialog::Accepted);
        });
        w->SpeedButton11->click();
        QVERIFY(rendered);
        QVERIFY(QFile(pdf).size() > 1000);
        if (havePdfInfo()) QCOMPARE(pdfPages(pdf), 1);
        if (!havePdfToText()) return;
        QVERIFY(pdfHas(pdfText(pdf), pdfSpelling(QStringLiteral("按日统计销售总额"))));
    }

    // "导出" writes what the grid shows, the search applied.
    void exportWritesTheShownRows() {
        w->Edit2->setText(QStringLiteral("李四"));
        w->SpeedButton10->click();
        const QString csv = fx->folder() + QStringLiteral("/lines.csv");
        dialogs::setFileHook([&](const QString&, const QString&, const QString&) { return csv; });
        w->SpeedButton4->click();
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);  // the titles and XS2's two lines
        QVERIFY(lines[1].contains(QStringLiteral("XS2")));
    }

    // Leaving switches the filters off, closes the lists and the series.
    void exitClosesLists() {
        w->Edit1->setText(QStringLiteral("螺"));
        w->SpeedButton13->click();
        w->SpeedButton12->click();
        QVERIFY(!fx->dm->ADOQ_spxshz->active());
        QVERIFY(!fx->dm->ADOQ_spxshz->filtered());
        QVERIFY(!fx->dm->ADOQ_spxshzmx->active());
        QVERIFY(!w->ChartSeries);
        QCOMPARE(w->DBChart1->seriesCount(), 0);
    }
};

QTEST_MAIN(TestSpxsfx)
#include "tst_spxsfx.moc"
