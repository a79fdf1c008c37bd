#include "core/firststart.h"

#include "core/dbsetup.h"
#include "platform/appsettings.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QPushButton>
#include <QVBoxLayout>

TfirststartForm::TfirststartForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("firststartForm"));
    setWindowTitle(QStringLiteral("Qelvo客户管理系统"));
    setWindowFlags(kCloseOnlyDialog);

    Label1 = named(new QLabel(QStringLiteral("首次使用，将建立新的数据库。\n请设定系统管理员“超级用户”的登录密码："), this),
                   "Label1");
    Label2 = named(new QLabel(QStringLiteral("密码："), this), "Label2");
    Edit1 = passwordEdit("Edit1", this);
    Label3 = named(new QLabel(QStringLiteral("确认密码："), this), "Label3");
    Edit2 = passwordEdit("Edit2", this);
    BitBtn1 = defaultButton(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    Edit1->setMinimumWidth(180);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fieldGrid({{Label2, Edit1}, {Label3, Edit2}}));
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TfirststartForm::BitBtn1Click() {
    // Trimmed as the change of password trims, so both set passwords alike.
    const QString password = Edit1->text().trimmed();
    if (password.isEmpty()) {
        dialogs::error(QStringLiteral("密码不能为空！"));
        Edit1->setFocus();
        return;
    }
    if (Edit1->text() != Edit2->text()) {
        dialogs::error(QStringLiteral("两次输入的密码不一致，请重新输入！"));
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    try {
        createDatabase(appsettings::databasePath(), appsettings::databasePassword(), password);
    } catch (const DbError& e) {
        dialogs::error(e.message());
        return;
    }
    Edit1->clear();
    Edit2->clear();
    accept();
}

void TfirststartForm::BitBtn2Click() { reject(); }

namespace {

// A database file that a creation left unfinished: empty, or opening with the
// key and holding no table at all. Returns what is wrong with it, or an empty
// text for a file that is anything else (a file with data, or one that does
// not open, which the connection then reports). 'db' is left open on the
// file when it opens, so that the key is derived once.
QString unfinishedDatabase(const QString& path, const QString& key, Database& db) {
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).size() == 0)
        return QStringLiteral("数据库文件 %1 是空的（上次建立数据库时被中断）。").arg(shown);
    try {
        db.open(path, key);
        if (db.scalar(QStringLiteral("select count(*) from sqlite_master")).toInt() == 0)
            return QStringLiteral("数据库文件 %1 中没有任何数据表（上次建立数据库时被中断）。").arg(shown);
    } catch (const DbError&) {
        db.close();
    }
    return QString();
}

// The first table of the program that an open database lacks, or "".
QString missingTable(Database& db) {
    try {
        // One read of the schema: start-up waits for it.
        const QStringList present = db.scalar(QStringLiteral("select group_concat(name, char(10)) from sqlite_master "
                                                             "where type='table'"))
                                        .toString()
                                        .split(QLatin1Char('\n'));
        const QSet<QString> tables(present.cbegin(), present.cend());
        for (const QString& table : schemaTables())
            if (!tables.contains(table)) return table;
    } catch (const DbError&) {
    }
    return QString();
}

// Moves 'path' (and a journal beside it, which must never meet a new file of
// the old name) to a new name in its folder; returns the new name or "".
QString setAside(const QString& path) {
    const QFileInfo fi(path);
    const QString stamp = appclock::now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside;
    for (int n = 0; aside.isEmpty() || QFileInfo::exists(aside); ++n)
        aside = fi.dir().filePath(QStringLiteral("%1-interrupted-%2%3.%4")
                                      .arg(fi.completeBaseName(), stamp,
                                           n ? QStringLiteral("-%1").arg(n) : QString(), fi.suffix()));
    const QString journal = path + QStringLiteral("-journal");
    if (QFileInfo::exists(journal) && !QFile::rename(journal, aside + QStringLiteral("-journal"))) return QString();
    return QFile::rename(path, aside) ? aside : QString();
}

}  // namespace

bool CheckDataFolder() {
    const QString folder = QFileInfo(appsettings::databasePath()).absolutePath();
    const QString db = appsettings::databasePath();
    bool writable = programfiles::makeFolder(folder);
    // Tried, not read from the mode bits, which say nothing of a read-only
    // disk or of what the administrator may do.
    if (writable) {
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
        writable = probe.open();
    }
    if (writable && QFileInfo::exists(db)) writable = QFile(db).open(QIODevice::ReadWrite);
    if (writable) return true;
    dialogs::error(QStringLiteral("数据文件夹 %1 不能写入，本系统无法保存数据。\n请检查该文件夹及其中文件的写入权限和磁盘空间，然后再启动本系统。")
                       .arg(QDir::toNativeSeparators(folder)));
    return false;
}

std::unique_ptr<InstanceLock> ClaimProgramFolder() {
    auto lock = std::make_unique<InstanceLock>(QFileInfo(appsettings::databasePath()).absolutePath());
    if (lock->tryLock()) return lock;
    dialogs::information(QStringLiteral("本系统已经在运行！"));
    return nullptr;
}

DatabaseFindings ExamineDatabase(const QString& path, const QString& key, Database& db) {
    // What an interrupted creation left under its temporary name is no database.
    const QString temp = creationTempPath(path);
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    DatabaseFindings found;
    found.exists = QFileInfo::exists(path);
    if (!found.exists) return found;
    found.unfinished = unfinishedDatabase(path, key, db);
    if (found.unfinished.isEmpty() && db.isOpen()) found.missingTable = missingTable(db);
    return found;
}

bool EnsureDatabase(Database* opened) {
    Database own;
    Database& db = opened ? *opened : own;
    return EnsureDatabase(ExamineDatabase(appsettings::databasePath(), appsettings::databasePassword(), db), db);
}

bool EnsureDatabase(const DatabaseFindings& found, Database& db) {
    const QString path = appsettings::databasePath();
    if (found.exists) {
        const QString& unfinished = found.unfinished;
        if (unfinished.isEmpty()) {
            const QString& table = found.missingTable;
            if (table.isEmpty()) return true;
            db.close();
            // It holds data: left where it is, never replaced.
            dialogs::error(QStringLiteral("数据库文件 %1 不完整（缺少数据表[%2]），本系统不能使用它。\n"
                                          "文件保留在原处；请把它移走后重新启动本系统，或从备份恢复。")
                               .arg(QDir::toNativeSeparators(path), table));
            return false;
        }
        db.close();
        const QString aside = setAside(path);
        if (aside.isEmpty()) {
            dialogs::error(unfinished + QStringLiteral("\n无法将它改名，请检查数据文件夹的写入权限。"));
            return false;
        }
        dialogs::information(unfinished + QStringLiteral("\n它已改名为 %1 保存，现在重新建立数据库。")
                                              .arg(QDir::toNativeSeparators(aside)));
    }
    TfirststartForm form;
    dialogs::showModal(&form);
    return QFileInfo::exists(path);
}
