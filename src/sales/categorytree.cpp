#include "sales/categorytree.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/filter.h"
#include "platform/forms.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <utility>
#include <vector>

namespace {

// Image 0 normal and 1 selected for a category, 2 for the root.
QIcon categoryIcon() {
    QIcon icon = styleIcon(QStyle::SP_DirClosedIcon);
    icon.addPixmap(styleIcon(QStyle::SP_DirOpenIcon).pixmap(16), QIcon::Selected);
    return icon;
}

// The node of each category id, hashed by open addressing into a table
// kept from one build to the next, so that a rebuild allocates nothing once
// the table has grown to the tree.
class IdTable {
public:
    // Empties the table, with room for about 'count' ids.
    void reset(int count) {
        int bits = 4;
        while ((1 << bits) < 2 * count) ++bits;
        resize(bits);
    }
    // The node of 'id', or -1.
    int find(qint32 id) const {
        for (std::size_t i = start(id);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& s = m_slots[i];
            if (s.node < 0 || s.id == id) return s.node;
        }
    }
    // Notes the node of an id not noted yet; a noted id keeps its node.
    void add(qint32 id, int node) {
        if (2 * (m_used + 1) > m_slots.size()) grow();
        place(Slot{id, node});
    }

private:
    struct Slot {
        qint32 id = 0;
        int node = -1;  // -1: free
    };
    std::size_t start(qint32 id) const { return (quint32(id) * 2654435769u) >> m_shift; }
    void resize(int bits) {
        m_shift = 32 - bits;
        m_slots.assign(std::size_t(1) << bits, Slot{});
        m_used = 0;
    }
    void place(const Slot& slot) {
        for (std::size_t i = start(slot.id);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot& s = m_slots[i];
            if (s.node < 0) {
                s = slot;
                ++m_used;
            }
            if (s.id == slot.id) return;
        }
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        resize(32 - m_shift + 1);
        for (const Slot& s : old)
            if (s.node >= 0) place(s);
    }
    std::vector<Slot> m_slots = std::vector<Slot>(16);
    std::size_t m_used = 0;
    int m_shift = 28;
};

// The categories of one tree. A tree of thousands of categories is rebuilt
// on every opening, so the nodes live in one vector in the order the rows
// come, their names in one text, and each node's children are a range of
// one array laid out after the pass: no allocation per node, and an index's
// internal id is its node.
class CategoryModel final : public QAbstractItemModel {
public:
    explicit CategoryModel(QObject* parent)
        : QAbstractItemModel(parent), m_icon(categoryIcon()),
          m_rootIcon(styleIcon(QStyle::SP_DriveHDIcon)) {}

    // Fills the tree anew from the rows of [商品类型], read as they are
    // stepped. The nodes are made apart, so that a failed read leaves the
    // tree as it was. The view is then told of a new layout rather than a
    // new model: a reset would make it forget every node it has expanded,
    // only for all of them to be expanded again, each with a record of its
    // own made afresh. A node that is still the same node (same place among
    // the rows, same id) keeps its record; the others lose theirs.
    void rebuild(Dataset* rows) {
        std::vector<Node> nodes;
        nodes.swap(m_previous);
        nodes.clear();
        QString names;
        names.swap(m_previousNames);
        names.resize(0);
        nodes.push_back(Node{0, -1, name(names, kAllCategories)});
        // The node of each id made so far: ids are unique, so the first node
        // in the walk whose id matches is the one in the table.
        m_ids.reset(int(m_nodes.size()));
        m_ids.add(0, 0);
        const auto integer = [](const Dataset::ScanRow& row, int field) {
            qint64 v;
            return qint32(row.integer(field, &v) ? v : row.value(field).toLongLong());
        };
        rows->scan({QStringLiteral("编号"), QStringLiteral("商品类型"), QStringLiteral("父结点")},
                   [&](const Dataset::ScanRow& row) {
                       const int parent = m_ids.find(integer(row, 2));
                       if (parent < 0) return;
                       const qint32 id = integer(row, 0);
                       QStringView text;
                       const QString other = row.text(1, &text) ? QString() : row.value(1).toString();
                       nodes.push_back(Node{id, parent, name(names, other.isNull() ? text : QStringView(other))});
                       m_ids.add(id, int(nodes.size()) - 1);
                   });

        emit layoutAboutToBeChanged();
        m_previous.swap(m_nodes);
        m_nodes.swap(nodes);
        m_previousNames.swap(m_names);
        m_names.swap(names);
        link();
        if (!sameTree()) {
            const QModelIndexList before = persistentIndexList();
            QModelIndexList after;
            after.reserve(before.size());
            for (const QModelIndex& i : before) {
                const int n = nodeOf(i);
                const bool same = n < int(m_nodes.size()) && n < int(m_previous.size()) &&
                                  m_nodes[n].id == m_previous[n].id && m_previous[n].parent != kRemoved;
                after.push_back(same ? indexOf(n) : QModelIndex());
            }
            changePersistentIndexList(before, after);
        }
        emit layoutChanged();
    }

    QModelIndex append(const QModelIndex& parent, qint32 id, const QString& text) {
        const int p = nodeOf(parent);
        if (p < 0) return {};
        beginInsertRows(parent, m_nodes[p].count, m_nodes[p].count);
        // The newest node comes last in the vector, so last among its siblings.
        m_nodes.push_back(Node{id, p, name(m_names, text)});
        link();
        endInsertRows();
        return indexOf(int(m_nodes.size()) - 1);
    }

    void rename(const QModelIndex& node, const QString& text) {
        const int n = nodeOf(node);
        if (n < 0) return;
        m_nodes[n].text = name(m_names, text);
        emit dataChanged(node, node);
    }

    void removeLeaf(const QModelIndex& node) {
        const int n = nodeOf(node);
        if (n <= 0 || m_nodes[n].count > 0) return;
        beginRemoveRows(node.parent(), m_nodes[n].row, m_nodes[n].row);
        // Left in the vector, so that the other nodes keep their ids.
        m_nodes[n].parent = kRemoved;
        link();
        endRemoveRows();
    }

    TNodeData record(const QModelIndex& node) const {
        const int n = nodeOf(node);
        return n < 0 ? TNodeData{} : TNodeData{m_nodes[n].id, m_nodes[n].made.in(m_names)};
    }

    // Walks the nodes, each followed by its subtree, until 'stop' says so;
    // gives the position it stopped at and that node, or -1 for both.
    template <class Stop>
    std::pair<int, int> walk(Stop&& stop) const {
        if (m_nodes.empty()) return {-1, -1};
        std::vector<int> pending{0};
        for (int position = 0; !pending.empty(); ++position) {
            const int n = pending.back();
            pending.pop_back();
            if (stop(position, n)) return {position, n};
            const Node& node = m_nodes[n];
            for (int c = node.count - 1; c >= 0; --c) pending.push_back(m_children[node.first + c]);
        }
        return {-1, -1};
    }
    int position(const QModelIndex& node) const {
        const int n = nodeOf(node);
        return n < 0 ? -1 : walk([n](int, int m) { return m == n; }).first;
    }
    QModelIndex at(int position) const {
        if (position < 0) return {};
        const int n = walk([position](int p, int) { return p == position; }).second;
        return n < 0 ? QModelIndex() : indexOf(n);
    }
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        if (column != 0 || row < 0) return {};
        if (!parent.isValid()) return row == 0 && !m_nodes.empty() ? createIndex(0, 0, quintptr(0)) : QModelIndex();
        const Node& p = m_nodes[nodeOf(parent)];
        return row < p.count ? createIndex(row, 0, quintptr(m_children[p.first + row])) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex& child) const override {
        return child.isValid() ? indexOf(m_nodes[nodeOf(child)].parent) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent) const override {
        if (!parent.isValid()) return m_nodes.empty() ? 0 : 1;
        return parent.column() == 0 ? m_nodes[nodeOf(parent)].count : 0;
    }
    int columnCount(const QModelIndex&) const override { return 1; }
    bool hasChildren(const QModelIndex& parent) const override { return rowCount(parent) > 0; }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // A leaf says so, and the view looks up no expansion for it.
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return m_nodes[nodeOf(index)].count > 0 ? flags : flags | Qt::ItemNeverHasChildren;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int n = nodeOf(index);
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return m_nodes[n].text.in(m_names);
        case Qt::DecorationRole: return n == 0 ? m_rootIcon : m_icon;
        default: return {};
        }
    }

private:
    static constexpr int kRemoved = -2;
    // A name kept in m_names.
    struct Name {
        int start = 0, length = 0;
        QString in(const QString& names) const { return names.mid(start, length); }
    };
    struct Node {
        Node(qint32 id, int parent, Name name) : id(id), parent(parent), made(name), text(name) {}
        qint32 id;      // [编号]
        int parent;     // -1 for the root, kRemoved once taken out
        Name made;      // the name it was made with
        Name text;      // the name it shows
        int row = 0;    // among its parent's children
        int first = 0;  // its children: m_children[first, first + count)
        int count = 0;
    };

    static Name name(QString& names, QStringView text) {
        const Name n{int(names.size()), int(text.size())};
        names.append(text);
        return n;
    }
    // Lays the children of every node out in one array, in the order the
    // nodes were made, and numbers each node's row.
    void link() {
        for (Node& n : m_nodes) n.count = 0;
        for (std::size_t i = 1; i < m_nodes.size(); ++i)
            if (m_nodes[i].parent >= 0) ++m_nodes[m_nodes[i].parent].count;
        int offset = 0;
        for (Node& n : m_nodes) {
            n.first = offset;
            offset += n.count;
            n.count = 0;
        }
        m_children.resize(offset);
        for (std::size_t i = 1; i < m_nodes.size(); ++i) {
            Node& n = m_nodes[i];
            if (n.parent < 0) continue;
            Node& p = m_nodes[n.parent];
            n.row = p.count++;
            m_children[p.first + n.row] = int(i);
        }
    }
    // Whether the nodes just made stand where the previous ones stood, with
    // the same ids, so that every index of the previous tree is still good.
    bool sameTree() const {
        if (m_nodes.size() != m_previous.size()) return false;
        for (std::size_t n = 0; n < m_nodes.size(); ++n) {
            const Node &a = m_nodes[n], &b = m_previous[n];
            if (a.id != b.id || a.parent != b.parent || a.row != b.row) return false;
        }
        return true;
    }
    static int nodeOf(const QModelIndex& index) { return index.isValid() ? int(index.internalId()) : -1; }
    QModelIndex indexOf(int n) const { return n < 0 ? QModelIndex() : createIndex(m_nodes[n].row, 0, quintptr(n)); }

    IdTable m_ids;
    std::vector<Node> m_previous; // those of the build before, kept for their room
    QString m_previousNames;
    std::vector<Node> m_nodes;    // 0 is the root
    std::vector<int> m_children;  // the children of every node, node by node
    QString m_names;              // the text of every name
    QIcon m_icon;
    QIcon m_rootIcon;
};

// The view asks the height of its first row at every layout, all rows being
// as high (one line of text beside an icon of one size); the style works it
// out once for as long as the style, font, icon size and text stay the same.
class CategoryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const QString text = index.data().toString();
        if (!m_size.isValid() || style != m_style || option.font != m_font || option.decorationSize != m_decoration ||
            text != m_text) {
            m_size = QStyledItemDelegate::sizeHint(option, index);
            m_style = style;
            m_font = option.font;
            m_decoration = option.decorationSize;
            m_text = text;
        }
        return m_size;
    }

private:
    mutable QSize m_size;
    mutable const QStyle* m_style = nullptr;
    mutable QFont m_font;
    mutable QSize m_decoration;
    mutable QString m_text;
};

CategoryModel* modelOf(const QTreeView* tree) { return static_cast<CategoryModel*>(tree->model()); }

class PressFilter : public QObject {
public:
    PressFilter(QTreeView* tree, std::function<void(Qt::MouseButton, const QPoint&)> handler)
        : QObject(tree), m_handler(std::move(handler)) {}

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
    std::function<void(Qt::MouseButton, const QPoint&)> m_handler;
};

}  // namespace

QTreeView* NewCategoryTree(QWidget* parent) {
    auto* tree = new QTreeView(parent);
    tree->setModel(new CategoryModel(tree));
    tree->setItemDelegate(new CategoryDelegate(tree));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every node is one line of text beside the same icon.
    tree->setUniformRowHeights(true);
    return tree;
}

TNodeData NodeData(const QModelIndex& node) {
    const auto* model = dynamic_cast<const CategoryModel*>(node.model());
    return model ? model->record(node) : TNodeData{};
}

QModelIndex AddCategoryNode(QTreeView* tree, const QModelIndex& parent, qint32 id, const QString& name) {
    return modelOf(tree)->append(parent, id, name);
}

void RenameCategoryNode(QTreeView* tree, const QModelIndex& node, const QString& name) { modelOf(tree)->rename(node, name); }

void RemoveCategoryNode(QTreeView* tree, const QModelIndex& node) { modelOf(tree)->removeLeaf(node); }

void BuildCategoryTree(QTreeView* tree, TmervantaDMForm* dm) {
    // The rows are wanted once, as they come, so the set is read without
    // being opened; it ends closed either way.
    Dataset* rows = dm->ADODS_splx;
    rows->close();
    modelOf(tree)->rebuild(rows);
    // Nothing stays selected or current, as in a tree made anew.
    tree->selectionModel()->reset();
    // Every node with subcategories opens. Expanding them all lays the rows
    // out at once, cheaper than noting each expansion for a later layout.
    tree->expandAll();
}

int AbsoluteIndex(const QTreeView* tree, const QModelIndex& node) { return modelOf(tree)->position(node); }

QModelIndex NodeAtIndex(const QTreeView* tree, int index) { return modelOf(tree)->at(index); }

void ApplyCategoryFilter(QTreeView* tree, Dataset* products, const QPoint& pos) {
    const QModelIndex node = tree->indexAt(pos);
    if (!node.isValid()) return;
    // The root is known by its text, so a category named like it acts alike.
    if (node.data().toString() == kAllCategories) {
        products->setFiltered(false);
        return;
    }
    if (tree->model()->rowCount(node) > 0) return;
    filterRows(products, QStringLiteral("[类别编号]=") + QString::number(NodeData(node).id));
}

void OnTreePress(QTreeView* tree, std::function<void(Qt::MouseButton, const QPoint&)> handler) {
    tree->viewport()->installEventFilter(new PressFilter(tree, std::move(handler)));
}
