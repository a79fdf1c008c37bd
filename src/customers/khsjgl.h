#pragma once
#include <QDialog>

class CustomerDetailPane;
class DateEdit;
class DBGrid;
class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

// "客户事件管理": the events of all customers in a date window, searched on
// the client side, with the customer of the clicked event below.
class TkhsjglForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhsjglForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "修改"
    QToolButton* SpeedButton3;  // "删除"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton6;  // "导出"
    QToolButton* SpeedButton8;  // "退出"
    QLabel *Label1, *Label2, *Label3;
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QLineEdit* Edit1;           // "输入客户信息或事件内容查询："
    QToolButton* SpeedButton9;  // "查询"
    DBGrid* DBGrid1;            // ADOQ_khsj
    QSplitter* Splitter1;
    QTabWidget* PageControl1;   // "详细信息", "联系人列表", "联系记录"
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    QLabel *Label17, *Label18, *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26,
        *Label27;
    DBGrid* DBGrid2;            // ADOQ_khlxrxx
    DBGrid* DBGrid3;            // ADOQ_khlxfk

    // Re-opens ADOQ_khsj for the window from..to (its filter as it is) and
    // lays the list out.
    void OpenEvents(const QString& from, const QString& to);
    // The customer of the current event in the pane, or nothing when the
    // list is empty.
    void ShowEventCustomerDetail();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void DBGrid1CellClick();
    void FormClose();

    CustomerDetailPane* Detail;  // PageControl1 with its labels and grids

private:
    void layOutDetailGrids();
};

extern TkhsjglForm* khsjglForm;
