#pragma once
#include <QDate>
#include <QFileInfo>
#include <QString>
#include <functional>

class TmervantaDMForm;

// Closes the connection and makes the exit backup of the database beside the
// program into the ExitBackupFolder setting. Reports nothing, whatever fails.
void AutoBackup(TmervantaDMForm* dm);

// "client" + today as "yymmdd" + ".qxb".
QString ExitBackupFileName(QDate today);

// The day a backup file was made: its creation time when the file system
// records one, else its modification time; taken in UTC, date part only.
QDate BackupCreationDate(const QFileInfo& file);

using BackupDateFunction = std::function<QDate(const QFileInfo&)>;

// Copies 'dbFile' to 'folder'/ExitBackupFileName(today), replacing a copy of
// the same day only once the new copy is complete, then deletes the earlier
// exit copies of the folder (regular files named "client" + six digits +
// ".qxb", nothing else) made more than 30 days before today (a copy made
// exactly 30 days ago stays). The folder is created when missing, one level
// only; when that fails nothing is done. 'createdOn' defaults to
// BackupCreationDate.
void MakeExitBackup(const QString& dbFile, const QString& folder, QDate today,
                    const BackupDateFunction& createdOn = {});
