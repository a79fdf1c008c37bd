#pragma once
#include <QDialog>

class DateEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "联系人信息": adds or changes one contact person of the customer page's
// customer; a person added with a birthday can get a yearly reminder.
class TlxrxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TlxrxxForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLabel *Label1, *Label2, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9;
    QLabel* Label3;          // the customer's name
    QLineEdit* Edit1;        // "姓    名："
    QLineEdit* Edit2;        // "手机电话："
    QLineEdit* Edit3;        // "部门职位："
    QLineEdit* Edit4;        // "电子信箱："
    DateEdit* DateEdit1;     // "生    日："
    QLineEdit* Edit5;        // "地址邮编："
    QPlainTextEdit* Memo1;   // "其它信息："
    QCheckBox* CheckBox1;    // "提醒联系人生日"
    QLabel* Label10;         // "提前"
    QLineEdit* Edit6;        // days before the birthday
    QLabel* Label11;         // "天提醒"
    QLabel* Label12;         // "提醒对象："
    QComboBox* ComboBox1;    // reminder target
    QPushButton* BitBtn1;    // "确定"
    QPushButton* BitBtn2;    // "取消"

    int AddMode = 0;
    int RecordId = 0;
    QString CustomerNo;

    void FormCreate();
    void CheckBox1Click();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TlxrxxForm* lxrxxForm;
