#pragma once
#include <QDialog>

class DBGrid;
class QLabel;
class QLineEdit;
class QToolButton;

// "岗位证书": the certificate list, searched on the client side, with the
// editor for adding and changing, deletion, the printed list and the export.
class TgwzsForm : public QDialog {
    Q_OBJECT
public:
    explicit TgwzsForm(QWidget* parent = nullptr);

    QToolButton* SpeedButton1;  // "添加"
    QToolButton* SpeedButton2;  // "修改"
    QToolButton* SpeedButton3;  // "删除"
    QToolButton* SpeedButton4;  // "打印"
    QToolButton* SpeedButton6;  // "导出"
    QToolButton* SpeedButton8;  // "退出"
    QLabel* Label1;             // "请输入证书相关信息进行查询："
    QLineEdit* Edit1;
    QToolButton* SpeedButton9;  // "查询"
    DBGrid* DBGrid1;            // ADODS_gwzs

    // Re-reads ADODS_gwzs (its filter as it is) and lays the grid out.
    void OpenList();
    // Titles centred; the key, the remark and the picture paths hidden.
    void LayOutGrid();

    void SpeedButton1Click();
    void SpeedButton2Click();
    void DBGrid1DblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void FormClose();
};

extern TgwzsForm* gwzsForm;
