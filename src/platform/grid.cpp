#include "platform/grid.h"

#include "platform/dataset.h"
#include "platform/values.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QtMath>
#include <QStyleOptionButton>

namespace {

const QColor kSelectedBack(50, 255, 50);
const QColor kSelectedText(255, 50, 50);
const QColor kLine(255, 150, 50);
// The blank left and right of a cell's text.
constexpr int kCellPadding = 2;

bool isYes(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.toDouble() != 0.0;
    }
    return v.toDouble() != 0.0;
}

// Goes by the type of the value, not by its look: the text "12" is not numeric here.
bool isNumericValue(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Int;
}

QString numberText(const QVariant& v) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? values::generalNumber(d) : v.toString();
}

// The grids' font as designed: 宋体 at 9 points, else a CJK face we ship with.
QFont gridFont() {
    QFont f;
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                   QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    f.setPointSize(9);
    return f;
}

}  // namespace

// ---------------------------------------------------------------- model

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

// The names are forgotten before reload() runs because reload() keeps the columns of a closed set.
// Without this, a closed new dataset would appear under the previous dataset's columns.
void DatasetModel::setDataset(Dataset* ds) {
    beginResetModel();
    m_ds = ds;
    m_names.clear();
    m_kinds.clear();
    m_rows = 0;
    endResetModel();
    reload();
}

// With no dataset, columns still remembered count as a difference. A closed dataset never differs.
bool DatasetModel::columnsDiffer() const {
    if (!m_ds) return !m_names.isEmpty();
    // A closed set keeps its columns (see reload()).
    return m_ds->active() && m_ds->fieldNames() != m_names;
}

// Returns true when the columns changed and the model was reset, so that the caller lays the
// columns out again; false when at most the rows were replaced.
bool DatasetModel::reload() {
    QStringList names = m_names;
    QList<Kind> kinds = m_kinds;
    int rows = 0;
    if (!m_ds) {
        names.clear();
        kinds.clear();
    } else if (m_ds->active()) {
        names = m_ds->fieldNames();
        kinds.clear();
        // The kind comes from the declared field type and decides how data() formats, aligns or
        // ticks a cell. A type not named here is treated as text.
        for (int i = 0; i < names.size(); ++i) {
            const QString type = m_ds->fieldType(i);
            kinds << (type == QLatin1String("DATETIME")                                   ? Kind::DateTime
                      : type == QLatin1String("MONEY") || type == QLatin1String("NUMBER") ? Kind::Number
                      : type == QLatin1String("INTEGER")                                  ? Kind::Integer
                      : type == QLatin1String("YESNO")                                    ? Kind::YesNo
                                                                                          : Kind::Text);
        }
        // Only a first batch is announced, so a large set opens quickly; the view asks for the
        // rest through canFetchMore and fetchMore as it scrolls.
        rows = qMin(kBatch, m_ds->recordCount());
    }
    // A closed set keeps its columns, so that closing and reopening the
    // same query keeps the grid's layout.
    if (names != m_names) {
        beginResetModel();
        m_names = names;
        m_kinds = kinds;
        m_rows = rows;
        endResetModel();
        return true;
    }
    // The same columns: the old rows go and the new ones come, and the
    // columns with their titles and widths are left as they are.
    if (m_rows > 0) {
        beginRemoveRows(QModelIndex(), 0, m_rows - 1);
        m_rows = 0;
        endRemoveRows();
    }
    // Equal names do not mean equal types, so the kinds are replaced here too, at a moment when
    // the view holds no rows that were shown with the old ones.
    m_kinds = kinds;
    handOver(rows);
    return false;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_ds && m_rows < m_ds->recordCount();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) handOver(qMin(m_rows + kBatch, m_ds->recordCount()));
}

// Makes sure 'row' is among the rows the view knows. A row of -1 returns at once, as m_rows is
// never below 0. If kBatch were 200, row 450 would give (450 / 200 + 1) * 200 = 600 rows, or the
// record count when that is smaller.
void DatasetModel::fetchTo(int row) {
    if (!m_ds || row < m_rows) return;
    // Whole batches, so that scrolling on from there goes on as before.
    handOver(qMin((row / kBatch + 1) * kBatch, m_ds->recordCount()));
}

// 'rows' is the new total, not an increment, and the total never shrinks here. Qt wants the last
// inserted row inclusive: growing from 200 to 600 announces rows 200 to 599.
void DatasetModel::handOver(int rows) {
    if (rows <= m_rows) return;
    beginInsertRows(QModelIndex(), m_rows, rows - 1);
    m_rows = rows;
    endInsertRows();
}

bool DatasetModel::isCheckColumn(int col) const { return m_kinds.value(col, Kind::Text) == Kind::YesNo; }

int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_names.size(); }

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    const Dataset* ds = m_ds.data();
    if (!ds || !index.isValid()) return {};
    const int row = index.row();
    const int col = index.column();
    // The set may have changed shape since the last reset; read only what exists.
    if (row >= ds->recordCount() || col >= ds->fieldCount() || col >= m_kinds.size()) return {};
    const Kind kind = m_kinds[col];
    // A yes/no column answers with a check state and no text. The delegate relies on this: a valid
    // check state is what makes it draw a box instead of text.
    if (kind == Kind::YesNo) {
        if (role == Qt::CheckStateRole) return isYes(ds->valueAt(row, col)) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: {
        QVariant v = ds->valueAt(row, col);
        if (v.isNull()) return QString();
        if (kind == Kind::DateTime) return values::displayDateTime(v.toString());
        // The value's own type counts as well as the column's, so a double in a column declared as
        // text is still formatted as a number.
        if (kind == Kind::Number || v.typeId() == QMetaType::Double) return numberText(v);
        if (v.typeId() == QMetaType::QString) return v;  // the text as it stands, not copied again
        return v.toString();
    }
    case Qt::TextAlignmentRole: {
        // Looks at the value when the declared type does not say number, so numbers in a column
        // without a numeric type also stand on the right.
        const bool numeric = kind == Kind::Number || kind == Kind::Integer || isNumericValue(ds->valueAt(row, col));
        return int((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return m_names.value(section);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---------------------------------------------------------------- delegate

GridDelegate::GridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// The option for the box is built afresh rather than taken from the cell, so the cell's selection
// or focus does not change how the box looks. The style gives its size, and it is centred in the
// cell.
void GridDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const {
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &box, w),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &box, w));
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, w);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant check = index.data(Qt::CheckStateRole);
    const QString text = index.data(Qt::DisplayRole).toString();

    painter->save();
    auto restore = qScopeGuard([painter] { painter->restore(); });
    painter->setClipRect(r);
    painter->setFont(option.font);
    painter->setRenderHint(QPainter::Antialiasing, false);

    // A selected row changes its colours only: its numbers stay where they
    // stand in the other rows.
    const auto& hook = m_grid->rowColorHook();
    const bool marked = !selected && hook && hook(index.row());
    painter->fillRect(r, selected ? kSelectedBack : marked ? QColor(Qt::red) : QColor(Qt::white));
    if (check.isValid()) {
        drawCheck(painter, option, check.toInt() == Qt::Checked);
    } else {
        const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        painter->setPen(selected ? kSelectedText : marked ? QColor(Qt::white) : QColor(Qt::black));
        painter->drawText(r.adjusted(kCellPadding, 2, -kCellPadding, 0),
                          (align ? align : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    if (selected) return;
    painter->setPen(QPen(kLine, 0));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
}

// ---------------------------------------------------------------- grid

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), m_model(new DatasetModel(this)) {
    setFont(gridFont());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows from the grid's font, so setFont has to come first. The spare 4
    // pixels leave room for the 2 pixels by which the delegate moves the text down.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(false);  // a title click must not select a column
    horizontalHeader()->setHighlightSections(false);

    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.row(), index.column()); });
}

// Connects the view with its model and delegate at the first need, once. It is const because the
// const model() and selectionModel() call it.
void DBGrid::join() const {
    if (m_joined) return;
    // Set before setModel, because that may call the overridden model() or selectionModel(), which
    // would come back in here. For the same reason the base class's versions are called by name.
    m_joined = true;
    auto* self = const_cast<DBGrid*>(this);
    self->QTableView::setModel(m_model);
    self->setItemDelegate(new GridDelegate(self));
    // setModel creates the selection model, so this connection can only be made after it.
    connect(QTableView::selectionModel(), &QItemSelectionModel::currentChanged, self, &DBGrid::currentMoved);
}

QAbstractItemModel* DBGrid::model() const {
    join();
    return QTableView::model();
}

QItemSelectionModel* DBGrid::selectionModel() const {
    join();
    return QTableView::selectionModel();
}

void DBGrid::showEvent(QShowEvent* event) {
    join();
    QTableView::showEvent(event);
}

void DBGrid::setDataset(Dataset* ds) {
    // The links to the previous dataset go first, or its signals would still reload and move this
    // grid.
    for (const auto& c : m_links) disconnect(c);
    m_links.clear();
    m_model->setDataset(ds);
    if (ds) {
        // Opening and closing are followed by rowsChanged, where the rows are
        // reset once; at opening only a new set of columns is taken at once,
        // so that whoever lays the grid out when the set opens lays out these.
        m_links << connect(ds, &Dataset::opened, this, &DBGrid::datasetOpened)
                << connect(ds, &Dataset::rowsChanged, this, &DBGrid::datasetReset)
                << connect(ds, &Dataset::currentChanged, this, &DBGrid::followDataset)
                << connect(ds, &QObject::destroyed, this, [this] { setDataset(nullptr); });
    }
    plainColumns();
    syncRow(ds ? ds->row() : -1);
}

void DBGrid::datasetOpened() {
    if (m_model->columnsDiffer()) datasetReset();
}

void DBGrid::datasetReset() {
    // Another set of columns starts plain; the opener lays them out afterwards.
    if (m_model->reload()) plainColumns();
    Dataset* ds = dataset();
    syncRow(ds ? ds->row() : -1);
}

void DBGrid::plainColumns() {
    if (m_model->columnCount() == 0) return;
    join();
    m_specified.clear();
    for (int i = 0; i < m_model->columnCount(); ++i) {
        setColumnHidden(i, false);
        setColumnWidth(i, qMax(horizontalHeader()->defaultSectionSize(), titleWidth(i)));
    }
}

int DBGrid::titleWidth(int col) const {
    return horizontalHeader()->fontMetrics().horizontalAdvance(m_model->columnNames().value(col)) + 16;
}

double DBGrid::widthScale() const {
    // The widths were made for 宋体 at 9 points, where a customer number
    // ("KH" and twelve digits) just fits the 90 pixels its column is given.
    // Another face draws it wider, and every column grows in proportion
    // (the one pixel more is the grid line).
    constexpr int kNumberColumn = 90;
    const int number = fontMetrics().horizontalAdvance(QStringLiteral("KH202701030001")) + 2 * kCellPadding + 1;
    return qMax(1.0, double(number) / kNumberColumn);
}

void DBGrid::setSpecifiedWidth(int col, int width) {
    m_specified.insert(col, width);
    setColumnWidth(col, qMax(qCeil(width * widthScale()), titleWidth(col)));
}

int DBGrid::specifiedWidth(int col) const { return m_specified.value(col, columnWidth(col)); }

void DBGrid::followDataset(int row) {
    // While the grid itself moves the dataset, currentMoved compares the rows afterwards, so the
    // signal is ignored here.
    if (m_syncing) return;
    syncRow(row);
}

int DBGrid::firstVisibleColumn() const {
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (!isColumnHidden(i)) return i;
    return -1;
}

// Makes 'row' the view's current row without reporting the move back to the dataset. A row of -1,
// or one beyond the set, clears the selection.
void DBGrid::syncRow(int row) {
    // Puts back the earlier value, not simply false: a post inside currentMoved can reload the
    // rows and end up here, and the flag must stay set until that move is over.
    QScopedValueRollback<bool> guard(m_syncing, true);
    m_model->fetchTo(row);  // a row far down the set is handed to the view first
    if (row < 0 || row >= m_model->rowCount()) {
        // A grid not joined yet has nothing selected.
        if (m_joined) selectionModel()->clear();
        return;
    }
    join();
    // Keeps the column the user was in when it is still visible, otherwise takes the first visible
    // one. With all columns hidden there is nothing to make current.
    int col = currentIndex().isValid() ? currentIndex().column() : -1;
    if (col < 0 || isColumnHidden(col)) col = firstVisibleColumn();
    if (col < 0) return;
    const QModelIndex index = m_model->index(row, col);
    // Current and selected are separate states in Qt, so an index that is already current is set
    // again when it is not selected.
    if (index != currentIndex() || !selectionModel()->isSelected(index)) setCurrentIndex(index);
    // A hidden grid scrolls to its current row when it is shown (the view
    // does that itself); laying it out now would be wasted.
    if (!isVisible()) return;
    // Follow the row without jumping sideways in a wide row grid.
    const int across = horizontalScrollBar()->value();
    scrollTo(index);
    if (m_rowSelect) horizontalScrollBar()->setValue(across);
}

QModelIndex DBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // The end of the list is the dataset's last row, not the last one handed over yet.
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier) && dataset()) m_model->fetchTo(dataset()->recordCount() - 1);
    return QTableView::moveCursor(cursorAction, modifiers);
}

// Takes a move made in the view to the dataset. Moves made by syncRow are skipped through
// m_syncing, and a step to another column of the same row needs no move of the dataset.
void DBGrid::currentMoved(const QModelIndex& current, const QModelIndex&) {
    if (m_syncing || !current.isValid()) return;
    Dataset* ds = dataset();
    if (!ds || current.row() == ds->row()) return;
    // Moving posts a pending edit first, which reloads the rows and may
    // shift them, or fails and stays: either way the grid then shows where
    // the dataset really stands.
    try {
        QScopedValueRollback<bool> guard(m_syncing, true);
        ds->moveTo(current.row());
    } catch (...) {
        // The guard has already gone out of scope here, and syncRow sets its own, so putting the
        // view back does not start another move. The error still goes on to the caller.
        syncRow(ds->row());
        throw;
    }
    if (currentIndex().row() != ds->row()) syncRow(ds->row());
}

void DBGrid::setRowSelect(bool rows) {
    m_rowSelect = rows;
    setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Clearing makes syncRow select again under the new behaviour; otherwise it would find the
    // index current and selected and leave the old selection. The current column is lost with it,
    // so the first visible one is taken.
    if (m_joined) selectionModel()->clear();
    Dataset* ds = dataset();
    syncRow(ds ? ds->row() : -1);
}

void DBGrid::layOut(const QList<int>& widths) {
    if (m_model->columnCount() > 0) join();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int n = qMin(int(widths.size()), m_model->columnCount());
    for (int i = 0; i < n; ++i) {
        if (widths[i] < 0) {
            setColumnHidden(i, true);
        } else if (widths[i] > 0) {
            setColumnHidden(i, false);
            setSpecifiedWidth(i, widths[i]);
        }
    }
    Dataset* ds = dataset();
    syncRow(ds ? ds->row() : -1);
}

// Letter case is ignored and the first match wins; -1 when no column has the name.
int DBGrid::columnByName(const QString& name) const {
    const QStringList names = m_model->columnNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool DBGrid::setColumnWidthByName(const QString& name, int width) {
    const int col = columnByName(name);
    if (col < 0) return false;
    join();
    setColumnHidden(col, false);
    setSpecifiedWidth(col, width);
    return true;
}

bool DBGrid::hideColumnByName(const QString& name) {
    const int col = columnByName(name);
    if (col < 0) return false;
    join();
    setColumnHidden(col, true);
    // Moves the current cell out of the column just hidden, keeping the row.
    Dataset* ds = dataset();
    syncRow(ds ? ds->row() : -1);
    return true;
}

void DBGrid::setRowColorHook(std::function<bool(int row)> hook) {
    m_rowColor = std::move(hook);
    // The model does not know of the hook, so the visible rows have to be repainted here. An empty
    // hook ends the marking.
    viewport()->update();
}

int DBGrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
