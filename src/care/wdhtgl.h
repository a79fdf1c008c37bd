#pragma once
#include <QDialog>

class DateEdit;
class DBGrid;
class QLineEdit;
class QToolButton;

// "文档合同管理": the contracts dated within a window, searched by text;
// adds, changes, deletes, prints and exports them.
class TwdhtglForm : public QDialog {
    Q_OBJECT
public:
    explicit TwdhtglForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "修改"
    QToolButton* SpeedButton3;  // "删除"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton5;  // "导出"
    QToolButton* SpeedButton6;  // "退出"
    QLineEdit* Edit1;
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QToolButton* SpeedButton7;  // "查询"
    DBGrid* DBGrid1;            // ADOQ_khht

    // Reopens the list for the two date boxes (its filter stays) and lays it out.
    void ReopenList();
    // The contract grid layout; the customer page's grid has a path column of 159.
    static void LayOutContractGrid(DBGrid* grid, int pathWidth = 160);

    void SpeedButton7Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void FormClose();
};

extern TwdhtglForm* wdhtglForm;
