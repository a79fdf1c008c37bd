#pragma once
#include <QDialog>

class DateEdit;
class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;

// "销售回款管理": per customer what was charged and paid in a period, the
// customer's documents and payments, the documents with arrears; payments
// made and deleted from here.
class TxshkglForm : public QDialog {
    Q_OBJECT
public:
    explicit TxshkglForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;  // "销售回款列表", "客户欠款列表"
    // Tab 1
    QToolButton *SpeedButton10, *SpeedButton11, *SpeedButton12;  // "导出", "打印", "退出"
    QLabel *Label2, *Label3, *Label4;                             // the search captions
    QLineEdit* Edit1;
    DateEdit *DateEdit1, *DateEdit2;
    QToolButton* SpeedButton13;  // "查询"
    QSplitter* Splitter1;
    DBGrid* DBGrid1;             // the summary
    QLabel* Label1;              // "[name]销售单信息"
    QPushButton* BitBtn1;        // "新增还款"
    QPushButton* BitBtn2;        // "为" + number + "还款"
    QPushButton* BitBtn3;        // "删除还款"
    DBGrid* DBGrid2;             // the detail
    // Tab 2
    QToolButton *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton7;  // "还款", "打印", "导出", "退出"
    QLabel *Label5, *Label6, *Label7;
    QLineEdit* Edit2;
    DateEdit *DateEdit3, *DateEdit4;
    QToolButton* SpeedButton5;  // "查询"
    DBGrid* DBGrid3;            // the arrears

    // Steps 2 to 7 of the opening, shared by N12Click and the customer list's
    // "销售回款". False (after the message) without the right.
    bool Prepare();

    // The three lists again after a payment, their filters kept.
    void RefreshAfterPayment();

    void SpeedButton13Click();
    void DBGrid1CellClick();
    void DBGrid2CellClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton5Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton7Click();
    void FormClose();

private:
    void openSummary();
    void setSummaryCaption();
    void openDetail(const QString& customerNo);
    void openDetailForCurrent();
    void openArrears();
};

extern TxshkglForm* xshkglForm;
