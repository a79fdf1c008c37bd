/*
 * Takes one stock receipt or return for one product and hands it to SaveStockMovement. One of the
 * two Prepare methods must run before the dialog is shown: it finds the product and lets fill()
 * copy its data into the labels, clear the inputs and set ProductNo and MovementMode. While the
 * user types, the total follows price and quantity. "确定" saves under those two fields, refreshes
 * the list the user came from and closes; a refused save leaves the dialog open with the input
 * intact.
 */
#include "sales/spjth.h"

#include "core/mervantadm.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/values.h"
#include "sales/documentrules.h"
#include "sales/productrules.h"
#include "sales/spgl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TspjthForm* spjthForm = nullptr;

namespace {

// Modes 1 and 3 are receipts; every other value counts as a return, including the 0 that
// FormCreate sets.
bool isReceipt(int mode) { return mode == 1 || mode == 3; }

}  // namespace

TspjthForm::TspjthForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spjthForm"));
    setWindowTitle(QStringLiteral("商品进退货"));
    setWindowFlags(kCloseOnlyDialog);

    GroupBox1 = named(new QGroupBox(QStringLiteral("商品信息"), this), "GroupBox1");
    QLabel** captions[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    QLabel** shown[] = {&Label8, &Label9, &Label10, &Label11, &Label12, &Label13, &Label14};
    const char* texts[] = {"商品名称：", "规格型号：", "商品类型：", "商品成本：", "预设单价：", "现库存量：", "单    位："};
    auto* info = new QGridLayout(GroupBox1);
    for (int i = 0; i < 7; ++i) {
        *captions[i] = new QLabel(QString::fromUtf8(texts[i]), GroupBox1);
        (*captions[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        *shown[i] = new QLabel(GroupBox1);
        (*shown[i])->setObjectName(QStringLiteral("Label%1").arg(i + 8));
        // Two caption and value pairs share a grid row. For i = 3 the caption goes to row 1,
        // column 2 and its value to column 3; the seventh pair (i = 6) stands alone in row 3.
        info->addWidget(*captions[i], i / 2, (i % 2) * 2);
        info->addWidget(*shown[i], i / 2, (i % 2) * 2 + 1);
    }

    GroupBox2 = named(new QGroupBox(QStringLiteral("进货信息"), this), "GroupBox2");
    Label15 = named(new QLabel(QStringLiteral("进货单价："), GroupBox2), "Label15");
    CurrencyEdit1 = named(new CurrencyEdit(GroupBox2), "CurrencyEdit1");
    Label16 = named(new QLabel(QStringLiteral("进货数量："), GroupBox2), "Label16");
    Edit1 = named(new QLineEdit(GroupBox2), "Edit1");
    installNumberFilter(Edit1, NumberKind::Amount, QStringLiteral("1"));
    Label17 = named(new QLabel(QStringLiteral("进货总额："), GroupBox2), "Label17");
    Label18 = named(new QLabel(QStringLiteral("0 元"), GroupBox2), "Label18");
    Label19 = named(new QLabel(QStringLiteral("备    注："), GroupBox2), "Label19");
    Memo1 = named(new QPlainTextEdit(GroupBox2), "Memo1");
    (new QVBoxLayout(GroupBox2))->addLayout(fieldGrid({{Label15, CurrencyEdit1}, {Label16, Edit1}, {Label17, Label18}, {Label19, Memo1}}));

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(420, 400);
    installEnterNavigation(this);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(CurrencyEdit1, &QDoubleSpinBox::valueChanged, this, [this] { CurrencyEdit1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TspjthForm::FormCreate() {
    ProductNo.clear();
    MovementMode = 0;
}

// Everything needed later is copied out of the dataset, so the caller may close it as soon as this
// returns.
void TspjthForm::fill(Dataset* p, int mode) {
    Label8->setText(p->asString(QStringLiteral("商品名称")));
    Label9->setText(p->asString(QStringLiteral("规格型号")));
    Label10->setText(p->asString(QStringLiteral("商品类型")));
    // Up to 15 significant digits without trailing zeros, so a cost of 12.50 shows as 12.5.
    Label11->setText(QString::number(p->asFloat(QStringLiteral("成本价")), 'g', 15));
    Label12->setText(QString::number(p->asFloat(QStringLiteral("预设单价")), 'g', 15));
    Label13->setText(QString::number(p->asFloat(QStringLiteral("库存量")), 'g', 15));
    Label14->setText(p->asString(QStringLiteral("单位")));
    CurrencyEdit1->setValue(0);
    Edit1->setText(QStringLiteral("0"));
    Memo1->clear();
    // Set directly because the two inputs signal only a real change: if both already stood at 0,
    // Edit1Change would not run.
    Label18->setText(QStringLiteral("0 元"));
    const QString kind = isReceipt(mode) ? QStringLiteral("进货") : QStringLiteral("退货");
    GroupBox2->setTitle(kind + QStringLiteral("信息"));
    Label15->setText(kind + QStringLiteral("单价："));
    Label16->setText(kind + QStringLiteral("数量："));
    Label17->setText(kind + QStringLiteral("金额："));
    ProductNo = p->asString(QStringLiteral("商品编号"));
    MovementMode = mode;
    setWindowTitle(QStringLiteral("商品") + kind);
}

bool TspjthForm::PrepareFromProducts(int mode) {
    Dataset* list = mervantaDMForm->ADODS_spxx;
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    if (!list->asBool(QStringLiteral("使用数量"))) {
        dialogs::warning(QStringLiteral("该商品没有使用库存量！"));
        return false;
    }
    fill(list, mode);
    return true;
}

// The movement row supplies only the product number; the details shown come from the product
// record itself. A product that is no longer found gives false without a message, and the record
// is closed either way.
bool TspjthForm::PrepareFromMovements(int mode) {
    Dataset* moves = mervantaDMForm->ADOQ_spjth;
    if (!moves->active() || moves->isEmpty() || moves->row() < 0) return false;
    Dataset* p = OpenProduct(mervantaDMForm, moves->asString(QStringLiteral("商品编号")));
    const bool found = !p->isEmpty();
    if (found) fill(p, mode);
    p->close();
    return found;
}

// Text that is no number leaves the previous total standing. A price of 2.5 and a quantity of 3
// give 7.5.
void TspjthForm::Edit1Change() {
    bool ok = false;
    const double q = values::parseNumber(Edit1->text(), &ok);
    if (!ok) return;
    Label18->setText(values::generalNumber(q * CurrencyEdit1->value()) + QStringLiteral(" 元"));
}

void TspjthForm::CurrencyEdit1Change() { Edit1Change(); }

void TspjthForm::BitBtn1Click() {
    const bool receipt = isReceipt(MovementMode);
    // The quantity goes over as text, so that SaveStockMovement can tell an unreadable entry from
    // a zero.
    const MovementResult r = SaveStockMovement(mervantaDMForm, ProductNo, receipt, CurrencyEdit1->value(), Edit1->text(),
                                               Memo1->toPlainText(), appclock::today());
    if (r == MovementResult::ZeroQuantity || r == MovementResult::BadQuantity) {
        // The caption without its final colon becomes the start of the message: "进货数量：" gives
        // "进货数量不是有效的数值！".
        dialogs::error(r == MovementResult::BadQuantity
                           ? Label16->text().chopped(1) + QStringLiteral("不是有效的数值！")
                           : (receipt ? QStringLiteral("进货数量不能为0！") : QStringLiteral("退货数量不能为0！")));
        Edit1->setFocus();
        return;
    }
    if (r == MovementResult::NotFound) {
        dialogs::error(QStringLiteral("该商品已不存在，未能保存！"));
        return;
    }
    // The product list shows the new stock and cost at once; from the
    // movement page that page's query runs again as well.
    Dataset* list = mervantaDMForm->ADODS_spxx;
    const QString current = ProductNo;
    spglForm->ReopenProducts();
    // Reopening the list can move its current row, so the product page looks the product up again.
    // The movement page repeats the query for the kind its radio buttons show, which need not be
    // the kind just saved.
    if (MovementMode == 1 || MovementMode == 2) list->locate(QStringLiteral("商品编号"), current);
    else spglForm->RunMovementQuery(spglForm->RadioButton1->isChecked());
    accept();
}

void TspjthForm::BitBtn2Click() { reject(); }
