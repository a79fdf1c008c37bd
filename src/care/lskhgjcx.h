#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "高级查询": lost customers without a sale or a contact for N days, by
// salesman, type and stage.
class TlskhgjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TlskhgjcxForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // "高级查询条件"
    QRadioButton* RadioButton1;
    QLineEdit* Edit1;      // days without a sale
    QRadioButton* RadioButton2;
    QLineEdit* Edit2;      // days without a contact
    QComboBox* ComboBox1;  // "业 务 员："
    QComboBox* ComboBox2;  // "客户类型："
    QComboBox* ComboBox3;  // "客户阶段："
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    // The lists filled, the first items chosen, both day counts "0", the
    // first option selected.
    void Prepare();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TlskhgjcxForm* lskhgjcxForm;
