// A copy read while it is made: a reader that asks for parts before the
// copy got there reads the right bytes, and a copy that fails is no file;
// shown decrypted, the reader sees the database and the file stays as stored.
#include "platform/cipherkey.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/followedcopy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <mutex>

namespace {

// Encrypts the source database; the readers need the same key, except where a test gives another
// on purpose.
const QString kKey = QStringLiteral("secret");

}  // namespace

class TestFollowedCopy : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_source;
    // The source file as stored, still encrypted. The copies are made from it and compared with it
    // byte by byte.
    QByteArray m_bytes;

    // Both the reader's requests and copyAll end in the same callback, which moves the file
    // position of one shared target and counts its calls.
    std::mutex m_writing;

    // Copies the source's parts into 'target' where 'allowed', counting the
    // calls; from any thread, one at a time.
    FollowedCopy::CopyRange copier(QFile& target, const std::function<bool(qint64)>& allowed, int* calls) {
        // Keeps a reference to target and the calls pointer, so both must outlive the
        // FollowedCopy; the tests declare them before it.
        return [this, &target, allowed, calls](qint64 offset, qint64 length) {
            std::lock_guard<std::mutex> lock(m_writing);
            ++*calls;
            if (!allowed(offset)) return false;
            // The flush hands the bytes to the system. The reader opens the file separately and
            // would not see what is still in the buffer of target.
            return target.seek(offset) && target.write(m_bytes.mid(offset, length)) == length && target.flush();
        };
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_source = m_dir.filePath(QStringLiteral("source.qxd"));
        Database db;
        db.open(m_source, kKey, true);
        // Several parts of the copy, with an index whose pages lie all over the file.
        db.exec(QStringLiteral("create table t (a TEXT); create index t_a on t(a);"));
        db.exec(QStringLiteral("BEGIN"));
        // The factor scatters the keys: i = 1, 2, 3 gives 1917, 833, 2750. No key repeats below i
        // = 3001, and the index is filled out of order.
        for (int i = 0; i < 3000; ++i)
            db.execParams(QStringLiteral("insert into t values (:a)"),
                          {{QStringLiteral("a"), QString::number(i * 7919 % 3001) + QString(300, QLatin1Char('x'))}});
        db.exec(QStringLiteral("COMMIT"));
        // Closed before the file is read, so that m_bytes holds the finished database.
        db.close();
        QFile f(m_source);
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_bytes = f.readAll();
        // The tests need more than four parts of 256 KiB; with a single part, reading ahead or
        // failing after the first part would prove nothing.
        QVERIFY(m_bytes.size() > 4 * 256 * 1024);
    }

    void readerGetsEveryPartBeforeTheCopyDoes() {
        const QString path = m_dir.filePath(QStringLiteral("ahead.qxd"));
        QFile target(path);
        QVERIFY(target.open(QIODevice::WriteOnly));
        int calls = 0;
        FollowedCopy follow(m_bytes.size(), copier(target, [](qint64) { return true; }, &calls));
        {
            // Nothing copied yet: the reader's own reads bring in what it needs.
            Database reader;
            // The named VFS sends the reader's file access through the followed copy. An ordinary
            // open would find an empty file.
            reader.open(path, kKey, false, kFollowedCopyVfs);
            QCOMPARE(reader.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(reader.scalar(QStringLiteral("select count(*) from t")).toInt(), 3000);
        }
        // The copy has not been started yet, so these calls come from the reader.
        QVERIFY(calls > 0);
        QVERIFY(follow.copyAll());
        follow.end();
        target.close();
        // Rounds up to whole parts: 1048576 bytes make 4 calls and 1048577 make 5. A part fetched
        // for the reader and copied again by copyAll would raise the count.
        QCOMPARE(calls, int((m_bytes.size() + 256 * 1024 - 1) / (256 * 1024)));  // each part once
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == m_bytes);
    }

    void decryptedViewShowsTheDatabaseAndNeverWritesIt_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("authentic");
        QTest::newRow("the file's key") << kKey << true;
        QTest::newRow("another key") << QStringLiteral("other") << false;
    }
    void decryptedViewShowsTheDatabaseAndNeverWritesIt() {
        QFETCH(QString, key);
        QFETCH(bool, authentic);
        const QString path = m_dir.filePath(QStringLiteral("shown.qxd"));
        QFile::remove(path);
        QFile target(path);
        QVERIFY(target.open(QIODevice::WriteOnly));
        int calls = 0;
        FollowedCopy follow(m_bytes.size(), copier(target, [](qint64) { return true; }, &calls));
        // Set up before the reader opens the path, because from then on its reads have to return
        // decrypted pages.
        follow.showDecrypted(path, CipherPages::forFile(key.toUtf8(), m_bytes.left(16)), 2);
        bool opened = false;
        try {
            Database reader;
            reader.openDecrypted(path, kFollowedCopyVfs);
            opened = true;
            QCOMPARE(reader.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(reader.scalar(QStringLiteral("select count(*) from t")).toInt(), 3000);
            // A write would put clear text into the encrypted file, so it has to be refused.
            QVERIFY_THROWS_EXCEPTION(DbError, reader.exec(QStringLiteral("insert into t values ('clear text')")));
        } catch (const DbError&) {
            // With the right key an error here fails the test; with another key it is the expected
            // outcome, and opened stays false.
            QVERIFY(!authentic);
        }
        QCOMPARE(opened, authentic);
        // Copying moves the stored bytes and does not depend on the key, so it succeeds in both
        // cases. A wrong key shows only in everyPageAuthentic.
        QVERIFY(follow.copyAll());
        follow.end();
        QCOMPARE(follow.everyPageAuthentic(), authentic);
        target.close();
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == m_bytes);
    }

    void aPartThatCannotBeCopiedFailsTheCopyAndTheReader() {
        const QString path = m_dir.filePath(QStringLiteral("failing.qxd"));
        QFile target(path);
        QVERIFY(target.open(QIODevice::WriteOnly));
        int calls = 0;
        // Lets the first 256 KiB through and refuses what lies behind, so the reader can start but
        // not finish.
        FollowedCopy follow(m_bytes.size(), copier(target, [](qint64 offset) { return offset < 256 * 1024; }, &calls));
        bool readerFailed = false;
        try {
            Database reader;
            reader.open(path, kKey, false, kFollowedCopyVfs);
            // quick_check walks the whole database and so reaches the refused parts. The failure
            // may come as a text other than "ok" or as an exception; both count.
            readerFailed = reader.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok");
        } catch (const DbError&) {
            readerFailed = true;
        }
        QVERIFY(readerFailed);
        QVERIFY(!follow.copyAll());
    }
};

QTEST_GUILESS_MAIN(TestFollowedCopy)
#include "tst_followedcopy.moc"
