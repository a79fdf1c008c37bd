#include "core/dbsetup.h"

#include "core/passwords.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>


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

void addMissingIndexes(Database& db) {
    static const char* const indexes[] = {
        "CREATE INDEX IF NOT EXISTS [ix_客户信息_加入月份] ON [客户信息] ([加入月份])",
        "CREATE INDEX IF NOT EXISTS [ix_客户信息_加入年份] ON [客户信息] ([加入年份])",
        "CREATE INDEX IF NOT EXISTS [ix_客户维护费用_业务员_发生日期] ON [客户维护费用] ([业务员],[发生日期])",
        "CREATE INDEX IF NOT EXISTS [ix_客户销售信息_销售年份] ON [客户销售信息] ([销售年份])",
        "CREATE INDEX IF NOT EXISTS [ix_客户销售信息_业务员_销售日期] ON [客户销售信息] ([业务员],[销售日期])",
    };
    for (const char* sql : indexes) {
        try {
            db.exec(QString::fromUtf8(sql));
        } catch (const DbError&) {
            return;  // read-only or busy: the file works without them
        }
    }
}
