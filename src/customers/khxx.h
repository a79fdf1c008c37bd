#pragma once
#include <QDialog>

class CurrencyEdit;
class DateEdit;
class DBGrid;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
struct CustomerValues;

// "客户详细信息": the one window in which a customer is added or changed,
// with its further contact persons and its sales documents. The openers
// PrepareCustomerAdd and PrepareCustomerModify set every control and mode
// field the save reads, then show it modally.
class TkhxxForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhxxForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1;  // "客户基本信息", "客户详细信息", "产品销售信息"
    // Page "客户基本信息"
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3, *ComboBox4;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;  // "添加联系人": the contact panel
    QToolButton* SpeedButton2;  // salesman picker
    QToolButton* SpeedButton3;  // [客户类型]
    QToolButton* SpeedButton4;  // [客户阶段]
    QToolButton* SpeedButton5;  // [客户级别]
    // Contact panel on the first page, hidden unless opened
    QTabWidget* PageControl2;   // "添加相关联系人", "相关联系人信息"
    QLineEdit *Edit14, *Edit15;
    QPlainTextEdit* Memo4;
    QPushButton* BitBtn3;       // "确定"
    QPushButton* BitBtn4;       // "取消"
    DBGrid* DBGrid2;            // ADOQ_khlxrjd
    QMenu* PopupMenu1;
    QAction* N1;                // "删除"
    // Page "客户详细信息"
    QComboBox *ComboBox5, *ComboBox6;
    QLineEdit *Edit10, *Edit11, *Edit12, *Edit13;
    DateEdit* DateEdit1;
    QToolButton* SpeedButton6;  // [客户来源]
    QToolButton* SpeedButton7;  // [行业类别]
    CurrencyEdit *CurrencyEdit1, *CurrencyEdit2, *CurrencyEdit3;
    QPlainTextEdit *Memo2, *Memo3;
    // Page "产品销售信息"
    QToolButton* SpeedButton10;  // "添加产品销售"
    DBGrid* DBGrid1;             // ADOQ_khxsxx
    QPushButton* BitBtn1;        // "保存"
    QPushButton* BitBtn2;        // "取消"

    // Mode fields
    int AddMode = 0;       // 1 add, 0 modify
    QString LostReason;    // [流失原因]
    QString PrevLostDate;  // stored [客户流失日期] "yyyy-mm-dd", or ""

    // The openers (the management list, the toolbar, the customer page).
    void PrepareCustomerAdd();
    // For the current row of the customer list; nothing when it is closed,
    // empty, or the customer is gone.
    void PrepareCustomerModify();

    // The loss-reason step of a modify-save, before the lost date is
    // recorded: the loss-reason dialog's "确定" replaces LostReason, its
    // "取消" keeps it.
    void AskLostReason();

    // The customer half of "添加产品销售": stores a new customer after the
    // operator agreed, and from then on the window edits it. True when the
    // customer is stored (or already was); the sales editor then opens for
    // the number in Edit1.
    bool StoreBeforeSale();

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Edit9DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton10Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void N1Click();
    void FormClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillLookupCombos();
    void layOutSales();
    void layOutContacts();
    void openContacts();
    void closeContactPanel();
    void lockOpening(bool locked);
    void openLookup(int callerCode);
    bool checkName();
    // The values of the window; false (with the message shown) when the
    // points are not a whole number that the column holds.
    bool collect(CustomerValues* v);
};

extern TkhxxForm* khxxForm;
