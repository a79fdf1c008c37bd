#pragma once
#include <QDialog>

class CurrencyEdit;
class Dataset;
class DateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "添加回款": one payment of a customer, against one document or on account.
class TxshkForm : public QDialog {
    Q_OBJECT
public:
    explicit TxshkForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // "回款信息"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;  // the captions
    QLineEdit* Edit1;      // the document's or the RP number, disabled
    QLineEdit* Edit2;      // the customer's name, disabled
    QLabel* Label8;        // "￥" and the document's arrears
    CurrencyEdit* CurrencyEdit1;
    DateEdit* DateEdit1;
    QLineEdit* Edit3;      // the salesman, read-only
    QToolButton* SpeedButton1;  // "选择业务员"
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "保存"
    QPushButton* BitBtn2;  // "取消"

    // 1 against a document and 2 on account from payment management; 3 and
    // 4 the same from the sales journal.
    int PaymentMode = 0;
    QString CustomerNo;
    QString SalesmanDept;
    double OldReceived = 0;
    double OldDebt = 0;

    // The openers over the current row of 'list'. Against a document (modes
    // 1, 3): false unless the row is a document with arrears. On account
    // (modes 2, 4): false when the list is closed or empty.
    bool PrepareForDocument(Dataset* list, int mode);
    bool PrepareOnAccount(Dataset* list, int mode);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void DateEdit1Change();
    void SpeedButton1Click();
    void Edit3Click();
    void Edit3DblClick();

private:
    void prepare(Dataset* list, int mode);
    void refreshCallers();
};

extern TxshkForm* xshkForm;
