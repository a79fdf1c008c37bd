#pragma once
#include <QDialog>

class DBGrid;
class DateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

// "工程信息": the projects registered within a window of dates, searched on
// the client side, with the editor for adding and changing, deletion, the
// printed list and the export.
class TgcxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TgcxxForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "修改"
    QToolButton* SpeedButton3;  // "删除"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton6;  // "导出"
    QToolButton* SpeedButton8;  // "退出"
    QLabel* Label1;             // "登记日期："
    DateEdit* DateEdit1;
    QLabel* Label2;             // "至"
    DateEdit* DateEdit2;
    QLabel* Label3;             // "工程信息模糊查询："
    QLineEdit* Edit1;
    QToolButton* SpeedButton9;  // "查询"
    DBGrid* DBGrid1;            // ADOQ_gcxx

    // Titles centred, the key and the description hidden, the list's widths.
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

extern TgcxxForm* gcxxForm;
