#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// "差额处理": when a sale is saved with a received amount other than the
// receivable, the operator says whether the difference is owed or granted
// as a discount.
class TceclForm : public QDialog {
    Q_OBJECT
public:
    explicit TceclForm(QWidget* parent = nullptr);

    QLabel* Label1;              // "商品销售的实收金额小于应收金额，"
    QLabel* Label2;              // "请在下面两项中对差额的处理做出选择："
    QRadioButton* RadioButton1;  // owed
    QRadioButton* RadioButton2;  // discount
    QPushButton* BitBtn1;        // "确定"
    QPushButton* BitBtn2;        // "取消" (also Esc)

    int ShortfallChoice = 0;  // 0 cancelled, 1 owed, 2 discount

    // The captions for the difference R − P, owed checked, the choice 0.
    void Prepare(double difference);

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

extern TceclForm* ceclForm;
