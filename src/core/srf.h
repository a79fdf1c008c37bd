#pragma once
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// "设置输入法": stores the input method every text box uses from the next
// start (INI key "Input" of section mervanta).
class TsrfForm : public QDialog {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget* parent = nullptr);

    QLabel* Label1;          // "请选择输入法："
    QComboBox* ComboBox1;
    QLabel* Label2;          // the note that the choice applies after a restart
    QPushButton* BitBtn1;    // "确定"
    QPushButton* BitBtn2;    // "取消"

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TsrfForm* srfForm;

// The input methods the desktop's input-method framework offers (their
// names as it switches by them); empty when none can be asked.
QStringList InstalledInputMethods();
