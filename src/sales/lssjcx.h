#pragma once
#include <QDialog>

class DateEdit;
class DBGrid;
class QLabel;
class QLineEdit;
class QToolButton;

// "产品历史售价查询": every sale and return line of one customer in a period,
// with what was charged, narrowed by document number or product name.
class TlssjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TlssjcxForm(QWidget* parent = nullptr);

    QToolButton *SpeedButton4, *SpeedButton6, *SpeedButton8;  // "打印", "导出", "退出"
    QLabel *Label1, *Label2, *Label3;  // "单号或商品名称模糊查询：", "查询日期：", "至"
    QLineEdit* Edit1;
    DateEdit *DateEdit1, *DateEdit2;
    QToolButton* SpeedButton9;  // "查询"
    DBGrid* DBGrid1;            // ADOQ_lssjxx

    QString CustomerNo;

    // The opening for one customer after the opener's checks: the last 30
    // days up to today, unfiltered, the caption with the customer's name.
    void PrepareForCustomer(const QString& customerNo, const QString& customerName);

    void FormCreate();
    void SpeedButton9Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void SpeedButton8Click();
    void FormClose();

private:
    void openList();
};

extern TlssjcxForm* lssjcxForm;
