#pragma once
#include "analysis/periods.h"

#include <QDialog>

class ChartSeries;
class DBChart;
class DBGrid;
class Dataset;
class DateEdit;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

// "利润贡献分析": for a period of sale dates, what each salesman, customer,
// product or department contributed to sales and gross profit. A run
// rebuilds one report table and shows it as a list, a bar chart and the
// sales lines of the selected row; the table prints through its report.
class TlrgxfxForm : public QDialog {
    Q_OBJECT
public:
    enum class Analysis { Salesman, Customer, Product, Department };

    explicit TlrgxfxForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;   // "导出"
    QToolButton* SpeedButton2;   // "打印"
    QToolButton* SpeedButton3;   // "退出"
    QLabel* Label1;              // "日期："
    DateEdit* DateEdit1;
    QLabel* Label2;              // "至"
    DateEdit* DateEdit2;
    QToolButton* SpeedButton4;   // "分析"
    QRadioButton* RadioButton1;  // "按业务员分析"
    QRadioButton* RadioButton2;  // "按客户分析"
    QRadioButton* RadioButton3;  // "按产品分析"
    QRadioButton* RadioButton4;  // "按部门分析"
    QTabWidget* PageControl1;
    QWidget* TabSheet1;          // "销售利润贡献分析列表"
    DBGrid* DBGrid1;             // DS_lrgxywy
    QLabel* Panel2;              // "    商品销售信息"
    DBGrid* DBGrid2;             // DS_gxywy
    QWidget* TabSheet2;          // "销售利润贡献分析图表"
    DBChart* DBChart1;

    // The data sources of the two grids: the report table and the detail
    // query of the analysis that ran last.
    Dataset* DS_lrgxywy = nullptr;
    Dataset* DS_gxywy = nullptr;
    // The bar series of the last run, or none.
    ::ChartSeries* ChartSeries = nullptr;
    // The period the shown table was computed for (empty before a run):
    // the print heading and the detail query follow it.
    AnalysisPeriod RunPeriod;

    // The opener's steps after the right check.
    void Prepare();
    // Rebuilds the analysis' table for the dates typed and shows it.
    void RunAnalysis(Analysis analysis);

    void SpeedButton4Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void DBGrid1CellClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void FormClose();

private:
    bool checkedAnalysis(Analysis* analysis) const;
    void openDetail(Analysis analysis, const QVariant& key);
    AnalysisPeriod shownPeriod() const;
    bool m_presetting = false;  // the opener and "分析" set the options; nothing runs then
};

extern TlrgxfxForm* lrgxfxForm;
