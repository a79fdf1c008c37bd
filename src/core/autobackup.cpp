#include "core/autobackup.h"

#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/clock.h"
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

namespace {

const int kKeepDays = 30;
const QString kSuffix = QStringLiteral(".qxb");

std::filesystem::path fsPath(const QString& s) { return std::filesystem::path(s.toStdU16String()); }

// Replaces 'target' by 'source' in one step, so the old same-day copy is
// gone only once the new one stands in its place.
bool replaceFile(const QString& source, const QString& target) {
    std::error_code ec;
    std::filesystem::rename(fsPath(source), fsPath(target), ec);
    return !ec;
}

// Only the copies this exit makes are pruned: a manual backup (client.qxb)
// or a copy the owner named in the same folder is never touched.
bool isExitBackupName(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^client[0-9]{6}\\.qxb$"));
    return re.match(name).hasMatch();
}

void pruneOldBackups(const QDir& dir, QDate today, const QString& keepName, const BackupDateFunction& createdOn) {
    const QDate limit = today.addDays(-kKeepDays);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        if (!fi.isFile() || fi.isSymLink()) continue;
        if (!isExitBackupName(fi.fileName())) continue;
        if (fi.fileName() == keepName) continue;
        const QDate made = createdOn(fi);
        if (made.isValid() && made < limit) QFile::remove(fi.absoluteFilePath());
    }
}

}  // namespace

QString ExitBackupFileName(QDate today) {
    return QStringLiteral("client") + today.toString(QStringLiteral("yyMMdd")) + kSuffix;
}

QDate BackupCreationDate(const QFileInfo& file) {
    const QDateTime born = file.birthTime();
    const QDateTime when = born.isValid() ? born : file.lastModified();
    return when.toUTC().date();
}

void MakeExitBackup(const QString& dbFile, const QString& folder, QDate today, const BackupDateFunction& createdOn) {
    if (folder.isEmpty()) return;
    const QFileInfo folderInfo(folder);
    if (folderInfo.exists()) {
        if (!folderInfo.isDir()) return;
    } else if (!QFileInfo(QFileInfo(folder).absolutePath()).isDir() || !programfiles::makeFolder(folder)) {
        return;  // one level only: the parent must exist
    }
    const QDir dir(folder);
    const QString name = ExitBackupFileName(today);
    const QString target = dir.filePath(name);
    const QString partial = target + QStringLiteral(".part");

    QFile::remove(partial);  // left over from an interrupted exit
    if (QFile::copy(dbFile, partial)) {
        // A copy takes the mode of a database made before files were private.
        programfiles::makePrivate(partial);
        // The day's earlier copy is replaced only by one whose bytes are on the disk.
        if (!programfiles::flushToDisk(partial) || !replaceFile(partial, target)) QFile::remove(partial);
    } else {
        QFile::remove(partial);
    }

    pruneOldBackups(dir, today, name, createdOn ? createdOn : BackupDateFunction(BackupCreationDate));
}

void AutoBackup(TmervantaDMForm* dm) {
    // The exit must go on whatever happens here, and nothing is reported.
    try {
        if (dm) dm->disconnectDatabase();
        MakeExitBackup(appsettings::databasePath(), appsettings::exitBackupFolder(), appclock::today());
    } catch (...) {
    }
}
