#pragma once
#include <QDateTime>
#include <QDialog>
#include <QVector>

class CustomerDetailPane;
class DateEdit;
class DBGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

// "客户跟进管理": the customers whose last contact lies in a window, the
// ones not contacted for more than a chosen number of days drawn red, with
// the clicked customer's details, contact records and sales below.
class TkhgjglForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhgjglForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton11;  // "导出"
    QToolButton* SpeedButton12;  // "打印"
    QToolButton* SpeedButton1;   // "退出"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit* Edit1;            // "客户信息模糊查询："
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QLineEdit* Edit2;            // days after which a row turns red
    QToolButton* SpeedButton13;  // "查询"
    DBGrid* DBGrid1;             // ADOQ_khgj
    QSplitter* Splitter1;
    QTabWidget* PageControl1;    // "详细信息", "联系记录", "销售记录", "备注文档"
    QWidget *TabSheet1, *TabSheet2, *TabSheet3, *TabSheet4;
    DBGrid* DBGrid2;             // ADOQ_khlxfk
    DBGrid* DBGrid3;             // ADOQ_khxsxx
    QPlainTextEdit* Memo1;       // "客户其它信息"
    QPlainTextEdit* Memo2;       // "竞争对手信息"
    CustomerDetailPane* Detail;  // the labels of "详细信息" and the grid of "联系记录"

    // Re-opens ADOQ_khgj with the two bounds as given and lays it out.
    void OpenCustomers(const QString& time1, const QString& time2);
    // Details, contact records and sales of the current row's customer.
    void ShowCustomerDetail();
    void ClearDetail();
    // The days since the last contact of every loaded row, read once per
    // loading at 'now'; the paint compares them with Edit2.
    void CountOverdueDays(const QDateTime& now);
    // Whether the visible row 'row' is drawn red at the present Edit2.
    bool IsOverdue(int row) const;
    // The number in Edit2, 1 when it is empty.
    int OverdueLimit() const;

    void SpeedButton13Click();
    void DBGrid1CellClick();
    void SpeedButton12Click();
    void SpeedButton1Click();
    void SpeedButton11Click();
    void FormClose();

private:
    QVector<qint64> m_days;  // per visible row; a value no limit reaches when unknown
};

extern TkhgjglForm* khgjglForm;
