#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asked once, when the program finds no database: the password of the
// built-in operator, typed twice; then the database is made.
class TfirststartForm : public QDialog {
    Q_OBJECT
public:
    explicit TfirststartForm(QWidget* parent = nullptr);

    QLabel* Label1;        // what is asked and why
    QLabel* Label2;        // "密码："
    QLineEdit* Edit1;
    QLabel* Label3;        // "确认密码："
    QLineEdit* Edit2;
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    // Checks the two entries and makes the database; stays open on a refusal.
    void BitBtn1Click();
    void BitBtn2Click();
};

// True when the database file exists or was just made; false when the
// operator cancelled. An existing file is never touched.
bool EnsureDatabase();
