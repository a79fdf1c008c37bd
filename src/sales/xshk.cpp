/*
 * Enters one customer payment in a dialog shared by payment management and the sales journal. One
 * of the two openers copies the caller's current row into the fields and sets PaymentMode, which
 * later decides how the payment is numbered, how it is saved and which window is refreshed. Saving
 * packs the fields into a Payment for SavePayment; on success the callers' figures are read again
 * before the dialog closes.
 */
#include "sales/xshk.h"

#include "core/customerlist.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/values.h"
#include "sales/documentrules.h"
#include "sales/paymentrules.h"
#include "sales/spxsxxxx.h"
#include "sales/xshkgl.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TxshkForm* xshkForm = nullptr;

// The salesman picker hands its choice back here (CallerCode 3).
[[maybe_unused]] static const bool kSalesmanReceiver =
    RegisterSalesmanReceiver(3, [](const QString& name, const QString& department) {
        // The department is kept beside the name because Edit3 shows the name alone, while the
        // saved payment carries both.
        if (xshkForm) {
            xshkForm->Edit3->setText(name);
            xshkForm->SalesmanDept = department;
        }
    });

namespace {

// Modes 2 and 4 differ only in the calling window. Both use a payment number of their own instead
// of a sales document's.
bool isOnAccount(int mode) { return mode == 2 || mode == 4; }

// Opens the picker on a plain click only while no salesman is chosen.
class ClickFilter : public QObject {
public:
    // This class only forwards events; the test for a salesman already chosen is in Edit3Click.
    ClickFilter(QObject* parent, std::function<void()> click, std::function<void()> dbl)
        : QObject(parent), m_click(std::move(click)), m_dbl(std::move(dbl)) {}
    // Qt sends a release before the double-click event, so a double click can reach m_click first.
    // Handing the event on to QObject leaves it unconsumed, and the line edit still gets its
    // normal mouse handling.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) m_click();
        else if (e->type() == QEvent::MouseButtonDblClick) m_dbl();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_click, m_dbl;
};

}  // namespace

TxshkForm::TxshkForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xshkForm"));
    setWindowTitle(QStringLiteral("添加回款"));
    setWindowFlags(kCloseOnlyDialog);

    GroupBox1 = named(new QGroupBox(QStringLiteral("回款信息"), this), "GroupBox1");
    QLabel** captions[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    const char* texts[] = {"销售单号：", "客户名称：", "欠款金额：", "回款金额：", "回款日期：", "业 务 员：", "备    注："};
    for (int i = 0; i < 7; ++i) {
        *captions[i] = new QLabel(QString::fromUtf8(texts[i]), GroupBox1);
        (*captions[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Edit1->setEnabled(false);
    Edit2 = named(new QLineEdit(GroupBox1), "Edit2");
    Edit2->setEnabled(false);
    Label8 = named(new QLabel(QStringLiteral("￥0"), GroupBox1), "Label8");
    CurrencyEdit1 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit1");
    DateEdit1 = named(new DateEdit(GroupBox1), "DateEdit1");
    Edit3 = named(new QLineEdit(GroupBox1), "Edit3");
    Edit3->setReadOnly(true);
    SpeedButton1 = toolButton(QStringLiteral("..."), "SpeedButton1", GroupBox1);
    SpeedButton1->setToolTip(QStringLiteral("选择业务员"));
    auto* salesman = new QWidget(GroupBox1);
    auto* sl = new QHBoxLayout(salesman);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(Edit3, 1);
    sl->addWidget(SpeedButton1);
    Memo1 = named(new QPlainTextEdit(GroupBox1), "Memo1");
    (new QVBoxLayout(GroupBox1))
        ->addLayout(fieldGrid({{Label1, Edit1}, {Label2, Edit2}, {Label3, Label8}, {Label4, CurrencyEdit1},
                               {Label5, DateEdit1}, {Label6, salesman}, {Label7, Memo1}}));

    BitBtn1 = button(QStringLiteral("保存"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(380, 360);
    installEnterNavigation(this);

    connectClicks<TxshkForm>(this, {{BitBtn1, &TxshkForm::BitBtn1Click},
                                    {BitBtn2, &TxshkForm::BitBtn2Click},
                                    {SpeedButton1, &TxshkForm::SpeedButton1Click}});
    connect(DateEdit1, &QDateEdit::dateChanged, this, [this] { DateEdit1Change(); });
    // The filter is a child of the form, so it lives as long as the callbacks that capture the
    // form.
    Edit3->installEventFilter(new ClickFilter(this, [this] { Edit3Click(); }, [this] { Edit3DblClick(); }));
    FormCreate();
}

// Mode 0 belongs to neither kind of payment, so a date change before the first opener runs takes
// no number.
void TxshkForm::FormCreate() {
    CustomerNo.clear();
    SalesmanDept.clear();
    OldReceived = 0;
    OldDebt = 0;
    PaymentMode = 0;
}

// The part common to both openers. Salesman, department and memo are cleared so that nothing from
// the previous payment is saved with this one.
void TxshkForm::prepare(Dataset* list, int mode) {
    Edit2->setText(list->asString(QStringLiteral("客户名称")));
    CustomerNo = list->asString(QStringLiteral("客户编号"));
    Edit3->clear();
    Memo1->clear();
    SalesmanDept.clear();
    // The mode first: the date's change handler must know it.
    PaymentMode = mode;
    // If the form still held another day, this triggers DateEdit1Change. That renumbers in modes 2
    // and 4 and leaves the document number in modes 1 and 3.
    DateEdit1->setDate(appclock::today());
}

// The tests come before any control is touched, so a refused row leaves the form as it was. The
// whole debt is proposed as the amount: a row with 欠款金额 250 starts at 250, and the user lowers it
// for a part payment.
bool TxshkForm::PrepareForDocument(Dataset* list, int mode) {
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    const double debt = list->asFloat(QStringLiteral("欠款金额"));
    if (list->asFloat(QStringLiteral("应收金额")) == 0 || debt == 0) return false;
    Edit1->setText(list->asString(QStringLiteral("销售单号")));
    CurrencyEdit1->setValue(debt);
    Label8->setText(QStringLiteral("￥") + values::generalNumber(debt));
    OldReceived = list->asFloat(QStringLiteral("实收金额"));
    OldDebt = debt;
    prepare(list, mode);
    return true;
}

// Only the customer is taken from the row, so amount and arrears start at zero. The number is
// fetched here because setting today's date over the same date emits no change signal and would
// leave the old number standing.
bool TxshkForm::PrepareOnAccount(Dataset* list, int mode) {
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    Edit1->setText(NextDocumentNumber(mervantaDMForm, QStringLiteral("RP"), NumberLog::Payment,
                                      appclock::today().toString(QStringLiteral("yyyy-MM-dd"))));
    CurrencyEdit1->setValue(0);
    Label8->setText(QStringLiteral("￥0"));
    OldReceived = 0;
    OldDebt = 0;
    prepare(list, mode);
    return true;
}

// In modes 1 and 3 Edit1 holds the number of the document being paid, which a new date must not
// replace. A cleared date keeps the last number.
void TxshkForm::DateEdit1Change() {
    // Mode 4 follows the date as mode 2 does: the number shown is the one saved.
    if (!isOnAccount(PaymentMode) || DateEdit1->isEmpty()) return;
    Edit1->setText(NextDocumentNumber(mervantaDMForm, QStringLiteral("RP"), NumberLog::Payment, DateEdit1->text()));
}

// Zero is the only amount refused. When saving fails, the dialog stays open with its input intact,
// so the user can try again or cancel.
void TxshkForm::BitBtn1Click() {
    if (CurrencyEdit1->value() == 0) {
        dialogs::error(QStringLiteral("回款金额不能为零！"));
        CurrencyEdit1->setFocus();
        return;
    }
    Payment p;
    // Tells SavePayment how to read documentNo: modes 1 and 3 give true and a sales document's
    // number, modes 2 and 4 give false and an RP number.
    p.againstDocument = !isOnAccount(PaymentMode);
    p.customerNo = CustomerNo;
    p.customerName = Edit2->text();
    p.documentNo = Edit1->text();
    p.dateText = DateEdit1->text();
    p.amount = CurrencyEdit1->value();
    p.salesman = Edit3->text();
    p.salesmanDept = SalesmanDept;
    p.memo = Memo1->toPlainText();
    p.operatorName = currentOperator();
    const PaymentOutcome out = SavePayment(mervantaDMForm, p);
    if (!out.saved) {
        dialogs::error(kNumbersExhausted);
        return;
    }
    // Runs before accept(), so the window underneath already shows the new figures when it becomes
    // active again.
    refreshCallers();
    accept();
}

// The mode names the caller: 1 and 2 payment management, 3 and 4 the sales journal. The main
// window and the customer list are handled for each mode, since a payment changes what a customer
// owes.
void TxshkForm::refreshCallers() {
    if ((PaymentMode == 1 || PaymentMode == 2) && xshkglForm) xshkglForm->RefreshAfterPayment();
    if ((PaymentMode == 3 || PaymentMode == 4) && spxsxxxxForm) spxsxxxxForm->RefreshJournal();
    // A missing main window gives an empty string too, so the one test below covers both cases.
    // The key is that of the customer shown there, who need not be the one who paid.
    const QString shown = mainForm ? mainForm->Label22->text() : QString();
    if (!shown.isEmpty()) {
        mainForm->RefreshHubTotals(shown, TmainForm::HubDebt);
        mainForm->RefreshHubTab(mainForm->DBGrid4, shown);
    }
    ReloadCustomerList(mervantaDMForm);
}

void TxshkForm::BitBtn2Click() { reject(); }

// The 3 has to equal the code registered at the top of the file, which routes the picked name and
// department back to this form.
void TxshkForm::SpeedButton1Click() {
    xzywyForm->Prepare(3);
    dialogs::showModal(xzywyForm);
}

// A single click on a filled field does nothing; changing the salesman takes a double click or the
// button.
void TxshkForm::Edit3Click() {
    if (Edit3->text().trimmed().isEmpty()) SpeedButton1Click();
}

void TxshkForm::Edit3DblClick() { SpeedButton1Click(); }
