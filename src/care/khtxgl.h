#pragma once
#include <QDialog>

class CustomerDetailPane;
class Dataset;
class DBGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;

// "客户提醒管理": the reminders due today, due within seven days, or all of
// them, with the customer of the clicked row below; adds and changes them
// through the reminder editor, deletes, searches, prints and exports.
class TkhtxglForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhtxglForm(QWidget* parent = nullptr);

    QFrame* Panel2;
    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "修改"
    QToolButton* SpeedButton3;  // "删除"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton6;  // "导出"
    QToolButton* SpeedButton8;  // "退出"
    QFrame* Panel3;
    QLineEdit* Edit1;
    QToolButton* SpeedButton9;  // "查询"
    QRadioButton* RadioButton1;  // "显示当日提醒"
    QRadioButton* RadioButton2;  // "显示最近7天提醒"
    QRadioButton* RadioButton3;  // "显示全部提醒"
    DBGrid* DBGrid1;
    QSplitter* Splitter1;
    CustomerDetailPane* Detail;
    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QLabel *Label17, *Label18, *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26,
        *Label27;
    DBGrid* DBGrid2;  // ADOQ_khlxrxx
    DBGrid* DBGrid3;  // ADOQ_khlxfk

    // The dataset the list shows: ADODS_tmpkhtx (today, seven days) or ADODS_khtx (all).
    Dataset* DS_khtx = nullptr;

    void LayOutList();
    void ShowReminderCustomerDetail();
    // The reminder editor's save (CallerCode 2): reopens the reminders and
    // rebuilds or re-lays the selected view.
    void RefreshAfterEditorSave();

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void DBGrid1CellClick();
    void SpeedButton9Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void FormClose();

private:
    bool allView() const;
    void rebuild(bool sevenDays);
    void showFirst();
};

extern TkhtxglForm* khtxglForm;
