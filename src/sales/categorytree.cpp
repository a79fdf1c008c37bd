#include "sales/categorytree.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/filter.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

// Image 0 normal and 1 selected for a category, 2 for the root.
QIcon categoryIcon() {
    QIcon icon = QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon);
    icon.addPixmap(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    return icon;
}

// A category node keeps its text, record and image in members rather than
// in the item's role lists: a tree of thousands of categories is rebuilt on
// every opening, and each stored role is an allocation of its own.
class CategoryNode : public QTreeWidgetItem {
public:
    CategoryNode(qint32 id, const QString& name, const QIcon& icon)
        : QTreeWidgetItem(UserType), m_data{id, name}, m_text(name), m_icon(icon) {}

    QVariant data(int column, int role) const override {
        if (column != 0) return QTreeWidgetItem::data(column, role);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_text;
        case Qt::DecorationRole: return m_icon;
        case kNodeRole: return QVariant::fromValue(m_data);
        default: return QTreeWidgetItem::data(column, role);
        }
    }

    void setData(int column, int role, const QVariant& value) override {
        if (column != 0) return QTreeWidgetItem::setData(column, role, value);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: m_text = value.toString(); break;
        case Qt::DecorationRole: m_icon = value.value<QIcon>(); break;
        case kNodeRole: m_data = value.value<TNodeData>(); break;
        default: return QTreeWidgetItem::setData(column, role, value);
        }
        emitDataChanged();
    }

private:
    TNodeData m_data;
    QString m_text;
    QIcon m_icon;
};

QTreeWidgetItem* makeNode(qint32 id, const QString& name, const QIcon& icon) { return new CategoryNode(id, name, icon); }

class PressFilter : public QObject {
public:
    PressFilter(QTreeWidget* tree, std::function<void(Qt::MouseButton, const QPoint&)> handler)
        : QObject(tree), m_tree(tree), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        auto* e = static_cast<QMouseEvent*>(event);
        m_handler(e->button(), e->position().toPoint());
        // The tree would select the node under a right press; the popup
        // commands act on the node selected before it.
        return e->button() == Qt::RightButton;
    }

private:
    QTreeWidget* m_tree;
    std::function<void(Qt::MouseButton, const QPoint&)> m_handler;
};

}  // namespace

TNodeData NodeData(const QTreeWidgetItem* node) {
    return node ? node->data(0, kNodeRole).value<TNodeData>() : TNodeData{};
}

QTreeWidgetItem* AddCategoryNode(QTreeWidgetItem* parent, qint32 id, const QString& name) {
    QTreeWidgetItem* node = makeNode(id, name, categoryIcon());
    parent->addChild(node);
    return node;
}

void BuildCategoryTree(QTreeWidget* tree, TmervantaDMForm* dm) {
    tree->clear();
    QTreeWidgetItem* root = makeNode(0, kAllCategories, QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    // The node of each id made so far: ids are unique, so the first node in
    // the walk whose id matches is the one in the hash. The nodes are built
    // apart from the tree and handed to it whole, which spares the view a
    // notice per node.
    QHash<qint32, QTreeWidgetItem*> nodes{{0, root}};
    const QIcon icon = categoryIcon();
    Dataset* rows = dm->ADODS_splx;
    rows->close();
    rows->open();
    const int idCol = rows->fieldIndex(QStringLiteral("编号"));
    const int nameCol = rows->fieldIndex(QStringLiteral("商品类型"));
    const int parentCol = rows->fieldIndex(QStringLiteral("父结点"));
    nodes.reserve(rows->recordCount() + 1);
    for (int r = 0; r < rows->recordCount(); ++r) {
        QTreeWidgetItem* parent = nodes.value(qint32(rows->valueAt(r, parentCol).toLongLong()), nullptr);
        if (!parent) continue;
        const qint32 id = qint32(rows->valueAt(r, idCol).toLongLong());
        QTreeWidgetItem* node = makeNode(id, rows->valueAt(r, nameCol).toString(), icon);
        parent->addChild(node);
        if (!nodes.contains(id)) nodes.insert(id, node);
    }
    rows->close();
    // Every node is one line of text beside the same icon.
    tree->setUniformRowHeights(true);
    tree->addTopLevelItem(root);
    // Every node with subcategories opens. The view has yet to lay the new
    // rows out, so each expansion is only noted and the rows are laid out
    // once; expanding all would also lay them out now and note every leaf.
    for (QTreeWidgetItem* n : std::as_const(nodes))
        if (n->childCount() > 0) n->setExpanded(true);
}

int AbsoluteIndex(const QTreeWidget* tree, const QTreeWidgetItem* node) {
    if (!node) return -1;
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it, ++i)
        if (*it == node) return i;
    return -1;
}

QTreeWidgetItem* NodeAtIndex(const QTreeWidget* tree, int index) {
    if (index < 0) return nullptr;
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it, ++i)
        if (i == index) return *it;
    return nullptr;
}

void ApplyCategoryFilter(QTreeWidget* tree, Dataset* products, const QPoint& pos) {
    QTreeWidgetItem* node = tree->itemAt(pos);
    if (!node) return;
    // The root is known by its text, so a category named like it acts alike.
    if (node->text(0) == kAllCategories) {
        products->setFiltered(false);
        return;
    }
    if (node->childCount() > 0) return;
    filterRows(products, QStringLiteral("[类别编号]=") + QString::number(NodeData(node).id));
}

void OnTreePress(QTreeWidget* tree, std::function<void(Qt::MouseButton, const QPoint&)> handler) {
    tree->viewport()->installEventFilter(new PressFilter(tree, std::move(handler)));
}
