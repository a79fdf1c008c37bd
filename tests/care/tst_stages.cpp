// Customer stages: the join-date window, the stage filter (also with a
// quote), the detail pane of the clicked customer and the printed list.
#include "care/khjdgl.h"
#include "care/khjdreport.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Checks the customer stage window from opening to printing in one long run, and its refusal to an
// operator without the right. init seeds four customers around the edges of the default date
// window. The list comes from ADOQ_khjd, while the labels and the contact list must follow its
// current customer after each change of filter.
class TestStages : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Keeps the dataset's order, so comparisons check the sorting as well as the rows.
    QStringList listed() {
        Dataset* ds = fx->dm->ADOQ_khjd;
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) out << ds->valueAt(r, ds->fieldIndex(QStringLiteral("客户编号"))).toString();
        return out;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        rejectModals();
        // The doubled quote is SQL escaping: the stored name is A'级, which would break a filter
        // that pasted the name in unescaped.
        fx->exec(QStringLiteral("insert into [客户阶段] ([名称]) values ('意向'),('A''级')"));
        // With today at 2026-12-21 the window starts on 2026-11-21: K1 and K2 sit on its two end
        // days, K3 one day too early. K4 has no stage and must still appear under 全部.
        fx->exec(QStringLiteral(
            "insert into [客户信息] ([客户编号],[客户名称],[加入日期],[客户阶段],[类型],[状态],[电话]) values "
            "('K1','一号','2026-12-21 00:00:00','意向','VIP','流失','111'),"
            "('K2','二号','2026-11-21 00:00:00','A''级','普通','活跃','222'),"
            "('K3','三号','2026-11-20 00:00:00','意向','普通','活跃','333'),"
            "('K4','四号','2026-12-01 00:00:00',NULL,'普通','停顿','444')"));
        fx->exec(QStringLiteral("insert into [客户联系人] ([客户编号],[联系人]) values ('K1','王五'),('K1','')"));
    }
    void cleanup() { fx.reset(); }

    // The steps build on each other: dates and stage stay as the previous step left them, so their
    // order matters.
    void windowAndStageFilter() {
        mainForm->N16Click();
        TkhjdglForm* w = khjdglForm;
        QCOMPARE(w->ComboBox1->itemText(0), QStringLiteral("全部"));
        // One entry for 全部 plus one for each stage in the table, counted there because the fixture
        // may bring stages of its own.
        QCOMPARE(w->ComboBox1->count(), 1 + fx->scalar(QStringLiteral("select count(*) from [客户阶段]")).toInt());
        // Both end days included, newest first; lost and stalled customers too.
        QCOMPARE(listed(), (QStringList{QStringLiteral("K1"), QStringLiteral("K4"), QStringLiteral("K2")}));
        QCOMPARE(w->Label17->text(), QStringLiteral("一号"));
        QCOMPARE(w->Label19->text(), QStringLiteral("流失"));
        // K1 has two contact rows, but the one with an empty name is not shown.
        QCOMPARE(fx->dm->ADOQ_khlxrxx->recordCount(), 1);
        QCOMPARE(w->DBGrid1->specifiedWidth(8), 150);

        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(QStringLiteral("A'级")));
        w->ComboBox1Change();
        QCOMPARE(listed(), QStringList{QStringLiteral("K2")});
        QCOMPARE(w->Label17->text(), QStringLiteral("二号"));
        QCOMPARE(fx->dm->ADOQ_khlxrxx->recordCount(), 0);

        // The stage changes the old window; the query takes the edited dates.
        w->DateEdit1->setText(QStringLiteral("2026-11-01"));
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(QStringLiteral("意向")));
        w->ComboBox1Change();
        // K3 joined on 2026-11-20, inside the edited window but outside the old one, so it appears
        // only after the query button.
        QCOMPARE(listed(), QStringList{QStringLiteral("K1")});
        w->SpeedButton4->click();
        QCOMPARE(listed(), (QStringList{QStringLiteral("K1"), QStringLiteral("K3")}));

        w->DateEdit2->setText(QStringLiteral("2026-11-01"));
        w->SpeedButton4->click();
        QVERIFY(listed().isEmpty());
        QVERIFY(w->Label17->text().isEmpty());
        // With no customer listed the detail query gets kSentinel, so it does not keep the
        // previous customer's number.
        QCOMPARE(fx->dm->ADOQ_khlxfk->param(QStringLiteral("khbh")).toString(), kSentinel);

        dialogs::setModelessHook([](QWidget* p) { delete p; });
        w->DateEdit2->setText(QStringLiteral("2026-12-21"));
        w->SpeedButton4->click();
        w->SpeedButton2->click();
        QCOMPARE(khjdreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-01 至 2026-12-21  "));
        const QString pdf = fx->folder() + QStringLiteral("/stages.pdf");
        QVERIFY(khjdreportForm->printToPdf(pdf));
        w->SpeedButton3->click();
        QVERIFY(!fx->dm->ADOQ_khjd->active());
        QVERIFY(!fx->dm->ADOQ_khjd->filtered());
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("客户阶段统计"), QStringLiteral("日期：2026-11-01至2026-12-21"),
                                 QStringLiteral("三号"), QStringLiteral("联系地址")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
        // K2 lies within the dates but has another stage, so the printout must respect the stage
        // filter too.
        QVERIFY(!pdfHas(text, pdfSpelling(QStringLiteral("二号"))));
    }

    // 李四 exists as an employee but has no rights rows, which must count as no right: a message
    // appears and no dialog is shown.
    void refusedWithoutRight() {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E1','李四')"));
        setCurrentOperator(QStringLiteral("李四"));
        int shown = 0;
        rejectModals(&shown);
        mainForm->N16Click();
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行客户阶段管理！")});
    }
};

QTEST_MAIN(TestStages)
#include "tst_stages.moc"
