// The start-up and maintenance faults that lose data or mislead: an
// interrupted first start, a second program on the same folder, a compaction
// racing a writer, a data folder that cannot be written, and files readable
// by every local user.
#include "core/dbsetup.h"
#include "core/firststart.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/programfiles.h"
#include "support/answers.h"
#include "support/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Read and write for the owner alone, mode 0600. The checks compare with equality, so one extra
// group or other bit makes them fail.
constexpr auto kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Despite the name, group and other bits stay in the result, which is what lets a comparison with
// kOwnerFile catch a readable file. A file of the current user with mode 0644 reports 0x6644;
// clearing 0x0700 leaves 0x6044, which differs from the expected 0x6000.
QFileDevice::Permissions ownerBitsOnly(const QString& path) {
    // Qt adds the "user" bits of the current user; the mode is in the rest.
    return QFileInfo(path).permissions() & ~QFileDevice::Permissions(0x0700);
}

// Answers the first-start dialog with a password; counts the showings.
void answerFirstStart(int* shown) {
    // The hook keeps a pointer to the caller's counter, so that variable must outlive the hook. It
    // runs in place of the modal loop: it fills both password boxes, calls the OK handler directly
    // and hands back the result the form has set. A dialog of another type is still counted but
    // rejected.
    dialogs::setModalHook([shown](QDialog* d) {
        ++*shown;
        auto* f = qobject_cast<TfirststartForm*>(d);
        if (!f) return int(QDialog::Rejected);
        f->Edit1->setText(AppFixture::superPassword());
        f->Edit2->setText(AppFixture::superPassword());
        f->BitBtn1Click();
        return f->result();
    });
}

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Each test builds its own data folder, either a bare temporary one or an AppFixture, and brings
// it into a damaged, locked or unwritable state. It then calls the start-up or maintenance
// function and checks the return value, the messages shown and the files left behind. Dialogs and
// message boxes are answered through global hooks, so no test waits for a user.
class TestDataLoss : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, also after a failed one. The hooks hold
    // references to locals of the finished test and the program folder may name a deleted
    // temporary directory, so both must be dropped before the next test.
    void cleanup() {
        clearDialogHooks();
        appsettings::setProgramFolder(QString());
    }

    // Three states a first start can leave behind. The first has only the creation's temporary
    // file, while the other two already have a file under the final database name, so the
    // expectations differ further down.
    void interruptedFirstStart_data() {
        QTest::addColumn<QString>("left");
        QTest::newRow("temporary file of the creation") << "temp";
        QTest::newRow("empty database file") << "empty";
        QTest::newRow("database without a table") << "tableless";
    }
    void interruptedFirstStart() {
        QFETCH(QString, left);
        QTemporaryDir dir;
        appsettings::setProgramFolder(dir.path());
        const QString db = appsettings::databasePath();
        const QString data = QFileInfo(db).absolutePath();
        QVERIFY(QDir().mkpath(data));
        // Filler bytes, not a database: the new creation has to get past this file without being
        // able to read it.
        if (left == QLatin1String("temp")) writeFile(creationTempPath(db), QByteArray(8192, 'x'));
        if (left == QLatin1String("empty")) writeFile(db, QByteArray());
        if (left == QLatin1String("tableless")) {
            Database empty;
            empty.open(db, appsettings::databasePassword(), true);
            empty.exec(QStringLiteral("PRAGMA user_version = 1"));  // written, yet no table
        }

        QStringList messages;
        // Collects the boxes in the test's own list and answers each with OK, so their number can
        // be compared for each kind of leftover.
        answerMessages(dialogs::Ok, &messages);
        int shown = 0;
        answerFirstStart(&shown);
        QVERIFY(EnsureDatabase());
        QCOMPARE(shown, 1);  // the first start is offered again

        // The new database is whole and opens.
        TmervantaDMForm dm;
        // Connecting through the data module proves that the file opens with the program's own
        // password. The single employee row shows that creation ran as far as filling the tables.
        dm.connectDatabase();
        QCOMPARE(dm.mainADOC.scalar(QStringLiteral("select count(*) from [员工信息]")).toInt(), 1);
        QVERIFY(!QFileInfo::exists(creationTempPath(db)));
        // A leftover temporary file never was the database, so it disappears without a message.
        // The checks below concern files that stood under the database's own name.
        if (left == QLatin1String("temp")) {
            QVERIFY(messages.isEmpty());
            return;
        }
        // The unfinished file is kept under a new name, and the box says where.
        const QStringList aside = QDir(data).entryList({QStringLiteral("client-interrupted-*.qxd")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QDir::toNativeSeparators(QDir(data).filePath(aside[0]))), qPrintable(messages[0]));
        QCOMPARE(ownerBitsOnly(db), kOwnerFile);
    }

    void databaseWithDataIsNeverReplaced() {
        AppFixture fx;
        // One missing table makes the database incomplete, yet the others still hold data.
        // EnsureDatabase must then refuse instead of treating it as an interrupted first start.
        fx.exec(QStringLiteral("drop table [工程信息]"));
        // The connection is closed before the bytes are read, so the copy in 'before' is the file
        // at rest and a later difference can come only from EnsureDatabase.
        fx.dm->disconnectDatabase();
        QFile f(fx.databasePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        int shown = 0;
        answerFirstStart(&shown);
        QVERIFY(!EnsureDatabase());
        // No first-start dialog may appear, since completing it would lead to a new database. The
        // one message has to name both the missing table and the file.
        QCOMPARE(shown, 0);
        const QStringList m = fx.takeMessages();
        QCOMPARE(m.size(), 1);
        QVERIFY(m[0].contains(QStringLiteral("工程信息")));
        QVERIFY(m[0].contains(QDir::toNativeSeparators(fx.databasePath())));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void oneProgramPerFolder() {
        AppFixture fx;
        // The returned object is the claim itself. It has to stay alive to the end of the test,
        // because the second call below is expected to find the folder taken.
        const std::unique_ptr<InstanceLock> first = ClaimProgramFolder();
        QVERIFY(first);
        QVERIFY(fx.takeMessages().isEmpty());
        QCOMPARE(ownerBitsOnly(first->path()), kOwnerFile);

        QStringList texts;
        dialogs::Icon icon = dialogs::Icon::Error;
        // Replaces the fixture's message hook, since this test needs the icon as well as the text.
        // The icon starts as Error so that the Information check cannot pass without a box being
        // shown.
        dialogs::setMessageHook([&](const QString& text, dialogs::Icon i, dialogs::Buttons) {
            texts << text;
            icon = i;
            return int(dialogs::Ok);
        });
        // The second claim comes from the same process, so the refusal cannot rest on comparing
        // process numbers alone.
        QVERIFY(!ClaimProgramFolder());
        QCOMPARE(texts, QStringList{QStringLiteral("本系统已经在运行！")});
        QVERIFY(icon == dialogs::Icon::Information);
        QVERIFY(QFileInfo::exists(first->path()));  // the first keeps its lock
    }

    void staleLockIsTakenOver() {
        AppFixture fx;
        const QString data = QFileInfo(fx.databasePath()).absolutePath();
        const QString path = QDir(data).filePath(InstanceLock::fileName());
        // A lock as a program leaves it when it is killed: its process is gone.
        QByteArray content;
        {
            // Lets QLockFile write a genuine lock file and copies its content while the lock is
            // held. Leaving the block releases the lock and removes the file, so the copy must be
            // taken inside.
            QLockFile held(path);
            QVERIFY(held.tryLock(0));
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            content = f.readAll();
        }
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        // The number has to be read before waitForFinished, because QProcess reports 0 once the
        // process has ended.
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        // The first line of a QLockFile file is the process number. Only that line is swapped; the
        // rest stays as written, so the lock looks like one from this machine whose owner has
        // ended.
        content.replace(0, content.indexOf('\n'), QByteArray::number(pid));
        writeFile(path, content);

        QVERIFY(ClaimProgramFolder());
        QVERIFY(fx.takeMessages().isEmpty());
    }

    void compactionKeepsOtherWritersOut() {
        AppFixture fx;
        // A short wait makes the second connection give up after about 50 ms instead of holding up
        // the compaction that is calling it.
        Database::setBusyTimeout(50);
        QString writerError;
        setMaintenanceFailPoint([&](const QString& step) {
            if (step != QLatin1String("compact")) return false;
            try {
                Database other;
                other.open(appsettings::databasePath(), appsettings::databasePassword());
                // BEGIN IMMEDIATE asks SQLite for the write lock at once, whereas a plain BEGIN
                // would wait until the first write. If the lock were granted, ROLLBACK would free
                // it, writerError would stay empty and the last check would fail.
                other.exec(QStringLiteral("BEGIN IMMEDIATE"));
                other.exec(QStringLiteral("ROLLBACK"));
            } catch (const DbError& e) {
                writerError = e.message();
            }
            // False lets the step go on, so the compaction itself must still succeed.
            return false;
        });
        const MaintenanceResult r = CompactDatabase(fx.dm);
        // Hook and timeout are reset before the first check, because a failing QVERIFY returns at
        // once. The hook refers to writerError, which is gone after that.
        setMaintenanceFailPoint({});
        Database::setBusyTimeout(5000);
        QVERIFY2(r.ok, qPrintable(r.error));
        QVERIFY2(writerError.contains(QStringLiteral("正被其他程序使用")), qPrintable(writerError));
    }

    void restoreIntoUnwritableDataFolder() {
        AppFixture fx;
        QVERIFY(BackupDatabase(fx.dm, DefaultBackupFolder()).ok);
        const QString backup = QDir(DefaultBackupFolder()).filePath(kBackupFileName);
        const QString data = QFileInfo(fx.databasePath()).absolutePath();
        if (!makeUnwritable(data)) QSKIP("this machine cannot make a folder unwritable");
        const MaintenanceResult r = RestoreDatabase(fx.dm, backup);
        // Taken while the folder is still unwritable and checked later, once the folder has been
        // made writable again.
        const bool startOk = CheckDataFolder();
        // Comes before the checks: a failing one leaves the function, and the folder would stay
        // unwritable for the fixture's own clean-up.
        makeWritable(data);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.startsWith(QStringLiteral("数据文件夹 ") + QDir::toNativeSeparators(data)), qPrintable(r.error));
        QVERIFY(!r.error.contains(QDir::toNativeSeparators(backup)));  // the chosen file is not blamed
        // A refused restore must leave the running program connected to its old database.
        QVERIFY(fx.dm->mainADOC.isOpen());
        // Start-up says so before the first save fails.
        QVERIFY(!startOk);
        // The one message belongs to CheckDataFolder. RestoreDatabase reports through its result
        // and shows no box of its own.
        const QStringList m = fx.takeMessages();
        QCOMPARE(m.size(), 1);
        QVERIFY(m[0].contains(QStringLiteral("不能写入")));
    }

    void restoreTakesTheNameAsChosen() {
        AppFixture fx;
        QVERIFY(BackupDatabase(fx.dm, DefaultBackupFolder()).ok);
        // The spaces before and after the words belong to the file name. The restore succeeds only
        // if they are passed on unchanged.
        const QString spaced = QDir(DefaultBackupFolder()).filePath(QStringLiteral(" 年终 .qxb"));
        QVERIFY(QFile::rename(QDir(DefaultBackupFolder()).filePath(kBackupFileName), spaced));
        const MaintenanceResult r = RestoreDatabase(fx.dm, spaced);
        QVERIFY2(r.ok, qPrintable(r.error));
    }

    void privateFiles() {
        AppFixture fx;
        QCOMPARE(ownerBitsOnly(fx.databasePath()), kOwnerFile);
        // A folder also needs the execute bit, without which its owner could not enter it: mode
        // 0700 against 0600 for files.
        QCOMPARE(ownerBitsOnly(QFileInfo(fx.databasePath()).absolutePath()),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Writes a value first so that the settings file exists and has a mode to check.
        appsettings::writeIni(QStringLiteral("Input"), QStringLiteral("x"));
        QCOMPARE(ownerBitsOnly(appsettings::iniPath()), kOwnerFile);
        QVERIFY(BackupDatabase(fx.dm, DefaultBackupFolder()).ok);
        QCOMPARE(ownerBitsOnly(QDir(DefaultBackupFolder()).filePath(kBackupFileName)), kOwnerFile);
        QCOMPARE(ownerBitsOnly(DefaultBackupFolder()),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

// Starts a full QApplication, which the first-start dialog needs as a widget.
QTEST_MAIN(TestDataLoss)
#include "tst_dataloss.moc"
