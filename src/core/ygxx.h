#pragma once
#include <QDialog>

class DBGrid;
class QLabel;
class QLineEdit;
class QToolButton;

// "员工信息": the staff list, searched on the client side, with the editor
// for adding and changing, deletion with the member's rights rows, the
// printed list and the export.
class TygxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TygxxForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "修改"
    QToolButton* SpeedButton3;  // "删除"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton6;  // "导出"
    QToolButton* SpeedButton8;  // "退出"
    QLabel* Label1;             // "请输入员工相关信息进行查询："
    QLineEdit* Edit1;
    QToolButton* SpeedButton9;  // "查询"
    DBGrid* DBGrid1;            // ADODS_ygxx

    // Opens ADODS_ygxx (its filter as it is) and lays the grid out.
    void OpenList();
    // Titles centred, the password column hidden, the list's column widths.
    void LayOutGrid();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void FormClose();
};

extern TygxxForm* ygxxForm;
