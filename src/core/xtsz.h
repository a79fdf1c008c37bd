#pragma once
#include <QDialog>

class DBGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

// "系统设置": the settings row of [用户信息], the special-points products of
// [商品积分] and the reset of every customer's points. Only the settings row
// waits for "保存"; products and the reset are written at once.
class TxtszForm : public QDialog {
    Q_OBJECT
public:
    explicit TxtszForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabSheet1;  // "公司信息设置"
    QWidget* TabSheet2;  // "其它基本设置"
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QCheckBox* CheckBox1;  // "启用客户积分功能"
    QLabel* Label5;        // "客户积分设置："
    QLineEdit* Edit5;      // money per point
    QLabel* Label6;        // "元积1分。"
    QToolButton* SpeedButton3;  // "手动积分清零"
    QGroupBox* GroupBox1;  // "特殊积分商品设置"
    QLabel* Label7;        // "商品编号或名称查询："
    QLineEdit* Edit6;
    DBGrid* DBGrid1;       // products to pick from (ADODS_jfsp)
    QLabel* Label8;        // "消费1件积"
    QLineEdit* Edit7;      // points per unit
    QLabel* Label9;        // "分"
    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "删除"
    DBGrid* DBGrid2;       // special-points products (ADODS_spjf)
    QCheckBox* CheckBox2;  // "最后联系日期超过"
    QLineEdit* Edit8;      // days
    QLabel* Label10;       // "天的客户状态自动转换为“流失”"
    QCheckBox* CheckBox3;  // "启用销售单审核功能"
    QCheckBox* CheckBox4;  // "计算业务员销售业绩时，存在欠款的销售单不计入其中"
    QCheckBox* CheckBox5;  // "系统运行时显示每日提醒"
    QPushButton* BitBtn1;  // "保存"
    QPushButton* BitBtn2;  // "取消"

    // Fills the window from the settings row and opens its two product
    // lists, first page in front; the launcher then shows it.
    void Prepare();

    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose();
    void SpeedButton1Click();
    void DBGrid1DblClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Edit6Change();
    void CheckBox1Click();
    void CheckBox2Click();

private:
    void closeDatasets();
};

extern TxtszForm* xtszForm;
