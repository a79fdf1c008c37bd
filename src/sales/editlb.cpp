/*
 * Takes a category name from the operator and writes it to the category table and then to the tree
 * of spglForm. Prepare has to run before the dialog is shown, because it sets the mode and the
 * node index that the confirm button works from. The node is looked up again by index on confirm,
 * and its stored id tells the database call which category is meant. Cancel rejects without
 * touching either place.
 */
#include "sales/editlb.h"

#include "core/mervantadm.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "sales/categorytree.h"
#include "sales/productrules.h"
#include "sales/spgl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TeditlbForm* editlbForm = nullptr;

TeditlbForm::TeditlbForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("editlbForm"));
    setWindowTitle(QStringLiteral("商品类别"));
    setWindowFlags(kCloseOnlyDialog);
    Label1 = named(new QLabel(QStringLiteral("类别名称："), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    BitBtn1 = defaultButton(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldRow(Label1, Edit1));
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(300, 110);
    installEnterNavigation(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TeditlbForm::FormCreate() {
    AddMode = 0;
    NodeIndex = -1;
}

void TeditlbForm::Prepare(int addMode, const QString& name, int nodeIndex) {
    Edit1->setText(name);
    AddMode = addMode;
    NodeIndex = nodeIndex;
}

void TeditlbForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        dialogs::error(QStringLiteral("类别名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    QTreeView* tree = spglForm->TreeView1;
    const QModelIndex node = NodeAtIndex(tree, NodeIndex);
    // With NodeIndex still at -1 or no longer matching a node, nothing is written and the dialog
    // stays open.
    if (!node.isValid()) return;
    const TNodeData data = NodeData(node);
    if (AddMode == 1) {
        // The table comes first because the new tree node needs the id that the insert yields; if
        // the insert throws, the tree stays as it was.
        const int id = AddCategory(mervantaDMForm, name, data.id);
        const QModelIndex child = AddCategoryNode(tree, node, id, name);
        // A child shows only when its whole chain of ancestors is open, so the loop climbs from
        // the parent to the root.
        for (QModelIndex p = node; p.isValid(); p = p.parent()) tree->expand(p);
        tree->scrollTo(child);
    } else {
        RenameCategory(mervantaDMForm, data.id, name);
        RenameCategoryNode(tree, node, name);
    }
    accept();
}

void TeditlbForm::BitBtn2Click() { reject(); }
