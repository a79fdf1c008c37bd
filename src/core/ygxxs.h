#pragma once
#include <QDialog>

class DateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct EmployeeInput;

// The staff editor: adds a member of staff (with a false rights row per
// guarded function) or changes one. A stored password is never shown:
// when changing, empty password boxes keep it.
class TygxxsForm : public QDialog {
    Q_OBJECT
public:
    explicit TygxxsForm(QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12, *Label13, *Label14, *Label15;
    QLineEdit* Edit1;       // "员工编号："
    QLineEdit* Edit2;       // "员工姓名："
    QComboBox* ComboBox1;   // "性    别："
    QLineEdit* Edit3;       // "密    码："
    QLineEdit* Edit4;       // "确认密码："
    DateEdit* DateEdit1;    // "出生日期："
    QLineEdit* Edit5;       // "身份证号："
    QLineEdit* Edit6;       // "学    历："
    QComboBox* ComboBox2;   // "所属部门："
    QComboBox* ComboBox3;   // "职    务："
    QLineEdit* Edit7;       // "手    机："
    QLineEdit* Edit8;       // "住宅电话："
    QLineEdit* Edit9;       // "家庭住址："
    QComboBox* ComboBox4;   // "员工状态："
    QPlainTextEdit* Memo1;  // "备    注："
    QPushButton* BitBtn1;   // "保存"
    QPushButton* BitBtn2;   // "取消"

    bool AddMode = false;  // true: insert; false: update the row numbered Edit1
    int CallerCode = 0;    // 1 the staff list, 2 the salesman picker

    // Empties every box for a new member; callerCode 1 or 2.
    void PrepareAdd(int callerCode);
    // Fills the boxes from the current row of ADODS_ygxx; false (nothing
    // prepared) when that set is closed or empty.
    bool PrepareModify();

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

    EmployeeInput input() const;

private:
    void fillLists();
};

extern TygxxsForm* ygxxsForm;
