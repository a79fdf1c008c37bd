#pragma once
#include <QDialog>

class DateEdit;
class DBGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;

// "客户联系管理": the contact records of all customers in a window of add
// dates, filtered by who entered them, customer name and subject, with the
// goods sold to the clicked record's customer below.
class TkhlxglForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhlxglForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton10;  // "导出"
    QToolButton* SpeedButton11;  // "打印"
    QToolButton* SpeedButton12;  // "退出"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QComboBox* ComboBox1;        // "业务员：" (filters [管理员])
    QLineEdit* Edit1;            // "客户名称："
    QLineEdit* Edit2;            // "主题信息："
    QToolButton* SpeedButton13;  // "查询"
    DBGrid* DBGrid1;             // ADOQ_khlxfkrq
    QSplitter* Splitter1;
    QLabel* Panel2;              // heading of the sold goods
    DBGrid* DBGrid2;             // ADOQ_khxsmxxx

    // Re-opens the records for from..to and lays the grid out.
    void OpenRecords(const QString& from, const QString& to);
    // The filter of the three terms, "" when none applies.
    QString FilterText() const;
    // The sold goods of the current record's customer.
    void ShowSoldGoods();

    void SpeedButton13Click();
    void DBGrid1CellClick();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton10Click();
    void FormClose();
};

extern TkhlxglForm* khlxglForm;
