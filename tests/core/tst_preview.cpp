// The print preview window: zoom, paging, printing through the print
// dialog, page setup, closing, and previews that keep their own pages.
#include "core/mavopreview.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "support/pdftext.h"

#include <QGraphicsView>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// A three-page customer list is opened in preview windows, which are then driven through their own
// buttons, track bar and dialogs. initTestCase builds the database, dataset and report once for
// all tests; init refills the table with 100 rows before each test, and cleanup deletes the
// previews that are left. Two hooks take the place of the user: the modeless one collects each
// preview in m_shown, and the modal one answers the print and page setup dialogs. Tests that
// depend on window geometry show the preview themselves.
class ListReport : public Report {
public:
    ListReport() {
        setCaption(QStringLiteral("客户列表"));
        QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户列表"));
        QRLabel1->setFont(16, true);
        addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 200);
        addColumn(QStringLiteral("金额"), QStringLiteral("金额"), 100);
        QRLabel5 = addSummaryLabel(QStringLiteral("QRLabel5"), QString());
        setCountLabel(QRLabel5, 0);
        addSum(QStringLiteral("金额"));
    }
    // Kept as members because the tests change their text: QRLabel1 to retitle the report between
    // two previews, QRLabel5 to carry the record count.
    ReportLabel* QRLabel1;
    ReportLabel* QRLabel5;
};

}  // namespace

class TestPreview : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the report goes before the dataset it points to,
    // the dataset before the database, and the database before the directory that holds its file.
    Database m_db;
    std::unique_ptr<Dataset> m_ds;
    std::unique_ptr<ListReport> m_report;
    // A QPointer turns null once its preview is deleted, so a preview that closed itself can stay
    // in the list.
    QList<QPointer<QWidget>> m_shown;

    // Replaces all rows. Row i is named with the prefix and i padded to three digits, so fill(100)
    // writes 客户001 to 客户100, each with the amount 1.
    void fill(int rows, const QString& prefix = QStringLiteral("客户")) {
        m_db.exec(QStringLiteral("delete from [客户]"));
        for (int i = 1; i <= rows; ++i)
            m_db.execParams(QStringLiteral("insert into [客户] ([客户名称],[金额]) values (:n, 1)"),
                            {{QStringLiteral("n"), QStringLiteral("%1%2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'))}});
        // The query has to run again to see the new rows, and recordCount below must be read after
        // that.
        m_ds->close();
        m_ds->open();
        m_report->QRLabel5->setText(QStringLiteral("记录数：%1").arg(m_ds->recordCount()));
    }

    // A fresh preview of the three-page list.
    TMavoPreview* open() {
        TMavoPreview* p = m_report->preview();
        // QCOMPARE leaves the enclosing function with a plain return, which a function returning a
        // pointer does not allow. The lambda confines that return, so after a mismatch the test is
        // marked failed and p is still returned.
        [&] { QCOMPARE(p->pageCount(), 3); }();
        return p;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_db.open(m_dir.filePath(QStringLiteral("p.qxd")), QStringLiteral("key"), true);
        m_db.exec(QStringLiteral("create table [客户] ([编号] INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "[客户名称] TEXT, [金额] MONEY)"));
        // Sorting by the autonumber keeps the rows in the order of insertion, so the row at index
        // 0 is number 001 after every fill.
        m_ds = std::make_unique<Dataset>(&m_db, QStringLiteral("ADODS_kh"),
                                         QStringLiteral("select [客户名称],[金额] from [客户] order by [编号]"));
        m_report = std::make_unique<ListReport>();
        m_report->setDataset(m_ds.get());
        // Previews are kept, not shown, unless a test shows them itself.
        dialogs::setModelessHook([this](QWidget* w) { m_shown << w; });
    }

    void init() { fill(100); }

    void cleanup() {
        // The hooks set by the tests capture local variables by reference and must not outlive the
        // test function.
        dialogs::setModalHook({});
        for (const auto& w : m_shown) delete w.data();
        m_shown.clear();
    }

    void cleanupTestCase() { dialogs::setModelessHook({}); }

    void freshPreview() {
        TMavoPreview* p = open();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().data(), p);
        QCOMPARE(p->windowTitle(), QStringLiteral("打印预览"));
        QVERIFY(p->windowState() & Qt::WindowMaximized);
        // The track bar counts in steps of two percent: position 33 stands for a zoom of 66.
        QCOMPARE(p->TrackBar1->value(), 33);
        QCOMPARE(p->zoom(), 66);
        QCOMPARE(p->currentPage(), 1);
        QCOMPARE(p->BitBtn1->text(), QStringLiteral("关闭"));
        QCOMPARE(p->ToolButton11->toolTip(), QStringLiteral("打印"));
    }

    void paging_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        // At either end the page stays where it is; the buttons do not wrap round.
        QTest::newRow("previous on the first page") << 1 << "ToolButton6" << 1;
        QTest::newRow("next on the last page") << 3 << "ToolButton7" << 3;
        QTest::newRow("next") << 1 << "ToolButton7" << 2;
        QTest::newRow("previous") << 3 << "ToolButton6" << 2;
        QTest::newRow("first") << 3 << "ToolButton5" << 1;
        QTest::newRow("last") << 1 << "ToolButton8" << 3;
    }

    void paging() {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, expected);
        TMavoPreview* p = open();
        p->setPage(start);
        // Checked before the click, so that a setPage that did nothing is not taken for a fault of
        // the button.
        QCOMPARE(p->currentPage(), start);
        // The button is looked up by object name, so each tool button's object name must equal its
        // member name.
        p->findChild<QToolButton*>(button)->click();
        QCOMPARE(p->currentPage(), expected);
    }

    // Starting from page 2 tells ignoring apart from clamping: a clamped 0 would give page 1 and a
    // clamped 4 would give page 3.
    void pageOutOfRangeIgnored() {
        TMavoPreview* p = open();
        p->setPage(2);
        p->setPage(0);
        QCOMPARE(p->currentPage(), 2);
        p->setPage(4);
        QCOMPARE(p->currentPage(), 2);
    }

    void zoom_data() {
        QTest::addColumn<int>("position");  // -1: no track bar move
        QTest::addColumn<int>("request");   // -1: no direct zoom
        QTest::addColumn<int>("expected");
        QTest::newRow("track bar right end") << 100 << -1 << 200;
        // Position 0 would mean a zoom of 0, below the smallest accepted value of 2, so the
        // initial 66 remains.
        QTest::newRow("track bar left end keeps") << 0 << -1 << 66;
        QTest::newRow("track bar middle") << 50 << -1 << 100;
        QTest::newRow("smallest") << -1 << 2 << 2;
        QTest::newRow("largest") << -1 << 2000 << 2000;
        QTest::newRow("below range ignored") << -1 << 1 << 66;
        QTest::newRow("above range ignored") << -1 << 2001 << 66;
    }

    void zoom() {
        QFETCH(int, position);
        QFETCH(int, request);
        QFETCH(int, expected);
        TMavoPreview* p = open();
        if (position >= 0) p->TrackBar1->setValue(position);
        if (request >= 0) p->setZoom(request);
        QCOMPARE(p->zoom(), expected);
    }

    void fitButtons() {
        TMavoPreview* p = open();
        // A preview opens maximized; that state has to go before the size set below can apply.
        p->setWindowState(Qt::WindowNoState);
        p->resize(1400, 500);  // wide: the width fit must zoom further than the whole page
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        p->ToolButton3->click();
        QCOMPARE(p->zoom(), 100);
        p->ToolButton1->click();
        const int page = p->zoom();
        p->ToolButton2->click();
        const int width = p->zoom();
        // In a window this wide and low the height limits the whole-page fit, so fitting the width
        // must give the larger zoom. The lower bound of 2 is the smallest zoom setZoom accepts.
        QVERIFY2(page >= 2 && page < width, qPrintable(QStringLiteral("%1 / %2").arg(page).arg(width)));
    }

    void pageChangeScrollsToTopLeftOnGreen() {
        TMavoPreview* p = open();
        p->setWindowState(Qt::WindowNoState);
        p->resize(800, 600);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        auto* view = p->QRPreview1->findChild<QGraphicsView*>();
        QVERIFY(view);

        p->setZoom(10);  // a small page leaves the green area around it
        QApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(shot.width() - 3, shot.height() - 3)), QColor(0, 128, 0));

        p->setZoom(300);
        QApplication::processEvents();
        // Without a scroll range on both bars, value and minimum would be equal anyway and the
        // checks after the page change would prove nothing.
        QVERIFY(view->verticalScrollBar()->maximum() > 0 && view->horizontalScrollBar()->maximum() > 0);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        p->ToolButton7->click();
        QCOMPARE(p->currentPage(), 2);
        QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->minimum());
        QCOMPARE(view->horizontalScrollBar()->value(), view->horizontalScrollBar()->minimum());
    }

    void printCancelledPrintsNothing() {
        TMavoPreview* p = open();
        const QString path = m_dir.filePath(QStringLiteral("cancel.pdf"));
        // Set in advance so that printing in spite of the cancel would leave a file at a known
        // path.
        p->printer()->setOutputFileName(path);
        int asked = 0;
        dialogs::setModalHook([&](QDialog* d) {
            ++asked;
            auto* dlg = qobject_cast<QPrintDialog*>(d);
            // The hook must return an int, so the checks sit in a lambda of their own. A dialog of
            // another type gives a null dlg, and QVERIFY leaves before it is used.
            [&] {
                QVERIFY(dlg);
                QCOMPARE(dlg->minPage(), 1);
                QCOMPARE(dlg->maxPage(), 3);
            }();
            return int(QDialog::Rejected);
        });
        p->ToolButton11->click();
        // Shows that the dialog did come up; a missing file alone could also mean that the button
        // did nothing.
        QCOMPARE(asked, 1);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(p->currentPage(), 1);
    }

    void printPageRange() {
        if (!havePdfToText()) QSKIP("pdftotext not installed");
        TMavoPreview* p = open();
        const QString path = m_dir.filePath(QStringLiteral("range.pdf"));
        // The hook makes the user's choices on the dialog's printer, and they must be in place
        // before it returns Accepted.
        dialogs::setModalHook([&](QDialog* d) {
            QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
            printer->setOutputFileName(path);
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(2, 3);
            return int(QDialog::Accepted);
        });
        p->ToolButton11->click();
        const QString text = pdfText(path);
        QVERIFY2(!pdfHas(text, QStringLiteral("第 1 页")), qPrintable(text));
        QVERIFY(pdfHas(text, QStringLiteral("第 2 页 共 3 页")));
        QVERIFY(pdfHas(text, QStringLiteral("第 3 页 共 3 页")));
        QVERIFY(pdfHas(text, QStringLiteral("记录数：100")));
        // 客户001 is the first row and so belongs to page 1, which lies outside the range 2 to 3.
        QVERIFY(!pdfHas(text, QStringLiteral("客户001")));
    }

    void pageSetupLaysPagesOutAgain() {
        TMavoPreview* p = open();
        p->setPage(3);
        dialogs::setModalHook([](QDialog* d) {
            // Landscape pages are lower and hold fewer rows, so the same 100 rows need more than
            // three pages.
            static_cast<QPageSetupDialog*>(d)->printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        });
        p->ToolButton10->click();
        QVERIFY2(p->pageCount() > 3, qPrintable(QString::number(p->pageCount())));
        QCOMPARE(p->currentPage(), 3);

        // This time the printer is switched back to portrait but the dialog is cancelled, and the
        // landscape layout must survive that.
        dialogs::setModalHook([](QDialog* d) {
            static_cast<QPageSetupDialog*>(d)->printer()->setPageOrientation(QPageLayout::Portrait);
            return int(QDialog::Rejected);
        });
        const int landscape = p->pageCount();
        p->ToolButton10->click();
        QCOMPARE(p->pageCount(), landscape);
    }

    void closeFreesOnlyThatPreview() {
        TMavoPreview* first = open();
        QPointer<TMavoPreview> second = open();
        second->BitBtn1->click();
        // The closed preview is deleted through a posted event. No event loop runs here, so the
        // event is delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second.isNull());
        QCOMPARE(first->pageCount(), 3);
        first->ToolButton8->click();
        QCOMPARE(first->currentPage(), 3);
    }

    // A second preview after the data and the title changed leaves the
    // first one with the pages it was opened with.
    void secondPreviewKeepsTheFirst() {
        TMavoPreview* first = open();
        first->setPage(2);
        // Replaces the rows under the open preview: 150 new ones instead of the 100 it was opened
        // with.
        fill(150, QStringLiteral("新客户"));
        m_report->QRLabel1->setText(QStringLiteral("另一个标题"));
        TMavoPreview* second = m_report->preview();
        QVERIFY(second->pageCount() > 3);

        first->setPage(3);  // lays its pages out again
        QCOMPARE(first->pageCount(), 3);
        QCOMPARE(first->document()->rowCount(), 100);
        QCOMPARE(first->document()->rowTexts(0).first(), QStringLiteral("客户001"));
        QCOMPARE(second->document()->rowTexts(0).first(), QStringLiteral("新客户001"));
        if (havePdfToText()) {
            const QString path = m_dir.filePath(QStringLiteral("first.pdf"));
            QVERIFY(first->document()->writePdf(path));
            const QString text = pdfText(path);
            QVERIFY(pdfHas(text, QStringLiteral("客户列表")));
            QVERIFY(!pdfHas(text, QStringLiteral("另一个标题")));
            QVERIFY(!pdfHas(text, QStringLiteral("新客户")));
            QVERIFY(pdfHas(text, QStringLiteral("记录数：100")));
        }
        // The report is shared with the other tests, so its title is put back.
        m_report->QRLabel1->setText(QStringLiteral("客户列表"));
    }

    void belongsToTheModalWindow() {
        TMavoPreview* alone = open();
        QVERIFY(!alone->parentWidget());

        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        // The modal window has to be active before the preview opens, because the preview is
        // expected to take it as its parent.
        QCOMPARE(QApplication::activeModalWidget(), &modal);
        // The dialog lives on the stack and deletes its child preview when the test returns; the
        // QPointer in m_shown is then null and cleanup has nothing left to delete for it.
        QPointer<TMavoPreview> owned = open();
        QCOMPARE(owned->parentWidget(), &modal);
        // Usable while the modal window is up: a real click reaches it.
        owned->setWindowState(Qt::WindowNoState);
        owned->resize(800, 600);
        owned->show();
        QVERIFY(QTest::qWaitForWindowExposed(owned));
        QTest::mouseClick(owned->ToolButton7, Qt::LeftButton);
        QCOMPARE(owned->currentPage(), 2);
        modal.hide();
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
