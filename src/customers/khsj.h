#pragma once
#include <QDialog>

class CustomerPicker;
class Dataset;
class DateEdit;
class DBGrid;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// "客户事件信息": adds or changes one customer event. Opened from the
// customer page (CallerCode 1) or the event list (CallerCode 2); carries
// its own customer picker.
class TkhsjForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhsjForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;      // "事件信息"
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit* Edit1;          // "客户名称：", read only
    QToolButton* SpeedButton1; // "选择客户名称"
    DateEdit* DateEdit1;       // "事件时间："
    QComboBox* ComboBox1;      // "事件类型："
    QToolButton* SpeedButton2; // "添加事件类型"
    QPlainTextEdit* Memo1;     // "事件内容："
    QPushButton* BitBtn1;      // "确定"
    QPushButton* BitBtn2;      // "取消"
    // The customer picker
    CustomerPicker* Panel1;
    DBGrid* DBGrid1;           // ADODS_khcx1
    QLabel* Label5;            // "查询客户："
    QLineEdit* Edit2;
    QPushButton* BitBtn3;      // "确定"
    QPushButton* BitBtn4;      // "取消"

    int AddMode = 0;
    int RecordId = 0;
    int CallerCode = 0;
    QString CustomerNo;

    // The openers' common part: the type list refilled, the picker hidden,
    // the fields set. Adding starts with the first type, today, no content.
    void PrepareAdd(int callerCode, const QString& customerNo, const QString& customerName);
    // Changing loads the type, date and content of the event row of 'events'.
    void PrepareModify(int callerCode, const QString& customerNo, const QString& customerName, Dataset* events);
    // Chooses the stored type; one no longer in the list joins it, chosen,
    // so that an unchanged save keeps it.
    void ChooseType(const QString& type);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void Edit1DblClick();
    void Edit1Click();
    void Edit2Change();
    void BitBtn3Click();
    void DBGrid1DblClick();
    void BitBtn4Click();
    void SpeedButton2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPickerButton(int callerCode);
};

extern TkhsjForm* khsjForm;
