// The backup made at exit: the day's copy, its replacement, the folder, and
// the pruning of copies older than 30 days.
#include "core/autobackup.h"
#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "support/files.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The fixed day gives the copy its name, client240305, and the pruning its limit: 30 days earlier
// is 2024-02-04, as February has 29 days in 2024.
const QDate kToday(2024, 3, 5);

// A file that cannot be opened gives the same empty result as an empty file, so callers that
// compare two files must first check that the content is not empty.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the file look 'age' days old by its modification time (a creation
// time cannot be set), read back by the date function the tests inject.
void setAge(const QString& path, int age) {
    QFile f(path);
    // Setting the time needs an open file, and ReadWrite keeps the content. A failed QVERIFY
    // leaves only this helper, not the calling test, though the test is still marked as failed.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(kToday.addDays(-age), QTime(12, 0), Qt::UTC), QFileDevice::FileModificationTime));
}

// Reads the date in UTC, matching the noon UTC set above, so that the local time zone cannot shift
// an age by a day.
QDate modifiedOn(const QFileInfo& fi) { return fi.lastModified().toUTC().date(); }

}  // namespace

// Runs the exit backup on real files in temporary folders. Most tests call MakeExitBackup with a
// fixed day and with modifiedOn as the source of file dates, which makes ages exact without
// waiting. The last test goes through AutoBackup and the settings, and so also covers closing the
// database and the file permissions.
class TestAutoBackup : public QObject {
    Q_OBJECT

private slots:
    void copyIntoNewFolderAndReplaceSameDay() {
        QTemporaryDir tmp;
        const QString db = tmp.filePath(QStringLiteral("client.qxd"));
        const QString folder = tmp.filePath(QStringLiteral("qvbak"));
        const QString target = folder + QStringLiteral("/client240305.qxb");
        writeFile(db, "first");

        // The folder does not exist yet and must be made by the call.
        MakeExitBackup(db, folder, kToday, modifiedOn);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(readFile(target), QByteArray("first"));

        writeFile(db, "second, later state");
        MakeExitBackup(db, folder, kToday, modifiedOn);
        QCOMPARE(readFile(target), QByteArray("second, later state"));
        // One entry means that replacing the copy leaves no temporary file behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("client240305.qxb")});

        // A copy that cannot be made leaves the earlier same-day copy whole.
        QFile::remove(db);
        MakeExitBackup(db, folder, kToday, modifiedOn);
        QCOMPARE(readFile(target), QByteArray("second, later state"));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("client240305.qxb")});
    }

    void folderThatCannotBeMade_data() {
        QTest::addColumn<QString>("folder");
        // Only the last folder of the path may be made. Here its parent is missing too, so nothing
        // is created.
        QTest::newRow("parent missing") << QStringLiteral("no/such/qvbak");
        QTest::newRow("a file of that name") << QStringLiteral("plainfile");
    }

    void folderThatCannotBeMade() {
        QFETCH(QString, folder);
        QTemporaryDir tmp;
        const QString db = tmp.filePath(QStringLiteral("client.qxd"));
        writeFile(db, "data");
        writeFile(tmp.filePath(QStringLiteral("plainfile")), "x");
        MakeExitBackup(db, tmp.filePath(folder), kToday, modifiedOn);
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("no"))));
        QCOMPARE(readFile(tmp.filePath(QStringLiteral("plainfile"))), QByteArray("x"));
        // The two entries are the database and the plain file written above; a stray copy or
        // folder would raise the count.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
    }

    void pruning_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");  // file, dir, link
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("kept");
        // The limit itself is kept: 30 days old stays, 31 days old goes.
        QTest::newRow("29 days") << "client240205.qxb" << "file" << 29 << true;
        QTest::newRow("30 days") << "client240204.qxb" << "file" << 30 << true;
        QTest::newRow("31 days") << "client240203.qxb" << "file" << 31 << false;
        QTest::newRow("a year") << "client230305.qxb" << "file" << 365 << false;
        // Only the exit copies' own names are pruned.
        QTest::newRow("manual backup") << "client.qxb" << "file" << 365 << true;
        QTest::newRow("copy named by the owner") << "客户资料-年终.qxb" << "file" << 365 << true;
        QTest::newRow("other name") << "other.qxb" << "file" << 365 << true;
        // The remaining names differ from client, six digits and .qxb by a single trait each: one
        // digit more, the letter case, the suffix or text after it. All are old enough to be
        // pruned if the name alone matched.
        QTest::newRow("seven digits") << "client2402031.qxb" << "file" << 31 << true;
        QTest::newRow("upper case") << "CLIENT240203.QXB" << "file" << 31 << true;
        QTest::newRow("other suffix") << "client240203.qxd" << "file" << 31 << true;
        QTest::newRow("suffix not at the end") << "client240203.qxb.txt" << "file" << 31 << true;
        // A folder is not given an age by the test; it must stay because it is not a file.
        QTest::newRow("folder of that name") << "client240203.qxb" << "dir" << 31 << true;
        // The age is set on the link's target, since reading the time of a link follows it.
        // Neither the link nor the target may be removed.
        QTest::newRow("symlink to an old copy") << "client240202.qxb" << "link" << 31 << true;
    }

    void pruning() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, age);
        QFETCH(bool, kept);
        QTemporaryDir tmp;
        const QString db = tmp.filePath(QStringLiteral("client.qxd"));
        writeFile(db, "data");
        const QString folder = tmp.filePath(QStringLiteral("qvbak"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QLatin1Char('/') + name;
        if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("link")) {
            const QString outside = tmp.filePath(QStringLiteral("outside.qxb"));
            writeFile(outside, "old");
            setAge(outside, age);
            QVERIFY(QFile::link(outside, path));
        } else {
            // Written first and aged second, because writing sets the modification time to now.
            writeFile(path, "old");
            setAge(path, age);
        }

        MakeExitBackup(db, folder, kToday, modifiedOn);

        // exists() follows a link and is false when the target is gone, so isSymLink() is needed
        // to see a link that is still there.
        QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), kept);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/client240305.qxb")));  // today's copy stays
        if (kind == QLatin1String("link")) QVERIFY(QFileInfo::exists(tmp.filePath(QStringLiteral("outside.qxb"))));
    }

    void autoBackupClosesTheDatabaseAndCopiesIt() {
        AppFixture fx(QDateTime(kToday, QTime(18, 30)));
        const QString folder = QDir(fx.folder()).filePath(QStringLiteral("exitcopies"));
        // AutoBackup takes no folder argument, so the setting must be written before the call.
        appsettings::writeIni(QStringLiteral("ExitBackupFolder"), folder);

        AutoBackup(fx.dm);

        QVERIFY(!fx.dm->mainADOC.isOpen());
        const QByteArray copy = readFile(folder + QStringLiteral("/client240305.qxb"));
        // Rules out two unreadable files passing the comparison below as equal.
        QVERIFY(!copy.isEmpty());
        QCOMPARE(copy, readFile(appsettings::databasePath()));
        // The copy and the folder made for it are the owner's alone.
        QCOMPARE(QFileInfo(folder).permissions() & ~QFileDevice::Permissions(0x0700),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(QFileInfo(folder + QStringLiteral("/client240305.qxb")).permissions() & ~QFileDevice::Permissions(0x0700),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

// Runs without a GUI application, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
