#pragma once
#include <QDialog>
#include <QList>

class QLabel;
class QPlainTextEdit;

// "版权信息": the program's name and version and the terms of use.
class TbqxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TbqxxForm(QWidget* parent = nullptr);
    ~TbqxxForm() override;

    QLabel* Image1;              // the picture at the top
    QPlainTextEdit* Memo1;       // terms of use
};

extern TbqxxForm* bqxxForm;
