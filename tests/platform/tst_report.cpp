// The band engine: cell formats, sums, pagination on the target device and
// the PDF it writes, read back as text.
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/report.h"
#include "support/pdftext.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A layout as the report forms build theirs.
class SalesReport : public Report {
public:
    // Columns are numbered from 0 in the order they are added, so 数量 is column 3. The sums are
    // registered here by field name while no dataset is set yet; the names can only be checked
    // against real fields later.
    explicit SalesReport(QObject* parent = nullptr) : Report(parent) {
        setObjectName(QStringLiteral("salesreportForm"));
        setCaption(QStringLiteral("销售统计"));
        QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("销售统计报表"));
        QRLabel1->setFont(16, true);
        // This label starts empty; the tests fill in the date range before printing.
        QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
        addColumn(QStringLiteral("销售日期"), QStringLiteral("销售日期"), 100);
        addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 150);
        addColumn(QStringLiteral("应收金额"), QStringLiteral("应收金额"), 80);
        addColumn(QStringLiteral("数量"), QStringLiteral("数量"), 60);
        addColumn(QStringLiteral("完成"), QStringLiteral("完成"), 50);
        QRLabel11 = addSummaryLabel(QStringLiteral("QRLabel11"), QStringLiteral("记录数："));
        setCountLabel(QRLabel11, 0);
        setSummaryText(1, QStringLiteral("--------"));
        addSum(QStringLiteral("应收金额"));
        addSum(QStringLiteral("数量"));
    }
    // These pointers let a test change a label after the layout is built; label() finds the same
    // objects by name.
    ReportLabel* QRLabel1;
    ReportLabel* QRLabel2;
    ReportLabel* QRLabel11;
};

}  // namespace

// One database file and one dataset serve all the tests, so a test that needs rows first replaces
// whatever the test before it left in the table.
class TestReport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order: first the dataset, which was given a pointer to this
    // database, then the database, and last the directory that holds its file.
    Database m_db;
    std::unique_ptr<Dataset> m_ds;

    // Replaces the table's contents with numbered rows. Each amount is 0.1 and the quantity is the
    // row number, so n rows must sum to n/10 and n(n+1)/2; the customer name carries the row
    // number so that a printed row can be recognised.
    void fill(int rows) {
        m_db.exec(QStringLiteral("delete from [销售]"));
        for (int i = 1; i <= rows; ++i)
            m_db.execParams(QStringLiteral("insert into [销售] ([销售日期],[客户名称],[应收金额],[数量],[完成]) "
                                           "values (:d,:n,0.1,:q,:f)"),
                            {{QStringLiteral("d"), QStringLiteral("2024-03-01 00:00:00")},
                             {QStringLiteral("n"), QStringLiteral("客户%1").arg(i, 3, 10, QLatin1Char('0'))},
                             {QStringLiteral("q"), i},
                             {QStringLiteral("f"), i % 2}});
        // An open dataset does not see the changed table by itself, so the query is run again.
        m_ds->close();
        m_ds->open();
    }

private slots:
    // Qt Test calls this slot once, before the first test.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("r.qxd")), QStringLiteral("key"), true);
        m_db.exec(QStringLiteral(
            "create table [销售] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [销售日期] DATETIME, "
            "[客户名称] TEXT, [应收金额] MONEY, [数量] NUMBER, [完成] YESNO NOT NULL DEFAULT 0)"));
        // Ordering by the automatic key returns the rows in the order they were inserted, which
        // the page test compares against.
        m_ds = std::make_unique<Dataset>(&m_db, QStringLiteral("ADOQ_xs"),
                                         QStringLiteral("select * from [销售] order by [编号]"));
    }

    void cellFormats_data() {
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QVariant>("done");
        QTest::addColumn<QStringList>("texts");  // 销售日期, 客户名称, 应收金额, 数量, 完成
        // A date at midnight prints without its time, an amount prints without padding zeros, and
        // a yes/no field prints as 是 or 否.
        QTest::newRow("midnight") << QVariant(QStringLiteral("2024-01-05 00:00:00")) << QVariant(12.5) << QVariant(1)
                                  << QStringList{"2024-01-05", "甲", "12.5", "3", "是"};
        // Any other time of day is kept in full, and 1300.0 prints as 1300 without a decimal
        // point.
        QTest::newRow("time of day") << QVariant(QStringLiteral("2024-01-05 08:30:00")) << QVariant(1300.0)
                                     << QVariant(0) << QStringList{"2024-01-05 08:30:00", "甲", "1300", "3", "否"};
        // An empty QVariant is stored as null and must print as an empty cell, not as 0. The
        // yes/no column does not allow null, so it still gets a 0.
        QTest::newRow("nulls") << QVariant() << QVariant() << QVariant(0) << QStringList{"", "甲", "", "3", "否"};
    }

    void cellFormats() {
        QFETCH(QVariant, date);
        QFETCH(QVariant, amount);
        QFETCH(QVariant, done);
        QFETCH(QStringList, texts);
        m_db.exec(QStringLiteral("delete from [销售]"));
        m_db.execParams(QStringLiteral("insert into [销售] ([销售日期],[客户名称],[应收金额],[数量],[完成]) "
                                       "values (:d,'甲',:a,3,:f)"),
                        {{QStringLiteral("d"), date}, {QStringLiteral("a"), amount}, {QStringLiteral("f"), done}});
        m_ds->close();
        m_ds->open();
        SalesReport report;
        report.setDataset(m_ds.get());
        // The snapshot gives the formatted cell texts directly, in column order, so the formats
        // can be checked without making a PDF.
        const auto doc = report.snapshot();
        QCOMPARE(doc->rowCount(), 1);
        QCOMPARE(doc->rowTexts(0), texts);
    }

    void labelsByNameAndColumns() {
        SalesReport report;
        QCOMPARE(report.label(QStringLiteral("QRLabel2")), report.QRLabel2);
        QCOMPARE(report.label(QStringLiteral("QRLabel11")), report.QRLabel11);
        // An unknown name gives a null pointer rather than an error, so callers have to check the
        // result.
        QVERIFY(!report.label(QStringLiteral("QRLabel99")));
        report.QRLabel2->setCaption(QStringLiteral("日期：2024-01-01"));
        QCOMPARE(report.QRLabel2->text(), QStringLiteral("日期：2024-01-01"));
        QCOMPARE(report.columnOf(QStringLiteral("数量")), 3);
        QCOMPARE(report.columnHeader(3)->text(), QStringLiteral("数量"));
    }

    void unknownFieldIsAnError() {
        fill(1);
        SalesReport report;
        report.setDataset(m_ds.get());
        // Setting a wrong field name raises nothing yet; the error comes when the report reads its
        // rows.
        report.setColumnField(1, QStringLiteral("不存在"));
        QVERIFY_THROWS_EXCEPTION(DbError, report.snapshot());
        // With a dataset in place a wrong sum field is refused at once, unlike in the constructor,
        // where there is none to check against.
        QVERIFY_THROWS_EXCEPTION(DbError, report.addSum(QStringLiteral("没有这一列")));
    }

    // Three pages: the title once, the headings on every page, every row
    // exactly once and in order, the count and the rounded sums on the last.
    void threePagesToPdf() {
        // The two external tools read the PDF back; without them the test is skipped, not failed.
        if (!havePdfToText() || !havePdfInfo()) QSKIP("pdftotext/pdfinfo not installed");
        const int rows = 100;
        fill(rows);
        SalesReport report;
        report.setDataset(m_ds.get());
        report.QRLabel2->setText(QStringLiteral("日期：2024-03-01 至 2024-03-31  "));
        report.QRLabel11->setText(QStringLiteral("记录数：%1").arg(m_ds->recordCount()));
        const QString path = m_dir.filePath(QStringLiteral("three.pdf"));
        QVERIFY(report.printToPdf(path));
        QCOMPARE(pdfPages(path), 3);

        QStringList seen;
        // Three digits must follow the prefix, so the column heading 客户名称 is not taken for a row.
        const QRegularExpression customer(pdfSpelling(QStringLiteral("客户")) + QStringLiteral("\\d{3}"));
        for (int page = 1; page <= 3; ++page) {
            const QString text = pdfText(path, page);
            QVERIFY2(pdfHas(text, QStringLiteral("客户名称")) && pdfHas(text, QStringLiteral("应收金额")),
                     qPrintable(text));
            // Comparing with the page number checks both ways: the title has to be on page 1 and
            // must be missing from pages 2 and 3.
            QCOMPARE(pdfHas(text, QStringLiteral("销售统计报表")), page == 1);
            QCOMPARE(pdfHas(text, QStringLiteral("日期：2024-03-01 至 2024-03-31")), page == 1);
            QCOMPARE(pdfHas(text, QStringLiteral("记录数：100")), page == 3);
            QVERIFY(pdfHas(text, QStringLiteral("第 %1 页 共 3 页").arg(page)));
            // Matches are gathered page by page, so one list comparison at the end finds a row
            // that is lost at a page break, printed twice or out of order.
            for (auto it = customer.globalMatch(text); it.hasNext();) seen << it.next().captured(0);
        }
        QStringList expected;
        // The number is padded to three digits exactly as in fill(), so row 7 is 客户007.
        for (int i = 1; i <= rows; ++i) expected << pdfSpelling(QStringLiteral("客户%1").arg(i, 3, 10, QLatin1Char('0')));
        QCOMPARE(seen, expected);

        // The sums stand in neighbouring columns, so the pattern wants 10, white space, then 5050;
        // a 10 followed by more decimals would not match.
        const QString last = pdfText(path, 3);
        // 100 × 0.1 must not show float residue; 1 + … + 100 = 5050.
        QVERIFY2(QRegularExpression(QStringLiteral("\\b10\\s+5050\\b")).match(last).hasMatch(), qPrintable(last));
        QVERIFY(last.contains(QStringLiteral("--------")));
    }

    void emptyReportPrintsItsPage() {
        if (!havePdfToText() || !havePdfInfo()) QSKIP("pdftotext/pdfinfo not installed");
        // The loop in fill() does not run, which leaves the dataset open but without rows. The
        // report must still give one page with title, headings and count.
        fill(0);
        SalesReport report;
        report.setDataset(m_ds.get());
        report.QRLabel11->setText(QStringLiteral("记录数：0"));
        const QString path = m_dir.filePath(QStringLiteral("empty.pdf"));
        QVERIFY(report.printToPdf(path));
        QCOMPARE(pdfPages(path), 1);
        const QString text = pdfText(path, 1);
        QVERIFY(pdfHas(text, QStringLiteral("销售统计报表")));
        QVERIFY(pdfHas(text, QStringLiteral("客户名称")));
        QVERIFY(pdfHas(text, QStringLiteral("记录数：0")));
        QVERIFY(pdfHas(text, QStringLiteral("第 1 页 共 1 页")));
    }

    // Pagination is measured on the device: landscape pages hold fewer rows.
    void orientationOnTheDevice() {
        fill(100);
        SalesReport report;
        report.setDataset(m_ds.get());
        const QString path = m_dir.filePath(QStringLiteral("device.pdf"));
        QPdfWriter portrait(path);
        // The device needs the report's page layout before prepare(), which counts the pages for
        // that device.
        portrait.setPageLayout(report.pageLayout());
        const int portraitPages = report.prepare(&portrait);
        QCOMPARE(report.pageCount(), portraitPages);

        report.setOrientation(QPageLayout::Landscape);
        // Both writers name the same file, but nothing is painted on the portrait one; it only
        // serves to measure.
        QPdfWriter landscape(path);
        landscape.setPageLayout(report.pageLayout());
        // This makes sure the new orientation really reached the device before the page counts are
        // compared.
        QVERIFY(landscape.pageLayout().fullRect().width() > landscape.pageLayout().fullRect().height());
        const int landscapePages = report.prepare(&landscape);
        QVERIFY2(landscapePages > portraitPages, qPrintable(QStringLiteral("%1 vs %2").arg(landscapePages).arg(portraitPages)));

        QPainter painter(&landscape);
        for (int page = 1; page <= landscapePages; ++page) {
            // The painter starts on a first page of its own, so asking for a new one before page 1
            // would leave a blank sheet in front.
            if (page > 1) landscape.newPage();
            report.render(painter, page);
        }
        // Ending the painter by hand finishes the PDF while the result can still be checked.
        QVERIFY(painter.end());
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
