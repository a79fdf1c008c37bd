#pragma once
#include <QDialog>
#include <QPoint>

class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeView;

// "添加商品销售信息": the product picker of the sales editor. Products are
// found by number, name or short code or through the category tree, given
// a price and quantity in the line dialog and staged; 确定 takes the staged
// picks into the document.
class TspxsxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxsxxForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // "所有商品"
    QLabel* Label1;        // "如果商品不存在，点击后面按钮添加新商品"
    QPushButton* BitBtn1;  // "添加新商品"
    QLabel* Label2;        // "商品名称或编号或简码："
    QLineEdit* Edit1;
    QPushButton* BitBtn2;  // "查询"
    QPushButton* BitBtn3;  // "添加商品"
    QTabWidget* PageControl1;
    QWidget* TabSheet1;    // "商品清单"
    DBGrid* DBGrid1;       // ADODS_spqd
    QWidget* TabSheet2;    // "商品列表"
    QGroupBox* GroupBox2;  // "商品列表" (the tree)
    QTreeView* TreeView1;
    QGroupBox* GroupBox3;  // "商品列表" (the list)
    DBGrid* DBGrid2;       // ADODS_splb
    QGroupBox* GroupBox4;  // "所添加的商品"
    DBGrid* DBGrid3;       // ADODS_tmpxzxsd
    QPushButton* BitBtn4;  // "删除"
    QPushButton* BitBtn5;  // "修改"
    QPushButton* BitBtn6;  // "确定"
    QPushButton* BitBtn7;  // "取消"

    QString CustomerNo;
    QString PickedProductNo;
    double PickedTotal = 0;

    // The sales editor's preparation before it shows the picker.
    void Prepare(const QString& customerNo);
    // Opens both product lists again and lays them out (after a new product).
    void ReopenProductLists();
    void LayOutProductGrids();

    void FormCreate();
    void FormClose();
    void Edit1Change();
    void BitBtn2Click();
    void TreeView1MouseDown(Qt::MouseButton button, const QPoint& pos);
    void DBGrid1CellClick();
    void DBGrid2CellClick();
    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn5Click();
    void DBGrid3DblClick();
    void BitBtn4Click();
    void BitBtn6Click();
    void BitBtn7Click();

private:
    void pickRow(DBGrid* grid);
    void openRow(DBGrid* grid);
    void closeLists();
};

extern TspxsxxForm* spxsxxForm;
