#pragma once
#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class Dataset;
class QAbstractSeries;
class QChart;
class QChartView;
class QPainter;
class QPrinter;
class QPrintPreviewWidget;
class QRectF;
class ChartMarks;

// The data of a chart's one series: a bar or a pie over a dataset's label
// and value columns, every row in query order. The window that creates it
// owns it; DBChart only shows it (and lets go when it is destroyed).
class ChartSeries : public QObject {
    Q_OBJECT
public:
    enum class Kind { Bar, Pie };
    enum class Marks { Value, LabelAndPercent };

    ChartSeries(Kind kind, QObject* owner);

    Kind kind() const { return m_kind; }
    void setColorEachPoint(bool on) { m_colorEach = on; emit changed(); }
    bool colorEachPoint() const { return m_colorEach; }
    void setMarks(Marks marks) { m_marks = marks; emit changed(); }
    Marks marks() const { return m_marks; }

    // Reads every row of the open dataset (through its filter), the label as
    // the grid shows it and the value as a number (NULL as 0). A closed
    // dataset gives no points.
    void setDataSource(Dataset* ds, const QString& labelField, const QString& valueField);
    void setPoints(const QStringList& labels, const QVector<double>& values);

    int count() const { return int(m_values.size()); }
    QString label(int i) const { return m_labels.value(i); }
    double value(int i) const { return m_values.value(i); }
    // What the mark of point i shows: the value for bars; the label and its
    // share of the positive total for pies ("" for a slice left out).
    QString markText(int i) const;
    // A pie shows only the points whose value is above 0.
    bool shownInPie(int i) const { return m_values.value(i) > 0; }
    double positiveTotal() const;

signals:
    void changed();

private:
    Kind m_kind;
    bool m_colorEach = false;
    Marks m_marks;
    QStringList m_labels;
    QVector<double> m_values;
};

// The chart control: title lines, one series at a time, axes, a legend at
// the bottom, and painting onto any painter for printing. Qt Charts has no
// 3D walls; the wall settings are kept and drawn as flat walls.
class DBChart : public QWidget {
    Q_OBJECT
public:
    explicit DBChart(QWidget* parent = nullptr);
    ~DBChart() override;

    QStringList title() const { return m_title; }
    void setTitleLine(int line, const QString& text);
    QString titleLine(int line) const { return m_title.value(line); }
    void setTitleStyle(const QColor& color, bool bold);
    void setBackColor(const QColor& color);

    // Takes every series off the chart (none is deleted).
    void removeAllSeries();
    void addSeries(ChartSeries* series);
    // The series shown, or nullptr.
    ChartSeries* series() const { return m_series; }
    int seriesCount() const { return m_series ? 1 : 0; }

    // The window's usual run: deletes 'holder' (the window's ChartSeries),
    // makes a new series of that kind owned by 'owner', one colour per
    // point, takes all series off and shows it. Returns the new series.
    ChartSeries* replaceSeries(ChartSeries*& holder, ChartSeries::Kind kind, QObject* owner);
    // Deletes the window's series and sets it to none (closing a window).
    static void releaseSeries(ChartSeries*& holder);

    void setAxesVisible(bool on);
    bool axesVisible() const { return m_axesVisible; }
    // Stand-ins of the 3D settings: flags only, drawn flat.
    void setView3DOrthogonal(bool on) { m_orthogonal = on; }
    bool view3DOrthogonal() const { return m_orthogonal; }
    void setView3DWalls(bool on) { m_walls = on; }
    bool view3DWalls() const { return m_walls; }
    void setBackWallFrameVisible(bool on) { m_backFrame = on; }
    bool backWallFrameVisible() const { return m_backFrame; }

    // Draws the whole chart into 'target' of the painter's device.
    void render(QPainter* painter, const QRectF& target);
    // The points drawn, as the chart shows them (tests and printing).
    QChart* chart() const { return m_chart; }
    QAbstractSeries* shownSeries() const { return m_shown; }
    QStringList categories() const;  // bar labels along the bottom axis, as shown
    QStringList markTexts() const;   // the marks drawn, in point order

    // Rebuilds the drawing from the series (also done when it changes).
    void refresh();

private:
    void clearDrawing();
    void buildBar();
    void buildPie();

    QChart* m_chart;
    QChartView* m_view;
    ChartMarks* m_marks = nullptr;
    QPointer<ChartSeries> m_series;
    QAbstractSeries* m_shown = nullptr;
    QStringList m_title;
    bool m_axesVisible = true;
    bool m_orthogonal = false;
    bool m_walls = false;
    bool m_backFrame = false;
};

// The chart print preview: the chart on one page, printed or written to PDF.
class ChartPrintPreview : public QDialog {
    Q_OBJECT
public:
    ChartPrintPreview(DBChart* chart, QWidget* parent = nullptr);
    ~ChartPrintPreview() override;
    QPrintPreviewWidget* preview() const { return m_preview; }
    QPrinter* printer() const { return m_printer; }
    bool printToPdf(const QString& path);

private:
    void paintPages(QPrinter* printer);
    DBChart* m_chart;
    QPrinter* m_printer;
    QPrintPreviewWidget* m_preview;
};

// The chart's "打印": the preview, modal (through dialogs::showModal, so a
// test may act in it), then the chart is repainted.
void previewChart(DBChart* chart, QWidget* parent);
