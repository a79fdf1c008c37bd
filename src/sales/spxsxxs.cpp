/*
 * Shows one product line with its price, quantity and total above the customer's earlier purchases
 * of that product, and writes the result back to the list the line came from. Prepare has to
 * return true before the dialog is shown: it fills the fields and records CallerCode, AddMode and
 * OldLineTotal, which 确定 reads to choose the dataset and adjust the opener's running total. A
 * change of price or quantity leads to Edit1Exit, where the line total is worked out. The datasets
 * belong to mervantaDMForm and are shared with the openers, so their current row matters here.
 */
#include "sales/spxsxxs.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"
#include "sales/documentrules.h"
#include "sales/spxs.h"
#include "sales/spxsxx.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TspxsxxsForm* spxsxxsForm = nullptr;

TspxsxxsForm::TspxsxxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxsxxsForm"));
    setWindowTitle(QStringLiteral("商品销售信息"));
    setWindowFlags(kCloseOnlyDialog);

    GroupBox1 = named(new QGroupBox(QStringLiteral("商品销售信息"), this), "GroupBox1");
    // Captions and texts are matched by position; the pointers to the members let one loop create
    // the eight labels, index 0 giving Label1 with 商品编号.
    QLabel** captions[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8};
    const char* texts[] = {"商品编号：", "商品名称：", "单    位：", "规格型号：", "现库存量：", "销售单价：", "销售数量：", "销售总额："};
    for (int i = 0; i < 8; ++i) {
        *captions[i] = new QLabel(QString::fromUtf8(texts[i]), GroupBox1);
        (*captions[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    Label10 = named(new QLabel(GroupBox1), "Label10");
    Label11 = named(new QLabel(GroupBox1), "Label11");
    Label12 = named(new QLabel(GroupBox1), "Label12");
    Label13 = named(new QLabel(GroupBox1), "Label13");
    Label14 = named(new QLabel(GroupBox1), "Label14");
    CurrencyEdit1 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit1");
    Edit1 = named(new QLineEdit(QStringLiteral("1"), GroupBox1), "Edit1");
    // This callback and editingFinished below both end in Edit1Exit. Running it twice does no
    // harm, since it works the total out afresh from price and quantity.
    installNumberFilter(Edit1, NumberKind::Amount, QStringLiteral("1"), [this] { Edit1Exit(); });
    CurrencyEdit2 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit2");
    CurrencyEdit2->setReadOnly(true);
    (new QVBoxLayout(GroupBox1))
        ->addLayout(fieldGrid({{Label1, Label10}, {Label2, Label11}, {Label3, Label12}, {Label4, Label13},
                               {Label5, Label14}, {Label6, CurrencyEdit1}, {Label7, Edit1}, {Label8, CurrencyEdit2}}));
    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    GroupBox2 = named(new QGroupBox(QStringLiteral("客户消费该商品记录"), this), "GroupBox2");
    DBGrid1 = named(new DBGrid(GroupBox2), "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(mervantaDMForm->ADOQ_khspxsjl);
    (new QVBoxLayout(GroupBox2))->addWidget(DBGrid1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    layout->addWidget(GroupBox2, 1);
    resize(420, 480);

    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });
    connect(CurrencyEdit1, &QDoubleSpinBox::valueChanged, this, [this] { CurrencyEdit1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    installEnterNavigation(this);
    // QDialog emits finished after accept, reject and the close box alike, so the purchase history
    // is closed on each way out.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

// CallerCode 0 matches neither branch of BitBtn1Click, so 确定 writes no line until Prepare has
// named a caller.
void TspxsxxsForm::FormCreate() {
    CallerCode = 0;
    AddMode = 0;
    OldLineTotal = 0;
}

// The product is looked up before any field is touched. When it is missing, the dialog still holds
// the previous line and its caller codes, so the opener must not show it after a false.
bool TspxsxxsForm::Prepare(int callerCode, int addMode, const QString& productNo, const QString& quantity,
                           double price, double total, double oldTotal, const QString& customerNo) {
    Dataset* p = OpenProduct(mervantaDMForm, productNo);
    if (p->isEmpty()) {
        p->close();
        return false;
    }
    Label10->setText(productNo);
    Label11->setText(p->asString(QStringLiteral("商品名称")));
    Label12->setText(p->asString(QStringLiteral("单位")));
    Label13->setText(p->asString(QStringLiteral("规格型号")));
    // A stock figure is shown only for a product that tracks its quantity; the others get a text,
    // whatever 库存量 holds.
    Label14->setText(p->asBool(QStringLiteral("使用数量")) ? values::generalNumber(p->asFloat(QStringLiteral("库存量")))
                                                          : QStringLiteral("没有使用库存"));
    p->close();
    Edit1->setText(quantity);
    {
        // The opener's total stands as given, not recomputed from the price.
        const QSignalBlocker block(CurrencyEdit1);
        CurrencyEdit1->setValue(price);
    }
    CurrencyEdit2->setValue(total);

    Dataset* history = mervantaDMForm->ADOQ_khspxsjl;
    // Closed first, so that the query runs again with this customer and product instead of keeping
    // the rows of the previous line.
    history->close();
    history->setParam(QStringLiteral("khbh"), customerNo);
    history->setParam(QStringLiteral("spbh"), productNo);
    history->open();
    DBGrid1->layOut({100, 80, 70, 70, 70});

    CallerCode = callerCode;
    AddMode = addMode;
    OldLineTotal = oldTotal;
    return true;
}

// An empty quantity becomes 1. Text that does not parse leaves the last total standing, because
// the message about it belongs to BitBtn1Click.
void TspxsxxsForm::Edit1Exit() {
    if (Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("1"));
    bool ok = false;
    const double qty = values::parseNumber(Edit1->text(), &ok);
    if (!ok) return;  // refused at 确定
    CurrencyEdit2->setValue(LineTotal(CurrencyEdit1->value(), qty));
}

void TspxsxxsForm::CurrencyEdit1Change() { Edit1Exit(); }

void TspxsxxsForm::BitBtn1Click() {
    if (Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("1"));
    bool ok = false;
    const double qty = values::parseNumber(Edit1->text(), &ok);
    if (!ok) {
        dialogs::error(QStringLiteral("销售数量不是有效的数值！"));
        Edit1->setFocus();
        return;
    }
    // Leaving the quantity box works the total out; 确定 takes it as then shown.
    Edit1Exit();
    const double price = CurrencyEdit1->value();
    const double total = CurrencyEdit2->value();
    if (CallerCode == 1) {
        Dataset* picks = mervantaDMForm->ADODS_tmpxzxsd;
        if (AddMode == 1) {
            // Counted before append, so the new row is not in it: with three picks staged, the new
            // one gets 序号 4.
            const int serial = picks->recordCount() + 1;
            picks->append();
            picks->setField(QStringLiteral("序号"), serial);
            picks->setField(QStringLiteral("商品编号"), Label10->text());
            picks->setField(QStringLiteral("商品名称"), Label11->text());
            picks->setField(QStringLiteral("单位"), Label12->text());
            picks->setField(QStringLiteral("规格型号"), Label13->text());
        } else {
            // Changes the row the staged list stands on; the opener must leave it on the pick it
            // passed to Prepare.
            picks->edit();
        }
        picks->setField(QStringLiteral("单价"), price);
        picks->setField(QStringLiteral("数量"), qty);
        picks->setField(QStringLiteral("总额"), total);
        picks->post();
        // Moves the picker's total by the difference. With 100 staged, a pick changed from 30 to
        // 45 gives 100 - 30 + 45 = 115; a new pick of 45 gives 145, as OldLineTotal is then
        // ignored.
        spxsxxForm->PickedTotal = values::roundMoney(spxsxxForm->PickedTotal - (AddMode == 1 ? 0 : OldLineTotal) + total);
    } else if (CallerCode == 2) {
        Dataset* lines = mervantaDMForm->ADODS_tmpxsd;
        lines->edit();
        lines->setField(QStringLiteral("单价"), price);
        lines->setField(QStringLiteral("数量"), qty);
        lines->setField(QStringLiteral("总额"), total);
        lines->post();
        // The document total follows in the same way: 200 with a line going from 50 to 80 becomes
        // 230.
        spxsForm->CurrencyEdit1->setValue(spxsForm->CurrencyEdit1->value() - OldLineTotal + total);
    }
    mervantaDMForm->ADOQ_khspxsjl->close();
    accept();
}

void TspxsxxsForm::BitBtn2Click() { reject(); }

void TspxsxxsForm::FormClose() { mervantaDMForm->ADOQ_khspxsjl->close(); }
