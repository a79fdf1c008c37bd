#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "参数设置": adds a value to a lookup list or renames its current value.
class TjcxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TjcxxForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // titled with the list name
    QLabel* Label1;        // "名称："
    QLineEdit* Edit1;
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    int ListKind = 0;      // 1 to 10: the list written
    bool AddMode = false;  // true: append a value; false: rename the current one

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TjcxxForm* jcxxForm;
