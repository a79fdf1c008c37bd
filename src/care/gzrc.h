#pragma once
#include <QDialog>

class DateEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TimeEdit;

// "添加工作日程" / "修改工作日程": one item of the work schedule, opened by
// the schedule list only; its save always refreshes the list.
class TgzrcForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrcForm(QWidget* parent = nullptr);

    int AddMode = 0;
    int RecordId = 0;

    QGroupBox* GroupBox1;       // "工作日程信息"
    QLineEdit* Edit1;           // "事务主题："
    DateEdit* DateEdit1;        // "事务日期："
    TimeEdit* MaskEdit1;
    QLineEdit* Edit2;           // "业务员：" (read-only)
    QToolButton* SpeedButton1;  // "选择业务员"
    QPlainTextEdit* Memo1;      // "具体内容："
    QComboBox* ComboBox1;       // "提醒对象："
    QCheckBox* CheckBox1;       // "已完成该工作日程"
    QPushButton* BitBtn1;       // "保存"
    QPushButton* BitBtn2;       // "取消"

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TgzrcForm* gzrcForm;
