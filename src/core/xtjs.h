#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "软件简介": a short introduction of the system.
class TxtjsForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtjsForm(QWidget* parent = nullptr);
    ~TxtjsForm() override;

    QLabel* Label1;         // "Qelvo客户管理系统介绍"
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;   // "关闭"

    void BitBtn1Click();
};

extern TxtjsForm* xtjsForm;
