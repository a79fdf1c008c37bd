#include "core/maintenance.h"

#include "core/dbsetup.h"
#include "core/fileproof.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/cipherkey.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStorageInfo>
#include <QVariantMap>
#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

MaintenanceFailPoint& failPoint() {
    static MaintenanceFailPoint point;
    return point;
}

bool injectedFailure(const QString& step) { return failPoint() && failPoint()(step); }

MaintenanceResult succeeded(bool renewed) { return {true, QString(), renewed}; }
MaintenanceResult failed(const QString& why, bool renewed = false) { return {false, why, renewed}; }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }
fs::path fsPath(const QString& s) { return fs::path(s.toStdU16String()); }

// Removes a file of ours; a directory or anything else of that name stays.
bool removeFile(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.exists() && !fi.isSymLink()) return true;
    if (fi.isDir()) return false;
    return QFile::remove(path);
}

// Keeps the file now at 'path' open until its last name is gone, then
// closes it on a thread of its own: freeing the blocks of a large file
// takes a tenth of a second that nobody needs to wait for.
class LateRelease {
public:
    explicit LateRelease(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~LateRelease() {
        if (m_fd >= 0) std::thread([fd = m_fd] { ::close(fd); }).detach();
    }
    LateRelease(const LateRelease&) = delete;
    LateRelease& operator=(const LateRelease&) = delete;

private:
    int m_fd;
};

bool renameOver(const QString& from, const QString& to, QString* why) {
    std::error_code ec;
    fs::rename(fsPath(from), fsPath(to), ec);
    if (ec && why) *why = QString::fromStdString(ec.message());
    return !ec;
}

// A write is under way while a transaction is open on the connection; a copy
// or a replacement then would catch half of it.
bool writeUnderWay(TmervantaDMForm* dm) {
    const Database& db = dm->mainADOC;
    return db.transactionDepth() > 0 || (db.handle() && !sqlite3_get_autocommit(db.handle()));
}

// A copy being written, readable by its owner only from the start; its
// parts are written in place.
class CopyFile {
public:
    explicit CopyFile(const QString& path) : m_out(path) {}
    ~CopyFile() { finish(); }
    CopyFile(const CopyFile&) = delete;
    CopyFile& operator=(const CopyFile&) = delete;

    // Empty when the file was made; else why not.
    QString create() {
        if (m_out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return QString();
        return programfiles::systemError(errno ? errno : EIO);
    }
    bool writeAt(const char* data, qint64 n, qint64 offset) {
        while (n > 0) {
            const ssize_t done = ::pwrite(m_out.handle(), data, size_t(n), offset);
            if (done < 0 && errno == EINTR) continue;
            if (done <= 0) {
                m_error = done < 0 ? errno : EIO;
                return false;
            }
            data += done;
            n -= done;
            offset += done;
        }
        return true;
    }
    // Flushes the copy to the disk and closes it; empty when every byte is there.
    QString finish() {
        if (m_out.isOpen()) {
            if (!m_error && ::fsync(m_out.handle()) != 0) m_error = errno;
            m_out.close();
        }
        return m_error ? programfiles::systemError(m_error) : QString();
    }

private:
    QFile m_out;
    std::atomic<int> m_error{0};
};

// A read transaction on the connection: no write can start while it stands.
class ReadTransaction {
public:
    explicit ReadTransaction(sqlite3* h) : m_h(h) {
        if (sqlite3_exec(h, "BEGIN; SELECT count(*) FROM main.sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            m_why = sqliteMessage(sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)));
            end();
        }
    }
    ~ReadTransaction() { end(); }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;
    QString error() const { return m_why; }
    void end() {
        if (!sqlite3_get_autocommit(m_h)) sqlite3_exec(m_h, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* m_h;
    QString m_why;
};

// Reads 'length' bytes of the source at 'offset' into 'buffer'; false when it cannot.
using ReadSource = std::function<bool(char* buffer, qint64 length, qint64 offset)>;

// What copyAndProve found: the copy's own failure, else the proof's verdict.
struct ProvenCopy {
    QString copyError;
    QString refused;
};

// Copies 'size' bytes of 'read' into the new file 'path', then proves the
// copy in a process of its own (ProofApart) while the copy is flushed to
// the disk. 'copied' runs once every byte is read from the source. Both
// are done on return.
ProvenCopy copyAndProve(const QString& path, const QString& shownName, qint64 size, const ReadSource& read,
                        const std::function<void()>& copied = {}) {
    constexpr qint64 kPart = 1 << 20;
    ProvenCopy result;
    CopyFile copy(path);
    result.copyError = copy.create();
    if (!result.copyError.isEmpty()) return result;
    QByteArray buffer(int(qMin(kPart, qMax<qint64>(size, 1))), '\0');
    for (qint64 offset = 0; offset < size; offset += kPart) {
        const qint64 length = qMin(kPart, size - offset);
        if (!read(buffer.data(), length, offset)) {
            result.copyError = QStringLiteral("无法读取源文件");
            break;
        }
        if (!copy.writeAt(buffer.constData(), length, offset)) break;
    }
    if (copied) copied();
    if (!result.copyError.isEmpty()) return result;
    QByteArray password = appsettings::databasePassword().toUtf8();
    ProofApart proof(path, shownName, password);
    WipeKey(password);
    const QString flushed = copy.finish();
    if (!flushed.isEmpty()) {
        result.copyError = flushed;
        return result;
    }
    result.refused = proof.result();
    return result;
}

// Attaches the file 'path' as 'name' with 'key'. The key travels as a bound
// value, never inside the SQL text, and its bytes are wiped after.
void attachWithKey(Database& db, const QString& path, const QString& name, const QString& key) {
    const QByteArray sql = (QStringLiteral("ATTACH DATABASE :file AS ") + name + QStringLiteral(" KEY :key")).toUtf8();
    const QByteArray file = path.toUtf8();
    QByteArray k = key.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, file.constData(), int(file.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, k.constData(), int(k.size()), SQLITE_STATIC);
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    sqlite3_finalize(st);
    WipeKey(k);
    if (rc != SQLITE_OK) db.fail(QString());
}

// Connects the data module and proves the connection reaches our tables.
bool tryConnect(TmervantaDMForm* dm, QString* why) {
    try {
        if (injectedFailure(QStringLiteral("reconnect"))) throw DbError(QStringLiteral("连接数据库失败"));
        dm->connectDatabase();
        const QString missing = MissingProgramTables(dm->mainADOC.handle(), "main", appsettings::databasePath());
        if (!missing.isEmpty()) {
            dm->disconnectDatabase();
            throw DbError(missing);
        }
        return true;
    } catch (const DbError& e) {
        dm->disconnectDatabase();
        if (why) *why = e.message();
        return false;
    }
}

// Puts 'fresh' (a proven file beside the database file) in place of the
// database and connects it. The old file is kept under another name until
// the new connection stands, and put back when it does not; 'fresh' is gone
// on return either way.
MaintenanceResult replaceDatabase(TmervantaDMForm* dm, const QString& fresh) {
    const QString db = appsettings::databasePath();
    const QString safety = db + QStringLiteral(".old");
    dm->disconnectDatabase();

    // The safety copy: a second name for the old file where the file system
    // allows it, a full copy otherwise.
    removeFile(safety);
    std::error_code ec;
    fs::create_hard_link(fsPath(db), fsPath(safety), ec);
    if (ec) {
        ec.clear();
        fs::copy_file(fsPath(db), fsPath(safety), fs::copy_options::overwrite_existing, ec);
    }
    if (ec || QFileInfo(safety).size() != QFileInfo(db).size()) {
        const QString reason = ec ? QString::fromStdString(ec.message()) : QStringLiteral("副本不完整");
        removeFile(safety);
        removeFile(fresh);
        QString ignored;
        tryConnect(dm, &ignored);
        return failed(QStringLiteral("无法保留原数据库的副本（%1），原数据库未作改动。").arg(reason), true);
    }

    QString why;
    if (!renameOver(fresh, db, &why)) {
        removeFile(fresh);
        removeFile(safety);
        QString ignored;
        tryConnect(dm, &ignored);
        return failed(QStringLiteral("无法替换数据库文件（%1），原数据库未作改动。").arg(why), true);
    }

    if (!tryConnect(dm, &why)) {
        QString backWhy;
        if (renameOver(safety, db, &backWhy) && tryConnect(dm, &backWhy))
            return failed(QStringLiteral("新的数据库无法连接（%1），已换回原数据库。").arg(why), true);
        return failed(QStringLiteral("新的数据库无法连接（%1），原数据库也未能重新连接（%2），原数据库文件保存在 %3。")
                          .arg(why, backWhy, native(QFileInfo(safety).exists() ? safety : db)), true);
    }
    const LateRelease old(safety);
    removeFile(safety);
    return succeeded(true);
}

}  // namespace

QString DefaultBackupFolder() { return native(QDir(appsettings::programFolder()).filePath(QStringLiteral("backup"))); }

QString CompactionTempPath() {
    return QDir(appsettings::programFolder()).filePath(QStringLiteral("data/client1.qxd"));
}

const QStringList& ClearedTables() {
    static const QStringList tables = {
        QStringLiteral("客户兑换商品"), QStringLiteral("客户工作日程"), QStringLiteral("客户合同"),
        QStringLiteral("客户联系反馈"), QStringLiteral("客户事件"),     QStringLiteral("客户提醒"),
        QStringLiteral("客户维护费用"), QStringLiteral("客户销售明细"), QStringLiteral("客户销售信息"),
        QStringLiteral("商品进退货"),   QStringLiteral("岗位证书"),     QStringLiteral("工程信息"),
    };
    return tables;
}

MaintenanceResult BackupDatabase(TmervantaDMForm* dm, const QString& folder) {
    const QString dir = QDir::fromNativeSeparators(folder.trimmed());
    if (dir.isEmpty()) return failed(QStringLiteral("备份路径不能为空。"));
    if (!dm || !dm->mainADOC.isOpen()) return failed(QStringLiteral("数据库未连接。"));
    if (writeUnderWay(dm)) return failed(QStringLiteral("数据库正在写入，请稍后再试。"));

    const QFileInfo dirInfo(dir);
    if (dirInfo.exists() ? !dirInfo.isDir()
                         : !QFileInfo(dirInfo.absolutePath()).isDir() || !programfiles::makeFolder(dir))
        return failed(QStringLiteral("备份路径 %1 不存在，也无法创建。").arg(native(dir)));

    const QString target = QDir(dir).filePath(kBackupFileName);
    const QString partial = target + QStringLiteral(".part");
    if (!removeFile(partial)) return failed(QStringLiteral("无法写入备份文件 %1。").arg(native(partial)));

    // A byte copy of the file under a read transaction, so that no write
    // can start meanwhile: the open datasets stay open, and the copy is the
    // database byte for byte. Nothing counts the copy's rows: the proof has
    // its every page, its schema is the shipped one and its bytes are the
    // database's, so its rows are too.
    sqlite3* h = dm->mainADOC.handle();
    ReadTransaction reading(h);
    if (!reading.error().isEmpty())
        return failed(QStringLiteral("无法写入备份文件 %1（%2）。").arg(native(target), reading.error()));
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(h, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return failed(QStringLiteral("无法写入备份文件 %1（无法读取数据库文件）。").arg(native(target)));
    // Read through the connection's own file handle: opening and closing
    // another handle on the database file would drop the connection's locks.
    const ProvenCopy copy = copyAndProve(
        partial, target, size,
        [file](char* buffer, qint64 length, qint64 offset) {
            return file->pMethods->xRead(file, buffer, int(length), offset) == SQLITE_OK;
        },
        [&reading] { reading.end(); });  // the bytes are copied: writes may go on
    reading.end();
    QString why = copy.copyError.isEmpty()
                      ? copy.refused
                      : QStringLiteral("无法写入备份文件 %1（%2）。").arg(native(target), copy.copyError);
    if (why.isEmpty()) {
        const LateRelease previous(target);
        if (!renameOver(partial, target, &why)) why = QStringLiteral("无法写入备份文件 %1（%2）。").arg(native(target), why);
    }
    if (!why.isEmpty()) {
        removeFile(partial);
        return failed(why);
    }
    return succeeded(false);
}

MaintenanceResult RestoreDatabase(TmervantaDMForm* dm, const QString& source) {
    // The name as chosen: a file name may begin or end with spaces.
    const QString src = QDir::fromNativeSeparators(source);
    if (!dm) return failed(QStringLiteral("数据库未连接。"));
    if (writeUnderWay(dm)) return failed(QStringLiteral("数据库正在写入，请稍后再试。"));
    if (!QFileInfo(src).isFile()) return failed(QStringLiteral("恢复文件 %1 不存在。").arg(native(src)));
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) return failed(QStringLiteral("无法读取恢复文件 %1。").arg(native(src)));

    // The copy beside the database is what gets proven and put in place, so
    // a source that changes meanwhile cannot slip through unchecked. The
    // source reads, so a failure here is the data folder's.
    const QString db = appsettings::databasePath();
    const QString fresh = db + QStringLiteral(".new");
    // Told before anything is copied: a file of another size is no
    // database of ours, and one larger than the room left would fill the disk.
    const qint64 size = in.size();
    if (size < kCipherPageSize || size % kCipherPageSize != 0)
        return failed(QStringLiteral("文件 %1 的大小不对，不是本系统的数据文件。原数据库未作改动。").arg(native(src)));
    const qint64 room = QStorageInfo(QFileInfo(db).absolutePath()).bytesAvailable();
    if (room >= 0 && size > room)
        return failed(QStringLiteral("数据文件夹 %1 所在磁盘的空间不够：恢复文件 %2 有 %3 MB，磁盘只剩 %4 MB。请腾出磁盘空间后再试。原数据库未作改动。")
                          .arg(native(QFileInfo(db).absolutePath()), native(src))
                          .arg((size + (1 << 20) - 1) >> 20)
                          .arg(room >> 20));
    auto folderUnwritable = [&](const QString& why) {
        return failed(QStringLiteral("数据文件夹 %1 不能写入（%2）。请检查该文件夹的写入权限和磁盘空间。原数据库未作改动。")
                          .arg(native(QFileInfo(db).absolutePath()), why));
    };
    if (!removeFile(fresh)) return folderUnwritable(native(fresh));
    const ProvenCopy copy =
        copyAndProve(fresh, src, size, [fd = in.handle()](char* buffer, qint64 length, qint64 offset) {
            return programfiles::readAt(fd, buffer, length, offset);
        });
    in.close();
    if (!copy.copyError.isEmpty() || !copy.refused.isEmpty()) removeFile(fresh);
    if (!copy.copyError.isEmpty()) return folderUnwritable(copy.copyError);
    if (!copy.refused.isEmpty()) return failed(copy.refused + QStringLiteral("\n原数据库未作改动。"));
    return replaceDatabase(dm, fresh);
}

MaintenanceResult CompactDatabase(TmervantaDMForm* dm) {
    if (!dm) return failed(QStringLiteral("数据库未连接。"));
    if (writeUnderWay(dm)) return failed(QStringLiteral("数据库正在写入，请稍后再试。"));
    const QString db = appsettings::databasePath();
    const QString tmp = CompactionTempPath();
    QString key = appsettings::databasePassword();
    struct Wiped {
        QString& key;
        ~Wiped() { WipeKey(key); }
    } wiped{key};

    // A leftover of an earlier run goes first; something else of that name stays.
    if (!removeFile(tmp)) return failed(QStringLiteral("无法删除临时文件 %1。").arg(native(tmp)));

    dm->disconnectDatabase();
    auto giveUp = [&](const QString& why) {
        removeFile(tmp);
        QString ignored;
        if (!dm->mainADOC.isOpen()) tryConnect(dm, &ignored);
        return failed(why, true);
    };

    // Held from the export until the compacted file is in place, so that no
    // other program commits to the old file in between and is lost.
    Database guard;
    FileContent before;
    try {
        guard.open(db, key);
        guard.exec(QStringLiteral("BEGIN IMMEDIATE"));
        Database source;
        source.open(db, key);
        before = ContentOf(source);
        if (injectedFailure(QStringLiteral("compact"))) throw DbError(QStringLiteral("压缩中断"));
        // An attached file opens with the connection's flags, which do not
        // create files; an empty file is an empty database.
        {
            // The owner's alone from the start, as the database it becomes.
            QFile empty(tmp);
            if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                throw DbError(QStringLiteral("无法创建临时文件 ") + native(tmp));
        }
        attachWithKey(source, tmp, QStringLiteral("compacted"), key);
        source.exec(QString::fromLatin1(CipherSettingsSql("compacted")));
        source.exec(QStringLiteral("SELECT sqlcipher_export('compacted');"));
        source.exec(QStringLiteral("DETACH DATABASE compacted;"));
        source.close();
    } catch (const DbError& e) {
        return giveUp(e.message());
    }

    FileContent after;
    QString why = ProveDatabaseFile(tmp, tmp, key, &after);
    if (why.isEmpty() && after != before) why = QStringLiteral("压缩后的数据库与原数据库的内容不一致。");
    if (!why.isEmpty()) return giveUp(why);
    return replaceDatabase(dm, tmp);
}

MaintenanceResult ClearDatabase(TmervantaDMForm* dm) {
    if (!dm || !dm->mainADOC.isOpen()) return failed(QStringLiteral("数据库未连接。"));
    try {
        Transaction tx(dm->mainADOC);
        Dataset* q = dm->ADOQ_change;
        for (const QString& table : ClearedTables()) {
            q->close();
            q->setSql(QStringLiteral("Delete From [") + table + QStringLiteral("]"));
            q->execSQL();
        }
        tx.commit();
    } catch (const DbError& e) {
        return failed(e.message());
    }
    return succeeded(false);
}

void ClearHubAfterMaintenance(TmervantaDMForm* dm) {
    if (!dm || !dm->mainADOC.isOpen()) return;
    if (mainForm) {
        mainForm->ClearHubCustomer();
        return;
    }
    // Without windows: the page's datasets alone.
    dm->ADODS_khcx->setFiltered(false);
    dm->ADODS_khcx->close();
    dm->ADOQ_khsjxx->setFiltered(false);
    Dataset* const tabs[] = {dm->ADOQ_khlxfkmain, dm->ADOQ_khsjxx,  dm->ADOQ_khlxr,  dm->ADOQ_khxsxxmain,
                             dm->ADOQ_khtxmain,   dm->ADOQ_khhtmain, dm->ADOQ_khwhfy, dm->ADOQ_khdhsp};
    for (Dataset* q : tabs) {
        q->close();
        q->setParam(QStringLiteral("khbh"), kSentinel);
        q->open();
    }
}

void setMaintenanceFailPoint(MaintenanceFailPoint point) { failPoint() = std::move(point); }
