#pragma once
#include <QDialog>

class Dataset;
class DateEdit;
class DBGrid;
class QTabWidget;
class QToolButton;
class QWidget;

// "查询最近联系客户": the contact records and the sales documents of all
// customers within a date window; a double click makes that row's customer
// the customer page's customer. Opened by the page's "最近联系".
class TzjlxkhForm : public QDialog {
    Q_OBJECT
public:
    explicit TzjlxkhForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "打印"
    QToolButton* SpeedButton2;  // "退出"
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QToolButton* SpeedButton3;  // "查询"
    QTabWidget* PageControl1;
    QWidget* TabSheet1;         // "最近联系记录"
    DBGrid* DBGrid1;            // ADOQ_khlxfkrq
    QWidget* TabSheet2;         // "最近销售记录"
    DBGrid* DBGrid2;            // ADOQ_zjxsjl

    // Reopens both lists for the two dates and lays them out.
    void OpenLists(const QString& from, const QString& to);

    void SpeedButton3Click();
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void FormClose();

private:
    void selectFrom(Dataset* source);
};

extern TzjlxkhForm* zjlxkhForm;
