// The daily reminder window: which page it opens on, its grids, the
// blinking picture and what each way of closing writes.
#include "care/mrtx.h"
#include "care/reminderrules.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/grid.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

// Checks the reminder window by putting rows into the reminder and schedule tables, rebuilding the
// day's reminders and calling the form's Prepare(), which the helper prepare() does in that order.
// The two data-driven tests then look at the page, the grids and the tick box, or close the window
// and read the stored switch back from the database. The blinking test needs no rows and calls the
// timer's handler itself. Dates are fixed to 2026-12-21 in both the schedule row and the rebuild,
// and they have to stay equal.
class TestMrtx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Reads without a condition, just as closing() updates without one: the switch is handled as
    // one value for the program, not one per operator.
    int dailySwitch() { return fx->scalar(QStringLiteral("select [每日提醒] from [用户信息]")).toInt(); }

    // A reminder of type 5 is due on every day, so it appears whatever date the rebuild is given.
    // The first text is the one shown to the user, the second the bare time.
    void addDailyReminder() {
        fx->exec(QStringLiteral("insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[提醒类型]) "
                                "values ('每日09:30:00','09:30:00','KH1','甲公司','回访',5)"));
    }
    // The date must match the one passed to the rebuild in prepare(), or the schedule page would
    // stay empty.
    void addScheduleToday() {
        fx->exec(QStringLiteral("insert into [客户工作日程] ([事务日期],[事务主题],[事务内容],[业务员]) "
                                "values ('2026-12-21 00:00:00','拜访','带样品','张三')"));
    }

    // What the login does before showing the window.
    void prepare() {
        // The rebuild comes first because Prepare() chooses its page from what is due today. A
        // failed check here leaves this helper only, and the calling test goes on.
        QVERIFY(RebuildTodayReminders(fx->dm, QDate(2026, 12, 21)));
        // Clearing the box beforehand proves that the tick found in opening() is set by Prepare()
        // and is not left over.
        mrtxForm->CheckBox1->setChecked(false);
        mrtxForm->Prepare();
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
    }

    void cleanup() { fx.reset(); }

    void opening_data() {
        QTest::addColumn<bool>("reminder");
        QTest::addColumn<bool>("schedule");
        QTest::addColumn<int>("page");
        // The first page wins whenever there is a reminder. The schedule page opens first only
        // when it alone has rows, so "both" gives page 0 again.
        QTest::newRow("reminders only") << true << false << 0;
        QTest::newRow("schedule only") << false << true << 1;
        QTest::newRow("both") << true << true << 0;
    }

    void opening() {
        QFETCH(bool, reminder);
        QFETCH(bool, schedule);
        QFETCH(int, page);
        if (reminder) addDailyReminder();
        if (schedule) addScheduleToday();
        prepare();
        QCOMPARE(mrtxForm->PageControl1->currentIndex(), page);
        QCOMPARE(mrtxForm->PageControl1->tabText(0), QStringLiteral("今日提醒"));
        QCOMPARE(mrtxForm->PageControl1->tabText(1), QStringLiteral("今日工作日程"));
        QVERIFY(mrtxForm->CheckBox1->isChecked());

        DBGrid* g1 = mrtxForm->DBGrid1;
        // The page without rows is still checked for its grid, which must be empty but keep its
        // column widths.
        QCOMPARE(g1->model()->rowCount(), reminder ? 1 : 0);
        QVERIFY(g1->isColumnHidden(0));
        QVERIFY(g1->isColumnHidden(1));
        QCOMPARE(g1->specifiedWidth(2), 120);
        QCOMPARE(g1->specifiedWidth(3), 120);
        QCOMPARE(g1->specifiedWidth(4), 150);
        DBGrid* g2 = mrtxForm->DBGrid2;
        QCOMPARE(g2->model()->rowCount(), schedule ? 1 : 0);
        QCOMPARE(g2->specifiedWidth(0), 120);
        QCOMPARE(g2->specifiedWidth(1), 190);
        QCOMPARE(g2->specifiedWidth(2), 80);
    }

    void blinking() {
        QCOMPARE(mrtxForm->Timer1->interval(), 600);
        // The timer already runs once the windows are created; Prepare() has not been called in
        // this test.
        QVERIFY(mrtxForm->Timer1->isActive());
        // The picture's starting state is taken as found, and the checks ask for a change against
        // it. isHidden() is used because isVisible() would be false for any child of a window that
        // is not shown.
        const bool hidden = mrtxForm->Image1->isHidden();
        // Called directly instead of waiting 600 ms. The timer itself cannot fire in between, as
        // no events are processed here.
        mrtxForm->Timer1Timer();
        QCOMPARE(mrtxForm->Image1->isHidden(), !hidden);
        mrtxForm->Timer1Timer();
        QCOMPARE(mrtxForm->Image1->isHidden(), hidden);
    }

    void closing_data() {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("switchBefore");
        QTest::addColumn<int>("switchAfter");
        QTest::addColumn<QString>("operatorName");
        const QString super = QStringLiteral("超级用户");
        // In both rows for the super user's button the switch starts at the opposite of the
        // expected value, so the result can only come from a write.
        QTest::newRow("button, unticked") << true << false << 1 << 0 << super;
        QTest::newRow("button, ticked writes true") << true << true << 0 << 1 << super;
        // The box is unticked, which the button would store as 0. The switch staying at 1 shows
        // that closing the window this way does not store the box.
        QTest::newRow("close box writes nothing") << false << false << 1 << 1 << super;
        // The switch is guarded by "系统设置": without it the box rests and nothing is written.
        QTest::newRow("operator without the right") << true << false << 1 << 1 << QStringLiteral("李四");
        QTest::newRow("operator with the right") << true << false << 1 << 0 << QStringLiteral("王五");
    }

    void closing() {
        QFETCH(bool, byButton);
        QFETCH(bool, ticked);
        QFETCH(int, switchBefore);
        QFETCH(int, switchAfter);
        QFETCH(QString, operatorName);
        // Both employees exist, but the next insert grants the right to 王五 alone. The super user
        // needs no such row.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E1','李四'),('E2','王五')"));
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('王五','系统设置',1)"));
        // Operator, switch and rows are set before prepare(), so the window is prepared under the
        // conditions of the data row.
        setCurrentOperator(operatorName);
        fx->exec(QStringLiteral("update [用户信息] set [每日提醒]=:v"), {{QStringLiteral("v"), switchBefore}});
        addDailyReminder();
        addScheduleToday();
        prepare();
        QCOMPARE(mrtxForm->CheckBox1->isEnabled(), operatorName != QStringLiteral("李四"));
        // The window must really be shown, otherwise the later check that it is no longer visible
        // would prove nothing.
        mrtxForm->show();
        // Has to follow prepare(), which ticks the box. setChecked() also works on a disabled box,
        // so for 李四 the box ends up unticked while the switch must stay at 1: the write itself is
        // guarded, not just the control.
        mrtxForm->CheckBox1->setChecked(ticked);
        if (byButton)
            mrtxForm->BitBtn1->click();
        else
            mrtxForm->close();
        QVERIFY(!mrtxForm->isVisible());
        QCOMPARE(dailySwitch(), switchAfter);
        // Both lists must be closed whichever way the window was left.
        QVERIFY(!fx->dm->ADODS_jrtx->active());
        QVERIFY(!fx->dm->ADOQ_jrgz->active());
    }
};

QTEST_MAIN(TestMrtx)
#include "tst_mrtx.moc"
