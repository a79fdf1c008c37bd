#pragma once
#include <QDialog>

class DateEdit;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class TimeEdit;

// "欠款提醒设置": offered by the sales editor after it stored a document
// that leaves the customer owing money; "确定" stores one one-time reminder
// for the customer, "取消" stores nothing.
class TqktxForm : public QDialog {
    Q_OBJECT
public:
    explicit TqktxForm(QWidget* parent = nullptr);

    QString CustomerNo;
    QString CustomerName;

    QGroupBox* GroupBox1;    // "客户欠款提醒设置信息"
    QPlainTextEdit* Memo1;   // "提醒内容："
    QComboBox* ComboBox1;    // "提醒对象："
    DateEdit* DateEdit1;     // "提醒时间：" date
    TimeEdit* MaskEdit1;     //  and time
    QPushButton* BitBtn1;    // "确定"
    QPushButton* BitBtn2;    // "取消"

    // What the sales editor sets before it shows the dialog: the target
    // list on "全体人员", the memo naming the document and the amount owed,
    // today's date, the current time and the customer.
    void Prepare(const QString& customerNo, const QString& customerName, const QString& documentNo,
                 double arrears);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TqktxForm* qktxForm;
