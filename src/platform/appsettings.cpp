/*
 * Works out where the program's files lie and reads and writes its settings in the INI file. The
 * INI and database paths start from programFolder, so setProgramFolder moves both and has to be
 * called before they are used.
 */
#include "platform/appsettings.h"

#include "platform/programfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// Empty means no folder was set, and the executable's folder applies.
QString g_folder;


}  // namespace

namespace appsettings {

QString programFolder() {
    if (!g_folder.isEmpty()) return g_folder;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { g_folder = folder; }

QString iniPath() {
    const QString exe = QCoreApplication::applicationFilePath();
    // Only the last suffix is dropped: "a.b.exe" gives "a.b.INI". Without an executable path the
    // name falls back to "qelvo".
    const QString base = exe.isEmpty() ? QStringLiteral("qelvo") : QFileInfo(exe).completeBaseName();
    return QDir(programFolder()).filePath(base + QStringLiteral(".INI"));
}

QString databasePath() { return QDir(programFolder()).filePath(QStringLiteral("data/client.qxd")); }

QString readIni(const QString& key, const QString& fallback) {
    QSettings s(iniPath(), QSettings::IniFormat);
    return s.value(QStringLiteral("mervanta/") + key, fallback).toString();
}

void writeIni(const QString& key, const QString& value) {
    QSettings s(iniPath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("mervanta/") + key, value);
    // QSettings writes with a delay; syncing first puts the file on disk before its access is
    // restricted.
    s.sync();
    // The INI may hold the database password.
    programfiles::makePrivate(iniPath());
}

QString databasePassword() { return readIni(QStringLiteral("DatabasePassword"), QStringLiteral("qm35xv91pbsn")); }

QString exitBackupFolder() {
#ifdef Q_OS_WIN
    const QString def = QStringLiteral("D:\\qvbak");
#else
    const QString def = QDir::home().filePath(QStringLiteral("qvbak"));
#endif
    return readIni(QStringLiteral("ExitBackupFolder"), def);
}

}  // namespace appsettings
