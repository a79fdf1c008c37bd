/*
 * Spends a customer's points on a product. The constructor leaves CustomerNo, the name in Label6
 * and the product list empty, so they have to be filled before the dialog can exchange anything.
 * Picking a product writes its points into Edit1; the confirm button packs the fields into an
 * ExchangeInput and leaves the decision to ExchangePoints. A success refreshes the customer page
 * and closes with accept, while the refusals handled here keep the dialog open.
 */
#include "customers/jfdhsp.h"

#include "core/mervantadm.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TjfdhspForm* jfdhspForm = nullptr;

TjfdhspForm::TjfdhspForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("jfdhspForm"));
    setWindowTitle(QStringLiteral("积分兑换商品"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("积分兑换商品信息"), this), "GroupBox1");
    Label1 = named(new QLabel(QStringLiteral("客户名称：")), "Label1");
    Label6 = named(new QLabel, "Label6");
    Label2 = named(new QLabel(QStringLiteral("客户积分：")), "Label2");
    Label7 = named(new QLabel, "Label7");
    Label3 = named(new QLabel(QStringLiteral("兑换日期：")), "Label3");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label4 = named(new QLabel(QStringLiteral("商品名称：")), "Label4");
    ComboBox1 = named(new QComboBox, "ComboBox1");
    Label5 = named(new QLabel(QStringLiteral("积分扣除：")), "Label5");
    Edit1 = named(new QLineEdit(QStringLiteral("0")), "Edit1");
    Edit1->setReadOnly(true);

    auto* grid = fieldGrid({{Label1, Label6}, {Label2, Label7}, {Label3, DateEdit1}, {Label4, ComboBox1}, {Label5, Edit1}});
    GroupBox1->setLayout(grid);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    setFixedSize(286, 232);

    installEnterNavigation(this);
    // A pick from the list, by mouse or keys; setting the box from code does not count.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TjfdhspForm::FormCreate() { CustomerNo.clear(); }

void TjfdhspForm::ComboBox1Change() {
    const QString product = ComboBox1->currentText();
    if (product.isEmpty()) return;
    const int points = ExchangePointsOf(mervantaDMForm, product);
    // A negative answer is not shown as a number; Edit1 then keeps what it held before.
    if (points >= 0) Edit1->setText(QString::number(points));
}

void TjfdhspForm::BitBtn1Click() {
    // Only the display needs this: toInt would read empty text as 0 anyway.
    if (Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("0"));
    ExchangeInput in;
    in.customerNo = CustomerNo;
    in.customerName = Label6->text();
    in.product = ComboBox1->currentText();
    in.points = Edit1->text().toInt();
    in.dateText = DateEdit1->text();
    int left = 0;
    // The refusals return before the page is touched and before accept, so the user can correct
    // the field that gets the focus and confirm again with the other entries still in place.
    switch (ExchangePoints(mervantaDMForm, in, &left)) {
    case ExchangeResult::Exchanged: break;
    case ExchangeResult::ProductMissing:
        dialogs::warning(QStringLiteral("请选择兑换商品！"));
        ComboBox1->setFocus();
        return;
    case ExchangeResult::DateMissing:
        dialogs::error(QStringLiteral("兑换日期不能为空！"));
        DateEdit1->setFocus();
        return;
    case ExchangeResult::TooFewPoints:
        dialogs::warning(QStringLiteral("客户积分不足，不能兑换该商品！"));
        return;
    }
    // The new balance comes back through the pointer given to ExchangePoints, so left is used only
    // once the switch has let a success through.
    SetPagePoints(left);
    RefreshPageTab(8, CustomerNo);
    accept();
}

void TjfdhspForm::BitBtn2Click() { reject(); }
