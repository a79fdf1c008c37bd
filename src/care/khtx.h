#pragma once
#include <QDialog>

class CustomerPicker;
class DateEdit;
class Dataset;
class DBGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SpinEdit;
class TimeEdit;

// "客户提醒信息": adds or changes one reminder of one customer, with a
// schedule of one of five types. CallerCode 1: the customer page's
// reminder tab; 2: the reminder manager. The save refreshes the caller.
class TkhtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhtxForm(QWidget* parent = nullptr);

    int AddMode = 0;
    int RecordId = 0;
    int CallerCode = 0;
    QString CustomerNo;

    QGroupBox* GroupBox1;     // "提醒信息"
    QLineEdit* Edit1;         // "客户名称：" (read-only)
    QToolButton* SpeedButton1;  // picker button
    QPlainTextEdit* Memo1;    // "提醒内容："
    QComboBox* ComboBox1;     // "提醒对象："
    QComboBox* ComboBox2;     // "提醒类型："
    QLabel* Label5;           // "提醒时间："
    DateEdit* DateEdit1;
    TimeEdit* MaskEdit1;
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7;
    TimeEdit* MaskEdit2;
    SpinEdit* RxSpinEdit1;
    QLabel* Label8;  // "日"
    TimeEdit* MaskEdit3;
    SpinEdit* RxSpinEdit2;
    QLabel* Label9;   // "月"
    SpinEdit* RxSpinEdit3;
    QLabel* Label10;  // "日"
    TimeEdit* MaskEdit4;
    TimeEdit* MaskEdit5;
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    CustomerPicker* Panel1;
    DBGrid* DBGrid1;
    QLineEdit* Edit2;      // "查询："
    QPushButton* BitBtn3;  // picker "确定"
    QPushButton* BitBtn4;  // picker "取消"

    // Everything an opener sets for adding: the target box on "全体人员",
    // a one-off reminder for today at the current time, the customer
    // (empty from the manager) and the name box of the caller.
    void PrepareAdd(int callerCode, const QString& customerNo = QString(), const QString& customerName = QString());
    // The same for changing the reminder at the current row of 'reminders'
    // (any set with the columns of [客户提醒]).
    void PrepareModify(int callerCode, const Dataset* reminders);

    // Shows the schedule controls of the chosen type.
    void ApplyTypeLayout();

    void FormCreate();
    void ComboBox2Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void Edit1Click();
    void Edit1DblClick();
    void Edit2Change();
    void BitBtn3Click();
    void DBGrid1DblClick();
    void BitBtn4Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareCommon(int callerCode);
};

extern TkhtxForm* khtxForm;
