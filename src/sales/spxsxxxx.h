#pragma once
#include <QDialog>

#include "sales/journalrules.h"

class DateEdit;
class DBGrid;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QToolButton;

// "商品销售详细信息": the sales journal, every document and payment of a
// period with the lines of the selected one; payments, returns and the
// delete of a document start here.
class TspxsxxxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxsxxxxForm(QWidget* parent = nullptr);

    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;  // "还款", "退货", "删除"
    QToolButton *SpeedButton4, *SpeedButton6, *SpeedButton8;  // "打印", "导出", "退出"
    QToolButton* SpeedButton5;                                // "过滤"
    QCheckBox* CheckBox1;  // "删除销售、退货单据时影响商品库存情况"
    QCheckBox* CheckBox2;  // "删除欠款单据时欠款金额累计到客户帐户"
    QLabel *Label1, *Label2, *Label3;  // "模糊查询：", "查询日期：", "至"
    QLineEdit* Edit1;
    DateEdit *DateEdit1, *DateEdit2;
    QToolButton* SpeedButton9;  // "统计"
    QSplitter* Splitter1;
    DBGrid* DBGrid1;  // ADOQ_spxsxxxx
    QLabel* Panel4;   // the selected document
    DBGrid* DBGrid2;  // ADOQ_khxsmx, its lines
    QMenu* PopupMenu1;  // kinds
    QAction *N1, *N2, *N3, *N4, *N5;
    QMenu* PopupMenu2;  // payments
    QAction *N6, *N7;
    QMenu* PopupMenu3;  // returns
    QAction *N8, *N9;

    // The opening of both openers after their right checks: the last 30
    // days, the delete options checked, the lists opened and laid out. The
    // list's filter state is left as it is.
    void Prepare();
    // The customer page's opening: Prepare() and the list restricted to
    // that customer.
    void PrepareForCustomer(const QString& customerNo);
    // The list read again for the window's dates, its filter kept, the first
    // row described with its lines.
    void RefreshJournal();
    // The row the journal's commands work on; false when there is none.
    bool CurrentRow(JournalRow* row) const;

    void SpeedButton9Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void SpeedButton5Click();
    void DBGrid1CellClick();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void FormClose();

private:
    void openList();
    void showCurrent();
    void kindFilter(const QString& filter);
    bool debtRow(int row) const;
};

extern TspxsxxxxForm* spxsxxxxForm;
