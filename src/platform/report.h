#pragma once
#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class Dataset;
class QPainter;
class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class TMavoPreview;

// The font of every printed text: the first CJK family the system has.
QFont reportFont(qreal pointSize = 9, bool bold = false);

// What is printed of one label: its text and where and how it stands.
struct ReportText {
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
    qreal pointSize = 9;
    bool bold = false;
    int row = 0;
    int firstColumn = -1;
    int span = 1;
    QRectF rectMm;
};

// One text of a report layout: a title or summary label, or a column title.
// Layout objects keep them as named members (QRLabel2, ...), and the opener
// sets their texts before asking for a preview.
class ReportLabel : public QObject {
    Q_OBJECT
public:
    ReportLabel(const QString& name, const QString& text, Qt::Alignment align, QObject* parent);

    QString text() const { return m_t.text; }
    void setText(const QString& text) { m_t.text = text; }
    QString caption() const { return m_t.text; }
    void setCaption(const QString& text) { m_t.text = text; }

    // Horizontal placement within its extent (the band's width, or the
    // columns it is placed over).
    Qt::Alignment alignment() const { return m_t.align; }
    void setAlignment(Qt::Alignment align) { m_t.align = align & Qt::AlignHorizontal_Mask; }
    qreal pointSize() const { return m_t.pointSize; }
    void setPointSize(qreal pt) { m_t.pointSize = pt; }
    bool bold() const { return m_t.bold; }
    void setBold(bool bold) { m_t.bold = bold; }
    void setFont(qreal pt, bool bold) { m_t.pointSize = pt; m_t.bold = bold; }

    // The line of its band the label stands on (labels sharing a line are
    // drawn side by side).
    int row() const { return m_t.row; }
    void setRow(int row) { m_t.row = row; }
    // Places the label over `span` columns starting at `first` (0-based);
    // span 0 reaches up to the next column that has a text of its own.
    // first < 0 gives the whole width of the band.
    void setColumns(int first, int span = 1) { m_t.firstColumn = first; m_t.span = span; }
    int firstColumn() const { return m_t.firstColumn; }
    int columnSpan() const { return m_t.span; }
    // An explicit place in millimetres from the band's top left corner;
    // it overrides the row and the columns while it is valid.
    void setGeometryMm(const QRectF& rect) { m_t.rectMm = rect; }
    QRectF geometryMm() const { return m_t.rectMm; }
    const ReportText& spec() const { return m_t; }

private:
    ReportText m_t;
};

// The prepared pages of one print: the label texts and the rows of the
// dataset as they were when it was taken, so that later changes of the
// layout or the data leave it untouched. Pagination is measured on the
// device it is printed on.
class ReportDocument {
public:
    using Text = ReportText;

    QString caption() const { return m_caption; }
    QPageLayout pageLayout() const { return m_layout; }
    int rowCount() const { return m_rows.size(); }
    int columnCount() const { return m_headers.size(); }
    // Texts of a row and of the summary cells as they are printed.
    QStringList rowTexts(int row) const { return m_rows.value(row); }

    // Lays the pages out for the device's paint rect; returns the page count
    // (at least 1: an empty report still prints its page).
    int paginate(QPagedPaintDevice* device);
    int pageCount() const { return m_pages.size(); }
    // Draws page `page` (1-based) as laid out by the last paginate(); the
    // painter's origin is the paint rect's top left corner in device pixels.
    void render(QPainter& painter, int page) const;
    // Prints on the printer as it is set up, honouring its page range and copies.
    bool print(QPrinter* printer);
    // Writes every page to a PDF file with the layout's page setup.
    bool writePdf(const QString& path);

private:
    friend class Report;
    struct Page {
        int firstRow = 0;
        int rowCount = 0;
        bool title = false;
        bool summary = false;
    };
    struct Geometry {
        qreal dpi = 0;
        QSizeF size;        // paint rect in device pixels
        QVector<qreal> x;   // left edge of each column, plus the right edge
        qreal pad = 0;
        qreal titleHeight = 0, headerHeight = 0, rowHeight = 0, summaryHeight = 0, footerHeight = 0;
        QVector<qreal> titleRows, summaryRows;  // height of each band line
    };
    QFont font(qreal pt, bool bold) const;
    qreal px(qreal mm) const { return mm * m_geo.dpi / 25.4; }
    qreal lineHeight(qreal pt, bool bold) const;
    QVector<qreal> bandRows(const QVector<Text>& texts) const;
    qreal bandHeight(const QVector<Text>& texts, const QVector<qreal>& rows) const;
    QRectF textRect(const Text& t, const QVector<Text>& band, const QVector<qreal>& rows, qreal top) const;
    void drawBand(QPainter& p, const QVector<Text>& texts, const QVector<qreal>& rows, qreal top) const;
    void drawRowCells(QPainter& p, const QStringList& texts, qreal top) const;

    QString m_caption;
    QPageLayout m_layout;
    bool m_framed = true;
    QVector<Text> m_title;
    QVector<Text> m_headers;          // one per column
    QVector<qreal> m_widths;          // relative widths
    QVector<Qt::Alignment> m_aligns;  // detail alignment per column
    QVector<QStringList> m_rows;
    QVector<Text> m_summary;          // column cells (row 0) and summary labels
    QVector<Page> m_pages;
    Geometry m_geo;
};

// A report layout: title band, column-header band, detail band over a
// dataset's fields, summary band and a page footer with the page number.
// Layout classes derive from it and keep their labels as public members.
class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    // The layout's caption (the printed document's name).
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation o) { m_orientation = o; }
    // A4 in the layout's orientation with 10 mm margins.
    QPageLayout pageLayout() const;
    // Column titles and detail cells in ruled boxes (the default).
    void setFramed(bool framed) { m_framed = framed; }
    bool framed() const { return m_framed; }

    // Title band. row < 0 puts the label on a line of its own below the others.
    ReportLabel* addTitleLabel(const QString& name, const QString& text, Qt::Alignment align = Qt::AlignHCenter,
                               int row = -1);
    // Summary band, printed once after the last row. Row 0 is the line of
    // the sums and column texts; row < 0 opens a new line below the others.
    ReportLabel* addSummaryLabel(const QString& name, const QString& text, Qt::Alignment align = Qt::AlignLeft,
                                 int row = -1);
    // Any label of the layout by its objectName (nullptr when absent).
    ReportLabel* label(const QString& name) const;

    void setDataset(Dataset* dataset) { m_dataset = dataset; }
    Dataset* dataset() const { return m_dataset; }

    // Detail columns: the title, the field shown, a relative width (the
    // columns share the paint width in proportion) and the alignment of the
    // values (0: numbers right, other values left). headerName names the
    // title's label when the opener changes it. Returns the column's index.
    int addColumn(const QString& title, const QString& field, qreal width = 100, Qt::Alignment align = {},
                  const QString& headerName = QString());
    int columnCount() const { return m_columns.size(); }
    int columnOf(const QString& field) const;  // -1 when no column shows it
    ReportLabel* columnHeader(int column) const;
    QString columnField(int column) const;
    void setColumnField(int column, const QString& field);

    // Summary cells under the columns: the sum of a field, or a fixed text
    // such as dashes or "合计：".
    void addSum(const QString& field);  // under the column that shows the field
    void setSum(int column, const QString& field);
    void setSummaryText(int column, const QString& text);
    void clearSummaryCell(int column);
    // Places a label (typically "记录数：" + count, set by the opener) on the
    // line of the sums, starting under `column` and reaching to the next cell
    // that has a text.
    void setCountLabel(ReportLabel* label, int column = 0);
    ReportLabel* countLabel() const { return m_countLabel; }

    // Takes a snapshot of the labels and the dataset's visible rows.
    // Throws DbError when a column or sum names a field the dataset lacks.
    std::shared_ptr<ReportDocument> snapshot() const;

    // Prepares the pages for the device and returns the page count;
    // render() then draws one of them (1-based) with a painter on that device.
    int prepare(QPagedPaintDevice* device);
    void render(QPainter& painter, int page) const;
    int pageCount() const;

    bool printToPdf(const QString& path) const;
    // Prints on the printer in the layout's page setup.
    bool print(QPrinter* printer) const;
    // Opens a new preview window on a snapshot of its own; a preview opened
    // while a modal window is up belongs to that window, so both stay usable.
    // The engine only prepares pages: this is defined beside the preview
    // window (core/mavopreview.cpp), which shows them.
    TMavoPreview* preview();

private:
    struct Column {
        ReportLabel* header = nullptr;
        QString field;
        qreal width = 100;
        Qt::Alignment align;
        enum class Cell { None, Text, Sum } cell = Cell::None;
        QString cellText;  // the fixed text, or the field summed
    };
    ReportDocument::Text textOf(const ReportLabel* label) const;

    QString m_caption;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    bool m_framed = true;
    QVector<ReportLabel*> m_titleLabels;
    QVector<ReportLabel*> m_summaryLabels;
    ReportLabel* m_countLabel = nullptr;
    QVector<Column> m_columns;
    Dataset* m_dataset = nullptr;
    std::shared_ptr<ReportDocument> m_prepared;
};
