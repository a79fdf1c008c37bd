#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;
typedef struct Mem sqlite3_value;  // as the SQLite header declares it

// One SQLCipher connection. The password is the encryption key; it is
// handed over through sqlite3_key_v2 and proven at once by reading
// sqlite_master, so a wrong key is reported at open, not later.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file (create=false) or makes a new one. Throws
    // DbError with a clear message on a wrong password or a file that is no
    // database.
    void open(const QString& path, const QString& key, bool create = false);
    // Opens an existing file that nothing may write to (a copy being proven).
    void openReadOnly(const QString& path, const QString& key);
    void close();
    // Takes over the open file of another connection (closing its own
    // first), so that a file opened once need not derive its key again; the
    // other is left closed. Nothing of the other may be in use.
    void takeOver(Database& other);
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // Runs one or more statements without parameters.
    void exec(const QString& sql);
    // Runs one statement with named parameters; returns the rows changed.
    int execParams(const QString& sql, const QVariantMap& params);
    // Runs one statement with positional parameters once per row of
    // values, prepared once; returns the rows changed in all.
    int execBatch(const QString& sql, const QVector<QVector<QVariant>>& rows);
    // First column of the first row (NULL QVariant when no row).
    QVariant scalar(const QString& sql, const QVariantMap& params = {});

    // Nesting depth of open Transaction guards (savepoints).
    int transactionDepth() const { return m_txDepth; }

    // Registers the collations and SQL functions our texts rely on.
    static void registerExtensions(sqlite3* db);
    // Makes a deterministic scalar SQL function of the program callable in
    // this connection's statements, once per connection: registering again
    // would expire every prepared statement. For our statements only, never
    // the schema, so the file stays readable with standard tools.
    using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);
    void defineFunction(const char* name, int args, SqlFunction fn, void* data = nullptr);
    // Binds the statement's named parameters from the map (NULL when absent).
    // A parameter compared with or written to a DATETIME column is a date
    // parameter: a text is bound in the stored canonical form ("2024-01-05"
    // as "2024-01-05 00:00:00", blank as NULL; DbError for a text that is no
    // date), so that plain text order is time order in every comparison.
    void bindParams(sqlite3_stmt* st, const QVariantMap& params);
    // The connection's prepared statement for a text, made once and reused
    // (reset, bindings cleared) until the connection closes; release() gives
    // it back. A statement in use is not handed out twice: a second user of
    // the same text meanwhile gets one of its own. 'trailing' tells whether
    // text follows the first statement. Throws DbError when it does not compile.
    sqlite3_stmt* acquire(const QString& sql, bool* trailing = nullptr);
    void release(sqlite3_stmt* st);
    // Raises DbError with the operator's message for the connection's last
    // error; 'what' and SQLite's text go to the standard error output.
    [[noreturn]] void fail(const QString& what) const;
    // The same for a bare handle ('db' may be null).
    [[noreturn]] static void fail(sqlite3* db, const QString& what);

    // The schema version of the file (-1 when it cannot be read); within a
    // ReadScope, the one its read began with.
    int schemaVersion();
    // Tells one opening of a connection from every other in this process.
    quint64 connectionId() const { return m_connectionId; }

    // One read of the file for what is bound and stepped while it lives:
    // the schema version is read in the read transaction that the statement
    // then steps in, so the file is locked and checked once per statement,
    // not once for the version and again for the statement. End it before
    // anything that writes.
    class ReadScope {
    public:
        explicit ReadScope(Database& db);
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        Database& m_db;
        quint64 m_connection;
    };

    // How long a statement waits for another program's lock before it is
    // reported as busy (5 seconds; tests shorten it).
    static void setBusyTimeout(int milliseconds) { s_busyTimeoutMs = milliseconds; }

private:
    static int s_busyTimeoutMs;
    friend class Transaction;
    void openFile(const QString& path, const QString& key, bool create, bool readOnly);
    const QSet<QString>& dateParams(const QString& sql);
    int stepVersion();  // steps PRAGMA schema_version, leaving it unreset
    sqlite3* m_db = nullptr;
    quint64 m_connectionId = 0;
    sqlite3_stmt* m_versionSt = nullptr;  // PRAGMA schema_version
    int m_readScopes = 0;                 // ReadScopes alive
    int m_scopeVersion = -1;              // the version their read began with
    struct Cached {
        sqlite3_stmt* st = nullptr;
        bool trailing = false;
        bool busy = false;
    };
    void finalizeCache();  // the statement cache and the version statement
    QHash<QString, Cached> m_cache;               // by statement text
    QHash<sqlite3_stmt*, QString> m_cacheText;    // statements handed out
    QHash<QString, QSet<QString>> m_dateParams;  // by statement text
    QSet<QString> m_dateColumns;                // case-folded names
    QSet<QByteArray> m_functions;               // defined on this connection
    int m_schemaVersion = -1;
    QString m_path;
    int m_txDepth = 0;
    int m_txSerial = 0;
};

// The operator's message for an SQLite result code: one Chinese sentence
// that says what happened and what to do (read-only, disk full, busy or
// locked, damaged, not a database, cannot open, input/output, a conflicting
// record, anything else). 'detail' (SQLite's own words) and 'what' (whose
// statement failed, a dataset's name) go to the standard error output only.
QString sqliteMessage(int resultCode, const QString& detail, const QString& what = QString());

// A statement from the connection's cache for one use.
class CachedStatement {
public:
    CachedStatement(Database& db, const QString& sql, bool* trailing = nullptr)
        : m_db(db), m_st(db.acquire(sql, trailing)) {}
    ~CachedStatement() { m_db.release(m_st); }
    sqlite3_stmt* get() const { return m_st; }
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

private:
    Database& m_db;
    sqlite3_stmt* m_st;
};

// Runs what it guards as one unit: commit() keeps it, destruction without
// commit() rolls back everything done since construction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    sqlite3* m_handle = nullptr;  // the connection the savepoint was opened on
    QString m_name;
    bool m_done = false;
};

// Binds one QVariant to a prepared statement by position, applying the
// storage conventions (dates as canonical text, bools as 0/1, money rounded).
struct sqlite3_stmt;
void bindValue(sqlite3_stmt* st, int index, const QVariant& v);
// Binds every named parameter of the statement from the map (NULL when
// absent), without the date rule of Database::bindParams.
void bindNamed(sqlite3_stmt* st, const QVariantMap& params);
