/*
 * Edits one maintenance cost in a dialog. The public fields AddMode, RecordId, CustomerNo and
 * OldAmount tell it what is being edited, so an opener sets them before showing it. The confirm
 * button packs them with the widget contents into one MaintenanceCostInput, hands that to
 * SaveMaintenanceCost, refreshes the customer page and closes.
 */
#include "customers/khwhfy.h"

#include "core/mervantadm.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TkhwhfyForm* khwhfyForm = nullptr;

TkhwhfyForm::TkhwhfyForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("khwhfyForm"));
    setWindowTitle(QStringLiteral("客户维护费用"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("维护费用信息"), this), "GroupBox1");
    Label1 = named(new QLabel(QStringLiteral("客户名称：")), "Label1");
    Label6 = named(new QLabel, "Label6");
    Label2 = named(new QLabel(QStringLiteral("业 务 员：")), "Label2");
    Label7 = named(new QLabel, "Label7");
    Label3 = named(new QLabel(QStringLiteral("金    额：")), "Label3");
    CurrencyEdit1 = named(new CurrencyEdit, "CurrencyEdit1");
    CurrencyEdit1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label4 = named(new QLabel(QStringLiteral("日    期：")), "Label4");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label5 = named(new QLabel(QStringLiteral("备    注：")), "Label5");
    Memo1 = named(new QPlainTextEdit, "Memo1");

    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label6, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Label7, 0, 3);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(CurrencyEdit1, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->addWidget(DateEdit1, 1, 3);
    grid->addWidget(Label5, 2, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    setFixedSize(432, 264);

    installEnterNavigation(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

// Called at the end of the constructor. Neither button resets these fields, so values from one
// showing stay until the opener overwrites them.
void TkhwhfyForm::FormCreate() {
    AddMode = 0;
    RecordId = 0;
    CustomerNo.clear();
    OldAmount = 0;
}

void TkhwhfyForm::BitBtn1Click() {
    MaintenanceCostInput in;
    // Just the value 1 means adding; 0 and other values mean changing the record RecordId.
    in.addMode = AddMode == 1;
    in.recordId = RecordId;
    in.customerNo = CustomerNo;
    in.customerName = Label6->text();
    in.salesman = Label7->text();
    in.amount = CurrencyEdit1->value();
    // The amount before editing goes along with the new one: a cost changed from 100 to 130 hands
    // over both.
    in.oldAmount = OldAmount;
    in.dateText = DateEdit1->text();
    in.remark = Memo1->toPlainText();
    // On a missing date the dialog stays open with everything typed still in place.
    if (SaveMaintenanceCost(mervantaDMForm, in) == CostSave::DateMissing) {
        dialogs::error(QStringLiteral("日期不能为空！"));
        DateEdit1->setFocus();
        return;
    }
    // Done before accept(), with the same customer number the cost was saved under.
    RefreshPageTab(7, CustomerNo);
    accept();
}

void TkhwhfyForm::BitBtn2Click() { reject(); }
