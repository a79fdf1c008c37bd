#pragma once
#include <QDialog>
#include <QPoint>

class DateEdit;
class DBGrid;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeView;

// "商品管理": the products beside the category tree, with the product
// editor, the stock dialog and the category commands; the second page lists
// the stock receipts or returns of a period. Both pages print and export.
class TspglForm : public QDialog {
    Q_OBJECT
public:
    explicit TspglForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;  // "商品管理"
    QWidget* TabSheet2;  // "商品进货退货管理"

    // Page "商品管理"
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6,
        *SpeedButton7, *SpeedButton8;  // 添加 修改 删除 进货 退货 导出 打印 退出
    QLabel* Label1;                    // "输入商品相关信息进行查询："
    QLineEdit* Edit1;
    QToolButton* SpeedButton9;         // "查询"
    QSplitter* Splitter1;
    QGroupBox* GroupBox1;              // "商品类别"
    QTreeView* TreeView1;
    QMenu* PopupMenu1;
    QAction *N1, *N2, *N3;             // 新建类别 修改类别 删除类别
    QGroupBox* GroupBox2;              // "商品列表"
    DBGrid* DBGrid1;                   // ADODS_spxx

    // Page "商品进货退货管理"
    QToolButton *SpeedButton10, *SpeedButton11, *SpeedButton12, *SpeedButton13, *SpeedButton14;  // 进货 退货 导出 打印 退出
    QLabel* Label2;                    // "日期选择："
    DateEdit* DateEdit1;
    QLabel* Label3;                    // "至"
    DateEdit* DateEdit2;
    QLabel* Label4;                    // "输入商品名称查询："
    QLineEdit* Edit2;
    QToolButton* SpeedButton15;        // "查询"
    QRadioButton* RadioButton1;        // "显示进货信息"
    QRadioButton* RadioButton2;        // "显示退货信息"
    QGroupBox* GroupBox3;              // "商品进货列表"
    DBGrid* DBGrid2;                   // ADOQ_spjth

    // Absolute index of the node selected at the last press in the tree; -1 none.
    int SelectedNodeIndex = -1;

    // The launcher's preparation after its right check (tree, edits,
    // period, both lists); the launcher then shows the window.
    void Prepare();
    // Opens ADODS_spxx again (its filter stays) and lays the grid out.
    void ReopenProducts();
    void LayOutProductGrid();
    void LayOutMovementGrid();
    // The movement page's query for the kind the radio buttons show.
    void RunMovementQuery(bool receipts);

    void TreeView1MouseDown(Qt::MouseButton button, const QPoint& pos);
    void N1Click();
    void N2Click();
    void N3Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void SpeedButton15Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void FormClose();
};

extern TspglForm* spglForm;
