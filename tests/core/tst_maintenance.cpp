// Backup, restore, compaction and clearing of the database: each either
// completes or leaves the database in use as it was; and the four windows
// driven through their buttons.
#include "core/backup.h"
#include "core/dbsetup.h"
#include "core/mainform.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "core/restore.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/selctdirectory.h"
#include "core/sjql.h"
#include "core/sjys.h"
#include "core/ysgc.h"
#include "platform/appsettings.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "support/cipherpages.h"
#include "support/files.h"
#include "support/fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {

using Counts = QMap<QString, qlonglong>;

// A file that cannot be opened gives an empty array, not a failure.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The first page the free list of the database file 'bytes' lists beside
// its first trunk page (no check reads such a page); 0 when there is none.
constexpr qint64 kPage = 4096;

// Works on the encrypted bytes of a whole file: it decrypts page 1 to find the trunk page, then
// the trunk page to find the leaf.
quint32 firstFreeLeafPage(const QByteArray& bytes) {
    const TestPages pages(appsettings::databasePassword().toUtf8(), bytes);
    const auto page = [&](quint32 n) { return pages.decrypt(bytes, n); };
    // SQLite keeps the number of the first trunk page at byte 32 of page 1, big-endian; 0 means
    // that the free list is empty.
    const quint32 trunk = qFromBigEndian<quint32>(page(1).constData() + 32);
    if (!trunk) return 0;
    const QByteArray list = page(trunk);
    // A trunk page holds the next trunk in bytes 0 to 3, the number of leaves in bytes 4 to 7 and
    // the leaf numbers from byte 8. The number at 8 counts only when there is at least one leaf.
    return qFromBigEndian<quint32>(list.constData() + 4) ? qFromBigEndian<quint32>(list.constData() + 8) : 0;
}

// One entry for each table of the schema, so comparing two results compares all tables at once.
Counts countRows(Database& db) {
    Counts c;
    for (const QString& t : schemaTables())
        c.insert(t, db.scalar(QStringLiteral("select count(*) from [") + t + QStringLiteral("]")).toLongLong());
    return c;
}

// Every schema object with its text: tables, indexes and triggers.
QStringList schemaObjects(Database& db) {
    // scalar gives one value, so the rows are fetched one by one by offset. The fixed order makes
    // the offsets meaningful and two lists comparable. ifnull is needed because automatic indexes
    // have no text, and a null would blank the whole entry.
    QStringList objects;
    const int n = db.scalar(QStringLiteral("select count(*) from sqlite_master")).toInt();
    for (int i = 0; i < n; ++i)
        objects << db.scalar(QStringLiteral("select type||'|'||name||'|'||ifnull(sql,'') from sqlite_master "
                                            "order by type, name limit 1 offset :i"),
                             {{QStringLiteral("i"), i}})
                       .toString();
    return objects;
}

qlonglong customers(AppFixture& fx, const QString& no) {
    return fx.scalar(QStringLiteral("select count(*) from [客户信息] where [客户编号]=:k"), {{QStringLiteral("k"), no}})
        .toLongLong();
}

// The amounts, points and date are fixed values that the clearing test reads back.
void addCustomer(AppFixture& fx, const QString& no) {
    fx.exec(QStringLiteral("insert into [客户信息]([客户编号],[客户名称],[消费总额],[欠款金额],[客户积分],[最后联系日期]) "
                           "values(:k,'甲公司',1300.5,200,120,'2026-12-01 00:00:00')"),
            {{QStringLiteral("k"), no}});
}

// At least one row in every table, so that a kept table shows it kept.
void fillEveryTable(AppFixture& fx) {
    // The customer and the product are written with real values first; the loop would otherwise
    // give them rows of defaults, and the clearing test needs their totals and stock.
    addCustomer(fx, QStringLiteral("KH202612010001"));
    fx.exec(QStringLiteral("insert into [商品信息]([商品编号],[商品名称],[库存量]) values('SP01','打印纸',37)"));
    for (const QString& t : schemaTables()) {
        // Tables that already have rows are left alone, so no table gains a row it does not need.
        if (fx.scalar(QStringLiteral("select count(*) from [") + t + QStringLiteral("]")).toLongLong() > 0) continue;
        fx.exec(QStringLiteral("insert into [") + t + QStringLiteral("] default values"));
    }
}

// The per-customer sets of the customer page as a customer shows them.
void showCustomerOnHub(TmervantaDMForm* dm, const QString& no) {
    // The set is closed before its parameter changes and then opened, so that it runs with the new
    // customer number.
    for (Dataset* q : {dm->ADOQ_khlxfkmain, dm->ADOQ_khsjxx, dm->ADOQ_khlxr, dm->ADOQ_khxsxxmain, dm->ADOQ_khtxmain,
                       dm->ADOQ_khhtmain, dm->ADOQ_khwhfy, dm->ADOQ_khdhsp}) {
        q->close();
        q->setParam(QStringLiteral("khbh"), no);
        q->open();
    }
    // The filter and the open search set are there for verifyHubEmpty to find gone afterwards.
    dm->ADOQ_khsjxx->setFilter(QStringLiteral("[事件类型]='上门'"));
    dm->ADOQ_khsjxx->setFiltered(true);
    dm->ADODS_khcx->open();
}

// Expects the state after a maintenance step: the sets are open again but ask for XXXYYYZZZ, a
// number no customer has, and so hold no rows. A check that fails in here leaves this helper only;
// the calling test is marked failed but runs on.
void verifyHubEmpty(TmervantaDMForm* dm) {
    for (Dataset* q : {dm->ADOQ_khlxfkmain, dm->ADOQ_khsjxx, dm->ADOQ_khlxr, dm->ADOQ_khxsxxmain, dm->ADOQ_khtxmain,
                       dm->ADOQ_khhtmain, dm->ADOQ_khwhfy, dm->ADOQ_khdhsp}) {
        QVERIFY2(q->active(), qPrintable(q->objectName()));
        QCOMPARE(q->param(QStringLiteral("khbh")).toString(), QStringLiteral("XXXYYYZZZ"));
        QCOMPARE(q->recordCount(), 0);
    }
    QVERIFY(!dm->ADOQ_khsjxx->filtered());
    QVERIFY(!dm->ADODS_khcx->active());
    QVERIFY(!dm->ADODS_khcx->filtered());
}

// Files the maintenance steps may leave beside the database or the backup.
QStringList leftovers(const QString& folder) {
    // Only these four names are looked for; a temporary file under a new name would have to be
    // added here to be noticed.
    QStringList found;
    for (const QString& name : {QStringLiteral("data/client1.qxd"), QStringLiteral("data/client.qxd.new"),
                                QStringLiteral("data/client.qxd.old"), QStringLiteral("backup/client.qxb.part")})
        if (QFileInfo::exists(QDir(folder).filePath(name))) found << name;
    return found;
}

// The program's windows this test drives, made as start-up makes them.
void makeWindows(AppFixture& fx) {
    // The fixture alone makes none of these, so only the tests that go through buttons and menu
    // items call this.
    fx.makeWindow(ysgcForm);
    fx.makeWindow(backupForm);
    fx.makeWindow(selctdirectoryForm);
    fx.makeWindow(restoreForm);
    fx.makeWindow(sjysForm);
    fx.makeWindow(sjqlForm);
}

// Records what the progress window showed while a step ran.
struct ProgressSpy {
    // The hook keeps a pointer to this object, so the spy must stay where it is while a step runs.
    // Other modeless windows are passed over by the cast.
    QStringList shown;  // caption + "|" + text per showing
    ProgressSpy() {
        dialogs::setModelessHook([this](QWidget* w) {
            if (auto* p = qobject_cast<TysgcForm*>(w)) shown << p->windowTitle() + QLatin1Char('|') + p->Panel1->text();
        });
    }
};

}  // namespace

// There is no shared fixture: each test makes its own, because many have to prepare files or
// transactions in their own order.
class TestMaintenance : public QObject {
    Q_OBJECT

private slots:
    // The fail point outlives a test. Clearing it here works even when a check fails and leaves
    // the test early, so it cannot break the next one.
    void cleanup() { setMaintenanceFailPoint({}); }

    void backupThenRestoreBringsBackTheBackedUpState() {
        AppFixture fx;
        addCustomer(fx, QStringLiteral("KH1"));
        // Opened so that the test can see below that a backup does not close the datasets.
        fx.dm->ADODS_ygxx->open();

        const QString folder = DefaultBackupFolder();
        QVERIFY(!QFileInfo::exists(folder));  // made by the first backup
        QVERIFY(BackupDatabase(fx.dm, folder).ok);
        const QString backup = QDir(folder).filePath(QStringLiteral("client.qxb"));
        QVERIFY(QFileInfo(backup).isFile());
        // The copy is the database byte for byte, made under the open
        // connection; the datasets stay as they were.
        QCOMPARE(fileHash(backup), fileHash(fx.databasePath()));
        QVERIFY(fx.dm->mainADOC.isOpen());
        QVERIFY(fx.dm->ADODS_ygxx->active());

        // A second backup into the same folder replaces the first.
        fx.exec(QStringLiteral("delete from [客户信息]"));
        // From here the backup holds KH2 alone. The single file name checked below also shows that
        // no partial copy stays in the folder.
        addCustomer(fx, QStringLiteral("KH2"));
        QVERIFY(BackupDatabase(fx.dm, folder).ok);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("client.qxb")});

        fx.exec(QStringLiteral("delete from [客户信息]"));
        // Each customer now stands for one state: KH1 for the replaced backup, KH2 for the backup
        // to restore and KH3 for the data that the restore must discard.
        addCustomer(fx, QStringLiteral("KH3"));
        // A compacted database is a new file: the backup no longer shares its
        // salt, and is still taken with the password.
        QVERIFY(CompactDatabase(fx.dm).ok);
        const MaintenanceResult r = RestoreDatabase(fx.dm, backup);
        QVERIFY2(r.ok, qPrintable(r.error));
        // renewed tells that the connection was closed and made again. It is separate from ok: a
        // refused file leaves it false, while a restore that is undone sets it too.
        QVERIFY(r.renewed);
        QVERIFY(fx.dm->mainADOC.isOpen());
        QCOMPARE(customers(fx, QStringLiteral("KH2")), 1);
        QCOMPARE(customers(fx, QStringLiteral("KH3")), 0);
        QCOMPARE(customers(fx, QStringLiteral("KH1")), 0);
        QCOMPARE(leftovers(fx.folder()), QStringList());
        // The restored file is the database now, written to like any other.
        addCustomer(fx, QStringLiteral("KH4"));
        QCOMPARE(customers(fx, QStringLiteral("KH4")), 1);
    }

    // A backup made by a version before the number, approval and period
    // indexes passes the proof as it is, gets them and their planner
    // statistics when it is connected, and is proven again with them; a
    // later opening finds them in place and writes nothing.
    void anOlderFileGetsTheNewIndexesAndStillPassesTheProof() {
        AppFixture fx;
        addCustomer(fx, QStringLiteral("KH1"));
        const QStringList added = {QStringLiteral("ix_销售单号_销售单号"), QStringLiteral("ix_退货单号_销售单号"),
                                   QStringLiteral("ix_还款单号_销售单号"), QStringLiteral("ix_客户销售信息_审核状态_销售日期"),
                                   QStringLiteral("ix_客户销售信息_销售日期_客户编号_金额")};
        QVERIFY(BackupDatabase(fx.dm, fx.folder() + QStringLiteral("/older")).ok);
        const QString older = fx.folder() + QStringLiteral("/older/client.qxb");
        {
            // The block closes this connection before the restore reads the file.
            Database db;
            db.open(older, appsettings::databasePassword());
            for (const QString& index : added) {
                db.exec(QStringLiteral("drop index [%1]").arg(index));
                db.execParams(QStringLiteral("delete from sqlite_stat1 where idx=:i"), {{QStringLiteral("i"), index}});
            }
        }
        // The join closes and opens the quotes between names, so x and y give in ('x','y').
        const QString indexes = QStringLiteral("select count(*) from sqlite_master where type='index' and name in ('%1')")
                                    .arg(added.join(QStringLiteral("','")));
        const QString statistics = QStringLiteral("select count(*) from sqlite_stat1 where idx in ('%1')").arg(added.join(QStringLiteral("','")));

        const MaintenanceResult r = RestoreDatabase(fx.dm, older);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(customers(fx, QStringLiteral("KH1")), 1);
        // The restored file came without these indexes, so all five were made when it was
        // connected.
        QCOMPARE(fx.scalar(indexes).toInt(), added.size());
        QCOMPARE(fx.scalar(statistics).toInt(), added.size());
        const MaintenanceResult proven = BackupDatabase(fx.dm, fx.folder() + QStringLiteral("/migrated"));
        QVERIFY2(proven.ok, qPrintable(proven.error));

        // The file is hashed only while disconnected, so that both hashes see it at rest. Opening
        // and closing once more must not change a byte; the last connect leaves the fixture
        // connected as it was.
        fx.dm->disconnectDatabase();
        const QByteArray migrated = fileHash(fx.databasePath());
        fx.dm->connectDatabase();
        fx.dm->disconnectDatabase();
        QCOMPARE(fileHash(fx.databasePath()), migrated);
        fx.dm->connectDatabase();
    }

    void backupFailureIsReported_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder is a file") << "file";
        QTest::newRow("parent folder missing") << "deep";
        QTest::newRow("empty folder text") << "empty";
        QTest::newRow("write under way") << "transaction";
    }
    void backupFailureIsReported() {
        QFETCH(QString, kind);
        AppFixture fx;
        // Used as it stands by the file and transaction rows; the other two rows put their own
        // text in its place.
        QString folder = QDir(fx.folder()).filePath(QStringLiteral("plain"));
        std::unique_ptr<Transaction> tx;
        if (kind == QLatin1String("file")) writeFile(folder, "not a folder");
        // A backup makes its own folder, as the default one shows, but not the missing folders
        // above it.
        if (kind == QLatin1String("deep")) folder = QDir(fx.folder()).filePath(QStringLiteral("a/b/c"));
        // Blanks count as an empty folder name.
        if (kind == QLatin1String("empty")) folder = QStringLiteral("  ");
        if (kind == QLatin1String("transaction")) {
            // The insert makes it a write that is not yet committed, and the transaction stays
            // open during the backup. Declared after the fixture, it is destroyed before it, while
            // the connection still exists.
            tx = std::make_unique<Transaction>(fx.dm->mainADOC);
            fx.exec(QStringLiteral("insert into [客户来源]([名称]) values('半途')"));
        }
        const MaintenanceResult r = BackupDatabase(fx.dm, folder);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // A failed backup must not leave a file that could be taken for a good one.
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("client.qxb"))));
        QVERIFY(fx.dm->mainADOC.isOpen());
    }

    void restoreRefusesAFileThatIsNotAGoodDatabase_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "garbage";
        QTest::newRow("another password") << "password";
        QTest::newRow("copy cut in half") << "truncated";
        QTest::newRow("copy without its last pages") << "tail";
        QTest::newRow("copy with one page altered") << "altered";
        QTest::newRow("copy with a free page altered") << "free";
        QTest::newRow("database without our tables") << "foreign";
        QTest::newRow("backup lacking one of our tables") << "lacking";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("page size 65536 in the header") << "pagesize";
        QTest::newRow("a schema row that crashes the engine") << "crash";
        QTest::newRow("last overflow page of a long text zeroed") << "overflow";
        QTest::newRow("sparse file of absurd size") << "sparse";
    }
    void restoreRefusesAFileThatIsNotAGoodDatabase() {
        QFETCH(QString, kind);
        AppFixture fx;
        addCustomer(fx, QStringLiteral("KH1"));
        // The branches below put something bad at this path. The missing row has no branch: its
        // path is simply left without a file.
        QString source = QDir(fx.folder()).filePath(QStringLiteral("source.qxb"));
        // Long enough for several pages, so the content is what gets it refused, not its size.
        if (kind == QLatin1String("garbage")) writeFile(source, QByteArray(40000, 'x'));
        if (kind == QLatin1String("password"))
            createDatabase(source, QStringLiteral("another-key"), AppFixture::superPassword());
        if (kind == QLatin1String("truncated") || kind == QLatin1String("tail") || kind == QLatin1String("altered") ||
            kind == QLatin1String("free")) {
            // A real backup of a database with some bulk, cut short.
            for (int i = 0; i < 400; ++i)
                fx.exec(QStringLiteral("insert into [客户事件]([客户编号],[内容]) values('KH1',:t)"),
                        {{QStringLiteral("t"), QString(200, QLatin1Char('a' + i % 26))}});
            // Deleting the rows again moves their pages to the free list, which is where the free
            // row needs one to alter.
            if (kind == QLatin1String("free")) fx.exec(QStringLiteral("delete from [客户事件]"));
            QVERIFY(BackupDatabase(fx.dm, fx.folder() + QStringLiteral("/cut")).ok);
            QFile f(fx.folder() + QStringLiteral("/cut/client.qxb"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            qint64 at = bytes.size() / 2;
            if (kind == QLatin1String("free")) {
                const quint32 leaf = firstFreeLeafPage(bytes);
                // Rules out 0, which means that no free leaf was found, as well as page 1.
                QVERIFY(leaf > 1);
                // Pages count from 1, so page 5 would start at 4 * 4096 = 16384 and the altered
                // byte would be 16484.
                at = (leaf - 1) * kPage + 100;
            }
            // The exclusive or changes one bit, so the byte surely differs while the length stays
            // the same. The tail row loses two whole pages, so its length is still a multiple of
            // the page size.
            if (kind == QLatin1String("altered") || kind == QLatin1String("free")) bytes[at] = char(bytes[at] ^ 0x20);
            else bytes.truncate(kind == QLatin1String("tail") ? bytes.size() - 2 * 4096 : bytes.size() / 2);
            writeFile(source, bytes);
        }
        if (kind == QLatin1String("foreign")) {
            // It opens with the right password and is sound in itself; only the tables are wrong.
            Database other;
            other.open(source, appsettings::databasePassword(), /*create*/ true);
            other.exec(QStringLiteral("create table t(x); insert into t values(1);"));
        }
        if (kind == QLatin1String("lacking")) {
            QVERIFY(BackupDatabase(fx.dm, fx.folder() + QStringLiteral("/lacking")).ok);
            // A full backup less a single table, so looking for just a few of the tables would not
            // be enough to refuse it.
            QVERIFY(QFile::rename(fx.folder() + QStringLiteral("/lacking/client.qxb"), source));
            Database other;
            other.open(source, appsettings::databasePassword());
            other.exec(QStringLiteral("drop table [工程信息]"));
        }
        if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(source));
        if (kind == QLatin1String("pagesize") || kind == QLatin1String("crash") || kind == QLatin1String("overflow")) {
            // Far longer than a page, so it runs over several overflow pages. The different last
            // character sits in the final one, where its loss shows.
            const QString text = QString(20000, QLatin1Char('t')) + QStringLiteral("尾");
            // The text goes last: its overflow pages end the file.
            if (kind == QLatin1String("overflow"))
                fx.exec(QStringLiteral("insert into [客户事件]([客户编号],[内容]) values('KH1',:t)"), {{QStringLiteral("t"), text}});
            QVERIFY(BackupDatabase(fx.dm, fx.folder() + QStringLiteral("/crafted")).ok);
            QVERIFY(QFile::rename(fx.folder() + QStringLiteral("/crafted/client.qxb"), source));
            if (kind == QLatin1String("crash")) {
                // Stored as written, as only a crafted file holds it; this
                // connection never reads the schema again.
                Database other;
                other.open(source, appsettings::databasePassword());
                // SQLite refuses to update sqlite_master unless writable_schema is on.
                other.exec(QStringLiteral("create table t1(a); PRAGMA writable_schema = ON; "
                                          "update sqlite_master set sql='CREATE TABLE t1 AS SELECT 1' where name='t1';"));
            }
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            f.close();
            if (kind == QLatin1String("pagesize")) {
                // A page 1 that the password's key wrote, naming 64 KiB pages.
                const TestPages pages(appsettings::databasePassword().toUtf8(), bytes);
                QByteArray first = pages.decrypt(bytes, 1);
                QByteArray same = bytes;
                // Writing the unchanged page back must give the same bytes. That proves the test's
                // encryption, so the refusal later is due to the page size and not to a badly made
                // page.
                pages.encrypt(same, 1, first);
                QVERIFY(same == bytes);  // forged as the library writes
                // Bytes 16 and 17 hold the page size, big-endian. SQLite writes 65536 as the value
                // 1, because the number itself does not fit into two bytes.
                first[16] = 0;
                first[17] = 1;
                pages.encrypt(bytes, 1, first);
                writeFile(source, bytes);
            }
            if (kind == QLatin1String("overflow")) {
                // Clears exactly the last page of the file, which holds the end of the text.
                std::memset(bytes.data() + bytes.size() - kPage, 0, size_t(kPage));
                writeFile(source, bytes);
                // The library takes the zeroed page as one never written: the text loses its tail.
                Database bare;
                bare.openReadOnly(source, appsettings::databasePassword());
                // The quick check passes although the text is damaged, so the restore cannot rely
                // on that check alone to refuse this file.
                QCOMPARE(bare.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
                const QString read = bare.scalar(QStringLiteral("select [内容] from [客户事件] order by [编号] desc limit 1")).toString();
                QVERIFY(read != text);
            }
        }
        // 1 EiB where a file system of the machine holds it (a memory file
        // system does), else 8 TiB: either is more than the disk has room for.
        std::unique_ptr<QTemporaryDir> shm;
        if (kind == QLatin1String("sparse")) {
            // The pointer is declared outside this block so that the folder lasts until the
            // restore has tried the file.
            shm = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/qelvo-XXXXXX"));
            bool made = false;
            // The memory file system is tried first and the fixture's folder second; an empty path
            // stands for a folder that could not be made.
            for (const QString& path : {shm->isValid() ? shm->filePath(QStringLiteral("source.qxb")) : QString(), source}) {
                if (path.isEmpty() || made) continue;
                QFile f(path);
                if (f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 60)) {
                    source = path;
                    made = true;
                }
                // A file that could not be grown is removed, so the next try starts from nothing.
                if (!made) QFile::remove(path);
            }
            if (!made) {
                QFile f(source);
                QVERIFY(f.open(QIODevice::WriteOnly));
                if (!f.resize(qint64(8) << 40)) QSKIP("this file system holds no file of 8 TiB");
            }
        }

        fx.dm->ADODS_ygxx->open();
        // Taken after the source was prepared, since several rows write to the database while they
        // build it.
        const QByteArray before = fileHash(fx.databasePath());
        const MaintenanceResult r = RestoreDatabase(fx.dm, source);
        QVERIFY(!r.ok);
        // A refusal must come before the connection is touched.
        QVERIFY(!r.renewed);
        QVERIFY(!r.error.isEmpty());
        // The current database is still connected, its datasets untouched, its file unchanged.
        QVERIFY(fx.dm->mainADOC.isOpen());
        QVERIFY(fx.dm->ADODS_ygxx->active());
        QCOMPARE(customers(fx, QStringLiteral("KH1")), 1);
        QCOMPARE(fileHash(fx.databasePath()), before);
        QCOMPARE(leftovers(fx.folder()), QStringList());
    }

    void restorePutsTheOldFileBackWhenTheNewOneWillNotConnect() {
        AppFixture fx;
        addCustomer(fx, QStringLiteral("KH1"));
        QVERIFY(BackupDatabase(fx.dm, DefaultBackupFolder()).ok);
        fx.exec(QStringLiteral("delete from [客户信息]"));
        addCustomer(fx, QStringLiteral("KH2"));

        int attempts = 0;
        // Only the first reconnect fails, the one to the restored file. The second, back to the
        // old file, goes through, which is why two attempts are expected. Other steps are not
        // counted.
        setMaintenanceFailPoint([&](const QString& step) { return step == QLatin1String("reconnect") && ++attempts == 1; });
        const MaintenanceResult r = RestoreDatabase(fx.dm, QDir(DefaultBackupFolder()).filePath(QStringLiteral("client.qxb")));
        QVERIFY(!r.ok);
        // Not ok, yet renewed: the connection was closed and opened on the way back, so the
        // datasets have to be set up again all the same.
        QVERIFY(r.renewed);
        QCOMPARE(attempts, 2);
        QVERIFY(fx.dm->mainADOC.isOpen());
        // KH2 was there just before the restore and KH1 is only in the backup, so the old file is
        // the one in use.
        QCOMPARE(customers(fx, QStringLiteral("KH2")), 1);
        QCOMPARE(customers(fx, QStringLiteral("KH1")), 0);
        QCOMPARE(leftovers(fx.folder()), QStringList());
    }

    void compactionKeepsEveryRowAndTheKey() {
        AppFixture fx;
        fillEveryTable(fx);
        for (int i = 0; i < 300; ++i)
            fx.exec(QStringLiteral("insert into [客户事件]([客户编号],[内容]) values('KH1',:t)"),
                    {{QStringLiteral("t"), QString(300, QLatin1Char('z'))}});
        // Leaves every third row, so the space to win back is spread through the table, not
        // gathered at its end.
        fx.exec(QStringLiteral("delete from [客户事件] where [编号] % 3 <> 0"));
        const Counts before = countRows(fx.dm->mainADOC);
        const QStringList schemaBefore = schemaObjects(fx.dm->mainADOC);
        // Makes sure that there are triggers at all, so that the later comparison of schema
        // objects covers them.
        QVERIFY(schemaBefore.filter(QStringLiteral("trigger|")).size() > 0);
        // sqlite_sequence keeps the last number given, whatever is deleted. If the rows are
        // numbered 1 to 301, the highest left is 300 and the next must be 302; counting on from
        // the highest row would give 301.
        const qlonglong lastNumber =
            fx.scalar(QStringLiteral("select seq from sqlite_sequence where name='客户事件'")).toLongLong();
        const qint64 sizeBefore = QFileInfo(fx.databasePath()).size();
        // A plain file under the temporary name must not stop the compaction, unlike the folder in
        // the failure test.
        writeFile(CompactionTempPath(), "left over from an earlier run");

        const MaintenanceResult r = CompactDatabase(fx.dm);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY(fx.dm->mainADOC.isOpen());
        QCOMPARE(countRows(fx.dm->mainADOC), before);
        // Fewer bytes with the same rows: the space of the deleted rows is really gone.
        QVERIFY(QFileInfo(fx.databasePath()).size() < sizeBefore);
        QCOMPARE(leftovers(fx.folder()), QStringList());
        // The compacted file is the database now: the owner's alone.
        QCOMPARE(QFileInfo(fx.databasePath()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A fresh connection with the password reads it; autonumbers go on
        // after the last one given, not after the highest row left.
        Database again;
        // A second connection, so that the file itself is read and not what the program's own
        // connection may still hold.
        again.open(fx.databasePath(), appsettings::databasePassword());
        QCOMPARE(countRows(again), before);
        QCOMPARE(schemaObjects(again), schemaBefore);
        QCOMPARE(again.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QVERIFY_THROWS_EXCEPTION(DbError, Database().open(fx.databasePath(), QStringLiteral("wrong")));
        again.close();
        fx.exec(QStringLiteral("insert into [客户事件]([客户编号]) values('KH1')"));
        QCOMPARE(fx.scalar(QStringLiteral("select max([编号]) from [客户事件]")).toLongLong(), lastNumber + 1);
    }

    void failedCompactionKeepsTheOldDatabase_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("temporary name taken by a folder") << "folder";
        QTest::newRow("compaction breaks off") << "compact";
        QTest::newRow("new file will not connect") << "reconnect";
        QTest::newRow("write under way") << "transaction";
    }
    void failedCompactionKeepsTheOldDatabase() {
        QFETCH(QString, kind);
        AppFixture fx;
        fillEveryTable(fx);
        std::unique_ptr<Transaction> tx;
        // A folder with something in it, so that it cannot be removed as an empty one could be.
        if (kind == QLatin1String("folder")) QVERIFY(QDir().mkpath(CompactionTempPath() + QStringLiteral("/inner")));
        if (kind == QLatin1String("compact")) setMaintenanceFailPoint([](const QString& s) { return s == QLatin1String("compact"); });
        int attempts = 0;
        if (kind == QLatin1String("reconnect"))
            setMaintenanceFailPoint([&](const QString& s) { return s == QLatin1String("reconnect") && ++attempts == 1; });
        if (kind == QLatin1String("transaction")) tx = std::make_unique<Transaction>(fx.dm->mainADOC);
        // Counted and hashed after the obstacle is in place, so only the compaction itself can
        // make a difference.
        const Counts before = countRows(fx.dm->mainADOC);
        const QByteArray bytes = fileHash(fx.databasePath());

        const MaintenanceResult r = CompactDatabase(fx.dm);
        QVERIFY(!r.ok);
        QVERIFY(fx.dm->mainADOC.isOpen());
        // Ends the open transaction before the counts and the hash are compared; for the other
        // rows the pointer is empty and nothing happens.
        tx.reset();
        QCOMPARE(countRows(fx.dm->mainADOC), before);
        QCOMPARE(fileHash(fx.databasePath()), bytes);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QFileInfo(CompactionTempPath()).isDir());  // not ours to delete
        } else {
            QCOMPARE(leftovers(fx.folder()), QStringList());
        }
    }

    void clearingEmptiesExactlyTheBusinessTables() {
        AppFixture fx;
        fillEveryTable(fx);
        const Counts before = countRows(fx.dm->mainADOC);

        const MaintenanceResult r = ClearDatabase(fx.dm);
        QVERIFY2(r.ok, qPrintable(r.error));
        const Counts after = countRows(fx.dm->mainADOC);
        for (const QString& t : schemaTables()) {
            // A cleared table must be empty and any other must keep its count. The expectation
            // comes from ClearedTables itself, so this loop cannot tell whether the list is right.
            const qlonglong expected = ClearedTables().contains(t) ? 0 : before.value(t);
            QVERIFY2(after.value(t) == expected, qPrintable(t));
        }
        // Fixes the length of the list, so that a table added to it or taken out is noticed here.
        QCOMPARE(ClearedTables().size(), 12);
        // Running totals, points, last contact and stock stay as they were.
        QCOMPARE(fx.scalar(QStringLiteral("select [消费总额] from [客户信息]")).toDouble(), 1300.5);
        // Read without a condition, as addCustomer wrote the one customer there is. The figures
        // are those it put in, though the records behind them are now gone.
        QCOMPARE(fx.scalar(QStringLiteral("select [欠款金额] from [客户信息]")).toDouble(), 200.0);
        QCOMPARE(fx.scalar(QStringLiteral("select [客户积分] from [客户信息]")).toLongLong(), 120);
        QCOMPARE(fx.scalar(QStringLiteral("select [最后联系日期] from [客户信息]")).toString(),
                 QStringLiteral("2026-12-01 00:00:00"));
        QCOMPARE(fx.scalar(QStringLiteral("select [库存量] from [商品信息]")).toDouble(), 37.0);
    }

    void clearingThatFailsPartWayDeletesNothing() {
        AppFixture fx;
        fillEveryTable(fx);
        // The seventh table refuses to be emptied.
        QCOMPARE(ClearedTables().at(6), QStringLiteral("客户维护费用"));
        // The trigger runs for a row about to be deleted, so it needs the row that fillEveryTable
        // put there. With six tables ahead of this one in the list, the unchanged counts below
        // show that deletions already made are taken back.
        fx.dm->mainADOC.exec(QStringLiteral(
            "create trigger keep_costs before delete on [客户维护费用] begin select raise(abort, '不许删除'); end;"));
        const Counts before = countRows(fx.dm->mainADOC);

        const MaintenanceResult r = ClearDatabase(fx.dm);
        QVERIFY(!r.ok);
        // The trigger's own words go to the standard error output, not to the operator.
        QVERIFY2(r.error.contains(QStringLiteral("与已有的记录冲突")) && !r.error.contains(QStringLiteral("不许删除")),
                 qPrintable(r.error));
        QCOMPARE(countRows(fx.dm->mainADOC), before);
        // The failed clearing must not leave its transaction open, or later writes would become
        // part of it.
        QCOMPARE(fx.dm->mainADOC.transactionDepth(), 0);
    }

    // Windows -------------------------------------------------------------

    void launchersCheckTheRightAndPrepareTheWindow_data() {
        // The function name is the one the refusal contains; the window is the one that must open
        // once the right is there.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("window");
        QTest::newRow("N28") << "N28" << "数据备份" << "backupForm";
        QTest::newRow("N29") << "N29" << "数据恢复" << "restoreForm";
        QTest::newRow("N30") << "N30" << "数据压缩" << "sjysForm";
        QTest::newRow("N31") << "N31" << "数据清理" << "sjqlForm";
    }
    void launchersCheckTheRightAndPrepareTheWindow() {
        QFETCH(QString, item);
        QFETCH(QString, function);
        QFETCH(QString, window);
        AppFixture fx;
        makeWindows(fx);
        TmainForm main;
        // Leads from the item's name in the data row to the handler, which is then called directly
        // on the local main window.
        const QMap<QString, void (TmainForm::*)()> launchers = {{QStringLiteral("N28"), &TmainForm::N28Click},
                                                                 {QStringLiteral("N29"), &TmainForm::N29Click},
                                                                 {QStringLiteral("N30"), &TmainForm::N30Click},
                                                                 {QStringLiteral("N31"), &TmainForm::N31Click}};
        QStringList shown;
        QString boxText;
        // Notes the text of the folder box at the moment of showing, after the launcher has
        // prepared the window.
        dialogs::setModalHook([&](QDialog* d) {
            shown << d->objectName();
            if (d == backupForm) boxText = backupForm->Edit1->text();
            if (d == restoreForm) boxText = restoreForm->Edit1->text();
            return int(QDialog::Rejected);
        });
        // An old text that the launchers must replace with the default folder before they show the
        // window.
        backupForm->Edit1->setText(QStringLiteral("earlier"));
        restoreForm->Edit1->setText(QStringLiteral("earlier"));

        setCurrentOperator(QStringLiteral("李四"));  // holds no rights
        (main.*launchers.value(item))();
        QCOMPARE(fx.takeMessages(), QStringList{QStringLiteral("对不起，您无权进行") + function + QStringLiteral("操作！")});
        QVERIFY(shown.isEmpty());

        setCurrentOperator(kSuperUser);
        (main.*launchers.value(item))();
        // Set back at once, before the checks, so that the operator does not stay set when one of
        // them fails.
        setCurrentOperator(QString());
        QCOMPARE(fx.takeMessages(), QStringList());
        QCOMPARE(shown, QStringList{window});
        // Stays null for N30 and N31, whose windows have no folder box.
        if (!boxText.isNull()) QCOMPARE(boxText, DefaultBackupFolder());
    }

    void backupWindowWithItsFolderChooser() {
        AppFixture fx;
        makeWindows(fx);
        QTemporaryDir chosen;
        backupForm->Edit1->setText(QStringLiteral("unchanged"));

        // "取消" in the chooser keeps the box's text; "确定" takes the folder picked in the tree.
        QString answer = QStringLiteral("cancel");
        dialogs::setModalHook([&](QDialog* d) {
            if (d != selctdirectoryForm) return int(QDialog::Rejected);
            // The folder is picked in both runs, so cancelling shows that a pick alone does not
            // reach the box.
            selctdirectoryForm->SelectPath(chosen.path());
            (answer == QLatin1String("ok") ? selctdirectoryForm->BitBtn1 : selctdirectoryForm->BitBtn2)->click();
            return selctdirectoryForm->result();
        });
        backupForm->BitBtn2->click();
        QCOMPARE(backupForm->Edit1->text(), QStringLiteral("unchanged"));
        answer = QStringLiteral("ok");
        backupForm->BitBtn2->click();
        // The box holds the path with the system's own separators, so it is turned back before the
        // comparison.
        QCOMPARE(QDir::fromNativeSeparators(backupForm->Edit1->text()), chosen.path());

        backupForm->BitBtn1->click();
        QCOMPARE(fx.takeMessages(), QStringList{QStringLiteral("恭喜，您已经备份数据成功！")});
        QVERIFY(QFileInfo(QDir(chosen.path()).filePath(QStringLiteral("client.qxb"))).isFile());

        // A copy that cannot be made gets an error box, not the success message.
        const QString notAFolder = QDir(chosen.path()).filePath(QStringLiteral("client.qxb"));
        // The path of the backup just made: it exists, but as a file, so no folder can be used
        // there.
        backupForm->Edit1->setText(notAFolder);
        backupForm->BitBtn1->click();
        const QStringList m = fx.takeMessages();
        QCOMPARE(m.size(), 1);
        // Only the start is compared, because the reason of the failure follows it.
        QVERIFY(m.first().startsWith(QStringLiteral("数据备份失败")));
    }

    void restoreWindow() {
        AppFixture fx;
        makeWindows(fx);
        addCustomer(fx, QStringLiteral("KH1"));
        QVERIFY(BackupDatabase(fx.dm, DefaultBackupFolder()).ok);
        const QString backup = QDir(DefaultBackupFolder()).filePath(QStringLiteral("client.qxb"));
        // KH1 is now only in the backup; its return at the end proves that the restore took place.
        fx.exec(QStringLiteral("delete from [客户信息]"));

        restoreForm->Edit1->setText(QStringLiteral("   "));
        restoreForm->BitBtn1->click();
        QCOMPARE(fx.takeMessages(), QStringList{QStringLiteral("还原文件名称不能为空！")});

        // The box still holds the folder: nothing is restored, no success
        // message, and the customer page is emptied all the same.
        addCustomer(fx, QStringLiteral("KH9"));
        // Fills the customer page first, so that finding it empty after the failed restore means
        // something.
        showCustomerOnHub(fx.dm, QStringLiteral("KH9"));
        restoreForm->Edit1->setText(DefaultBackupFolder());
        restoreForm->BitBtn1->click();
        QStringList m = fx.takeMessages();
        QCOMPARE(m.size(), 1);
        QVERIFY(m.first().startsWith(QStringLiteral("数据恢复失败")));
        QCOMPARE(customers(fx, QStringLiteral("KH1")), 0);
        QCOMPARE(customers(fx, QStringLiteral("KH9")), 1);
        verifyHubEmpty(fx.dm);

        // "选择文件": no choice keeps the box; a choice fills it.
        QString offered;
        QString pick;
        // Stands in for the file dialog: it notes the folder and filter offered and returns pick.
        // That is null at first, which counts as no choice.
        dialogs::setFileHook([&](const QString&, const QString& dir, const QString& filter) {
            offered = dir + QLatin1Char('|') + filter;
            return pick;
        });
        restoreForm->BitBtn2->click();
        QCOMPARE(restoreForm->Edit1->text(), DefaultBackupFolder());
        QCOMPARE(offered, DefaultBackupFolder() + QStringLiteral("|*.qxb (*.qxb)"));
        pick = backup;
        restoreForm->BitBtn2->click();
        QCOMPARE(QDir::fromNativeSeparators(restoreForm->Edit1->text()), backup);

        showCustomerOnHub(fx.dm, QStringLiteral("KH1"));
        // Made only now, so its list holds the showing from this restore and none from the failed
        // one above.
        ProgressSpy spy;  // the proof of the chosen file runs under the progress window
        restoreForm->BitBtn1->click();
        QCOMPARE(fx.takeMessages(), QStringList{QStringLiteral("恭喜，您已经恢复数据成功！")});
        QCOMPARE(spy.shown, QStringList{QStringLiteral("数据恢复|正在检查恢复文件，请稍候......")});
        QVERIFY(!ysgcForm->isVisible());
        QCOMPARE(customers(fx, QStringLiteral("KH1")), 1);
        verifyHubEmpty(fx.dm);
    }

    void compactionWindow() {
        AppFixture fx;
        makeWindows(fx);
        // In place for both of the first two runs, so two showings are expected: one from the
        // failed run and one from the successful one.
        ProgressSpy spy;
        fillEveryTable(fx);
        const Counts before = countRows(fx.dm->mainADOC);

        // Failure: the specified note, the progress gone, the old file in use.
        QVERIFY(QDir().mkpath(CompactionTempPath()));
        // The folder just made under the temporary name is what makes this run fail. It is left
        // empty so that rmdir can take it away before the next run.
        showCustomerOnHub(fx.dm, QStringLiteral("KH202612010001"));
        sjysForm->BitBtn1->click();
        QCOMPARE(fx.takeMessages(),
                 QStringList{QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。")});
        QVERIFY(!ysgcForm->isVisible());
        QCOMPARE(countRows(fx.dm->mainADOC), before);
        verifyHubEmpty(fx.dm);
        QVERIFY(QDir().rmdir(CompactionTempPath()));

        showCustomerOnHub(fx.dm, QStringLiteral("KH202612010001"));
        sjysForm->BitBtn1->click();
        QCOMPARE(fx.takeMessages(), QStringList{QStringLiteral("恭喜，您已经压缩数据成功！")});
        QCOMPARE(spy.shown, QStringList(2, QStringLiteral("压缩数据|正在压缩，请稍候......")));
        QVERIFY(!ysgcForm->isVisible());
        QCOMPARE(countRows(fx.dm->mainADOC), before);
        verifyHubEmpty(fx.dm);

        // Neither file connects: besides the note, the operator is told where the old file is.
        setMaintenanceFailPoint([](const QString& s) { return s == QLatin1String("reconnect"); });
        // Here the fail point answers for every reconnect, so going back to the old file fails too
        // and the program ends up without a connection.
        sjysForm->BitBtn1->click();
        const QStringList m = fx.takeMessages();
        QCOMPARE(m.size(), 2);
        QCOMPARE(m.first(), QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"));
        QVERIFY(m.last().contains(QDir::toNativeSeparators(fx.databasePath())));
        QVERIFY(!fx.dm->mainADOC.isOpen());
        // Cleared first, so that the reconnect that follows is an ordinary one. The counts then
        // show that the old file still has all its rows.
        setMaintenanceFailPoint({});
        fx.dm->connectDatabase();
        QCOMPARE(countRows(fx.dm->mainADOC), before);
    }

    void clearingWindow() {
        AppFixture fx;
        makeWindows(fx);
        ProgressSpy spy;
        fillEveryTable(fx);

        // Failure: an error box, the progress gone, nothing deleted.
        fx.dm->mainADOC.exec(QStringLiteral(
            "create trigger keep_costs before delete on [客户维护费用] begin select raise(abort, '不许删除'); end;"));
        // Fails on the trigger just made, with one row in its table to set it off.
        sjqlForm->BitBtn1->click();
        QStringList m = fx.takeMessages();
        QCOMPARE(m.size(), 1);
        QVERIFY(m.first().startsWith(QStringLiteral("数据清理失败")));
        QVERIFY(!ysgcForm->isVisible());
        // This table is one of those to be cleared; its row is still there now and gone after the
        // second run.
        QCOMPARE(fx.scalar(QStringLiteral("select count(*) from [客户兑换商品]")).toLongLong(), 1);
        // Taken away again, or the next run would fail in the same way.
        fx.dm->mainADOC.exec(QStringLiteral("drop trigger keep_costs"));

        showCustomerOnHub(fx.dm, QStringLiteral("KH202612010001"));
        sjqlForm->BitBtn1->click();
        QCOMPARE(fx.takeMessages(), QStringList{QStringLiteral("数据清理完毕！")});
        // One showing for the failed run and one for the good run, both with the same caption and
        // text.
        QCOMPARE(spy.shown, QStringList(2, QStringLiteral("清理数据|正在清理，请稍候......")));
        QVERIFY(!ysgcForm->isVisible());
        QCOMPARE(fx.scalar(QStringLiteral("select count(*) from [客户兑换商品]")).toLongLong(), 0);
        verifyHubEmpty(fx.dm);
    }
};

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
