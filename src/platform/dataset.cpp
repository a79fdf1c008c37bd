/*
 * Runs one SQL select, keeps its rows in memory and lets callers walk, filter and edit them,
 * writing changes back to the table by rowid. open() steps the statement into m_rows, and m_rowids
 * and m_unread run beside it under the same index. m_visible lists the m_rows indices that pass
 * the filter, and m_cur is a position in m_visible, not in m_rows. An edit gathers in m_buffer
 * from edit() or append() until post() writes it or cancel() drops it, and cursor moves settle a
 * pending edit first through checkBrowseMode(). Rows written by post() or appendRows() are marked
 * unread, and resolve() fetches their stored form when they are first looked at.
 */
#include "platform/dataset.h"

#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/filter.h"
#include "platform/rowstore.h"
#include "platform/values.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

#include <cmath>

namespace {

// A dataset's own refusal: the operator reads the sentence, the dataset's
// name goes to the standard error output.
[[noreturn]] void raise(const QObject* dataset, const QString& text) {
    qWarning().noquote() << dataset->objectName() + QStringLiteral(": ") + text;
    throw DbError(text);
}

// 3 gives "?,?,?" and 0 gives an empty text; an insert without columns is therefore written with
// "default values" instead.
QString placeholders(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

QString bracket(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// The switch goes by the storage class of this row's value, not by the declared type, because
// SQLite may hold different classes in one column. Conversion by declared type comes later,
// through readingOf().
QVariant readColumn(sqlite3_stmt* st, int col) {
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, col));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        // The length is passed along so zero bytes inside survive, and the bytes are copied
        // because SQLite's pointer lasts only until the next step.
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                          sqlite3_column_bytes(st, col)));
    }
}

// The single table a plain select reads, or "" when it joins, groups or
// aggregates (such sets are read-only).
QString singleTable(const QString& sql) {
    // Only a bracketed table name matches. "select * from [Orders] where x=1" captures "Orders"
    // and the rest "where x=1", while an unbracketed name gives no match and so a read-only set.
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+\\[([^\\]]+)\\]\\s*(.*)$"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    // The whole text is searched, so one of these words in a subquery or a quoted text also makes
    // the set read-only. The doubt falls on the side of refusing edits.
    static const QRegularExpression bad(QStringLiteral("\\b(group\\s+by|distinct|join|union|having)\\b|\\b(sum|count|max|min|avg)\\s*\\("),
                                        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = sql.trimmed();
    if (!trimmed.startsWith(QLatin1String("select"), Qt::CaseInsensitive)) return {};
    if (bad.match(trimmed).hasMatch()) return {};
    const auto m = from.match(trimmed);
    if (!m.hasMatch()) return {};
    const QString rest = m.captured(2).trimmed();
    // A comma straight after the name means a second table, which is a join without the word.
    if (rest.startsWith(QLatin1Char(','))) return {};
    return m.captured(1);
}

// A yes/no value as the stored 0/1: numbers by their value, the usual words
// by their meaning, an empty text as no; ok=false for anything else.
bool yesNo(const QVariant& v, bool* ok) {
    *ok = true;
    if (v.isNull()) return false;
    // Every nonzero number counts as yes, so -1 and 0.5 both become 1.
    if (v.typeId() != QMetaType::QString) return v.toDouble() != 0.0 || (v.typeId() == QMetaType::Bool && v.toBool());
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return false;
    bool number = false;
    // Numbers are tried before the words, so a text that parses as a number is judged by its value
    // alone.
    const double d = values::parseNumber(s, &number);
    if (number) return d != 0.0;
    for (const char* yes : {"true", "yes", "on"})
        if (s.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
    for (const char* no : {"false", "no", "off"})
        if (s.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
    if (s == QStringLiteral("是")) return true;
    if (s == QStringLiteral("否")) return false;
    *ok = false;
    // The result means nothing here; storedForm() looks at ok and throws.
    return false;
}

// A whole number as stored; ok=false for a text that is no number or a
// value beyond what the column holds.
qlonglong wholeNumber(const QVariant& v, bool* ok) {
    *ok = true;
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    // Integer types return directly, since a detour through double would lose digits beyond 2^53.
    case QMetaType::Bool: return v.toLongLong();
    case QMetaType::QString: d = values::parseNumber(v.toString(), ok); break;
    default: d = v.toDouble(ok); break;
    }
    // 9.2e18 lies just below 2^63 (about 9.223e18), so the rounding below cannot overflow. NaN and
    // the infinities are turned away as well.
    if (!*ok || !std::isfinite(d) || std::fabs(d) >= 9.2e18) {
        *ok = false;
        return 0;
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return qlonglong(std::llround(d));
}

// Brings either side of locate()'s date comparison to text; a QDate stays without a time, as in
// "2024-01-05".
QString dateText(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime) return values::canonicalDateTime(v.toDateTime());
    return v.toString();
}

// The reading a declared type asks for: the values that the storage
// conventions turn into another form on reading.
RowStore::Reading readingOf(const QString& type) {
    // The comparisons are case-sensitive and rely on declaredType() having upper-cased the name.
    if (type == QLatin1String("MONEY")) return RowStore::Reading::Money;
    if (type == QLatin1String("NUMBER")) return RowStore::Reading::IntegerAsReal;
    // An empty type means an expression, such as a computed column, for which SQLite knows no
    // declaration.
    if (type.isEmpty()) return RowStore::Reading::RoundReal;
    return RowStore::Reading::AsIs;
}

// The type a column is declared with, upper-cased, its first word only;
// "" for an expression.
QString declaredType(sqlite3_stmt* st, int col) {
    // SQLite returns null for anything but a plain table column. "double precision" becomes
    // "DOUBLE", and "varchar(50)" stays whole as "VARCHAR(50)".
    const char* decl = sqlite3_column_decltype(st, col);
    return decl ? QString::fromUtf8(decl).section(QLatin1Char(' '), 0, 0).toUpper() : QString();
}

// Gives a statement back to its connection once the reading is done.
struct Lease {
    Database* db;
    sqlite3_stmt* st;
    // Runs on every way out, including a throw from binding, stepping or a callback, so the
    // statement does not stay marked as in use.
    ~Lease() { db->release(st); }
};

}  // namespace

// A loaded row as the filter reads it.
class Dataset::RowView : public FilterRow {
public:
    RowView(const Dataset& ds, int index) : m_ds(ds), m_index(index) {}
    // Going through cell() makes a row still marked unread load its stored values before the
    // filter judges it.
    QVariant value(int field) const override { return m_ds.cell(m_index, field); }
    bool folded(int field, QStringView* text) const override {
        // This path reads m_rows directly instead of through cell(), so it has to resolve the row
        // itself.
        m_ds.resolve(m_index);
        return m_ds.m_rows->folded(m_index, field, text);
    }

private:
    const Dataset& m_ds;
    int m_index;
};

// The connection is kept as a plain pointer and not owned. Nothing runs here, and a null one is
// reported only by the methods that need it.
Dataset::Dataset(Database* db, const QString& name, const QString& sql, QObject* parent)
    : QObject(parent), m_db(db), m_sql(sql), m_rows(std::make_unique<RowStore>()) {
    setObjectName(name);
}

// Defined here because the unique_ptr members can delete Shape only where it is a complete type.
// It does not call close(), so an unposted edit is dropped without a signal.
Dataset::~Dataset() = default;

void Dataset::setSql(const QString& sql) {
    // The same text again changes nothing: the set stays open and keeps its parameters. A new text
    // clears them, so setParam() has to come after setSql().
    if (sql == m_sql) return;
    if (active()) close();
    m_sql = sql;
    m_params.clear();
}

// The value is read when a statement is bound, so changing it on an open set shows only after the
// next open().
void Dataset::setParam(const QString& name, const QVariant& value) { m_params.insert(name, value); }

// What open() learned about the text and its statement. It outlives close(), so opening again with
// other parameters skips the text analysis and the column lookup.
struct Dataset::Shape {
    // From the text alone.
    QString sql;
    QString table;      // the single table it reads, or ""
    QString withRowid;  // the text with the rowid in front ("" without a table)
    std::pair<quint64, int> rowidRefused{0, -1};  // connection and schema that refused it
    // From the statement, valid while it is the same one, unchanged, on the
    // same connection and schema (a statement prepared again after a schema
    // change keeps its handle but not its text's copy).
    bool built = false;
    quint64 connection = 0;
    sqlite3_stmt* statement = nullptr;
    const char* statementText = nullptr;
    int schema = -1;
    QVector<Field> fields;
    // Keyed by the case-folded name, as fieldIndex() looks it up.
    QHash<QString, int> fieldIndex;
    // The table that edits are written to, or "" when no rowid could be read or some column comes
    // from another table.
    QString editTable;
    QVector<RowStore::Reading> readings;
    bool converted = false;  // some reading is not AsIs
};

void Dataset::open() {
    if (!m_db || !m_db->isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    if (m_sql.trimmed().isEmpty()) raise(this, QStringLiteral("没有设置SQL语句"));
    // Opening an open set first closes it, which drops an unposted edit and sends closed() and
    // rowsChanged() before the new rows arrive.
    if (active()) close();

    if (!m_shape) m_shape = std::make_unique<Shape>();
    Shape& shape = *m_shape;
    if (shape.sql.isNull() || shape.sql != m_sql) {
        // Replacing the whole Shape also clears built, so the fields are worked out again for the
        // new text.
        shape = Shape();
        shape.sql = m_sql;
        shape.table = singleTable(m_sql);
        if (!shape.table.isEmpty()) {
            // Keep each row's rowid beside it, so edits find their row even in
            // tables without a key of their own.
            static const QRegularExpression sel(QStringLiteral("^\\s*select\\s"), QRegularExpression::CaseInsensitiveOption);
            shape.withRowid = m_sql;
            // "select [Qty] from [Orders]" becomes "select [Orders].rowid as "__qrid", [Qty] from
            // [Orders]". If the table has an alias, its own name does not resolve, the text is
            // refused, and the plain one runs instead.
            shape.withRowid.replace(sel, QStringLiteral("select ") + bracket(shape.table) + QStringLiteral(".rowid as \"__qrid\", "));
        }
    }
    const QString& table = shape.table;
    Database::ReadScope read(*m_db);
    const int schema = m_db->schemaVersion();
    bool withRowid = false;
    sqlite3_stmt* st = nullptr;
    // A refusal counts only for this connection and schema version; after a schema change the text
    // with the rowid gets another try.
    const bool refused = shape.rowidRefused.first == m_db->connectionId() && shape.rowidRefused.second == schema;
    if (!shape.withRowid.isEmpty() && !refused) {
        try {
            st = m_db->acquire(shape.withRowid);
            withRowid = true;
        } catch (const DbError&) {
            // Not a table with rowids (a view, say): not tried again on this schema.
            shape.rowidRefused = {m_db->connectionId(), schema};
            st = nullptr;
        }
    }
    // Runs the text as given, without the rowid; the set then becomes read-only, because oneTable
    // starts out as withRowid.
    if (!st) st = acquireText();
    // Declared after the read scope and so destroyed before it: the statement is given back while
    // the scope still lives.
    const Lease lease{m_db, st};
    m_db->bindParams(st, m_params);

    // With the rowid in front, result column 0 is hidden and the fields start at column 1.
    const int skip = withRowid ? 1 : 0;
    // The fields are read after the first step: a statement that the step
    // had to prepare again for a changed schema then shows its new columns.
    int rc = sqlite3_step(st);
    if (!shape.built || shape.connection != m_db->connectionId() || shape.statement != st ||
        shape.statementText != sqlite3_sql(st) || shape.schema != schema) {
        const int n = sqlite3_column_count(st);
        QVector<Field> fields;
        QHash<QString, int> index;
        // Without rowids an edit could not find its row, so such a set gets no edit table whatever
        // its columns are.
        bool oneTable = withRowid;
        for (int i = skip; i < n; ++i) {
            Field f;
            f.name = QString::fromUtf8(sqlite3_column_name(st, i));
            f.type = declaredType(st, i);
            const char* origin = sqlite3_column_origin_name(st, i);
            const char* tab = sqlite3_column_table_name(st, i);
            // An origin marks a field that can be written. In "select [Qty], [Qty]*2 as Twice from
            // [Orders]" Qty gets one and Twice does not; Twice is never written but leaves the set
            // editable. A column of another table makes the whole set read-only.
            if (origin && tab && QString::fromUtf8(tab).compare(table, Qt::CaseInsensitive) == 0)
                f.origin = QString::fromUtf8(origin);
            else if (origin)
                oneTable = false;
            fields.push_back(f);
        }
        // The first of two fields of the same name is the one a name finds.
        for (int i = fields.size() - 1; i >= 0; --i) index.insert(fields[i].name.toCaseFolded(), i);
        shape.readings.clear();
        shape.converted = false;
        for (const Field& f : fields) {
            shape.readings.push_back(readingOf(f.type));
            if (shape.readings.back() != RowStore::Reading::AsIs) shape.converted = true;
        }
        shape.fields = fields;
        shape.fieldIndex = index;
        shape.editTable = oneTable ? table : QString();
        shape.connection = m_db->connectionId();
        shape.statement = st;
        shape.statementText = sqlite3_sql(st);
        shape.schema = schema;
        shape.built = true;
        // Its keys are made of field indices, so texts kept for the old fields would name the
        // wrong columns.
        m_writeSql.clear();
        m_compiled.reset();  // the fields may differ from the last open
    }
    // The members are copies because close() clears them while the Shape keeps its own for the
    // next open().
    m_fields = shape.fields;
    m_fieldIndex = shape.fieldIndex;
    m_table = shape.editTable;

    m_rows->reset(m_fields.size());
    m_rowids.clear();
    m_unread.clear();
    const RowStore::Reading* readings = shape.converted ? shape.readings.constData() : nullptr;
    // The first row was already fetched by the step above, so the loop stores before it steps
    // again.
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        m_rows->appendFromStatement(st, skip, readings);
        // Pushed once for each stored row, which keeps the rowid under the same index as its row
        // in m_rows.
        if (withRowid) m_rowids.push_back(sqlite3_column_int64(st, 0));
    }
    // Busy, damaged or interrupted reads end up here. The rows read so far are dropped before
    // fail() throws, and the state has not yet become Browse.
    if (rc != SQLITE_DONE) {
        m_rows->reset(m_fields.size());
        m_rowids.clear();
        m_db->fail(objectName());
    }
    m_rows->squeeze();
    m_unread.fill(false, m_rows->rowCount());
    m_state = State::Browse;
    // With -1 in place, first() sees a change and sends currentChanged when there is a row to
    // show.
    m_cur = -1;
    try {
        applyFilter();
    } catch (...) {
        // An unreadable filter does not stop the opening: applyFilter() has made all rows visible,
        // so listeners are told as usual and only then does the caller get the error.
        emit opened();
        emit rowsChanged();
        first();
        throw;
    }
    emit opened();
    emit rowsChanged();
    first();
}

void Dataset::close() {
    // Closing twice is harmless and sends no second signal. The text, the parameters, the filter
    // and the Shape are kept, so open() can follow directly.
    if (!active()) return;
    m_state = State::Inactive;
    m_rows->reset(0);
    m_rows->squeeze();  // a closed list gives its rows' memory back
    m_rowids.clear();
    m_unread.clear();
    m_visible.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_buffer.clear();
    m_editRow = -1;
    m_modified = false;  // closing drops an edit that was not posted
    m_cur = -1;
    m_eof = m_bof = true;
    emit closed();
    emit rowsChanged();
}

// Here i counts the names given to scan(), not the columns of the select. The value comes from the
// statement's current row, so a ScanRow is of use only inside the callback.
QVariant Dataset::ScanRow::value(int i) const {
    return RowStore::read(readColumn(m_st, m_columns[i]), readingOf(m_types[i]));
}

// A quick way past QVariant for plain integers. On false, out is left untouched and the caller has
// to use value().
bool Dataset::ScanRow::integer(int i, qint64* out) const {
    const int c = m_columns[i];
    if (!m_integers[i] || sqlite3_column_type(m_st, c) != SQLITE_INTEGER) return false;
    *out = sqlite3_column_int64(m_st, c);
    return true;
}

// As integer(), but for text. The view points into SQLite's own buffer, which the next step
// overwrites, so text to be kept must be copied.
bool Dataset::ScanRow::text(int i, QStringView* out) const {
    const int c = m_columns[i];
    if (!m_texts[i] || sqlite3_column_type(m_st, c) != SQLITE_TEXT) return false;
    // The text is asked for before its length, because this call converts it to UTF-16 and the
    // byte count has to be that of the converted form. Two bytes make one QChar.
    const auto* p = static_cast<const QChar*>(sqlite3_column_text16(m_st, c));
    *out = QStringView(p, sqlite3_column_bytes16(m_st, c) / 2);
    return true;
}

// Hands rows to the callback one by one without storing them. The set need not be open, its rows,
// cursor and filter play no part, and an unposted edit is not seen.
void Dataset::scan(const QStringList& fields, const std::function<void(const ScanRow&)>& row) {
    if (!m_db || !m_db->isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    if (m_sql.trimmed().isEmpty()) raise(this, QStringLiteral("没有设置SQL语句"));
    ScanRow r;
    r.m_st = acquireText();
    const Lease lease{m_db, r.m_st};
    m_db->bindParams(r.m_st, m_params);
    // The first column of each name, as fieldIndex() finds it.
    const int n = sqlite3_column_count(r.m_st);
    for (const QString& name : fields) {
        const QString folded = name.toCaseFolded();
        int column = -1;
        for (int c = 0; c < n && column < 0; ++c)
            if (QString::fromUtf8(sqlite3_column_name(r.m_st, c)).toCaseFolded() == folded) column = c;
        // All names are checked before the first step, so an unknown one raises before any row has
        // been handed out.
        if (column < 0) raise(this, QStringLiteral("字段不存在：") + name);
        const QString type = declaredType(r.m_st, column);
        r.m_columns << column;
        r.m_types << type;
        const RowStore::Reading reading = readingOf(type);
        // MONEY and NUMBER columns are left out, so integer() answers false for them and the
        // caller gets the converted form from value().
        r.m_integers << (reading == RowStore::Reading::AsIs || reading == RowStore::Reading::RoundReal);
        r.m_texts << (reading != RowStore::Reading::Money);
    }
    int rc;
    while ((rc = sqlite3_step(r.m_st)) == SQLITE_ROW) row(r);
    // An error midway is thrown after the callback has already run for the earlier rows.
    if (rc != SQLITE_DONE) m_db->fail(objectName());
}

// Adds the dataset's name to the error output and passes the same exception on. The caller owns
// the returned statement's use and has to release it, as both callers do with a Lease.
sqlite3_stmt* Dataset::acquireText() const {
    try {
        return m_db->acquire(m_sql);
    } catch (const DbError&) {
        qWarning().noquote() << objectName() + QStringLiteral(": its text does not compile");
        throw;
    }
}

// Runs the text as a writing statement and returns the rows changed. Rows already loaded in this
// set are not touched.
int Dataset::execSQL() {
    if (!m_db || !m_db->isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    return m_db->execParams(m_sql, m_params);
}

// Gives single values the reading that open() gives whole rows, so a row fetched again looks like
// the ones loaded with it. A column out of range returns the value unchanged.
QVariant Dataset::convert(int col, const QVariant& v) const {
    if (col < 0 || col >= m_fields.size()) return v;
    return RowStore::read(v, readingOf(m_fields[col].type));
}

QString Dataset::fieldName(int index) const { return index >= 0 && index < m_fields.size() ? m_fields[index].name : QString(); }

// Upper and lower case do not matter, and an unknown name gives -1, which value(int) turns into an
// empty QVariant.
int Dataset::fieldIndex(const QString& name) const { return m_fieldIndex.value(name.toCaseFolded(), -1); }

QString Dataset::fieldType(int index) const { return index >= 0 && index < m_fields.size() ? m_fields[index].type : QString(); }

QStringList Dataset::fieldNames() const {
    QStringList names;
    for (const Field& f : m_fields) names << f.name;
    return names;
}

QVariant Dataset::value(int index) const {
    if (index < 0 || index >= m_fields.size()) return {};
    // While editing or inserting, reads come from the buffer, so callers see their own values
    // before they are posted.
    if ((m_state == State::Edit || m_state == State::Insert) && index < m_buffer.size()) return m_buffer[index];
    if (m_cur < 0 || m_cur >= m_visible.size()) return {};
    return cell(m_visible[m_cur], index);
}

void Dataset::resolve(int index) const {
    if (index < 0 || index >= m_unread.size() || !m_unread[index]) return;
    // The mark goes before the fetch, so a failed read is not repeated at each access and the row
    // keeps what was written.
    m_unread[index] = false;
    try {
        m_rows->setRow(index, const_cast<Dataset*>(this)->fetchRow(m_rowids[index]));
    } catch (const DbError&) {
        // Without the connection the row keeps the values that were written.
    }
}

// Here index is a place in m_rows. Code that holds a visible position has to translate it through
// m_visible first, as valueAt() does.
QVariant Dataset::cell(int index, int col) const {
    resolve(index);
    return m_rows->value(index, col);
}

QVector<QVariant> Dataset::rowValues(int index) const {
    resolve(index);
    return m_rows->row(index);
}

QVariant Dataset::value(const QString& name) const {
    const int i = fieldIndex(name);
    // Only an open set complains about an unknown name; a closed one has no fields, and the call
    // returns an empty value.
    if (i < 0 && active()) raise(this, QStringLiteral("字段不存在：") + name);
    return value(i);
}

QString Dataset::asString(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) return values::generalNumber(v.toDouble());
    return v.toString();
}

double Dataset::asFloat(const QString& name) const {
    const QVariant v = value(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

qlonglong Dataset::asInteger(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) return 0;
    // Cuts the fraction off, so 2.9 reads as 2, whereas storing 2.9 in an INTEGER field rounds it
    // to 3 in wholeNumber().
    if (v.typeId() == QMetaType::Double) return qlonglong(v.toDouble());
    return v.toLongLong();
}

bool Dataset::asBool(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Among texts only "true" and nonzero numbers count; the other words yesNo() accepts on
        // writing are false here. Stored YESNO values are 0 or 1 and take the numeric way below.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0.0);
    }
    return v.toDouble() != 0.0;
}

QVariant Dataset::valueAt(int row, int col) const {
    if (row < 0 || row >= m_visible.size() || col < 0 || col >= m_fields.size()) return {};
    return cell(m_visible[row], col);
}

void Dataset::setCurrent(int row) {
    // A position past the end becomes the last one, and on an empty list that is -1, meaning no
    // current row.
    if (row >= m_visible.size()) row = m_visible.size() - 1;
    // The signal depends on the position alone. When another record has come to stand at the same
    // position, callers set m_cur to -1 first so that listeners hear of it.
    const bool changed = row != m_cur;
    m_cur = row;
    if (changed) emit currentChanged(m_cur);
}

// Called before the cursor or the set changes. If post() throws, the exception also stops the move
// that was asked for; an edit without any change is simply dropped.
void Dataset::checkBrowseMode() {
    if (m_state != State::Edit && m_state != State::Insert) return;
    if (m_modified) post();
    else cancel();
}

void Dataset::first() {
    checkBrowseMode();
    m_eof = m_bof = m_visible.isEmpty();
    setCurrent(m_visible.isEmpty() ? -1 : 0);
}

void Dataset::last() {
    checkBrowseMode();
    m_eof = m_bof = m_visible.isEmpty();
    // On an empty list size - 1 is -1. On any other, m_eof stays false at the last row until
    // next() tries to go beyond it.
    setCurrent(m_visible.size() - 1);
}

void Dataset::next() {
    checkBrowseMode();
    if (m_visible.isEmpty()) return;
    m_bof = false;
    // m_eof is set by the attempt to pass the last row, not by reaching it. With 3 rows the first
    // two calls move to 1 and 2, and the third stays on 2 and sets m_eof, so a loop until m_eof
    // visits each row.
    if (m_cur + 1 >= m_visible.size()) {
        m_eof = true;
        return;
    }
    m_eof = false;
    setCurrent(m_cur + 1);
}

void Dataset::prior() {
    checkBrowseMode();
    if (m_visible.isEmpty()) return;
    m_eof = false;
    // The mirror of next(): the flag is set by trying to pass the first row, and the position
    // stays.
    if (m_cur <= 0) {
        m_bof = true;
        return;
    }
    m_bof = false;
    setCurrent(m_cur - 1);
}

void Dataset::moveTo(int row) {
    checkBrowseMode();
    // An invalid position is ignored, but a pending edit has been settled by then.
    if (row < 0 || row >= m_visible.size()) return;
    m_eof = m_bof = false;
    setCurrent(row);
}

// Searches the visible rows from the top, not from the current one. Without a match it returns
// false and leaves the cursor where it was.
bool Dataset::locate(const QString& field, const QVariant& value) {
    checkBrowseMode();
    const int col = fieldIndex(field);
    if (col < 0) return false;
    const bool date = isDateField(col);
    for (int r = 0; r < m_visible.size(); ++r) {
        const QVariant v = cell(m_visible[r], col);
        // NULL matches only NULL, so a search for an empty text does not stop at a NULL field.
        if (v.isNull() != value.isNull()) continue;
        bool same;
        if (date && !v.isNull())  // a date alone is the same as its midnight
            same = values::compareDateTexts(dateText(v), dateText(value)) == 0;
        else if (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
            same = v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0;
        else
            same = v == value;
        // A NULL here means both are NULL, since a pair with only one was skipped above.
        if (same || v.isNull()) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

void Dataset::append() {
    if (!active()) raise(this, QStringLiteral("数据集未打开"));
    if (!isEditable()) raise(this, QStringLiteral("数据集不能修改"));
    checkBrowseMode();
    // The new record starts with NULL in each field, which post() leaves out so that the table's
    // defaults apply.
    m_buffer = QVector<QVariant>(m_fields.size());
    m_state = State::Insert;
    m_editRow = -1;
    m_modified = false;
}

void Dataset::edit() {
    if (!active()) raise(this, QStringLiteral("数据集未打开"));
    // A second call keeps the values already changed instead of loading the row again.
    if (m_state == State::Edit || m_state == State::Insert) return;
    if (!isEditable()) raise(this, QStringLiteral("数据集不能修改"));
    if (m_cur < 0) raise(this, QStringLiteral("没有当前记录"));
    // Stored as an index into m_rows, so post() writes this row even if the current position
    // changes meanwhile.
    m_editRow = m_visible[m_cur];
    m_buffer = rowValues(m_editRow);
    m_state = State::Edit;
    m_modified = false;
}

void Dataset::setField(int index, const QVariant& value) {
    if (index < 0 || index >= m_fields.size()) raise(this, QStringLiteral("字段序号超出范围"));
    if (m_state == State::Browse) edit();
    if (m_state != State::Edit && m_state != State::Insert) raise(this, QStringLiteral("数据集未打开"));
    // storedForm() throws before the assignment, so a refused value leaves the field as it was and
    // does not mark the edit as modified.
    m_buffer[index] = storedForm(index, value);
    m_modified = true;
}

// Turns a value into the form its column stores, by declared type; types not named here pass
// unchanged. For a DATETIME field "2024-01-05" becomes "2024-01-05 00:00:00" and a blank text
// NULL, and for an INTEGER field 2.5 becomes 3.
QVariant Dataset::storedForm(int index, const QVariant& value) const {
    QVariant v = value;
    const QString& t = m_fields[index].type;
    if (!v.isNull()) {
        if (t == QLatin1String("DATETIME")) {
            QString s;
            if (v.typeId() == QMetaType::QDate) s = values::canonicalDateTime(QDateTime(v.toDate(), QTime(0, 0)));
            else if (v.typeId() == QMetaType::QDateTime) s = values::canonicalDateTime(v.toDateTime());
            else if (v.toString().trimmed().isEmpty()) s.clear();
            else {
                s = values::canonicalDateTime(v.toString());
                // Blank texts were taken by the branch before, so an empty result here can only
                // mean a text that is no date.
                if (s.isEmpty()) throw DbError(QStringLiteral("日期格式不正确：") + v.toString());
            }
            v = s.isEmpty() ? QVariant() : QVariant(s);
        } else if ((t == QLatin1String("MONEY") || t == QLatin1String("NUMBER") || t == QLatin1String("INTEGER")) &&
                   v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()) {
            v = QVariant();  // an empty number text is no value
        } else if (t == QLatin1String("MONEY") || t == QLatin1String("NUMBER")) {
            bool ok = true;
            const double d = v.typeId() == QMetaType::QString ? values::parseNumber(v.toString(), &ok) : v.toDouble(&ok);
            if (!ok || !std::isfinite(d)) throw DbError(QStringLiteral("数值格式不正确：") + v.toString());
            v = QVariant(t == QLatin1String("MONEY") ? values::roundMoney(d) : d);
        } else if (t == QLatin1String("YESNO")) {
            bool ok = true;
            const bool yes = yesNo(v, &ok);
            if (!ok) throw DbError(QStringLiteral("是否值不正确：") + v.toString());
            v = QVariant(qlonglong(yes ? 1 : 0));
        } else if (t == QLatin1String("INTEGER")) {
            bool ok = true;
            const qlonglong n = wholeNumber(v, &ok);
            if (!ok) throw DbError(QStringLiteral("整数格式不正确：") + v.toString());
            v = QVariant(n);
        }
    }
    // A yes/no column holds no NULL: an unset value is no.
    if (v.isNull() && t == QLatin1String("YESNO")) v = QVariant(qlonglong(0));
    return v;
}

void Dataset::setField(const QString& name, const QVariant& value) {
    const int i = fieldIndex(name);
    if (i < 0) raise(this, QStringLiteral("字段不存在：") + name);
    setField(i, value);
}

// The two results run in parallel: the k-th column of the text belongs to field fields[k]. Indices
// are added to the vector, so callers pass an empty one.
QString Dataset::tableColumns(QVector<int>* fields) const {
    QStringList cols;
    for (int i = 0; i < m_fields.size(); ++i)
        if (!m_fields[i].origin.isEmpty()) {
            cols << bracket(m_fields[i].origin);
            *fields << i;
        }
    return cols.join(QLatin1Char(','));
}

// Reads one row back from the table by its rowid. Fields without an origin stay NULL, and so does
// the entire row when the rowid is not found.
QVector<QVariant> Dataset::fetchRow(qlonglong rowid) {
    QVector<int> map;
    const QString cols = tableColumns(&map);
    QVector<QVariant> row(m_fields.size());
    if (cols.isEmpty()) return row;
    if (!m_db || !m_db->isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    CachedStatement s(*m_db, QStringLiteral("select ") + cols + QStringLiteral(" from ") + bracket(m_table) +
                                 QStringLiteral(" where rowid=?"));
    sqlite3_bind_int64(s.get(), 1, rowid);
    if (sqlite3_step(s.get()) == SQLITE_ROW)
        for (int k = 0; k < map.size(); ++k) row[map[k]] = convert(map[k], readColumn(s.get(), k));
    return row;
}

// Writes the buffer as one insert or update and returns to browsing. When the statement fails, the
// exception leaves the state and the buffer as they are, so the user can correct the values or
// cancel.
void Dataset::post() {
    if (m_state != State::Edit && m_state != State::Insert) return;
    // The row being edited is the one edit() took, whatever moved since.
    const int editRow = m_editRow;
    if (m_state == State::Edit && (editRow < 0 || editRow >= m_rows->rowCount()))
        raise(this, QStringLiteral("没有当前记录"));
    QVector<int> written;
    QVector<QVariant> vals;
    QVector<QVariant> oldRow;
    if (m_state == State::Edit) oldRow = rowValues(editRow);
    const QVector<QVariant>* old = (m_state == State::Edit) ? &oldRow : nullptr;
    // The key is a letter for the kind of statement, then two bytes for each field, low byte
    // first: an update of fields 0 and 3 gives 'u' 0 0 3 0. The letter keeps an insert and an
    // update of the same columns apart.
    QByteArray key(1, m_state == State::Insert ? 'i' : 'u');
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].origin.isEmpty()) continue;
        if (old) {
            const QVariant& o = (*old)[i];
            // Only changed fields are written, so another program's change to the other columns is
            // not overwritten. NULL is compared on its own to keep it apart from an empty text.
            if (o.isNull() == m_buffer[i].isNull() && o == m_buffer[i]) continue;
        } else if (m_buffer[i].isNull()) {
            continue;  // let the table fill its defaults and autonumbers
        }
        written << i;
        vals << m_buffer[i];
        key.append(char(i & 0xff)).append(char(i >> 8));
    }
    if (m_state == State::Edit && written.isEmpty()) {
        cancel();
        return;
    }
    // The text for this set of columns is built once per opening.
    QString& sql = m_writeSql[key];
    if (sql.isEmpty()) {
        // An update of two columns reads "update [Orders] set [Qty]=?,[Price]=? where rowid=?":
        // the join supplies the marks in between, and the tail the last one.
        QStringList cols;
        for (int i : written) cols << bracket(m_fields[i].origin);
        if (m_state == State::Insert && cols.isEmpty())
            sql = QStringLiteral("insert into ") + bracket(m_table) + QStringLiteral(" default values");
        else if (m_state == State::Insert)
            sql = QStringLiteral("insert into ") + bracket(m_table) + QStringLiteral(" (") + cols.join(QLatin1Char(',')) +
                  QStringLiteral(") values (") + placeholders(cols.size()) + QLatin1Char(')');
        else
            sql = QStringLiteral("update ") + bracket(m_table) + QStringLiteral(" set ") +
                  cols.join(QStringLiteral("=?,")) + QStringLiteral("=? where rowid=?");
    }
    {
        // One statement per set of columns, prepared once for the connection.
        CachedStatement s(*m_db, sql);
        for (int i = 0; i < vals.size(); ++i) bindValue(s.get(), i + 1, vals[i]);
        // SQLite counts parameters from 1, so the rowid comes at size + 1, right after the values.
        if (m_state == State::Edit) sqlite3_bind_int64(s.get(), vals.size() + 1, m_rowids[editRow]);
        if (sqlite3_step(s.get()) != SQLITE_DONE) m_db->fail(objectName());
    }
    if (m_state == State::Edit && sqlite3_changes(m_db->handle()) == 0) {
        // The row was deleted since the set was read: nothing was saved, and
        // saying so beats pretending; the edit is dropped.
        cancel();
        raise(this, QStringLiteral("要修改的记录已不存在，修改没有保存"));
    }

    const bool inserted = m_state == State::Insert;
    // Taken directly after the insert, because any further insert on this connection would replace
    // the number.
    const qlonglong id = inserted ? sqlite3_last_insert_rowid(m_db->handle()) : m_rowids[editRow];
    if (inserted) {
        // What was written stands in until a read asks for the stored row.
        m_rows->appendRow(m_buffer);
        // m_rows, m_rowids and m_unread have to grow together; a row missing from one would shift
        // the meaning of each later index.
        m_rowids.push_back(id);
        m_unread.push_back(true);
        cancel();  // back to browsing; the buffer is written
        const int idx = m_rows->rowCount() - 1;
        // The buffer is already given up at this point. With a filter on, the match reads the new
        // row back from the table, so it is judged by what was stored, defaults included.
        if (!m_filtered || !m_compiled || m_compiled->matches(RowView(*this, idx))) {
            m_visible.push_back(idx);
            // The rows are announced before the current position, so that listeners know the new
            // row when they are told to go to it.
            emit rowsChanged();
            m_eof = m_bof = false;
            setCurrent(m_visible.size() - 1);
        } else {
            // The record is saved but does not pass the filter, so the cursor stays on its old
            // row.
            emit rowsChanged();
        }
        return;
    }
    // An updated row is read back at once, so what the table made of the values shows, not what
    // was typed.
    const QVector<QVariant> stored = fetchRow(id);
    cancel();  // back to browsing; the buffer is written
    m_rows->setRow(editRow, stored);
    m_unread[editRow] = false;
    const int pos = m_visible.indexOf(editRow);
    if (pos >= 0 && m_filtered && m_compiled && !m_compiled->matches(RowView(*this, editRow))) {
        // The changed row no longer passes the filter: the next one takes its place.
        m_visible.remove(pos);
        int keep = m_cur;
        // A row removed above the cursor shifts it up by one. With m_cur 2, removing position 0
        // gives 1, the same record as before; removing position 2 itself keeps 2, where the next
        // record now stands.
        if (pos < keep) --keep;
        m_cur = -1;
        emit rowsChanged();
        if (m_visible.isEmpty()) first();
        else setCurrent(qBound(0, keep, int(m_visible.size()) - 1));
    } else {
        emit rowsChanged();
    }
}

void Dataset::appendRows(const QVector<QVector<QVariant>>& rows) {
    if (!active()) raise(this, QStringLiteral("数据集没有打开"));
    if (m_table.isEmpty()) raise(this, QStringLiteral("数据集不能修改"));
    checkBrowseMode();
    if (rows.isEmpty()) return;
    for (const QVector<QVariant>& values : rows) {
        // As post() does, a NULL value is left out so the table fills its
        // default; the statement of a set of columns is prepared once.
        QVector<QVariant> buffer(m_fields.size());
        QVector<int> written;
        QVector<QVariant> vals;
        QByteArray key(1, 'i');
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].origin.isEmpty()) continue;
            // A row shorter than the field list counts as NULL for the rest, which storedForm()
            // turns into 0 for a YESNO field.
            const QVariant v = storedForm(i, i < values.size() ? values.at(i) : QVariant());
            buffer[i] = v;
            if (v.isNull()) continue;
            written << i;
            vals << v;
            key.append(char(i & 0xff)).append(char(i >> 8));
        }
        // Shares the kept texts with post(): the keys are built alike, so an insert of the same
        // columns finds the same statement.
        QString& sql = m_writeSql[key];
        if (sql.isEmpty()) {
            QStringList cols;
            for (int i : written) cols << bracket(m_fields[i].origin);
            sql = cols.isEmpty() ? QStringLiteral("insert into ") + bracket(m_table) + QStringLiteral(" default values")
                                 : QStringLiteral("insert into ") + bracket(m_table) + QStringLiteral(" (") +
                                       cols.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                                       placeholders(cols.size()) + QLatin1Char(')');
        }
        {
            CachedStatement st(*m_db, sql);
            for (int i = 0; i < vals.size(); ++i) bindValue(st.get(), i + 1, vals[i]);
            if (sqlite3_step(st.get()) != SQLITE_DONE) m_db->fail(objectName());
        }
        // Marked unread because defaults and autonumbers filled in by the table are not in the
        // buffer yet.
        addLoadedRow(buffer, sqlite3_last_insert_rowid(m_db->handle()), true);
    }
    // Signals go out once for the whole batch, not for each row.
    showAppended();
}

// After an append the last row is the current one, as after post().
void Dataset::showAppended() {
    emit rowsChanged();
    if (!m_visible.isEmpty()) {
        m_eof = m_bof = false;
        setCurrent(m_visible.size() - 1);
    }
}

void Dataset::addLoadedRow(const QVector<QVariant>& values, qlonglong rowid, bool unread) {
    // The row has to be stored first, because rowLoaded() takes the last row of m_rows to be the
    // one it registers.
    m_rows->appendRow(values);
    rowLoaded(rowid, unread);
}

// Registers the row just added to m_rows and shows it if it passes the filter. It sends no signal;
// that is left to showAppended().
void Dataset::rowLoaded(qlonglong rowid, bool unread) {
    m_rowids.push_back(rowid);
    m_unread.push_back(unread);
    const int idx = m_rows->rowCount() - 1;
    if (!m_filtered || !m_compiled || m_compiled->matches(RowView(*this, idx))) m_visible.push_back(idx);
}

// Inserts what a select yields and loads the new rows. The select has to give its columns in the
// order of this set's table fields, because the insert lists them in that order.
int Dataset::appendSelected(const QString& select, const QVariantMap& params) {
    if (!active()) raise(this, QStringLiteral("数据集没有打开"));
    if (m_table.isEmpty()) raise(this, QStringLiteral("数据集不能修改"));
    checkBrowseMode();
    QVector<int> map;
    const QString cols = tableColumns(&map);
    if (cols.isEmpty()) raise(this, QStringLiteral("数据集不能修改"));
    const QString table = bracket(m_table);
    // New rows get rowids above every existing one, so they are read back
    // by rowid in the order they were written.
    const qlonglong last = m_db->scalar(QStringLiteral("select max(rowid) from ") + table).toLongLong();
    const int written =
        m_db->execParams(QStringLiteral("insert into ") + table + QStringLiteral(" (") + cols + QStringLiteral(") ") + select,
                         params);
    // Nothing written means nothing to show: no signal is sent and the cursor stays.
    if (written == 0) return 0;
    int read = 0;
    {
        CachedStatement s(*m_db, QStringLiteral("select rowid,") + cols + QStringLiteral(" from ") + table +
                                     QStringLiteral(" where rowid>? order by rowid"));
        // If the highest rowid was 41 and three rows were written, this reads 42, 43 and 44. For
        // an empty table the NULL maximum reads as 0, and automatic rowids start at 1.
        sqlite3_bind_int64(s.get(), 1, last);
        // As open() does: every value converted straight into the rows.
        const bool whole = map.size() == m_fields.size();
        // When each field comes from the table, the columns after the rowid are the fields in
        // their own order and can be stored directly. Otherwise map puts each value in its place
        // and the computed fields stay NULL.
        QVector<RowStore::Reading> readings;
        for (const Field& f : m_fields) readings << readingOf(f.type);
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            if (whole) {
                m_rows->appendFromStatement(s.get(), 1, readings.constData());
                rowLoaded(sqlite3_column_int64(s.get(), 0), false);
            } else {
                QVector<QVariant> row(m_fields.size());
                for (int k = 0; k < map.size(); ++k) row[map[k]] = convert(map[k], readColumn(s.get(), k + 1));
                addLoadedRow(row, sqlite3_column_int64(s.get(), 0), false);
            }
            ++read;
        }
        if (rc != SQLITE_DONE) m_db->fail(objectName());
    }
    // A written row whose rowid is not above the old maximum would be missed by the read, and the
    // difference in the counts reveals it.
    if (read != written) raise(this, QStringLiteral("写入的记录没有全部读回"));
    showAppended();
    return written;
}

// Also the normal end of a successful write, once the buffer is no longer needed. It sends no
// signal and leaves the cursor alone.
void Dataset::cancel() {
    if (m_state == State::Edit || m_state == State::Insert) m_state = State::Browse;
    m_buffer.clear();
    m_editRow = -1;
    m_modified = false;
}

void Dataset::remove() {
    if (!active()) raise(this, QStringLiteral("数据集未打开"));
    if (!isEditable()) raise(this, QStringLiteral("数据集不能修改"));
    // A record not yet posted exists only in the buffer, so dropping that is the whole removal.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is dropped, not posted as when moving, since its row is about to go.
    cancel();
    if (m_cur < 0 || m_cur >= m_visible.size()) raise(this, QStringLiteral("没有当前记录"));
    const int idx = m_visible[m_cur];
    {
        CachedStatement s(*m_db, QStringLiteral("delete from ") + bracket(m_table) + QStringLiteral(" where rowid=?"));
        sqlite3_bind_int64(s.get(), 1, m_rowids[idx]);
        if (sqlite3_step(s.get()) != SQLITE_DONE) m_db->fail(objectName());
    }
    // Memory follows only after the delete succeeded, so a failed statement leaves the row in the
    // list.
    m_rows->removeRow(idx);
    m_rowids.remove(idx);
    m_unread.remove(idx);
    m_visible.remove(m_cur);
    // Rows behind the removed one moved down by one in m_rows. Removing index 2 from {0, 2, 4}
    // leaves {0, 4}, which has to become {0, 3}.
    for (int& v : m_visible)
        if (v > idx) --v;
    const int keep = m_cur;
    m_cur = -1;
    emit rowsChanged();
    if (m_visible.isEmpty()) first();
    else {
        m_eof = m_bof = false;
        // The old position now holds the next record, or the last one when the final row was
        // removed.
        setCurrent(qMin(keep, int(m_visible.size()) - 1));
    }
}

void Dataset::setFilter(const QString& text) {
    if (text == m_filterText) return;
    // Done before the text changes, so a pending edit is posted under the filter it was made with.
    if (active() && m_filtered) checkBrowseMode();
    m_filterText = text;
    // The new text is compiled when it is first applied; with filtering off, a faulty one is not
    // noticed until then.
    m_compiled.reset();
    if (active() && m_filtered) refilter();
}

void Dataset::setFiltered(bool on) {
    if (on == m_filtered) return;
    if (active()) checkBrowseMode();
    m_filtered = on;
    // This can throw for an unreadable text, and m_filtered is then off again.
    if (active()) refilter();
}

void Dataset::refilter() {
    // Every position may now hold another record: the grids reload and the
    // current row starts again at the first, with its signal. A filter that
    // cannot be read leaves every row shown, and the grids follow that too.
    try {
        applyFilter();
    } catch (...) {
        m_cur = -1;
        emit rowsChanged();
        first();
        throw;
    }
    m_cur = -1;
    emit rowsChanged();
    first();
}

// Rebuilds m_visible from scratch. It sends no signal and leaves m_cur as it was, which then no
// longer fits, so callers reset it and call first().
void Dataset::applyFilter() {
    m_visible.clear();
    const bool use = m_filtered && !m_filterText.trimmed().isEmpty();
    // A compiled filter is kept from one opening to the next and goes only when the text or the
    // fields change.
    if (use && !m_compiled) {
        QVector<bool> dates;
        for (int i = 0; i < m_fields.size(); ++i) dates << isDateField(i);
        try {
            m_compiled = RowFilter::compile(m_filterText, fieldNames(), dates);
        } catch (...) {
            // A filter that cannot be read shows every row rather than none.
            m_filtered = false;
            m_visible.reserve(m_rows->rowCount());
            for (int i = 0; i < m_rows->rowCount(); ++i) m_visible.push_back(i);
            throw;
        }
    }
    const int n = m_rows->rowCount();
    m_visible.reserve(n);
    for (int i = 0; i < n; ++i)
        if (!use || m_compiled->matches(RowView(*this, i))) m_visible.push_back(i);
}
