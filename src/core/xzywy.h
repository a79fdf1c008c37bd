#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What one opener of the salesman picker does with the choice: the name and
// the department of the member of staff picked.
using SalesmanReceiver = std::function<void(const QString& name, const QString& department)>;
// The opener's file registers its CallerCode's receiver (returns true, so
// that it can initialise a file-scope constant).
bool RegisterSalesmanReceiver(int callerCode, SalesmanReceiver receiver);

// "选择业务员": picks a member of staff and hands the name and department
// to the receiver registered for CallerCode. It can also add a member of staff through the staff editor.
class TxzywyForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzywyForm(QWidget* parent = nullptr);

    QLabel* Label1;        // "查找业务员(编号/姓名)："
    QLineEdit* Edit1;
    QPushButton* BitBtn1;  // "查询"
    QPushButton* BitBtn2;  // "添加业务员"
    QGroupBox* GroupBox1;  // "业务员列表"
    DBGrid* DBGrid1;       // ADODS_xzywy
    QPushButton* BitBtn3;  // "确定"
    QPushButton* BitBtn4;  // "取消"

    int CallerCode = 0;  // 1 to 10: the window that receives the choice

    // What every opener does before showing the picker: opens the list,
    // lays the grid out, empties the search box and sets the caller.
    void Prepare(int callerCode);
    // Titles centred, widths 95, 100, 100, 95.
    void LayOutGrid();

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void DBGrid1DblClick();
    void BitBtn4Click();
    void Edit1Change();
    void FormClose();

private:
    void deliver(const QString& name, const QString& department);
};

extern TxzywyForm* xzywyForm;
