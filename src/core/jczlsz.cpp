/*
 * Maintains the lookup lists in one window that serves both the menu and the editors. Prepare
 * opens the lists and uses the caller's code to decide which of them can be reached; showList then
 * ties the grid and DS_csxx to one list, on which the add, rename and delete buttons work. Adding
 * and renaming go through jcxxForm, which writes to the same dataset. On "退出" the calling editor's
 * combo box is refilled from its list before the lists are closed.
 */
#include "core/jczlsz.h"

#include "core/jcxx.h"
#include "core/lookuplists.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TjczlszForm* jczlszForm = nullptr;

namespace {
// Holds the list number on each list's tree item. The root item has none, which reads back as 0.
const int kKindRole = Qt::UserRole + 1;
}

// Rebuilds the combo box from the names in the list. The earlier choice is not kept: the first
// entry becomes current, or none when the list has no rows or no such column.
void FillComboFromList(QComboBox* combo, Dataset* list) {
    if (!combo || !list) return;
    combo->clear();
    const int col = list->fieldIndex(QStringLiteral("名称"));
    if (col >= 0)
        for (int r = 0; r < list->recordCount(); ++r) combo->addItem(list->valueAt(r, col).toString());
    combo->setCurrentIndex(0);
}

TjczlszForm::TjczlszForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jczlszForm"));
    setWindowTitle(QStringLiteral("基础资料设置"));

    TreeView1 = named(new QTreeWidget(this), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(160);
    auto* root = new QTreeWidgetItem(TreeView1, {QStringLiteral("基础信息")});
    // The items are added in list order from 1, and node() relies on that to find them by
    // position.
    for (int k = 1; k <= lookuplists::kCount; ++k) {
        auto* item = new QTreeWidgetItem(root, {lookuplists::nodeCaption(k)});
        item->setData(0, kKindRole, k);
    }
    TreeView1->expandAll();
    // Keeps the operator from folding the branch and losing sight of the lists.
    TreeView1->setItemsExpandable(false);
    TreeView1->setRootIsDecorated(false);

    Panel4 = named(new QLabel(this), "Panel4");
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setFrameShape(QFrame::Panel);
    Panel4->setFrameShadow(QFrame::Raised);
    Panel4->setMinimumHeight(26);
    DBGrid1 = named(new DBGrid(this), "DBGrid1");

    BitBtn1 = button(QStringLiteral("添加"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("修改"), "BitBtn2", this);
    BitBtn3 = button(QStringLiteral("删除"), "BitBtn3", this);
    BitBtn4 = button(QStringLiteral("退出"), "BitBtn4", this);

    auto* middle = new QVBoxLayout;
    middle->addWidget(Panel4);
    middle->addWidget(DBGrid1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(BitBtn1);
    right->addWidget(BitBtn2);
    right->addWidget(BitBtn3);
    right->addStretch(1);
    right->addWidget(BitBtn4);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(TreeView1);
    layout->addLayout(middle, 1);
    layout->addLayout(right);
    resize(520, 380);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

void TjczlszForm::FormCreate() { CallerCode = 0; }

// List numbers start at 1 and child positions at 0, so kind 3 is child(2). A number outside the
// tree gives null.
QTreeWidgetItem* TjczlszForm::node(int kind) const {
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    return (root && kind >= 1 && kind <= root->childCount()) ? root->child(kind - 1) : nullptr;
}

// The menu passes code 1, the one code that leaves every list in the tree. The right is checked
// before any dataset is opened.
void TmainForm::N24Click() {
    if (!CheckOperatorRight(QStringLiteral("基础资料"))) return;
    jczlszForm->Prepare(1);
    dialogs::showModal(jczlszForm);
}

void TjczlszForm::Prepare(int callerCode) {
    const int kind = lookuplists::kindOfCaller(callerCode);
    lookuplists::openAll(mervantaDMForm);
    // An editor's button is not guarded by the right "基础资料", so it
    // reaches only the list it was opened for.
    const bool all = callerCode == 1;
    // Were kind 3 the caller's list, node 3 would stay visible and the others be hidden; code 1
    // hides none. Each node is set both ways, because the window is reused and the last caller may
    // have hidden others.
    for (int k = 1; k <= lookuplists::kCount; ++k) node(k)->setHidden(!all && k != kind);
    TreeView1->expandAll();
    CallerCode = callerCode;
    if (kind == 0) return;
    // Setting the current item from code does not emit itemClicked, so the list has to be shown by
    // a call of its own.
    showList(kind);
    TreeView1->setCurrentItem(node(kind));
}

// DS_csxx and the grid have to change together: the buttons act on the current row of DS_csxx,
// which must be the row the operator sees.
void TjczlszForm::showList(int kind) {
    DS_csxx = lookuplists::dataset(mervantaDMForm, kind);
    DBGrid1->setDataset(DS_csxx);
    Panel4->setText(lookuplists::listName(kind));
    layOutGrid();
}

void TjczlszForm::layOutGrid() { DBGrid1->layOut({-1, 200}); }

void TjczlszForm::TreeView1Click() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || item->childCount() > 0) return;
    const int kind = item->data(0, kKindRole).toInt();
    if (kind == 0) return;
    // Repeats the limit set in Prepare, so that an editor's caller cannot switch to another list
    // even if its item becomes current.
    if (CallerCode != 1 && kind != lookuplists::kindOfCaller(CallerCode)) return;
    showList(kind);
}

// Fills jcxxForm completely before showing it, since it still holds the values of its last use. A
// rename needs a current row to start from, while adding also works on an empty list.
void TjczlszForm::editValue(bool add) {
    const int kind = lookuplists::kindOf(mervantaDMForm, DS_csxx);
    if (kind == 0) return;
    if (!add) {
        if (!DS_csxx->active() || DS_csxx->isEmpty() || DS_csxx->row() < 0) return;
        jcxxForm->Edit1->setText(DS_csxx->asString(QStringLiteral("名称")));
    } else {
        jcxxForm->Edit1->clear();
    }
    jcxxForm->GroupBox1->setTitle(lookuplists::listName(kind));
    jcxxForm->ListKind = kind;
    jcxxForm->AddMode = add;
    dialogs::showModal(jcxxForm);
}

void TjczlszForm::BitBtn1Click() { editValue(true); }

void TjczlszForm::BitBtn2Click() { editValue(false); }

void TjczlszForm::DBGrid1DblClick() { BitBtn2Click(); }

void TjczlszForm::BitBtn3Click() {
    // Checked before the question, so that the operator is not asked to confirm a deletion when no
    // row is current.
    if (!DS_csxx || !DS_csxx->active() || DS_csxx->isEmpty() || DS_csxx->row() < 0) return;
    if (!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？"))) return;
    DS_csxx->remove();
}

// Finds the combo box in two steps, from code to window name and from there to the child's name:
// code 7 leads to "khsjForm" and its "ComboBox1". The result is null for a code outside the table,
// a window that does not exist or a child that is not found.
QComboBox* CallerCombo(int callerCode) {
    // The editors that open this window, reached through their single
    // instances by name (window, combo box), so that this unit needs none
    // of their headers. Code 1 (the menu) and unknown codes have none.
    struct Target {
        int code;
        const char* window;
        const char* combo;
    };
    static const Target kTargets[] = {
        {2, "spxxForm", "ComboBox1"},  // product dialog, "规格型号："
        {3, "spxxForm", "ComboBox2"},  // product dialog, "单    位："
        {4, "khxxForm", "ComboBox1"},  // customer editor, "客户类型："
        {5, "khxxForm", "ComboBox2"},  // customer editor, "客户阶段："
        {6, "khxxForm", "ComboBox4"},  // customer editor, "客户级别："
        {7, "khsjForm", "ComboBox1"},  // event editor, "事件类型："
        {8, "khxxForm", "ComboBox5"},  // customer editor, "客户来源："
        {9, "khxxForm", "ComboBox6"},  // customer editor, "行业类别："
    };
    for (const Target& t : kTargets) {
        if (t.code != callerCode) continue;
        const QString window = QString::fromLatin1(t.window);
        // The match is on object names at run time, so renaming a window or combo box in an editor
        // still compiles but makes this lookup return null. Hidden top-level windows are searched
        // too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window) return w->findChild<QComboBox*>(QString::fromLatin1(t.combo));
        return nullptr;
    }
    return nullptr;
}

void TjczlszForm::BitBtn4Click() {
    // The names are read from the open dataset, so the combo box has to be filled before closeAll.
    // From the menu there is no combo box and this step is skipped.
    if (QComboBox* combo = CallerCombo(CallerCode))
        FillComboFromList(combo, lookuplists::dataset(mervantaDMForm, lookuplists::kindOfCaller(CallerCode)));
    lookuplists::closeAll(mervantaDMForm);
    accept();
}

// Runs on each way of closing the window. After "退出" the lists are already closed and closeAll is
// called a second time.
void TjczlszForm::FormClose() { lookuplists::closeAll(mervantaDMForm); }
