#pragma once
#include <QDialog>

class CurrencyEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "商品进退货": one stock receipt or return to the supplier of one product,
// with its moving-average cost and its movement row.
class TspjthForm : public QDialog {
    Q_OBJECT
public:
    explicit TspjthForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;  // "商品信息"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;         // the seven captions
    QLabel *Label8, *Label9, *Label10, *Label11, *Label12, *Label13, *Label14;   // name, model, type, cost, price, stock, unit
    QGroupBox* GroupBox2;  // "进货信息" / "退货信息"
    QLabel* Label15;       // "进货单价："
    CurrencyEdit* CurrencyEdit1;
    QLabel* Label16;       // "进货数量："
    QLineEdit* Edit1;
    QLabel* Label17;       // "进货金额："
    QLabel* Label18;       // the total, "… 元"
    QLabel* Label19;       // "备    注："
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "确定"
    QPushButton* BitBtn2;  // "取消"

    QString ProductNo;
    int MovementMode = 0;  // 1 receipt, 2 return (product page); 3 receipt, 4 return (movement page)

    // The openers; false when there is nothing to open (or the product does
    // not track its stock, after the message).
    bool PrepareFromProducts(int mode);
    bool PrepareFromMovements(int mode);

    void FormCreate();
    void Edit1Change();
    void CurrencyEdit1Change();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void fill(class Dataset* product, int mode);
};

extern TspjthForm* spjthForm;
