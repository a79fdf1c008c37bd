#include "core/fileproof.h"

#include "core/dbsetup.h"
#include "platform/cipherkey.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/programfiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QCoreApplication>
#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString quoted(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

}  // namespace

// Empty when the database 'schema' of the connection holds every table of
// the program; else why not.
QString MissingProgramTables(sqlite3* h, const char* schema, const QString& shownName) {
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

namespace {

// The objects of a schema that a proof compares: every table, index and
// trigger with its text. SQLite's own (sequence, statistics, automatic
// indexes) are left out: they are data, not schema.
QStringList schemaObjects(sqlite3* db, QStringList* tables, const char* schema = "main") {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QByteArray("SELECT type, name, ifnull(sql,'') FROM ") + schema +
                           ".sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        Database::fail(db, QStringLiteral("读取数据表清单失败"));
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

}  // namespace

FileContent ContentOf(Database& db) {
    FileContent content;
    QStringList tables;
    content.schema = schemaObjects(db.handle(), &tables);
    tables << QStringLiteral("sqlite_sequence");  // the autonumbers go on where they stood
    for (const QString& name : tables)
        content.rows.insert(name, db.scalar(QStringLiteral("SELECT count(*) FROM main.") + quoted(name)).toLongLong());
    return content;
}

namespace {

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
    const QString missing = MissingProgramTables(h, schema, shownName);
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

// Why the file is refused when its proof ended without a verdict: the
// helper crashed, hung or ran out of memory.
QString unproven(const QString& shownName) {
    return QStringLiteral("文件 %1 已损坏或不是本系统的数据文件。").arg(native(shownName));
}

QString forgedPage(const QString& shownName) {
    return QStringLiteral("文件 %1 已损坏或不完整：有数据页未通过验证。").arg(native(shownName));
}

// Checks the code of every page of the file at 'path' ('size' bytes, whole
// pages) on 'threads' threads; false as soon as one is not the key's, or
// the file cannot be read. The library's proof reads only the pages in use.
bool everyPageAuthentic(const QString& path, qint64 size, const PageCodes& codes, int threads) {
    constexpr qint64 kChunk = 64 * qint64(kCipherPageSize);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const qint64 chunks = (size + kChunk - 1) / kChunk;
    std::atomic<qint64> next{0};
    std::atomic<bool> refused{false};
    auto work = [&] {
        std::vector<unsigned char> buffer(static_cast<size_t>(kChunk));
        for (qint64 i; !refused && (i = next++) < chunks;) {
            const qint64 offset = i * kChunk, length = qMin(kChunk, size - offset);
            if (!programfiles::readAt(fd, reinterpret_cast<char*>(buffer.data()), length, offset)) return refused.store(true);
            for (qint64 at = 0; at < length; at += kCipherPageSize)
                if (!codes.authentic(quint32((offset + at) / kCipherPageSize + 1), buffer.data() + at))
                    return refused.store(true);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    ::close(fd);
    return !refused;
}

// The helper's verdict on the file, both checks at once.
QString proveApart(const QString& path, const QString& shownName, const QByteArray& key) {
    const qint64 size = QFileInfo(path).size();
    if (size < kCipherPageSize || size % kCipherPageSize != 0) return unproven(shownName);
    QByteArray start;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return unproven(shownName);
        start = file.read(16);
    }
    // Derived once for both checks. The page codes are checked only beside
    // a library whose pages are known to be laid out as PageCodes reads them.
    QByteArray fileKey = KeyForFile(key, start);
    const std::unique_ptr<const PageCodes> codes =
        LibraryTakesDerivedKey() ? PageCodes::forFile(fileKey, start) : nullptr;
    const int threads = qBound(1, QThread::idealThreadCount() - 1, 4);
    bool authentic = !codes;
    std::thread pages;
    if (codes) pages = std::thread([&] { authentic = everyPageAuthentic(path, size, *codes, threads); });
    QString why;
    QString libraryKey = QString::fromUtf8(fileKey);
    try {
        why = ProveDatabaseFile(path, shownName, libraryKey);
    } catch (...) {
        why = unproven(shownName);
    }
    WipeKey(libraryKey);
    WipeKey(fileKey);
    if (pages.joinable()) pages.join();
    if (why.isEmpty() && !authentic) why = forgedPage(shownName);
    return why;
}

}  // namespace

QString ProveDatabaseFile(const QString& path, const QString& shownName, const QString& key, FileContent* content) {
    try {
        Database db;
        try {
            db.openReadOnly(path, key);
        } catch (const DbError&) {
            return QStringLiteral("文件 %1 无法用数据库密码打开，或不是本系统的数据库。").arg(native(shownName));
        }
        const QString why = proveOpenFile(db.handle(), "main", shownName);
        if (!why.isEmpty()) return why;
        if (content) *content = ContentOf(db);
    } catch (const DbError& e) {
        return damaged(shownName, e);
    }
    return QString();
}

QString ProofProgramPath() {
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(dir).filePath(QStringLiteral("qelvo_proof"));
}

struct ProofApart::Run {
    QString shownName;
    QProcess process;
    QString early;  // the verdict when the helper did not start
    qint64 limitMs = 0;
};

namespace {

// Puts the whole key into the pipe 'fd' before the helper starts: it fits
// the pipe's buffer, and with the reading end still open here no write can
// meet a helper that has already ended.
bool sendKey(int fd, const QByteArray& key) {
    constexpr qsizetype kMost = 16 * 1024;
    if (key.size() > kMost) return false;
    const char* p = key.constData();
    for (qsizetype left = key.size(); left > 0;) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

}  // namespace

ProofApart::ProofApart(const QString& path, const QString& shownName, const QByteArray& key)
    : m_run(std::make_unique<Run>()) {
    Run& r = *m_run;
    r.shownName = shownName;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        r.early = QStringLiteral("无法检查文件 %1（%2）。").arg(native(shownName), programfiles::systemError(errno));
        return;
    }
    // The key reaches the helper as its standard input, never on its
    // command line or in its environment.
    const bool sent = sendKey(pipe[1], key);
    ::close(pipe[1]);
    if (sent) {
        r.process.setProgram(ProofProgramPath());
        r.process.setArguments({path, shownName});
        r.process.setStandardInputFile(QProcess::nullDevice());
        r.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const int keyIn = pipe[0];
        r.process.setChildProcessModifier([keyIn] { ::dup2(keyIn, STDIN_FILENO); });
        r.process.start();
    }
    if (!sent || !r.process.waitForStarted())
        r.early = QStringLiteral("无法检查文件 %1：检查程序 %2 无法启动。")
                      .arg(native(shownName), native(ProofProgramPath()));
    ::close(pipe[0]);
    // Long enough for a large file on a slow machine; a proof that takes
    // longer hangs.
    r.limitMs = 60000 + qMin<qint64>(QFileInfo(path).size() / (4 << 20), 1 << 20) * 1000;
}

ProofApart::~ProofApart() {
    if (m_run->process.state() != QProcess::NotRunning) {
        m_run->process.kill();
        m_run->process.waitForFinished();
    }
}

QString ProofApart::result() {
    Run& r = *m_run;
    if (!r.early.isEmpty()) return r.early;
    if (!r.process.waitForFinished(int(qMin<qint64>(r.limitMs, INT_MAX)))) {
        r.process.kill();
        r.process.waitForFinished();
        return unproven(r.shownName);
    }
    const QString said = QString::fromUtf8(r.process.readAllStandardOutput()).trimmed();
    if (r.process.exitStatus() != QProcess::NormalExit) return unproven(r.shownName);
    if (r.process.exitCode() == 0) return QString();
    if (r.process.exitCode() == 1 && !said.isEmpty()) return said;
    return unproven(r.shownName);
}

int RunProofProgram(int argc, char** argv) {
    if (argc != 3) return 2;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A file that makes the engine ask for ever more memory ends the proof,
    // not the machine's memory.
    const rlimit limit{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_AS, &limit);
#endif
    const QString path = QFile::decodeName(argv[1]);
    const QString shownName = QString::fromLocal8Bit(argv[2]);
    QByteArray key;
    key.reserve((1 << 16) + 4096);  // never moved, so no copy is left unwiped
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            key.append(buffer, n);
            if (key.size() > (1 << 16)) break;
        }
        explicit_bzero(buffer, sizeof buffer);
    }
    QString why;
    try {
        why = proveApart(path, shownName, key);
    } catch (...) {
        why = unproven(shownName);
    }
    WipeKey(key);
    if (why.isEmpty()) return 0;
    const QByteArray text = why.toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fflush(stdout);
    return 1;
}
