#include "core/maintenance.h"

#include "core/dbsetup.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/cipherkey.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/followedcopy.h"
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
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

// What a proven copy must hold like the original: the rows of every table
// and every schema object (tables, indexes, triggers) with its text.
struct FileContent {
    QMap<QString, qlonglong> rows;
    QStringList schema;
    bool operator==(const FileContent&) const = default;
};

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

QString quoted(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Empty when the database 'schema' of the connection holds every table of
// the program; else why not.
QString missingProgramTables(sqlite3* h, const char* schema, const QString& shownName) {
    QSet<QString> present;
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = QByteArray("SELECT name FROM ") + schema + ".sqlite_master WHERE type='table'";
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            Database::fail(h, QStringLiteral("读取数据表清单失败"));
        while (sqlite3_step(st) == SQLITE_ROW)
            present.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
    }
    for (const QString& t : schemaTables())
        if (!present.contains(t))
            return QStringLiteral("文件 %1 不是本系统的数据库（缺少数据表[%2]）。").arg(native(shownName), t);
    return QString();
}

// The objects of a schema that a proof compares: every table, index and
// trigger with its text. SQLite's own (sequence, statistics, automatic
// indexes) are left out: they are data, not schema.
QStringList schemaObjects(sqlite3* db, QStringList* tables, const char* schema = "main") {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT type, name, ifnull(sql,'') FROM ") + schema +
                           ".sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DbError(QStringLiteral("读取数据表清单失败：") + QString::fromUtf8(sqlite3_errmsg(db)));
    auto text = [st](int col) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col))); };
    QStringList objects;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString type = text(0), name = text(1);
        objects << type + QLatin1Char('|') + name + QLatin1Char('|') + text(2);
        if (tables && type == QLatin1String("table")) *tables << name;
    }
    sqlite3_finalize(st);
    return objects;
}

// The shipped schema's objects, as a file made from it holds them.
const QStringList& shippedSchema() {
    static const QStringList objects = [] {
        sqlite3* mem = nullptr;
        sqlite3_open(":memory:", &mem);
        const QByteArray sql = shippedSchemaText().toUtf8();
        char* err = nullptr;
        if (sqlite3_exec(mem, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString why = QString::fromUtf8(err ? err : "");
            sqlite3_free(err);
            sqlite3_close(mem);
            throw DbError(QStringLiteral("程序资源中的数据库结构有误：") + why);
        }
        QStringList o = schemaObjects(mem, nullptr);
        sqlite3_close(mem);
        return o;
    }();
    return objects;
}

// The tables and triggers are the shipped schema's; of its indexes a file
// made by an earlier version may lack those that connecting adds
// (addMissingIndexes), but it holds no other.
bool isShippedSchema(const QStringList& objects) {
    const QStringList& shipped = shippedSchema();
    const QSet<QString> known(shipped.begin(), shipped.end());
    for (const QString& o : objects)
        if (!known.contains(o)) return false;
    const QSet<QString> present(objects.begin(), objects.end());
    for (const QString& o : shipped)
        if (!o.startsWith(QLatin1String("index|")) && !present.contains(o)) return false;
    return true;
}

FileContent fileContent(Database& db) {
    FileContent content;
    QStringList tables;
    content.schema = schemaObjects(db.handle(), &tables);
    tables << QStringLiteral("sqlite_sequence");  // the autonumbers go on where they stood
    for (const QString& name : tables)
        content.rows.insert(name, db.scalar(QStringLiteral("SELECT count(*) FROM main.") + quoted(name)).toLongLong());
    return content;
}

// The first few problems the quick check finds, one a line; empty when
// the file passes. The full report can run to thousands of lines.
QString checkProblems(sqlite3* h, const char* schema) {
    constexpr int kShown = 3;
    QStringList lines;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("PRAGMA ") + schema + ".quick_check(4)";
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        Database::fail(h, QStringLiteral("检查数据库失败"));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The statement's error stays the connection's message through finalize.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) Database::fail(h, QStringLiteral("检查数据库失败"));
    if (lines.size() == 1 && lines[0].compare(QStringLiteral("ok"), Qt::CaseInsensitive) == 0) return QString();
    if (lines.size() > kShown) {
        lines = lines.mid(0, kShown);
        lines << QStringLiteral("……");
    }
    return lines.join(QLatin1Char('\n'));
}

// The proof proper, on a connection where the file is the database
// 'schema': PRAGMA quick_check reads every page (and SQLCipher authenticates
// each page it reads, so a damaged, cut or foreign page fails), and its
// tables, indexes and triggers are the shipped schema's. Returns why the
// file is refused, or an empty text; DbError when reading it fails.
QString proveOpenFile(sqlite3* h, const char* schema, const QString& shownName) {
    // The check visits each page once, so a large page cache only costs
    // allocations; a small one runs the check about a third faster.
    const QByteArray cache = QByteArray("PRAGMA ") + schema + ".cache_size = -2048";
    sqlite3_exec(h, cache.constData(), nullptr, nullptr, nullptr);
    const QString missing = missingProgramTables(h, schema, shownName);
    if (!missing.isEmpty()) return missing;
    const QString problems = checkProblems(h, schema);
    if (!problems.isEmpty()) return QStringLiteral("文件 %1 已损坏或不完整：\n%2").arg(native(shownName), problems);
    if (!isShippedSchema(schemaObjects(h, nullptr, schema)))
        return QStringLiteral("文件 %1 的数据库结构与本系统的不同，不能使用。").arg(native(shownName));
    return QString();
}

QString damaged(const QString& shownName, const DbError& e) {
    return QStringLiteral("文件 %1 已损坏或不完整（%2）。").arg(native(shownName), e.message());
}

// Proves a file before it is used as the database, or as a backup, on a
// connection of its own opened with 'key' (through the file layer 'vfs' when
// given; without a key where that layer shows it 'decrypted'):
// proveOpenFile. Counts the rows of every table into 'content' when given.
// Returns why the file is refused, or an empty text.
QString checkDatabaseFile(const QString& path, const QString& shownName, FileContent* content, const QString& key,
                          const char* vfs = nullptr, bool decrypted = false) {
    try {
        Database db;
        try {
            if (decrypted) db.openDecrypted(path, vfs);
            else db.open(path, key, /*create*/ false, vfs);
        } catch (const DbError&) {
            return QStringLiteral("文件 %1 无法用数据库密码打开，或不是本系统的数据库。").arg(native(shownName));
        }
        const QString why = proveOpenFile(db.handle(), "main", shownName);
        if (!why.isEmpty()) return why;
        if (content) *content = fileContent(db);
    } catch (const DbError& e) {
        return damaged(shownName, e);
    }
    return QString();
}

// A copy being written, readable by its owner only from the start; its
// parts are written in place, from any thread.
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
        return m_out.errorString();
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
        return m_error ? QString::fromLocal8Bit(std::strerror(m_error)) : QString();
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
            m_why = QString::fromUtf8(sqlite3_errmsg(h));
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

// Threads that authenticate a copy's pages beside its proof.
constexpr int kAuthenticatingThreads = 3;

// Reads 'length' bytes of the source at 'offset' into 'buffer'; false when it cannot.
using ReadSource = std::function<bool(char* buffer, qint64 length, qint64 offset)>;

// What copyAndProve found: the copy's own failure, else the proof's verdict.
struct ProvenCopy {
    QString copyError;
    QString refused;
};

// Copies 'size' bytes of 'read' into the new file 'path' and proves the
// copy (checkDatabaseFile) on a thread of its own meanwhile: the proof
// reads the copy, and a part it asks for before the copy got there is
// copied first (FollowedCopy), so neither waits for the other; the proof
// goes on while the copy is flushed to the disk. 'copied' runs once every
// byte is read from the source. Both are done on return.
ProvenCopy copyAndProve(const QString& path, const QString& shownName, qint64 size, const ReadSource& read,
                        const std::function<void()>& copied = {}) {
    ProvenCopy result;
    CopyFile copy(path);
    result.copyError = copy.create();
    if (!result.copyError.isEmpty()) return result;
    std::atomic<bool> unreadable{false};
    FollowedCopy follow(size, [&](qint64 offset, qint64 length) {
        thread_local QByteArray buffer;
        if (buffer.size() < length) buffer.resize(length);
        if (!read(buffer.data(), length, offset)) {
            unreadable = true;
            return false;
        }
        return copy.writeAt(buffer.constData(), length, offset);
    });
    // The copy's salt is the source's (the copy is byte for byte the same).
    // Its pages are authenticated and decrypted here, on several threads,
    // for a proving connection that opens the copy without a key; the
    // library would do that work on the proof's one thread. A key of
    // another form goes to the library, derived from the salt like the key
    // of every connection on an existing file.
    QByteArray start(qMin<qint64>(size, 16), '\0');
    if (!read(start.data(), start.size(), 0)) start.clear();
    const QByteArray password = appsettings::databasePassword().toUtf8();
    std::shared_ptr<const CipherPages> pages = CipherPages::forFile(password, start);
    const QString key = pages ? QString() : QString::fromUtf8(KeyForFile(password, start));
    if (pages) follow.showDecrypted(path, pages, kAuthenticatingThreads);
    std::thread prover([&] {
        try {
            result.refused = checkDatabaseFile(path, shownName, nullptr, key, kFollowedCopyVfs, bool(pages));
        } catch (...) {
            result.refused = QStringLiteral("文件 %1 无法检查。").arg(native(shownName));
        }
    });
    // Whatever happens here, the proof is let go on and waited for.
    struct Joined {
        FollowedCopy& follow;
        std::thread& prover;
        ~Joined() {
            follow.end();
            if (prover.joinable()) prover.join();
        }
    } joined{follow, prover};
    const bool complete = follow.copyAll();
    if (copied) copied();
    follow.end();
    const QString flushed = copy.finish();
    prover.join();

    // A page the proof did not read (a free one) counts as much as any.
    if (pages && result.refused.isEmpty() && !follow.everyPageAuthentic())
        result.refused = QStringLiteral("文件 %1 已损坏或不完整：有数据页未通过验证。").arg(native(shownName));
    if (unreadable) result.copyError = QStringLiteral("无法读取源文件");
    else if (!complete || !flushed.isEmpty()) result.copyError = flushed.isEmpty() ? QStringLiteral("写入失败") : flushed;
    return result;
}

// Connects the data module and proves the connection reaches our tables.
bool tryConnect(TmervantaDMForm* dm, QString* why) {
    try {
        if (injectedFailure(QStringLiteral("reconnect"))) throw DbError(QStringLiteral("连接数据库失败"));
        dm->connectDatabase();
        const QString missing = missingProgramTables(dm->mainADOC.handle(), "main", appsettings::databasePath());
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
    auto folderUnwritable = [&](const QString& why) {
        return failed(QStringLiteral("数据文件夹 %1 不能写入（%2）。请检查该文件夹的写入权限和磁盘空间。原数据库未作改动。")
                          .arg(native(QFileInfo(db).absolutePath()), why));
    };
    if (!removeFile(fresh)) return folderUnwritable(native(fresh));
    const ProvenCopy copy =
        copyAndProve(fresh, src, in.size(), [fd = in.handle()](char* buffer, qint64 length, qint64 offset) {
            while (length > 0) {
                const ssize_t got = ::pread(fd, buffer, size_t(length), offset);
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) return false;
                buffer += got;
                length -= got;
                offset += got;
            }
            return true;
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
    const QString key = appsettings::databasePassword();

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
        before = fileContent(source);
        if (injectedFailure(QStringLiteral("compact"))) throw DbError(QStringLiteral("压缩中断"));
        // An attached file opens with the connection's flags, which do not
        // create files; an empty file is an empty database.
        {
            QFile empty(tmp);
            if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw DbError(QStringLiteral("无法创建临时文件 ") + native(tmp));
        }
        // The key travels as a bound value, never inside the SQL text.
        source.execParams(QStringLiteral("ATTACH DATABASE :file AS compacted KEY :key"),
                          {{QStringLiteral("file"), tmp}, {QStringLiteral("key"), key}});
        source.exec(QStringLiteral("PRAGMA compacted.cipher_page_size = 4096;"));
        source.exec(QStringLiteral("SELECT sqlcipher_export('compacted');"));
        source.exec(QStringLiteral("DETACH DATABASE compacted;"));
        source.close();
    } catch (const DbError& e) {
        return giveUp(e.message());
    }

    FileContent after;
    QString why = checkDatabaseFile(tmp, tmp, &after, key);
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
