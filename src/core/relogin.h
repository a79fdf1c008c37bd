/*
 * Declares the dialog for changing the operator of a running program: a department box narrows the
 * name box, and a line edit takes the password.
 */
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "换班登录": another operator takes over without restarting.
class TreloginForm : public QDialog {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget* parent = nullptr);
    ~TreloginForm() override;

    QLabel* Label1;        // "所属部门："
    QComboBox* ComboBox1;
    QLabel* Label2;        // "用户名称："
    QComboBox* ComboBox2;
    QLabel* Label3;        // "用户密码："
    QLineEdit* Edit1;
    QPushButton* BitBtn1;  // "登录"
    QPushButton* BitBtn2;  // "取消"

    void ComboBox1Change();
    void ComboBox2Click();
    void BitBtn1Click();
    void BitBtn2Click();
};

// Null until a dialog is assigned, and null again once that dialog is destroyed.
extern TreloginForm* reloginForm;
