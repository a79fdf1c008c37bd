#pragma once
#include <QDialog>

class DateEdit;
class Dataset;
class DBGrid;
class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class QVariant;
class QWidget;

// "流失客户管理": lost customers by loss date with a search and an advanced
// query, the stalled customers (no contact and no sale for N days), and
// the sales and contact records of the customer clicked in either list.
class TlskhglForm : public QDialog {
    Q_OBJECT
public:
    explicit TlskhglForm(QWidget* parent = nullptr);

    QFrame* Panel1;
    QToolButton* SpeedButton3;  // "导出"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton5;  // "退出"
    QTabWidget* PageControl1;
    QWidget* TabSheet1;         // "流失客户管理"
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QLineEdit* Edit1;           // "客户信息模糊查询："
    QToolButton* SpeedButton6;  // "查询"
    QToolButton* SpeedButton1;  // "高级查询"
    QToolButton* SpeedButton2;  // "编辑"
    DBGrid* DBGrid1;            // ADOQ_lskh
    QMenu* PopupMenu1;
    QAction* N1;                // "修改/查看客户流失原因"
    QWidget* TabSheet3;         // "停顿客户管理"
    QLineEdit* Edit2;           // days
    DBGrid* DBGrid2;            // ADODS_tdkh
    QSplitter* Splitter1;
    QTabWidget* PageControl2;
    DBGrid* DBGrid3;            // ADOQ_khxsxx
    DBGrid* DBGrid4;            // ADOQ_khlxfk

    void LayOutLostList();
    void LayOutStalledList();
    // The sales and contact records of L's current customer (none when L is empty).
    void ShowLostCustomerDetail(Dataset* list);
    void ApplyStalledFilter();

    void SpeedButton6Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void N1Click();
    void Edit2Change();
    void DBGrid1CellClick();
    void DBGrid2CellClick();
    void SpeedButton4Click();
    void SpeedButton3Click();
    void SpeedButton5Click();
    void FormClose();
};

// Opens the lost list on a loss-date window, filter off.
void OpenLostList(const QVariant& from, const QVariant& to);

extern TlskhglForm* lskhglForm;
