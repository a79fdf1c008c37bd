#pragma once
#include <QDialog>

class CurrencyEdit;
class DBGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "商品销售信息": the price and quantity of one line with its total, and what
// the customer bought of the product before. Serves the product picker
// (staged picks) and the sales editor (document lines).
class TspxsxxsForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxsxxsForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // "商品销售信息"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;  // captions
    QLabel* Label10;       // 商品编号
    QLabel* Label11;       // 商品名称
    QLabel* Label12;       // 单位
    QLabel* Label13;       // 规格型号
    QLabel* Label14;       // 现库存量
    CurrencyEdit* CurrencyEdit1;  // 销售单价
    QLineEdit* Edit1;             // 销售数量
    CurrencyEdit* CurrencyEdit2;  // 销售总额 (read-only)
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"
    QGroupBox* GroupBox2;  // "客户消费该商品记录"
    DBGrid* DBGrid1;       // ADOQ_khspxsjl

    int CallerCode = 0;       // 1 the picker ([临时新增销售单]), 2 the sales editor ([临时销售单])
    int AddMode = 0;          // with CallerCode 1: 1 a new pick, 0 the current pick
    double OldLineTotal = 0;  // the line's total before the change

    // Fills the dialog for the product; false (nothing opens) when the
    // product is not in [商品信息].
    bool Prepare(int callerCode, int addMode, const QString& productNo, const QString& quantity, double price,
                 double total, double oldTotal, const QString& customerNo);

    void FormCreate();
    void FormClose();
    void Edit1Exit();
    void CurrencyEdit1Change();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TspxsxxsForm* spxsxxsForm;
