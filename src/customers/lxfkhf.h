#pragma once
#include <QDialog>

class DateEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "联系反馈回访": adds or changes one contact record of the customer page's
// customer; adding advances the customer's last-contact date.
class TlxfkhfForm : public QDialog {
    Q_OBJECT
public:
    explicit TlxfkhfForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;    // "联系反馈类型"
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;  // kinds
    QGroupBox* GroupBox2;    // the inputs
    QLabel *Label1, *Label2, *Label3, *Label5, *Label6, *Label7, *Label8;
    QLabel* Label4;          // the customer's name (red, bold)
    QLineEdit* Edit1;        // "主    题："
    QPlainTextEdit* Memo1;   // "内容描述："
    DateEdit* DateEdit1;     // "添加日期："
    QComboBox* ComboBox1;    // "重要程度："
    QRadioButton *RadioButton5, *RadioButton6;  // "是" / "否"
    DateEdit* DateEdit2;     // "完成日期："
    QPushButton* BitBtn1;    // "确定"
    QPushButton* BitBtn2;    // "取消"

    int AddMode = 0;
    int RecordId = 0;
    QString CustomerNo;
    QString SalesmanName;

    void FormCreate();
    void RadioButton5Click();
    void RadioButton6Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // The kind chosen among the four buttons.
    QString ChosenKind() const;
};

extern TlxfkhfForm* lxfkhfForm;
