#pragma once
#include "analysis/periods.h"

#include <QDialog>
#include <QList>
#include <functional>

class Database;
class DBGrid;
class Dataset;
class DateEdit;
class Report;
class ReportLabel;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolButton;
class QWidget;

// "业务员业务统计": four independent analyses of the employees' work over a
// period, each rebuilding its report table and shown through a client
// filter by department and salesman, with detail grids for one salesman.
class TywyywtjForm : public QDialog {
    Q_OBJECT
public:
    explicit TywyywtjForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    // Tab 1 "业务员销售统计"
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // 导出 打印 退出
    DateEdit *DateEdit1, *DateEdit2;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QToolButton *SpeedButton18, *SpeedButton13;  // picker, 查询
    DBGrid *DBGrid1, *DBGrid2, *DBGrid3;
    // Tab 2 "业务员工作统计"
    QToolButton *SpeedButton4, *SpeedButton5, *SpeedButton6;
    DateEdit *DateEdit3, *DateEdit4;
    QComboBox* ComboBox2;
    QLineEdit* Edit2;
    QToolButton *SpeedButton19, *SpeedButton14;
    DBGrid* DBGrid4;
    QTabWidget* PageControl2;
    QCheckBox* CheckBox1;         // "只显示流失客户"
    QToolButton* SpeedButton15;   // "过滤显示记录"
    QMenu* PopupMenu1;
    QAction *N35, *N36, *N37, *N38, *N39, *N40;
    DBGrid *DBGrid5, *DBGrid6, *DBGrid7;
    // Tab 3 "业务员工作情况报表"
    QToolButton *SpeedButton7, *SpeedButton8, *SpeedButton9;
    DateEdit *DateEdit5, *DateEdit6;
    QComboBox* ComboBox4;
    QLineEdit* Edit4;
    QToolButton *SpeedButton21, *SpeedButton16;
    DBGrid* DBGrid8;
    // Tab 4 "业务员提成管理"
    QToolButton *SpeedButton10, *SpeedButton11, *SpeedButton12;
    DateEdit *DateEdit7, *DateEdit8;
    QComboBox* ComboBox3;
    QLineEdit* Edit3;
    QToolButton *SpeedButton20, *SpeedButton17;
    DBGrid* DBGrid9;
    QTabWidget* PageControl3;
    DBGrid *DBGrid10, *DBGrid11;

    // The lines query DBGrid10 shows: the one the last commission run chose.
    Dataset* CommissionLines = nullptr;
    // The period each tab's rows were computed for (empty before a run).
    AnalysisPeriod SalesPeriod, WorkPeriod, LogPeriod, CommissionPeriod;

    // The opener's steps after the right check.
    void Prepare();
    // The client filter of a view from a tab's department combo and salesman edit.
    static void ApplySalesmanFilter(Dataset* view, QComboBox* department, QLineEdit* salesman);

    void SpeedButton13Click();  // sales run
    void SpeedButton14Click();  // work run
    void SpeedButton16Click();  // work log run
    void SpeedButton17Click();  // commission run
    void DBGrid1CellClick();
    void DBGrid2CellClick();
    void DBGrid4CellClick();
    void DBGrid9CellClick();
    void CheckBox1Click();
    void SpeedButton15Click();
    void N35Click();
    void N36Click();
    void N37Click();
    void N38Click();
    void N40Click();
    void SpeedButton18Click();
    void SpeedButton19Click();
    void SpeedButton20Click();
    void SpeedButton21Click();
    void SpeedButton2Click();
    void SpeedButton5Click();
    void SpeedButton8Click();
    void SpeedButton11Click();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void SpeedButton7Click();
    void SpeedButton10Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton9Click();
    void SpeedButton12Click();
    void FormClose();

private:
    // What one tab's run and print use: its view, grid and widths, its
    // query controls and the period its rows were computed for.
    struct TabParts {
        Dataset* view;
        DBGrid* grid;
        const QList<int>* widths;
        DateEdit *from, *to;
        QComboBox* department;
        QLineEdit* salesman;
        AnalysisPeriod* period;
    };
    TabParts tabParts(int tab);
    // One tab's run: the period from its dates, the rebuild, the view
    // reopened, filtered and laid out; the period kept.
    void runTab(int tab, const std::function<void(Database&, const AnalysisPeriod&)>& rebuild);
    // One tab's print, headed with the period its rows were computed for.
    void printTab(int tab, Report* report, ReportLabel* periodLabel);
    void openSalesDocuments(const QVariant& salesman);
    void openSalesLines();
    void openWorkDetails(const QVariant& salesman);
    void openCommissionDetails(const QVariant& salesman);
    void contactFilter(const QString& kind);
    void pick(QLineEdit* edit, int callerCode);
};

extern TywyywtjForm* ywyywtjForm;
