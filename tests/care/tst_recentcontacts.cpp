// Recent contacts: the default window, payments left out, the selection of
// a customer for the customer page from either list, and both prints.
#include "care/zjlxkh.h"
#include "care/zjxsjlreport.h"
#include "core/khlxfkreport.h"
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

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Opens the recent contacts window from the main window and checks its two lists, contacts and
// sales, which share one date range. init() sets the clock to 2026-12-21 and inserts rows on,
// inside and outside the 30 days before it, together with a contact whose customer does not exist.
// Modal windows are rejected by a counting hook, so the form can be worked after the call returns.
// The tests change the range, choose a customer by double click and print the current page.
class TestRecentContacts : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Number of modal windows answered by the hook since init(), which resets it for each test.
    int shown = 0;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        shown = 0;
        rejectModals(&shown);
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称]) values ('KH01','甲公司'),('KH02','乙公司')"));
        // The first two rows sit on the two ends of the range, the third one day before it. The
        // fourth is inside the range, but KH99 has no row in the customer table.
        fx->exec(QStringLiteral(
            "insert into [客户联系反馈] ([添加日期],[客户编号],[客户名称],[主题]) values "
            "('2026-11-21 00:00:00','KH01','甲公司','首访'),('2026-12-21 00:00:00','KH02','乙公司','回访'),"
            "('2026-11-20 00:00:00','KH01','甲公司','太早'),('2026-12-20 00:00:00','KH99','已删','孤儿')"));
        // A sale, a payment with nothing receivable, and a return with negative amounts. Sale and
        // return give 500 - 50 = 450 receivable and 300.5 - 50 = 250.5 received; with the payment
        // the second sum would be 350.5.
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([销售日期],[客户编号],[客户名称],[销售单号],[应收金额],[实收金额]) values "
            "('2026-12-01 00:00:00','KH02','乙公司','XS1',500,300.5),('2026-12-02 00:00:00','KH02','乙公司','HK1',0,100),"
            "('2026-12-03 00:00:00','KH01','甲公司','TH1',-50,-50)"));
    }
    void cleanup() { fx.reset(); }

    void opensOnTheLastThirtyDays() {
        mainForm->SpeedButton3->click();
        QCOMPARE(shown, 1);
        TzjlxkhForm* w = zjlxkhForm;
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        Dataset* contacts = fx->dm->ADOQ_khlxfkrq;
        // Both ends count: 2026-11-21, 2026-12-20 and 2026-12-21 are listed and 2026-11-20 is not.
        // The contact without a customer is listed too.
        QCOMPARE(contacts->recordCount(), 3);
        // The newest contact, of 2026-12-21, is the current record, and among the sales below it
        // is the return of 2026-12-03.
        QCOMPARE(contacts->asString(QStringLiteral("主题")), QStringLiteral("回访"));
        // Payments (receivable 0) are left out; returns stay.
        Dataset* sales = fx->dm->ADOQ_zjxsjl;
        QCOMPARE(sales->recordCount(), 2);
        QCOMPARE(sales->asString(QStringLiteral("销售单号")), QStringLiteral("TH1"));
        QCOMPARE(w->DBGrid2->specifiedWidth(6), 213);
        QVERIFY(w->DBGrid1->isColumnHidden(0));

        w->DateEdit1->setText(QStringLiteral("2026-12-02"));
        // One press requeries both lists. From 2026-12-02 the contacts of the 20th and 21st
        // remain, and of the sales the return alone, since XS1 is a day too early and HK1 is a
        // payment.
        w->SpeedButton3->click();
        QCOMPARE(contacts->recordCount(), 2);
        QCOMPARE(sales->recordCount(), 1);
    }

    void selectingSetsTheCustomerPage() {
        mainForm->SpeedButton3Click();
        TzjlxkhForm* w = zjlxkhForm;
        Dataset* contacts = fx->dm->ADOQ_khlxfkrq;
        // A customer that no longer exists: nothing happens, the window stays.
        QVERIFY(contacts->locate(QStringLiteral("主题"), QStringLiteral("孤儿")));
        w->DBGrid1DblClick();
        QVERIFY(contacts->active());
        QVERIFY(mainForm->Label22->text().isEmpty());

        // The contact list still stands on KH99, so KH01 can only come from the sales list, whose
        // current record is the return. A successful choice also closes both lists and ends the
        // window as accepted.
        w->DBGrid2DblClick();
        QCOMPARE(mainForm->Label22->text(), QStringLiteral("KH01"));
        QVERIFY(!contacts->active());
        QVERIFY(!fx->dm->ADOQ_zjxsjl->active());
        QCOMPARE(w->result(), int(QDialog::Accepted));
    }

    void prints() {
        mainForm->SpeedButton3Click();
        TzjlxkhForm* w = zjlxkhForm;
        // Replaces the display of the preview; the hook gets the widget and deletes it, while the
        // report forms stay usable.
        dialogs::setModelessHook([](QWidget* p) { delete p; });
        // The end date is changed without pressing the query button, and the printed range must
        // still show it.
        w->DateEdit2->setText(QStringLiteral("2026-12-31"));
        w->SpeedButton1->click();
        QCOMPARE(khlxfkreportForm->QRLabel1->text(), QStringLiteral("最近联系记录"));
        QCOMPARE(khlxfkreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-31  "));
        // The same button now prints the sales, because the print follows the current page.
        w->PageControl1->setCurrentWidget(w->TabSheet2);
        w->SpeedButton1->click();
        // The payment is missing from the printed count just as from the grid.
        QCOMPARE(zjxsjlreportForm->QRLabel9->text(), QStringLiteral("记录数：2"));
        const QString pdf = fx->folder() + QStringLiteral("/sales.pdf");
        QVERIFY(zjxsjlreportForm->printToPdf(pdf));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        // 450 and 250.5 are the sums without the payment. The date range is written here without
        // the blanks that the label has.
        for (const QString& s : {QStringLiteral("最近销售记录"), QStringLiteral("日期：2026-11-21至2026-12-31"),
                                 QStringLiteral("记录数：2"), QStringLiteral("450"), QStringLiteral("250.5"),
                                 QStringLiteral("备注信息")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
    }
};

QTEST_MAIN(TestRecentContacts)
#include "tst_recentcontacts.moc"
