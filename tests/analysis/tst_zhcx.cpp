// Business summary: the labels of a fixture period, an empty period,
// today's overview equal to 查询 for today, the refused right and the report.
#include "analysis/zhcx.h"
#include "analysis/zhcxreport.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/report.h"
#include "support/analysisfixture.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"
#include "support/salesrows.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Drives the query form over a seeded sales month and compares label texts, so number formatting
// and units are tested together with the sums. Qt Test runs init() and cleanup() around each test
// function and each data row, so changes to the tables don't carry over. A test sets the date
// boxes or opens the overview through mainForm, then reads the results with figures(). The report
// test follows the same texts into the report's labels and its PDF.
class TestZhcx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // A QPointer turns null when its widget is deleted, so an entry here can outlast its preview
    // without dangling.
    QList<QPointer<QWidget>> previews;

    // Drops the first three value labels and leaves the twelve that the expected lists spell out.
    // Positions are therefore three lower than in the report: 41.42% is at 10 here and at
    // QRLabels[13] there.
    QStringList figures() {
        QStringList out;
        for (QLabel* l : zhcxForm->valueLabels()) out << l->text();
        return out.mid(3);
    }

private slots:
    void init() {
        fx = SalesMonthFixture();
        fx->exec(QStringLiteral("update [商品信息] set [商品提成]=0.3 where [商品编号]='P01'"));
        fx->exec(QStringLiteral("update [商品信息] set [商品提成]=0.5 where [商品编号]='P02'"));
        fx->exec(QStringLiteral("update [商品信息] set [商品提成]=1 where [商品编号]='P03'"));
        fx->exec(QStringLiteral("update [客户信息] set [状态]='流失' where [客户编号]='K002'"));
        fx->exec(QStringLiteral("update [客户信息] set [状态]='流失' where [客户编号]='K001'"));  // added earlier
        // Half an hour before the end of the period's last day: an end date compared as midnight
        // would leave this customer out.
        fx->exec(QStringLiteral("update [客户信息] set [最后联系日期]='2026-12-21 23:30:00' where [客户编号]='K001'"));
        OpenAnalysisWindows(*fx, &previews);
    }
    void cleanup() { CloseAnalysisWindows(fx, previews); }

    void periods_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("noArrears");
        QTest::addColumn<QStringList>("want");
        // The figures hang together: 90 + 100 gives 190, and 78.7 / 190 gives 41.42%.
        QTest::newRow("month") << "2026-11-21" << "2026-12-21" << false
                               << QStringList{"3", "1", "1", "190 元", "190 元", "90 元", "100 元", "0 元", "20.5 元",
                                              "78.7 元", "41.42%", "9.43 元"};
        // Same period and data as the row above; the flag changes just the last figure, from 9.43
        // to 2.43.
        QTest::newRow("month, 欠款业绩 on") << "2026-11-21" << "2026-12-21" << true
                                          << QStringList{"3", "1", "1", "190 元", "190 元", "90 元", "100 元", "0 元",
                                                         "20.5 元", "78.7 元", "41.42%", "2.43 元"};
        // Sales are 0 here, so the percentage has nothing to divide by and must still read 0%.
        QTest::newRow("empty") << "2025-01-01" << "2025-01-31" << false
                               << QStringList{"0", "0", "0", "0 元", "0 元", "0 元", "0 元", "0 元", "0 元", "0 元",
                                              "0%", "0 元"};
    }
    void periods() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, noArrears);
        QFETCH(QStringList, want);
        // Without a where clause the flag reaches every user row, whoever is logged in. It has to
        // be written before the click that runs the query.
        fx->exec(QStringLiteral("update [用户信息] set [欠款业绩]=:q"), {{QStringLiteral("q"), noArrears}});
        zhcxForm->DateEdit1->setText(from);
        zhcxForm->DateEdit2->setText(to);
        // A marker: the query rewrites Label18 but must not touch Label19, which the overview
        // fills with today's date.
        zhcxForm->Label19->setText(QStringLiteral("kept"));
        zhcxForm->SpeedButton3->click();
        QCOMPARE(figures(), want);
        QCOMPARE(zhcxForm->Label18->text(), from + QStringLiteral(" 至 ") + to);
        QCOMPARE(zhcxForm->Label19->text(), QStringLiteral("kept"));
    }

    void todayOverviewEqualsQueryForToday() {
        mainForm->SpeedButton37Click();
        QCOMPARE(zhcxForm->DateEdit1->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(zhcxForm->Label19->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(zhcxForm->Label20->text(), QStringLiteral("超级用户"));
        const QStringList overview = figures();
        QCOMPARE(overview, (QStringList{"0", "1", "0", "80 元", "80 元", "0 元", "80 元", "0 元", "5.5 元", "20 元",
                                        "25%", "4 元"}));
        // Runs on the dates the overview left in the boxes, so both routes must agree for the same
        // day.
        zhcxForm->SpeedButton3->click();
        QCOMPARE(figures(), overview);
    }

    // The operator exists as an employee but is given no right. One message and no modal window
    // show that the refusal comes before the form opens.
    void refusedRightShowsNothing() {
        setCurrentOperator(QStringLiteral("某人"));
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E09','某人')"));
        QStringList texts;
        answerMessages(0, &texts);
        int modals = 0;
        rejectModals(&modals);
        mainForm->SpeedButton37Click();
        QCOMPARE(texts, QStringList{QStringLiteral("对不起，您无权进行综合查询操作！")});
        QCOMPARE(modals, 0);
    }

    void reportCopiesTheLabels() {
        zhcxForm->DateEdit1->setText(QStringLiteral("2026-11-21"));
        zhcxForm->DateEdit2->setText(QStringLiteral("2026-12-21"));
        // The query has to run first, because the report takes its texts from the form's labels.
        zhcxForm->SpeedButton3->click();
        zhcxForm->SpeedButton1->click();
        QCOMPARE(zhcxreportForm->QRLabels.size(), 15);
        QCOMPARE(zhcxreportForm->QRLabels[0]->text(), QStringLiteral("2026-11-21 至 2026-12-21"));
        QCOMPARE(zhcxreportForm->QRLabels[13]->text(), QStringLiteral("41.42%"));
        // value() returns a null pointer for index -1, so an empty list fails at the QVERIFY below
        // instead of reading out of range.
        auto* preview = qobject_cast<TMavoPreview*>(previews.value(previews.size() - 1).data());
        QVERIFY(preview);
        const QString pdf = fx->folder() + QStringLiteral("/zhcx.pdf");
        QVERIFY(preview->document()->writePdf(pdf));
        // QSKIP leaves the function here; the label checks and the PDF writing above have already
        // run.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("综合查询"), QStringLiteral("销售利润率："), QStringLiteral("41.42%"),
                                 QStringLiteral("9.43 元")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
    }
};

QTEST_MAIN(TestZhcx)
#include "tst_zhcx.moc"
