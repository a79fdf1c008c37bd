// The connection's failures as the operator reads them: a locked file is
// busy, not a wrong password; read-only and the like speak Chinese; new
// files are the owner's alone.
#include "platform/cipherkey.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/programfiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

namespace {

// Opens encrypted databases in a temporary folder and checks what Database and its helpers report
// or leave on disk. initTestCase creates t.qxd once, and the busy and refused-write tests reopen
// that same file through connections of their own, so it must exist before they run. openError
// turns an attempt to open into the text of its failure, so tests can compare messages directly.
// The key test checks RawCipherKey against OpenSSL first and then against a file the library
// wrote.
const QString kKey = QStringLiteral("secret");
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// An empty result means the open succeeded, otherwise it is the message of the DbError. The
// connection is local and is destroyed before the caller gets the text, so it cannot hold the file
// during later steps.
QString openError(const QString& path, const QString& key) {
    try {
        Database db;
        db.open(path, key);
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}

}  // namespace

class TestDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("t.qxd"));
        Database db;
        db.open(m_path, kKey, true);
        db.exec(QStringLiteral("create table t (a TEXT); insert into t values ('x');"));
    }

    void lockedIsBusyNotWrongPassword() {
        // The timeout is set on the class, not on one connection. It is lowered before the second
        // open so that the attempt gives up quickly, and both it and the lock are undone before
        // the first check, because a failing check leaves the method at once.
        Database::setBusyTimeout(100);
        Database holder;
        holder.open(m_path, kKey);
        // An exclusive transaction with a rollback journal keeps other connections from reading
        // the file. The second open therefore fails at its first read, the same moment at which a
        // wrong key would show.
        holder.exec(QStringLiteral("BEGIN EXCLUSIVE; insert into t values ('y');"));
        const QString busy = openError(m_path, kKey);
        holder.exec(QStringLiteral("ROLLBACK"));
        Database::setBusyTimeout(5000);
        QVERIFY2(busy.contains(QStringLiteral("正被其他程序使用")), qPrintable(busy));
        QVERIFY(!busy.contains(QStringLiteral("密码不正确")));

        // A wrong key still says so, and the right one opens once the lock is gone.
        QVERIFY(openError(m_path, QStringLiteral("wrong")).contains(QStringLiteral("密码不正确")));
        QCOMPARE(openError(m_path, kKey), QString());
    }

    void failuresSpeakChinese_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("advice");
        QTest::newRow("read-only") << int(SQLITE_READONLY) << QStringLiteral("只读");
        QTest::newRow("read-only, file moved") << int(SQLITE_READONLY_DBMOVED) << QStringLiteral("只读");
        QTest::newRow("disk full") << int(SQLITE_FULL) << QStringLiteral("磁盘已满");
        QTest::newRow("busy") << int(SQLITE_BUSY) << QStringLiteral("正被其他程序使用");
        QTest::newRow("locked") << int(SQLITE_LOCKED) << QStringLiteral("正被其他程序使用");
        QTest::newRow("damaged") << int(SQLITE_CORRUPT) << QStringLiteral("已损坏");
        QTest::newRow("not a database") << int(SQLITE_NOTADB) << QStringLiteral("不是本系统的数据库");
        QTest::newRow("write error") << int(SQLITE_IOERR_WRITE) << QStringLiteral("读写数据库文件时出错");
        QTest::newRow("conflicting record") << int(SQLITE_CONSTRAINT_UNIQUE) << QStringLiteral("与已有的记录冲突");
        QTest::newRow("anything else") << int(SQLITE_ERROR) << QStringLiteral("数据库操作没有完成");
    }
    // One Chinese sentence; SQLite's words go to the standard error output.
    void failuresSpeakChinese() {
        QFETCH(int, code);
        QFETCH(QString, advice);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("english detail")));
        const QString message = sqliteMessage(code, QStringLiteral("english detail"));
        QVERIFY2(message.contains(advice), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1Char('\n')) && !message.contains(QStringLiteral("english")), qPrintable(message));
    }

    // A failed copy of the file names the system's error in Chinese; the
    // system's own words go to the standard error output.
    void systemErrorsSpeakChinese() {
        const struct { int err; const char* words; } cases[] = {
            {ENOSPC, "磁盘已满"}, {EACCES, "没有读写权限"}, {EROFS, "只读"}, {EIO, "磁盘读写出错"}, {ELOOP, "系统错误"}};
        for (const auto& c : cases) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("errno %1").arg(c.err)));
            const QString words = programfiles::systemError(c.err);
            QVERIFY2(words.contains(QString::fromUtf8(c.words)), qPrintable(words));
            QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(words));
        }
    }

    // A dataset's failed statement: the sentence alone for the operator, the
    // dataset's name and SQLite's text on the standard error output.
    void datasetFailureReadsAsOneSentence() {
        Database db;
        db.open(m_path, kKey);
        Dataset d(&db, QStringLiteral("ADODS_dshxsd"), QStringLiteral("select * from [t]"));
        d.open();
        d.first();
        db.exec(QStringLiteral("PRAGMA query_only = 1"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ADODS_dshxsd: .*readonly")));
        try {
            d.remove();
            QFAIL("a read-only connection must not delete");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("数据库文件或数据文件夹是只读的，不能写入。请检查数据文件夹及其中文件的写入权限。"));
        }
    }

    void refusedWriteIsExplained() {
        Database db;
        db.open(m_path, kKey);
        db.exec(QStringLiteral("PRAGMA query_only = 1"));
        try {
            db.execParams(QStringLiteral("insert into t values (:a)"), {{QStringLiteral("a"), 1}});
            QFAIL("a read-only connection must not write");
        } catch (const DbError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("数据库文件或数据文件夹是只读的")), qPrintable(e.message()));
        }
    }

    // The key derived for the library equals the standard derivation, for a
    // passphrase as long as a hash block and one longer; a file made with a
    // passphrase opens with it again, and with its raw key as the library
    // takes it.
    void rawKeyIsTheLibrarysKey_data() {
        QTest::addColumn<QByteArray>("passphrase");
        QTest::newRow("short") << QByteArray("qm35xv91pbsn");
        QTest::newRow("block") << QByteArray(64, 'k');
        QTest::newRow("long, not ASCII") << QStringLiteral("客户管理").repeated(10).toUtf8();
    }
    void rawKeyIsTheLibrarysKey() {
        QFETCH(QByteArray, passphrase);
        const QByteArray salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
        unsigned char expected[32];
        QVERIFY(PKCS5_PBKDF2_HMAC_SHA1(passphrase.constData(), int(passphrase.size()),
                                       reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                       64000, sizeof expected, expected));
        QCOMPARE(RawCipherKey(passphrase, salt),
                 "x'" + QByteArray(reinterpret_cast<const char*>(expected), sizeof expected).toHex() + "'");

        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".qxd");
        {
            Database db;
            db.open(path, QString::fromUtf8(passphrase), true);
            db.exec(QStringLiteral("create table t (a TEXT); insert into t values ('x');"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString raw = QString::fromLatin1(RawCipherKey(passphrase, file.read(16)));
        for (const QString& key : {QString::fromUtf8(passphrase), raw}) {
            Database db;
            db.open(path, key);
            QCOMPARE(db.scalar(QStringLiteral("select a from t")).toString(), QStringLiteral("x"));
        }
        // The pages the library wrote pass our own check with either form of
        // the key, and with no other; a page of zeros passes with none.
        file.seek(0);
        const QByteArray first = file.read(kCipherPageSize);
        const QByteArray zeros(kCipherPageSize, '\0');
        const auto authentic = [&](const QByteArray& key, const QByteArray& page) {
            const auto codes = PageCodes::forFile(key, first);
            return codes && codes->authentic(1, reinterpret_cast<const uchar*>(page.constData()));
        };
        QVERIFY(authentic(passphrase, first));
        QVERIFY(authentic(raw.toLatin1(), first));
        QVERIFY(!authentic(passphrase + "?", first));
        QVERIFY(!authentic("x'" + QByteArray(64, '0') + "'", first));
        QVERIFY(!authentic(passphrase, zeros));
    }

    // A password of the library's raw-key form, in either case, is taken as
    // the library takes it: the file made with it opens with it again, and
    // the stock library opens it with the same text.
    void rawKeyPasswordsOpenAgain_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("upper case") << QStringLiteral("X'") + QString(64, QLatin1Char('A')) + QStringLiteral("'");
        QTest::newRow("lower case") << QStringLiteral("x'") + QString(64, QLatin1Char('b')) + QStringLiteral("'");
        QTest::newRow("with the salt") << QStringLiteral("X'") + QString(96, QLatin1Char('7')) + QStringLiteral("'");
        QTest::newRow("not hex") << QStringLiteral("X'") + QString(64, QLatin1Char('g')) + QStringLiteral("'");
    }
    void rawKeyPasswordsOpenAgain() {
        QFETCH(QString, password);
        const QString path = m_dir.filePath(QStringLiteral("raw-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        {
            Database db;
            db.open(path, password, true);
            db.exec(QStringLiteral("create table t (a TEXT); insert into t values ('kept');"));
        }
        Database again;
        again.open(path, password);
        QCOMPARE(again.scalar(QStringLiteral("select a from t")).toString(), QStringLiteral("kept"));
        again.close();
        sqlite3* bare = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &bare, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const QByteArray k = password.toUtf8();
        sqlite3_key_v2(bare, "main", k.constData(), int(k.size()));
        sqlite3_exec(bare, "PRAGMA cipher_page_size = 4096;", nullptr, nullptr, nullptr);
        QCOMPARE(sqlite3_exec(bare, "SELECT count(*) FROM t;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(bare);
    }

    void newFilesAreOwnerOnly() {
        const QString path = m_dir.filePath(QStringLiteral("new.qxd"));
        Database db;
        db.open(path, kKey, true);
        db.exec(QStringLiteral("create table t (a TEXT)"));
        // Qt reports the current user's rights beside the owner's. Masking them leaves the owner,
        // group and other bits, which must be exactly the owner's read and write.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kOwnerOnly);
        // The journal of a write in progress takes the file's mode.
        Transaction tx(db);
        db.exec(QStringLiteral("insert into t values ('x')"));
        // The journal is there while tx is open, so it is checked before the method ends and the
        // uncommitted insert is rolled back.
        const QFileInfo journal(path + QStringLiteral("-journal"));
        QVERIFY(journal.exists());
        QCOMPARE(journal.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kOwnerOnly);
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
