#pragma once
#include <QDialog>

class DateEdit;
class DBGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolButton;

// "销售单据审核": the sales documents waiting for approval, the lines of the
// selected one, and its approval.
class TxsdjshForm : public QDialog {
    Q_OBJECT
public:
    explicit TxsdjshForm(QWidget* parent = nullptr);

    QToolButton *SpeedButton1, *SpeedButton2;  // "审核", "退出"
    QLabel *Label1, *Label2, *Label3, *Label4;  // "业务员：", "日期：", "至", "部门："
    QLineEdit* Edit1;
    QToolButton* SpeedButton4;  // "选择业务员"
    DateEdit *DateEdit1, *DateEdit2;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;       // "显示所有未审核的单据"
    QToolButton* SpeedButton3;  // "查询"
    QSplitter* Splitter1;
    DBGrid* DBGrid1;  // pending documents
    QLabel* Panel3;   // the selected document
    DBGrid* DBGrid2;  // its lines

    // The opening of N18Click after its right check.
    void Prepare();
    // The filter of "查询" as the controls give it.
    QString BuildFilter() const;

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void DBGrid1CellClick();
    void FormClose();

private:
    void showDetail();
    void layOutPending();
};

extern TxsdjshForm* xsdjshForm;
