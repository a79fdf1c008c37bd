// The customer page of the main window: the pick list and its filters,
// selecting and clearing a customer with the summary's formats, the tab
// layouts, the notes save, and the page after a restore.
#include "core/mainform.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "customers/customerrecords.h"
#include "platform/dataset.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Runs the customer page of a real main window against a fresh fixture for each test. init()
// stores three customers through InsertCustomer, sets the operator and only then makes the window,
// so each test starts with known rows and nobody selected. The tests act through the widgets, the
// click handlers or the page's own calls, then compare labels, grids, the datasets of fx->dm and
// raw SQL results. Within a test the steps build on each other: search text, filters and the
// chosen customer carry over from one block to the next.
class TestCustomerPage : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Comes from fx->makeWindow() and is valid only between init() and cleanup(), which sets it to
    // null before the fixture goes.
    TmainForm* page = nullptr;
    // Customer numbers as returned by InsertCustomer, because the number is generated and not
    // chosen by the test.
    QString a, b, c;

    // Passes a fixed time instead of the clock, so the generated numbers do not depend on the day
    // the test runs. The join date is a separate value and differs from that day.
    QString add(const QString& name, const QString& phone, double spent, qlonglong points, const QString& join) {
        CustomerValues v;
        v.name = name;
        v.phone = phone;
        v.status = QStringLiteral("活跃");
        v.city = QStringLiteral("北京");
        v.joinDate = join;
        v.totalSpent = spent;
        v.points = points;
        return InsertCustomer(fx->dm, v, QString(), QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    }
    Dataset* pick() { return fx->dm->ADODS_khcx; }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // The phone 138 is also the start of the third customer's 1380, so a search for 138 has
        // two hits.
        a = add(QStringLiteral("甲公司"), QStringLiteral("138"), 0, 120, QStringLiteral("2026-12-01"));
        // The name holds a quote and the characters that SQL or filter patterns may treat as
        // wildcards; it is the only one of the three with any of them.
        b = add(QStringLiteral("O'Neil*%_?["), QStringLiteral("139"), 1234.5, 0, QStringLiteral("2026-12-02"));
        // 0.1 + 0.2 is 0.30000000000000004 as a double, which the summary has to show as 0.3.
        c = add(QStringLiteral("丙公司"), QStringLiteral("1380"), 0.1 + 0.2, 7, QStringLiteral("2026-12-03"));
        setCurrentOperator(QStringLiteral("超级用户"));
        page = fx->makeWindow(mainForm);
    }
    void cleanup() {
        page = nullptr;
        fx.reset();
    }

    void createdEmpty() {
        QVERIFY(page->Label22->text().isEmpty());
        QVERIFY(page->Panel14->isHidden());
        // The number of event types is read from the table, so the test does not depend on how
        // many there are. The box has one entry more, the one for all types at index 0.
        const int types = fx->scalar(QStringLiteral("select count(*) from [事件类型]")).toInt();
        QVERIFY(types > 0);
        QCOMPARE(page->ComboBox1->count(), types + 1);
        QCOMPARE(page->ComboBox1->itemText(0), QStringLiteral("所有类型"));
        QCOMPARE(page->ComboBox1->itemText(1), fx->scalar(QStringLiteral("select [名称] from [事件类型] limit 1")).toString());
        QCOMPARE(page->PageControl1->count(), 9);
        QCOMPARE(page->PageControl1->tabText(8), QStringLiteral("备注信息"));
        // Empty but laid out: the contact tab hides [编号], [客户编号] and [主联系人].
        QVERIFY(fx->dm->ADOQ_khlxr->active());
        // The query is open with kSentinel in place of a customer number, so its columns exist and
        // can be laid out before a customer is chosen.
        QCOMPARE(fx->dm->ADOQ_khlxr->param(QStringLiteral("khbh")).toString(), kSentinel);
        QVERIFY(page->DBGrid3->isColumnHidden(0));
        QVERIFY(page->DBGrid3->isColumnHidden(10));
        QCOMPARE(page->DBGrid3->specifiedWidth(5), 160);
        QVERIFY(page->SpeedButton3->isEnabled());
    }

    void pickListFilters() {
        // Blank search: the whole list, Edit2 emptied.
        page->Edit2->setText(QStringLiteral("old"));
        // Two blanks rather than an empty text: no customer has them in the name, so three rows
        // show that blank input counts as no search.
        page->Edit1->setText(QStringLiteral("  "));
        page->SpeedButton1Click();
        QVERIFY(!page->Panel14->isHidden());
        QVERIFY(page->Edit2->text().isEmpty());
        QCOMPARE(pick()->recordCount(), 3);
        QVERIFY(page->DBGrid9->isColumnHidden(4));
        QCOMPARE(page->DBGrid9->specifiedWidth(3), 150);

        // Wildcard characters and the quote are plain text.
        page->Edit1->setText(QStringLiteral("'Neil*%_?["));
        page->SpeedButton1Click();
        QCOMPARE(pick()->recordCount(), 1);
        QCOMPARE(pick()->asString(QStringLiteral("客户编号")), b);
        // As a wildcard this would match all three customers; one row means it was taken
        // literally.
        page->Edit1->setText(QStringLiteral("%"));
        page->SpeedButton1Click();
        QCOMPARE(pick()->recordCount(), 1);

        // The box searches the whole list again, not within the matches.
        page->Edit1->setText(QStringLiteral("138"));
        page->SpeedButton1Click();
        QCOMPARE(pick()->recordCount(), 2);
        // Typing alone filters, without a button. 139 belongs to a customer outside the two
        // matches for 138, so one row proves that the earlier search was dropped.
        page->Edit2->setText(QStringLiteral("139"));
        QCOMPARE(pick()->recordCount(), 1);
        page->Edit2->clear();
        QCOMPARE(pick()->recordCount(), 3);

        // No match: "确定" and double click do nothing, the list stays.
        page->Edit2->setText(QStringLiteral("无此客户"));
        QCOMPARE(pick()->recordCount(), 0);
        page->BitBtn1Click();
        page->DBGrid9DblClick();
        QVERIFY(!page->Panel14->isHidden());
        QVERIFY(page->Label22->text().isEmpty());

        // "取消": closed without filter, the current customer unchanged.
        page->BitBtn2->click();
        QVERIFY(page->Panel14->isHidden());
        QVERIFY(!pick()->active());
        QVERIFY(!pick()->filtered());
    }

    void pickSelectsWithSummaryFormats() {
        page->SpeedButton2Click();
        // "确定" takes the dataset's current row, so moving the cursor here stands for choosing a
        // row in the grid.
        QVERIFY(pick()->locate(QStringLiteral("客户编号"), b));
        page->BitBtn1->click();
        QVERIFY(page->Panel14->isHidden());
        QVERIFY(!pick()->active());
        QCOMPARE(page->Label22->text(), b);
        QCOMPARE(page->Label23->text(), QStringLiteral("O'Neil*%_?["));
        QCOMPARE(page->Label28->text(), QStringLiteral("￥1234.5"));
        QCOMPARE(page->Label29->text(), QStringLiteral("￥0"));
        QCOMPARE(page->Label30->text(), QStringLiteral("0"));
        QCOMPARE(page->Label38->text(), QStringLiteral("2026-12-02"));
        QCOMPARE(fx->dm->ADOQ_khlxr->param(QStringLiteral("khbh")).toString(), b);

        QVERIFY(page->SelectHubCustomer(c));
        QCOMPARE(page->Label28->text(), QStringLiteral("￥0.3"));  // no float residue
        QCOMPARE(page->Label30->text(), QStringLiteral("7"));
        // A join date stored with midnight is shown as a date only; any other time, as here
        // 08:30:00, is shown in full.
        fx->exec(QStringLiteral("update [客户信息] set [加入日期]='2026-12-03 08:30:00' where [客户编号]=:n"),
                 {{QStringLiteral("n"), c}});
        // Selecting the customer already shown reads the row again, otherwise the label would keep
        // the old date.
        QVERIFY(page->SelectHubCustomer(c));
        QCOMPARE(page->Label38->text(), QStringLiteral("2026-12-03 08:30:00"));

        // An unknown number leaves the page as it was.
        QVERIFY(!page->SelectHubCustomer(QStringLiteral("KH000")));
        QCOMPARE(page->Label22->text(), c);

        // The totals are re-read on request, each one alone.
        fx->exec(QStringLiteral("update [客户信息] set [欠款金额]=5,[客户积分]=9 where [客户编号]=:n"), {{QStringLiteral("n"), c}});
        // Debt and points both changed in the table, but only the debt is asked for, so the points
        // label still shows 7 until the call without a second argument.
        page->RefreshHubTotals(c, TmainForm::HubDebt);
        QCOMPARE(page->Label29->text(), QStringLiteral("￥5"));
        QCOMPARE(page->Label30->text(), QStringLiteral("7"));
        page->RefreshHubTotals(c);
        QCOMPARE(page->Label30->text(), QStringLiteral("9"));
    }

    void refreshTabKeepsItsFilter() {
        QVERIFY(page->SelectHubCustomer(a));
        fx->exec(QStringLiteral("insert into [客户事件] ([客户编号],[客户名称],[事件类型]) values(:n,'甲','拜访'),(:n,'甲','投诉')"),
                 {{QStringLiteral("n"), a}});
        Dataset* events = fx->dm->ADOQ_khsjxx;
        events->setFilter(QStringLiteral("[事件类型]='拜访'"));
        events->setFiltered(true);
        // Of the two new events one matches the filter: a count of two would mean that the refresh
        // lost it. The column layout must also hold after the refresh.
        page->RefreshHubTab(page->DBGrid2, a);
        QCOMPARE(events->recordCount(), 1);
        QVERIFY(page->DBGrid2->isColumnHidden(0));
        QCOMPARE(page->DBGrid2->specifiedWidth(5), 404);
    }

    void notesSave() {
        // No right: refused first, even without a customer.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                "values('李四','类别','修改备注',0)"));
        setCurrentOperator(QStringLiteral("李四"));
        // Drops messages collected so far, since each comparison below expects exactly one.
        fx->takeMessages();
        page->SpeedButton34Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行修改备注操作！")});
        setCurrentOperator(QStringLiteral("超级用户"));
        page->SpeedButton34->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("请先选择客户！")});

        QVERIFY(page->SelectHubCustomer(a));
        page->Memo1->setPlainText(QStringLiteral("  新备注 \n"));
        page->SpeedButton34->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("客户信息保存成功！")});
        QCOMPARE(fx->scalar(QStringLiteral("select [备注信息] from [客户信息] where [客户编号]=:n"), {{QStringLiteral("n"), a}})
                     .toString(),
                 QStringLiteral("新备注"));
        // Only the stored copy is trimmed; the memo keeps the text as typed, blanks and line break
        // included.
        QCOMPARE(page->Memo1->toPlainText(), QStringLiteral("  新备注 \n"));
    }

    void clearedAfterRestore() {
        QVERIFY(page->SelectHubCustomer(a));
        page->ComboBox1->setCurrentIndex(2);
        fx->dm->ADOQ_khsjxx->setFilter(QStringLiteral("[事件类型]='投诉'"));
        fx->dm->ADOQ_khsjxx->setFiltered(true);
        fx->dm->ADOQ_khlxfkmain->setFilter(QStringLiteral("[联系类型]='服务反馈'"));
        fx->dm->ADOQ_khlxfkmain->setFiltered(true);
        page->Edit1->setText(QStringLiteral("甲"));
        page->SpeedButton1Click();
        page->PageControl1->setCurrentIndex(3);

        // Everything above leaves the page in use: a customer, two filters, an open pick list and
        // another tab. The call gets only the data module, yet it has to reset the window's
        // widgets too.
        ClearHubAfterMaintenance(fx->dm);
        for (QLabel* l : {page->Label22, page->Label23, page->Label28, page->Label30, page->Label40})
            QVERIFY(l->text().isEmpty());
        QCOMPARE(page->ComboBox1->currentIndex(), 0);
        // The type box is back on the entry for all types, so a filter left on would hide rows the
        // box claims to show.
        QVERIFY(!fx->dm->ADOQ_khsjxx->filtered());
        QVERIFY(fx->dm->ADOQ_khlxfkmain->filtered());  // the contact-kind filter stays
        QVERIFY(page->Edit1->text().isEmpty());
        QVERIFY(page->Memo1->toPlainText().isEmpty());
        QVERIFY(page->Panel14->isHidden());
        QVERIFY(!pick()->active());
        // Back to the same parameter value as on a newly made page, so no rows of the former
        // customer remain.
        QCOMPARE(fx->dm->ADOQ_khdhsp->param(QStringLiteral("khbh")).toString(), kSentinel);
        QCOMPARE(page->PageControl1->currentIndex(), 3);
    }
};

// Makes a QApplication, which the widgets need before any of them is created.
QTEST_MAIN(TestCustomerPage)
#include "tst_customerpage.moc"
