#pragma once
#include <QString>
#include <QStringList>

// Makes a new encrypted database file at 'path' from the shipped schema and
// rows, keyed with 'key', and stores the hash of the built-in operator's
// password. Never overwrites: an existing file is refused with a DbError.
// The file is built under creationTempPath() and renamed into place once
// complete; on any failure the half-made file is removed and the DbError
// passed on.
void createDatabase(const QString& path, const QString& key, const QString& superUserPassword);

// Where createDatabase builds the file before renaming it into place at
// 'path'; a file of that name is the leftover of an interrupted creation.
QString creationTempPath(const QString& path);

// The shipped schema's SQL text.
QString shippedSchemaText();

// The names of the tables the shipped schema creates, in its order.
QStringList schemaTables();

class Database;
// Adds to a file made by an earlier version the indexes the shipped schema
// has since gained (number look-ups, the approval list, the period
// statements, the analyses by salesman, month and year) and the planner
// statistics it lacks, all in one transaction; a file that has them all is
// only read. They only speed queries up: a file that cannot take them
// (read-only, busy) is used as it is.
void addMissingIndexes(Database& db);
