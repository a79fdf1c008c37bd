/*
 * Turns a report layout and its dataset into pages and draws them on a printer, into a PDF or with
 * a painter the caller supplies. Report collects labels, columns and summary cells; snapshot()
 * copies them, with the rows already formatted as text, into a ReportDocument. There paginate()
 * has to run before render(): it fills the geometry in device pixels and the page list, and
 * render() only reads them. print() and writePdf() paginate for their own device first, while
 * prepare() keeps a paginated snapshot for Report::render().
 */
#include "platform/report.h"

#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/values.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

QFont reportFont(qreal pointSize, bool bold) {
    // Resolved once: the families are looked up in the font database only
    // the first time, every later font reuses the choice.
    static const QStringList families = [] {
        const QStringList wanted{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                                 QStringLiteral("宋体"), QStringLiteral("SimSun")};
        // Installed families go first in the order of preference, the others after them, so the
        // list is never empty. With only SimSun installed it starts with SimSun, followed by the
        // other three.
        QStringList present;
        const QStringList installed = QFontDatabase::families();
        for (const QString& f : wanted)
            if (installed.contains(f, Qt::CaseInsensitive)) present << f;
        for (const QString& f : wanted)
            if (!present.contains(f)) present << f;
        return present;
    }();
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// ---------------------------------------------------------------- labels

ReportLabel::ReportLabel(const QString& name, const QString& text, Qt::Alignment align, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
    m_t.text = text;
    // Vertical flags are dropped because the drawing code adds AlignVCenter itself; an alignment
    // with no horizontal part becomes left.
    m_t.align = align & Qt::AlignHorizontal_Mask;
    if (!m_t.align) m_t.align = Qt::AlignLeft;
}

// ---------------------------------------------------------------- document

namespace {

constexpr qreal kCellPadMm = 1.0;     // text inset inside a cell
constexpr qreal kCellVPadMm = 0.8;    // above and below a line of cells
constexpr qreal kBandLinePadMm = 1.2; // between lines of the title and summary bands
constexpr qreal kBandGapMm = 2.0;     // below the title band, above the summary band
constexpr qreal kRuleMm = 0.2;        // width of the cell frames

}  // namespace

QFont ReportDocument::font(qreal pt, bool bold) const {
    // Sized in device pixels of the layout so that the same pages draw alike
    // on the printer, in a PDF and scaled in the preview.
    QFont f = reportFont(pt, bold);
    // A point is 1/72 inch, so 9 pt at 1200 dpi is 9 * 1200 / 72 = 150 pixels. The pixel size
    // replaces the point size set by reportFont(), and it is kept at 1 or more because Qt does not
    // accept a size of 0.
    f.setPixelSize(std::max(1, int(std::lround(pt * m_geo.dpi / 72.0))));
    return f;
}

qreal ReportDocument::lineHeight(qreal pt, bool bold) const {
    return QFontMetricsF(font(pt, bold)).height();
}

// Heights of a band's lines, indexed by row; texts placed by a valid rectangle are left out. A row
// without texts stays 0 high, so texts on rows 0 and 2 give {h0, 0, h2}. Rows are used as indexes
// and must not be negative, which textOf() ensures.
QVector<qreal> ReportDocument::bandRows(const QVector<Text>& texts) const {
    int last = -1;
    for (const Text& t : texts)
        if (!t.rectMm.isValid()) last = std::max(last, t.row);
    QVector<qreal> rows(last + 1, 0.0);
    for (const Text& t : texts)
        if (!t.rectMm.isValid())
            rows[t.row] = std::max(rows[t.row], lineHeight(t.pointSize, t.bold) + px(kBandLinePadMm));
    return rows;
}

// The larger of the stacked lines and the lowest rectangle edge, since both start at the band's
// top and are not added together. Lines of 100 px in total and a rectangle ending at 140 px give
// 140.
qreal ReportDocument::bandHeight(const QVector<Text>& texts, const QVector<qreal>& rows) const {
    qreal h = 0;
    for (qreal r : rows) h += r;
    for (const Text& t : texts)
        if (t.rectMm.isValid()) h = std::max(h, px(t.rectMm.bottom()));
    return h;
}

// Rebuilds the geometry and the pages from nothing, so one document can be laid out again for
// another device. The resolution has to be set first, because px() and font() read it for every
// measurement that follows.
int ReportDocument::paginate(QPagedPaintDevice* device) {
    m_geo = Geometry();
    m_geo.dpi = device->logicalDpiY();
    m_geo.size = device->pageLayout().paintRectPixels(device->logicalDpiY()).size();
    // A device that reports no usable resolution or size is laid out in points, 72 to the inch,
    // from the document's own page layout.
    if (m_geo.dpi <= 0 || m_geo.size.isEmpty()) {
        m_geo.dpi = 72;
        m_geo.size = m_layout.paintRect(QPageLayout::Point).size();
    }

    // Columns share the paint width in proportion to their widths.
    qreal total = 0;
    // Negative widths count as 0. Widths 100, 100 and 200 on a paint width of 4000 px give the
    // edges 0, 1000, 2000 and 4000; if all widths are 0, every column is 0 wide.
    for (qreal w : m_widths) total += std::max<qreal>(w, 0);
    m_geo.x.clear();
    qreal x = 0;
    m_geo.x << 0;
    for (qreal w : m_widths) {
        x += total > 0 ? std::max<qreal>(w, 0) / total * m_geo.size.width() : 0;
        m_geo.x << x;
    }

    m_geo.pad = px(kCellPadMm);
    // Detail rows are one line of 9 pt each and equally high, which lets the rows per page be
    // found by a division below.
    m_geo.rowHeight = lineHeight(9, false) + 2 * px(kCellVPadMm);
    qreal header = 0;
    for (const Text& t : m_headers) header = std::max(header, lineHeight(t.pointSize, t.bold));
    m_geo.headerHeight = m_headers.isEmpty() ? 0 : header + 2 * px(kCellVPadMm);
    m_geo.titleRows = bandRows(m_title);
    m_geo.titleHeight = bandHeight(m_title, m_geo.titleRows);
    // The gap is part of the band's height, so an empty band takes no room at all. The summary
    // band has its gap above the texts instead, and render() steps over it.
    if (m_geo.titleHeight > 0) m_geo.titleHeight += px(kBandGapMm);
    m_geo.summaryRows = bandRows(m_summary);
    m_geo.summaryHeight = bandHeight(m_summary, m_geo.summaryRows);
    if (m_geo.summaryHeight > 0) m_geo.summaryHeight += px(kBandGapMm);
    m_geo.footerHeight = lineHeight(9, false) + px(kBandGapMm);

    const qreal avail = m_geo.size.height() - m_geo.footerHeight;
    m_pages.clear();
    const int n = m_rows.size();
    int row = 0;
    bool first = true;
    // Each pass lays out one page. Column titles take room on every page, the title band only on
    // the first. The loop ends when all rows are placed, which for an empty dataset is after the
    // first pass, with a page of 0 rows.
    for (;;) {
        Page pg;
        // y is the height used so far. With avail 1000, y 100 and rows of 40, floor(900 / 40) lets
        // 22 rows fit; the added 1e-9 keeps a quotient that rounding left just under a whole
        // number from losing a row.
        qreal y = m_geo.headerHeight;
        if (first) {
            pg.title = true;
            y += m_geo.titleHeight;
        }
        // Always at least one row per page, so an oversized band cannot stall.
        const int fit = std::max(1, int(std::floor((avail - y) / m_geo.rowHeight + 1e-9)));
        pg.firstRow = row;
        pg.rowCount = std::min(fit, n - row);
        row += pg.rowCount;
        y += pg.rowCount * m_geo.rowHeight;
        first = false;
        if (row >= n) {
            // The summary goes under the last rows if it fits there, otherwise on a page of its
            // own whose row range is empty. rowCount is 0 only for an empty report, which keeps
            // its summary on the single page whatever its height.
            if (y + m_geo.summaryHeight <= avail + 1e-6 || pg.rowCount == 0) {
                pg.summary = true;
                m_pages << pg;
            } else {
                m_pages << pg;
                Page tail;
                tail.firstRow = n;
                tail.summary = true;
                m_pages << tail;
            }
            break;
        }
        m_pages << pg;
    }
    return m_pages.size();
}

// Finds the place of a band text by three rules in turn: its millimetre rectangle if valid, the
// whole paint width if its first column is not one of the report's, else the columns it starts at
// and spans.
QRectF ReportDocument::textRect(const Text& t, const QVector<Text>& band, const QVector<qreal>& rows,
                                qreal top) const {
    if (t.rectMm.isValid())
        return QRectF(px(t.rectMm.left()), top + px(t.rectMm.top()), px(t.rectMm.width()), px(t.rectMm.height()));
    qreal y = top;
    for (int r = 0; r < t.row && r < rows.size(); ++r) y += rows[r];
    const qreal h = t.row < rows.size() ? rows[t.row] : 0;
    const int cols = m_geo.x.size() - 1;
    // This also catches a report without columns, where cols is 0 and x holds a single edge.
    if (t.firstColumn < 0 || t.firstColumn >= cols) return QRectF(0, y, m_geo.size.width(), h);
    int end = t.firstColumn + std::max(1, t.span);
    if (t.span <= 0) {
        // Reaches over the following columns that have no text of their own.
        end = t.firstColumn + 1;
        // With five columns and texts starting at 0 and 3 on the same row, the first one stops at
        // 3 and covers columns 0 to 2. With nothing to its right it runs to the last column.
        while (end < cols) {
            const bool taken = std::any_of(band.begin(), band.end(), [&](const Text& o) {
                return &o != &t && !o.rectMm.isValid() && o.row == t.row && o.firstColumn == end;
            });
            if (taken) break;
            ++end;
        }
    }
    // A span that reaches past the last column ends at the right edge; x has cols + 1 entries, so
    // x[cols] is valid.
    end = std::min(end, cols);
    return QRectF(m_geo.x[t.firstColumn], y, m_geo.x[end] - m_geo.x[t.firstColumn], h);
}

void ReportDocument::drawBand(QPainter& p, const QVector<Text>& texts, const QVector<qreal>& rows, qreal top) const {
    for (const Text& t : texts) {
        const QRectF r = textRect(t, texts, rows, top).adjusted(m_geo.pad, 0, -m_geo.pad, 0);
        p.setFont(font(t.pointSize, t.bold));
        // In a column narrower than twice the padding the width is negative here, so eliding gets
        // at least 1 px.
        const QString s = QFontMetricsF(p.font()).elidedText(t.text, Qt::ElideRight, std::max<qreal>(r.width(), 1));
        p.drawText(r, int(t.align | Qt::AlignVCenter) | Qt::TextSingleLine, s);
    }
}

void ReportDocument::drawRowCells(QPainter& p, const QStringList& texts, qreal top) const {
    const int cols = m_geo.x.size() - 1;
    const qreal height = m_geo.rowHeight;
    p.setFont(font(9, false));
    const QFontMetricsF fm(p.font());
    for (int c = 0; c < cols; ++c) {
        const QRectF cell(m_geo.x[c], top, m_geo.x[c + 1] - m_geo.x[c], height);
        if (m_framed) p.drawRect(cell);
        const QRectF r = cell.adjusted(m_geo.pad, 0, -m_geo.pad, 0);
        // value() gives an empty string past the end of the list, so a short row still gets all
        // its frames.
        const QString s = fm.elidedText(texts.value(c), Qt::ElideRight, std::max<qreal>(r.width(), 1));
        p.drawText(r, int(m_aligns.value(c, Qt::AlignLeft) | Qt::AlignVCenter) | Qt::TextSingleLine, s);
    }
}

// Changes nothing in the document, so pages can be drawn in any order and more than once. A page
// number outside the list, as before any paginate(), draws nothing.
void ReportDocument::render(QPainter& p, int page) const {
    if (page < 1 || page > m_pages.size()) return;
    const Page& pg = m_pages[page - 1];
    p.save();
    QPen pen(Qt::black);
    // At 96 dpi 0.2 mm is about 0.76 px, so the rule is widened to 1 px there; at 1200 dpi it is
    // about 9.4 px.
    pen.setWidthF(std::max<qreal>(px(kRuleMm), 1));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    // y moves down by the same heights that paginate() added up. A change to one has to be made in
    // the other, or rows run into the footer.
    qreal y = 0;
    if (pg.title) {
        drawBand(p, m_title, m_geo.titleRows, y);
        y += m_geo.titleHeight;
    }
    if (!m_headers.isEmpty()) {
        const int cols = m_headers.size();
        for (int c = 0; c < cols && c + 1 < m_geo.x.size(); ++c) {
            const Text& h = m_headers[c];
            const QRectF cell(m_geo.x[c], y, m_geo.x[c + 1] - m_geo.x[c], m_geo.headerHeight);
            if (m_framed) p.drawRect(cell);
            p.setFont(font(h.pointSize, h.bold));
            const QRectF r = cell.adjusted(m_geo.pad, 0, -m_geo.pad, 0);
            const QString s = QFontMetricsF(p.font()).elidedText(h.text, Qt::ElideRight, std::max<qreal>(r.width(), 1));
            p.drawText(r, int(h.align | Qt::AlignVCenter) | Qt::TextSingleLine, s);
        }
        y += m_geo.headerHeight;
    }
    for (int i = 0; i < pg.rowCount; ++i) {
        drawRowCells(p, m_rows[pg.firstRow + i], y);
        y += m_geo.rowHeight;
    }
    // The band follows the last row directly instead of standing at the foot of the page.
    if (pg.summary && m_geo.summaryHeight > 0) drawBand(p, m_summary, m_geo.summaryRows, y + px(kBandGapMm));

    p.setFont(font(9, false));
    // This strip is the height paginate() held back from every page, so detail rows end above it.
    const QRectF footer(0, m_geo.size.height() - m_geo.footerHeight, m_geo.size.width(), m_geo.footerHeight);
    p.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
               QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(m_pages.size()));
    p.restore();
}

bool ReportDocument::print(QPrinter* printer) {
    if (!printer) return false;
    const int count = paginate(printer);
    int from = 1, to = count;
    // A bound of 0 means it was not set. With 5 pages, a range of 2 to 9 prints pages 2 to 5, and
    // 7 to 9 leaves nothing to print and returns false.
    if (printer->printRange() == QPrinter::PageRange) {
        if (printer->fromPage() > 0) from = std::max(1, printer->fromPage());
        if (printer->toPage() > 0) to = std::min(count, printer->toPage());
    }
    if (from > to) return false;
    // Where the printer cannot make copies itself they are printed one after another.
    const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, printer->copyCount());
    QPainter p;
    if (!p.begin(printer)) return false;
    // begin() already opens the first page, so newPage() is called before every page except that
    // one. The flag is not reset between copies, so the second copy starts on a new page too.
    bool first = true;
    for (int c = 0; c < copies; ++c) {
        for (int page = from; page <= to; ++page) {
            if (!first) printer->newPage();
            first = false;
            render(p, page);
        }
    }
    return p.end();
}

bool ReportDocument::writePdf(const QString& path) {
    QPdfWriter writer(path);
    // Page setup and resolution are set before paginate(), which measures the writer as it stands
    // at that moment.
    writer.setPageLayout(m_layout);
    writer.setResolution(1200);  // as the preview's printer, so both lay the pages out alike
    writer.setTitle(m_caption);
    writer.setCreator(QStringLiteral("Qelvo"));
    const int count = paginate(&writer);
    QPainter p;
    if (!p.begin(&writer)) return false;
    for (int page = 1; page <= count; ++page) {
        if (page > 1) writer.newPage();
        render(p, page);
    }
    return p.end();
}

// ---------------------------------------------------------------- layout

Report::Report(QObject* parent) : QObject(parent) {}

Report::~Report() = default;

QPageLayout Report::pageLayout() const {
    return QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// One past the highest row in use; gaps are not filled, so rows 0 and 3 give 4. Labels placed by
// rectangle do not count, and an empty list gives 0.
static int nextRow(const QVector<ReportLabel*>& labels) {
    int row = -1;
    for (const ReportLabel* l : labels)
        if (!l->geometryMm().isValid()) row = std::max(row, l->row());
    return row + 1;
}

ReportLabel* Report::addTitleLabel(const QString& name, const QString& text, Qt::Alignment align, int row) {
    // The report as QObject parent deletes the label with itself and lets label() find it by name.
    auto* l = new ReportLabel(name, text, align, this);
    l->setRow(row < 0 ? nextRow(m_titleLabels) : row);
    m_titleLabels << l;
    return l;
}

ReportLabel* Report::addSummaryLabel(const QString& name, const QString& text, Qt::Alignment align, int row) {
    auto* l = new ReportLabel(name, text, align, this);
    // Line 0 is kept for the sums and the count, which may be added later;
    // an empty line takes no room.
    l->setRow(row < 0 ? std::max(1, nextRow(m_summaryLabels)) : row);
    m_summaryLabels << l;
    return l;
}

ReportLabel* Report::label(const QString& name) const {
    // Column titles added without a headerName share the empty name, so it cannot single out a
    // label.
    if (name.isEmpty()) return nullptr;
    return findChild<ReportLabel*>(name, Qt::FindDirectChildrenOnly);
}

int Report::addColumn(const QString& title, const QString& field, qreal width, Qt::Alignment align,
                      const QString& headerName) {
    Column c;
    c.header = new ReportLabel(headerName, title, Qt::AlignHCenter, this);
    c.field = field;
    c.width = width;
    // An alignment of 0 is kept as it is; snapshot() then chooses the side from the field's type
    // or values. The title itself is centred either way.
    c.align = align & Qt::AlignHorizontal_Mask;
    m_columns << c;
    return m_columns.size() - 1;
}

// Ignores case; when several columns show the field, the first one is returned.
int Report::columnOf(const QString& field) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

ReportLabel* Report::columnHeader(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns[column].header : nullptr;
}

QString Report::columnField(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
}

void Report::setColumnField(int column, const QString& field) {
    if (column >= 0 && column < m_columns.size()) m_columns[column].field = field;
}

// Throws here when no column shows the field, but whether the dataset has it is only checked by
// snapshot().
void Report::addSum(const QString& field) {
    const int c = columnOf(field);
    if (c < 0) throw DbError(QStringLiteral("报表没有显示字段 [%1] 的列").arg(field));
    setSum(c, field);
}

// The summed field may differ from the one the column shows. A column has one summary cell, so the
// last call of setSum(), setSummaryText() or clearSummaryCell() decides what it holds; an index
// out of range is ignored.
void Report::setSum(int column, const QString& field) {
    if (column < 0 || column >= m_columns.size()) return;
    m_columns[column].cell = Column::Cell::Sum;
    m_columns[column].cellText = field;
}

void Report::setSummaryText(int column, const QString& text) {
    if (column < 0 || column >= m_columns.size()) return;
    m_columns[column].cell = Column::Cell::Text;
    m_columns[column].cellText = text;
}

void Report::clearSummaryCell(int column) {
    if (column < 0 || column >= m_columns.size()) return;
    m_columns[column].cell = Column::Cell::None;
    m_columns[column].cellText.clear();
}

void Report::setCountLabel(ReportLabel* label, int column) {
    if (!label) return;
    if (!m_summaryLabels.contains(label)) {
        // A title label moves to the summary band; left in both lists it would be printed twice.
        m_titleLabels.removeAll(label);
        m_summaryLabels << label;
    }
    label->setRow(0);
    // Span 0 lets the label run over columns without a summary cell: starting at 0 with the first
    // sum under column 3, it covers columns 0 to 2.
    label->setColumns(column, 0);
    m_countLabel = label;
}

ReportDocument::Text Report::textOf(const ReportLabel* label) const {
    ReportDocument::Text t = label->spec();
    t.row = std::max(0, t.row);
    return t;
}

namespace {

// Names are compared exactly, case included; any other type counts as not numeric.
bool isNumericType(const QString& type) {
    return type == QLatin1String("MONEY") || type == QLatin1String("NUMBER") || type == QLatin1String("INTEGER") ||
           type == QLatin1String("REAL") || type == QLatin1String("INT") || type == QLatin1String("DOUBLE") ||
           type == QLatin1String("FLOAT");
}

// Formats one value by the declared type of its field, and by the value's own type when it is a
// double. Null prints as an empty cell, not as 0.
QString cellText(const QVariant& v, const QString& type) {
    if (v.isNull()) return QString();
    if (type == QLatin1String("DATETIME")) return values::displayDateTime(v.toString());
    if (type == QLatin1String("YESNO")) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        // Any whole number except 0 prints 是, -1 as well as 1; a value that does not convert to a
        // number keeps its own text.
        if (ok) return n ? QStringLiteral("是") : QStringLiteral("否");
        return v.toString();
    }
    if (v.typeId() == QMetaType::Double || type == QLatin1String("MONEY") || type == QLatin1String("NUMBER")) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A MONEY or NUMBER value that does not convert falls through and is printed as its plain
        // text.
        if (ok) return values::generalNumber(d);
    }
    return v.toString();
}

}  // namespace

// The document receives copies and finished strings, so it needs neither the report nor the
// dataset afterwards. Headers, widths, alignments, fields and types are parallel lists that share
// the column index and must be filled in the same order.
std::shared_ptr<ReportDocument> Report::snapshot() const {
    auto doc = std::make_shared<ReportDocument>();
    doc->m_caption = m_caption;
    doc->m_layout = pageLayout();
    doc->m_framed = m_framed;
    for (const ReportLabel* l : m_titleLabels) doc->m_title << textOf(l);

    // Without an active dataset the report prints with no rows, and fieldOf() returns -1 for every
    // name instead of throwing.
    const Dataset* ds = m_dataset && m_dataset->active() ? m_dataset : nullptr;
    auto fieldOf = [ds](const QString& name) {
        if (!ds) return -1;
        const int i = ds->fieldIndex(name);
        if (i < 0) throw DbError(QStringLiteral("报表字段 [%1] 不在数据集 %2 中").arg(name, ds->objectName()));
        return i;
    };

    QVector<int> fields;
    QVector<QString> types;
    for (const Column& c : m_columns) {
        ReportDocument::Text h = textOf(c.header);
        h.firstColumn = -1;
        doc->m_headers << h;
        doc->m_widths << c.width;
        const int f = fieldOf(c.field);
        fields << f;
        types << (f >= 0 ? ds->fieldType(f) : QString());
    }
    const int rows = ds ? ds->recordCount() : 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        Qt::Alignment a = m_columns[c].align;
        if (!a) {
            bool numeric = isNumericType(types[c]);
            // When the dataset gives no type, the first value that is not null decides: 12.5 sets
            // the column right, a text sets it left, and a column of nulls stays left. An
            // alignment given to addColumn() skips this search.
            if (!numeric && types[c].isEmpty() && fields[c] >= 0) {
                for (int r = 0; r < rows; ++r) {
                    const QVariant v = ds->valueAt(r, fields[c]);
                    if (v.isNull()) continue;
                    numeric = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
                              v.typeId() == QMetaType::Int;
                    break;
                }
            }
            a = numeric ? Qt::AlignRight : Qt::AlignLeft;
        }
        doc->m_aligns << a;
    }
    doc->m_rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        line.reserve(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c)
            line << (fields[c] >= 0 ? cellText(ds->valueAt(r, fields[c]), types[c]) : QString());
        doc->m_rows << line;
    }

    // Summary: the cells under the columns on line 0, then the labels.
    for (int c = 0; c < m_columns.size(); ++c) {
        const Column& col = m_columns[c];
        if (col.cell == Column::Cell::None) continue;
        ReportDocument::Text t;
        t.row = 0;
        t.firstColumn = c;
        t.span = 1;
        t.align = doc->m_aligns[c];
        if (col.cell == Column::Cell::Text) {
            t.text = col.cellText;
        } else {
            // Without an active dataset f is -1, but rows is then 0, so it is never used as an
            // index and the sum is 0.
            const int f = fieldOf(col.cellText);
            double sum = 0;
            for (int r = 0; r < rows; ++r) {
                const QVariant v = ds->valueAt(r, f);
                // Adds the raw values, not the printed texts; a value that is not a number adds 0.
                // Rounding is applied once, to the total.
                if (!v.isNull()) sum += v.toDouble();
            }
            t.text = values::generalNumber(values::roundMoney(sum));
            t.align = Qt::AlignRight;
        }
        doc->m_summary << t;
    }
    // Cells and labels share one list so that textRect() sees the cells as taken and ends a count
    // label in front of them.
    for (const ReportLabel* l : m_summaryLabels) doc->m_summary << textOf(l);
    return doc;
}

// Keeps the snapshot for render() and pageCount(); print() and printToPdf() take their own and
// leave it alone. With a null device the snapshot is still replaced, but it has no pages, so 0 is
// returned and render() draws nothing.
int Report::prepare(QPagedPaintDevice* device) {
    m_prepared = snapshot();
    return device ? m_prepared->paginate(device) : 0;
}

void Report::render(QPainter& painter, int page) const {
    if (m_prepared) m_prepared->render(painter, page);
}

int Report::pageCount() const { return m_prepared ? m_prepared->pageCount() : 0; }

bool Report::printToPdf(const QString& path) const { return snapshot()->writePdf(path); }

bool Report::print(QPrinter* printer) const {
    if (!printer) return false;
    // Set before the document paginates, because the pages are measured from the printer's paint
    // rect.
    printer->setPageLayout(pageLayout());
    printer->setDocName(m_caption);
    return snapshot()->print(printer);
}
