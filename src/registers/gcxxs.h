#pragma once
#include <QDialog>

class CurrencyEdit;
class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct ProjectInput;

// The project editor "工程信息": adds a project or changes one, all its
// columns on one panel; the classifications are editable boxes with
// suggestions, whatever they hold is stored.
class TgcxxsForm : public QDialog {
    Q_OBJECT
public:
    explicit TgcxxsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1;              // "工程编号："
    QLineEdit* Edit2;              // "工程名称："
    QLineEdit* Edit3;              // "施工地址："
    QPlainTextEdit* Memo1;         // "工程简介："
    QLineEdit* Edit4;              // "建设单位："
    QLineEdit* Edit5;              // "客户名称："
    QLineEdit* Edit6;              // "主联系人："
    QComboBox* ComboBox1;          // "重要程度："
    QComboBox* ComboBox2;          // "来    源："
    QComboBox* ComboBox3;          // "工程类别："
    QComboBox* ComboBox4;          // "工程性质："
    QComboBox* ComboBox5;          // "工程范围："
    QComboBox* ComboBox6;          // "工程渠道："
    QComboBox* ComboBox7;          // "工程状态："
    QComboBox* ComboBox8;          // "货币类别："
    CurrencyEdit* CurrencyEdit1;   // "工程金额："
    CurrencyEdit* CurrencyEdit2;   // "预期花费："
    QLineEdit* Edit7;              // "预期利润率："
    CurrencyEdit* CurrencyEdit3;   // "实际花费："
    QLineEdit* Edit8;              // "实际利润率："
    DateEdit* DateEdit1;           // "开始日期："
    DateEdit* DateEdit2;           // "完成日期："
    QComboBox* ComboBox9;          // "完成标志："
    QLineEdit* Edit9;              // "责 任 人："
    DateEdit* DateEdit3;           // "登记日期："
    QComboBox* ComboBox10;         // "审核标志："
    QPushButton* BitBtn1;          // "保存"
    QPushButton* BitBtn2;          // "取消"

    int AddMode = 1;        // 1: insert; 0: update the row RecordId
    qlonglong RecordId = 0;  // [编号] of the row being changed

    // Every control emptied, the amounts 0, registered today.
    void PrepareAdd();
    // Every control from the current row of ADOQ_gcxx; false (nothing
    // prepared) when the list is closed or empty.
    bool PrepareModify();

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

    ProjectInput input() const;

private:
    QList<QComboBox*> boxes() const;
};

extern TgcxxsForm* gcxxsForm;
