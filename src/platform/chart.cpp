/*
 * Draws one series of labelled values as a bar or pie chart and shows it on screen, in a print
 * preview or in a PDF. A ChartSeries copies its points from a dataset or from lists and emits
 * changed; the DBChart showing it then discards its drawing and builds a new one from the points.
 * Bars get their value marks from a separate ChartMarks item, while pie slices carry their own
 * labels. For printing, ChartPrintPreview has the same DBChart render itself onto the page. The
 * series belongs to its owner and not to the chart, which only watches for its destruction.
 */
#include "platform/chart.h"

#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/values.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Colours given to the points in turn.
const QColor kPalette[] = {QColor(255, 0, 0),   QColor(0, 128, 0),     QColor(255, 255, 0), QColor(0, 0, 255),
                           QColor(255, 255, 255), QColor(128, 128, 128), QColor(255, 0, 255), QColor(0, 128, 128),
                           QColor(0, 0, 128),   QColor(128, 0, 0),     QColor(0, 255, 0),   QColor(128, 128, 0),
                           QColor(128, 0, 128), QColor(192, 192, 192), QColor(0, 255, 255), QColor(255, 128, 0)};
// Colours are taken modulo this size: with 16 entries, point 16 gets the colour of point 0 again.
constexpr int kPaletteSize = int(sizeof(kPalette) / sizeof(kPalette[0]));
// Beyond this many bars each is narrower than a pixel and its name cannot
// be read: the bars are drawn in one colour and the bottom axis carries no
// names, which keeps the drawing linear in the points.
constexpr int kMaxNamedBars = 1000;

// An invisible character that buildBar appends to make equal category names differ; plainLabel
// takes it out again.
const QChar kZeroWidth(0x200B);

QString plainLabel(QString s) { return s.remove(kZeroWidth); }

// Rounds to hundredths of a percent: 1 of 3 gives 3333.33, rounded to 3333, hence 33.33. The
// negated test also catches a total that is not a number, so there is no division by zero or NaN.
QString shareText(double value, double total) {
    if (!(total > 0) || !std::isfinite(value)) return QStringLiteral("0%");
    const double hundredths = std::nearbyint(value * 10000.0 / total);
    return values::generalNumber(hundredths / 100.0) + QLatin1Char('%');
}

}  // namespace

// The marks of a bar series, painted by one item over the plot so that
// they cost one pass over the points whatever their number.
class ChartMarks : public QGraphicsItem {
public:
    // Being a child item of the chart, it moves with the chart and is painted together with it, on
    // a printer too.
    ChartMarks(QChart* chart, QAbstractSeries* series, QVector<QPointF> anchors, QStringList texts)
        : QGraphicsItem(chart), m_chart(chart), m_series(series), m_anchors(std::move(anchors)),
          m_texts(std::move(texts)) {
        // A high value, so that the marks are painted over the bars.
        setZValue(100);
    }
    // Covers the whole chart, because marks may stick out of the plot area. The rectangle changes
    // with the chart's size, which is why plotMoved has to announce it.
    QRectF boundingRect() const override { return m_chart->boundingRect(); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        // A size in scene pixels, so the marks scale with the chart when it
        // is painted onto a printer.
        QFont f = m_chart->legend()->font();
        f.setPixelSize(11);
        p->setFont(f);
        p->setPen(Qt::black);
        const QFontMetricsF fm(f);
        const QRectF plot = m_chart->plotArea();
        for (int i = 0; i < m_anchors.size(); ++i) {
            const QPointF at = m_chart->mapToPosition(m_anchors[i], m_series);
            // Skips marks beside the plot; the slack of one pixel keeps those that rounding puts
            // just past the edge.
            if (at.x() < plot.left() - 1 || at.x() > plot.right() + 1) continue;
            const qreal w = fm.horizontalAdvance(m_texts[i]) + 4;
            const qreal h = fm.height();
            // A negative bar grows downwards, so its mark goes below the end of the bar and not
            // onto it.
            const bool below = m_anchors[i].y() < 0;
            QRectF box(at.x() - w / 2, below ? at.y() + 1 : at.y() - h - 1, w, h);
            p->fillRect(box, QColor(255, 255, 225));
            p->drawRect(box);
            p->drawText(box, Qt::AlignCenter, m_texts[i]);
        }
    }
    void plotMoved() { prepareGeometryChange(); update(); }
    const QStringList& texts() const { return m_texts; }

private:
    QChart* m_chart;
    QAbstractSeries* m_series;
    // Runs parallel to m_texts: paint uses one index for both, so they must have the same length.
    QVector<QPointF> m_anchors;
    QStringList m_texts;
};

// ---------------------------------------------------------------- ChartSeries

ChartSeries::ChartSeries(Kind kind, QObject* owner)
    : QObject(owner), m_kind(kind), m_marks(kind == Kind::Bar ? Marks::Value : Marks::LabelAndPercent) {}

// Takes a copy of the rows; later changes of the dataset show only after another call. A null or
// closed dataset gives an empty series, a missing label field empty labels and a missing value
// field zeros.
void ChartSeries::setDataSource(Dataset* ds, const QString& labelField, const QString& valueField) {
    QStringList labels;
    QVector<double> vals;
    if (ds && ds->active()) {
        const int lc = ds->fieldIndex(labelField);
        const int vc = ds->fieldIndex(valueField);
        const bool date = lc >= 0 && ds->isDateField(lc);
        const int n = ds->recordCount();
        labels.reserve(n);
        vals.reserve(n);
        for (int r = 0; r < n; ++r) {
            const QVariant l = lc >= 0 ? ds->valueAt(r, lc) : QVariant();
            if (date)
                labels << values::displayDateTime(l.toString());
            else if (l.typeId() == QMetaType::Double)
                labels << values::generalNumber(l.toDouble());
            else
                labels << l.toString();
            const double v = vc >= 0 ? ds->valueAt(r, vc).toDouble() : 0.0;
            // Values that are not finite become 0, as a single one would spoil the total and the
            // axis range.
            vals << (std::isfinite(v) ? values::roundMoney(v) : 0.0);
        }
    }
    setPoints(labels, vals);
}

// Pads missing labels with empty ones, so that an index valid for the values is valid for the
// labels: 3 values with 1 label get 2 empty ones. The signal makes a chart showing this series
// redraw.
void ChartSeries::setPoints(const QStringList& labels, const QVector<double>& vals) {
    m_labels = labels;
    m_values = vals;
    while (m_labels.size() < m_values.size()) m_labels << QString();
    emit changed();
}

// The base of the percentages. Negative values are left out: 30, -10 and 70 give 100, so the 30 is
// marked as 30%.
double ChartSeries::positiveTotal() const {
    double t = 0;
    for (double v : m_values)
        if (v > 0) t += v;
    return t;
}

// An index out of range gives an empty text, and so does a point the pie leaves out, unless the
// marks show plain values.
QString ChartSeries::markText(int i) const {
    if (i < 0 || i >= count()) return QString();
    if (m_marks == Marks::Value) return values::generalNumber(m_values[i]);
    if (m_kind == Kind::Pie && !shownInPie(i)) return QString();
    return m_labels[i] + QLatin1Char(' ') + shareText(m_values[i], positiveTotal());
}

// -------------------------------------------------------------------- DBChart

DBChart::DBChart(QWidget* parent) : QWidget(parent) {
    // The chart view takes ownership of the chart, so it is not deleted separately.
    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chart->legend()->setVisible(true);
    m_chart->setBackgroundRoundness(0);
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The marks are placed from the plot area and must follow when it changes. There are none for
    // a pie or after clearDrawing.
    connect(m_chart, &QChart::plotAreaChanged, this, [this] {
        if (m_marks) m_marks->plotMoved();
    });
}

// Runs while the view and its chart still exist, as clearDrawing uses both the marks and the
// chart.
DBChart::~DBChart() { clearDrawing(); }

void DBChart::setTitleLine(int line, const QString& text) {
    while (m_title.size() <= line) m_title << QString();
    m_title[line] = text;
    QStringList html;
    for (const QString& t : m_title) html << t.toHtmlEscaped();
    m_chart->setTitle(html.join(QStringLiteral("<br>")));
}

void DBChart::setTitleStyle(const QColor& color, bool bold) {
    QFont f = m_chart->titleFont();
    f.setBold(bold);
    m_chart->setTitleFont(f);
    m_chart->setTitleBrush(color);
}

void DBChart::setBackColor(const QColor& color) { m_chart->setBackgroundBrush(color); }

// Only detaches the series and does not delete it. Without the disconnect, a series no longer
// shown would go on triggering redraws.
void DBChart::removeAllSeries() {
    if (m_series) disconnect(m_series, nullptr, this, nullptr);
    m_series = nullptr;
    clearDrawing();
}

// The chart shows one series at a time. Detaching first also prevents double connections when the
// same series is added again; null leaves the chart empty.
void DBChart::addSeries(ChartSeries* series) {
    removeAllSeries();
    m_series = series;
    if (series) {
        connect(series, &ChartSeries::changed, this, &DBChart::refresh);
        // At this point the series is already being destroyed, so the pointer is only dropped and
        // nothing is read from it.
        connect(series, &QObject::destroyed, this, [this] {
            m_series = nullptr;
            clearDrawing();
        });
    }
    refresh();
}

// Deletes the old series before creating the new one, so pointers to the old one kept outside the
// holder become invalid.
ChartSeries* DBChart::replaceSeries(ChartSeries*& holder, ChartSeries::Kind kind, QObject* owner) {
    releaseSeries(holder);
    holder = new ChartSeries(kind, owner);
    holder->setColorEachPoint(true);
    removeAllSeries();
    addSeries(holder);
    return holder;
}

void DBChart::releaseSeries(ChartSeries*& holder) {
    // The holder is cleared before the delete, so code reacting to the destruction finds null
    // there and not a dying object.
    ChartSeries* s = holder;
    holder = nullptr;
    delete s;
}

// Also remembers the choice, because each rebuild of a bar chart creates new axes.
void DBChart::setAxesVisible(bool on) {
    m_axesVisible = on;
    for (QAbstractAxis* a : m_chart->axes()) a->setVisible(on);
}

// The marks go first, as they hold a pointer to the series that removeAllSeries deletes. Removing
// an axis hands its ownership back, so it has to be deleted here.
void DBChart::clearDrawing() {
    delete m_marks;
    m_marks = nullptr;
    m_shown = nullptr;
    m_chart->removeAllSeries();
    for (QAbstractAxis* a : m_chart->axes()) {
        m_chart->removeAxis(a);
        delete a;
    }
}

void DBChart::refresh() {
    clearDrawing();
    if (!m_series) return;
    if (m_series->kind() == ChartSeries::Kind::Bar)
        buildBar();
    else
        buildPie();
}

void DBChart::buildBar() {
    const ChartSeries& s = *m_series;
    const int n = s.count();
    const bool named = n <= kMaxNamedBars;
    // With coloured points, 5 points give 5 sets, 40 give 16 and 5000 give 1; no points give none.
    const int sets = n == 0 ? 0 : (s.colorEachPoint() && named ? std::min(n, kPaletteSize) : 1);

    // One bar set per colour, stacked, so that every category shows the bar
    // of its own point; the others hold 0 there.
    auto* series = new QStackedBarSeries;
    series->setBarWidth(0.7);
    QVector<QList<qreal>> columns(sets, QList<qreal>(n, 0.0));
    // Starting at 0 keeps the base line of the bars within the axis range, even if the values are
    // all positive or all negative.
    double lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) {
        // With 20 points in 16 sets, point 17 goes to set 1, which then holds points 1 and 17.
        // Without points the loop does not run, so there is no modulo by 0.
        columns[i % sets][i] = s.value(i);
        lo = std::min(lo, s.value(i));
        hi = std::max(hi, s.value(i));
    }
    const bool ownSets = sets == n;  // each point has a set of its own: the legend names them
    for (int k = 0; k < sets; ++k) {
        auto* set = new QBarSet(ownSets ? s.label(k) : QString());
        set->setColor(s.colorEachPoint() ? kPalette[k % kPaletteSize] : kPalette[0]);
        set->setBorderColor(Qt::black);
        set->append(columns[k]);
        series->append(set);
    }
    columns.clear();
    m_chart->addSeries(series);
    m_shown = series;

    QAbstractAxis* x;
    if (named) {
        // The category axis keeps one of equal names: equal labels get a
        // different number of zero-width spaces, so each bar keeps its own.
        QStringList cats;
        cats.reserve(n);
        QHash<QString, int> seen;
        for (int i = 0; i < n; ++i) {
            const QString l = s.label(i);
            // k counts the earlier uses of this label. Three times "A" become "A", "A" with two
            // and "A" with three invisible characters; an empty label gets at least one, so its
            // category has a name.
            const int k = seen.value(l, 0);
            seen.insert(l, k + 1);
            cats << (k == 0 && !l.isEmpty() ? l : l + QString(k + 1, kZeroWidth));
        }
        auto* axis = new QBarCategoryAxis;
        axis->append(cats);
        x = axis;
    } else {
        auto* axis = new QValueAxis;
        // Bars are centred on their index, so half a unit on either side leaves room for the first
        // and last: 2000 points span -0.5 to 1999.5.
        axis->setRange(-0.5, n - 0.5);
        axis->setLabelsVisible(false);
        axis->setTickCount(2);
        x = axis;
    }
    m_chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);

    auto* y = new QValueAxis;
    bool whole = true;
    for (int i = 0; i < n && whole; ++i) whole = s.value(i) == std::floor(s.value(i));
    // Decimals are shown only if at least one value has a fraction.
    y->setLabelFormat(whole ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    // Happens without points or when all values are 0; an axis needs a range wider than nothing.
    if (hi == lo) hi = lo + 1;
    // The extra tenth leaves room for the marks above the tallest bar: 0 to 50 becomes 0 to 55
    // before the rounding to nice numbers.
    y->setRange(lo, hi + (hi - lo) * 0.1);
    y->applyNiceNumbers();
    if (whole && hi - lo < 5) y->setTickCount(int(hi - lo) + 2);
    m_chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    x->setVisible(m_axesVisible);
    y->setVisible(m_axesVisible);

    // Sets that share several points have no name, so their legend entries are hidden.
    for (QLegendMarker* m : m_chart->legend()->markers(series)) m->setVisible(ownSets);

    QVector<QPointF> anchors;
    QStringList texts;
    anchors.reserve(n);
    texts.reserve(n);
    for (int i = 0; i < n; ++i) {
        // The x value is the point's index, which is also its position on either kind of bottom
        // axis.
        anchors << QPointF(i, s.value(i));
        texts << s.markText(i);
    }
    m_marks = new ChartMarks(m_chart, series, std::move(anchors), std::move(texts));
}

// Points not shown in a pie are skipped, and the colour counter moves on only for drawn slices, so
// no colour is lost on a skipped point. m_marks stays null here.
void DBChart::buildPie() {
    const ChartSeries& s = *m_series;
    auto* series = new QPieSeries;
    int colour = 0;
    for (int i = 0; i < s.count(); ++i) {
        if (!s.shownInPie(i)) continue;
        auto* slice = new QPieSlice(s.markText(i), s.value(i));
        slice->setLabelVisible(true);
        if (s.colorEachPoint()) slice->setColor(kPalette[colour++ % kPaletteSize]);
        series->append(slice);
    }
    m_chart->addSeries(series);
    m_shown = series;
}

// Gives the names as they were before buildBar made them distinct. The result is empty for a pie
// and for a bar chart with too many points to name.
QStringList DBChart::categories() const {
    QStringList out;
    for (QAbstractAxis* a : m_chart->axes(Qt::Horizontal))
        if (auto* c = qobject_cast<QBarCategoryAxis*>(a))
            for (const QString& l : c->categories()) out << plainLabel(l);
    return out;
}

QStringList DBChart::markTexts() const {
    if (m_marks) return m_marks->texts();
    QStringList out;
    if (auto* pie = qobject_cast<QPieSeries*>(m_shown))
        for (QPieSlice* sl : pie->slices()) out << sl->label();
    return out;
}

// Resizes the live chart for the drawing and then restores it, so it must not be called while the
// chart itself is being painted.
void DBChart::render(QPainter* painter, const QRectF& target) {
    if (target.width() <= 0 || target.height() <= 0) return;
    // Laid out at a screen size of the target's shape, then scaled onto it,
    // so fonts keep their proportions on a printer's pixels.
    const QSizeF old = m_chart->size();
    // A target of 2000 by 1500 is laid out as 1000 by 750. The check above keeps the division from
    // meeting a width of 0.
    const QSizeF logical(1000, 1000 * target.height() / target.width());
    m_chart->resize(logical);
    // A resize alone leaves the layout pending; activating it places the plot area before the
    // scene is drawn.
    if (m_chart->layout()) m_chart->layout()->activate();
    if (m_marks) m_marks->plotMoved();
    m_chart->scene()->render(painter, target, QRectF(m_chart->scenePos(), logical));
    m_chart->resize(old);
    if (m_chart->layout()) m_chart->layout()->activate();
    if (m_marks) m_marks->plotMoved();
}

// --------------------------------------------------------- ChartPrintPreview

ChartPrintPreview::ChartPrintPreview(DBChart* chart, QWidget* parent) : QDialog(parent), m_chart(chart) {
    setObjectName(QStringLiteral("ChartPrintPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    // The preview widget does not own a printer passed to it, so the destructor deletes it.
    m_printer = new QPrinter(QPrinter::HighResolution);
    m_printer->setPageOrientation(QPageLayout::Landscape);
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("ChartPreview"));
    // Emitted for the preview and again for printing, so paper and screen come from the same code.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { paintPages(p); });
    auto* print = new QPushButton(QStringLiteral("打印"), this);
    print->setObjectName(QStringLiteral("PrintButton"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(print, &QPushButton::clicked, m_preview, &QPrintPreviewWidget::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bar = new QHBoxLayout;
    bar->addWidget(print);
    bar->addWidget(close);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);
    resize(900, 700);
}

ChartPrintPreview::~ChartPrintPreview() { delete m_printer; }

// Draws a single page, with the chart at the top and at most three quarters as high as wide: a
// page of 3000 by 2400 gives a chart of 3000 by 2250. If painting cannot start, nothing is drawn.
void ChartPrintPreview::paintPages(QPrinter* printer) {
    QPainter p(printer);
    if (!p.isActive()) return;
    const QRectF page(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size());
    QRectF target = page;
    if (target.height() > target.width() * 0.75) target.setHeight(target.width() * 0.75);
    m_chart->render(&p, target);
}

bool ChartPrintPreview::printToPdf(const QString& path) {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    // Takes over the orientation, paper size and margins currently set in the preview.
    pdf.setPageLayout(m_printer->pageLayout());
    // The painter inside paintPages ends on return, which completes the file before its existence
    // is checked.
    paintPages(&pdf);
    return QFileInfo::exists(path);
}

// The chart must not be null, and it must stay alive until the preview closes. It is repainted
// afterwards because rendering resized it for a while.
void previewChart(DBChart* chart, QWidget* parent) {
    ChartPrintPreview preview(chart, parent ? parent : chart->window());
    dialogs::showModal(&preview);
    chart->update();
    chart->repaint();
}
