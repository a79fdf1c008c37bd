// The data module: its catalogue of datasets on a fresh database and its
// connection to the program's database file.
#include "core/dbsetup.h"
#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/dberror.h"
#include "support/fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Values a window would pass: the sentinel for keys, whole-day bounds for periods.
QVariant sampleParam(const QString& name) {
    // The two bounds span the whole of 2024, from the first second to the last, in the text form
    // the date columns use.
    if (name == QLatin1String("time1")) return QStringLiteral("2024-01-01 00:00:00");
    if (name == QLatin1String("time2")) return QStringLiteral("2024-12-31 23:59:59");
    if (name == QLatin1String("zt")) return QStringLiteral("流失");
    // Stands in for all other parameters. It is a key that no row carries, so a query filtered by
    // it opens but finds nothing.
    return QStringLiteral("XXXYYYZZZ");
}

// Collects the names without their colon, in the order of the text. A name used twice is listed
// twice, which does no harm here because the caller sets the same value again.
QStringList paramNames(const QString& sql) {
    static const QRegularExpression re(QStringLiteral(":([A-Za-z0-9_]+)"));
    QStringList names;
    auto it = re.globalMatch(sql);
    while (it.hasNext()) names << it.next().captured(1);
    return names;
}

}  // namespace

// One fixture and one open database serve all tests in this class, and Qt Test runs them in the
// order they are declared. Each test therefore has to leave the datasets closed, added rows undone
// and the module connected. The catalogue is not listed by hand: it is read from the data module's
// child objects, so a dataset added there is covered at once and changes the expected counts.
class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> fx;

    // Looks at direct children only, so datasets nested in other objects would not be counted.
    QList<Dataset*> catalogue() const { return fx->dm->findChildren<Dataset*>(QString(), Qt::FindDirectChildrenOnly); }

    // Writes one sale as a header row and a single detail line, joined by the sale number. The
    // customer's text serves as both number and name, and the date is always midnight of
    // 2024-06-01, which the period set by the ranking test must include.
    void addSale(const QString& customer, const QString& number, double receivable, double quantity) {
        fx->dm->mainADOC.execParams(
            QStringLiteral("insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额]) "
                           "values (:khbh,:khmc,'2024-06-01 00:00:00',:xsdh,:ysje)"),
            {{QStringLiteral("khbh"), customer}, {QStringLiteral("khmc"), customer},
             {QStringLiteral("xsdh"), number}, {QStringLiteral("ysje"), receivable}});
        fx->dm->mainADOC.execParams(
            QStringLiteral("insert into [客户销售明细] ([销售单号],[数量]) values (:xsdh,:sl)"),
            {{QStringLiteral("xsdh"), number}, {QStringLiteral("sl"), quantity}});
    }

private slots:
    // Qt Test skips all other tests if this check fails, so none of them has to test for an open
    // connection first.
    void initTestCase() {
        fx = std::make_unique<AppFixture>();
        QVERIFY(fx->dm->mainADOC.isOpen());
    }
    void cleanupTestCase() { fx.reset(); }

    void catalogueNamesAndTexts() {
        const QList<Dataset*> sets = catalogue();
        // The exact count makes an added or dropped dataset show up here. The number of distinct
        // names further down must change with it.
        QCOMPARE(sets.size(), 121);
        QSet<QString> names;
        QStringList empty;
        for (Dataset* ds : sets) {
            const QString name = ds->objectName();
            QVERIFY2(name.startsWith(QLatin1String("ADOQ_")) || name.startsWith(QLatin1String("ADODS_")), qPrintable(name));
            // Holds because this is the first test to touch the shared fixture: creating and
            // connecting the module must not open a dataset.
            QVERIFY2(!ds->active(), qPrintable(name));
            QCOMPARE(ds->database(), &fx->dm->mainADOC);
            names.insert(name);
            if (ds->sql().isEmpty()) empty << name;
            // SQLite knows no "top n"; a row limit is written "limit n".
            QVERIFY2(!ds->sql().contains(QLatin1String("top "), Qt::CaseInsensitive), qPrintable(name));
            // Datasets take no parameters; only queries do.
            if (name.startsWith(QLatin1String("ADODS_"))) QVERIFY2(paramNames(ds->sql()).isEmpty(), qPrintable(name));
        }
        // As many distinct names as datasets means no name is used twice, so a lookup by name is
        // unambiguous.
        QCOMPARE(names.size(), 121);
        empty.sort();
        // These five have no text of their own in the catalogue. The list is sorted first, so the
        // order in which the module creates its children does not matter.
        QCOMPARE(empty, (QStringList{QStringLiteral("ADODS_khxx"), QStringLiteral("ADODS_list"), QStringLiteral("ADOQ_change"),
                                     QStringLiteral("ADOQ_khtj"), QStringLiteral("ADOQ_spjth")}));
        // The members are the named children.
        QCOMPARE(fx->dm->ADOQ_change->objectName(), QStringLiteral("ADOQ_change"));
        QCOMPARE(fx->dm->ADOQ_gcxx->objectName(), QStringLiteral("ADOQ_gcxx"));
        // Ties the two ways of reaching a dataset together: the member pointer and the child found
        // by name must be the same object.
        QCOMPARE(fx->dm->findChild<Dataset*>(QStringLiteral("ADOQ_khbhxx")), fx->dm->ADOQ_khbhxx);
    }

    // Every catalogue text runs on SQLite as it stands (the key parameters
    // set to the sentinel, as an empty window opens them).
    void everyTextOpens() {
        for (Dataset* ds : catalogue()) {
            if (ds->sql().isEmpty()) continue;
            // Closes first so that the parameters take effect on a fresh open, whatever an earlier
            // test left.
            ds->close();
            for (const QString& p : paramNames(ds->sql())) ds->setParam(p, sampleParam(p));
            try {
                ds->open();
            } catch (const DbError& e) {
                // Names the dataset with the database's own message, since a bare error would not
                // tell which of the many texts is wrong. QFAIL also ends the test at the first bad
                // text.
                QFAIL(qPrintable(ds->objectName() + QStringLiteral(": ") + e.message()));
            }
            QVERIFY2(ds->fieldCount() > 0, qPrintable(ds->objectName()));
            // A text that contains the sentinel itself, or filters by customer number, has to come
            // up empty. Rows here would mean that the filter does not limit the result.
            if (ds->sql().contains(QLatin1String("XXXYYYZZZ")) || ds->sql().contains(QLatin1String(":khbh")))
                QVERIFY2(ds->isEmpty(), qPrintable(ds->objectName()));
            ds->close();
        }
    }

    void selectStarKeepsTableOrder() {
        fx->dm->ADODS_tmpxsd->open();
        // Comparing the whole list checks the order as well as the names, so a column moved within
        // the table is noticed too.
        QCOMPARE(fx->dm->ADODS_tmpxsd->fieldNames(),
                 (QStringList{QStringLiteral("序号"), QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                              QStringLiteral("规格型号"), QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("总额")}));
        fx->dm->ADODS_tmpxsd->close();
    }

    // The two customer rankings hold the 20 largest sums, largest first.
    void rankingsHoldTwentyLargest_data() {
        // Both rows share one test body because amount and quantity grow together in the test
        // data, which gives the two rankings the same expected order.
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("field");
        QTest::newRow("by amount") << QStringLiteral("ADOQ_khtjxsje") << QStringLiteral("金额");
        QTest::newRow("by quantity") << QStringLiteral("ADOQ_khtjxssl") << QStringLiteral("数量");
    }
    void rankingsHoldTwentyLargest() {
        QFETCH(QString, dataset);
        QFETCH(QString, field);
        // Not committed on purpose: the sales must be gone again before the next data row inserts
        // the same 25 customers.
        Transaction tx(fx->dm->mainADOC);
        // 25 customers in an order unlike their sums; customer i buys i*10 worth, i pieces.
        for (int k = 0; k < 25; ++k) {
            // Since 7 and 25 have no common factor, k from 0 to 24 yields each number from 1 to 25
            // exactly once, but shuffled: 1, 8, 15, 22, 4 and so on. Insertion order therefore
            // cannot pass for a ranking.
            const int i = (k * 7) % 25 + 1;
            addSale(QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("XS%1").arg(i), i * 10.0, i);
        }
        Dataset* ds = fx->dm->findChild<Dataset*>(dataset);
        QVERIFY(ds);
        ds->close();
        // The period is a single day, and its lower bound equals the time stored with the sales.
        // It has to count as inside, otherwise the result is empty.
        ds->setParam(QStringLiteral("time1"), QStringLiteral("2024-06-01 00:00:00"));
        ds->setParam(QStringLiteral("time2"), QStringLiteral("2024-06-01 23:59:59"));
        ds->open();
        QCOMPARE(ds->recordCount(), 20);
        ds->first();
        // C25 has the largest sums, 250 in amount and 25 pieces. Of 25 customers the 20 largest
        // are 25 down to 6, so the last row checked below is C06, with 60 and 6.
        QCOMPARE(ds->asString(QStringLiteral("客户名称")), QStringLiteral("C25"));
        double previous = ds->asFloat(field);
        // Starts at the second record, as the first one supplied the value to compare with. Equal
        // neighbours would be accepted.
        for (ds->next(); !ds->eof(); ds->next()) {
            QVERIFY(ds->asFloat(field) <= previous);
            previous = ds->asFloat(field);
        }
        ds->last();
        QCOMPARE(ds->asString(QStringLiteral("客户名称")), QStringLiteral("C06"));
        ds->close();
    }

    // A payment shares its sale's number; a customer's bought goods still
    // show each line of the sale once.
    void paidSaleLinesListedOnce_data() {
        QTest::addColumn<QString>("dataset");
        QTest::newRow("customer's goods") << QStringLiteral("ADOQ_khxsmxxx");
        QTest::newRow("product history") << QStringLiteral("ADOQ_khspxsjl");
        QTest::newRow("price history") << QStringLiteral("ADOQ_lssjxx");
    }
    void paidSaleLinesListedOnce() {
        QFETCH(QString, dataset);
        // The three data rows insert the same records. The expected count of 1 holds for the
        // second and third only because this uncommitted transaction takes the earlier ones back.
        Transaction tx(fx->dm->mainADOC);
        // One detail line and three header rows with the same number: the sale and two payments. A
        // plain join of the two tables would return the line three times.
        fx->dm->mainADOC.exec(QStringLiteral(
            "insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[数量]) values ('XS202406010001','P1','笔',2);"
            "insert into [客户销售信息] ([客户编号],[销售日期],[销售单号],[应收金额],[单据类型]) values"
            " ('KH1','2024-06-01 00:00:00','XS202406010001',100,'销售单'),"
            " ('KH1','2024-06-02 00:00:00','XS202406010001',0,'回款单'),"
            " ('KH1','2024-06-03 00:00:00','XS202406010001',0,'回款单')"));
        Dataset* ds = fx->dm->findChild<Dataset*>(dataset);
        QVERIFY(ds);
        ds->close();
        ds->setParam(QStringLiteral("khbh"), QStringLiteral("KH1"));
        ds->setParam(QStringLiteral("spbh"), QStringLiteral("P1"));
        ds->setParam(QStringLiteral("time1"), QStringLiteral("2024-06-01 00:00:00"));
        // The period covers all three header dates. A shorter one could hide the payments and let
        // a repeated line go unnoticed.
        ds->setParam(QStringLiteral("time2"), QStringLiteral("2024-06-30 23:59:59"));
        ds->open();
        QCOMPARE(ds->recordCount(), 1);
        ds->close();
    }

    void disconnectClosesDatasets() {
        fx->dm->ADODS_yhxx->open();
        QVERIFY(fx->dm->ADODS_yhxx->active());
        // Datasets read through the connection, so disconnecting has to close the open one first.
        // The test connects again at the end because the following test relies on the shared
        // module.
        fx->dm->disconnectDatabase();
        QVERIFY(!fx->dm->ADODS_yhxx->active());
        QVERIFY(!fx->dm->mainADOC.isOpen());
        fx->dm->disconnectDatabase();  // harmless twice
        fx->dm->connectDatabase();
        QVERIFY(fx->dm->mainADOC.isOpen());
    }

    void connectNeedsTheExistingFileAndItsPassword() {
        QTemporaryDir empty;
        // Points the program at an empty folder while the fixture's module stays connected to its
        // own file. A separate module is used so that the failed attempts do not disturb the
        // shared one.
        appsettings::setProgramFolder(empty.path());
        TmervantaDMForm dm;
        QVERIFY_THROWS_EXCEPTION(DbError, dm.connectDatabase());
        // SQLite creates a missing file when opened in its usual mode. An empty database made that
        // way would hide the fact that the real one is missing.
        QVERIFY(!QFileInfo::exists(appsettings::databasePath()));  // never made on the way

        // Now the file exists and is a proper database, but under a key other than the program's.
        // The failure must therefore come from the key, and the connection must not be left half
        // open.
        createDatabase(appsettings::databasePath(), QStringLiteral("another key"), QStringLiteral("pw"));
        QVERIFY_THROWS_EXCEPTION(DbError, dm.connectDatabase());
        QVERIFY(!dm.mainADOC.isOpen());
        // Returns the global folder setting to the fixture's own, as the temporary folder is
        // deleted at the end of this function.
        appsettings::setProgramFolder(fx->folder());
    }
};

// Runs on a QCoreApplication without a display, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
