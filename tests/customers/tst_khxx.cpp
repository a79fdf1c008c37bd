// The customer editor: its openers, the save's checks and both modes, the
// lost-status step with the loss-reason dialog, locked opening values,
// stored lookup values no longer listed, the salesman picker, the lookup
// buttons and the contact panel.
#include "care/khlsyy.h"
#include "core/jczlsz.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "customers/customerrecords.h"
#include "customers/khxx.h"
#include "customers/khzlgl.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "sales/spxs.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

// Tests the customer editor by calling its openers and handlers and comparing its fields, the
// stored rows, the message texts and the names of the modal windows shown. An opener runs the
// editor modally, so onModal must be called first; with a rejecting hook the opener returns at
// once, and the test goes on with the closed but filled form. Another onModal then replaces the
// hook for windows opened by the save, the sale button or the lookup buttons. Tests that need an
// existing customer create it with stored() and load it with openModify(), which rereads the list
// first.
class TestKhxx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Borrowed from the global khxxForm and not deleted here. init sets it again for each test,
    // because createWindows belongs to the new fixture.
    TkhxxForm* ed = nullptr;
    // The openers add khxxForm themselves, so tests clear the list after opening to see just the
    // windows that a later step brings up.
    QStringList shown;  // objectNames of the windows shown modally

    // Every modal window is noted and handed to 'act' (nullptr: rejected).
    void onModal(std::function<int(QDialog*)> act) {
        // What 'act' returns becomes the window's result. It is handed whichever window comes up,
        // so the lambdas below cast to the expected form and reject the rest.
        dialogs::setModalHook([this, act](QDialog* d) {
            shown << d->objectName();
            return act ? act(d) : int(QDialog::Rejected);
        });
    }
    // The column name goes into the text with arg, because a placeholder can stand for a value but
    // not for a column.
    QVariant cell(const QString& no, const QString& col) {
        return fx->scalar(QStringLiteral("select [%1] from [客户信息] where [客户编号]=:n").arg(col), {{QStringLiteral("n"), no}});
    }
    int customers() { return fx->scalar(QStringLiteral("select count(*) from [客户信息]")).toInt(); }
    // Opens the editor on a stored customer as the list's "修改" does.
    void openModify(const QString& no) {
        // Tests insert and update rows directly in the database, which the list's dataset does not
        // see until it is reloaded.
        ReloadCustomerList(fx->dm);
        // Makes the customer the current record, which the modify opener loads. A failure here
        // leaves just this helper, not the calling test.
        QVERIFY(fx->dm->ADODS_khxx->locate(QStringLiteral("客户编号"), no));
        onModal(nullptr);
        ed->PrepareCustomerModify();
    }
    // Inserted as of 2026-12-20, a day before the date the editor works with, so the number
    // KH202612200001 cannot be confused with KH202612210001 from an add. The total 10 and the 5
    // points are the values that modifying must leave alone.
    QString stored(const QString& status = QStringLiteral("活跃")) {
        CustomerValues v;
        v.name = QStringLiteral("甲公司");
        v.city = QStringLiteral("北京");
        v.status = status;
        v.type = QStringLiteral("重要客户");
        v.joinDate = QStringLiteral("2026-12-01");
        v.totalSpent = 10;
        v.points = 5;
        return InsertCustomer(fx->dm, v, QString(), QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        ed = khxxForm;
        shown.clear();
    }
    void cleanup() { fx.reset(); }

    // Follows one add from the prepared form through each refused save to the stored row. The
    // refusals build on each other: filling in one field lets the next check speak.
    void addOpensPreparedAndSavesDefaults() {
        onModal(nullptr);
        ed->PrepareCustomerAdd();
        QCOMPARE(shown, QStringList{QStringLiteral("khxxForm")});
        QCOMPARE(ed->windowTitle(), QStringLiteral("添加客户信息"));
        // KH, then the day as 20261221, then a four-digit number that starts at 0001 while the
        // table is empty.
        QCOMPARE(ed->Edit1->text(), QStringLiteral("KH202612210001"));
        // 1 marks an add and 0 a modify. The save inserts or updates according to it.
        QCOMPARE(ed->AddMode, 1);
        QCOMPARE(ed->ComboBox3->currentText(), QStringLiteral("活跃"));
        QCOMPARE(ed->ComboBox1->currentText(), QStringLiteral("普通客户"));
        QCOMPARE(ed->DateEdit1->text(), QStringLiteral("2026-12-21"));
        QVERIFY(ed->SpeedButton1->isHidden());
        // The opening values can be typed while adding; modifying locks them.
        QVERIFY(!ed->CurrencyEdit1->isReadOnly());

        // The required fields, in order, with their page and focus.
        fx->takeMessages();
        // takeMessages also empties the list, so each comparison sees the messages of one save.
        ed->BitBtn1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("客户名称不能为空！")});
        QCOMPARE(ed->PageControl1->currentIndex(), 0);
        // focusWidget names the child that has the focus within its window, so it works although
        // the editor is already closed.
        QCOMPARE(ed->focusWidget(), ed->Edit2);
        // The blanks around the name must not reach the database: the stored value below is 乙公司.
        ed->Edit2->setText(QStringLiteral("  乙公司 "));
        ed->BitBtn1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("所在城市不能为空！")});
        QCOMPARE(ed->PageControl1->currentIndex(), 1);
        QCOMPARE(ed->focusWidget(), ed->Edit11);
        ed->Edit11->setText(QStringLiteral("上海"));
        // The first is no number at all. The second has 20 digits, more than even a 64-bit integer
        // can hold, and gets the same message instead of being cut down.
        for (const QString& bad : {QStringLiteral("1.2.3"), QStringLiteral("99999999999999999999")}) {
            ed->Edit13->setText(bad);
            ed->BitBtn1Click();
            QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("客户积分不是有效的整数！")});
            QCOMPARE(ed->focusWidget(), ed->Edit13);
        }
        // None of the refused saves left a row behind.
        QCOMPARE(customers(), 0);

        // Empty points are accepted and stored as 0, unlike text that is not a number.
        ed->Edit13->clear();
        ed->CurrencyEdit3->setValue(8.5);
        ed->BitBtn1Click();
        QVERIFY(fx->takeMessages().isEmpty());  // no message confirms the save
        // The form was rejected when it was opened; the save itself turns the result to Accepted.
        QCOMPARE(ed->result(), int(QDialog::Accepted));
        const QString no = QStringLiteral("KH202612210001");
        QCOMPARE(cell(no, QStringLiteral("客户名称")).toString(), QStringLiteral("乙公司"));
        QCOMPARE(cell(no, QStringLiteral("状态")).toString(), QStringLiteral("活跃"));
        QCOMPARE(cell(no, QStringLiteral("类型")).toString(), QStringLiteral("普通客户"));
        QCOMPARE(cell(no, QStringLiteral("客户积分")).toInt(), 0);
        QCOMPARE(cell(no, QStringLiteral("欠款金额")).toDouble(), 8.5);
        QCOMPARE(cell(no, QStringLiteral("业务员")).toString(), QString());
        QVERIFY(fx->dm->ADODS_khxx->active());  // the list was reloaded
        QVERIFY(!fx->dm->ADOQ_khxsxx->active());
    }

    void modifyLocksOpeningValuesAndKeepsUnlistedValues() {
        const QString no = stored();
        // Done before openModify, which reloads the list and so brings these values into the
        // editor.
        fx->exec(QStringLiteral("update [客户信息] set [类型]='旧类型',[客户阶段]=NULL where [客户编号]=:n"), {{QStringLiteral("n"), no}});
        openModify(no);
        QCOMPARE(ed->windowTitle(), QStringLiteral("修改客户信息"));
        QCOMPARE(ed->AddMode, 0);
        QVERIFY(!ed->SpeedButton1->isHidden());
        QVERIFY(ed->CurrencyEdit1->isReadOnly());
        QVERIFY(ed->Edit13->isReadOnly());
        QVERIFY(!ed->DateEdit1->isEnabled());
        QCOMPARE(ed->Edit13->text(), QStringLiteral("5"));
        // The type is not among the listed ones but is still shown, so saving without touching the
        // combo keeps it. An empty stage leaves its combo with no selection instead of the first
        // entry.
        QCOMPARE(ed->ComboBox1->currentText(), QStringLiteral("旧类型"));
        QCOMPARE(ed->ComboBox2->currentIndex(), -1);

        ed->Edit2->setText(QStringLiteral("甲公司二"));
        // Read-only stops typing but not setValue, so the field really holds 999 at the save. The
        // stored total stays 10 because the update leaves that column out.
        ed->CurrencyEdit1->setValue(999);  // shown, never written
        ed->BitBtn1Click();
        QCOMPARE(cell(no, QStringLiteral("客户名称")).toString(), QStringLiteral("甲公司二"));
        QCOMPARE(cell(no, QStringLiteral("类型")).toString(), QStringLiteral("旧类型"));
        QCOMPARE(cell(no, QStringLiteral("客户阶段")).toString(), QString());
        QCOMPARE(cell(no, QStringLiteral("消费总额")).toDouble(), 10.0);
        QCOMPARE(customers(), 1);
    }

    // Goes through three cases: the reason given, a lost date already stored, and the dialog
    // cancelled.
    void lostStepAsksOnceAndRecordsTheDate() {
        // "确定" in the loss-reason dialog hands the reason over.
        const QString no = stored();
        // openModify installs a rejecting hook of its own, so the hook for the reason dialog has
        // to follow it.
        openModify(no);
        ed->ComboBox3->setCurrentText(QStringLiteral("流失"));
        onModal([](QDialog* d) {
            auto* dlg = qobject_cast<TkhlsyyForm*>(d);
            if (!dlg) return int(QDialog::Rejected);
            // Checks that the dialog was opened for this customer. On a mismatch it is rejected,
            // no reason is stored, and the comparison after the save fails.
            if (dlg->Label4->text() != QStringLiteral("KH202612200001")) return int(QDialog::Rejected);
            dlg->Memo1->setPlainText(QStringLiteral(" 价格太高 "));
            dlg->BitBtn1Click();
            return dlg->result();
        });
        // Removes the entry that opening the editor made.
        shown.clear();
        ed->BitBtn1Click();
        QCOMPARE(shown, QStringList{QStringLiteral("khlsyyForm")});
        // Stored without the blanks typed around it.
        QCOMPARE(cell(no, QStringLiteral("流失原因")).toString(), QStringLiteral("价格太高"));
        // The day is recorded without a time of day, hence midnight.
        QCOMPARE(cell(no, QStringLiteral("客户流失日期")).toString(), QStringLiteral("2026-12-21 00:00:00"));

        // A lost date already stored: no dialog; set back to 活跃 it stays.
        fx->exec(QStringLiteral("update [客户信息] set [客户流失日期]='2026-01-05 00:00:00' where [客户编号]=:n"), {{QStringLiteral("n"), no}});
        // Reloads the row, so the editor knows the stored date of January 2026 and the save does
        // not put the current day over it.
        openModify(no);
        ed->ComboBox3->setCurrentText(QStringLiteral("活跃"));
        shown.clear();
        ed->BitBtn1Click();
        openModify(no);
        ed->BitBtn1Click();
        // Covers two saves with one opening between them. Neither save brought up the reason
        // dialog.
        QCOMPARE(shown, QStringList{QStringLiteral("khxxForm")});  // the editor only
        QCOMPARE(cell(no, QStringLiteral("客户流失日期")).toString(), QStringLiteral("2026-01-05 00:00:00"));
        QCOMPARE(cell(no, QStringLiteral("流失原因")).toString(), QStringLiteral("价格太高"));

        // "取消": the date is still recorded, the reason kept.
        const QString other = stored();
        openModify(other);
        ed->ComboBox3->setCurrentText(QStringLiteral("流失"));
        // Set after opening, which loads the form, so the rejected dialog leaves this reason in
        // place for the save.
        ed->LostReason = QStringLiteral("旧原因");
        onModal(nullptr);
        ed->BitBtn1Click();
        QCOMPARE(cell(other, QStringLiteral("客户流失日期")).toString(), QStringLiteral("2026-12-21 00:00:00"));
        QCOMPARE(cell(other, QStringLiteral("流失原因")).toString(), QStringLiteral("旧原因"));
    }

    // Before a sale can be added the customer must exist in the database, so StoreBeforeSale
    // inserts it early and turns the open add into a modify.
    void storeBeforeSaleThenSaveUpdates() {
        onModal(nullptr);
        ed->PrepareCustomerAdd();
        ed->Edit2->setText(QStringLiteral("丙公司"));
        // The lost status is chosen before the early insert, so that the insert, not the later
        // save, takes the lost step.
        ed->ComboBox3->setCurrentText(QStringLiteral("流失"));
        ed->CurrencyEdit1->setValue(50);

        QStringList asked;
        // Answers the question with Cancel: the method returns false and nothing is stored.
        dialogs::setMessageHook([&asked](const QString& t, dialogs::Icon, dialogs::Buttons) {
            asked << t;
            return int(dialogs::Cancel);
        });
        QVERIFY(!ed->StoreBeforeSale());
        QCOMPARE(asked, QStringList{QStringLiteral("在添加销售信息前，需要先保存当前客户资料信息。确定保存吗？")});
        QCOMPARE(customers(), 0);

        dialogs::setMessageHook([](const QString&, dialogs::Icon, dialogs::Buttons) { return int(dialogs::Ok); });
        QVERIFY(ed->StoreBeforeSale());  // the city is not required here
        const QString no = QStringLiteral("KH202612210001");
        QCOMPARE(ed->Edit1->text(), no);
        // Without this switch the later save would insert the same customer a second time.
        QCOMPARE(ed->AddMode, 0);
        QVERIFY(ed->CurrencyEdit1->isReadOnly());
        // The insert also creates the customer's main contact.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户联系人] where [客户编号]=:n"), {{QStringLiteral("n"), no}}).toInt(), 1);
        // The total typed while adding is taken over by the insert, and from then on the field is
        // locked.
        QCOMPARE(cell(no, QStringLiteral("消费总额")).toDouble(), 50.0);

        // "保存" now updates that customer, asks for the city, and asks no
        // loss reason again: the insert recorded the lost date.
        ed->BitBtn1Click();
        QCOMPARE(customers(), 1);
        // The city, which the early insert did without, is still required by the save.
        ed->Edit11->setText(QStringLiteral("广州"));
        shown.clear();
        onModal(nullptr);
        ed->BitBtn1Click();
        QVERIFY(shown.isEmpty());
        QCOMPARE(customers(), 1);
        QCOMPARE(cell(no, QStringLiteral("城市")).toString(), QStringLiteral("广州"));
    }

    // The sale button checks the right first, then stores the customer, then opens the sale window
    // with that customer filled in.
    void addSaleStoresTheCustomerFirst() {
        onModal(nullptr);
        ed->PrepareCustomerAdd();
        ed->Edit2->setText(QStringLiteral(" 丁公司 "));
        // Without the right nothing is asked and nothing stored.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                "values('李四','类别','添加产品销售',0)"));
        // The row above sets this right to 0 for 李四, so the button must refuse before it asks
        // about saving.
        setCurrentOperator(QStringLiteral("李四"));
        fx->takeMessages();
        ed->SpeedButton10->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行添加产品销售操作！")});
        QCOMPARE(customers(), 0);

        setCurrentOperator(QStringLiteral("超级用户"));
        // Stays -1 if no sale window comes up, which the comparison with 1 would then show.
        int caller = -1;
        QString customer, name;
        onModal([&](QDialog* d) {
            if (auto* sale = qobject_cast<TspxsForm*>(d)) {
                caller = sale->CallerCode;
                customer = sale->CustomerNo;
                name = sale->Edit5->text();
            }
            return int(QDialog::Rejected);
        });
        shown.clear();
        ed->SpeedButton10->click();
        // The fixture records the question and agrees to it, as the stored customer below shows.
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("在添加销售信息前，需要先保存当前客户资料信息。确定保存吗？")});
        QCOMPARE(shown, QStringList{QStringLiteral("spxsForm")});
        QCOMPARE(customers(), 1);
        QCOMPARE(caller, 1);
        QCOMPARE(customer, QStringLiteral("KH202612210001"));
        // The name reaches the sale window without its blanks.
        QCOMPARE(name, QStringLiteral("丁公司"));
        // A second sale asks nothing and adds no customer.
        ed->SpeedButton10->click();
        // The first click left the editor in modify mode, so there is nothing to store before the
        // second sale.
        QVERIFY(fx->takeMessages().isEmpty());
        QCOMPARE(customers(), 1);
    }

    void salesmanPickerAndLookupButtonsWriteBack() {
        onModal(nullptr);
        ed->PrepareCustomerAdd();
        // The picker delivers into Edit9 (code 2); a click on the empty edit opens it too.
        onModal([](QDialog* d) {
            auto* picker = qobject_cast<TxzywyForm*>(d);
            if (!picker) return int(QDialog::Rejected);
            // Confirms the picker without choosing a row, so the one it stands on, 超级用户, is
            // delivered.
            picker->BitBtn3Click();
            return picker->result();
        });
        QTest::mouseClick(ed->Edit9, Qt::LeftButton);
        // The code tells the shared picker which field receives the name.
        QCOMPARE(xzywyForm->CallerCode, 2);
        QCOMPARE(ed->Edit9->text(), QStringLiteral("超级用户"));

        // Each lookup button opens its list and the list's "退出" refills its combo.
        const struct {
            QToolButton* button;
            QComboBox* combo;
            int code;
        } cases[] = {{ed->SpeedButton3, ed->ComboBox1, 4}, {ed->SpeedButton4, ed->ComboBox2, 5},
                     {ed->SpeedButton5, ed->ComboBox4, 6}, {ed->SpeedButton6, ed->ComboBox5, 8},
                     {ed->SpeedButton7, ed->ComboBox6, 9}};
        // Each round adds an entry named after its code, such as 新值4, so a value that landed in
        // another button's combo would not be found in the expected one.
        for (const auto& c : cases) {
            const QString value = QStringLiteral("新值%1").arg(c.code);
            onModal([value](QDialog* d) {
                auto* lookup = qobject_cast<TjczlszForm*>(d);
                if (!lookup || !lookup->DS_csxx) return int(QDialog::Rejected);
                // append starts a new record, setField fills it and post writes it; in another
                // order the value would not be stored.
                lookup->DS_csxx->append();
                lookup->DS_csxx->setField(QStringLiteral("名称"), value);
                lookup->DS_csxx->post();
                lookup->BitBtn4Click();
                return lookup->result();
            });
            c.button->click();
            QCOMPARE(jczlszForm->CallerCode, c.code);
            QVERIFY2(c.combo->findText(value) >= 0, qPrintable(value));
            // The refilled combo stands on its first entry, not on the value just added.
            QCOMPARE(c.combo->currentIndex(), 0);
        }
    }

    void contactPanel() {
        const QString no = stored();
        openModify(no);
        // The same button opens and closes the panel; opening it also opens the contacts dataset.
        ed->SpeedButton1->click();
        QVERIFY(!ed->PageControl2->isHidden());
        QCOMPARE(ed->PageControl2->currentIndex(), 1);
        QVERIFY(fx->dm->ADOQ_khlxrjd->active());
        QCOMPARE(fx->dm->ADOQ_khlxrjd->recordCount(), 0);  // the main contact is not listed

        fx->takeMessages();
        // Name and phone are checked one after the other, so the phone is asked for once a name is
        // there.
        ed->BitBtn3Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("联系人姓名不能为空！")});
        ed->Edit14->setText(QStringLiteral("李四"));
        ed->BitBtn3Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("联系人电话不能为空！")});
        QCOMPARE(ed->focusWidget(), ed->Edit15);
        ed->Edit15->setText(QStringLiteral("139"));
        ed->Memo4->setPlainText(QStringLiteral(" 采购 "));
        ed->BitBtn3Click();  // OK: go on with the next contact
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("客户联系人添加成功，需要继续添加其它联系人吗？")});
        // Agreeing to the question clears the fields for the next contact.
        QVERIFY(ed->Edit14->text().isEmpty());
        Dataset* contacts = fx->dm->ADOQ_khlxrjd;
        QCOMPARE(contacts->recordCount(), 1);
        QCOMPARE(contacts->asString(QStringLiteral("备注")), QStringLiteral("采购"));
        QCOMPARE(ed->DBGrid2->specifiedWidth(2), 100);

        // Rights guard both actions of the panel.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                "values('李四','类别','删除相关联系人',0),('李四','类别','添加相关联系人',0)"));
        setCurrentOperator(QStringLiteral("李四"));
        ed->N1Click();
        // Both required fields are filled, so the missing right is all that can stop this add.
        ed->Edit14->setText(QStringLiteral("王五"));
        ed->Edit15->setText(QStringLiteral("1"));
        ed->BitBtn3Click();
        // The extra parentheses are needed because the macro would take the comma inside the
        // braces as the start of another argument.
        QCOMPARE(fx->takeMessages(), (QStringList{QStringLiteral("对不起，您无权进行删除相关联系人操作！"),
                                                 QStringLiteral("对不起，您无权进行添加相关联系人操作！")}));
        QCOMPARE(contacts->recordCount(), 1);
        setCurrentOperator(QStringLiteral("超级用户"));
        ed->N1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("确定删除吗？")});
        QCOMPARE(contacts->recordCount(), 0);
        // One row remains although the panel is empty: the main contact, which the panel leaves
        // out and the delete did not touch.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户联系人] where [客户编号]=:n"), {{QStringLiteral("n"), no}}).toInt(), 1);

        ed->SpeedButton1->click();  // toggles the panel off
        QVERIFY(ed->PageControl2->isHidden());
        // Closing the panel closes its dataset too.
        QVERIFY(!contacts->active());
    }
};

QTEST_MAIN(TestKhxx)
#include "tst_khxx.moc"
