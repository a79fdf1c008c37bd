// The customer page's tab buttons: the order of their checks, the openers
// of the editors with their refresh of the tab, the total-correcting
// deletes, the two tab filters across customers, and the wired reminder
// buttons.
#include "care/htxx.h"
#include "care/khtx.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "customers/jfdhsp.h"
#include "customers/khsj.h"
#include "customers/khwhfy.h"
#include "customers/lxfkhf.h"
#include "customers/lxrxx.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Clicks the customer page's tab buttons and calls its grid and menu handlers, then checks the
// result in the database, in the page's datasets and in the message texts caught by hooks. Before
// a test runs, init builds a new fixture, seeds two customers and takes the operator 超级用户; the
// test then selects a customer with SelectHubCustomer, because the handlers work on that
// selection. Editors open modally, so the hook that fills or rejects them has to be installed
// before the click. The click returns after the hook has closed the editor, and by then the tab
// should already show the change.
const QString kSuper = QStringLiteral("超级用户");
const QString kA = QStringLiteral("KH202612010001");
const QString kB = QStringLiteral("KH202612010002");

// Keys are written without the colon of the placeholder, so "n" binds :n. A name given twice keeps
// its last value, since insert replaces.
QVariantMap p(std::initializer_list<std::pair<QString, QVariant>> list) {
    QVariantMap m;
    for (const auto& [k, v] : list) m.insert(k, v);
    return m;
}

}  // namespace

// QtTest calls init and cleanup around every test and every data row, so the 20 rows of
// checksInOrder each start with unselected customers and empty tabs.
class TestCustomerTabs : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Filled through the pointer that init gives to answerMessages. A test clears it before a
    // click to compare that click's messages alone.
    QStringList texts;

    // A table name cannot be a bound parameter, so it is pasted into the statement; callers pass
    // fixed names.
    int count(const QString& table) {
        return fx->scalar(QStringLiteral("select count(*) from [") + table + QStringLiteral("]")).toInt();
    }
    // Reads the stored row directly rather than the page's dataset, so a total is checked as saved
    // and not merely as displayed.
    QVariant customerColumn(const QString& col, const QString& no = kA) {
        return fx->scalar(QStringLiteral("select [") + col + QStringLiteral("] from [客户信息] where [客户编号]=:n"),
                          p({{"n", no}}));
    }
    // Runs 'act' inside the next modal window instead of a person.
    void inModal(std::function<void(QDialog*)> act) {
        // The window's result is read after 'act' has run, so pressing the form's own button
        // inside 'act' decides it. A failing QCOMPARE in there returns from the lambda alone: the
        // remaining steps are skipped, but the test function itself carries on.
        dialogs::setModalHook([act](QDialog* d) {
            act(d);
            return int(d->result());
        });
    }

private slots:
    void init() {
        // The windows must exist before a test reads globals such as mainForm or htxxForm.
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(kSuper);
        // 王五 is the salesman of both customers, and his department 销售部 is expected later in a
        // saved contact record. 钱七 plays the operator without rights.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[所属部门]) values('E1','王五','销售部'),('E2','钱七','')"));
        // The numbers are starting points for later sums: 250 in costs and 40 points for kA. kB
        // has no entries in the tabs, which gives checksInOrder its empty tab.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[业务员],[维护费用],[客户积分],[最后联系日期]) values "
                                "(:a,'甲公司','王五',250,40,'2026-12-01 08:00:00'),(:b,'乙商行','王五',0,0,null)"),
                 p({{"a", kA}, {"b", kB}}));
        texts.clear();
        answerMessages(dialogs::Ok, &texts);
    }
    void cleanup() { fx.reset(); }

    // The second column is spliced into the refusal text, and its leading 添加 also tells the test
    // to expect an editor. The last column is false for the plain deletes, but true for the cost
    // and exchange deletes, which correct a total of the customer.
    void checksInOrder_data() {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("needsCustomer");
        QTest::newRow("add contact") << "SpeedButton6" << "添加联系反馈回访" << true;
        QTest::newRow("modify contact") << "SpeedButton7" << "修改联系反馈回访" << true;
        QTest::newRow("delete contact") << "SpeedButton8" << "删除联系反馈回访" << false;
        QTest::newRow("add event") << "SpeedButton10" << "添加客户事件" << true;
        QTest::newRow("modify event") << "SpeedButton11" << "修改客户事件" << true;
        QTest::newRow("delete event") << "SpeedButton12" << "删除客户事件" << false;
        QTest::newRow("add person") << "SpeedButton13" << "添加相关联系人" << true;
        QTest::newRow("modify person") << "SpeedButton14" << "修改相关联系人" << true;
        QTest::newRow("delete person") << "SpeedButton15" << "删除相关联系人" << false;
        QTest::newRow("add reminder") << "SpeedButton22" << "添加客户提醒" << true;
        QTest::newRow("modify reminder") << "SpeedButton23" << "修改客户提醒" << true;
        QTest::newRow("delete reminder") << "SpeedButton24" << "删除客户提醒" << false;
        QTest::newRow("add contract") << "SpeedButton25" << "添加合同文档" << true;
        QTest::newRow("modify contract") << "SpeedButton26" << "修改合同文档" << true;
        QTest::newRow("delete contract") << "SpeedButton27" << "删除合同文档" << false;
        QTest::newRow("add cost") << "SpeedButton28" << "添加维护费用" << true;
        QTest::newRow("modify cost") << "SpeedButton29" << "修改维护费用" << true;
        QTest::newRow("delete cost") << "SpeedButton30" << "删除维护费用" << true;
        QTest::newRow("exchange") << "SpeedButton32" << "添加积分兑换商品" << true;
        QTest::newRow("delete exchange") << "SpeedButton33" << "删除积分兑换商品" << true;
    }
    // Clicks the same button three times: without the right, with the right but no customer, and
    // with a customer whose tab is empty. For "delete contact" this gives one refusal, then
    // silence, then silence with no window.
    void checksInOrder() {
        QFETCH(QString, handler);
        QFETCH(QString, right);
        QFETCH(bool, needsCustomer);
        auto* button = mainForm->findChild<QToolButton*>(handler);
        QVERIFY(button);
        // click() does nothing on a disabled button, and the steps that expect silence would then
        // pass without running the handler.
        QVERIFY(button->isEnabled());
        int shown = 0;
        // The counter runs over all three clicks and is compared at the end. An add button that
        // opened its editor before checking the customer would end at 2 instead of 1.
        rejectModals(&shown);
        // Without the right the refusal comes first, even with no customer.
        setCurrentOperator(QStringLiteral("钱七"));
        button->click();
        // Comparing the whole list also proves that no second message follows the refusal.
        QCOMPARE(texts, QStringList{QStringLiteral("对不起，您无权进行") + right + QStringLiteral("操作！")});
        // With it: the customer check, or for a plain delete the empty tab.
        texts.clear();
        // The right stays granted for the third click as well.
        setCurrentOperator(kSuper);
        button->click();
        QCOMPARE(texts, needsCustomer ? QStringList{QStringLiteral("请先选择客户！")} : QStringList{});
        // A chosen customer with an empty tab: the modify and delete handlers stop silently.
        QVERIFY(mainForm->SelectHubCustomer(kB));
        texts.clear();
        button->click();
        // Adding needs no current record, so an empty tab still opens the editor; modifying and
        // deleting have nothing to work on.
        const bool adds = right.startsWith(QStringLiteral("添加"));
        QCOMPARE(texts, QStringList{});
        QCOMPARE(shown, adds ? 1 : 0);
    }

    // The row is stored under the name 旧名 while the customer is called 甲公司. The editor must show
    // the customer's present name, not the copy kept in the contract.
    void contractButtons() {
        fx->exec(QStringLiteral("insert into [客户合同] ([合同日期],[合同名称],[客户编号],[客户名称],[合同金额]) values "
                                "('2026-12-01 00:00:00','合同一',:a,'旧名',500)"),
                 p({{"a", kA}}));
        QVERIFY(mainForm->SelectHubCustomer(kA));
        inModal([](QDialog*) {
            QCOMPARE(htxxForm->Edit1->text(), QStringLiteral("甲公司"));
            QCOMPARE(htxxForm->Edit2->text(), QStringLiteral("合同一"));
            QCOMPARE(htxxForm->CallerCode, 1);
            QCOMPARE(htxxForm->windowTitle(), QStringLiteral("修改合同文档"));
            htxxForm->Edit2->setText(QStringLiteral("合同二"));
            // Saves and closes the window from inside the hook, so DBGrid6DblClick goes on as
            // after a confirmed edit.
            htxxForm->BitBtn1->click();
        });
        mainForm->DBGrid6DblClick();
        // Reads the page's own dataset, so the new name appears here only if the opener reread the
        // tab after the save.
        QCOMPARE(fx->dm->ADOQ_khhtmain->asString(QStringLiteral("合同名称")), QStringLiteral("合同二"));
        inModal([](QDialog*) {
            QCOMPARE(htxxForm->windowTitle(), QStringLiteral("添加合同文档"));
            QCOMPARE(htxxForm->CustomerNo, kA);
            htxxForm->Edit2->setText(QStringLiteral("合同三"));
            htxxForm->BitBtn1->click();
        });
        // The first contract is now 合同二, and the add brings 合同三 beside it, hence two records.
        mainForm->SpeedButton25->click();
        QCOMPARE(fx->dm->ADOQ_khhtmain->recordCount(), 2);
    }

    void contactRecordThroughThePage() {
        QVERIFY(mainForm->SelectHubCustomer(kA));
        mainForm->N37Click();  // the kind filter stays through the save
        inModal([](QDialog*) {
            // isVisibleTo tells whether the control would show once its form does, so the check
            // does not depend on the form being on screen.
            QVERIFY(!lxfkhfForm->DateEdit2->isVisibleTo(lxfkhfForm));
            QCOMPARE(lxfkhfForm->Label4->text(), QStringLiteral("甲公司"));
            // This choice is stored as 客户回访, as the query below confirms. If the refresh filtered
            // on another kind, the tab would count 0 records.
            lxfkhfForm->RadioButton3->setChecked(true);
            lxfkhfForm->Edit1->setText(QStringLiteral("回访一"));
            lxfkhfForm->BitBtn1->click();
        });
        mainForm->SpeedButton6->click();
        QCOMPARE(fx->dm->ADOQ_khlxfkmain->recordCount(), 1);
        // Neither name nor department was typed: 王五 is the customer's salesman and 销售部 his
        // department. With || a null part makes the whole result null, so the comparison also
        // shows that all three columns are filled.
        QCOMPARE(fx->scalar(QStringLiteral("select [业务员]||'|'||[所属部门]||'|'||[联系类型] from [客户联系反馈]")).toString(),
                 QStringLiteral("王五|销售部|客户回访"));
        // Moved on from the seeded 2026-12-01 08:00:00. A literal time can match only because the
        // tests run on a fixed clock.
        QCOMPARE(customerColumn(QStringLiteral("最后联系日期")).toString(), QStringLiteral("2026-12-21 10:00:00"));

        // The modify opener: an unknown kind is a quotation, "否" hides the date.
        fx->exec(QStringLiteral("update [客户联系反馈] set [联系类型]='', [重要程度]='紧急'"));
        // Drops the kind filter, under which a record with an empty kind would not be listed.
        mainForm->N40Click();
        // The update went straight to the database, so the tab has to be reread before the opener
        // takes its values from it.
        mainForm->RefreshHubTab(mainForm->DBGrid1, kA);
        rejectModals();
        mainForm->DBGrid1DblClick();
        // A rejected window keeps its fields, so they can be checked after the handler has
        // returned.
        QVERIFY(lxfkhfForm->RadioButton4->isChecked());
        QVERIFY(lxfkhfForm->RadioButton6->isChecked());
        QVERIFY(!lxfkhfForm->DateEdit2->isVisibleTo(lxfkhfForm));
        // -1 means no entry is selected: a stored value missing from the list is not replaced by
        // the first entry.
        QCOMPARE(lxfkhfForm->ComboBox1->currentIndex(), -1);
        QCOMPARE(lxfkhfForm->AddMode, 0);
        QCOMPARE(lxfkhfForm->windowTitle(), QStringLiteral("修改联系回访反馈"));
    }

    void contactPersonOpeners() {
        QVERIFY(mainForm->SelectHubCustomer(kA));
        inModal([](QDialog*) {
            // No birthday is offered as today; the reminder waits for the box.
            QVERIFY(lxrxxForm->DateEdit1->text().isEmpty());
            QVERIFY(lxrxxForm->CheckBox1->isVisibleTo(lxrxxForm));
            QVERIFY(!lxrxxForm->Edit6->isEnabled());
            QCOMPARE(lxrxxForm->ComboBox1->itemText(0), QStringLiteral("全体人员"));
            lxrxxForm->Edit1->setText(QStringLiteral("李四"));
            lxrxxForm->Edit2->setText(QStringLiteral("138"));
            // click() emits clicked as a person's click would; setChecked would not.
            lxrxxForm->CheckBox1->click();
            lxrxxForm->BitBtn1->click();
        });
        mainForm->SpeedButton13->click();
        QCOMPARE(fx->dm->ADOQ_khlxr->recordCount(), 1);
        // The box was clicked but the birthday left empty: the person is saved without a reminder,
        // and the birthday is stored as null, not as today.
        QCOMPARE(count(QStringLiteral("客户提醒")), 0);
        QVERIFY(fx->scalar(QStringLiteral("select [生日] from [客户联系人]")).isNull());

        rejectModals();
        mainForm->DBGrid3DblClick();
        // Reminder controls belong to adding a person; the modify opener hides them on the same
        // form.
        QVERIFY(!lxrxxForm->CheckBox1->isVisibleTo(lxrxxForm));
        QVERIFY(!lxrxxForm->Edit6->isVisibleTo(lxrxxForm));
        QCOMPARE(lxrxxForm->Edit1->text(), QStringLiteral("李四"));
        QCOMPARE(lxrxxForm->windowTitle(), QStringLiteral("修改联系人"));
    }

    void eventFromThePage() {
        QVERIFY(mainForm->SelectHubCustomer(kA));
        inModal([](QDialog*) {
            QVERIFY(!khsjForm->SpeedButton1->isVisibleTo(khsjForm));
            // When the page opens the event editor, the pick button is hidden and the name edit
            // has this width.
            QCOMPARE(khsjForm->Edit1->width(), 328);
            // A double click on the name still picks another customer ...
            khsjForm->Edit1DblClick();
            // 乙 occurs in 乙商行 but not in 甲公司, so the search leaves one customer to pick.
            khsjForm->Edit2->setText(QStringLiteral("乙"));
            khsjForm->BitBtn3->click();
            khsjForm->Memo1->setPlainText(QStringLiteral("来访"));
            khsjForm->BitBtn1->click();
        });
        mainForm->SpeedButton10->click();
        // ... who gets the event; the page's tab stays on its own customer.
        QCOMPARE(fx->scalar(QStringLiteral("select [客户编号] from [客户事件]")).toString(), kB);
        QCOMPARE(fx->dm->ADOQ_khsjxx->param(QStringLiteral("khbh")).toString(), kA);
        // Zero is right because the event went to kB. The query above rules out the other
        // explanation, that nothing was saved.
        QCOMPARE(fx->dm->ADOQ_khsjxx->recordCount(), 0);
    }

    // Both filters must survive a change of customer. Each customer has one 服务反馈 contact among
    // two, so a kept filter gives 1 and a lost one gives 2.
    void tabFiltersAcrossCustomers() {
        fx->exec(QStringLiteral("insert into [客户联系反馈] ([客户编号],[添加日期],[主题],[联系类型]) values "
                                "(:a,'2026-12-01 00:00:00','一','服务反馈'),(:a,'2026-12-02 00:00:00','二','业务联系'),"
                                "(:b,'2026-12-03 00:00:00','三','服务反馈'),(:b,'2026-12-04 00:00:00','四','客户回访')"),
                 p({{"a", kA}, {"b", kB}}));
        fx->exec(QStringLiteral("insert into [客户事件] ([客户编号],[事件时间],[事件类型],[内容]) values "
                                "(:a,'2026-12-01 00:00:00','会议','x'),(:a,'2026-12-02 00:00:00','其它','y'),"
                                "(:b,'2026-12-03 00:00:00','会议','z'),(:b,'2026-12-04 00:00:00','会议','w')"),
                 p({{"a", kA}, {"b", kB}}));
        QVERIFY(mainForm->SelectHubCustomer(kA));
        mainForm->N36Click();
        const int meeting = mainForm->ComboBox1->findText(QStringLiteral("会议"));
        // findText gives -1 for a missing entry, and index 0 is the entry that lifts the filter,
        // so a usable kind lies above 0.
        QVERIFY(meeting > 0);
        mainForm->ComboBox1->setCurrentIndex(meeting);
        QCOMPARE(fx->dm->ADOQ_khsjxx->recordCount(), 2);  // setting from code does not filter
        // Qt emits activated for a person's choice and not for setCurrentIndex, so the test has to
        // emit it itself.
        emit mainForm->ComboBox1->activated(meeting);
        QCOMPARE(fx->dm->ADOQ_khlxfkmain->recordCount(), 1);
        QCOMPARE(fx->dm->ADOQ_khsjxx->recordCount(), 1);
        QVERIFY(mainForm->SelectHubCustomer(kB));
        QCOMPARE(fx->dm->ADOQ_khlxfkmain->recordCount(), 1);
        // A count of 1 would fit kA's row 一 as well; the subject proves that the row is kB's.
        QCOMPARE(fx->dm->ADOQ_khlxfkmain->asString(QStringLiteral("主题")), QStringLiteral("三"));
        QCOMPARE(fx->dm->ADOQ_khsjxx->recordCount(), 2);
        mainForm->N40Click();
        mainForm->ComboBox1->setCurrentIndex(0);
        emit mainForm->ComboBox1->activated(0);
        QCOMPARE(fx->dm->ADOQ_khlxfkmain->recordCount(), 2);
        QCOMPARE(fx->dm->ADOQ_khsjxx->recordCount(), 2);
    }

    // Follows two totals there and back: costs 250 + 100 = 350 and, after the delete, 250 again;
    // points 40 - 30 = 10 and, after the delete, 40 again.
    void costsAndPointsThroughThePage() {
        fx->exec(QStringLiteral("insert into [商品积分] ([编号],[商品名称],[积分]) values('P1','茶杯',30)"));
        QVERIFY(mainForm->SelectHubCustomer(kA));
        inModal([](QDialog*) {
            khwhfyForm->CurrencyEdit1->setValue(100);
            khwhfyForm->BitBtn1->click();
        });
        mainForm->SpeedButton28->click();
        QCOMPARE(customerColumn(QStringLiteral("维护费用")).toDouble(), 350.0);
        QCOMPARE(fx->dm->ADOQ_khwhfy->recordCount(), 1);
        QCOMPARE(fx->scalar(QStringLiteral("select [业务员] from [客户维护费用]")).toString(), QStringLiteral("王五"));

        QStringList asked;
        // The delete asks first, so the answer has to be in place before the click.
        answerQuestions(dialogs::Ok, &asked);
        mainForm->SpeedButton30->click();
        QCOMPARE(customerColumn(QStringLiteral("维护费用")).toDouble(), 250.0);
        QCOMPARE(fx->dm->ADOQ_khwhfy->recordCount(), 0);

        inModal([](QDialog*) {
            QCOMPARE(jfdhspForm->Label7->text(), QStringLiteral("40 分"));
            // P1 is the one product seeded, so index 0 is the cup for 30 points. The emitted
            // signal is what fills Edit1.
            jfdhspForm->ComboBox1->setCurrentIndex(0);
            emit jfdhspForm->ComboBox1->activated(0);
            QCOMPARE(jfdhspForm->Edit1->text(), QStringLiteral("30"));
            jfdhspForm->BitBtn1->click();
        });
        mainForm->SpeedButton32->click();
        QCOMPARE(customerColumn(QStringLiteral("客户积分")).toInt(), 10);
        // The points are also shown on the page, and the label has to follow the stored value
        // without a new selection of the customer.
        QCOMPARE(mainForm->Label30->text(), QStringLiteral("10"));
        QCOMPARE(fx->dm->ADOQ_khdhsp->recordCount(), 1);

        // Still holds the question of the cost delete above.
        asked.clear();
        mainForm->SpeedButton33->click();
        QCOMPARE(asked, QStringList{QStringLiteral("删除后将恢复原来积分，确定删除吗？")});
        QCOMPARE(customerColumn(QStringLiteral("客户积分")).toInt(), 40);
        QCOMPARE(mainForm->Label30->text(), QStringLiteral("40"));
        QCOMPARE(fx->dm->ADOQ_khdhsp->recordCount(), 0);
    }

    void reminderButtons() {
        // The format column holds seven digits from Monday to Sunday and then the time: 1010100 is
        // Monday, Wednesday and Friday, the same days as in 每周一三五.
        fx->exec(QStringLiteral("insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[提醒类型],[提醒对象]) values "
                                "('每周一三五 09:00:00','1010100 09:00:00',:a,'甲公司','周会',2,'全体人员')"),
                 p({{"a", kA}}));
        QVERIFY(mainForm->SelectHubCustomer(kA));
        inModal([](QDialog*) {
            // Digit n drives the box of day n: digits 1, 3 and 5 are set, digit 2 is not.
            QVERIFY(khtxForm->CheckBox1->isChecked());
            QVERIFY(!khtxForm->CheckBox2->isChecked());
            QVERIFY(khtxForm->CheckBox3->isChecked());
            QVERIFY(khtxForm->CheckBox5->isChecked());
            // The part after the blank in the stored format.
            QCOMPARE(khtxForm->MaskEdit2->text(), QStringLiteral("09:00:00"));
            QCOMPARE(khtxForm->Edit1->text(), QStringLiteral("甲公司"));
            QCOMPARE(khtxForm->CallerCode, 1);
            khtxForm->Memo1->setPlainText(QStringLiteral("周会改"));
            khtxForm->BitBtn1->click();
        });
        mainForm->DBGrid5DblClick();
        QCOMPARE(fx->dm->ADOQ_khtxmain->asString(QStringLiteral("提醒内容")), QStringLiteral("周会改"));

        QStringList asked;
        answerQuestions(dialogs::Ok, &asked);
        // With a record in the tab the delete does ask, unlike the silent stop on an empty tab in
        // checksInOrder.
        mainForm->SpeedButton24->click();
        QCOMPARE(asked, QStringList{QStringLiteral("删除后将不能恢复，确定删除吗？")});
        QCOMPARE(count(QStringLiteral("客户提醒")), 0);
    }
};

QTEST_MAIN(TestCustomerTabs)
#include "tst_customertabs.moc"
