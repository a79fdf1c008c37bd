#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "数据清理": empties the day-to-day business tables, keeps the master records.
class TsjqlForm : public QDialog {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // "开始清理"
    QPlainTextEdit* Memo1;

    void BitBtn1Click();
};

extern TsjqlForm* sjqlForm;
