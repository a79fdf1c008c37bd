#pragma once
#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QCloseEvent;
class QShowEvent;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TmervantaDMForm;

// Outcome of checking a typed password against the operator's stored hash.
enum class PasswordCheck { NoSuchOperator, WrongPassword, Accepted };

// Looks the operator up by name through ADOQ_ygxmxx and verifies the text
// exactly as typed against the stored hash.
PasswordCheck CheckOperatorPassword(TmervantaDMForm* dm, const QString& name, const QString& typed);

// Makes the department, name and password rows (Label1, ComboBox1, Label2,
// ComboBox2, Label3, Edit1) that the login and the change of shift share,
// as children of 'window' in their tab order, and returns their grid.
QGridLayout* OperatorRows(QWidget* window, QLabel*& label1, QComboBox*& departments, QLabel*& label2,
                          QComboBox*& names, QLabel*& label3, QLineEdit*& password);

// Checks the password typed in 'password' for the operator 'name'. A
// refusal is said and returns false: for an unknown name 'unknownName' is
// left without a choice and takes the focus; for a wrong password (message
// 'wrongPassword') the box is emptied and takes the focus. An accepted
// password is emptied from the box as well.
bool AcceptOperatorPassword(const QString& name, QLineEdit* password, QComboBox* unknownName,
                            const QString& wrongPassword);

// The department and name lists of the login and change-of-shift windows:
// "所有部门" and every department; every employee; first entries selected.
void FillOperatorLists(QComboBox* departments, QComboBox* names);
// The names of one department, or all for "所有部门"; the first one selected.
void FillOperatorNames(QComboBox* names, const QString& department);

// The switches of the settings row a login reads for its jobs, and the day.
struct LoginSettings {
    bool lostSwitch = false;   // [流失状态]
    int lostDays = 0;          // [流失天数]
    bool dailySwitch = false;  // [每日提醒]
    QDate today;
};

// The login window. The program runs while it exists and ends when it
// closes; after a login it stays hidden and keeps the operator's name.
class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);
    ~TLoginForm() override;

    QLabel* Label1;        // "所属部门："
    QComboBox* ComboBox1;
    QLabel* Label2;        // "用户名称："
    QComboBox* ComboBox2;
    QLabel* Label3;        // "用户密码："
    QLineEdit* Edit1;
    QLabel* Label4;        // the hint about the built-in operator
    QPushButton* BitBtn1;  // "登录"
    QPushButton* BitBtn2;  // "取消"

    // The logged-in operator; empty until a login succeeds.
    QString CurrentOperator;

    // Handed in by whoever assembles the program. WindowsReady runs before
    // a password is checked (false stops the login); the jobs run in their
    // order once the main window shows.
    std::function<bool()> WindowsReady;
    QList<std::function<void(const LoginSettings&)>> LoginJobs;

    void FormCreate();
    void ComboBox1Change();
    void ComboBox2Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();

    // Esc does not leave the program; only "取消" and the close box do.
    void reject() override {}

signals:
    // The window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The operator is preselected: the log-in is typing the password.
    void showEvent(QShowEvent* event) override;
};

extern TLoginForm* loginForm;
