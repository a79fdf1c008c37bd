/*
 * Edits the loss reason of one customer and, on confirming, delivers it by one of two routes
 * chosen by CallerCode. The opener calls Prepare first, which sets the customer, the present
 * reason and the route. Route 1 only leaves the text in HandedReason for the opener to collect,
 * while route 2 passes it to SetLostReason at once.
 */
#include "care/khlsyy.h"

#include "care/carerecords.h"
#include "core/mervantadm.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TkhlsyyForm* khlsyyForm = nullptr;

TkhlsyyForm::TkhlsyyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khlsyyForm"));
    setWindowTitle(QStringLiteral("查看/修改客户流失原因"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(428, 258);

    GroupBox1 = named(new QGroupBox(QStringLiteral("客户流失原因"), this), "GroupBox1");
    Label4 = named(new QLabel(GroupBox1), "Label4");
    Label5 = named(new QLabel(GroupBox1), "Label5");
    for (QLabel* l : {Label4, Label5}) colourText(l, QStringLiteral("red"), true);
    Memo1 = named(new QPlainTextEdit(GroupBox1), "Memo1");
    GroupBox1->setLayout(fieldGrid({{new QLabel(QStringLiteral("客户编号："), GroupBox1), Label4},
                                    {new QLabel(QStringLiteral("客户名称："), GroupBox1), Label5},
                                    {new QLabel(QStringLiteral("流失原因："), GroupBox1), Memo1}}));

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

// Until Prepare is called the code is 0, and confirming then closes the dialog without passing the
// reason anywhere.
void TkhlsyyForm::FormCreate() { CallerCode = 0; }

void TkhlsyyForm::Prepare(const QString& customerNo, const QString& customerName, const QString& reason,
                          int callerCode) {
    Label4->setText(customerNo);
    Label5->setText(customerName);
    Memo1->setPlainText(reason);
    CallerCode = callerCode;
}

void TkhlsyyForm::BitBtn1Click() {
    // An empty reason is accepted and passed on like any other.
    const QString reason = Memo1->toPlainText().trimmed();
    switch (CallerCode) {
    case 1: HandedReason = reason; break;
    // The label is the only place the customer number is kept, so its text must stay the bare
    // number.
    case 2: SetLostReason(mervantaDMForm, Label4->text(), reason); break;
    default: break;
    }
    accept();
}

// HandedReason keeps its value from an earlier confirmation, so the opener must go by the dialog
// result.
void TkhlsyyForm::BitBtn2Click() { reject(); }
