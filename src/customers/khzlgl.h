#pragma once
#include <QDialog>

class DateEdit;
class DBGrid;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "客户资料管理": every customer with the fuzzy search, the advanced query,
// add, change, delete, print and export, and the sales of the customer
// under the cursor; on its second page the customers of a join-date window
// classified by a tree, with their sales and a printed report.
class TkhzlglForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhzlglForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1;  // "客户资料管理", "客户资料分类管理"
    // Page "客户资料管理"
    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "修改"
    QToolButton* SpeedButton3;  // "删除"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton5;  // "高级查询"
    QToolButton* SpeedButton6;  // "导出"
    QToolButton* SpeedButton7;  // "销售回款"
    QLabel* Label1;             // "输入客户信息模糊查询："
    QLineEdit* Edit1;
    QToolButton* SpeedButton9;  // "查询"
    DBGrid* DBGrid1;            // ADODS_khxx
    QLabel* Panel11;            // caption of the sales pane
    DBGrid* DBGrid2;            // ADOQ_khxsqd1
    // Page "客户资料分类管理"
    DateEdit *DateEdit1, *DateEdit2;
    QLineEdit* Edit2;
    QToolButton* SpeedButton13;  // "查询"
    QToolButton* SpeedButton11;  // "打印"
    QTreeWidget* TreeView1;
    DBGrid* DBGrid3;             // ADODS_khxxfl
    QLabel* Panel10;             // caption of the sales pane
    DBGrid* DBGrid4;             // ADOQ_khxsqd2

    // The class last chosen in the tree and its group ("所有客户" for none).
    QString NodeGroup;
    QString NodeLeaf;

    // The launch of N7 and the customer page's "客户管理", after their
    // right checks: lists, tree and dates rebuilt, then shown modally.
    void Launch();
    // The sales of the current row: page 0 the list, page 1 the classes.
    void RefreshSalesPane(int page);
    // "[日期]>='from' and [日期]<='to'" of the second page's dates.
    QString DateWindowFilter() const;

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton9Click();
    void DBGrid1CellClick();
    void DBGrid3CellClick();
    void SpeedButton13Click();
    // A press of any mouse button on the tree; nullptr when no node is under it.
    void TreeView1MouseDown(QTreeWidgetItem* node);
    void SpeedButton11Click();
    void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTree();
    void setClassFilter(const QString& filter);
};

extern TkhzlglForm* khzlglForm;
