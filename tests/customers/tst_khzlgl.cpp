// The customer management list: its launchers and rights, the two pages
// after a launch, the fuzzy search and the advanced query with quotes and
// wildcard characters, the classification tree, both printed reports, the
// delete with the customer page, and the clean-up on close.
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "customers/customerrecords.h"
#include "customers/khflxxreport.h"
#include "customers/khzlgjcx.h"
#include "customers/khzlgl.h"
#include "customers/khzlreport.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

// Runs the customer list window against a database seeded afresh for each test with three
// customers, whose names, join dates, phones and amounts tell them apart in the expected lists and
// sums. init inserts the rows before it creates the windows; launch() then opens the list through
// the main form while a hook answers the modal dialog at once, so a test can call handlers or
// click buttons and read the results. The first page pairs ADODS_khxx with ADOQ_khxsqd1 and
// Panel11, the tree page pairs ADODS_khxxfl with ADOQ_khxsqd2 and Panel10. Expected date ranges
// end on 2026-12-21.
class TestKhzlgl : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Not owned here: init reads it again from khzlglForm after createWindows, since each test
    // gets a new fixture.
    TkhzlglForm* w = nullptr;
    // Customer numbers returned by the insert, in seeding order: a is 甲公司, b is O'Brien [x]%, c is
    // 丙公司.
    QString a, b, c;

    // Stores one customer through the program's own InsertCustomer and returns the number it
    // assigned, which the tests use as the key for later updates, lookups and deletes.
    QString add(const QString& name, const QString& join, const QString& status, const QString& type,
                const QString& phone, const QString& address, double spent, const QString& lastProduct) {
        CustomerValues v;
        v.name = name;
        v.joinDate = join;
        v.status = status;
        v.type = type;
        v.stage = QStringLiteral("初次接触");
        v.phone = phone;
        v.address = address;
        v.totalSpent = spent;
        const QString no = InsertCustomer(fx->dm, v, QString(), QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
        // The last product sold is written by a separate update, keyed by the new number. The
        // tree's 产品销售 leaves depend on this value: b gets 手机 and counts as sold to, while a and c
        // get an empty one.
        fx->exec(QStringLiteral("update [客户信息] set [最后销售产品名称]=:p where [客户编号]=:n"),
                 {{QStringLiteral("p"), lastProduct}, {QStringLiteral("n"), no}});
        return no;
    }
    Dataset* list() { return fx->dm->ADODS_khxx; }
    Dataset* classes() { return fx->dm->ADODS_khxxfl; }
    // Launches through N7 and leaves the window prepared as shown.
    void launch() {
        // The hook returns without calling reject(), so the window's closing work does not run:
        // filters, open datasets and the tree stay readable after N7Click. Tests that need the
        // closed state call FormClose themselves.
        dialogs::setModalHook([](QDialog*) { return int(QDialog::Rejected); });
        mainForm->N7Click();
    }
    // Finds a tree item by its captions: no group gives the root, a group alone gives the group,
    // and an unknown group or leaf gives nullptr. It needs a launch first, because the root must
    // exist, and items must be looked up again after another launch, which rebuilds the tree.
    QTreeWidgetItem* node(const QString& group, const QString& leaf = QString()) {
        QTreeWidgetItem* root = w->TreeView1->topLevelItem(0);
        if (group.isEmpty()) return root;
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem* g = root->child(i);
            if (g->text(0) != group) continue;
            if (leaf.isEmpty()) return g;
            for (int j = 0; j < g->childCount(); ++j)
                if (g->child(j)->text(0) == leaf) return g->child(j);
        }
        return nullptr;
    }
    // Collects the names by row number in the dataset's present order, so a comparison checks the
    // filter and the sorting together.
    QStringList names(Dataset* d) {
        QStringList out;
        for (int r = 0; r < d->recordCount(); ++r) out << d->valueAt(r, d->fieldIndex(QStringLiteral("客户名称"))).toString();
        return out;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        // The doubled quote stores the type as it's. It has to be there before b is added with
        // that type, and it gives both the query's combo and the tree a value that would break a
        // filter built without escaping.
        fx->exec(QStringLiteral("insert into [客户类型] ([名称]) values('it''s')"));
        a = add(QStringLiteral("甲公司"), QStringLiteral("2026-12-20"), QStringLiteral("流失"), QStringLiteral("普通客户"),
                QStringLiteral("13812"), QStringLiteral("上海"), 100, QString());
        // b is the odd one out: its name holds a quote, brackets and a percent sign, and its join
        // date 2026-11-01 lies before the default 30-day range, so it appears only where the dates
        // are widened or do not apply.
        b = add(QStringLiteral("O'Brien [x]%"), QStringLiteral("2026-11-01"), QStringLiteral("活跃"), QStringLiteral("it's"),
                QStringLiteral("0755"), QStringLiteral("深圳"), 50.5, QStringLiteral("手机"));
        c = add(QStringLiteral("丙公司"), QStringLiteral("2026-12-21"), QStringLiteral("活跃"), QStringLiteral("普通客户"),
                QStringLiteral("020"), QStringLiteral("北京138路"), 20, QString());
        // The only sale in the data belongs to a. Since a has no last product name, it still falls
        // under 未曾销售 in the tree, which shows that the leaf does not go by this table.
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[客户名称],[销售单号],[应收金额]) values(:n,'甲','XS1',10)"),
                 {{QStringLiteral("n"), a}});
        fx->createWindows();
        w = khzlglForm;
        setCurrentOperator(QStringLiteral("超级用户"));
    }
    void cleanup() { fx.reset(); }

    void launchersCheckTheirRights() {
        // Three functions are denied by a 0 in 操作权限, one row for each function name that the
        // launchers below ask about.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                "values('李四','类别','客户资料管理',0),('李四','类别','客户管理',0),('李四','类别','添加客户',0)"));
        setCurrentOperator(QStringLiteral("李四"));
        int shown = 0;
        dialogs::setModalHook([&shown](QDialog*) {
            ++shown;
            return int(QDialog::Rejected);
        });
        // Discards whatever was collected so far, so that the comparison below sees the refusals
        // of these six launches alone, in click order: two for 客户资料管理, one for 客户管理, three for
        // 添加客户.
        fx->takeMessages();
        mainForm->N7->trigger();
        mainForm->SpeedButton43->click();
        mainForm->SpeedButton4->click();
        mainForm->SpeedButton35->click();
        mainForm->SpeedButton5->click();
        w->SpeedButton1Click();  // the list's "添加" is the same function
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), (QStringList{QStringLiteral("对不起，您无权进行客户资料管理！"),
                                                 QStringLiteral("对不起，您无权进行客户资料管理！"),
                                                 QStringLiteral("对不起，您无权进行客户管理操作！"),
                                                 QStringLiteral("对不起，您无权进行添加客户操作！"),
                                                 QStringLiteral("对不起，您无权进行添加客户操作！"),
                                                 QStringLiteral("对不起，您无权进行添加客户操作！")}));
        // The same buttons now have to open their windows, which proves that the refusals came
        // from the rights and not from unconnected buttons.
        setCurrentOperator(QStringLiteral("超级用户"));
        QStringList opened;
        dialogs::setModalHook([&opened](QDialog* d) {
            opened << d->objectName();
            return int(QDialog::Rejected);
        });
        mainForm->SpeedButton4->click();
        mainForm->SpeedButton5->click();
        QCOMPARE(opened, (QStringList{QStringLiteral("khzlglForm"), QStringLiteral("khxxForm")}));
    }

    void launchFillsBothPages() {
        // Filters and texts of an earlier opening do not survive it.
        launch();
        // Narrows the list to one row before closing; the count of 3 after the second launch then
        // shows that both the text and its filter were dropped.
        w->Edit1->setText(QStringLiteral("甲"));
        w->SpeedButton9Click();
        w->FormClose();
        launch();
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(list()->recordCount(), 3);
        QCOMPARE(w->DBGrid1->specifiedWidth(2), 150);
        QCOMPARE(w->DBGrid1->specifiedWidth(16), 150);
        QCOMPARE(w->Panel11->text(), QStringLiteral("    [甲公司]销售清单"));
        QCOMPARE(fx->dm->ADOQ_khxsqd1->recordCount(), 1);
        // The last 30 days up to today, newest join date first.
        QCOMPARE(names(classes()), (QStringList{QStringLiteral("丙公司"), QStringLiteral("甲公司")}));
        // Thirty days back from 2026-12-21 is 2026-11-21, so c (12-21) and a (12-20) are inside
        // and b (11-01) is not.
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QVERIFY(w->DBGrid3->isColumnHidden(9));
        QCOMPARE(w->Panel10->text(), QStringLiteral("    [丙公司]销售清单"));
        QCOMPARE(w->NodeLeaf, QStringLiteral("所有客户"));
        QTreeWidgetItem* root = w->TreeView1->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("所有客户"));
        QCOMPARE(root->childCount(), 4);
        QCOMPARE(node(QStringLiteral("客户状态"))->childCount(), 3);
        // Compared with the table's own count, not a fixed number, because the fixture's types and
        // the it's added in init both become leaves.
        QCOMPARE(node(QStringLiteral("客户类型"))->childCount(),
                 fx->scalar(QStringLiteral("select count(*) from [客户类型]")).toInt());
        QVERIFY(node(QStringLiteral("产品销售"), QStringLiteral("未曾销售")));
        QVERIFY(node(QStringLiteral("客户状态"))->isExpanded());

        // Closing switches the filters off and closes the four sets.
        w->FormClose();
        for (Dataset* d : {list(), classes(), fx->dm->ADOQ_khxsqd1, fx->dm->ADOQ_khxsqd2}) QVERIFY(!d->active());
        QVERIFY(!list()->filtered());
        QVERIFY(!classes()->filtered());
        // The tree is rebuilt by every launch, not added to.
        launch();
        QCOMPARE(w->TreeView1->topLevelItemCount(), 1);
    }

    void searchesTakeTextLiterally() {
        launch();
        const struct {
            QString text;
            // 138 is found in a's phone 13812 and in c's address 北京138路, so more than the name is
            // searched. An underscore finds nothing because it is not a wildcard here. The blank
            // text comes last on purpose: it restores all three rows, with 甲公司 current for the
            // caption check after the loop.
            QStringList found;
        } cases[] = {
            {QStringLiteral("138"), {QStringLiteral("甲公司"), QStringLiteral("丙公司")}},
            {QStringLiteral("'Brien [x]%"), {QStringLiteral("O'Brien [x]%")}},
            {QStringLiteral("_"), {}},
            {QStringLiteral("  "), {QStringLiteral("甲公司"), QStringLiteral("O'Brien [x]%"), QStringLiteral("丙公司")}},
        };
        w->Edit1->setText(QStringLiteral("138"));
        QCOMPARE(list()->recordCount(), 3);  // typing alone does not search
        for (const auto& t : cases) {
            w->Edit1->setText(t.text);
            w->SpeedButton9->click();
            QCOMPARE(names(list()), t.found);
        }
        QCOMPARE(w->Panel11->text(), QStringLiteral("    [甲公司]销售清单"));

        // The advanced query: every combo on "全部" filters by join date alone.
        auto query = [this](std::function<void(TkhzlgjcxForm*)> set) {
            dialogs::setModalHook([set](QDialog* d) {
                auto* q = qobject_cast<TkhzlgjcxForm*>(d);
                if (!q) return int(QDialog::Rejected);
                set(q);
                // The handler settles the dialog's result, which is passed on as the modal answer
                // so that the list form sees the same outcome as after a real click.
                q->BitBtn1Click();
                return q->result();
            });
            w->SpeedButton5->click();
        };
        query([](TkhzlgjcxForm* q) {
            QCOMPARE(q->ComboBox1->itemText(0), QStringLiteral("全部"));
            QCOMPARE(q->ComboBox2->count(), 4);
            QCOMPARE(q->DateEdit1->text(), QStringLiteral("2026-11-21"));
        });
        QCOMPARE(names(list()), (QStringList{QStringLiteral("甲公司"), QStringLiteral("丙公司")}));
        query([](TkhzlgjcxForm* q) {
            q->DateEdit1->setText(QStringLiteral("2026-01-01"));
            q->ComboBox1->setCurrentText(QStringLiteral("it's"));
        });
        QCOMPARE(names(list()), QStringList{QStringLiteral("O'Brien [x]%")});
        QCOMPARE(w->Panel11->text(), QStringLiteral("    [O'Brien [x]%]销售清单"));
        // Finding a also shows that the dialog starts afresh: a is a 普通客户, so the type it's left
        // over from the previous query would give an empty list.
        query([](TkhzlgjcxForm* q) { q->ComboBox2->setCurrentText(QStringLiteral("流失")); });
        QCOMPARE(names(list()), QStringList{QStringLiteral("甲公司")});
        // The filter stays across the editor's reloads.
        ReloadCustomerList(fx->dm);
        QCOMPARE(list()->recordCount(), 1);
    }

    void treeClassesAndTheirReport() {
        launch();
        w->PageControl1->setCurrentIndex(1);
        w->TreeView1MouseDown(node(QStringLiteral("客户状态"), QStringLiteral("流失")));
        QCOMPARE(names(classes()), QStringList{QStringLiteral("甲公司")});
        QCOMPARE(w->NodeGroup, QStringLiteral("客户状态"));
        QCOMPARE(w->Panel10->text(), QStringLiteral("    [甲公司]销售清单"));
        // A group changes nothing but the sales pane.
        w->TreeView1MouseDown(node(QStringLiteral("客户状态")));
        QCOMPARE(names(classes()), QStringList{QStringLiteral("甲公司")});
        QCOMPARE(w->NodeLeaf, QStringLiteral("流失"));
        w->TreeView1MouseDown(nullptr);
        QCOMPARE(w->NodeLeaf, QStringLiteral("流失"));

        QPointer<QWidget> preview;
        dialogs::setModelessHook([&preview](QWidget* p) { preview = p; });
        w->SpeedButton11->click();
        QCOMPARE(khflxxreportForm->QRLabel1->text(), QStringLiteral("客户状态为“流失”的客户信息"));
        QCOMPARE(khflxxreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
        QCOMPARE(khflxxreportForm->QRLabel12->text(), QStringLiteral("记录：1"));
        QVERIFY(qobject_cast<TMavoPreview*>(preview.data()));
        delete preview.data();

        // A leaf with a quote; "未曾销售" ignores the dates; the name search drops a class.
        w->TreeView1MouseDown(node(QStringLiteral("客户类型"), QStringLiteral("it's")));
        QCOMPARE(classes()->recordCount(), 0);  // joined before the window
        QCOMPARE(w->Panel10->text(), QStringLiteral("    销售清单"));
        // With no current customer the sales query is still given a key, kSentinel, in place of
        // the number of the customer shown before.
        QCOMPARE(fx->dm->ADOQ_khxsqd2->param(QStringLiteral("khbh")).toString(), kSentinel);
        w->TreeView1MouseDown(node(QStringLiteral("产品销售"), QStringLiteral("未曾销售")));
        QCOMPARE(names(classes()), (QStringList{QStringLiteral("丙公司"), QStringLiteral("甲公司")}));
        // b is listed although it joined on 2026-11-01 and the range still starts on 2026-11-21.
        w->TreeView1MouseDown(node(QStringLiteral("产品销售"), QStringLiteral("已有销售")));
        QCOMPARE(names(classes()), QStringList{QStringLiteral("O'Brien [x]%")});
        // Widened so that b can be found by name, and so that the root shows all three customers:
        // 100 + 50.5 + 20 gives the 170.5 expected in the printed report.
        w->DateEdit1->setText(QStringLiteral("2026-01-01"));
        w->Edit2->setText(QStringLiteral("'Brien [x"));
        w->SpeedButton13->click();
        QCOMPARE(names(classes()), QStringList{QStringLiteral("O'Brien [x]%")});
        QCOMPARE(w->NodeLeaf, QStringLiteral("所有客户"));
        w->TreeView1MouseDown(node(QString()));
        QCOMPARE(classes()->recordCount(), 3);

        w->SpeedButton11Click();
        delete preview.data();
        QCOMPARE(khflxxreportForm->QRLabel1->text(), QStringLiteral("所有客户信息"));
        const QString pdf = fx->folder() + QStringLiteral("/classes.pdf");
        QVERIFY(khflxxreportForm->printToPdf(pdf));
        // Skipping ends the test here, so the label and file checks stand before it and only the
        // printed text goes unchecked without the tool.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("所有客户信息"), QStringLiteral("日期：2026-01-01至2026-12-21"),
                                 QStringLiteral("记录：3"), QStringLiteral("170.5"), QStringLiteral("维护费用")})
            QVERIFY2(pdfHas(text, s), qPrintable(s));
    }

    void listReportCountsAndSums() {
        launch();
        // Matches 甲公司 and 丙公司 but not b, so the report must count 2 and sum 100 + 20 = 120.
        w->Edit1->setText(QStringLiteral("公司"));
        w->SpeedButton9Click();
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&preview](QWidget* p) { preview = p; });
        w->SpeedButton4->click();
        QCOMPARE(khzlreportForm->QRLabel13->text(), QStringLiteral("记录数：2"));
        QCOMPARE(static_cast<TMavoPreview*>(preview.data())->document()->rowCount(), 2);
        delete preview.data();
        QCOMPARE(khzlreportForm->pageLayout().orientation(), QPageLayout::Landscape);
        const QString pdf = fx->folder() + QStringLiteral("/list.pdf");
        QVERIFY(khzlreportForm->printToPdf(pdf));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("客户资料信息"), QStringLiteral("记录数：2"), QStringLiteral("120"),
                                 QStringLiteral("联系人手机"), QStringLiteral("丙公司")})
            QVERIFY2(pdfHas(text, s), qPrintable(s));
        QVERIFY(!pdfHas(text, QStringLiteral("Brien")));
    }

    void deleteRemovesTheRowAndLeavesNoStalePage() {
        // Puts the customer on the main form's page first, so that the delete has something to
        // clear there.
        QVERIFY(mainForm->SelectHubCustomer(a));
        QStringList asked;
        // Neither is a possible row count, so a hook that never reached the delete shows up as a
        // failure.
        int afterCancel = -1, afterOk = -1;
        QString paneKey, current;
        // Everything happens inside the hook, while the window is open. Counts and keys are copied
        // out because closing deactivates the list. Another dialog, or a list without a, is simply
        // rejected.
        dialogs::setModalHook([&](QDialog* d) {
            if (d != w || !list()->locate(QStringLiteral("客户编号"), a)) return int(QDialog::Rejected);
            dialogs::setMessageHook([&asked](const QString& t, dialogs::Icon, dialogs::Buttons) {
                asked << t;
                return int(dialogs::Cancel);
            });
            // The first click is answered with Cancel and must leave all 3 rows; the second, with
            // Ok, must leave 2. Both must ask the same question.
            w->SpeedButton3->click();
            afterCancel = list()->recordCount();
            dialogs::setMessageHook([&asked](const QString& t, dialogs::Icon, dialogs::Buttons) {
                asked << t;
                return int(dialogs::Ok);
            });
            w->SpeedButton3->click();
            afterOk = list()->recordCount();
            paneKey = fx->dm->ADOQ_khxsqd1->param(QStringLiteral("khbh")).toString();
            current = list()->asString(QStringLiteral("客户编号"));
            // Unlike the hook in launch(), this closes the window for real, so the clean-up runs
            // and the list is inactive afterwards.
            d->reject();
            return int(QDialog::Rejected);
        });
        mainForm->N7Click();
        QCOMPARE(asked, (QStringList(2, QStringLiteral("删除本客户其相关资料将一并删除，确定删除吗？"))));
        QCOMPARE(afterCancel, 3);
        QCOMPARE(afterOk, 2);
        // The pane follows the row now current, not the deleted customer.
        QCOMPARE(paneKey, current);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户信息] where [客户编号]=:n"), {{QStringLiteral("n"), a}}).toInt(), 0);
        QVERIFY(mainForm->Label22->text().isEmpty());
        QCOMPARE(fx->dm->ADOQ_khxsxxmain->param(QStringLiteral("khbh")).toString(), kSentinel);
        QVERIFY(!list()->active());

        // A renamed customer is shown as stored after the window closes.
        QVERIFY(mainForm->SelectHubCustomer(b));
        // Changes the name behind the program's back, so the new text can reach Label23 only if
        // the page is read again after the list returns.
        fx->exec(QStringLiteral("update [客户信息] set [客户名称]='新名' where [客户编号]=:n"), {{QStringLiteral("n"), b}});
        launch();
        QCOMPARE(mainForm->Label23->text(), QStringLiteral("新名"));
    }

    void emptyListShowsNoSales() {
        fx->exec(QStringLiteral("delete from [客户信息]"));
        launch();
        QCOMPARE(w->Panel11->text(), QStringLiteral("    销售清单"));
        QCOMPARE(fx->dm->ADOQ_khxsqd1->recordCount(), 0);
        QCOMPARE(fx->dm->ADOQ_khxsqd1->param(QStringLiteral("khbh")).toString(), kSentinel);
        // Empties the message list so that the last check covers just the two clicks, which must
        // do nothing, without a question or a warning, when there is no current row.
        fx->takeMessages();
        w->SpeedButton3Click();
        w->SpeedButton2Click();
        QVERIFY(fx->takeMessages().isEmpty());
    }
};

QTEST_MAIN(TestKhzlgl)
#include "tst_khzlgl.moc"
