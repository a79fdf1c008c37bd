#pragma once
#include <QDialog>

class DateEdit;
class QComboBox;
class QPushButton;

// "高级查询" of the customer management list: a join-date window and four
// classes ("全部" for any), applied as the list's filter.
class TkhzlgjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhzlgjcxForm(QWidget* parent = nullptr);

    DateEdit *DateEdit1, *DateEdit2;
    QComboBox* ComboBox1;  // "客户类型："
    QComboBox* ComboBox2;  // "客户状态："
    QComboBox* ComboBox3;  // "客户阶段："
    QComboBox* ComboBox4;  // "客户来源："
    QPushButton* BitBtn1;  // "查询"
    QPushButton* BitBtn2;  // "关闭"

    // The filter text of the chosen window and classes.
    QString FilterText() const;

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TkhzlgjcxForm* khzlgjcxForm;
