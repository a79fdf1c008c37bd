#pragma once
#include <QDialog>

class CurrencyEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeView;

// "商品信息": adds a product (with its opening stock as a receipt) or
// changes one; derives the pinyin short code from the name; the category is
// chosen in a drop-down panel of the category tree (leaf categories only).
class TspxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxxForm(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;        // "商品信息"
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
    QLineEdit* Edit1;            // 商品编号
    QLineEdit* Edit2;            // 商品类型 (read-only)
    QToolButton* SpeedButton1;   // the category panel
    QLineEdit* Edit3;            // 商品名称
    QComboBox* ComboBox1;        // 规格型号
    QToolButton* SpeedButton2;   // the models list
    QLineEdit* Edit4;            // 拼音简码 (disabled)
    QComboBox* ComboBox2;        // 单位
    QToolButton* SpeedButton3;   // the units list
    CurrencyEdit* CurrencyEdit1; // 成本价格
    CurrencyEdit* CurrencyEdit2; // 销售单价
    CurrencyEdit* CurrencyEdit3; // 提成金额
    QLineEdit* Edit5;            // 商品数量
    QCheckBox* CheckBox1;        // "使用库存数量"
    QPlainTextEdit* Memo1;       // 备注
    QPushButton* BitBtn1;        // "确定"
    QPushButton* BitBtn2;        // "取消"
    QFrame* Panel1;              // the category panel
    QTreeView* TreeView1;
    QPushButton* BitBtn3;        // "确定" of the panel
    QPushButton* BitBtn4;        // "取消" of the panel

    int AddMode = 0;      // 1 add, 0 modify
    int CategoryId = -1;  // [类别编号] chosen; -1 none yet
    int CallerCode = 0;   // 1 the product list, 2 the sales product picker
    QString OpenedNumber; // the number of the product being changed

    // Opens the editor's state for a new product from 'callerCode'.
    void PrepareAdd(int callerCode);
    // For the current product of ADODS_spxx; false when the list is closed or empty.
    bool PrepareModify();

    void FormCreate();
    void Edit3Change();
    void SpeedButton1Click();
    void Edit2Click();
    void Edit2DblClick();
    void BitBtn3Click();
    void TreeView1DblClick();
    void BitBtn4Click();
    void CheckBox1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillCombos();
    void openLookup(int callerCode);
};

extern TspxxForm* spxxForm;
