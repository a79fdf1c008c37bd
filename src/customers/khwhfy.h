#pragma once
#include <QDialog>

class CurrencyEdit;
class DateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "客户维护费用": adds or changes one maintenance cost of the customer page's
// customer and keeps the customer's total in step.
class TkhwhfyForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhwhfyForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;         // "维护费用信息"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLabel* Label6;               // the customer's name
    QLabel* Label7;               // the salesman
    CurrencyEdit* CurrencyEdit1;  // "金    额："
    DateEdit* DateEdit1;          // "日    期："
    QPlainTextEdit* Memo1;        // "备    注："
    QPushButton* BitBtn1;         // "确定"
    QPushButton* BitBtn2;         // "取消"

    int AddMode = 0;
    int RecordId = 0;
    QString CustomerNo;
    double OldAmount = 0;

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TkhwhfyForm* khwhfyForm;
