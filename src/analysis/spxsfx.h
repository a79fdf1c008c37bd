#pragma once
#include "analysis/periods.h"

#include <QDialog>

class ChartSeries;
class DBChart;
class DBGrid;
class Dataset;
class DateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class Report;
class ReportLabel;

// "商品销售分析": the sales of a period from four sides — a summary per
// product with the lines of the selected one, all lines, all documents
// (payments included), and a bar chart by day, month or year. Each page has
// its own period, search and print. It only reads the database.
class TspxsfxForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxsfxForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    // "商品销售汇总"
    QWidget* TabSheet1;
    QToolButton* SpeedButton1;   // "导出"
    QToolButton* SpeedButton2;   // "打印"
    QToolButton* SpeedButton3;   // "退出"
    QLabel* Label1;              // "分析期间："
    DateEdit* DateEdit1;
    QLabel* Label2;              // "至"
    DateEdit* DateEdit2;
    QLabel* Label3;              // "商品信息查询："
    QLineEdit* Edit1;
    QToolButton* SpeedButton13;  // "查询"
    DBGrid* DBGrid1;             // ADOQ_spxshz
    QLabel* Panel8;              // "    商品销售信息"
    DBGrid* DBGrid2;             // ADOQ_spxshzmx
    // "商品销售明细"
    QWidget* TabSheet2;
    QToolButton* SpeedButton4;   // "导出"
    QToolButton* SpeedButton5;   // "打印"
    QToolButton* SpeedButton6;   // "退出"
    DateEdit* DateEdit3;
    QLabel* Label4;              // "至"
    DateEdit* DateEdit4;
    QLabel* Label5;              // "销售信息查询："
    QLineEdit* Edit2;
    QLabel* Label6;              // the search hint
    QToolButton* SpeedButton10;  // "查询"
    DBGrid* DBGrid3;             // ADOQ_spxsmx
    // "商品销售单据"
    QWidget* TabSheet3;
    QToolButton* SpeedButton7;   // "导出"
    QToolButton* SpeedButton8;   // "打印"
    QToolButton* SpeedButton9;   // "退出"
    DateEdit* DateEdit5;
    QLabel* Label7;              // "至"
    DateEdit* DateEdit6;
    QLabel* Label8;              // "销售单号/客户名称查询："
    QLineEdit* Edit3;
    QLabel* Label9;              // the search hint
    QToolButton* SpeedButton14;  // "查询"
    DBGrid* DBGrid4;             // ADOQ_spxsdj
    // "日月年销售分析"
    QWidget* TabSheet4;
    QToolButton* SpeedButton11;  // "打印"
    QToolButton* SpeedButton12;  // "退出"
    DateEdit* DateEdit7;
    QLabel* Label10;             // "至"
    DateEdit* DateEdit8;
    QToolButton* SpeedButton15;  // "统计"
    QRadioButton* RadioButton1;  // "按日分析"
    QRadioButton* RadioButton2;  // "按月分析"
    QRadioButton* RadioButton3;  // "按年分析"
    DBChart* DBChart1;

    // The bar series of the last chart run, or none.
    ::ChartSeries* ChartSeries = nullptr;
    // The period each list page last ran with: its print heading and the
    // summary's detail follow it, never dates typed since.
    AnalysisPeriod SummaryPeriod;
    AnalysisPeriod LinesPeriod;
    AnalysisPeriod DocumentsPeriod;

    // The opener's steps after the right check.
    void Prepare();

    void SpeedButton13Click();  // summary "查询"
    void SpeedButton10Click();  // lines "查询"
    void SpeedButton14Click();  // documents "查询"
    void DBGrid1CellClick();
    void SpeedButton15Click();  // chart "统计"
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void SpeedButton1Click();   // the "导出" buttons
    void SpeedButton4Click();
    void SpeedButton7Click();
    void SpeedButton2Click();   // the "打印" buttons
    void SpeedButton5Click();
    void SpeedButton8Click();
    void SpeedButton11Click();  // the chart's "打印"
    void SpeedButton3Click();   // "退出" (SpeedButton6, 9 and 12 the same)
    void FormClose();

private:
    void showProductLines();
    void printPage(Report* report, Dataset* ds, const AnalysisPeriod& period, const DateEdit* from,
                   const DateEdit* until, ReportLabel* count);
    bool m_presetting = false;  // the opener checks "按日分析"; nothing is preset then
};

extern TspxsfxForm* spxsfxForm;
