// The .csv export never hands a spreadsheet a formula to run.
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/export.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestExport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: the directory is removed once the database
    // object is gone.
    Database m_db;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("e.qxd")), QStringLiteral("k"), true);
        m_db.exec(QStringLiteral("create table [表] ([编号] INTEGER PRIMARY KEY, [内容] TEXT)"));
    }

    // A leading =, +, -, @, tab or carriage return earns an apostrophe, unless the whole text is a
    // signed number: "-A1" becomes "'-A1" but "-5" stays.
    void csvCellsAreNeverFormulas_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("formula") << "=1+2" << "'=1+2";
        QTest::newRow("command") << "=cmd|' /C calc'!A0" << "'=cmd|' /C calc'!A0";
        QTest::newRow("plus") << "+SUM(A1:A9)" << "'+SUM(A1:A9)";
        QTest::newRow("minus text") << "-A1" << "'-A1";
        QTest::newRow("at") << "@SUM(1)" << "'@SUM(1)";
        QTest::newRow("tab") << "\t=1" << "'\t=1";
        // The carriage return also forces quotes around the cell, and the apostrophe goes inside
        // them.
        QTest::newRow("carriage return") << "\r=1" << "\"'\r=1\"";
        QTest::newRow("negative number") << "-5" << "-5";
        QTest::newRow("signed decimal") << "+2.50" << "+2.50";
        QTest::newRow("plain text") << "张三=李四" << "张三=李四";
        QTest::newRow("empty") << "" << "";
    }
    void csvCellsAreNeverFormulas() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // The data rows share one table and insert the same key 1, so the previous record has to
        // go first.
        m_db.exec(QStringLiteral("delete from [表]"));
        m_db.execParams(QStringLiteral("insert into [表] values (1, :t)"), {{QStringLiteral("t"), stored}});
        Dataset ds(&m_db, QStringLiteral("ADODS_e"), QStringLiteral("select [内容] from [表]"));
        ds.open();
        const QString path = m_dir.filePath(QStringLiteral("e.csv"));
        exportDataset(&ds, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(1), written);
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
