#pragma once
#include <QDialog>

class CurrencyEdit;
class DBGrid;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// "退货": a customer's return of goods against one sale. Whole lines move
// from the sale's list ([临时销售单]) to the return list ([临时新增销售单]);
// "确定" stores the return.
class TspthxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TspthxxForm(QWidget* parent = nullptr);

    QLabel* Label1;               // "应退金额："
    CurrencyEdit* CurrencyEdit1;  // amount to refund (read-only)
    QLabel* Label2;               // "实退金额："
    CurrencyEdit* CurrencyEdit2;  // amount refunded
    QGroupBox* GroupBox1;         // "已购买的商品列表"
    QToolButton* SpeedButton1;    // "添加到退货列表"
    DBGrid* DBGrid1;              // ADODS_tmpxsd
    QGroupBox* GroupBox2;         // "退货商品列表"
    QToolButton* SpeedButton2;    // "取消退货"
    DBGrid* DBGrid2;              // ADODS_tmpxzxsd
    QPushButton* BitBtn1;         // "确定"
    QPushButton* BitBtn2;         // "取消"

    QString CustomerNo, CustomerName, SalesmanName, OrderNo, SalesmanDept;
    bool ApprovalOn = false;
    bool PointsOn = false;
    double PointsRate = 0;

    // The return against the stored sale 'saleNo' (the journal's "当前单据
    // 退货"): right "添加产品销售"; both working tables emptied and laid out,
    // the sale's lines not yet returned staged, the settings and the fields
    // taken, then the window shown modally. False without showing it when
    // the right is refused, the number is no stored sale, or every line is
    // returned already ("该销售单已全部退货！").
    bool PrepareForSale(const QString& saleNo);

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void CurrencyEdit1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();
};

extern TspthxxForm* spthxxForm;
