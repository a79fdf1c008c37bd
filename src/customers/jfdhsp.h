#pragma once
#include <QDialog>

class DateEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "积分兑换商品": spends the customer page's customer's points on one
// product of [商品积分], refusing when the balance is too small.
class TjfdhspForm : public QDialog {
    Q_OBJECT
public:
    explicit TjfdhspForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;   // "积分兑换商品信息"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLabel* Label6;         // the customer's name
    QLabel* Label7;         // the balance + " 分"
    DateEdit* DateEdit1;    // "兑换日期："
    QComboBox* ComboBox1;   // "商品名称："
    QLineEdit* Edit1;       // "积分扣除：", read only
    QPushButton* BitBtn1;   // "确定"
    QPushButton* BitBtn2;   // "取消"

    QString CustomerNo;

    void FormCreate();
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TjfdhspForm* jfdhspForm;
