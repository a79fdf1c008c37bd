#pragma once
#include <QString>

// The program's folder and the INI file beside the executable.
namespace appsettings {
// Folder of the executable, or the one a test set.
QString programFolder();
void setProgramFolder(const QString& folder);
// Path of the INI file: the executable's path with ".INI".
QString iniPath();
QString databasePath();  // programFolder()/data/client.qxd
QString readIni(const QString& key, const QString& fallback = QString());
void writeIni(const QString& key, const QString& value);
QString databasePassword();   // [mervanta] DatabasePassword, default when absent
QString exitBackupFolder();   // [mervanta] ExitBackupFolder, ~/qvbak by default
}  // namespace appsettings
