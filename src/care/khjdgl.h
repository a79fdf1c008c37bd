#pragma once
#include <QDialog>

class CustomerDetailPane;
class DateEdit;
class DBGrid;
class QComboBox;
class QFrame;
class QLabel;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;

// "客户阶段管理": the customers who joined within a date window, all or
// those of one stage, with the clicked customer's details below.
class TkhjdglForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhjdglForm(QWidget* parent = nullptr);

    QFrame* Panel1;
    QToolButton* SpeedButton1;  // "导出"
    QToolButton* SpeedButton2;  // "打印"
    QToolButton* SpeedButton3;  // "退出"
    QFrame* Panel2;
    DateEdit* DateEdit1;
    DateEdit* DateEdit2;
    QComboBox* ComboBox1;       // "客户阶段："
    QToolButton* SpeedButton4;  // "查询"
    DBGrid* DBGrid1;            // ADOQ_khjd
    QSplitter* Splitter1;
    CustomerDetailPane* Detail;
    QTabWidget* PageControl1;
    QLabel *Label17, *Label18, *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26,
        *Label27;
    DBGrid* DBGrid2;  // ADOQ_khlxrxx
    DBGrid* DBGrid3;  // ADOQ_khlxfk

    void LayOutList();
    void ShowStageCustomerDetail();

    void SpeedButton4Click();
    void ComboBox1Change();
    void DBGrid1CellClick();
    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void FormClose();

private:
    void applyStage();
};

extern TkhjdglForm* khjdglForm;
