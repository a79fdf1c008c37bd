#pragma once
#include <QDialog>
#include <QString>

class ChartSeries;
class DBChart;
class DBGrid;
class DateEdit;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
struct CustomerStatistic;

// "客户统计分析": one of the sixteen customer statistics at a time, as a bar
// or pie chart and as a list, picked in a tree, for the default or a typed
// period. It only reads the database.
class TkhtjfxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhtjfxForm(QWidget* parent = nullptr);

    QTreeWidget* TreeView1;
    QLabel* Label1;              // "分析期间："
    DateEdit* DateEdit1;
    QLabel* Label2;              // "至"
    DateEdit* DateEdit2;
    QToolButton* SpeedButton1;   // "统计"
    QToolButton* SpeedButton2;   // "导出"
    QRadioButton* RadioButton1;  // "柱状图"
    QRadioButton* RadioButton2;  // "饼状图"
    QTabWidget* PageControl1;
    QWidget* TabSheet1;          // "客户分析图表"
    DBChart* DBChart1;
    QWidget* TabSheet2;          // "客户分析列表"
    DBGrid* DBGrid1;             // ADOQ_khtj

    // The caption of the entry the last leaf click or the opener ran.
    QString CurrentStatistic;
    // The series of the last run, or none.
    ::ChartSeries* ChartSeries = nullptr;

    // The steps every handler shares: list, grid layout, chart query,
    // title and a new series of the kind asked for, over the dates' texts.
    void RunCustomerStatistic(const CustomerStatistic& entry, bool bar);
    // Prepares the window as the opener does: today, bars, "按日统计" run once.
    void Prepare();

    void FormCreate();
    void FormClose();
    void TreeView1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void RadioButton1Click();
    void RadioButton2Click();

private:
    void runCurrent(bool bar);
    bool m_presetting = false;  // the opener sets the chart choice; nothing runs then
};

extern TkhtjfxForm* khtjfxForm;
