#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TmervantaDMForm;

// Stores the hash of 'newPassword' (already trimmed) as the password of
// the employee named 'name'.
void StoreOperatorPassword(TmervantaDMForm* dm, const QString& name, const QString& newPassword);

// "更改密码": the current operator changes the password.
class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);
    ~TchangemmForm() override;

    QLabel* Label1;        // "原密码："
    QLineEdit* Edit1;
    QLabel* Label2;        // "新密码："
    QLineEdit* Edit2;
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    // The operator whose password is changed; set by the opener.
    QString OperatorName;

    void BitBtn1Click();
    void BitBtn2Click();
};

extern TchangemmForm* changemmForm;
