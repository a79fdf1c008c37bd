/*
 * Edits one customer event, either a new one or an existing one. The opener calls PrepareAdd or
 * PrepareModify, which set the mode, the customer and the caller, and then shows the dialog.
 * BitBtn1Click gathers the fields, hands them to SaveEvent and, once saved, refreshes the view the
 * dialog was opened from. The customer is held in two places, the number in CustomerNo and the
 * name in Edit1, so the embedded picker sets both together.
 */
#include "customers/khsj.h"

#include "core/customerpicker.h"
#include "core/jczlsz.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "customers/khsjgl.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TkhsjForm* khsjForm = nullptr;

namespace {

// The button is made without a parent; the layout it ends up in gives it one.
QToolButton* hintButton(const QString& hint, const char* name) {
    auto* b = named(new QToolButton, name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(hint);
    return b;
}

}  // namespace

TkhsjForm::TkhsjForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("khsjForm"));
    setWindowTitle(QStringLiteral("客户事件信息"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("事件信息"), this), "GroupBox1");
    Label1 = named(new QLabel(QStringLiteral("客户名称：")), "Label1");
    Edit1 = named(new QLineEdit, "Edit1");
    Edit1->setReadOnly(true);
    SpeedButton1 = hintButton(QStringLiteral("选择客户名称"), "SpeedButton1");
    Label2 = named(new QLabel(QStringLiteral("事件时间：")), "Label2");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label3 = named(new QLabel(QStringLiteral("事件类型：")), "Label3");
    ComboBox1 = named(new QComboBox, "ComboBox1");
    SpeedButton2 = hintButton(QStringLiteral("添加事件类型"), "SpeedButton2");
    Label4 = named(new QLabel(QStringLiteral("事件内容：")), "Label4");
    Memo1 = named(new QPlainTextEdit, "Memo1");

    auto* grid = new QGridLayout(GroupBox1);
    auto* nameRow = toolRow({Edit1, SpeedButton1});
    grid->addWidget(Label1, 0, 0);
    grid->addLayout(nameRow, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DateEdit1, 1, 1);
    grid->addWidget(Label3, 1, 2);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(ComboBox1, 1);
    typeRow->addWidget(SpeedButton2);
    grid->addLayout(typeRow, 1, 3);
    grid->addWidget(Label4, 2, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 2, 1, 1, 3);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    setFixedSize(438, 260);

    // The picker lies over the lower part of the group.
    Panel1 = new CustomerPicker(this, "Edit2", QStringLiteral("查询客户："));
    // These members point to the picker's own widgets, so the handlers of this dialog work on the
    // picker's controls directly.
    DBGrid1 = Panel1->Grid;
    Label5 = named(Panel1->SearchLabel, "Label5");
    Edit2 = Panel1->SearchEdit;
    BitBtn3 = Panel1->OkButton;
    BitBtn4 = Panel1->CancelButton;
    // The picker is placed by hand and not by the layout, which relies on the fixed size of 438 by
    // 260: it spans 10 to 428 across and 56 to 216 down. A change of the dialog's size needs new
    // numbers here.
    Panel1->setGeometry(10, 56, 418, 160);

    installEnterNavigation(this);
    // QLineEdit has no signal for mouse clicks, so eventFilter watches for them.
    Edit1->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    FormCreate();
}

// A double click also brings button releases, so Edit1Click can run around Edit1DblClick; both
// lead to the same OpenPicker call. The event is passed on in every case, so Edit1 keeps its usual
// mouse handling.
bool TkhsjForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1) {
        if (event->type() == QEvent::MouseButtonDblClick) Edit1DblClick();
        else if (event->type() == QEvent::MouseButtonRelease) Edit1Click();
    }
    return QDialog::eventFilter(watched, event);
}

// Caller code 0 matches neither branch of the refresh in BitBtn1Click, so until a Prepare method
// has run no view is refreshed.
void TkhsjForm::FormCreate() {
    AddMode = 0;
    RecordId = 0;
    CallerCode = 0;
    CustomerNo.clear();
}

// The customer page passes its customer; the event list passes empty strings, and the user then
// picks one.
void TkhsjForm::PrepareAdd(int callerCode, const QString& customerNo, const QString& customerName) {
    fillBox(ComboBox1, QStringLiteral("select [名称] from [事件类型]"));
    // An empty type table gives -1, which BitBtn1Click saves as an empty type.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    Edit1->setText(customerName);
    Memo1->clear();
    DateEdit1->setDate(appclock::today());
    showPickerButton(callerCode);
    CustomerNo = customerNo;
    AddMode = 1;
    CallerCode = callerCode;
    setWindowTitle(QStringLiteral("添加客户事件"));
}

// Everything is read from the current row of 'events', so the caller must make sure there is one,
// as TkhsjglForm::SpeedButton2Click does.
void TkhsjForm::PrepareModify(int callerCode, const QString& customerNo, const QString& customerName,
                              Dataset* events) {
    fillBox(ComboBox1, QStringLiteral("select [名称] from [事件类型]"));
    ChooseType(events->asString(QStringLiteral("事件类型")));
    Edit1->setText(customerName);
    Memo1->setPlainText(events->asString(QStringLiteral("内容")));
    DateEdit1->setText(events->asString(QStringLiteral("事件时间")));
    showPickerButton(callerCode);
    CustomerNo = customerNo;
    AddMode = 0;
    // The number is kept because saving names the record by it, whatever row the dataset stands on
    // by then.
    RecordId = int(events->asInteger(QStringLiteral("编号")));
    CallerCode = callerCode;
    setWindowTitle(QStringLiteral("修改客户事件"));
}

void TkhsjForm::showPickerButton(int callerCode) {
    // From the page the customer is given; from the list it is picked.
    Panel1->hide();
    const bool page = callerCode == 1;
    SpeedButton1->setVisible(!page);
    // Without the button the name field takes over its room: 328 instead of 300, 28 more.
    Edit1->setFixedWidth(page ? 328 : 300);
}

// With two types in the list and a stored third one, findText gives -1, the type is appended and
// index 2 is chosen. The item goes into the box only, not into the table 事件类型. An empty type that
// is not found leaves nothing chosen.
void TkhsjForm::ChooseType(const QString& type) {
    int at = ComboBox1->findText(type, Qt::MatchExactly);
    if (at < 0 && !type.isEmpty()) {
        ComboBox1->addItem(type);
        at = ComboBox1->count() - 1;
    }
    ComboBox1->setCurrentIndex(at);
}

void TkhsjForm::BitBtn1Click() {
    EventInput in;
    in.addMode = AddMode == 1;
    in.recordId = RecordId;
    in.customerNo = CustomerNo;
    in.customerName = Edit1->text();
    in.dateText = DateEdit1->text();
    in.type = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText();
    in.content = Memo1->toPlainText();
    // Only Saved gets past the switch. Each other result names the missing input, puts the focus
    // on its field and returns before accept(), so the dialog stays open with all that was typed.
    switch (SaveEvent(mervantaDMForm, in, currentOperator())) {
    case EventSave::Saved: break;
    case EventSave::CustomerMissing:
        dialogs::error(QStringLiteral("客户名称不能为空！"));
        Edit1->setFocus();
        return;
    case EventSave::ContentMissing:
        dialogs::error(QStringLiteral("事件内容不能为空！"));
        Memo1->setFocus();
        return;
    case EventSave::DateMissing:
        dialogs::error(QStringLiteral("事件时间不能为空！"));
        DateEdit1->setFocus();
        return;
    }
    if (CallerCode == 1) {
        RefreshPageTab(2, PageCustomer(CustomerNo));
    } else if (CallerCode == 2 && khsjglForm) {
        // The list is queried again with its own two dates, so a saved event appears there only if
        // it lies between them.
        khsjglForm->OpenEvents(khsjglForm->DateEdit1->text(), khsjglForm->DateEdit2->text());
    }
    accept();
}

void TkhsjForm::BitBtn2Click() { reject(); }

void TkhsjForm::SpeedButton1Click() { Panel1->OpenPicker(90, 120, 70); }

void TkhsjForm::Edit1DblClick() { Panel1->OpenPicker(90, 120, 70); }

// A single click opens the picker only while no customer is named; replacing a named one takes a
// double click or the button.
void TkhsjForm::Edit1Click() {
    if (Edit1->text().trimmed().isEmpty()) Panel1->OpenPicker(90, 120, 70);
}

void TkhsjForm::Edit2Change() { Panel1->Search(); }

void TkhsjForm::BitBtn3Click() {
    QString number, name;
    // When Take yields no customer, the number and the name both stay as they were.
    if (!Panel1->Take(&number, &name)) return;
    CustomerNo = number;
    Edit1->setText(name);
}

void TkhsjForm::DBGrid1DblClick() { BitBtn3Click(); }

void TkhsjForm::BitBtn4Click() { Panel1->Leave(); }

void TkhsjForm::SpeedButton2Click() {
    // The editor's own button: no right is checked (the list alone is offered).
    jczlszForm->Prepare(7);
    dialogs::showModal(jczlszForm);
}
