// The settings window: the settings row saved with its checks, the
// special-points products and the reset of every customer's points.
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/settingsrules.h"
#include "core/xtsz.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Drives the settings window against a database that is set up afresh for each test. init()
// creates the fixture and, through it, the window behind the global xtszForm; the tests then call
// Prepare(), change widgets and press buttons or call the handlers directly. Results are read back
// with SQL through fx->scalar, so a check does not depend on what the window displays. Messages
// are collected with fx->takeMessages(), unless an answering hook records them instead. Tests that
// look at the keyboard focus go through showWindow(), the others work on a window that is never
// shown.
class TestXtsz : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // The column name is joined into the statement because SQL cannot bind an identifier; callers
    // pass fixed names. There is no where clause, so the result is clear just as long as the table
    // holds a single row, which saveWritesRowCaptionAndStatus checks by counting.
    QVariant setting(const QString& column) {
        return fx->scalar(QStringLiteral("select [") + column + QStringLiteral("] from [用户信息]"));
    }
    int specialCount() { return fx->scalar(QStringLiteral("select count(*) from [商品积分]")).toInt(); }

    // Call it before Prepare(), which opens the product list; a row inserted later would not be in
    // the list already loaded.
    void addProduct(const QString& number, const QString& name, double price) {
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预设单价]) values (:bh,:mc,:dj)"),
                 {{QStringLiteral("bh"), number}, {QStringLiteral("mc"), name}, {QStringLiteral("dj"), price}});
    }

    // QApplication::focusWidget() stays null while no window of the program is active, so focus
    // tests must wait here first. A failing QVERIFY returns from this helper, not from the calling
    // test.
    void showWindow() {
        xtszForm->Prepare();
        xtszForm->show();
        QApplication::setActiveWindow(xtszForm);
        QVERIFY(QTest::qWaitForWindowActive(xtszForm));
    }

private slots:
    // The fixture has to exist before the window, which is made through it.
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->makeWindow(xtszForm);
    }
    void cleanup() { fx.reset(); }

    void openingFillsFromTheRow() {
        // One opening covers both states of the switches: points on, so Edit5 and SpeedButton3 are
        // usable, and lost-customer status off, so Edit8 is not. The NULL phone must arrive as an
        // empty box.
        fx->exec(QStringLiteral("update [用户信息] set [公司电话]=NULL,[消费积分]=2.5,[启用积分]=1,[流失状态]=0,[流失天数]=45"));
        // Leftovers of an earlier visit: text in the points and search boxes and the second page.
        // Prepare() has to put back 1, an empty text and page 0.
        xtszForm->Edit7->setText(QStringLiteral("9"));
        xtszForm->Edit6->setText(QStringLiteral("x"));
        xtszForm->PageControl1->setCurrentIndex(1);
        xtszForm->Prepare();
        QCOMPARE(xtszForm->Edit1->text(), QStringLiteral("本公司"));
        QCOMPARE(xtszForm->Edit2->text(), QString());
        QCOMPARE(xtszForm->Edit5->text(), QStringLiteral("2.5"));
        QCOMPARE(xtszForm->Edit8->text(), QStringLiteral("45"));
        QCOMPARE(xtszForm->Edit7->text(), QStringLiteral("1"));
        QCOMPARE(xtszForm->Edit6->text(), QString());
        QVERIFY(xtszForm->CheckBox1->isChecked() && !xtszForm->CheckBox2->isChecked());
        // 每日提醒 is not in the update above, so this is the value of the row the fixture starts
        // with.
        QVERIFY(xtszForm->CheckBox5->isChecked());
        QVERIFY(xtszForm->Edit5->isEnabled() && xtszForm->SpeedButton3->isEnabled());
        QVERIFY(!xtszForm->Edit8->isEnabled());
        QCOMPARE(xtszForm->PageControl1->currentIndex(), 0);
        // The settings row is closed once its values are in the widgets, while the two lists stay
        // open for the grids.
        QVERIFY(!fx->dm->ADODS_yhxx->active());
        QVERIFY(fx->dm->ADODS_jfsp->active() && fx->dm->ADODS_spjf->active());
        QVERIFY(!fx->dm->ADODS_jfsp->filtered());
        QCOMPARE(xtszForm->DBGrid1->specifiedWidth(1), 145);
        QCOMPARE(xtszForm->DBGrid2->specifiedWidth(2), 50);

        // After opening, the enabled state must follow the boxes at once: CheckBox1 governs Edit5
        // and SpeedButton3, CheckBox2 governs Edit8.
        xtszForm->CheckBox1->setChecked(false);
        QVERIFY(!xtszForm->Edit5->isEnabled() && !xtszForm->SpeedButton3->isEnabled());
        xtszForm->CheckBox2->setChecked(true);
        QVERIFY(xtszForm->Edit8->isEnabled());
    }

    void launcherChecksTheRight() {
        fx->makeWindow(mainForm);
        int shown = 0;
        // Stands in for the user: a modal window is turned away at once and counted in shown, so
        // N23Click() returns instead of waiting.
        rejectModals(&shown, xtszForm);
        setCurrentOperator(QStringLiteral("张三"));  // no rights rows at all
        mainForm->N23Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行系统设置操作！")});
        QCOMPARE(shown, 0);
        setCurrentOperator(QStringLiteral("超级用户"));
        mainForm->N23Click();
        QCOMPARE(shown, 1);
        // The test never calls Prepare() here, so a filled Edit1 shows that the launcher does it
        // before opening the window.
        QCOMPARE(xtszForm->Edit1->text(), QStringLiteral("本公司"));
    }

    void saveWritesRowCaptionAndStatus() {
        fx->makeWindow(mainForm);
        xtszForm->Prepare();
        // The blanks around the name and the phone must be gone in the row, and the caption and
        // status text below must use the trimmed name too.
        xtszForm->Edit1->setText(QStringLiteral("  远景科技  "));
        xtszForm->Edit2->setText(QStringLiteral(" 010-1234 "));
        xtszForm->Edit3->setText(QStringLiteral("www.example.com"));
        xtszForm->Edit4->setText(QStringLiteral("北京路1号"));
        xtszForm->CheckBox1->setChecked(false);  // the amount is saved all the same
        xtszForm->Edit5->setText(QStringLiteral("12.5"));
        xtszForm->CheckBox2->setChecked(true);
        xtszForm->Edit8->setText(QString());  // empty → 1
        xtszForm->CheckBox3->setChecked(true);
        xtszForm->CheckBox4->setChecked(true);
        xtszForm->CheckBox5->setChecked(false);
        // finished is emitted during the click, so the spy has to be connected before it.
        QSignalSpy closed(xtszForm, &QDialog::finished);
        QTest::mouseClick(xtszForm->BitBtn1, Qt::LeftButton);

        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("系统设置保存成功！")});
        QCOMPARE(closed.count(), 1);
        // A save must update the existing row; a second one would make the reads through setting()
        // ambiguous.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [用户信息]")).toInt(), 1);
        QCOMPARE(setting(QStringLiteral("公司名称")).toString(), QStringLiteral("远景科技"));
        QCOMPARE(setting(QStringLiteral("公司电话")).toString(), QStringLiteral("010-1234"));
        QCOMPARE(setting(QStringLiteral("公司网址")).toString(), QStringLiteral("www.example.com"));
        QCOMPARE(setting(QStringLiteral("联系地址")).toString(), QStringLiteral("北京路1号"));
        QCOMPARE(setting(QStringLiteral("启用积分")).toInt(), 0);
        QCOMPARE(setting(QStringLiteral("消费积分")).toDouble(), 12.5);
        QCOMPARE(setting(QStringLiteral("流失状态")).toInt(), 1);
        // The emptied box was saved as 1, neither as 0 nor as the 30 that the row held before.
        QCOMPARE(setting(QStringLiteral("流失天数")).toInt(), 1);
        QCOMPARE(setting(QStringLiteral("销售审核")).toInt(), 1);
        QCOMPARE(setting(QStringLiteral("欠款业绩")).toInt(), 1);
        QCOMPARE(setting(QStringLiteral("每日提醒")).toInt(), 0);
        // The main window takes over the new name at once, without being opened again.
        QCOMPARE(mainForm->windowTitle(), QStringLiteral("Qelvo客户管理系统6.4版     用户名称：远景科技"));
        QCOMPARE(mainForm->StatusPanel2->text(), QStringLiteral(" 本软件使用单位：远景科技"));
        // Closing after a save also closes both lists, just as cancelling does.
        QVERIFY(!fx->dm->ADODS_jfsp->active() && !fx->dm->ADODS_spjf->active());
    }

    // No main window is made in this test, so the save must manage without a caption and status
    // bar to update. The empty amount is stored as 1 although ParseMoneyPerPoint refuses an empty
    // text, so the replacement has to happen in the window's own code.
    void saveWithoutMainWindow() {
        xtszForm->Prepare();
        xtszForm->Edit5->setText(QString());  // empty → 1
        xtszForm->BitBtn1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("系统设置保存成功！")});
        QCOMPARE(setting(QStringLiteral("消费积分")).toDouble(), 1.0);
    }

    // page is the tab on which the refused edit sits and to which the save must switch: 0 for the
    // company name, 1 for the amounts and days.
    void refusedSaves_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");
        // Three blanks trim to nothing and therefore count as an empty name.
        QTest::newRow("blank company") << "Edit1" << "   " << "公司名称不能为空！" << 0;
        QTest::newRow("zero per point") << "Edit5" << "0" << "消费积分金额必须是大于0的数字！" << 1;
        QTest::newRow("zero with point") << "Edit5" << "0.00" << "消费积分金额必须是大于0的数字！" << 1;
        QTest::newRow("two points") << "Edit5" << "1.2.3" << "消费积分金额必须是大于0的数字！" << 1;
        // Stored with four decimals, 0.00001 would become the divisor 0.
        QTest::newRow("below a stored decimal") << "Edit5" << "0.00001" << "消费积分金额必须是大于0的数字！" << 1;
        const char* days = "流失天数必须是0到36500之间的整数！";
        // The rows fail for different reasons: 99999999999 lies beyond 2147483647 and does not
        // convert to an int, 99999999 converts but is out of range, and 36501 is the first value
        // above the limit.
        QTest::newRow("days beyond int") << "Edit8" << "99999999999" << days << 1;
        QTest::newRow("days huge") << "Edit8" << "99999999" << days << 1;
        QTest::newRow("days just over") << "Edit8" << "36501" << days << 1;
        QTest::newRow("days negative") << "Edit8" << "-5" << days << 1;
    }
    void refusedSaves() {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, page);
        showWindow();
        // The edit is found by object name, so the widgets must carry the names of their members.
        auto* box = xtszForm->findChild<QLineEdit*>(edit);
        QVERIFY(box);
        // Both switches go on so that Edit5 and Edit8 are enabled; a disabled edit could not take
        // the focus checked below.
        xtszForm->CheckBox1->setChecked(true);
        xtszForm->CheckBox2->setChecked(true);
        // A valid change beside the bad one. If the save wrote fields before finishing its checks,
        // this address would turn up in the row.
        xtszForm->Edit4->setText(QStringLiteral("改过的地址"));
        // Starts on the opposite page, 1 - 1 = 0 or 1 - 0 = 1, so the page comparison below can
        // pass just when the refusal itself switched pages.
        xtszForm->PageControl1->setCurrentIndex(1 - page);
        box->setText(text);
        QSignalSpy closed(xtszForm, &QDialog::finished);
        xtszForm->BitBtn1Click();
        QCOMPARE(fx->takeMessages(), QStringList{message});
        QCOMPARE(closed.count(), 0);
        QCOMPARE(xtszForm->PageControl1->currentIndex(), page);
        QCOMPARE(QApplication::focusWidget(), box);
        // Nothing written.
        QCOMPARE(setting(QStringLiteral("联系地址")).toString(), QString());
        // These are the starting values of the row: 1 per point, 30 days and the company name 本公司.
        QCOMPARE(setting(QStringLiteral("消费积分")).toDouble(), 1.0);
        QCOMPARE(setting(QStringLiteral("流失天数")).toInt(), 30);
        QCOMPARE(setting(QStringLiteral("公司名称")).toString(), QStringLiteral("本公司"));
    }

    void numberEditsPutOneBack() {
        showWindow();
        xtszForm->CheckBox1->setChecked(true);
        xtszForm->CheckBox2->setChecked(true);
        // The rule applies when the focus leaves the edit, before a save is attempted. The page is
        // set again in each round because a widget on a hidden page cannot take the focus.
        for (QLineEdit* e : {xtszForm->Edit5, xtszForm->Edit7, xtszForm->Edit8}) {
            xtszForm->PageControl1->setCurrentIndex(1);
            e->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), e);
            e->clear();
            // The search box serves as the place to go, since it has no number rule of its own.
            // The focus comparisons poll because the change may need the event loop.
            xtszForm->Edit6->setFocus();  // leave the edit
            QTRY_COMPARE(QApplication::focusWidget(), xtszForm->Edit6);
            QCOMPARE(e->text(), QStringLiteral("1"));
        }
    }

    void cancelWritesNothing() {
        xtszForm->Prepare();
        xtszForm->Edit1->setText(QStringLiteral("别的公司"));
        xtszForm->CheckBox5->setChecked(false);
        // The filter is set on the dataset directly while the search box stays empty, so closing
        // must switch it off without relying on the box's text.
        fx->dm->ADODS_jfsp->setFilter(QStringLiteral("[编号] like '*x*'"));
        fx->dm->ADODS_jfsp->setFiltered(true);
        QTest::mouseClick(xtszForm->BitBtn2, Qt::LeftButton);
        QCOMPARE(setting(QStringLiteral("公司名称")).toString(), QStringLiteral("本公司"));
        QCOMPARE(setting(QStringLiteral("每日提醒")).toInt(), 1);
        QVERIFY(!fx->dm->ADODS_jfsp->filtered());
        QVERIFY(!fx->dm->ADODS_jfsp->active() && !fx->dm->ADODS_spjf->active());
        QVERIFY(fx->takeMessages().isEmpty());
    }

    void specialPointsProducts() {
        addProduct(QStringLiteral("P001"), QStringLiteral("苹果"), 5);
        addProduct(QStringLiteral("P002"), QStringLiteral("香蕉"), 3);
        addProduct(QStringLiteral("P010"), QStringLiteral("橙子"), 4);
        // Opened after the inserts so that the list holds the three products, and nothing else, as
        // the count shows.
        xtszForm->Prepare();
        Dataset* products = fx->dm->ADODS_jfsp;
        Dataset* special = fx->dm->ADODS_spjf;
        QCOMPARE(products->recordCount(), 3);

        // Rows count from 0, so this is P002. The product list follows the product numbers: P001,
        // P002, P010.
        products->moveTo(1);
        xtszForm->Edit7->setText(QStringLiteral("3"));
        // A real click also proves that the button is connected; later steps call the handler
        // directly.
        QTest::mouseClick(xtszForm->SpeedButton1, Qt::LeftButton);
        QCOMPARE(special->recordCount(), 1);
        // Number and name come from the current product row, the 3 from Edit7.
        QCOMPARE(fx->scalar(QStringLiteral("select [编号]||'/'||[商品名称]||'/'||[积分] from [商品积分]")).toString(),
                 QStringLiteral("P002/香蕉/3"));
        QVERIFY(fx->takeMessages().isEmpty());

        // The same product again, also by a double click on the product list.
        xtszForm->DBGrid1DblClick();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("此特殊商品的积分已存在！")});
        QCOMPARE(specialCount(), 1);

        // Empty points box → 1 point per unit.
        products->moveTo(2);
        xtszForm->Edit7->clear();
        xtszForm->SpeedButton1Click();
        // The 1 is also put into the box, so the user sees what was stored.
        QCOMPARE(xtszForm->Edit7->text(), QStringLiteral("1"));
        QCOMPARE(fx->scalar(QStringLiteral("select [积分] from [商品积分] where [编号]='P010'")).toInt(), 1);

        // Points beyond the integer range add nothing.
        products->moveTo(0);
        // P001 is not in the special list yet, so the range of the points is the reason left for
        // the refusal. 99999999999 is above 2147483647.
        xtszForm->Edit7->setText(QStringLiteral("99999999999"));
        xtszForm->SpeedButton1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("积分数必须是0到2147483647之间的整数！")});
        QCOMPARE(specialCount(), 2);
        // A product already in the list is reported as such, whatever the points box holds.
        products->moveTo(1);
        // Edit7 still holds 99999999999. Getting the duplicate message instead of the range
        // message fixes the order of the two checks.
        xtszForm->SpeedButton1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("此特殊商品的积分已存在！")});
        QCOMPARE(specialCount(), 2);

        // The search narrows the product list; a list filtered to nothing adds nothing.
        xtszForm->Edit6->setText(QStringLiteral(" 香 "));
        // The text is trimmed to 香 and found inside the name 香蕉.
        QCOMPARE(products->recordCount(), 1);
        QCOMPARE(products->asString(QStringLiteral("编号")), QStringLiteral("P002"));
        // Found in the number without regard to case: p01 is part of P010, but not of P001 or
        // P002.
        xtszForm->Edit6->setText(QStringLiteral("p01"));
        QCOMPARE(products->recordCount(), 1);
        xtszForm->Edit6->setText(QStringLiteral("无此商品"));
        QVERIFY(products->isEmpty());
        xtszForm->Edit7->setText(QStringLiteral("2"));
        // With no current product there is nothing to add, and the handler is expected to return
        // without a message.
        xtszForm->SpeedButton1Click();
        QCOMPARE(specialCount(), 2);
        QVERIFY(fx->takeMessages().isEmpty());
        xtszForm->Edit6->clear();
        QCOMPARE(products->recordCount(), 3);

        // Deleting asks first; only OK deletes.
        special->first();
        // P002 is the current row here. After the later OK just P010 remains, which shows that the
        // current row is deleted and not the whole list.
        answerMessages(dialogs::Cancel);
        xtszForm->SpeedButton2Click();
        QCOMPARE(specialCount(), 2);
        QStringList asked;
        // Takes the place of the Cancel answer and records the question, so asked covers the
        // second attempt alone.
        answerQuestions(dialogs::Ok, &asked);
        QTest::mouseClick(xtszForm->SpeedButton2, Qt::LeftButton);
        QCOMPARE(asked, QStringList{QStringLiteral("删除后将不能恢复，确定删除吗？")});
        QCOMPARE(specialCount(), 1);
        QCOMPARE(fx->scalar(QStringLiteral("select [编号] from [商品积分]")).toString(), QStringLiteral("P010"));

        // Written at once: cancelling the window keeps them.
        xtszForm->BitBtn2Click();
        QCOMPARE(specialCount(), 1);

        // Deleting from an empty list asks nothing.
        fx->exec(QStringLiteral("delete from [商品积分]"));
        // The cancel above closed the lists, so they must be opened again for the button to meet
        // an open but empty one.
        xtszForm->Prepare();
        // The recording hook is still in force and would append here if a question were asked.
        asked.clear();
        xtszForm->SpeedButton2Click();
        QVERIFY(asked.isEmpty());
    }

    void pointsReset() {
        // The three customers differ in state and points. 流失 and 停顿 customers must be reset like
        // the active one, and the NULL must become a real 0.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[状态],[客户积分]) values "
                                "('KH1','甲','活跃',120),('KH2','乙','流失',35),('KH3','丙','停顿',NULL)"));
        fx->exec(QStringLiteral("insert into [商品积分] values ('P001','苹果',2)"));
        xtszForm->Prepare();
        answerMessages(dialogs::Cancel);
        xtszForm->SpeedButton3Click();
        // sum() skips the NULL, so the untouched total is 120 + 35 = 155.
        QCOMPARE(fx->scalar(QStringLiteral("select sum([客户积分]) from [客户信息]")).toInt(), 155);

        QStringList asked;
        answerMessages(dialogs::Ok, &asked);
        QSignalSpy closed(xtszForm, &QDialog::finished);
        xtszForm->SpeedButton3Click();
        QCOMPARE(asked, QStringList{QStringLiteral("确定要把所有客户的积分清零吗？")});
        // NULL is not equal to 0 in SQL, so a count of 3 needs the third customer's NULL to have
        // been overwritten.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户信息] where [客户积分]=0")).toInt(), 3);
        // The reset concerns customers' points; the special-points products stay, and the window
        // remains open.
        QCOMPARE(specialCount(), 1);
        QCOMPARE(closed.count(), 0);
    }

    void moneyPerPointRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "10" << true << 10.0;
        QTest::newRow("fraction") << "2.5" << true << 2.5;
        QTest::newRow("small") << "0.01" << true << 0.01;
        // Rounded to four decimals, 0.00005 becomes 0.0001, the smallest amount that still works
        // as a divisor.
        QTest::newRow("smallest stored") << "0.00005" << true << 0.0001;
        // 0.00001 rounds to 0.0000. The check therefore has to look at the rounded value, as the
        // typed one is greater than 0.
        QTest::newRow("rounds to zero") << "0.00001" << false << 0.0;
        QTest::newRow("zero") << "0" << false << 0.0;
        QTest::newRow("negative") << "-3" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        // Refused by the rule itself; that an empty box means 1 is decided by the window.
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void moneyPerPointRule() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(ParseMoneyPerPoint(text, &v), ok);
        // The value counts on success alone. QCOMPARE compares doubles with a small tolerance, so
        // 0.0001 need not match to the last bit.
        if (ok) QCOMPARE(v, value);
    }
};

// Provides main() with an application object. The include after it is needed because a Q_OBJECT
// class defined in a .cpp file has its meta-object code in the .moc file.
QTEST_MAIN(TestXtsz)
#include "tst_xtsz.moc"
