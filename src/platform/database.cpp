#include "platform/database.h"

#include "platform/cipherkey.h"
#include "platform/dberror.h"
#include "platform/values.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlcipher/sqlite3.h>

#include <cstring>
#include <utility>

namespace {

QByteArray utf8(const QString& s) { return s.toUtf8(); }

quint64 nextConnectionId() {
    static quint64 s_connections = 0;
    return ++s_connections;
}

}  // namespace

Database::~Database() { close(); }

void Database::registerExtensions(sqlite3*) {
    // Nothing yet: the schema uses nothing the stock shell lacks, so the file
    // stays readable with standard tools; functions added here must only be
    // used by our statements, never by the schema.
}

int Database::s_busyTimeoutMs = 5000;

QString sqliteMessage(int rc, const QString& detail, const QString& what) {
    // The operator reads the sentence alone; the words meant for whoever
    // looks into a fault go to the standard error output.
    if (!detail.isEmpty() || !what.isEmpty())
        qWarning().noquote() << (what.isEmpty() ? QString() : what + QStringLiteral(": ")) + detail
                             << QStringLiteral("(SQLite %1)").arg(rc);
    QString advice;
    switch (rc & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        advice = QStringLiteral("数据库文件或数据文件夹是只读的，不能写入。请检查数据文件夹及其中文件的写入权限。");
        break;
    case SQLITE_FULL: advice = QStringLiteral("磁盘已满，数据没有写入。请腾出磁盘空间后再试。"); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        advice = QStringLiteral("数据库正被其他程序使用（已锁定）。请关闭使用它的程序后再试。");
        break;
    case SQLITE_CORRUPT:
        advice = QStringLiteral("数据库文件已损坏。请退出本系统，用“数据恢复”从备份恢复数据。");
        break;
    case SQLITE_NOTADB:
        advice = QStringLiteral("文件不是本系统的数据库，或数据库密码不正确。");
        break;
    case SQLITE_CANTOPEN:
        advice = QStringLiteral("无法打开数据库文件。请检查数据文件夹是否存在并且可以写入。");
        break;
    case SQLITE_IOERR: advice = QStringLiteral("读写数据库文件时出错。请检查磁盘和磁盘空间。"); break;
    case SQLITE_CONSTRAINT: advice = QStringLiteral("数据与已有的记录冲突，没有保存。请检查输入后再试。"); break;
    default: advice = QStringLiteral("数据库操作没有完成。请重试；如果仍然出错，请退出本系统后重新进入。"); break;
    }
    return advice;
}

void Database::fail(const QString& what) const { fail(m_db, what); }

void Database::fail(sqlite3* db, const QString& what) {
    if (!db) throw DbError(QStringLiteral("数据库未连接"));
    throw DbError(sqliteMessage(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), what));
}

void Database::open(const QString& path, const QString& key, bool create) { openFile(path, key, create, false); }

void Database::openReadOnly(const QString& path, const QString& key) { openFile(path, key, false, true); }

void Database::openFile(const QString& path, const QString& key, bool create, bool readOnly) {
    close();
    const QFileInfo fi(path);
    if (!create && !fi.exists()) throw DbError(QStringLiteral("数据库文件不存在：") + QDir::toNativeSeparators(path));
    if (create && fi.exists()) throw DbError(QStringLiteral("数据库文件已经存在：") + QDir::toNativeSeparators(path));

    // Before the library starts: no allocation statistics, which would take
    // a process-wide lock on every allocation (each text a list reads).
    static const bool configured = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    Q_UNUSED(configured);
    sqlite3* db = nullptr;
    // One thread uses a connection: it takes no mutex on every call, which
    // reading a value of a row costs several times over.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX |
                      (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(utf8(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db ? sqliteMessage(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)))
                               : QString();
        sqlite3_close(db);
        throw DbError(QStringLiteral("无法打开数据库文件 ") + QDir::toNativeSeparators(path) + QStringLiteral("：") + msg);
    }
    // A new file is the owner's alone before anything is written to it; its
    // journal takes the same mode.
    if (create) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Before the key is proven: a file locked by another program then reads
    // as busy, not as a wrong password.
    sqlite3_busy_timeout(db, s_busyTimeoutMs);
    QByteArray k = utf8(key);
    // An existing file's key is derived here from its salt, the same key
    // the library would derive, in a fraction of its time.
    if (!create) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray passphrase = KeyForFile(k, file.read(16));
            std::swap(k, passphrase);
            WipeKey(passphrase);
        }
    }
    auto quietExec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };
    rc = sqlite3_key_v2(db, "main", k.constData(), int(k.size()));
    WipeKey(k);
    // The settings our files are made with, told on every open: the
    // library's defaults are not the same in each of its versions.
    if (rc == SQLITE_OK) rc = quietExec(CipherSettingsSql().constData());
    // Proving the key: with a wrong one the first read of the schema fails.
    if (rc == SQLITE_OK) rc = quietExec("SELECT count(*) FROM sqlite_master;");
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db) & 0xff;
        const QString detail = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw DbError(QStringLiteral("无法打开数据库 ") + QDir::toNativeSeparators(path) + QStringLiteral("：") +
                          sqliteMessage(code, detail));
        throw DbError(QStringLiteral("无法打开数据库：数据库密码不正确，或文件 ") + QDir::toNativeSeparators(path) +
                      QStringLiteral(" 不是本系统的数据库。"));
    }
    quietExec("PRAGMA journal_mode = DELETE;");
    quietExec("PRAGMA synchronous = FULL;");
    // Every page read from disk is decrypted; a cache that holds the large
    // tables keeps an ordered walk over an index from decrypting a page per row.
    quietExec("PRAGMA cache_size = -65536;");
    registerExtensions(db);
    m_db = db;
    m_functions.clear();
    m_path = path;
    m_txDepth = 0;
    m_schemaVersion = -1;
    m_connectionId = nextConnectionId();
}

void Database::close() {
    if (!m_db) return;
    finalizeCache();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_functions.clear();
    m_txDepth = 0;
}

void Database::takeOver(Database& other) {
    if (&other == this) return;
    close();
    if (!other.m_db) return;
    other.finalizeCache();
    m_db = other.m_db;
    m_path = other.m_path;
    m_txDepth = 0;
    m_schemaVersion = -1;
    m_functions = std::exchange(other.m_functions, {});
    // A new opening for whatever was kept per connection.
    m_connectionId = nextConnectionId();
    other.m_db = nullptr;
    other.m_txDepth = 0;
}

void Database::defineFunction(const char* name, int args, SqlFunction fn, void* data) {
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    const QByteArray key = QByteArray(name) + '/' + QByteArray::number(args);
    if (m_functions.contains(key)) return;
    if (sqlite3_create_function(m_db, name, args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, data, fn, nullptr, nullptr) !=
        SQLITE_OK)
        fail(QString::fromUtf8(name));
    m_functions.insert(key);
}

void Database::exec(const QString& sql) {
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    char* err = nullptr;
    if (sqlite3_exec(m_db, utf8(sql).constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        throw DbError(sqliteMessage(sqlite3_extended_errcode(m_db), msg));
    }
}

namespace {
struct Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};
}  // namespace

int Database::execParams(const QString& sql, const QVariantMap& params) {
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    bool trailing = false;
    CachedStatement s(*this, sql, &trailing);
    // A second statement in the text would be skipped without a word.
    if (trailing) throw DbError(QStringLiteral("一条命令只能包含一个SQL语句：") + sql);
    bindParams(s.get(), params);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(QString());
    return sqlite3_changes(m_db);
}

int Database::execBatch(const QString& sql, const QVector<QVector<QVariant>>& rows) {
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    Stmt s;
    const QByteArray text = utf8(sql);
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size(), &s.st, nullptr) != SQLITE_OK) fail(QString());
    if (!s.st) throw DbError(QStringLiteral("没有要执行的SQL语句"));
    int changed = 0;
    for (const QVector<QVariant>& row : rows) {
        sqlite3_reset(s.st);
        sqlite3_clear_bindings(s.st);
        for (int i = 0; i < row.size(); ++i) bindValue(s.st, i + 1, row.at(i));
        int rc;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) fail(QString());
        changed += sqlite3_changes(m_db);
    }
    return changed;
}

QVariant Database::scalar(const QString& sql, const QVariantMap& params) {
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    CachedStatement s(*this, sql);
    sqlite3_stmt* st = s.get();
    bindParams(st, params);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) fail(QString());
    switch (sqlite3_column_type(st, 0)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, 0)));
    case SQLITE_FLOAT: return QVariant(values::roundMoney(sqlite3_column_double(st, 0)));
    case SQLITE_NULL: return {};
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                          sqlite3_column_bytes(st, 0)));
    }
}

sqlite3_stmt* Database::acquire(const QString& sql, bool* trailing) {
    if (!m_db) throw DbError(QStringLiteral("数据库未连接"));
    auto it = m_cache.find(sql);
    if (it != m_cache.end() && !it->busy) {
        it->busy = true;
        if (trailing) *trailing = it->trailing;
        return it->st;
    }
    const QByteArray text = utf8(sql);
    const char* tail = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size(), &st, &tail) != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(QString());
    }
    if (!st) throw DbError(QStringLiteral("没有要执行的SQL语句"));
    bool more = false;
    for (const char* p = tail; p && p < text.constData() + text.size(); ++p)
        if (*p != ';' && !QChar::isSpace(uchar(*p))) more = true;
    if (trailing) *trailing = more;
    if (it != m_cache.end()) return st;  // the cached one is in use: this one is freed after its use
    // The texts are the catalogue's and their variants; a bound keeps a
    // program that builds texts from giving every one a statement.
    if (m_cache.size() >= 512) {
        for (auto c = m_cache.begin(); c != m_cache.end();) {
            if (c->busy) {
                ++c;
                continue;
            }
            m_cacheText.remove(c->st);
            sqlite3_finalize(c->st);
            c = m_cache.erase(c);
        }
    }
    m_cache.insert(sql, Cached{st, more, true});
    m_cacheText.insert(st, sql);
    return st;
}

void Database::release(sqlite3_stmt* st) {
    if (!st) return;
    auto t = m_cacheText.constFind(st);
    if (t == m_cacheText.constEnd() || t.value().isNull()) {
        // One of its own, or one whose connection has closed meanwhile.
        if (t != m_cacheText.constEnd()) m_cacheText.erase(t);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    auto it = m_cache.find(t.value());
    if (it != m_cache.end()) it->busy = false;
}

void Database::finalizeCache() {
    // A statement still in use is finalized when its user gives it back.
    for (const Cached& c : std::as_const(m_cache)) {
        if (c.busy) {
            m_cacheText[c.st] = QString();
        } else {
            m_cacheText.remove(c.st);
            sqlite3_finalize(c.st);
        }
    }
    m_cache.clear();
    sqlite3_finalize(m_versionSt);
    m_versionSt = nullptr;
    m_readScopes = 0;
}

void bindValue(sqlite3_stmt* st, int index, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(st, index, v.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: sqlite3_bind_int64(st, index, v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(st, index, values::roundMoney(v.toDouble())); break;
    case QMetaType::QDate: {
        const QByteArray t = utf8(values::canonicalDateTime(QDateTime(v.toDate(), QTime(0, 0))));
        sqlite3_bind_text(st, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QByteArray t = utf8(values::canonicalDateTime(v.toDateTime()));
        sqlite3_bind_text(st, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = utf8(v.toString());
        sqlite3_bind_text(st, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

namespace {

// Binds every named parameter; those in `dates` (lower-case names) are date
// parameters and are bound in the stored canonical form.
void bindNamedImpl(sqlite3_stmt* st, const QVariantMap& params, const QSet<QString>* dates) {
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
        const char* name = sqlite3_bind_parameter_name(st, i);
        if (!name) {
            sqlite3_bind_null(st, i);
            continue;
        }
        // Names come as ":khbh"; the map holds them without the colon.
        const QString key = QString::fromUtf8(name + 1);
        auto it = params.constFind(key);
        if (it == params.constEnd()) {
            for (auto j = params.constBegin(); j != params.constEnd(); ++j)
                if (j.key().compare(key, Qt::CaseInsensitive) == 0) it = j;
        }
        QVariant v = it == params.constEnd() ? QVariant() : it.value();
        if (dates && v.typeId() == QMetaType::QString && dates->contains(key.toLower()))
            v = values::storedDate(v.toString());
        bindValue(st, i, v);
    }
}

// A column reference: [col], [table].[col], col or table.col; the column's
// name is in capture 1 or 2.
const QString kColumn = QStringLiteral("(?:(?:\\[[^\\]]+\\]|\\w+)\\s*\\.\\s*)?(?:\\[([^\\]]+)\\]|(\\w+))");
const QString kCompare = QStringLiteral("\\s*(?:<=|>=|<>|!=|==|=|<|>)\\s*");

QString columnName(const QRegularExpressionMatch& m, int first) {
    return (m.capturedLength(first) > 0 ? m.captured(first) : m.captured(first + 1)).toCaseFolded();
}

}  // namespace

void bindNamed(sqlite3_stmt* st, const QVariantMap& params) { bindNamedImpl(st, params, nullptr); }

void Database::bindParams(sqlite3_stmt* st, const QVariantMap& params) {
    // A statement of the cache holding one statement is known by its text
    // already; any other is known by the text SQLite kept of it.
    auto t = m_cacheText.constFind(st);
    if (t != m_cacheText.constEnd() && !t.value().isNull()) {
        auto c = m_cache.constFind(t.value());
        if (c != m_cache.constEnd() && !c->trailing) {
            bindNamedImpl(st, params, &dateParams(t.value()));
            return;
        }
    }
    bindNamedImpl(st, params, &dateParams(QString::fromUtf8(sqlite3_sql(st))));
}

int Database::stepVersion() {
    if (!m_db) return -1;
    if (!m_versionSt && sqlite3_prepare_v2(m_db, "PRAGMA schema_version", -1, &m_versionSt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_versionSt);
        m_versionSt = nullptr;
        return -1;
    }
    if (sqlite3_step(m_versionSt) == SQLITE_ROW) return sqlite3_column_int(m_versionSt, 0);
    sqlite3_reset(m_versionSt);
    return -1;
}

int Database::schemaVersion() {
    if (m_readScopes > 0) return m_scopeVersion;
    const int version = stepVersion();
    if (m_versionSt) sqlite3_reset(m_versionSt);
    return version;
}

Database::ReadScope::ReadScope(Database& db) : m_db(db), m_connection(db.m_connectionId) {
    if (!db.m_db) return;
    // The pragma's read stays open while its statement is not reset.
    if (db.m_readScopes == 0) db.m_scopeVersion = db.stepVersion();
    ++db.m_readScopes;
}

Database::ReadScope::~ReadScope() {
    if (!m_db.m_db || m_db.m_connectionId != m_connection || m_db.m_readScopes == 0) return;
    if (--m_db.m_readScopes == 0 && m_db.m_versionSt) sqlite3_reset(m_db.m_versionSt);
}

const QSet<QString>& Database::dateParams(const QString& sql) {
    // The declared DATETIME columns, read again only when the schema changed.
    const int version = schemaVersion();
    if (version != m_schemaVersion) {
        m_schemaVersion = version;
        m_dateColumns.clear();
        m_dateParams.clear();
        static const QRegularExpression decl(QStringLiteral("(?:\\[([^\\]]+)\\]|\"([^\"]+)\"|(\\w+))\\s+DATETIME\\b"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::UseUnicodePropertiesOption);
        Stmt s;
        if (sqlite3_prepare_v2(m_db, "SELECT sql FROM sqlite_master WHERE type='table' AND sql IS NOT NULL", -1, &s.st,
                               nullptr) != SQLITE_OK)
            fail(QString());
        while (sqlite3_step(s.st) == SQLITE_ROW) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
            for (auto it = decl.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                for (int c = 1; c <= 3; ++c)
                    if (m.capturedLength(c) > 0) m_dateColumns.insert(m.captured(c).toCaseFolded());
            }
        }
    }
    auto found = m_dateParams.constFind(sql);
    if (found != m_dateParams.constEnd()) return found.value();

    // A parameter is a date parameter when it is compared with, or written
    // to, a DATETIME column: "[col] >= :p", ":p = [col]", "[col] between :a
    // and :b", "set [col] = :p" and the column lists of an insert.
    static const auto opt = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression colFirst(kColumn + kCompare + QStringLiteral(":(\\w+)"), opt);
    static const QRegularExpression paramFirst(QStringLiteral(":(\\w+)") + kCompare + kColumn, opt);
    static const QRegularExpression between(
        kColumn + QStringLiteral("\\s+between\\s+:(\\w+)\\s+and\\s+:(\\w+)"), opt);
    static const QRegularExpression insert(
        QStringLiteral("\\binsert\\s+into\\s+(?:\\[[^\\]]+\\]|\\w+)\\s*\\(([^)]*)\\)\\s*values\\s*\\(([^)]*)\\)"), opt);
    static const QRegularExpression param(QStringLiteral("^\\s*:(\\w+)\\s*$"), opt);
    static const QRegularExpression column(QStringLiteral("^\\s*") + kColumn + QStringLiteral("\\s*$"), opt);
    QSet<QString> dates;
    if (!m_dateColumns.isEmpty()) {
        for (auto it = colFirst.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            if (m_dateColumns.contains(columnName(m, 1))) dates.insert(m.captured(3).toLower());
        }
        for (auto it = paramFirst.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            if (m_dateColumns.contains(columnName(m, 2))) dates.insert(m.captured(1).toLower());
        }
        for (auto it = between.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            if (m_dateColumns.contains(columnName(m, 1))) {
                dates.insert(m.captured(3).toLower());
                dates.insert(m.captured(4).toLower());
            }
        }
        for (auto it = insert.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            const QStringList cols = m.captured(1).split(QLatin1Char(','));
            const QStringList vals = m.captured(2).split(QLatin1Char(','));
            if (cols.size() != vals.size()) continue;
            for (int i = 0; i < cols.size(); ++i) {
                const auto c = column.match(cols[i]);
                const auto p = param.match(vals[i]);
                if (c.hasMatch() && p.hasMatch() && m_dateColumns.contains(columnName(c, 1)))
                    dates.insert(p.captured(1).toLower());
            }
        }
    }
    return m_dateParams.insert(sql, dates).value();
}

Transaction::Transaction(Database& db) : m_db(db) {
    m_name = QStringLiteral("qtx%1").arg(++m_db.m_txSerial);
    m_db.exec(QStringLiteral("SAVEPOINT ") + m_name);
    m_handle = m_db.handle();
    ++m_db.m_txDepth;
}

void Transaction::commit() {
    if (m_done) return;
    m_db.exec(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
    --m_db.m_txDepth;
}

Transaction::~Transaction() {
    // A connection closed or replaced since took the savepoint with it.
    if (m_done || !m_db.isOpen() || m_db.handle() != m_handle) return;
    // Undo everything since the savepoint, then drop it; never throw here.
    const QByteArray rb = (QStringLiteral("ROLLBACK TO ") + m_name + QStringLiteral("; RELEASE ") + m_name).toUtf8();
    sqlite3_exec(m_db.handle(), rb.constData(), nullptr, nullptr, nullptr);
    --m_db.m_txDepth;
}
