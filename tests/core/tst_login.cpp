// Login, change of shift and change of password: the lists, the checks
// with their messages, what a login sets up and the login-time jobs.
#include "care/mrtx.h"
#include "core/changemm.h"
#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/passwords.h"
#include "core/relogin.h"
#include "core/session.h"
#include "core/splash.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Copies the texts in display order, so a comparison covers order and number as well as content.
QStringList items(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Moves the index and leaves calling the form's handler to the test. If the text is missing, the
// failure is recorded and just this helper returns, with the index unchanged.
void choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

}  // namespace

// Each test gets a fresh fixture with three employees besides the built-in operator; the tests
// differ in whom they choose, what they type and which switches are on.
class TestLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // The password goes in as a hash, the form the operator check compares against; plain text in
    // [密码] would not match at login.
    void addEmployee(const QString& number, const QString& name, const QString& department, const QString& password) {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[所属部门],[密码]) values (:bh,:xm,:bm,:mm)"),
                 {{QStringLiteral("bh"), number},
                  {QStringLiteral("xm"), name},
                  {QStringLiteral("bm"), department},
                  {QStringLiteral("mm"), hashPassword(password)}});
    }

    // There is no where clause, so the switches are set in every row of [用户信息]. The arguments are
    // the lost rule's switch, its limit in days and the daily reminder's switch.
    void setSettings(bool lost, int days, bool daily) {
        fx->exec(QStringLiteral("update [用户信息] set [流失状态]=:a,[流失天数]=:b,[每日提醒]=:c"),
                 {{QStringLiteral("a"), lost}, {QStringLiteral("b"), days}, {QStringLiteral("c"), daily}});
    }

    // The name is appended to the SQL as it stands, so the caller supplies the brackets.
    int count(const QString& table) { return fx->scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // Two employees share 销售部 and one is in 客服部, while 财务部 and 技术部 stay empty. The tests use
        // this for the first name of a department and for a department without anyone.
        addEmployee(QStringLiteral("0001"), QStringLiteral("张三"), QStringLiteral("销售部"), QStringLiteral("zs1"));
        addEmployee(QStringLiteral("0002"), QStringLiteral("李四"), QStringLiteral("销售部"), QStringLiteral("ls2"));
        addEmployee(QStringLiteral("0003"), QStringLiteral("王五"), QStringLiteral("客服部"), QStringLiteral("ww3"));
        // Comes after the employees, because listsAtCreation expects the name list to hold them as
        // soon as the windows exist.
        fx->createWindows();
        // Both login jobs are off by default, so a test that wants one switches it on itself.
        setSettings(false, 30, false);
    }

    void cleanup() {
        // A refused login leaves the splash standing, and it must go before the fixture does.
        delete splashForm;
        fx.reset();
    }

    void listsAtCreation() {
        // Departments are listed even when nobody belongs to them, as 财务部 and 技术部 show here.
        QCOMPARE(items(loginForm->ComboBox1),
                 QStringList({QStringLiteral("所有部门"), QStringLiteral("销售部"), QStringLiteral("客服部"),
                              QStringLiteral("财务部"), QStringLiteral("技术部")}));
        // Employees in the table's order, the built-in operator first.
        QCOMPARE(items(loginForm->ComboBox2),
                 QStringList({QStringLiteral("超级用户"), QStringLiteral("张三"), QStringLiteral("李四"),
                              QStringLiteral("王五")}));
        // The built-in operator is preselected, so entering a password is enough to log in as that
        // operator.
        QCOMPARE(loginForm->ComboBox2->currentIndex(), 0);
        QVERIFY(loginForm->Edit1->text().isEmpty());
        // Nobody is logged in, so no right can be granted yet.
        QVERIFY(loginForm->CurrentOperator.isEmpty());
        QVERIFY(currentOperator().isEmpty());
    }

    void login_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("name");  // empty: the first name shown stays chosen
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("loggedIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("built-in operator") << QStringLiteral("所有部门") << QString() << AppFixture::superPassword()
                                           << QStringLiteral("超级用户") << QString();
        QTest::newRow("department, then name") << QStringLiteral("销售部") << QStringLiteral("李四")
                                               << QStringLiteral("ls2") << QStringLiteral("李四") << QString();
        // No name is picked: the change of department leaves 张三, the first of 销售部, chosen, and zs1
        // is that employee's password.
        QTest::newRow("first name of department") << QStringLiteral("销售部") << QString() << QStringLiteral("zs1")
                                                  << QStringLiteral("张三") << QString();
        // ls2 is a valid password, but of 李四, while 张三 is chosen; the check must go by the chosen
        // name and not by any match in the table.
        QTest::newRow("wrong password") << QStringLiteral("销售部") << QString() << QStringLiteral("ls2") << QString()
                                        << QStringLiteral("您输入的密码不对，不能登录！");
        // The typed password is compared as it is: ww3 would be accepted, ww3 with a blank after
        // it is not.
        QTest::newRow("trailing blank typed") << QStringLiteral("客服部") << QString() << QStringLiteral("ww3 ")
                                              << QString() << QStringLiteral("您输入的密码不对，不能登录！");
        // With no name to choose, the refusal is about the person and not about the password.
        QTest::newRow("department without employees") << QStringLiteral("技术部") << QString() << QStringLiteral("x")
                                                      << QString() << QStringLiteral("查无此人！");
    }

    void login() {
        QFETCH(QString, department);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, loggedIn);
        QFETCH(QString, message);
        // The splash stands behind the login window until a login succeeds.
        splashForm = new TsplashForm;
        splashForm->show();
        loginForm->show();
        choose(loginForm->ComboBox1, department);
        // Called after the index is set and before a name is chosen, since it refills the names
        // for the department.
        loginForm->ComboBox1Change();
        if (!name.isEmpty()) {
            choose(loginForm->ComboBox2, name);
            loginForm->ComboBox2Click();
        }
        QTest::keyClicks(loginForm->Edit1, password);
        loginForm->BitBtn1->click();

        // An empty loggedIn marks a row that must be refused. Then no operator is set, and the
        // login window and the splash stay while the main window stays hidden.
        if (loggedIn.isEmpty()) {
            QCOMPARE(fx->takeMessages(), QStringList{message});
            QVERIFY(currentOperator().isEmpty());
            QVERIFY(loginForm->isVisible());
            QVERIFY(!mainForm->isVisible());
            QVERIFY(splashForm && splashForm->isVisible());
            // The two refusals reset different controls: an empty department takes its own choice
            // back to -1, a wrong password empties the password edit.
            if (message == QStringLiteral("查无此人！")) {
                QCOMPARE(loginForm->ComboBox2->count(), 0);
                QCOMPARE(loginForm->ComboBox1->currentIndex(), -1);
            } else {
                QVERIFY(loginForm->Edit1->text().isEmpty());
            }
            return;
        }
        QVERIFY(fx->takeMessages().isEmpty());
        QVERIFY(!splashForm);  // freed
        QCOMPARE(loginForm->CurrentOperator, loggedIn);
        // The operator is held by the form and by the session, and both must agree after a login.
        QCOMPARE(currentOperator(), loggedIn);
        QVERIFY(!loginForm->isVisible());
        QVERIFY(mainForm->isVisible());
        QCOMPARE(mainForm->windowTitle(), QStringLiteral("Qelvo客户管理系统6.4版     用户名称：本公司"));
        // The leading blank belongs to the panel's text.
        QCOMPARE(mainForm->StatusPanel1->text(), QStringLiteral(" 操作人员：") + loggedIn);
        QCOMPARE(mainForm->StatusPanel2->text(), QStringLiteral(" 本软件使用单位：本公司"));
        // The columns are centred for the width the shown window has.
        const int w = mainForm->SpeedButton43->width();
        // Three button widths are centred and the left column starts at the remainder's half: with
        // buttons of 162 and a panel of 1200 that is (1200 - 486) / 2 = 357.
        QCOMPARE(mainForm->SpeedButton43->x(), (mainForm->Panel16->width() - 3 * w) / 2);
    }

    // The seven digits stand for the weekdays from Monday on, so 1000000 is due on the fixture's
    // day and 0111111 on every other day of the week.
    void loginTimeJobs_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("reminder");  // match text of a weekly reminder, or empty
        QTest::addColumn<bool>("scheduleToday");
        QTest::addColumn<int>("shownPage");     // -1: no window
        QTest::addColumn<int>("todayRows");
        // 2026-12-21 is a Monday.
        QTest::newRow("switch off: nothing touched") << false << QStringLiteral("1000000 08:00:00") << true << -1 << 1;
        // Expects 0 rows: the rebuild takes out the old row and adds none, and with nothing to
        // show no window opens.
        QTest::newRow("nothing due: emptied, no window") << true << QStringLiteral("0111111 08:00:00") << false << -1
                                                         << 0;
        // The time of day does not matter: an item for 23:59 is listed from the login on. The one
        // row left is the new one, as the old one is gone.
        QTest::newRow("due today, any time") << true << QStringLiteral("1000000 23:59:00") << false << 0 << 1;
        // A schedule item opens the window on page 1 and adds no row to [今日提醒], which therefore
        // ends empty.
        QTest::newRow("schedule item only") << true << QString() << true << 1 << 0;
    }

    // Puts an old row, and where asked a reminder and a schedule item, into the tables, then logs
    // in and looks at the window shown and the rows left. With the switch off the old row
    // survives, hence a count of 1.
    void loginTimeJobs() {
        QFETCH(bool, daily);
        QFETCH(QString, reminder);
        QFETCH(bool, scheduleToday);
        QFETCH(int, shownPage);
        QFETCH(int, todayRows);
        setSettings(false, 30, daily);
        // A row of an earlier day, which only a rebuild removes.
        fx->exec(QStringLiteral("insert into [今日提醒] values (99,'KH0','旧客户','每日08:00:00','旧提醒')"));
        if (!reminder.isEmpty())
            fx->exec(QStringLiteral("insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[提醒类型]) "
                                    "values ('每周一 23:59:00',:gs,'KH1','甲公司','回访',2)"),
                     {{QStringLiteral("gs"), reminder}});
        if (scheduleToday)
            fx->exec(QStringLiteral("insert into [客户工作日程] ([事务日期],[事务主题],[事务内容],[业务员]) "
                                    "values ('2026-12-21 15:30:00','拜访','带样品','张三')"));
        // Stays at -1 if no window opens or a different one does, so it doubles as the check on
        // which window came.
        int page = -1;
        int calls = 0;
        // The page is read at the moment of opening, and Rejected is returned without showing
        // anything, so the login runs on to its end.
        dialogs::setModalHook([&](QDialog* d) {
            ++calls;
            if (d == mrtxForm) page = mrtxForm->PageControl1->currentIndex();
            return int(QDialog::Rejected);
        });
        choose(loginForm->ComboBox2, QStringLiteral("超级用户"));
        loginForm->Edit1->setText(AppFixture::superPassword());
        loginForm->BitBtn1Click();
        // A shownPage of -1 stands for no call at all; any page means exactly one window.
        QCOMPARE(calls, shownPage < 0 ? 0 : 1);
        QCOMPARE(page, shownPage);
        QCOMPARE(count(QStringLiteral("[今日提醒]")), todayRows);
    }

    // The same customer is used in both rows, so the switch alone decides between 流失 and 活跃.
    void lostRuleAtLogin_data() {
        QTest::addColumn<bool>("lostSwitch");
        QTest::addColumn<QString>("state");
        QTest::newRow("on") << true << QStringLiteral("流失");
        QTest::newRow("off") << false << QStringLiteral("活跃");
    }

    void lostRuleAtLogin() {
        QFETCH(bool, lostSwitch);
        QFETCH(QString, state);
        setSettings(lostSwitch, 30, false);
        // From 2026-11-21 to the fixture's 2026-12-21 is exactly 30 days, the limit set above, so
        // a customer on the limit already counts as lost.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[最后联系日期],[状态]) "
                                "values ('KH1','甲公司','2026-11-21 23:00:00','活跃')"));
        choose(loginForm->ComboBox2, QStringLiteral("超级用户"));
        loginForm->Edit1->setText(AppFixture::superPassword());
        loginForm->BitBtn1Click();
        QCOMPARE(fx->scalar(QStringLiteral("select [状态] from [客户信息]")).toString(), state);
    }

    void cancelEndsWithoutBackup() {
        // Made before the click, as a spy records just the signals sent after its creation.
        QSignalSpy closed(loginForm, &TLoginForm::closed);
        loginForm->show();
        loginForm->BitBtn2->click();
        QCOMPARE(closed.count(), 1);
        // Cancelling closes the database as well as the window.
        QVERIFY(!fx->dm->mainADOC.isOpen());
    }

    // A refused change must leave the operator who was there before, which is why both refusals
    // expect 超级用户 afterwards.
    void changeOfShift_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("operatorAfter");
        QTest::newRow("other operator") << QStringLiteral("客服部") << QStringLiteral("ww3") << QString()
                                        << QStringLiteral("王五");
        // zs1 belongs to 张三, while 王五 is the name shown for 客服部.
        QTest::newRow("wrong password") << QStringLiteral("客服部") << QStringLiteral("zs1")
                                        << QStringLiteral("输入的密码不正确，不能登录！") << QStringLiteral("超级用户");
        QTest::newRow("department without employees") << QStringLiteral("财务部") << QStringLiteral("ww3")
                                                      << QStringLiteral("查无此人！") << QStringLiteral("超级用户");
    }

    void changeOfShift() {
        QFETCH(QString, department);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, operatorAfter);
        // A real login comes first, so that the form, the session and the status bar all hold an
        // operator for the change to replace.
        loginForm->Edit1->setText(AppFixture::superPassword());
        loginForm->BitBtn1Click();
        // Kept for comparison at the end: a change of shift alters the status panel but not the
        // title.
        const QString caption = mainForm->windowTitle();

        // Stays at -1 if the dialog did not open or opened in the wrong state, which matches
        // neither expected result.
        int result = -1;
        bool cleared = false;  // the control the refusal names was emptied
        dialogs::setModalHook([&](QDialog* d) {
            auto* f = qobject_cast<TreloginForm*>(d);
            if (!f) return int(QDialog::Rejected);
            // Opened afresh: all departments, the first name, no password.
            if (f->ComboBox1->currentText() != QStringLiteral("所有部门") || f->ComboBox2->currentIndex() != 0 ||
                !f->Edit1->text().isEmpty())
                return int(QDialog::Rejected);
            choose(f->ComboBox1, department);
            f->ComboBox1Change();
            f->Edit1->setText(password);
            f->BitBtn1->click();
            // Without a message this takes the second branch, so a completed change must leave the
            // password edit empty too.
            cleared = message == QStringLiteral("查无此人！") ? f->ComboBox2->currentIndex() == -1
                                                              : f->Edit1->text().isEmpty();
            // Hands the result to the opener and keeps it for the checks after the click.
            return result = f->result();
        });
        mainForm->SpeedButton41->click();
        QCOMPARE(fx->takeMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(result, message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(cleared);
        // The operator is held in three places, and a refused change must leave all of them alone.
        QCOMPARE(currentOperator(), operatorAfter);
        QCOMPARE(loginForm->CurrentOperator, operatorAfter);
        QCOMPARE(mainForm->StatusPanel1->text(), QStringLiteral(" 操作人员：") + operatorAfter);
        QCOMPARE(mainForm->windowTitle(), caption);
    }

    // Each row names one password that must work afterwards and one that must not, so a change
    // that did nothing and one that left both valid are both caught.
    void changeOfPassword_data() {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("valid");    // accepted afterwards
        QTest::addColumn<QString>("invalid");  // refused afterwards
        QTest::newRow("changed") << QStringLiteral("ls2") << QStringLiteral("neu9") << QString()
                                 << QStringLiteral("neu9") << QStringLiteral("ls2");
        // The blank is dropped on saving but not on checking: neu9 works afterwards, and the text
        // typed here, with its blank, does not.
        QTest::newRow("trailing blank dropped") << QStringLiteral("ls2") << QStringLiteral("neu9 ") << QString()
                                                << QStringLiteral("neu9") << QStringLiteral("neu9 ");
        // Blanks alone count as empty, and the old password stays in force.
        QTest::newRow("blank new password") << QStringLiteral("ls2") << QStringLiteral("   ")
                                            << QStringLiteral("操作密码不能为空！") << QStringLiteral("ls2")
                                            << QStringLiteral("   ");
        // The old password is compared without trimming, so a single blank after ls2 is enough for
        // the refusal.
        QTest::newRow("wrong old password") << QStringLiteral("ls2 ") << QStringLiteral("neu9")
                                            << QStringLiteral("原密码不正确，不能更改密码！") << QStringLiteral("ls2")
                                            << QStringLiteral("neu9");
    }

    void changeOfPassword() {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, message);
        QFETCH(QString, valid);
        QFETCH(QString, invalid);
        // Set directly and without a login, because the dialog takes its operator from the
        // session; the hook checks that it got this name.
        setCurrentOperator(QStringLiteral("李四"));
        const QString before = fx->scalar(QStringLiteral("select [密码] from [员工信息] where [员工姓名]='李四'")).toString();
        int result = -1;
        QString oldAfter;
        dialogs::setModalHook([&](QDialog* d) {
            auto* f = qobject_cast<TchangemmForm*>(d);
            if (!f || f->OperatorName != QStringLiteral("李四")) return int(QDialog::Rejected);
            f->Edit1->setText(oldPassword);
            f->Edit2->setText(newPassword);
            f->BitBtn1->click();
            // Taken inside the hook, right after the click, to see what the refusal did to the
            // edit.
            oldAfter = f->Edit1->text();
            return result = f->result();
        });
        mainForm->SpeedButton40->click();
        QCOMPARE(fx->takeMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(result, message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (message == QStringLiteral("原密码不正确，不能更改密码！")) QVERIFY(oldAfter.isEmpty());
        const QString after = fx->scalar(QStringLiteral("select [密码] from [员工信息] where [员工姓名]='李四'")).toString();
        // The stored text differs from before exactly when no message came, so a refusal must not
        // write anything.
        QCOMPARE(after == before, !message.isEmpty());
        // Holds for refused rows as well, since addEmployee stored a hash to begin with.
        QVERIFY(after.startsWith(QStringLiteral("pbkdf2-sha256$")));
        // Checked through the program's own password check and not by comparing hashes.
        QCOMPARE(CheckOperatorPassword(fx->dm, QStringLiteral("李四"), valid), PasswordCheck::Accepted);
        QCOMPARE(CheckOperatorPassword(fx->dm, QStringLiteral("李四"), invalid), PasswordCheck::WrongPassword);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
