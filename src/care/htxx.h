#pragma once
#include <QDialog>

class CurrencyEdit;
class CustomerPicker;
class DateEdit;
class Dataset;
class DBGrid;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "合同信息": adds or changes one contract or document of a customer.
// CallerCode 1: the customer page's contract tab; 2: the contract list.
// The document's path is stored as text only; nothing opens the file.
class ThtxxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThtxxForm(QWidget* parent = nullptr);

    int AddMode = 0;
    int RecordId = 0;
    int CallerCode = 0;
    QString CustomerNo;

    QGroupBox* GroupBox1;        // "合同信息"
    QLineEdit* Edit1;            // "客户名称：" (read-only)
    QToolButton* SpeedButton1;   // "选择客户名称"
    QLineEdit* Edit2;            // "合同名称："
    DateEdit* DateEdit1;         // "日    期："
    QLineEdit* Edit3;            // "业务员：" (read-only)
    QToolButton* SpeedButton2;   // "选择业务员"
    CurrencyEdit* CurrencyEdit1; // "合同金额："
    CurrencyEdit* CurrencyEdit2; // "已结金额："
    QComboBox* ComboBox1;        // "完成情况："
    QLineEdit* Edit4;            // "合同路径："
    QToolButton* SpeedButton3;   // "选择合同路径"
    QPlainTextEdit* Memo1;       // "合同说明："
    QPushButton* BitBtn1;        // "确定"
    QPushButton* BitBtn2;        // "取消"

    CustomerPicker* Panel1;
    DBGrid* DBGrid1;
    QLineEdit* Edit5;            // "查询客户："
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;

    // Empty fields for a new contract; from the page (1) the page's
    // customer, fixed; from the list (2) the customer is picked.
    void PrepareAdd(int callerCode, const QString& customerNo = QString(), const QString& customerName = QString());
    // The contract at the current row of 'contracts' (a set with the
    // columns of [客户合同]).
    void PrepareModify(int callerCode, const Dataset* contracts);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void Edit5Change();
    void BitBtn3Click();
    void DBGrid1DblClick();
    void BitBtn4Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void customerBox(int callerCode);
};

extern ThtxxForm* htxxForm;
