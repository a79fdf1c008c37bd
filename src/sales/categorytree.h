#pragma once
#include <QMetaType>
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>

class Dataset;
class QTreeWidget;
class QTreeWidgetItem;
class TmervantaDMForm;

// The record every node of a product-category tree carries.
struct TNodeData {
    qint32 id = 0;  // the category's [编号]; 0 for the root
    QString name;   // its name when the node was made; "所有类别" for the root
};
Q_DECLARE_METATYPE(TNodeData)

inline const QString kAllCategories = QStringLiteral("所有类别");

TNodeData NodeData(const QTreeWidgetItem* node);
// Appends a category node as the last child of 'parent'.
QTreeWidgetItem* AddCategoryNode(QTreeWidgetItem* parent, qint32 id, const QString& name);

// Empties the tree and fills it from [商品类型] in the order the rows come:
// the root "所有类别", then each row under the node of its [父结点]. A row
// whose parent has no node yet (none, or a later row) is left out, and with
// it its descendants. Every node is expanded.
void BuildCategoryTree(QTreeWidget* tree, TmervantaDMForm* dm);

// The position of a node in a walk of the tree in which every node is
// followed by its subtree (the root 0); -1 for no node.
int AbsoluteIndex(const QTreeWidget* tree, const QTreeWidgetItem* node);
// The node at that position, or null.
QTreeWidgetItem* NodeAtIndex(const QTreeWidget* tree, int index);

// A press at 'pos' (viewport coordinates): on "所有类别" the list's filter
// goes off; on a category without subcategories the list shows that
// category's products; on one with subcategories, or beside the nodes,
// nothing changes.
void ApplyCategoryFilter(QTreeWidget* tree, Dataset* products, const QPoint& pos);

// Calls 'handler' on every mouse press in the tree's viewport, before the
// tree handles it. A right press leaves the selection as it was.
void OnTreePress(QTreeWidget* tree, std::function<void(Qt::MouseButton button, const QPoint& pos)> handler);
