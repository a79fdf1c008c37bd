#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "查看/修改客户流失原因": the loss reason of one customer, opened by the
// customer editor (CallerCode 1) and by the lost list (CallerCode 2).
class TkhlsyyForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhlsyyForm(QWidget* parent = nullptr);

    // 1 customer editor: "确定" hands the reason back in HandedReason;
    // 2 lost list: "确定" writes it to the customer and the list shows it.
    int CallerCode = 0;
    // The trimmed reason of the last "确定" with CallerCode 1; the customer
    // editor takes it into its LostReason when the dialog was accepted.
    QString HandedReason;

    QGroupBox* GroupBox1;   // "客户流失原因"
    QLabel* Label4;         // the customer number
    QLabel* Label5;         // the customer name
    QPlainTextEdit* Memo1;  // "流失原因："
    QPushButton* BitBtn1;   // "确定"
    QPushButton* BitBtn2;   // "取消"

    // The opener's settings: the customer, its current reason and who asks.
    void Prepare(const QString& customerNo, const QString& customerName, const QString& reason, int callerCode);
    // The customer editor's lost-status step (CallerCode 1).
    void PrepareForCustomerEditor(const QString& customerNo, const QString& customerName, const QString& reason) {
        Prepare(customerNo, customerName, reason, 1);
    }

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TkhlsyyForm* khlsyyForm;
