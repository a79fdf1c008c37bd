// Data grids over datasets: what they show, how they draw, how the grid's
// row and the dataset's current row follow each other, column layout, and
// the export of a list.
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/export.h"
#include "platform/grid.h"
#include "support/answers.h"

#include <QFile>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Expected colours of the current row's background and of the cell lines; pixels are compared with
// them exactly.
const QColor kGreen(50, 255, 50);
const QColor kOrange(255, 150, 50);

// Looks for one strongly red pixel rather than an exact colour, because smoothed glyph edges blend
// with the background. The limit of 140 keeps the lines out: kOrange has a green value of 150 and
// does not count as red.
bool redText(const QImage& img, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 140 && c.blue() < 140) return true;
        }
    return false;
}

}  // namespace

// Runs all tests on one database in a temporary folder, filled once, while each test gets its own
// dataset and grid over the three customer rows. Tests that change stored rows must therefore put
// them back. Display is checked through the model's roles, drawing through pixels of a grabbed
// viewport, and movement by comparing the grid's current index with the dataset's row.
class TestGrid : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, while the folder holding the database file
    // still exists.
    Database m_db;
    Dataset* m_ds = nullptr;
    DBGrid* m_grid = nullptr;

    // The column order fixes the indexes used throughout: 1 is the name, 2 the date, 3 the amount,
    // 4 the yes/no field. Sorting by number makes row 0 the record numbered 1.
    static QString listSql() {
        return QStringLiteral("select [编号],[名称],[日期],[金额],[完成],[密码] from [客户] order by [编号]");
    }

    // Pending layout and paint events are processed first, so the picture shows the state just
    // set. The image has the viewport's origin, which is also that of the rectangles from cell().
    QImage shot() {
        m_grid->viewport()->update();
        QCoreApplication::processEvents();
        return m_grid->viewport()->grab().toImage();
    }
    QRect cell(int row, int col) const { return m_grid->visualRect(m_grid->model()->index(row, col)); }
    // A pixel inside the cell above its text and off its lines.
    static QColor plainPixel(const QImage& img, const QRect& r) { return img.pixelColor(r.right() - 3, r.top() + 1); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("g.qxd")), QStringLiteral("k"), true);
        // The rows carry the cases the tests need: a date at midnight and one with a time, a name
        // holding a comma and quotes, and a record without date or amount. The second table gets
        // 1000 rows, 第1行 to 第1000行, more than one batch of the model.
        m_db.exec(QStringLiteral(
            "create table [客户] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, [名称] TEXT, [日期] DATETIME, "
            "[金额] MONEY, [完成] YESNO NOT NULL DEFAULT 0, [密码] TEXT);"
            "insert into [客户] ([名称],[日期],[金额],[完成],[密码]) values "
            "('甲','2024-01-05 00:00:00',12.5,1,'p1'),"
            "('乙,\"引\"','2024-01-06 08:30:00',0.3,0,'p2'),"
            "('丙',NULL,NULL,0,'p3');"
            "create table [长表] ([编号] INTEGER PRIMARY KEY, [名称] TEXT);"
            "with recursive n(i) as (select 1 union all select i+1 from n where i<1000) "
            "insert into [长表] select i, '第'||i||'行' from n;"));
    }

    // Runs before each test. The dataset is already open when the grid receives it, and the window
    // must be exposed before pixels are read or clicks sent.
    void init() {
        m_ds = new Dataset(&m_db, QStringLiteral("ADODS_test"), listSql(), this);
        m_ds->open();
        m_grid = new DBGrid;
        m_grid->resize(700, 200);
        m_grid->setDataset(m_ds);
        // These widths are a starting point other tests rely on: layOutHidesAndSizes expects
        // column 2 to keep its 140.
        m_grid->layOut({60, 120, 140, 80, 60, 60});
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid));
    }

    // The grid goes first because it still refers to the dataset. It has no parent, so nothing
    // else would delete it.
    void cleanup() {
        delete m_grid;
        delete m_ds;
        clearDialogHooks();
        dialogs::setFileHook({});
    }

    void showsFieldsByConvention() {
        QAbstractItemModel* m = m_grid->model();
        QCOMPARE(m->columnCount(), 6);
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
        QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        // A time of midnight is left out, while 08:30:00 in the next row is shown in full.
        QCOMPARE(m->index(0, 2).data().toString(), QStringLiteral("2024-01-05"));
        QCOMPARE(m->index(1, 2).data().toString(), QStringLiteral("2024-01-06 08:30:00"));
        QCOMPARE(m->index(0, 3).data().toString(), QStringLiteral("12.5"));
        QCOMPARE(m->index(1, 3).data().toString(), QStringLiteral("0.3"));
        // A null amount shows as empty text, not as 0.
        QCOMPARE(m->index(2, 3).data().toString(), QString());
        QCOMPARE(m->index(0, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(m->index(1, 4).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
    }

    void drawsCurrentRowAndLines() {
        m_ds->moveTo(1);
        const QImage img = shot();
        // Column 1 holds text and column 3 an amount, so both kinds of cell are checked.
        for (int col : {1, 3}) {
            const QRect cur = cell(1, col);
            QCOMPARE(plainPixel(img, cur), kGreen);
            QCOMPARE(img.pixelColor(cur.center().x(), cur.bottom()), kGreen);  // no line on the selected row
            for (int row : {0, 2}) {
                const QRect other = cell(row, col);
                QCOMPARE(plainPixel(img, other), QColor(Qt::white));
                QCOMPARE(img.pixelColor(other.center().x(), other.bottom()), kOrange);
                QCOMPARE(img.pixelColor(other.right(), other.center().y()), kOrange);
            }
        }
        QVERIFY(redText(img, cell(1, 1)));
        QVERIFY(!redText(img, cell(0, 1)));
        // The selected row's amount stays right-aligned as in the other rows.
        const QRect money = cell(1, 3);
        // The current row's amount, 0.3, is short enough for half the cell. Red in the right half
        // and none in the left half therefore proves the alignment.
        QVERIFY(redText(img, money.adjusted(money.width() / 2, 0, 0, 0)));
        QVERIFY(!redText(img, money.adjusted(0, 0, -money.width() / 2, 0)));
    }

    // Widths are designed for 宋体; in the face in use a customer number is
    // still shown whole in its 90 pixels, and no column is narrower than its title.
    void widthsFitTheFont() {
        const QString number = QStringLiteral("KH202701030001");
        // The number is selected as a constant, so it stands in each row of column 0, under a
        // title of its own.
        m_ds->setSql(QStringLiteral("select '%1' as [客户编号],[金额] as [预设销售单价] from [客户]").arg(number));
        m_ds->open();
        m_grid->layOut({90, 20});
        const QFontMetrics fm(m_grid->font());
        QVERIFY2(m_grid->columnWidth(0) >= fm.horizontalAdvance(number) + 5,
                 qPrintable(QStringLiteral("%1 < %2").arg(m_grid->columnWidth(0)).arg(fm.horizontalAdvance(number))));
        QVERIFY(m_grid->columnWidth(1) >= m_grid->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("预设销售单价")));
        // The width on screen may be larger than asked, but specifiedWidth gives back the number
        // passed to layOut: 20 here, although the title needs more.
        QCOMPARE(m_grid->specifiedWidth(0), 90);
        QCOMPARE(m_grid->specifiedWidth(1), 20);
    }

    void rowColourHookMarksUnselectedRows() {
        m_ds->moveTo(0);
        // The hook returns true for rows 0 and 2. Row 0 is current and its green wins, row 1 stays
        // white, and row 2 turns red but keeps its orange line.
        m_grid->setRowColorHook([](int row) { return row != 1; });
        const QImage img = shot();
        QCOMPARE(plainPixel(img, cell(0, 1)), kGreen);  // the current row stays green
        QCOMPARE(plainPixel(img, cell(1, 1)), QColor(Qt::white));
        QCOMPARE(plainPixel(img, cell(2, 1)), QColor(Qt::red));
        QCOMPARE(img.pixelColor(cell(2, 1).center().x(), cell(2, 1).bottom()), kOrange);
    }

    void singleCellSelection() {
        m_grid->setRowSelect(false);
        // Moving the grid's current cell is enough to move the dataset. With row selection off
        // only cell (2, 3) turns green, and its neighbours in the row keep white ground and lines.
        m_grid->setCurrentIndex(m_grid->model()->index(2, 3));
        QCOMPARE(m_ds->row(), 2);
        QCOMPARE(m_grid->currentColumn(), 3);
        const QImage img = shot();
        QCOMPARE(plainPixel(img, cell(2, 3)), kGreen);
        QCOMPARE(plainPixel(img, cell(2, 1)), QColor(Qt::white));
        QCOMPARE(img.pixelColor(cell(2, 1).right(), cell(2, 1).center().y()), kOrange);
    }

    void gridAndDatasetFollowEachOther() {
        QCOMPARE(m_grid->currentIndex().row(), 0);  // opened on the first row
        // The signal carries the row first and then the column, so a click in cell (2, 1) gives 2
        // and 1.
        QSignalSpy clicks(m_grid, &DBGrid::cellClicked);
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell(2, 1).center());
        QCOMPARE(m_ds->row(), 2);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
        QCOMPARE(clicks.at(0).at(1).toInt(), 1);

        // The other direction: the dataset moves and the grid follows. Exactly one selected row
        // means the selection left by the click is gone.
        m_ds->moveTo(1);
        QCOMPARE(m_grid->currentIndex().row(), 1);
        QVERIFY(m_grid->selectionModel()->isRowSelected(1, QModelIndex()));
        QCOMPARE(m_grid->selectionModel()->selectedRows().size(), 1);

        // A filter reloads the rows; the grid follows the dataset's current row.
        m_ds->setFilter(QStringLiteral("[名称] like '*丙*'"));
        // setFilter only stores the expression while filtering is off; this call applies it and
        // leaves the one record whose name contains 丙.
        m_ds->setFiltered(true);
        QCOMPARE(m_grid->model()->rowCount(), 1);
        QCOMPARE(m_grid->currentIndex().row(), m_ds->row());
        m_ds->setFiltered(false);
        QCOMPARE(m_grid->model()->rowCount(), 3);
    }

    // Whatever the filter does, the grid shows the dataset's rows and current
    // row, and the current row's signal tells every follower of a new record.
    void filterChangesKeepGridInStep() {
        // Created after the dataset was opened in init, so it counts only what the filter causes.
        QSignalSpy moved(m_ds, &Dataset::currentChanged);
        m_ds->setFilter(QStringLiteral("[名称] like '*丙*'"));
        m_ds->setFiltered(true);  // row 0 now holds another record
        // The row number is 0 before and after, yet the record changes from 甲 to 丙. A signal sent
        // only when the number changes would leave followers on the old record.
        QCOMPARE(moved.size(), 1);
        QCOMPARE(m_ds->asString(QStringLiteral("名称")), QStringLiteral("丙"));
        // Filtering is on, so the new expression is applied at once and its error surfaces here.
        // The dataset then falls back to no filter, with all three rows and 甲 current again.
        QVERIFY_THROWS_EXCEPTION(DbError, m_ds->setFilter(QStringLiteral("[名称] like (")));
        QVERIFY(!m_ds->filtered());
        QCOMPARE(m_ds->recordCount(), 3);
        QCOMPARE(m_grid->model()->rowCount(), 3);
        QCOMPARE(m_grid->currentIndex().row(), m_ds->row());
        QCOMPARE(m_ds->asString(QStringLiteral("名称")), QStringLiteral("甲"));
    }

    // A click on another row while a row is being edited posts the edit to
    // its own row; the grid and the dataset then stand on the clicked row.
    void clickPostsPendingEdit() {
        // The database is shared, and exportCsv expects 甲 in record 1. A guard also restores the
        // name when a failed check leaves the test early.
        auto restore = qScopeGuard([this] { m_db.exec(QStringLiteral("update [客户] set [名称]='甲' where [编号]=1")); });
        m_ds->moveTo(0);
        m_ds->setField(QStringLiteral("名称"), QStringLiteral("甲改"));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell(2, 1).center());
        QCOMPARE(m_ds->state(), Dataset::State::Browse);
        QCOMPARE(m_ds->row(), 2);
        QCOMPARE(m_grid->currentIndex().row(), 2);
        // Read from the database itself, so that a value merely held in the dataset would not
        // pass.
        QCOMPARE(m_db.scalar(QStringLiteral("select [名称] from [客户] where [编号]=1")).toString(), QStringLiteral("甲改"));
        QCOMPARE(m_grid->model()->index(0, 1).data().toString(), QStringLiteral("甲改"));
    }

    void emptyAndClosedSets() {
        m_ds->close();
        QCOMPARE(m_grid->model()->rowCount(), 0);
        shot();  // drawing a closed set must not touch rows that are gone
        // The condition 0 is false for each record, which gives an open set with six columns and
        // no rows.
        m_ds->setSql(listSql().replace(QStringLiteral("order by"), QStringLiteral("where 0 order by")));
        m_ds->open();
        QCOMPARE(m_grid->model()->rowCount(), 0);
        QCOMPARE(m_grid->model()->columnCount(), 6);
        QVERIFY(!m_grid->currentIndex().isValid());
    }

    void layOutHidesAndSizes() {
        // A width of -1 hides a column, 0 leaves it alone and a positive number sets it. Columns
        // beyond the list, such as 4 here, stay as they were.
        m_grid->layOut({-1, 80, 0, 120});
        QVERIFY(m_grid->isColumnHidden(0));
        QCOMPARE(m_grid->specifiedWidth(1), 80);
        QCOMPARE(m_grid->specifiedWidth(2), 140);  // 0 leaves the width
        QCOMPARE(m_grid->specifiedWidth(3), 120);
        QVERIFY(!m_grid->isColumnHidden(4));
        // The calls by name report whether the column exists; an unknown name gives false.
        QVERIFY(m_grid->hideColumnByName(QStringLiteral("完成")));
        QVERIFY(m_grid->setColumnWidthByName(QStringLiteral("名称"), 90));
        QVERIFY(!m_grid->hideColumnByName(QStringLiteral("没有")));
        QCOMPARE(m_grid->specifiedWidth(1), 90);
        QVERIFY(m_grid->currentIndex().column() != 0);  // never current on a hidden column

        // Reloading or reopening the same query keeps the layout.
        m_ds->setFilter(QStringLiteral("[编号]>=2"));
        m_ds->setFiltered(true);
        m_ds->close();
        m_ds->open();
        QVERIFY(m_grid->isColumnHidden(0));
        QVERIFY(m_grid->isColumnHidden(4));
        QCOMPARE(m_grid->specifiedWidth(3), 120);

        // Another set of columns starts plain; more widths than columns are ignored.
        m_ds->setFiltered(false);
        m_ds->setSql(QStringLiteral("select [名称],[金额] from [客户]"));
        m_ds->open();
        QCOMPARE(m_grid->model()->columnCount(), 2);
        QVERIFY(!m_grid->isColumnHidden(0));
        // Only the first two entries apply: column 0 gets 50 and column 1 is hidden.
        m_grid->layOut({50, -1, 70, -1});
        QVERIFY(m_grid->isColumnHidden(1));
        QCOMPARE(m_grid->currentIndex().row(), m_ds->row());
        shot();

        // A layout made as the set opens applies to the new columns.
        auto link = connect(m_ds, &Dataset::opened, this, [this] { m_grid->layOut({-1, 75}); });
        // The connection's context is the test object, which lives on after this function, so the
        // link is cut explicitly on leaving.
        auto unlink = qScopeGuard([link] { disconnect(link); });
        m_ds->setSql(QStringLiteral("select [编号],[名称],[金额] from [客户]"));
        m_ds->open();
        QCOMPARE(m_grid->model()->columnCount(), 3);
        QVERIFY(m_grid->isColumnHidden(0));
        QCOMPARE(m_grid->specifiedWidth(1), 75);
        QCOMPARE(m_grid->currentIndex().row(), m_ds->row());
        // Column 0 was hidden while the set opened, so the current cell is on column 1, the first
        // visible one.
        QCOMPARE(m_grid->currentIndex().column(), 1);
    }

    // A long list hands the view one batch; whatever reaches a row further
    // down (the dataset moving there, a search, the end key, scrolling)
    // hands it over first, and a reload starts again from one batch.
    void longListHandsRowsOnDemand() {
        Dataset ds(&m_db, QStringLiteral("ADODS_long"), QStringLiteral("select [编号],[名称] from [长表] order by [编号]"));
        ds.open();
        m_grid->setDataset(&ds);
        QAbstractItemModel* m = m_grid->model();
        // The dataset knows all 1000 records at once; only the number of rows the model reports to
        // the view starts at one batch.
        QCOMPARE(ds.recordCount(), 1000);
        QCOMPARE(m->rowCount(), DatasetModel::kBatch);
        QVERIFY(m->canFetchMore(QModelIndex()));

        // Row 899 lies beyond the first batch, so the model must report it before the grid can
        // make it current.
        ds.moveTo(899);
        QVERIFY(m->rowCount() > 899);
        QCOMPARE(m_grid->currentIndex().row(), 899);
        QVERIFY(m_grid->selectionModel()->isRowSelected(899, QModelIndex()));
        QCOMPARE(m->index(899, 1).data().toString(), QStringLiteral("第900行"));
        QVERIFY(m_grid->viewport()->rect().intersects(cell(899, 1)));  // scrolled into sight
        m_grid->hide();
        ds.moveTo(500);
        m_grid->show();  // a hidden grid scrolls to its row when shown
        QVERIFY(QTest::qWaitForWindowExposed(m_grid));
        QVERIFY(m_grid->viewport()->rect().intersects(cell(500, 1)));

        ds.close();
        ds.open();
        QCOMPARE(m->rowCount(), DatasetModel::kBatch);
        // The match is the last record, index 999, so the search makes the model hand over
        // everything and nothing is left to fetch.
        QVERIFY(ds.locate(QStringLiteral("名称"), QStringLiteral("第1000行")));
        QCOMPARE(m->rowCount(), 1000);
        QCOMPARE(m_grid->currentIndex().row(), 999);
        QVERIFY(!m->canFetchMore(QModelIndex()));

        ds.setFilter(QStringLiteral("[编号]>10"));
        ds.setFiltered(true);
        QCOMPARE(m->rowCount(), DatasetModel::kBatch);
        QCOMPARE(m_grid->currentIndex().row(), ds.row());
        m_grid->setFocus();
        QTest::keyClick(m_grid, Qt::Key_End, Qt::ControlModifier);
        // The filter drops ten of the 1000 records and leaves indexes 0 to 989. The end key must
        // reach the last record of the set, not the last row of the first batch.
        QCOMPARE(ds.row(), 989);
        QCOMPARE(ds.asString(QStringLiteral("名称")), QStringLiteral("第1000行"));

        ds.setFiltered(false);
        m_grid->scrollToBottom();
        QCoreApplication::processEvents();
        // Scrolling goes to the end of the rows handed over so far, which brings in one more batch
        // and not the whole list.
        QCOMPARE(m->rowCount(), 2 * DatasetModel::kBatch);

        // Export writes every row of the set, not only those handed to the view.
        const QString path = m_dir.filePath(QStringLiteral("long.csv"));
        exportDataset(&ds, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Skips the three bytes of the byte order mark. The header, 1000 records and the empty
        // piece after the last line break make 1002, and with the header at index 0 record 1000 is
        // at index 1000.
        const QStringList lines = QString::fromUtf8(f.readAll().mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 1002);
        QCOMPARE(lines[1000], QStringLiteral("1000,第1000行"));
        // ds is local to this function, so the grid returns to m_ds before ds is destroyed.
        m_grid->setDataset(m_ds);
    }

    void exportCsv() {
        // The export follows the filter: only records 1 and 2 are written.
        m_ds->setFilter(QStringLiteral("[编号]<=2"));
        m_ds->setFiltered(true);
        const QString path = m_dir.filePath(QStringLiteral("list.csv"));
        exportDataset(m_ds, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of a CSV
        // file.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);  // header, two visible rows, the empty rest after the last CRLF
        // The password column is absent from the header, although the query selects it and the
        // model counts it.
        QCOMPARE(lines[0], QStringLiteral("编号,名称,日期,金额,完成"));
        QCOMPARE(lines[1], QStringLiteral("1,甲,2024-01-05,12.5,TRUE"));
        // A field with a comma or quotes is put in quotes and its inner quotes are doubled, so
        // 乙,"引" becomes "乙,""引""".
        QCOMPARE(lines[2], QStringLiteral("2,\"乙,\"\"引\"\"\",2024-01-06 08:30:00,0.3,FALSE"));
        QCOMPARE(lines[3], QString());
        QVERIFY(!bytes.contains("p1"));
    }

    void exportXlsx() {
        const QString path = m_dir.filePath(QStringLiteral("list.xlsx"));
        exportDataset(m_ds, path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.size() > 100);
        // An xlsx file is a zip archive, and those begin with the letters PK.
        QCOMPARE(f.read(2), QByteArray("PK"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
    }

    void exportFailureIsAnError_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("csv") << QStringLiteral("x.csv");
        QTest::newRow("xlsx") << QStringLiteral("x.xlsx");
    }
    void exportFailureIsAnError() {
        QFETCH(QString, name);
        // The folder does not exist, so the file cannot be created in either format. The failure
        // must come out as a DbError and leave no file.
        const QString path = m_dir.filePath(QStringLiteral("missing/") + name);
        QVERIFY_THROWS_EXCEPTION(DbError, exportDataset(m_ds, path));
        QVERIFY(!QFile::exists(path));
    }

    void exportButton() {
        QStringList messages;
        answerMessages(dialogs::Ok, &messages);
        QString filter;
        QString answer;
        // answer is captured by reference, so assigning to it decides what the next file dialog
        // returns.
        dialogs::setFileHook([&](const QString&, const QString&, const QString& f) {
            filter = f;
            return answer;
        });
        QVERIFY(!exportGrid(nullptr, m_ds));  // cancelled
        QVERIFY(messages.isEmpty());
        QCOMPARE(filter, QStringLiteral("Excel 文件 (*.xlsx);;CSV 文件 (*.csv)"));

        // A name without an extension is saved as .xlsx, the first format offered in the filter.
        answer = m_dir.filePath(QStringLiteral("noext"));
        QVERIFY(exportGrid(nullptr, m_ds));
        QVERIFY(QFile::exists(answer + QStringLiteral(".xlsx")));
        QCOMPARE(messages, QStringList{QStringLiteral("导出完成！")});

        messages.clear();
        answer = m_dir.filePath(QStringLiteral("missing/x.csv"));
        // Where exportDataset throws, exportGrid returns false and shows the failure as a single
        // message.
        QVERIFY(!exportGrid(nullptr, m_ds));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith(QStringLiteral("导出文件失败")));
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
