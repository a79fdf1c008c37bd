// The product list window with its category tree and commands, the
// product editor, the stock dialog, the movement page and both reports,
// driven through their controls.
#include "core/jczlsz.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "sales/categorytree.h"
#include "sales/editlb.h"
#include "sales/spgl.h"
#include "sales/spjth.h"
#include "sales/spjthreport.h"
#include "sales/spxx.h"
#include "sales/spxxreport.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

// Drives the product windows through their controls and checks the database, the lists and the
// category tree after the commands. init opens the product list over six categories and three
// products. Dialogs that would block are caught by the modal hook, which looks up act for that
// dialog and runs the stored action in place of the user; tests therefore store an action first
// and click afterwards. Nodes are addressed by their position in a top-down walk of the tree, so
// adding or deleting a category moves the numbers of the nodes below it.
class TestProductWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Looked up at the moment a dialog opens. An entry stays until it is replaced or erased, and a
    // dialog without one is rejected at once.
    std::map<QDialog*, std::function<void()>> act;

    Dataset* products() { return fx->dm->ADODS_spxx; }
    QStringList shownProducts() {
        QStringList out;
        for (int r = 0; r < products()->recordCount(); ++r)
            out << products()->valueAt(r, products()->fieldIndex(QStringLiteral("商品编号"))).toString();
        return out;
    }
    QTreeView* tree() { return spglForm->TreeView1; }
    // The middle of a node in viewport coordinates, for a mouse press. The tree must be laid out
    // and the node's parents expanded, or visualRect gives an empty rectangle and the press
    // misses.
    QPoint at(int index) { return tree()->visualRect(NodeAtIndex(tree(), index)).center(); }
    QString text(int index) { return NodeAtIndex(tree(), index).data().toString(); }
    int children(const QModelIndex& node) { return tree()->model()->rowCount(node); }
    // The nodes' texts, each followed by its subtree; checks the positions
    // both ways and that every node with children is expanded.
    QStringList walk() {
        QStringList out;
        // Ends at the first position without a node. A wrong position or a collapsed parent adds a
        // marker to the list, so the caller's one comparison fails with the node in sight.
        for (int i = 0; NodeAtIndex(tree(), i).isValid(); ++i) {
            const QModelIndex node = NodeAtIndex(tree(), i);
            out << node.data().toString();
            if (AbsoluteIndex(tree(), node) != i) out << QStringLiteral("(position)");
            if (children(node) > 0 && !tree()->isExpanded(node)) out << QStringLiteral("(collapsed)");
        }
        return out;
    }
    // N25Click opens the window as a dialog, which the hook ends straight away. Prepare and show
    // then put it up without a modal run, so that a test can work in it step by step.
    void openList() {
        act[spglForm] = [] {};
        mainForm->N25Click();
        act.erase(spglForm);
        spglForm->Prepare();  // the window stays prepared for the test
        spglForm->show();     // laid out, so that presses find their nodes
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        // 1 电器 > 2 电视, 3 冰箱; 4 names a parent that comes later; 5 is that later row.
        fx->exec(QStringLiteral("insert into [商品类型] ([编号],[商品类型],[父结点]) values "
                                "(1,'电器',0),(2,'电视',1),(3,'冰箱',1),(4,'孤儿',5),(5,'家具',0),(6,'电视',0)"));
        // The three cover the cases used below: A1 and A3 share the category name 电视 but not its
        // number, and A3 has 使用数量 0, so the stock dialog refuses it.
        fx->exec(QStringLiteral("insert into [商品信息] ([类别编号],[商品编号],[商品名称],[商品类型],[库存量],[成本价],[使用数量],[拼音简码],[规格型号]) values "
                                "(2,'A1','电视机','电视',10,5,1,'DSJ','29寸'),(3,'A2','冰箱','冰箱',4,100,1,'BX',''),"
                                "(6,'A3','旧电视','电视',0,0,0,'JDS','')"));
        // act outlives the fixture, so entries of the previous test are dropped before the new
        // windows open.
        act.clear();
        dialogs::setModalHook([this](QDialog* d) {
            // Rejected is the default; an action that presses a dialog's confirm button can
            // replace it with Accepted, which the caller then receives.
            d->setResult(QDialog::Rejected);
            auto it = act.find(d);
            if (it != act.end()) it->second();
            return d->result();
        });
        openList();
    }
    void cleanup() { fx.reset(); }

    void treeAndFilters() {
        // Root, 电器 with 电视 and 冰箱, 家具, the second 电视; 孤儿 came before its parent.
        QCOMPARE(children(QModelIndex()), 1);
        const QModelIndex root = tree()->model()->index(0, 0);
        QCOMPARE(root.data().toString(), kAllCategories);
        QCOMPARE(children(root), 3);
        QCOMPARE(walk(), (QStringList{kAllCategories, "电器", "电视", "冰箱", "家具", "电视"}));
        // Two nodes bear the name 电视; their stored numbers 2 and 6 tell them apart.
        QCOMPARE(NodeData(NodeAtIndex(tree(), 2)).id, 2);
        QCOMPARE(NodeData(NodeAtIndex(tree(), 5)).id, 6);
        // 家具 is the parent that 孤儿 names, but 孤儿 was read before it and has no node.
        QCOMPARE(children(NodeAtIndex(tree(), 4)), 0);
        QCOMPARE(spglForm->SelectedNodeIndex, -1);

        // Only A1 appears although A3 is also of type 电视: the filter goes by category number, not
        // by name.
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(2));  // a leaf: that category only
        QCOMPARE(spglForm->SelectedNodeIndex, 2);
        QCOMPARE(shownProducts(), QStringList{"A1"});
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(1));  // has children: unchanged
        QCOMPARE(spglForm->SelectedNodeIndex, 1);
        QCOMPARE(shownProducts(), QStringList{"A1"});
        spglForm->TreeView1MouseDown(Qt::RightButton, at(3));  // filters, keeps the selection
        QCOMPARE(spglForm->SelectedNodeIndex, 1);
        QCOMPARE(shownProducts(), QStringList{"A2"});
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(0));
        QCOMPARE(shownProducts(), (QStringList{"A1", "A2", "A3"}));

        // The match ignores case and position: ds is found at the start of DSJ and at the end of
        // JDS, while BX drops out.
        spglForm->Edit1->setText(QStringLiteral("ds"));  // number, name, short code or model
        spglForm->SpeedButton9->click();
        QCOMPARE(shownProducts(), (QStringList{"A1", "A3"}));
        spglForm->Edit1->setText(QStringLiteral("29"));
        spglForm->SpeedButton9->click();
        QCOMPARE(shownProducts(), QStringList{"A1"});
        spglForm->Edit1->clear();
        spglForm->SpeedButton9->click();
        QCOMPARE(shownProducts().size(), 3);

        // Opened again after the categories changed, with a node collapsed
        // and one selected: the tree follows the rows, all open, none selected.
        tree()->collapse(NodeAtIndex(tree(), 1));
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(4));
        // Category 2 goes and 7 comes in under 5, whose row precedes it, so 灯具 gets a node where
        // 孤儿 does not. 灯具 then stands at position 4.
        fx->exec(QStringLiteral("delete from [商品类型] where [编号]=2"));
        fx->exec(QStringLiteral("insert into [商品类型] ([编号],[商品类型],[父结点]) values (7,'灯具',5)"));
        spglForm->Prepare();
        QCOMPARE(walk(), (QStringList{kAllCategories, "电器", "冰箱", "家具", "灯具", "电视"}));
        QCOMPARE(NodeData(NodeAtIndex(tree(), 4)).id, 7);
        QVERIFY(!tree()->currentIndex().isValid());
        QVERIFY(!tree()->selectionModel()->hasSelection());
        QVERIFY(tree()->visualRect(NodeAtIndex(tree(), 5)).isValid());
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(4));
        QCOMPARE(spglForm->SelectedNodeIndex, 4);
        QVERIFY(shownProducts().isEmpty());
    }

    void categoryCommands() {
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(1));  // 电器
        // The first press meets an empty name: a message, and the dialog stays open. The second
        // saves the name with its blanks cut, as the query by 洗衣机 below shows.
        act[editlbForm] = [] {
            editlbForm->BitBtn1->click();  // empty name stays open
            editlbForm->Edit1->setText(QStringLiteral(" 洗衣机 "));
            editlbForm->BitBtn1->click();
        };
        spglForm->N1Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("类别名称不能为空！")});
        const int id = fx->scalar(QStringLiteral("select [编号] from [商品类型] where [商品类型]='洗衣机'")).toInt();
        QCOMPARE(fx->scalar(QStringLiteral("select [父结点] from [商品类型] where [编号]=%1").arg(id)).toInt(), 1);
        // The new node follows 电视 at 2 and 冰箱 at 3 as the last child of 电器, and pushes 家具 from 4
        // to 5.
        const QModelIndex added = NodeAtIndex(tree(), 4);
        QCOMPARE(added.data().toString(), QStringLiteral("洗衣机"));
        QCOMPARE(NodeData(added).id, id);
        QCOMPARE(text(5), QStringLiteral("家具"));

        // 电器 is still selected from the start. Its subcategories block the deletion; for 电视 below
        // it is the product A1.
        spglForm->N3Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("该类型下有子类型，不能删除！")});
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(2));
        spglForm->N3Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("该类型下有商品信息，不能删除！")});
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(4));
        act[editlbForm] = [] {
            QCOMPARE(editlbForm->Edit1->text(), QStringLiteral("洗衣机"));
            editlbForm->Edit1->setText(QStringLiteral("滚筒"));
            editlbForm->BitBtn1->click();
        };
        spglForm->N2Click();
        QCOMPARE(text(4), QStringLiteral("滚筒"));
        // Nothing hangs on the new category, so the sole message is the question. It is answered
        // yes, since the row is gone afterwards.
        spglForm->N3Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("删除后将不能恢复，确定删除吗？")});
        QCOMPARE(spglForm->SelectedNodeIndex, -1);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [商品类型] where [编号]=%1").arg(id)).toInt(), 0);
        QCOMPARE(text(4), QStringLiteral("家具"));
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(0));
        spglForm->N3Click();  // the root is never deleted
        QVERIFY(fx->takeMessages().isEmpty());

        // A category without subcategories gains one: it opens and shows it.
        spglForm->TreeView1MouseDown(Qt::LeftButton, at(4));
        act[editlbForm] = [] {
            editlbForm->Edit1->setText(QStringLiteral("沙发"));
            editlbForm->BitBtn1->click();
        };
        spglForm->N1Click();
        QCOMPARE(text(5), QStringLiteral("沙发"));
        // A node with no children has nothing to expand, so adding the first child must also open
        // the parent, or the new node would stay hidden.
        QVERIFY(tree()->isExpanded(NodeAtIndex(tree(), 4)));
        QVERIFY(tree()->visualRect(NodeAtIndex(tree(), 5)).isValid());
    }

    void productEditor() {
        // The first run of the editor adds B1. The number a1 is already a duplicate of A1, as case
        // is ignored, but the missing category is reported first; the duplicate shows up only once
        // a category is chosen.
        act[spxxForm] = [this] {
            QCOMPARE(spxxForm->windowTitle(), QStringLiteral("添加商品信息"));
            QCOMPARE(spxxForm->ComboBox2->currentText(), QStringLiteral("个"));
            QVERIFY(!spxxForm->Edit5->isEnabled());
            spxxForm->Edit3->setText(QStringLiteral("彩色电视机"));
            QCOMPARE(spxxForm->Edit4->text(), QStringLiteral("CSDSJ"));
            spxxForm->Edit1->setText(QStringLiteral("a1"));
            spxxForm->BitBtn1->click();
            QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("商品类型不能为空！")});
            spxxForm->SpeedButton1->click();
            spxxForm->TreeView1->setCurrentIndex(NodeAtIndex(spxxForm->TreeView1, 1));  // 电器 has subcategories
            spxxForm->BitBtn3->click();
            // isVisibleTo asks about the panel within the form, whether or not the form itself is
            // on screen. The panel is still open, so the choice of a node with subcategories was
            // refused.
            QVERIFY(spxxForm->Panel1->isVisibleTo(spxxForm));
            spxxForm->TreeView1->setCurrentIndex(NodeAtIndex(spxxForm->TreeView1, 3));
            spxxForm->BitBtn3->click();
            QCOMPARE(spxxForm->Edit2->text(), QStringLiteral("冰箱"));
            QCOMPARE(spxxForm->CategoryId, 3);
            spxxForm->BitBtn1->click();
            QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("重复的商品编号！")});
            spxxForm->Edit1->setText(QStringLiteral("B1"));
            spxxForm->CheckBox1->click();
            spxxForm->Edit5->setText(QStringLiteral("5"));
            spxxForm->CurrencyEdit1->setValue(2.5);
            spxxForm->BitBtn1->click();
        };
        spglForm->SpeedButton1->click();
        QCOMPARE(spxxForm->result(), int(QDialog::Accepted));
        QVERIFY(shownProducts().contains(QStringLiteral("B1")));
        QCOMPARE(fx->scalar(QStringLiteral("select [金额] from [商品进退货] where [商品编号]='B1'")).toDouble(), 12.5);

        // Changing: the number stays, the stock is not written, the stored code comes back.
        products()->locate(QStringLiteral("商品编号"), QStringLiteral("A1"));
        act[spxxForm] = [] {
            QCOMPARE(spxxForm->Edit4->text(), QStringLiteral("DSJ"));
            QVERIFY(spxxForm->Edit1->isReadOnly());
            spxxForm->Edit3->setText(QStringLiteral("学生"));
            spxxForm->BitBtn1->click();
        };
        spglForm->DBGrid1DblClick();
        QCOMPARE(fx->scalar(QStringLiteral("select [拼音简码] from [商品信息] where [商品编号]='A1'")).toString(), QStringLiteral("XS"));
        QCOMPARE(fx->scalar(QStringLiteral("select [库存量] from [商品信息] where [商品编号]='A1'")).toDouble(), 10.0);

        // The models list refills the editor's box, first entry chosen.
        act[jczlszForm] = [] {
            Dataset* list = jczlszForm->DS_csxx;
            // The shared list window works on the dataset that belongs to the button pressed, here
            // the models.
            QCOMPARE(list, mervantaDMForm->ADODS_spxh);
            list->append();
            list->setField(QStringLiteral("名称"), QStringLiteral("42寸"));
            list->post();
            jczlszForm->BitBtn4->click();
        };
        // The last entry is chosen beforehand, so the index 0 checked below shows a real reset.
        spxxForm->ComboBox1->setCurrentIndex(2);
        spxxForm->SpeedButton2->click();
        QCOMPARE(CallerCombo(2), spxxForm->ComboBox1);
        QCOMPARE(spxxForm->ComboBox1->count(), 4);
        QCOMPARE(spxxForm->ComboBox1->itemText(3), QStringLiteral("42寸"));
        QCOMPARE(spxxForm->ComboBox1->currentIndex(), 0);
    }

    void deleteProduct() {
        // A2 has no movement in the base data, so one is added for the deletion to take along.
        fx->exec(QStringLiteral("insert into [商品进退货] ([日期],[商品编号],[数量],[进货标记]) values('2026-01-01 00:00:00','A2',1,1)"));
        products()->locate(QStringLiteral("商品编号"), QStringLiteral("A2"));
        spglForm->SpeedButton3->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("删除本商品其进退货情况将一并删除，确定删除吗？")});
        QCOMPARE(shownProducts(), (QStringList{"A1", "A3"}));
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [商品进退货]")).toInt(), 0);
    }

    void stockDialogAndMovementPage() {
        products()->locate(QStringLiteral("商品编号"), QStringLiteral("A3"));
        spglForm->SpeedButton4->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("该商品没有使用库存量！")});

        products()->locate(QStringLiteral("商品编号"), QStringLiteral("A1"));
        act[spjthForm] = [] {
            QCOMPARE(spjthForm->windowTitle(), QStringLiteral("商品进货"));
            QCOMPARE(spjthForm->Label13->text(), QStringLiteral("10"));
            spjthForm->BitBtn1->click();
            QCOMPARE(spjthForm->result(), int(QDialog::Rejected));  // quantity 0
            spjthForm->CurrencyEdit1->setValue(8);
            spjthForm->Edit1->setText(QStringLiteral("10"));
            QCOMPARE(spjthForm->Label18->text(), QStringLiteral("80 元"));
            spjthForm->BitBtn1->click();
        };
        spglForm->SpeedButton4->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("进货数量不能为0！")});
        // The list shows the new values and still stands on A1, so the save refreshes it and keeps
        // the position. The cost is (10 × 5 + 10 × 8) / 20 = 6.5.
        QCOMPARE(products()->asString(QStringLiteral("商品编号")), QStringLiteral("A1"));
        QCOMPARE(products()->asFloat(QStringLiteral("库存量")), 20.0);
        QCOMPARE(products()->asFloat(QStringLiteral("成本价")), 6.5);

        // The movement page shows the receipt once its query runs; a return from there re-runs it.
        Dataset* moves = fx->dm->ADOQ_spjth;
        QCOMPARE(moves->recordCount(), 0);
        spglForm->SpeedButton15->click();
        QCOMPARE(moves->recordCount(), 1);
        act[spjthForm] = [] {
            QCOMPARE(spjthForm->windowTitle(), QStringLiteral("商品退货"));
            QCOMPARE(spjthForm->GroupBox2->title(), QStringLiteral("退货信息"));
            spjthForm->CurrencyEdit1->setValue(8);
            spjthForm->Edit1->setText(QStringLiteral("5"));
            spjthForm->BitBtn1->click();
        };
        spglForm->SpeedButton11->click();
        // The return takes its value out of the stock: (20 × 6.5 − 5 × 8) / 15 = 6.
        QCOMPARE(fx->scalar(QStringLiteral("select [成本价] from [商品信息] where [商品编号]='A1'")).toDouble(), 6.0);
        // The return just saved would make two rows; the count stays 1 because the page still asks
        // for receipts.
        QCOMPARE(moves->recordCount(), 1);  // still the receipts
        spglForm->RadioButton2->click();
        QCOMPARE(moves->recordCount(), 1);
        // The quantity column is named after the kind of movement, so its name tells that the
        // query for returns ran.
        QVERIFY(moves->fieldIndex(QStringLiteral("退货数量")) >= 0);
        QCOMPARE(spglForm->GroupBox3->title(), QStringLiteral("商品进货列表"));
        spglForm->Edit2->setText(QStringLiteral("A1"));  // the name only, not the number
        spglForm->SpeedButton15->click();
        QCOMPARE(moves->recordCount(), 0);
    }

    void bothReports() {
        // Serves both prints: deleting the first preview sets this to null, so the second cast can
        // succeed only with a new window.
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        // The print follows the filtered list: 电视 is in the names of A1 and A3, so 2 rows are
        // printed and 冰箱 must be missing from the PDF.
        spglForm->Edit1->setText(QStringLiteral("电视"));
        spglForm->SpeedButton9->click();
        spglForm->SpeedButton7->click();
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        QCOMPARE(p->document()->rowCount(), 2);
        QCOMPARE(spxxreportForm->QRLabel11->text(), QStringLiteral("记录数：2"));
        const QString pdf1 = fx->folder() + QStringLiteral("/products.pdf");
        QVERIFY(p->document()->writePdf(pdf1));
        delete p;

        // Two returns with amounts 6 and 4; the 10 sought in the PDF below is their sum.
        fx->exec(QStringLiteral("insert into [商品进退货] ([日期],[商品编号],[单价],[数量],[金额],[进货标记]) values"
                                "('2026-12-20 00:00:00','A1',2,3,6,0),('2026-12-21 00:00:00','A2',1,4,4,0)"));
        spglForm->RadioButton2->click();
        spglForm->SpeedButton13->click();
        p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        QCOMPARE(spjthreportForm->QRLabel1->text(), QStringLiteral("商品退货信息"));
        QCOMPARE(spjthreportForm->QRLabel10->text(), QStringLiteral("退货数量"));
        QCOMPARE(spjthreportForm->QRLabel13->text(), QStringLiteral("记录数：2"));
        const QString pdf2 = fx->folder() + QStringLiteral("/moves.pdf");
        QVERIFY(p->document()->writePdf(pdf2));
        delete p;
        // Placed after both PDFs are written, so the row counts and labels are checked even where
        // pdftotext is missing.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString printed1 = pdfText(pdf1);
        for (const QString& s : {QStringLiteral("商品基本信息"), QStringLiteral("记录数：2"), QStringLiteral("库存合计："),
                                 QStringLiteral("旧电视")})
            QVERIFY2(pdfHas(printed1, s), qPrintable(printed1));
        QVERIFY(!pdfHas(printed1, QStringLiteral("冰箱")));
        const QString printed2 = pdfText(pdf2);
        for (const QString& s : {QStringLiteral("商品退货信息"), QStringLiteral("退货数量"), QStringLiteral("记录数：2"),
                                 QStringLiteral("10")})
            QVERIFY2(pdfHas(printed2, s), qPrintable(printed2));
    }
};

QTEST_MAIN(TestProductWindows)
#include "tst_productwindows.moc"
