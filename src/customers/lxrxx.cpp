/*
 * Builds the dialog for one contact person and passes the entries, with an optional birthday
 * reminder, on for saving. The constructor makes the widgets, connects the clicks and resets the
 * state through FormCreate; the mode, the record, the customer, the inputs and the list of
 * reminder targets have to be supplied afterwards. The reminder checkbox governs the number of
 * days and the target beside it. On confirmation SaveContactPerson answers with a result, and each
 * refusal shows a message and puts the focus on the input concerned.
 */
#include "customers/lxrxx.h"

#include "core/mervantadm.h"
#include "core/session.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TlxrxxForm* lxrxxForm = nullptr;

TlxrxxForm::TlxrxxForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("lxrxxForm"));
    setWindowTitle(QStringLiteral("联系人信息"));

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    Label1 = named(new QLabel(QStringLiteral("客户名称：")), "Label1");
    Label3 = named(new QLabel, "Label3");
    colourText(Label3, QStringLiteral("red"), true);
    Label2 = named(new QLabel(QStringLiteral("姓    名：")), "Label2");
    Edit1 = named(new QLineEdit, "Edit1");
    Label4 = named(new QLabel(QStringLiteral("手机电话：")), "Label4");
    Edit2 = named(new QLineEdit, "Edit2");
    Label5 = named(new QLabel(QStringLiteral("部门职位：")), "Label5");
    Edit3 = named(new QLineEdit, "Edit3");
    Label6 = named(new QLabel(QStringLiteral("电子信箱：")), "Label6");
    Edit4 = named(new QLineEdit, "Edit4");
    Label7 = named(new QLabel(QStringLiteral("生    日：")), "Label7");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label8 = named(new QLabel(QStringLiteral("地址邮编：")), "Label8");
    Edit5 = named(new QLineEdit, "Edit5");
    Label9 = named(new QLabel(QStringLiteral("其它信息：")), "Label9");
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Memo1->setFixedHeight(70);
    CheckBox1 = named(new QCheckBox(QStringLiteral("提醒联系人生日")), "CheckBox1");
    Label10 = named(new QLabel(QStringLiteral("提前")), "Label10");
    Edit6 = named(new QLineEdit(QStringLiteral("0")), "Edit6");
    Edit6->setMaximumWidth(40);
    Label11 = named(new QLabel(QStringLiteral("天提醒")), "Label11");
    Label12 = named(new QLabel(QStringLiteral("提醒对象：")), "Label12");
    // Neither the constructor nor FormCreate adds targets, so the list stays empty until it is
    // filled from outside.
    ComboBox1 = named(new QComboBox, "ComboBox1");
    // Digits only, "0" when left empty, at most a year ahead.
    installNumberFilter(Edit6, NumberKind::Whole, QStringLiteral("0"));
    // Three digits bound the entry at 999; the real limit, kMaxBirthdayDays, is reported by the
    // save as DaysOutOfRange.
    Edit6->setMaxLength(3);

    // The inputs were made without a parent; this layout hands them to GroupBox1, which deletes
    // them along with the dialog.
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label3, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->addWidget(Edit2, 1, 3);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(Label6, 2, 2);
    grid->addWidget(Edit4, 2, 3);
    grid->addWidget(Label7, 3, 0);
    grid->addWidget(DateEdit1, 3, 1);
    grid->addWidget(Label8, 3, 2);
    grid->addWidget(Edit5, 3, 3);
    grid->addWidget(Label9, 4, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 4, 1, 1, 3);
    auto* remind = toolRow({CheckBox1, Label10, Edit6, Label11, Label12, ComboBox1});
    grid->addLayout(remind, 5, 0, 1, 4);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    setFixedSize(494, 324);

    installEnterNavigation(this);
    // setChecked does not emit clicked, so code that presets the checkbox must call CheckBox1Click
    // itself to enable or disable the days and the target.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

// Resets only the state fields; the inputs, the checkbox and the target list keep what they hold.
// AddMode 0 means changing a record, as BitBtn1Click treats only 1 as adding.
void TlxrxxForm::FormCreate() {
    AddMode = 0;
    RecordId = 0;
    CustomerNo.clear();
}

// Ticking picks the first target, or none when the list is empty. Unticking puts the days back to
// 0 and drops the target, so a later save receives 0 days and an empty target text and not
// leftovers of an earlier choice.
void TlxrxxForm::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    if (on) {
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    } else {
        Edit6->setText(QStringLiteral("0"));
        ComboBox1->setCurrentIndex(-1);
    }
    Edit6->setEnabled(on);
    ComboBox1->setEnabled(on);
}

// Gathers the entries and lets SaveContactPerson judge them. The dialog closes only after a save;
// after a refusal or an exception it stays open with the entries as typed.
void TlxrxxForm::BitBtn1Click() {
    // An empty field is turned into a visible 0 first, since toInt would fail on it and the days
    // would count as unreadable.
    if (Edit6->text().isEmpty()) Edit6->setText(QStringLiteral("0"));
    bool ok = false;
    const int days = Edit6->text().toInt(&ok);
    ContactPersonInput in;
    in.addMode = AddMode == 1;
    in.recordId = RecordId;
    in.customerNo = CustomerNo;
    in.customerName = Label3->text();
    in.name = Edit1->text();
    in.phone = Edit2->text();
    in.position = Edit3->text();
    in.email = Edit4->text();
    in.address = Edit5->text();
    in.other = Memo1->toPlainText();
    in.birthday = DateEdit1->text();
    in.remind = CheckBox1->isChecked();
    // toInt returns 0 on failure, which would pass for a valid number of days. An unreadable text
    // therefore goes on as -1, below the range: "7" gives 7, "7a" gives -1.
    in.daysBefore = ok ? days : -1;
    in.target = ComboBox1->currentText();
    // Without a default branch, a PersonSave value that has no case here would go on to the
    // refresh and accept as if it were a success.
    switch (SaveContactPerson(mervantaDMForm, in, currentOperator(), appclock::now())) {
    case PersonSave::Saved: break;
    case PersonSave::NameMissing:
        dialogs::error(QStringLiteral("联系人姓名不能为空！"));
        Edit1->setFocus();
        return;
    case PersonSave::PhoneMissing:
        dialogs::error(QStringLiteral("联系人电话不能为空！"));
        Edit2->setFocus();
        return;
    case PersonSave::DaysOutOfRange:
        // The upper limit is taken from the constant, so the message follows when the limit
        // changes.
        dialogs::error(QStringLiteral("提前天数必须在0到") + QString::number(kMaxBirthdayDays) +
                       QStringLiteral("之间！"));
        Edit6->setFocus();
        return;
    }
    // The contact record dialog passes 1 here and this one 3, so each refreshes its own tab for
    // the customer.
    RefreshPageTab(3, CustomerNo);
    accept();
}

void TlxrxxForm::BitBtn2Click() { reject(); }
