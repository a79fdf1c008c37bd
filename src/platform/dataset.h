#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <memory>

class Database;
class RowFilter;
class RowStore;
struct sqlite3_stmt;

// A query or dataset of the data module: SQL text with :name parameters,
// all rows loaded at open (a client-side cursor), a current row, optional
// client-side filter, and append/edit/post/remove on a set that selects
// from one table (written back by rowid, so keyless tables work too).
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(Database* db, const QString& name, const QString& sql, QObject* parent = nullptr);
    ~Dataset() override;

    Database* database() const { return m_db; }
    void setDatabase(Database* db) { m_db = db; }

    QString sql() const { return m_sql; }
    // Sets the text (closing the set first when open); a new text starts
    // without parameter values, as a re-parsed parameter list would.
    void setSql(const QString& sql);

    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const { return m_params.value(name); }
    void clearParams() { m_params.clear(); }

    void open();
    void close();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    // Runs the text as a command; returns the rows changed.
    int execSQL();

    // The row a scan stands on, its fields read from the statement.
    class ScanRow {
    public:
        // The value of the i-th field asked for, as valueAt() would give it.
        QVariant value(int i) const;
        // The same without a QVariant: an integer, or a text in place (valid
        // until the next row); false for other values, which value() gives.
        bool integer(int i, qint64* out) const;
        bool text(int i, QStringView* out) const;

    private:
        friend class Dataset;
        sqlite3_stmt* m_st = nullptr;
        QVector<int> m_columns;    // of the statement, for each field asked for
        QVector<QString> m_types;  // their declared types
        QVector<bool> m_integers;  // whether an integer of the field reads as stored
        QVector<bool> m_texts;     // whether a text of the field reads as stored
    };
    // Runs the text with its parameters and hands every row, as it is
    // stepped, to 'row', keeping none: for a reader that makes a structure
    // of its own from thousands of rows and needs no open set. The fields
    // are asked for by name (DbError when one is absent); the set's filter
    // does not apply, and the set stays as it is.
    void scan(const QStringList& fields, const std::function<void(const ScanRow&)>& row);

    // Fields.
    int fieldCount() const { return m_fields.size(); }
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when absent (case-insensitive)
    // Declared type upper-cased: TEXT, DATETIME, MONEY, YESNO, INTEGER, NUMBER,
    // or "" for an expression.
    QString fieldType(int index) const;
    bool isDateField(int index) const { return fieldType(index) == QLatin1String("DATETIME"); }
    QStringList fieldNames() const;

    // Values of the current row (a null QVariant when there is no current row).
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    QString asString(const QString& name) const;
    double asFloat(const QString& name) const;
    qlonglong asInteger(const QString& name) const;
    bool asBool(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }

    // Rows as seen through the filter.
    int recordCount() const { return m_visible.size(); }
    bool isEmpty() const { return m_visible.isEmpty(); }
    int row() const { return m_cur; }       // 0-based; -1 when none
    int recNo() const { return m_cur + 1; } // 1-based as the grids show it
    bool eof() const { return m_eof || m_visible.isEmpty(); }
    bool bof() const { return m_bof || m_visible.isEmpty(); }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // Moves to the first row whose field equals value (text case-insensitive).
    bool locate(const QString& field, const QVariant& value);
    QVariant valueAt(int row, int col) const;

    // Editing (single-table sets only; DbError otherwise). Moving the current
    // row or changing the filter while a row is being edited or inserted
    // posts it first when a field was set, and drops it otherwise.
    bool isEditable() const { return !m_table.isEmpty(); }
    QString tableName() const { return m_table; }
    void append();
    // Appends many rows at once, each given by field position, as append(),
    // setField() for every field and post() would, in the same order; the
    // statements are prepared once and the rows signalled once.
    void appendRows(const QVector<QVector<QVariant>>& rows);
    // Appends the rows 'select' gives, in its order, as appendRows() of the
    // same rows would, but written by the database in one INSERT … SELECT:
    // 'select' yields the values of the set's table columns in field order.
    // The rows are then read back once. Returns the number appended.
    int appendSelected(const QString& select, const QVariantMap& params = {});
    void edit();
    void setField(int index, const QVariant& value);
    void setField(const QString& name, const QVariant& value);
    void post();
    void cancel();
    void remove();

    // Client-side filter; stays in force across close and open until switched off.
    void setFilter(const QString& text);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

signals:
    void opened();
    void closed();
    void rowsChanged();          // rows reloaded, filtered, appended or removed
    void currentChanged(int row);

private:
    struct Field {
        QString name;
        QString type;
        QString origin;  // column of the table it comes from ("" for expressions)
    };
    void applyFilter();
    void checkBrowseMode();
    // The set's text prepared on its connection (DbError naming the set).
    sqlite3_stmt* acquireText() const;
    void refilter();
    void setCurrent(int row);
    QVariant convert(int col, const QVariant& v) const;
    // A value as setField() stores it for field 'index' (DbError when it does not fit).
    QVariant storedForm(int index, const QVariant& value) const;
    void detectTable();
    QVector<QVariant> fetchRow(qlonglong rowid);
    // The bracketed table columns of the fields, and the field of each.
    QString tableColumns(QVector<int>* fields) const;
    void addLoadedRow(const QVector<QVariant>& values, qlonglong rowid, bool unread);
    void rowLoaded(qlonglong rowid, bool unread);  // the row just added to m_rows
    void showAppended();
    // Rows inserted here are read back from the table only once something
    // reads them (the autonumber and defaults come from the table).
    void resolve(int index) const;
    QVariant cell(int index, int col) const;
    QVector<QVariant> rowValues(int index) const;
    class RowView;
    // What the text and its statement give (fields, table, readings), kept
    // from one opening to the next while neither changes.
    struct Shape;

    Database* m_db;
    QString m_sql;
    QVariantMap m_params;
    State m_state = State::Inactive;
    std::unique_ptr<Shape> m_shape;
    QVector<Field> m_fields;
    QHash<QString, int> m_fieldIndex;   // case-folded name -> first field of that name
    QHash<QByteArray, QString> m_writeSql;  // insert/update text per set of columns
    std::unique_ptr<RowStore> m_rows;   // all loaded rows
    QVector<qlonglong> m_rowids;        // rowid of each loaded row (editable sets)
    mutable QVector<bool> m_unread;     // inserted here and not read back yet
    QVector<int> m_visible;             // indexes into m_rows after the filter
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;
    QString m_table;
    QString m_filterText;
    bool m_filtered = false;
    std::shared_ptr<RowFilter> m_compiled;
    QVector<QVariant> m_buffer;  // the row being edited or inserted
    int m_editRow = -1;          // index into m_rows of the row being edited
    bool m_modified = false;     // a field was set since append() or edit()
};
