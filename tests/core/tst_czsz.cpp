// The rights window: one operator's rights at a time, a right toggled by a
// click in its yes/no cell and written at once.
#include "core/czsz.h"
#include "core/mainform.h"
#include "core/session.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QHeaderView>
#include <QtTest>
#include <memory>

// Checks the rights window, where choosing an operator in DBGrid1 reloads that operator's rights
// into DBGrid2. Tests add operators through SQL, call Prepare to load both lists, and then click
// real cells or call the click handlers. Results are compared both in the dataset ADOQ_czqx and in
// the table, so a change that reached only the screen would be noticed.
class TestCzsz : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Creates the employee and then one rights row for each function in 操作权限集合表, all set to 0.
    // Without the second insert the operator would have nothing to toggle.
    void addOperator(const QString& number, const QString& name) {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values (:bh,:xm)"),
                 {{QStringLiteral("bh"), number}, {QStringLiteral("xm"), name}});
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                "select :xm,[系统功能类别],[系统功能名称],0 from [操作权限集合表]"),
                 {{QStringLiteral("xm"), name}});
    }

    // Queries the table instead of the open dataset, which proves that a click was really written.
    int storedRight(const QString& op, const QString& fn) {
        return fx->scalar(QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"),
                          {{QStringLiteral("czry"), op}, {QStringLiteral("gnmc"), fn}})
            .toInt();
    }

    // Counts across all operators, so a write that hit a wrong row shows up as well.
    int grantedCount() { return fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作权限]<>0")).toInt(); }

    // A real click on a cell, as the operator makes it.
    static void clickCell(DBGrid* grid, int row, int col) {
        // The rectangle is in viewport coordinates, so the click goes to the viewport, and it is
        // valid only once the grid is laid out; call showWindow first. A failing QVERIFY here
        // leaves just this helper: the failure is recorded, but the calling test runs on.
        const QRect r = grid->visualRect(grid->model()->index(row, col));
        QVERIFY(r.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Prepare loads the lists before the window appears, and the wait makes sure the grids have
    // their geometry before a click is aimed at them.
    void showWindow() {
        czszForm->Prepare();
        czszForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(czszForm));
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->makeWindow(czszForm);
    }
    void cleanup() { fx.reset(); }

    void noOperatorShowsEmptyLists() {
        czszForm->Prepare();
        Dataset* ops = fx->dm->ADODS_gzry;
        Dataset* rights = fx->dm->ADOQ_czqx;
        QVERIFY(ops->active() && ops->isEmpty());  // 超级用户 is never listed
        QVERIFY(rights->active() && rights->isEmpty());
        // With no operator to choose, the query runs with a name that matches nobody, so the
        // rights list is open but empty.
        QCOMPARE(rights->param(QStringLiteral("czry")).toString(), QStringLiteral("XXXYYYZZZ"));
        // Called directly because empty grids have no cell to click; both handlers must cope with
        // having no current row.
        czszForm->DBGrid1CellClick(0);
        czszForm->DBGrid2CellClick(3);
        QVERIFY(rights->isEmpty());
        QCOMPARE(grantedCount(), 0);
    }

    void firstOperatorLaidOut() {
        addOperator(QStringLiteral("0001"), QStringLiteral("张三"));
        addOperator(QStringLiteral("0002"), QStringLiteral("李四"));
        czszForm->Prepare();
        QCOMPARE(fx->dm->ADODS_gzry->recordCount(), 2);
        QCOMPARE(fx->dm->ADOQ_czqx->param(QStringLiteral("czry")).toString(), QStringLiteral("张三"));
        // 55 is one operator's share; with both operators loaded it would be 110.
        QCOMPARE(fx->dm->ADOQ_czqx->recordCount(), 55);
        DBGrid* g = czszForm->DBGrid2;
        QVERIFY(g->isColumnHidden(0));
        QCOMPARE(g->specifiedWidth(1), 120);
        QCOMPARE(g->specifiedWidth(2), 140);
        QCOMPARE(g->specifiedWidth(3), 86);
        QCOMPARE(czszForm->DBGrid1->specifiedWidth(0), 100);
        QVERIFY(!g->rowSelect() && !czszForm->DBGrid1->rowSelect());
    }

    // Only column 3 toggles, so an odd number of clicks there ends at 1 and an even number at 0.
    // Clicks in columns 1 and 2 must change nothing.
    void clickingRightsCells_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("expected");
        QTest::newRow("category column") << 1 << 1 << 0;
        QTest::newRow("name column") << 2 << 1 << 0;
        QTest::newRow("right once") << 3 << 1 << 1;
        QTest::newRow("right twice") << 3 << 2 << 0;
        QTest::newRow("right three times") << 3 << 3 << 1;
    }
    void clickingRightsCells() {
        QFETCH(int, column);
        QFETCH(int, clicks);
        QFETCH(int, expected);
        addOperator(QStringLiteral("0001"), QStringLiteral("张三"));
        showWindow();
        const QString fn = QStringLiteral("客户资料管理");
        Dataset* rights = fx->dm->ADOQ_czqx;
        QVERIFY(rights->locate(QStringLiteral("系统功能名称"), fn));
        // Remembered both to aim the clicks and to check at the end that writing did not move the
        // current row.
        const int row = rights->row();
        QVERIFY(!HasOperatorRight(fx->dm, QStringLiteral("张三"), fn));
        // For three clicks in column 3 the stored values run 1, 0, 1; in another column the value
        // stays 0.
        for (int i = 0; i < clicks; ++i) {
            clickCell(czszForm->DBGrid2, row, column);
            // Written at once: the table holds the value after each click.
            QCOMPARE(storedRight(QStringLiteral("张三"), fn), i % 2 == 0 && column == 3 ? 1 : 0);
        }
        QCOMPARE(storedRight(QStringLiteral("张三"), fn), expected);
        QCOMPARE(HasOperatorRight(fx->dm, QStringLiteral("张三"), fn), expected == 1);
        // Equals the one toggled right, so no other function was granted along the way.
        QCOMPARE(grantedCount(), expected);
        QCOMPARE(rights->row(), row);
        QCOMPARE(rights->asBool(QStringLiteral("操作权限")), expected == 1);
    }

    void switchingOperators() {
        addOperator(QStringLiteral("0001"), QStringLiteral("张三"));
        addOperator(QStringLiteral("0002"), QStringLiteral("李四"));
        // Set before the window opens, so the reload for 李四 has a granted right to show that 张三
        // lacks.
        fx->exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=1 where [操作人员]='李四' and [系统功能名称]='商品管理'"));
        showWindow();
        clickCell(czszForm->DBGrid1, 1, 0);
        Dataset* rights = fx->dm->ADOQ_czqx;
        QCOMPARE(rights->param(QStringLiteral("czry")).toString(), QStringLiteral("李四"));
        QCOMPARE(rights->recordCount(), 55);
        // Switching reloads the rights, and the hidden column and the widths must survive that.
        QVERIFY(czszForm->DBGrid2->isColumnHidden(0));
        QCOMPARE(czszForm->DBGrid2->specifiedWidth(2), 140);
        QVERIFY(rights->locate(QStringLiteral("系统功能名称"), QStringLiteral("商品管理")));
        QVERIFY(rights->asBool(QStringLiteral("操作权限")));

        // A toggle now writes 李四's row only.
        QVERIFY(rights->locate(QStringLiteral("系统功能名称"), QStringLiteral("数据备份")));
        clickCell(czszForm->DBGrid2, rights->row(), 3);
        QCOMPARE(storedRight(QStringLiteral("李四"), QStringLiteral("数据备份")), 1);
        QCOMPARE(storedRight(QStringLiteral("张三"), QStringLiteral("数据备份")), 0);

        // Going back must fetch 张三's own rows again, where 数据备份 is still off.
        clickCell(czszForm->DBGrid1, 0, 0);
        QCOMPARE(rights->param(QStringLiteral("czry")).toString(), QStringLiteral("张三"));
        QVERIFY(rights->locate(QStringLiteral("系统功能名称"), QStringLiteral("数据备份")));
        QVERIFY(!rights->asBool(QStringLiteral("操作权限")));
    }

    void renamedOperatorHasNoRights() {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('0003','王五')"));
        czszForm->Prepare();
        QCOMPARE(fx->dm->ADODS_gzry->recordCount(), 1);
        QVERIFY(fx->dm->ADOQ_czqx->isEmpty());
        // There is no row to toggle, and the click must not create one: the rights table stays
        // empty.
        czszForm->DBGrid2CellClick(3);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限]")).toInt(), 0);
    }

    void launcherChecksTheRight() {
        addOperator(QStringLiteral("0001"), QStringLiteral("张三"));
        fx->makeWindow(mainForm);
        int shown = 0;
        rejectModals(&shown, czszForm);
        setCurrentOperator(QStringLiteral("张三"));
        mainForm->N27Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行操作权限设置！")});
        QCOMPARE(shown, 0);
        // A refusal must come before any loading, so the operator list is still closed.
        QVERIFY(!fx->dm->ADODS_gzry->active());

        // The right is granted while the same operator stays logged in, and the next click
        // succeeds: it is looked up at each click.
        fx->exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=1 where [操作人员]='张三' and [系统功能名称]='操作权限'"));
        mainForm->N27Click();
        QCOMPARE(shown, 1);
        QVERIFY(fx->takeMessages().isEmpty());
        QCOMPARE(fx->dm->ADOQ_czqx->param(QStringLiteral("czry")).toString(), QStringLiteral("张三"));
    }

    void closingClosesBothLists() {
        addOperator(QStringLiteral("0001"), QStringLiteral("张三"));
        czszForm->Prepare();
        czszForm->reject();
        QVERIFY(!fx->dm->ADOQ_czqx->active());
        QVERIFY(!fx->dm->ADODS_gzry->active());
    }
};

QTEST_MAIN(TestCzsz)
#include "tst_czsz.moc"
