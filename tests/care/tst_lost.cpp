// Lost and stalled customers: the launcher's views, the stalled boundary
// on every change of the day count, the search and the advanced query, the
// loss reason from the list, and the two printed lists with their sums.
#include "care/khlsyy.h"
#include "care/lskhgjcx.h"
#include "care/lskhgl.h"
#include "care/lskhreport.h"
#include "care/tdkhreport.h"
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Drives the lost-customer window and its two printed lists against a fresh fixture whose clock
// stands at 2026-12-21 10:00. Before each test, init() inserts five customers, A to E, whose
// contact, sale and loss dates lie on, inside or outside the 30-day limit, and the expected lists
// follow from those rows. The tests enter through the main window's menu handler, work the real
// controls, and then read the datasets of the fixture's data module. Modal windows and message
// boxes are answered by hooks set in init(), which a test may replace once the launcher has been
// opened.
class TestLost : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    QStringList messages;

    // The name is made from the number, so "A" becomes "A公司", and type and join date are the same
    // for all rows. An omitted loss date is an invalid QVariant, which stands for no date in the
    // row, just as the explicit QVariant() passed for C's sale and D's contact.
    void customer(const QString& no, const QString& status, const QVariant& contact, const QVariant& sale,
                  const QVariant& lost = QVariant(), const QString& salesman = QString(), double sales = 0,
                  double debt = 0) {
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[状态],[最后联系日期],[最后销售日期],[客户流失日期],"
                                "[业务员],[应收金额],[欠款金额],[类型],[加入日期]) values (:a,:b,:c,:d,:e,:f,:g,:h,:i,'普通','2026-01-05 00:00:00')"),
                 {{QStringLiteral("a"), no}, {QStringLiteral("b"), no + QStringLiteral("公司")}, {QStringLiteral("c"), status},
                  {QStringLiteral("d"), contact}, {QStringLiteral("e"), sale}, {QStringLiteral("f"), lost},
                  {QStringLiteral("g"), salesman}, {QStringLiteral("h"), sales}, {QStringLiteral("i"), debt}});
    }
    // Sorts the numbers, so comparisons with shown() check which customers are listed and say
    // nothing about their order. Order has to be checked on the dataset itself, as the launcher
    // test does with its first record.
    QStringList shown(Dataset* ds) {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) out << ds->valueAt(r, ds->fieldIndex(QStringLiteral("客户编号"))).toString();
        out.sort();
        return out;
    }

private slots:
    // Qt Test runs this before each test function, so a test may change rows, filters and hooks
    // without affecting the next one. The hooks have to be in place before a test opens a window,
    // as a modal window would otherwise wait for a user.
    void init() {
        // The expected dates depend on this clock: 30 days before 2026-12-21 is 2026-11-21, the
        // boundary day used in the rows below.
        fx = std::make_unique<AppFixture>(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        rejectModals();
        messages.clear();
        answerMessages(dialogs::Ok, &messages);
        // Both dates at midnight of the boundary day: A still counts as stalled at 30 days, though
        // its status is active.
        customer(QStringLiteral("A"), QStringLiteral("活跃"), QStringLiteral("2026-11-21 00:00:00"),
                 QStringLiteral("2026-11-21 00:00:00"));
        // Differs from A in the contact's time of 10:00. That keeps B off the stalled list at 30
        // days and lets it in at 29, when the boundary moves to 2026-11-22. Its loss date is
        // today, the last day of the default range.
        customer(QStringLiteral("B"), QStringLiteral("流失"), QStringLiteral("2026-11-21 10:00:00"),
                 QStringLiteral("2026-11-21 00:00:00"), QStringLiteral("2026-12-21 00:00:00"), QStringLiteral("张三"), 100.5,
                 20);
        // Lost on the first day of the default range. Without a last sale C stays off the stalled
        // list, however old its contact is. With B it gives the printed sums: 100.5 + 1000 =
        // 1100.5 and 20 + 0.25 = 20.25.
        customer(QStringLiteral("C"), QStringLiteral("流失"), QStringLiteral("2026-01-01 00:00:00"), QVariant(),
                 QStringLiteral("2026-11-21 00:00:00"), QString(), 1000, 0.25);
        // The mirror of C: an old sale but no contact, which also keeps it off the stalled list.
        // The status "停顿" alone does not put it there.
        customer(QStringLiteral("D"), QStringLiteral("停顿"), QVariant(), QStringLiteral("2026-01-01 00:00:00"));
        // Lost well before the default range, so E shows up among the lost customers after the
        // start date is moved back. Both its dates are old enough to pass a limit of 400 days.
        customer(QStringLiteral("E"), QStringLiteral("流失"), QStringLiteral("2025-01-01 00:00:00"),
                 QStringLiteral("2025-01-01 00:00:00"), QStringLiteral("2025-02-01 00:00:00"));
    }
    void cleanup() { fx.reset(); }

    void launcherAndStalledBoundary() {
        mainForm->N13Click();
        TlskhglForm* w = lskhglForm;
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("30"));
        // Loss dates from 30 days ago to today, both ends included, newest first.
        QCOMPARE(fx->dm->ADOQ_lskh->recordCount(), 2);
        // B was lost on 2026-12-21 and C on 2026-11-21, so B comes first and is the current record
        // after opening.
        QCOMPARE(fx->dm->ADOQ_lskh->asString(QStringLiteral("客户编号")), QStringLiteral("B"));
        QCOMPARE(w->DBGrid1->specifiedWidth(4), 180);
        QVERIFY(w->DBGrid1->isColumnHidden(2));
        // The contact history query is bound to the current lost customer without a click in the
        // grid.
        QCOMPARE(fx->dm->ADOQ_khlxfk->param(QStringLiteral("khbh")).toString(), QStringLiteral("B"));

        Dataset* stalled = fx->dm->ADODS_tdkh;
        // A contact during the boundary day does not pass, a sale on it does.
        QCOMPARE(shown(stalled), (QStringList{QStringLiteral("A"), QStringLiteral("E")}));
        // No button is pressed after the text changes: the edit itself has to refilter the open
        // list.
        w->Edit2->setText(QStringLiteral("29"));
        QCOMPARE(shown(stalled), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E")}));
        w->Edit2->clear();
        // An empty box must not empty the list or fail. C and D remain out because each lacks one
        // of the two dates.
        QCOMPARE(shown(stalled), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E")}));
        // 400 days back is 2025-11-16, and E's dates of 2025-01-01 alone lie before it.
        w->Edit2->setText(QStringLiteral("400"));
        QCOMPARE(shown(stalled), QStringList{QStringLiteral("E")});
        // The box takes five digits at most: no count overflows into "everything".
        w->Edit2->setText(QStringLiteral("99999999999"));
        QCOMPARE(w->Edit2->text(), QStringLiteral("99999"));
        // 99999 days reach back more than 270 years, so no customer is old enough.
        QVERIFY(shown(stalled).isEmpty());

        // Leaving through this button closes the stalled list and also drops its filter, so the
        // next opening does not start with an old limit.
        w->SpeedButton5->click();
        QVERIFY(!stalled->active());
        QVERIFY(!stalled->filtered());
    }

    void searchAndAdvancedQuery() {
        mainForm->N13Click();
        TlskhglForm* w = lskhglForm;
        // Moves the start back so that E's loss on 2025-02-01 falls into the range. The search
        // then has B, C and E to choose from.
        w->DateEdit1->setText(QStringLiteral("2025-01-01"));
        w->Edit1->setText(QStringLiteral("张"));
        w->SpeedButton6->click();
        // None of the customer names contains "张", so B is found through its salesman 张三.
        QCOMPARE(shown(fx->dm->ADOQ_lskh), QStringList{QStringLiteral("B")});
        w->Edit1->clear();
        w->SpeedButton6->click();
        QCOMPARE(fx->dm->ADOQ_lskh->recordCount(), 3);

        // "0" days and every list on its first item: every lost customer with a last sale.
        TlskhgjcxForm* q = lskhgjcxForm;
        // The hook rejects the query window at once, but the form object lives on with its
        // prepared defaults. The test can therefore set its controls and press its button
        // afterwards.
        w->SpeedButton1->click();
        QCOMPARE(q->ComboBox1->currentText(), QStringLiteral("全体人员"));
        QCOMPARE(q->Edit1->text(), QStringLiteral("0"));
        q->BitBtn1->click();
        // C drops out because it has no last sale, and A and D because they are not marked as
        // lost.
        QCOMPARE(shown(fx->dm->ADOQ_lskh), (QStringList{QStringLiteral("B"), QStringLiteral("E")}));
        w->SpeedButton1->click();
        q->RadioButton2->setChecked(true);
        q->Edit2->setText(QStringLiteral("300"));
        q->BitBtn1->click();
        // 300 days back is 2026-02-24. C returns although it has no sale, so this choice goes by
        // the last contact: 2026-01-01 for C and 2025-01-01 for E are older, while B's 2026-11-21
        // is not.
        QCOMPARE(shown(fx->dm->ADOQ_lskh), (QStringList{QStringLiteral("C"), QStringLiteral("E")}));
        w->SpeedButton1->click();
        q->ComboBox1->setCurrentIndex(q->ComboBox1->findText(QStringLiteral("超级用户")));
        q->BitBtn1->click();
        // No row names this operator as salesman, so the result is empty.
        QVERIFY(shown(fx->dm->ADOQ_lskh).isEmpty());
        // With no current customer the detail query gets the sentinel in place of a number, so it
        // does not go on showing the customer selected before.
        QCOMPARE(fx->dm->ADOQ_khxsxx->param(QStringLiteral("khbh")).toString(), kSentinel);
        // The popup's item on an empty list does nothing.
        int modals = 0;
        // Installs a counting hook in place of the one from init(), so the windows opened earlier
        // in this test are not counted.
        rejectModals(&modals);
        w->N1Click();
        QCOMPARE(modals, 0);
    }

    void lossReasonFromTheList() {
        mainForm->N13Click();
        // The list opens on B, so the cursor is moved to show that the dialog takes the current
        // record and not the first one.
        QVERIFY(fx->dm->ADOQ_lskh->locate(QStringLiteral("客户编号"), QStringLiteral("C")));
        // Plays the user inside the modal call: it fills in the loss reason dialog, presses its
        // button and hands back the dialog's own result. Both returns must be int, or the lambda's
        // return type cannot be deduced.
        dialogs::setModalHook([](QDialog* d) {
            auto* dlg = qobject_cast<TkhlsyyForm*>(d);
            if (!dlg) return int(QDialog::Rejected);
            // QCOMPARE contains a bare return on failure, which does not compile in a lambda
            // returning int. The inner lambda returns void, so a failed check leaves just this
            // block and the dialog is still completed.
            [&] {
                QCOMPARE(dlg->Label4->text(), QStringLiteral("C"));
                QCOMPARE(dlg->CallerCode, 2);
            }();
            dlg->Memo1->setPlainText(QStringLiteral("  服务不满意 "));
            dlg->BitBtn1->click();
            return dlg->result();
        });
        lskhglForm->N1->trigger();
        // After the save the list must still stand on C and already show the new text, trimmed of
        // the blanks typed around it.
        QCOMPARE(fx->dm->ADOQ_lskh->asString(QStringLiteral("客户编号")), QStringLiteral("C"));
        QCOMPARE(fx->dm->ADOQ_lskh->asString(QStringLiteral("流失原因")), QStringLiteral("服务不满意"));
        QCOMPARE(fx->scalar(QStringLiteral("select [流失原因] from [客户信息] where [客户编号]='C'")).toString(),
                 QStringLiteral("服务不满意"));
        QVERIFY(fx->scalar(QStringLiteral("select [流失原因] from [客户信息] where [客户编号]='B'")).toString().isEmpty());
    }

    void printedListsWithSums() {
        mainForm->N13Click();
        // One print button serves both pages, and the current page decides which report is built.
        lskhglForm->PageControl1->setCurrentWidget(lskhglForm->TabSheet1);
        // The hook receives the preview in place of the screen and has to delete it. The reports
        // outlive their previews, so their labels can be read afterwards.
        dialogs::setModelessHook([](QWidget* w) { delete w; });
        lskhglForm->SpeedButton4->click();
        QCOMPARE(lskhreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
        lskhglForm->PageControl1->setCurrentWidget(lskhglForm->TabSheet3);
        lskhglForm->SpeedButton4->click();
        QCOMPARE(tdkhreportForm->QRLabel2->text(), QStringLiteral("最后联系日期、销售日期超过30天的客户  "));

        const QString pdf = fx->folder() + QStringLiteral("/lost.pdf");
        QVERIFY(lskhreportForm->printToPdf(pdf));
        // The label checks and the writing of the PDF have already run here, so a machine without
        // the tool skips just the comparison of the printed text.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("流失客户信息"), QStringLiteral("日期：2026-11-21至2026-12-21"),
                                 QStringLiteral("合计："), QStringLiteral("1100.5"), QStringLiteral("20.25"),
                                 QStringLiteral("----------")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
    }
};

// Supplies main() with an application object, which the widgets need. As the class is declared in
// a source file, its moc output has to be included after it, or the meta-object code would be
// missing at link time.
QTEST_MAIN(TestLost)
#include "tst_lost.moc"
