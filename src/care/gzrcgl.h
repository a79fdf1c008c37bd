#pragma once
#include <QDialog>

class DateEdit;
class DBGrid;
class QLineEdit;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// "工作日程管理": the open items of the work schedule, five quick filters
// in a tree, a query by dates and topic; adds, changes, deletes, prints.
class TgzrcglForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrcglForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;   // "添加"
    QToolButton* SpeedButton2;   // "修改"
    QToolButton* SpeedButton3;   // "删除"
    QToolButton* SpeedButton4;   // "打印"
    QToolButton* SpeedButton5;   // "导出"
    QToolButton* SpeedButton6;   // "退出"
    QLineEdit* Edit1;            // "事务主题模糊查询："
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QToolButton* SpeedButton13;  // "查询"
    QSplitter* Splitter1;
    QTreeWidget* TreeView1;      // "所有事务" … "历史事务"
    DBGrid* DBGrid1;             // ADODS_khgzrc

    void LayOutList();
    // Opens the list again; the filter last set stays in force.
    void ReopenList();

    // A press on a tree item (none: nothing happens).
    void TreeView1MouseDown(QTreeWidgetItem* item);
    void SpeedButton13Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void FormClose();
};

extern TgzrcglForm* gzrcglForm;
