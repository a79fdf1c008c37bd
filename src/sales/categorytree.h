#pragma once
#include <QMetaType>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

class Dataset;
class QTreeView;
class QWidget;
class TmervantaDMForm;

// The record every node of a product-category tree carries.
struct TNodeData {
    qint32 id = 0;  // the category's [编号]; 0 for the root
    QString name;   // its name when the node was made; "所有类别" for the root
};
Q_DECLARE_METATYPE(TNodeData)

inline const QString kAllCategories = QStringLiteral("所有类别");

// A category tree: a view without header or editing over a model of the
// categories of its own, which the functions below fill and change. Nodes
// are model indexes of that view; a node's text is its Qt::DisplayRole.
QTreeView* NewCategoryTree(QWidget* parent);

TNodeData NodeData(const QModelIndex& node);
// Appends a category node as the last child of 'parent' and gives it.
QModelIndex AddCategoryNode(QTreeView* tree, const QModelIndex& parent, qint32 id, const QString& name);
// Changes the text a node shows (its record keeps the name it was made with).
void RenameCategoryNode(QTreeView* tree, const QModelIndex& node, const QString& name);
// Takes a node without subcategories out of the tree.
void RemoveCategoryNode(QTreeView* tree, const QModelIndex& node);

// Empties the tree and fills it from [商品类型] in the order the rows come:
// the root "所有类别", then each row under the node of its [父结点]. A row
// whose parent has no node yet (none, or a later row) is left out, and with
// it its descendants. Every node with subcategories is expanded.
void BuildCategoryTree(QTreeView* tree, TmervantaDMForm* dm);

// The position of a node in a walk of the tree in which every node is
// followed by its subtree (the root 0); -1 for no node.
int AbsoluteIndex(const QTreeView* tree, const QModelIndex& node);
// The node at that position, or an invalid index.
QModelIndex NodeAtIndex(const QTreeView* tree, int index);

// A press at 'pos' (viewport coordinates): on "所有类别" the list's filter
// goes off; on a category without subcategories the list shows that
// category's products; on one with subcategories, or beside the nodes,
// nothing changes.
void ApplyCategoryFilter(QTreeView* tree, Dataset* products, const QPoint& pos);

// Calls 'handler' on every mouse press in the tree's viewport, before the
// tree handles it. A right press leaves the selection as it was.
void OnTreePress(QTreeView* tree, std::function<void(Qt::MouseButton button, const QPoint& pos)> handler);
