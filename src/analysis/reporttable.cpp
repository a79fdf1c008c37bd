/*
 * Replaces a report table's contents inside one transaction, so that either the new rows or the
 * old ones remain. RefillReportTable leaves the work to one INSERT … SELECT, while
 * RebuildReportTable steps through the select and can pass each row through a shaper in C++.
 * readValue serves both that loop and the amounttext SQL function, which keeps the rounding of
 * reals the same in both.
 */
#include "analysis/reporttable.h"

#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/values.h"

#include <sqlcipher/sqlite3.h>

namespace {

// A prepared statement that is finalized on every way out.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(Database& db, const QString& sql) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
            // The destructor does not run if the constructor throws, so cleanup happens here; the
            // pointer is then cleared, as finalizing null does nothing.
            sqlite3_finalize(st);
            st = nullptr;
            db.fail(QString());
        }
    }
    ~Statement() { sqlite3_finalize(st); }
    // A copy would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// A selected value as the rebuilds read it: reals at four decimals.
QVariant readValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(values::roundMoney(sqlite3_value_double(v)));
    case SQLITE_NULL: return QVariant();
    // Text and blobs both arrive here and are read as UTF-8.
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

// Only this thread uses the statement, so its column values may be read directly.
QVariant readColumn(sqlite3_stmt* st, int i) { return readValue(sqlite3_column_value(st, i)); }

void amountTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QVariant text = AmountText(readValue(argv[0]));
    // NULL must stay SQL NULL; toString() would turn it into an empty text.
    if (text.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toString().toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

}  // namespace

double FigureOf(const QVariant& v) { return v.isNull() ? 0.0 : values::roundMoney(v.toDouble()); }

// Text that is no number reads as 0 and so comes out as "0".
QVariant AmountText(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(values::generalNumber(FigureOf(v))); }

QString AmountTextSql(Database& db, const QString& expr) {
    // SQLite resolves function names while preparing, so the function is defined before the caller
    // can use the expression.
    db.defineFunction("amounttext", 1, amountTextFunction);
    return QStringLiteral("amounttext(") + expr + QLatin1Char(')');
}

namespace {

QString columnList(const QStringList& columns) {
    QStringList cols;
    for (const QString& c : columns) cols << QLatin1Char('[') + c + QLatin1Char(']');
    return cols.join(QLatin1Char(','));
}

}  // namespace

int RefillReportTable(Database& db, const QString& table, const QStringList& columns, const QString& select,
                      const QVariantMap& params) {
    if (!db.isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    // Leaving before commit() undoes the delete as well.
    Transaction tx(db);
    db.exec(QStringLiteral("delete from [") + table + QStringLiteral("]"));
    const int written = db.execParams(QStringLiteral("insert into [") + table + QStringLiteral("] (") +
                                          columnList(columns) + QStringLiteral(") ") + select,
                                      params);
    tx.commit();
    return written;
}

int RebuildReportTable(Database& db, const QString& table, const QStringList& columns, const QString& select,
                       const QVariantMap& params, const ReportRowShaper& shape) {
    if (!db.isOpen()) throw DbError(QStringLiteral("数据库未连接"));
    Transaction tx(db);
    db.exec(QStringLiteral("delete from [") + table + QStringLiteral("]"));

    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    // Both statements are declared after tx, so a throw finalizes them before the transaction
    // object is destroyed.
    Statement insert(db, QStringLiteral("insert into [") + table + QStringLiteral("] (") + columnList(columns) +
                             QStringLiteral(") values(") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    Statement query(db, select);
    bindNamed(query.st, params);

    int written = 0;
    const int n = sqlite3_column_count(query.st);
    int rc;
    while ((rc = sqlite3_step(query.st)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row << readColumn(query.st, i);
        const QVariantList out = shape ? shape(row) : row;
        sqlite3_reset(insert.st);
        // A shaper may return fewer values than there are columns; clearing makes the rest NULL
        // instead of repeating the previous row's values.
        sqlite3_clear_bindings(insert.st);
        for (int i = 0; i < out.size() && i < columns.size(); ++i) bindValue(insert.st, i + 1, out[i]);
        if (sqlite3_step(insert.st) != SQLITE_DONE) db.fail(table);
        ++written;
    }
    // The loop ends on any code but SQLITE_ROW, so an error halfway must be told apart from the
    // end of the rows.
    if (rc != SQLITE_DONE) db.fail(table);
    tx.commit();
    return written;
}
