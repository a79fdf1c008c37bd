#include "core/dbsetup.h"

#include "core/passwords.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QVariantMap>


// The schema lives in the static library's resources, which the linker
// would drop unless something refers to them.
static void initSchemaResources() { Q_INIT_RESOURCE(resources); }

namespace {

QString readResource(const QString& name) {
    static const bool loaded = (initSchemaResources(), true);
    Q_UNUSED(loaded);
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("缺少程序资源 ") + name);
    return QString::fromUtf8(f.readAll());
}

void removeDatabaseFiles(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

}  // namespace

QString shippedSchemaText() { return readResource(QStringLiteral(":/schema.sql")); }

QStringList schemaTables() {
    static const QRegularExpression re(QStringLiteral("CREATE TABLE \\[([^\\]]+)\\]"));
    QStringList names;
    auto it = re.globalMatch(readResource(QStringLiteral(":/schema.sql")));
    while (it.hasNext()) names << it.next().captured(1);
    return names;
}

QString creationTempPath(const QString& path) { return path + QStringLiteral(".creating"); }

void createDatabase(const QString& path, const QString& key, const QString& superUserPassword) {
    const QFileInfo fi(path);
    if (fi.exists()) throw DbError(QStringLiteral("数据库文件已经存在：") + QDir::toNativeSeparators(path));
    // The change of password refuses an empty one; the first one is held to the same rule.
    if (superUserPassword.trimmed().isEmpty()) throw DbError(QStringLiteral("操作密码不能为空！"));
    if (!programfiles::makeFolder(fi.absolutePath()))
        throw DbError(QStringLiteral("无法建立文件夹 ") + QDir::toNativeSeparators(fi.absolutePath()));

    const QString schema = readResource(QStringLiteral(":/schema.sql"));
    const QString seed = readResource(QStringLiteral(":/seed.sql"));
    const QString hash = hashPassword(superUserPassword);

    // Built under another name and renamed into place once complete and
    // proven, so that an interruption never leaves a half-made database
    // where the program looks for one.
    const QString temp = creationTempPath(path);
    removeDatabaseFiles(temp);
    Database db;
    try {
        db.open(temp, key, /*create*/ true);
        Transaction tx(db);
        db.exec(schema);
        db.exec(seed);
        const int n = db.execParams(QStringLiteral("update [员工信息] set [密码]=:mm where [员工姓名]='超级用户'"),
                                    {{QStringLiteral("mm"), hash}});
        if (n != 1) throw DbError(QStringLiteral("初始数据中缺少内置操作员“超级用户”。"));
        tx.commit();
        db.close();
        db.open(temp, key);
        const int tables = db.scalar(QStringLiteral("select count(*) from sqlite_master where type='table'")).toInt();
        if (tables < schemaTables().size()) throw DbError(QStringLiteral("新建的数据库不完整。"));
        db.close();
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(temp, path))
            throw DbError(QStringLiteral("无法建立数据库文件 ") + QDir::toNativeSeparators(path));
        programfiles::syncFolder(fi.absolutePath());
    } catch (...) {
        db.close();
        removeDatabaseFiles(temp);
        throw;
    }
}

namespace {

// The lines of a text of names that a group_concat gave, one a line.
QSet<QString> nameSet(const QVariant& joined) {
    const QStringList names = joined.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return QSet<QString>(names.begin(), names.end());
}

}  // namespace

void addMissingIndexes(Database& db) {
    // What a file made from the shipped schema holds: every index by its
    // creating text (the text from the name on is what SQLite stores, so the
    // added index reads exactly as a new file's), and every row of the
    // planner statistics.
    static const QRegularExpression indexRe(QStringLiteral("CREATE INDEX (\\[([^\\]]+)\\] ON [^;]+);"));
    static const QRegularExpression statRe(QStringLiteral("\\('([^']+)', '([^']+)', '([^']+)'\\)"));
    const QString schema = shippedSchemaText();
    try {
        const QSet<QString> present =
            nameSet(db.scalar(QStringLiteral("select group_concat(name, char(10)) from sqlite_master where type='index'")));
        const bool hasStatistics =
            db.scalar(QStringLiteral("select count(*) from sqlite_master where name='sqlite_stat1'")).toInt() > 0;
        const QSet<QString> described =
            hasStatistics ? nameSet(db.scalar(QStringLiteral("select group_concat(tbl||'|'||idx, char(10)) from sqlite_stat1")))
                          : QSet<QString>();
        QStringList indexes;
        for (auto it = indexRe.globalMatch(schema); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!present.contains(m.captured(2))) indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ") + m.captured(1);
        }
        QList<QVariantMap> statistics;
        const qsizetype statsAt = schema.indexOf(QStringLiteral("INSERT INTO sqlite_stat1"));
        for (auto it = statRe.globalMatch(schema, statsAt < 0 ? schema.size() : statsAt); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!described.contains(m.captured(1) + QLatin1Char('|') + m.captured(2)))
                statistics << QVariantMap{{QStringLiteral("t"), m.captured(1)}, {QStringLiteral("i"), m.captured(2)},
                                          {QStringLiteral("s"), m.captured(3)}};
        }
        // The usual opening finds everything in place and writes nothing.
        if (indexes.isEmpty() && statistics.isEmpty()) return;
        Transaction tx(db);
        for (const QString& sql : indexes) db.exec(sql);
        if (!hasStatistics) db.exec(QStringLiteral("ANALYZE sqlite_master"));  // makes the statistics table
        for (const QVariantMap& row : statistics)
            db.execParams(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (:t, :i, :s)"), row);
        // The planner reads the statistics when the schema loads; this has it read them again now.
        db.exec(QStringLiteral("ANALYZE sqlite_master"));
        tx.commit();
    } catch (const DbError&) {
        return;  // read-only or busy: the file works without them, and gets them at a later opening
    }
}
