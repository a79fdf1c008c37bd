/*
 * Shows a prepared report one page at a time in a window with zoom, page, page setup and print
 * buttons. Report::preview() makes the window, gives it the document and shows it. Each refresh
 * goes through updatePreview(), whose paintRequested signal runs paintPage(): it lays the document
 * out on m_printer, refreshes m_pageCount and draws page m_page. The printer and the page view are
 * built on first need by preparePages(), so code that touches them calls it first. Preview and
 * printing share that one printer, so a change of paper shows in both.
 */
#include "core/mavopreview.h"

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/report.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

TMavoPreview* MavoPreview = nullptr;

// The layouts' preview: the report engine prepares the pages, this window
// shows them.
TMavoPreview* Report::preview() {
    auto doc = snapshot();
    // Owned by the modal window that asked for it, so that it is not blocked
    // by that window; otherwise a top-level window of the application.
    QWidget* owner = QApplication::activeModalWidget();
    auto* window = new TMavoPreview(owner);
    // The document goes in before the window is shown, so the page count is already known when the
    // user can first press a button.
    window->setDocument(doc);
    dialogs::showModeless(window);
    // The window deletes itself on close (WA_DeleteOnClose), so the caller may use this pointer
    // only while the window is open and must not delete it.
    return window;
}

namespace {

QToolButton* makeButton(QWidget* parent, QLayout* layout, const QString& name, const QString& hint,
                        QStyle::StandardPixmap pixmap, const QString& themeIcon = QString()) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(hint);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // Only the icon is drawn, so the hint reaches the user as the tooltip.
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIcon(styleIcon(pixmap, themeIcon));
    b->setIconSize(QSize(24, 24));
    layout->addWidget(b);
    return b;
}

void addDivider(QWidget* parent, QLayout* layout) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
}

}  // namespace

TMavoPreview::TMavoPreview(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MavoPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowState(Qt::WindowMaximized);

    auto* bar = new QFrame(this);
    bar->setFrameShape(QFrame::StyledPanel);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(4, 2, 4, 2);
    tools->setSpacing(2);
    ToolButton1 = makeButton(bar, tools, QStringLiteral("ToolButton1"), QStringLiteral("按页面高度显示"),
                             QStyle::SP_TitleBarMaxButton, QStringLiteral("zoom-fit-best"));
    ToolButton2 = makeButton(bar, tools, QStringLiteral("ToolButton2"), QStringLiteral("按页面宽度显示"),
                             QStyle::SP_ToolBarHorizontalExtensionButton, QStringLiteral("zoom-fit-width"));
    ToolButton3 = makeButton(bar, tools, QStringLiteral("ToolButton3"), QStringLiteral("按实际大小显示"),
                             QStyle::SP_FileDialogContentsView, QStringLiteral("zoom-original"));
    TrackBar1 = named(new QSlider(Qt::Horizontal, bar), "TrackBar1");
    TrackBar1->setToolTip(QStringLiteral("任意比例调节"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setSingleStep(1);
    // valueChanged comes during the drag as well, so the page is rescaled while the slider moves.
    TrackBar1->setTracking(true);
    TrackBar1->setFixedWidth(160);
    tools->addWidget(TrackBar1);
    addDivider(bar, tools);
    ToolButton5 = makeButton(bar, tools, QStringLiteral("ToolButton5"), QStringLiteral("第一页"),
                             QStyle::SP_MediaSkipBackward, QStringLiteral("go-first"));
    ToolButton6 = makeButton(bar, tools, QStringLiteral("ToolButton6"), QStringLiteral("前一页"),
                             QStyle::SP_ArrowLeft, QStringLiteral("go-previous"));
    ToolButton7 = makeButton(bar, tools, QStringLiteral("ToolButton7"), QStringLiteral("后一页"),
                             QStyle::SP_ArrowRight, QStringLiteral("go-next"));
    ToolButton8 = makeButton(bar, tools, QStringLiteral("ToolButton8"), QStringLiteral("最后一页"),
                             QStyle::SP_MediaSkipForward, QStringLiteral("go-last"));
    addDivider(bar, tools);
    ToolButton10 = makeButton(bar, tools, QStringLiteral("ToolButton10"), QStringLiteral("打印机和页面设置"),
                              QStyle::SP_FileDialogDetailedView, QStringLiteral("document-page-setup"));
    ToolButton11 = makeButton(bar, tools, QStringLiteral("ToolButton11"), QStringLiteral("打印"),
                              QStyle::SP_DialogSaveButton, QStringLiteral("document-print"));
    addDivider(bar, tools);
    BitBtn1 = button(QStringLiteral("关闭"), "BitBtn1", bar);
    BitBtn1->setIcon(styleIcon(QStyle::SP_DialogCloseButton));
    tools->addWidget(BitBtn1);
    tools->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);

    connect(ToolButton1, &QToolButton::clicked, this, &TMavoPreview::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TMavoPreview::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TMavoPreview::ToolButton3Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TMavoPreview::TrackBar1Change);
    connect(ToolButton5, &QToolButton::clicked, this, &TMavoPreview::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TMavoPreview::ToolButton6Click);
    connect(ToolButton7, &QToolButton::clicked, this, &TMavoPreview::ToolButton7Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TMavoPreview::ToolButton8Click);
    connect(ToolButton10, &QToolButton::clicked, this, &TMavoPreview::ToolButton10Click);
    connect(ToolButton11, &QToolButton::clicked, this, &TMavoPreview::ToolButton11Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TMavoPreview::BitBtn1Click);

    // Runs last because it moves TrackBar1 and counts on its signal being connected. The page view
    // does not exist yet, so the zoom set here is only stored in m_zoom until preparePages()
    // applies it.
    FormCreate();
}

// Builds the printer and the page view once; later calls return at once. The printer comes first
// because the view keeps a plain pointer to it, and paintRequested is connected before anything
// asks for a refresh, or the page would stay empty.
void TMavoPreview::preparePages() {
    if (QRPreview1) return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QRPreview1 = named(new QPrintPreviewWidget(m_printer.get(), this), "QRPreview1");
    QRPreview1->setViewMode(QPrintPreviewWidget::SinglePageView);
    if (QGraphicsView* view = pageView()) view->setBackgroundBrush(QColor(0, 128, 0));
    // Stretch 1 gives the page view all the height the tool bar leaves. The cast holds because the
    // constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addWidget(QRPreview1, 1);
    connect(QRPreview1, &QPrintPreviewWidget::paintRequested, this, &TMavoPreview::paintPage);
    QRPreview1->setZoomFactor(m_zoom);
}

QPrinter* TMavoPreview::printer() {
    preparePages();
    return m_printer.get();
}

void TMavoPreview::showEvent(QShowEvent* event) {
    preparePages();
    QDialog::showEvent(event);
}

// Left to QWidget, the page view would be deleted as a child only after the members, m_printer
// among them, were gone. Deleting it here also takes it off the parent's child list, so it is not
// freed twice.
TMavoPreview::~TMavoPreview() {
    // The page view paints through the printer; it goes first.
    delete QRPreview1;
    QRPreview1 = nullptr;
}

// QPrintPreviewWidget gives no access to its inner view, so it is looked up among the children.
// The result is null before preparePages() has run, and callers check for that.
QGraphicsView* TMavoPreview::pageView() const {
    return QRPreview1 ? QRPreview1->findChild<QGraphicsView*>() : nullptr;
}

void TMavoPreview::FormCreate() {
    m_page = 1;
    // 100 / 3 gives position 33, which TrackBar1Change() turns into a zoom of 66 percent.
    TrackBar1->setValue(TrackBar1->maximum() / 3);
    TrackBar1Change();  // in case the position was already there
}

void TMavoPreview::setDocument(std::shared_ptr<ReportDocument> document) {
    preparePages();
    m_document = std::move(document);
    if (m_document) {
        // Replaces the A4 default of preparePages() and must come before updatePreview(), since
        // the pages are laid out on this printer.
        m_printer->setPageLayout(m_document->pageLayout());
        m_printer->setDocName(m_document->caption());
    }
    m_page = 1;
    // Also runs for a null document: paintPage() then sets the page count to 0, which disables
    // paging and printing.
    QRPreview1->updatePreview();
    scrollToTopLeft();
}

// The page view is handed one page, the current one, so that exactly that
// page is shown; the page count comes from laying the report out on the
// preview's printer.
void TMavoPreview::paintPage(QPrinter* printer) {
    if (!m_document) {
        m_pageCount = 0;
        return;
    }
    m_pageCount = m_document->paginate(printer);
    // A new layout can have fewer pages: on page 5 of a report that shrinks to 3, page 3 is shown.
    m_page = std::clamp(m_page, 1, m_pageCount);
    QPainter painter(printer);
    m_document->render(painter, m_page);
}

void TMavoPreview::scrollToTopLeft() {
    if (QGraphicsView* view = pageView()) {
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->minimum());
    }
}

int TMavoPreview::zoom() const {
    // Read from the view, so a zoom chosen by the fit buttons is reported too. Rounding matters:
    // 0.58 * 100 falls just below 58 in floating point and would be cut to 57.
    return int(std::lround((QRPreview1 ? QRPreview1->zoomFactor() : m_zoom) * 100.0));
}

void TMavoPreview::setZoom(int percent) {
    // A value out of range is ignored and the present zoom stays. The lower limit of 2 matches the
    // slider's first step, 2 * 1.
    if (percent < 2 || percent > 2000) return;
    m_zoom = percent / 100.0;
    if (QRPreview1) QRPreview1->setZoomFactor(m_zoom);
}

void TMavoPreview::setPage(int page) {
    // With no pages m_pageCount is 0, so every page number is refused. Asking for the page already
    // shown skips the repaint and only scrolls back to its top left.
    if (page < 1 || page > m_pageCount) return;
    if (page != m_page) {
        m_page = page;
        preparePages();
        QRPreview1->updatePreview();
    }
    scrollToTopLeft();
}

void TMavoPreview::ToolButton1Click() {
    preparePages();
    QRPreview1->fitInView();
}

void TMavoPreview::ToolButton2Click() {
    preparePages();
    QRPreview1->fitToWidth();
}

void TMavoPreview::ToolButton3Click() { setZoom(100); }

void TMavoPreview::TrackBar1Change() {
    const int position = TrackBar1->value();
    if (position == 0) return;  // the left end keeps the last zoom
    // Positions 1 to 100 give 2 to 200 percent, so 50 is actual size. The link is one way: the
    // zoom buttons do not move the slider.
    setZoom(2 * position);
}

void TMavoPreview::ToolButton5Click() { setPage(1); }

// On the first page this asks for page 1 again, which only scrolls to the top.
void TMavoPreview::ToolButton6Click() { setPage(std::max(1, m_page - 1)); }

void TMavoPreview::ToolButton7Click() {
    if (m_page < m_pageCount) setPage(m_page + 1);
}

void TMavoPreview::ToolButton8Click() { setPage(m_pageCount); }

void TMavoPreview::ToolButton10Click() {
    // The dialog writes the accepted settings straight into the shared printer, so the refresh
    // below needs no values passed on.
    QPageSetupDialog dialog(printer(), this);
    if (dialogs::showModal(&dialog) != QDialog::Accepted) return;
    QRPreview1->updatePreview();  // the new paper or orientation lays the pages out again
    scrollToTopLeft();
}

void TMavoPreview::ToolButton11Click() {
    if (!m_document || m_pageCount < 1) return;
    // The printer object outlives each print run, so a page range chosen last time is reset before
    // the dialog opens.
    printer()->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setMinMax(1, m_pageCount);
    dialog.setFromTo(1, m_pageCount);
    if (dialogs::showModal(&dialog) != QDialog::Accepted) return;
    // A printer that will not start is said, not passed over as printed.
    if (!m_document->print(m_printer.get())) dialogs::error(QStringLiteral("打印失败：无法使用所选的打印机。"));
    // Printing lays the pages out on the printer; show them as now set up.
    QRPreview1->updatePreview();
}

void TMavoPreview::BitBtn1Click() { close(); }

void TMavoPreview::FormClose() {
    // Nothing to keep: the window and its pages are freed on close.
}

void TMavoPreview::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}
