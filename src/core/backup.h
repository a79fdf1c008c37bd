#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "数据备份": copies the database into client.qxb of a chosen folder.
class TbackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);

    QLabel* Label1;  // heading
    QLabel* Label2;  // "备份路径"
    QLineEdit* Edit1;
    QPushButton* BitBtn2;  // "选择路径"
    QPushButton* BitBtn1;  // "备份"
    QPushButton* BitBtn3;  // "取消"

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

extern TbackupForm* backupForm;
