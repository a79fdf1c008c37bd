#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class Database;

// Turns one row of the figures' select into the values of the report
// table's columns, in the table's column order.
using ReportRowShaper = std::function<QVariantList(const QVariantList& selected)>;

// The one way a report table is rebuilt: in one Transaction it empties
// 'table' and inserts a row into 'columns' for every row that 'select'
// (with 'params') returns, in the select's order. Numbers are read rounded
// to four decimals, so no float residue or "-0" reaches the table. Without
// a shaper the selected row is inserted as it is. On an error everything
// is rolled back (the table keeps its previous rows) and DbError is thrown.
// Returns the number of rows written.
int RebuildReportTable(Database& db, const QString& table, const QStringList& columns, const QString& select,
                       const QVariantMap& params, const ReportRowShaper& shape = {});

// The same rebuild done by the database alone: in one Transaction it empties
// 'table' and runs "insert into [table] (columns) " + 'select'. The select
// rounds its money to four decimals itself. Returns the rows written.
int RefillReportTable(Database& db, const QString& table, const QStringList& columns, const QString& select,
                      const QVariantMap& params);

// Reads a number of a selected row: NULL (a sum over no rows) counts as 0.
double FigureOf(const QVariant& v);

// The stored text of a report amount: NULL stays NULL, any other value is
// read as a figure (FigureOf) and written in generalNumber form ("1300",
// not "1300.0"). AmountTextSql() is the same as an SQL expression over
// 'expr', for filling a table by one INSERT … SELECT on 'db'.
QVariant AmountText(const QVariant& v);
QString AmountTextSql(Database& db, const QString& expr);
