#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class Dataset;

// The rows a Dataset shows through its filter, as a read-only table model.
// Columns are the dataset's fields, titled with their names; values are
// shown by the storage conventions (dates, numbers, yes/no as check boxes).
// Rows are handed to the view a batch at a time as it scrolls, so that
// showing or reloading a long list costs the view one screenful; rowCount()
// is the rows handed over so far, the dataset always holds them all.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    void setDataset(Dataset* ds);
    Dataset* dataset() const { return m_ds; }
    QStringList columnNames() const { return m_names; }
    bool isCheckColumn(int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;
    // Hands the view every row up to 'row' (clamped to the dataset's rows) at once.
    void fetchTo(int row);
    // Rows handed to the view at a time.
    static constexpr int kBatch = 256;

    // Re-reads the dataset's shape and starts again with one batch of rows;
    // true when the column names changed.
    bool reload();
    // True when the dataset's column names differ from the ones shown.
    bool columnsDiffer() const;

private:
    // How a column shows its values, from its declared type.
    enum class Kind : unsigned char { Text, DateTime, Number, Integer, YesNo };
    void handOver(int rows);

    QPointer<Dataset> m_ds;
    QStringList m_names;
    QList<Kind> m_kinds;
    int m_rows = 0;
};

class DBGrid;

// Draws the cells of every grid the same way: the selected cells green with
// red text, the others plain with orange lines on their bottom and right.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(DBGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const;
    DBGrid* m_grid;
};

// A read-only data grid over a Dataset. Selecting a row moves the dataset's
// current row, and moving the dataset selects the row.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* ds);
    Dataset* dataset() const { return m_model->dataset(); }
    DatasetModel* datasetModel() const { return m_model; }

    // Whole rows (the default) or single cells are selected.
    void setRowSelect(bool rows);
    bool rowSelect() const { return m_rowSelect; }

    // Titles centred; for each position: < 0 hides the column, > 0 sets its
    // width (and shows it), 0 leaves it as it is. A width is given as
    // designed and shown grown by the grid's font (widthScale()), never
    // narrower than the column's title.
    void layOut(const QList<int>& widths);
    // False when the grid has no column of that name.
    bool setColumnWidthByName(const QString& name, int width);
    // The width a layout gave the column as designed; otherwise its width.
    int specifiedWidth(int col) const;
    // How much wider the grid's font draws a value than the face the widths
    // were designed for (1 when it is no wider).
    double widthScale() const;
    bool hideColumnByName(const QString& name);
    int columnByName(const QString& name) const;

    // Rows for which the hook returns true are drawn red with white text
    // while not selected; an empty hook draws all rows plain.
    void setRowColorHook(std::function<bool(int row)> hook);
    const std::function<bool(int row)>& rowColorHook() const { return m_rowColor; }

    int currentColumn() const;

    // The view meets its model when the grid first has columns to show or is
    // first shown: joining them costs more than making the grid, and most
    // grids wait closed in windows nobody has opened yet. These two join
    // first, so callers always get the grid's own model.
    QAbstractItemModel* model() const;
    QItemSelectionModel* selectionModel() const;

signals:
    void cellClicked(int row, int col);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void showEvent(QShowEvent* event) override;

private:
    void join() const;
    void datasetOpened();
    void datasetReset();
    void plainColumns();
    void setSpecifiedWidth(int col, int width);
    int titleWidth(int col) const;
    void followDataset(int row);
    void currentMoved(const QModelIndex& current, const QModelIndex& previous);
    int firstVisibleColumn() const;
    void syncRow(int row);

    DatasetModel* m_model;
    bool m_rowSelect = true;
    bool m_syncing = false;
    mutable bool m_joined = false;
    std::function<bool(int row)> m_rowColor;
    QHash<int, int> m_specified;
    QList<QMetaObject::Connection> m_links;
};
