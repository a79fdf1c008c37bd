#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "数据恢复": puts a backup file in place of the database.
class TrestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);

    QLabel* Label1;  // heading
    QLabel* Label2;  // "恢复文件"
    QLineEdit* Edit1;
    QPushButton* BitBtn2;  // "选择文件"
    QPushButton* BitBtn1;  // "恢复"
    QPushButton* BitBtn3;  // "取消"

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TrestoreForm* restoreForm;
