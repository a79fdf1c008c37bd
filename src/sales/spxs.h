#pragma once
#include "sales/documentrules.h"

#include <QDialog>
#include <QVector>

class CurrencyEdit;
class DateEdit;
class DBGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// "商品销售信息" / "商品退货信息": the sales document editor. A new sale for
// the customer of the customer page or the customer editor, a change to a
// stored sale, or a free return from the sales journal; the lines live in
// [临时销售单] while it is open, and 保存 stores the whole document.
class TspxsForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxsForm(QWidget* parent = nullptr);

    QLabel* Label1;               // "商品销售" / "商品退货"
    QLabel* Label2;               // "单号："
    QLabel* Label6;               // the number
    QFrame* Panel1;
    QLabel* Label3;               // "客户名称："
    QLineEdit* Edit5;             // customer name (read-only)
    QToolButton* SpeedButton2;    // "查找客户"
    QLabel* Label4;               // "销售日期：" / "退货日期："
    DateEdit* DateEdit1;
    QLabel* Label5;               // "原始票据号："
    QLineEdit* Edit1;
    QFrame* Panel2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;  // 添加商品 修改商品 删除商品 打印单据
    DBGrid* DBGrid1;              // ADODS_tmpxsd
    QLabel* Label8;               // "应收金额：" / "应退金额："
    CurrencyEdit* CurrencyEdit1;  // receivable (read-only)
    QLabel* Label9;               // "实收金额：" / "实退金额："
    CurrencyEdit* CurrencyEdit2;  // received
    QLabel* Label10;              // "业务员："
    QLineEdit* Edit2;             // salesman (read-only)
    QToolButton* SpeedButton1;    // "选择业务员"
    QLabel* Label11;              // "消费"
    QLineEdit* Edit3;             // money per point (read-only)
    QLabel* Label12;              // "元积1分"
    QLabel* Label13;              // "备    注："
    QLineEdit* Edit4;
    QPushButton* BitBtn5;         // "保存"
    QPushButton* BitBtn6;         // "关闭"
    QFrame* Panel3;               // the customer pick panel
    DBGrid* DBGrid2;              // ADODS_khcx1
    QLabel* Label7;               // "查询客户："
    QLineEdit* Edit6;
    QPushButton* BitBtn7;         // "确定"
    QPushButton* BitBtn8;         // "取消"

    int AddMode = 0;       // 1 a new document, 0 the edit of the one in Label6
    int CallerCode = 0;    // 1 customer editor, 2 customer page, 3 sales journal (free return)
    QString CustomerNo;
    QString SalesmanDept;
    bool ApprovalOn = false;
    bool PointsOn = false;
    double PointsRate = 0;
    double OldReceivable = 0, OldReceived = 0, OldDiscount = 0, OldDebt = 0;
    qlonglong OldPoints = 0;

    // The openers, each with its right check; each shows the editor modally.
    // A new sale for a customer: from the customer page (callerCode 2) or
    // the customer editor (1). Right "添加产品销售"; no customer: "请先选择客户！".
    void OpenNewSale(int callerCode, const QString& customerNo, const QString& customerName);
    // A change of the stored sale on the current row of the customer page's
    // sales tab 'rows' (ADOQ_khxsxxmain). Right "修改产品销售"; no customer:
    // "请先选择客户！"; a closed or empty tab: nothing. The figures are read
    // from the stored header, so a payment made meanwhile is kept.
    void OpenSaleEdit(const QString& customerNo, class Dataset* rows);
    // A free return from the sales journal (no right of its own here).
    void OpenFreeReturn();

    void FormCreate();
    void FormClose();
    void DateEdit1Change();
    void CurrencyEdit1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void DBGrid1DblClick();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void SpeedButton1Click();
    void Edit2Click();
    void Edit2DblClick();
    void SpeedButton2Click();
    void Edit5Click();
    void Edit5DblClick();
    void Edit6Change();
    void BitBtn7Click();
    void DBGrid2DblClick();
    void BitBtn8Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareCommon();
    // Shows the prepared editor, noting the lines it opens with.
    void showEditor();
    // Lines added, changed or deleted since the editor opened, which
    // closing without 保存 would lose.
    bool hasUnsavedLines() const;
    void setKind(bool freeReturn);
    void refreshCallers(const QString& customerNo);

    QVector<SaleLine> m_openedLines;
};

extern TspxsForm* spxsForm;
