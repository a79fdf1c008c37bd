// The reminder editor and the reminder manager: the texts saved per type,
// the editor's checks, the views after a save and a delete, the search,
// the rights of the manager's buttons and the printed list.
#include "care/khtx.h"
#include "care/khtxgl.h"
#include "care/khtxreport.h"
#include "core/customerpicker.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Works the reminder editor and the reminder manager on a small set of customers, with the clock
// fixed at 2026-12-21 10:00. Tests of the editor call PrepareAdd() or PrepareModify() first, then
// fill the controls and press the save button, and read the stored row with col(). Tests of the
// manager insert rows with addReminder(), open the window through openManager() and count what the
// current view shows with listed(). Message boxes are answered with Ok and their texts collected,
// so refusals and confirmations can be compared word for word.
class TestReminders : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Texts of the message boxes in the order they came up. Checks compare the whole list, so a
    // test that expects a second message has to clear it first.
    QStringList messages;

    // Reads one column of one reminder. With id 0, nullif() yields null and coalesce() falls back
    // to the highest number, which is the reminder saved last; another id picks that row. The
    // column name is joined into the text because a name cannot be bound as a parameter.
    QVariant col(const QString& c, int id = 0) {
        return fx->scalar(QStringLiteral("select [") + c +
                          QStringLiteral("] from [客户提醒] where [编号]=coalesce(nullif(:id,0),(select max([编号]) from [客户提醒]))"),
                          {{QStringLiteral("id"), id}});
    }
    int count(const QString& table) {
        return fx->scalar(QStringLiteral("select count(*) from [") + table + QStringLiteral("]")).toInt();
    }
    // Writes a row directly, bypassing the editor and its checks, which allows texts and types
    // that the editor would refuse. "display" is the text for the user, "match" the schedule in
    // its compact form. The default added date lies before the test's today, so a changed date
    // would be noticed.
    void addReminder(const QString& no, const QString& name, const QString& display, const QString& match, int type,
                     const QString& content, const QString& added = QStringLiteral("2026-12-01 00:00:00")) {
        fx->exec(QStringLiteral("insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[添加日期],[提醒类型],"
                                "[提醒对象]) values (:a,:b,:c,:d,:e,:f,:g,'全体人员')"),
                 {{QStringLiteral("a"), display}, {QStringLiteral("b"), match}, {QStringLiteral("c"), no},
                  {QStringLiteral("d"), name}, {QStringLiteral("e"), content}, {QStringLiteral("f"), added},
                  {QStringLiteral("g"), type}});
    }
    // Signs in the super user first, because the menu item refuses operators without the right to
    // manage reminders.
    void openManager() {
        setCurrentOperator(QStringLiteral("超级用户"));
        mainForm->N10Click();
    }
    // Asks the form for the list it is showing at the moment, which is a different dataset in the
    // full view than in the today and seven-day views.
    int listed() { return khtxglForm->DS_khtx->recordCount(); }

private slots:
    void init() {
        // Monday 21 December 2026.
        fx = std::make_unique<AppFixture>(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        rejectModals();
        messages.clear();
        answerMessages(dialogs::Ok, &messages);
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[电话],[类型],[状态]) values "
                                "('KH01','甲公司','010-1','VIP','活跃'),('KH02','乙公司','020-2','普通','停顿')"));
        // 李四 exists as an employee but has no rights, which the test of the buttons relies on.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E09','李四')"));
    }
    void cleanup() { fx.reset(); }

    void savedTextsPerType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("match");
        QTest::newRow("once") << 1 << "2026-12-25 09:30:00" << "2026-12-25 09:30:00";
        // One digit for each day of the week: boxes 1 and 7 ticked give 1000001, which the shown
        // text spells as Monday and Sunday.
        QTest::newRow("weekly") << 2 << "每周一日 09:30:00" << "1000001 09:30:00";
        // The day is padded to two digits for matching but not in the shown text: 5 becomes "05"
        // in one and "5日" in the other.
        QTest::newRow("monthly") << 3 << "每月5日 09:30:00" << "05 09:30:00";
        // Month and day are padded and joined, so 3 and 8 become "0308".
        QTest::newRow("yearly") << 4 << "每年3月8日 09:30:00" << "0308 09:30:00";
        QTest::newRow("daily") << 5 << "每日09:30:00" << "09:30:00";
    }
    void savedTextsPerType() {
        QFETCH(int, type);
        QFETCH(QString, display);
        QFETCH(QString, match);
        TkhtxForm* e = khtxForm;
        // With caller 1 the customer is given, so the picker button is hidden and the name box is
        // widened over its place.
        e->PrepareAdd(1, QStringLiteral("KH01"), QStringLiteral("甲公司"));
        QVERIFY(!e->SpeedButton1->isVisibleTo(e));
        QCOMPARE(e->Edit1->width(), 230);
        e->Memo1->setPlainText(QStringLiteral("  回访  "));
        // The list index is one less than the stored type. The handler is called explicitly, since
        // setting the index that is already current gives no change signal, as may happen for type
        // 1.
        e->ComboBox2->setCurrentIndex(type - 1);
        e->ComboBox2Change();
        const QString t = QStringLiteral("09:30:00");
        // Controls of all five types are filled each time, so a saved text built from another
        // type's control would differ from the expected one.
        e->DateEdit1->setText(QStringLiteral("2026-12-25"));
        e->CheckBox1->setChecked(true);
        e->CheckBox7->setChecked(true);
        e->RxSpinEdit1->setValue(5);
        e->RxSpinEdit2->setValue(3);
        e->RxSpinEdit3->setValue(8);
        for (TimeEdit* m : {e->MaskEdit1, e->MaskEdit2, e->MaskEdit3, e->MaskEdit4, e->MaskEdit5}) m->setText(t);
        e->BitBtn1->click();
        QCOMPARE(col(QStringLiteral("提醒时间")).toString(), display);
        QCOMPARE(col(QStringLiteral("提醒格式")).toString(), match);
        QCOMPARE(col(QStringLiteral("提醒类型")).toInt(), type);
        QCOMPARE(col(QStringLiteral("提醒内容")).toString(), QStringLiteral("回访"));
        // The telephone is not typed anywhere; it comes from the customer's own row.
        QCOMPARE(col(QStringLiteral("电话")).toString(), QStringLiteral("010-1"));
        // Stored as a date at midnight, though the clock stands at 10:00.
        QCOMPARE(col(QStringLiteral("添加日期")).toString(), QStringLiteral("2026-12-21 00:00:00"));

        // Read back into the editor, the schedule shows in its type's controls.
        Dataset* all = fx->dm->ADODS_khtx;
        // Reopened so that it contains the row just saved. That row is the only one, so it is also
        // the current record that PrepareModify() reads.
        all->close();
        all->open();
        e->PrepareModify(2, all);
        QCOMPARE(e->ComboBox2->currentIndex(), type - 1);
        QCOMPARE(e->RecordId, int(all->asInteger(QStringLiteral("编号"))));
        // Opened with 2, the caller without a fixed customer, the same editor offers the picker
        // again.
        QVERIFY(e->SpeedButton1->isVisibleTo(e));
        all->close();
    }

    void editorChecksAndDefaults() {
        TkhtxForm* e = khtxForm;
        e->PrepareAdd(2);
        e->BitBtn1->click();
        // The customer is checked before the content, so one message comes up although both are
        // empty.
        QCOMPARE(messages, QStringList{QStringLiteral("请先选择客户！")});
        messages.clear();
        // Name and number are both set, since the box holds just the name and the number is kept
        // in a separate field.
        e->Edit1->setText(QStringLiteral("甲公司"));
        e->CustomerNo = QStringLiteral("KH01");
        // Blanks alone count as empty content.
        e->Memo1->setPlainText(QStringLiteral("   "));
        e->BitBtn1->click();
        QCOMPARE(messages, QStringList{QStringLiteral("提醒内容不能为空！")});
        QCOMPARE(count(QStringLiteral("客户提醒")), 0);

        // With only customer and content: once, today, at the time the window opened, for everyone.
        e->Memo1->setPlainText(QStringLiteral("电话回访"));
        // The two refused saves left the editor usable, so it need not be prepared again.
        e->BitBtn1->click();
        QCOMPARE(col(QStringLiteral("提醒格式")).toString(), QStringLiteral("2026-12-21 10:00:00"));
        QCOMPARE(col(QStringLiteral("提醒对象")).toString(), QStringLiteral("全体人员"));
    }

    void changeKeepsAddedDateAndRefusesUnknownType() {
        addReminder(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("每日08:00:00"),
                    QStringLiteral("08:00:00"), 5, QStringLiteral("晨会"));
        // Type 9 is not one the editor offers. The two rows get the numbers 1 and 2, which col()
        // uses below.
        addReminder(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("?"), QStringLiteral("?"), 9,
                    QStringLiteral("坏的"));
        // Another operator than the one who opened the test, so the check of "管理员" shows that a
        // change records who made it, while the added date stays.
        setCurrentOperator(QStringLiteral("李四"));
        Dataset* all = fx->dm->ADODS_khtx;
        all->open();
        khtxForm->PrepareModify(2, all);
        khtxForm->Memo1->setPlainText(QStringLiteral("晨会改期"));
        khtxForm->BitBtn1->click();
        QCOMPARE(col(QStringLiteral("添加日期"), 1).toString(), QStringLiteral("2026-12-01 00:00:00"));
        QCOMPARE(col(QStringLiteral("管理员"), 1).toString(), QStringLiteral("李四"));
        QCOMPARE(col(QStringLiteral("提醒内容"), 1).toString(), QStringLiteral("晨会改期"));

        all->close();
        all->open();
        // Moves to the row with the unknown type, which was inserted last.
        all->last();
        khtxForm->PrepareModify(2, all);
        // No entry of the list fits, so none is selected. Saving is then refused instead of
        // storing some default type, and the row keeps its content.
        QCOMPARE(khtxForm->ComboBox2->currentIndex(), -1);
        khtxForm->BitBtn1->click();
        QCOMPARE(messages, QStringList{QStringLiteral("请选择提醒类型！")});
        QCOMPARE(col(QStringLiteral("提醒内容"), 2).toString(), QStringLiteral("坏的"));
        all->close();
    }

    void pickerTakesCustomer() {
        khtxForm->PrepareAdd(2);
        khtxForm->SpeedButton1Click();
        QVERIFY(khtxForm->Panel1->isVisibleTo(khtxForm));
        QCOMPARE(khtxForm->DBGrid1->specifiedWidth(0), 75);
        QVERIFY(khtxForm->DBGrid1->isColumnHidden(2));
        // Typing alone narrows the list; no search button is pressed.
        khtxForm->Edit2->setText(QStringLiteral("乙"));
        QCOMPARE(fx->dm->ADODS_khcx1->recordCount(), 1);
        // Takes over the number and name of the current row, then closes the list and drops its
        // filter, so the next opening starts with all customers.
        khtxForm->BitBtn3->click();
        QCOMPARE(khtxForm->CustomerNo, QStringLiteral("KH02"));
        QCOMPARE(khtxForm->Edit1->text(), QStringLiteral("乙公司"));
        QVERIFY(!fx->dm->ADODS_khcx1->active());
        QVERIFY(!fx->dm->ADODS_khcx1->filtered());
    }

    void pageTabRefreshedForItsOwnCustomer() {
        addReminder(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("每日08:00:00"),
                    QStringLiteral("08:00:00"), 5, QStringLiteral("晨会"));
        // Makes KH01 the customer of the main window's page, which fills the reminder tab checked
        // below.
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("KH01")));
        Dataset* tab = fx->dm->ADOQ_khtxmain;
        QCOMPARE(tab->recordCount(), 1);
        khtxForm->PrepareAdd(1, QStringLiteral("KH01"), QStringLiteral("甲公司"));
        // The name box's double click still opens the picker; take the other customer.
        khtxForm->Edit1DblClick();
        // The picker also finds a customer by number, not just by part of the name.
        khtxForm->Edit2->setText(QStringLiteral("KH02"));
        khtxForm->BitBtn3->click();
        khtxForm->Memo1->setPlainText(QStringLiteral("送货"));
        khtxForm->BitBtn1->click();
        QCOMPARE(col(QStringLiteral("客户编号")).toString(), QStringLiteral("KH02"));
        // The reminder was saved for KH02, but the tab belongs to KH01: it must stay open and must
        // not switch to the customer of the editor.
        QVERIFY(tab->active());
        QCOMPARE(tab->recordCount(), 1);
        QCOMPARE(tab->asString(QStringLiteral("客户编号")), QStringLiteral("KH01"));

        khtxForm->PrepareAdd(1, QStringLiteral("KH01"), QStringLiteral("甲公司"));
        khtxForm->Memo1->setPlainText(QStringLiteral("回访"));
        khtxForm->BitBtn1->click();
        // Now the reminder is for the page's own customer, so the tab shows it at once, and its
        // column widths must survive the refresh.
        QCOMPARE(tab->recordCount(), 2);
        QCOMPARE(mainForm->DBGrid5->specifiedWidth(5), 272);
    }

    void managerViewsFollowSaveAndDelete() {
        // One reminder for each case: due daily, due in four days, and due after more than two
        // months. The views of today, seven days and all should hold 1, 2 and 3 of them.
        addReminder(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("每日08:00:00"),
                    QStringLiteral("08:00:00"), 5, QStringLiteral("晨会"));
        addReminder(QStringLiteral("KH02"), QStringLiteral("乙公司"), QStringLiteral("2026-12-25 09:00:00"),
                    QStringLiteral("2026-12-25 09:00:00"), 1, QStringLiteral("送货"));
        addReminder(QStringLiteral("KH02"), QStringLiteral("乙公司"), QStringLiteral("2027-03-01 09:00:00"),
                    QStringLiteral("2027-03-01 09:00:00"), 1, QStringLiteral("续约"));
        openManager();
        TkhtxglForm* m = khtxglForm;
        QCOMPARE(listed(), 1);
        // The customer panel follows the current reminder and takes the type from the customer
        // table.
        QCOMPARE(m->Label17->text(), QStringLiteral("甲公司"));
        QCOMPARE(m->Label18->text(), QStringLiteral("VIP"));
        QVERIFY(m->DBGrid1->isColumnHidden(0));
        QCOMPARE(m->DBGrid1->specifiedWidth(5), 260);

        m->RadioButton2->click();
        QCOMPARE(listed(), 2);

        // Change the once-reminder in the seven-day view to a day outside it.
        fx->dm->ADODS_tmpkhtx->locate(QStringLiteral("提醒内容"), QStringLiteral("送货"));
        // The editor is rejected by the hook as soon as it opens but keeps the loaded record, so
        // the change can be made and saved after the call has returned.
        m->SpeedButton2->click();
        QCOMPARE(khtxForm->CallerCode, 2);
        QCOMPARE(khtxForm->DateEdit1->text(), QStringLiteral("2026-12-25"));
        khtxForm->DateEdit1->setText(QStringLiteral("2027-01-20"));
        khtxForm->BitBtn1->click();
        // The reminder now falls on 2027-01-20 and leaves the seven-day view, which shows that
        // saving rebuilds the view. The daily one remains.
        QCOMPARE(listed(), 1);
        QVERIFY(fx->dm->ADODS_khtx->active());

        // Delete in the temporary view: from the table and the list together.
        m->SpeedButton3->click();
        QCOMPARE(messages, QStringList{QStringLiteral("确定要删除提醒时间为每日08:00:00的记录吗？")});
        QCOMPARE(listed(), 0);
        QCOMPARE(count(QStringLiteral("客户提醒")), 2);
        QCOMPARE(fx->dm->ADODS_khtx->recordCount(), 2);

        m->RadioButton3->click();
        // The full view holds what is left of the three: the moved reminder and the one for March.
        QCOMPARE(listed(), 2);
        // Closing the manager closes the full list and the temporary one, whichever was shown.
        m->SpeedButton8->click();
        QVERIFY(!fx->dm->ADODS_khtx->active());
        QVERIFY(!fx->dm->ADODS_tmpkhtx->active());
    }

    void searchStaysThroughRebuildUntilAllView() {
        addReminder(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("每日08:00:00"),
                    QStringLiteral("08:00:00"), 5, QStringLiteral("晨会"));
        addReminder(QStringLiteral("KH02"), QStringLiteral("乙公司"), QStringLiteral("每日09:00:00"),
                    QStringLiteral("09:00:00"), 5, QStringLiteral("送货"));
        openManager();
        TkhtxglForm* m = khtxglForm;
        QCOMPARE(listed(), 2);
        // Lower case on purpose: the search finds KH02 regardless of case.
        m->Edit1->setText(QStringLiteral("kh02"));
        m->SpeedButton9->click();
        QCOMPARE(listed(), 1);
        QCOMPARE(m->Label17->text(), QStringLiteral("乙公司"));
        m->RadioButton2->click();
        // Changing from today to seven days builds the temporary list anew, and the search must
        // still apply to the new rows. Without it both daily reminders would show.
        QCOMPARE(listed(), 1);
        // The full view ends the search, and going back to today below does not bring it back.
        m->RadioButton3->click();
        QCOMPARE(listed(), 2);
        m->RadioButton1->click();
        QCOMPARE(listed(), 2);
        // The content is searched as well: "送" occurs in "送货" alone.
        m->Edit1->setText(QStringLiteral("送"));
        m->SpeedButton9->click();
        QCOMPARE(listed(), 1);
        // An empty search text shows the whole view again.
        m->Edit1->clear();
        m->SpeedButton9->click();
        QCOMPARE(listed(), 2);
    }

    void buttonsCheckTheirRights() {
        addReminder(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("每日08:00:00"),
                    QStringLiteral("08:00:00"), 5, QStringLiteral("晨会"));
        openManager();
        int shown = 0;
        // Installed after the manager was opened, so its own window is not counted. The count must
        // stay 0, because a refused button shows its message instead of the editor.
        rejectModals(&shown, khtxForm);
        // The operator changes while the manager is open, so the rights have to be looked up at
        // the click and not when the window opens.
        setCurrentOperator(QStringLiteral("李四"));
        khtxglForm->SpeedButton1->click();
        khtxglForm->SpeedButton2->click();
        khtxglForm->SpeedButton3->click();
        QCOMPARE(shown, 0);
        QCOMPARE(messages, (QStringList{QStringLiteral("对不起，您无权进行添加客户提醒操作！"),
                                        QStringLiteral("对不起，您无权进行修改客户提醒操作！"),
                                        QStringLiteral("对不起，您无权进行删除客户提醒操作！")}));
        QCOMPARE(count(QStringLiteral("客户提醒")), 1);
        // Grants the right to delete alone. The next click must find it without reopening the
        // manager.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('李四','删除客户提醒',1)"));
        khtxglForm->SpeedButton3->click();
        QCOMPARE(count(QStringLiteral("客户提醒")), 0);

        // Opening the manager is a right of its own; being allowed to delete does not include it.
        mainForm->N10Click();
        QCOMPARE(messages.last(), QStringLiteral("对不起，您无权进行客户提醒管理！"));
    }

    void printsTheShownView() {
        addReminder(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("每日08:00:00"),
                    QStringLiteral("08:00:00"), 5, QStringLiteral("晨会"));
        addReminder(QStringLiteral("KH02"), QStringLiteral("乙公司"), QStringLiteral("2027-03-01 09:00:00"),
                    QStringLiteral("2027-03-01 09:00:00"), 1, QStringLiteral("续约"));
        openManager();
        // In the seven-day view the daily reminder is listed and the one for March is not, which
        // the printed text has to reflect.
        khtxglForm->RadioButton2->click();
        // A guarded pointer, which turns null if the preview is destroyed elsewhere. Here the hook
        // keeps the widget instead of deleting it, so that its class can be checked; the test then
        // has to delete it.
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        khtxglForm->SpeedButton4->click();
        QVERIFY(qobject_cast<TMavoPreview*>(preview.data()));
        delete preview.data();
        // The heading names the chosen view, and the date below it is the test's today.
        QCOMPARE(khtxreportForm->QRLabel8->text(), QStringLiteral("提醒类型：最近7天提醒"));
        QCOMPARE(khtxreportForm->QRLabel9->text(), QStringLiteral("日期：2026-12-21  "));
        const QString pdf = fx->folder() + QStringLiteral("/reminders.pdf");
        QVERIFY(khtxreportForm->printToPdf(pdf));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("客户提醒信息"), QStringLiteral("提醒类型：最近7天提醒"),
                                 QStringLiteral("日期：2026-12-21"), QStringLiteral("晨会"), QStringLiteral("管理员")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
        // A reminder outside the shown view must not be printed, although it is in the table.
        QVERIFY(!pdfHas(text, pdfSpelling(QStringLiteral("续约"))));
    }
};

QTEST_MAIN(TestReminders)
#include "tst_reminders.moc"
