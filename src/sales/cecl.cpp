/*
 * Asks how a sale's money difference is to be booked and leaves the answer in ShortfallChoice.
 * Prepare has to run before each showing: it puts the amount into both captions and resets the
 * choice. The confirm button then turns the checked radio button into 1 or 2, while any other way
 * out leaves 0.
 */
#include "sales/cecl.h"

#include "platform/forms.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TceclForm* ceclForm = nullptr;

TceclForm::TceclForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ceclForm"));
    setWindowTitle(QStringLiteral("差额处理"));
    setWindowFlags(kCloseOnlyDialog);
    Label1 = named(new QLabel(QStringLiteral("商品销售的实收金额小于应收金额，"), this), "Label1");
    Label2 = named(new QLabel(QStringLiteral("请在下面两项中对差额的处理做出选择："), this), "Label2");
    RadioButton1 = named(new QRadioButton(QStringLiteral("该销售单客户欠款12345.1234元"), this), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("该销售单客户优惠12345.1234元"), this), "RadioButton2");
    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, RadioButton1, RadioButton2}) layout->addWidget(w);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TceclForm::FormCreate() { ShortfallChoice = 0; }

void TceclForm::Prepare(double difference) {
    const QString amount = QString::number(difference, 'f', 4);
    RadioButton1->setText(QStringLiteral("该销售单客户欠款") + amount + QStringLiteral("元"));
    RadioButton2->setText(QStringLiteral("该销售单客户优惠") + amount + QStringLiteral("元"));
    // Radio buttons with one parent exclude each other, so checking this one is what clears the
    // other; Qt refuses to uncheck the checked one directly.
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    // Without this reset, a cancel after an earlier answer of 2 would still read 2.
    ShortfallChoice = 0;
}

void TceclForm::BitBtn1Click() {
    ShortfallChoice = RadioButton1->isChecked() ? 1 : (RadioButton2->isChecked() ? 2 : 0);
    accept();
}

// Esc and the close box end here too, leaving the choice 0.
void TceclForm::BitBtn2Click() { reject(); }
