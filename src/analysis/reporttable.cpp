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
            sqlite3_finalize(st);
            st = nullptr;
            db.fail(QString());
        }
    }
    ~Statement() { sqlite3_finalize(st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

QVariant readColumn(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(values::roundMoney(sqlite3_column_double(st, i)));
    case SQLITE_NULL: return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                          sqlite3_column_bytes(st, i)));
    }
}

}  // namespace

double FigureOf(const QVariant& v) { return v.isNull() ? 0.0 : values::roundMoney(v.toDouble()); }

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
        sqlite3_clear_bindings(insert.st);
        for (int i = 0; i < out.size() && i < columns.size(); ++i) bindValue(insert.st, i + 1, out[i]);
        if (sqlite3_step(insert.st) != SQLITE_DONE) db.fail(table);
        ++written;
    }
    if (rc != SQLITE_DONE) db.fail(table);
    tx.commit();
    return written;
}
