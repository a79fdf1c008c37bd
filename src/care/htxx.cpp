#include "care/htxx.h"

#include "care/carerecords.h"
#include "care/wdhtgl.h"
#include "core/customerpicker.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/xzywy.h"
#include "platform/appsettings.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ThtxxForm* htxxForm = nullptr;

// The salesman picker hands its choice back here (CallerCode 4).
[[maybe_unused]] static const bool kSalesmanReceiver = RegisterSalesmanReceiver(4, [](const QString& name, const QString&) {
    if (htxxForm) htxxForm->Edit3->setText(name);
});

namespace {

QToolButton* pickButton(const char* name, const QString& hint, QWidget* parent) {
    QToolButton* b = toolButton(QStringLiteral("…"), name, parent);
    b->setToolTip(hint);
    return b;
}

// Adding the two widgets to the layout makes the new widget their parent, whatever parent they
// were created with. Without margins the line matches the fields that have no button, and the
// stretch keeps the button next to its field.
QWidget* withButton(QWidget* field, QWidget* b, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(field);
    h->addWidget(b);
    h->addStretch(1);
    return w;
}

}  // namespace

ThtxxForm::ThtxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("htxxForm"));
    setWindowTitle(QStringLiteral("合同信息"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(500, 440);

    GroupBox1 = named(new QGroupBox(QStringLiteral("合同信息"), this), "GroupBox1");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    // Not open to typing, because the name stands for the number in CustomerNo, which typing would
    // not change.
    Edit1->setReadOnly(true);
    SpeedButton1 = pickButton("SpeedButton1", QStringLiteral("选择客户名称"), GroupBox1);
    Edit2 = named(new QLineEdit(GroupBox1), "Edit2");
    DateEdit1 = named(new DateEdit(GroupBox1), "DateEdit1");
    Edit3 = named(new QLineEdit(GroupBox1), "Edit3");
    Edit3->setReadOnly(true);
    SpeedButton2 = pickButton("SpeedButton2", QStringLiteral("选择业务员"), GroupBox1);
    CurrencyEdit1 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit1");
    CurrencyEdit2 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit2");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    Edit4 = named(new QLineEdit(GroupBox1), "Edit4");
    SpeedButton3 = pickButton("SpeedButton3", QStringLiteral("选择合同路径"), GroupBox1);
    Memo1 = named(new QPlainTextEdit(GroupBox1), "Memo1");
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), GroupBox1); };
    GroupBox1->setLayout(fieldGrid({{label("客户名称："), withButton(Edit1, SpeedButton1, GroupBox1)},
                                    {label("合同名称："), Edit2},
                                    {label("日    期："), DateEdit1},
                                    {label("业务员："), withButton(Edit3, SpeedButton2, GroupBox1)},
                                    {label("合同金额："), CurrencyEdit1},
                                    {label("已结金额："), CurrencyEdit2},
                                    {label("完成情况："), ComboBox1},
                                    {label("合同路径："), withButton(Edit4, SpeedButton3, GroupBox1)},
                                    {label("合同说明："), Memo1}}));
    Edit4->setMinimumWidth(330);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));

    Panel1 = new CustomerPicker(this, "Edit5", QStringLiteral("查询客户："));
    // These four point to the picker's own widgets under the form's names, so Panel1 has to be
    // created first and the signals below can be connected to them.
    DBGrid1 = Panel1->Grid;
    Edit5 = Panel1->SearchEdit;
    BitBtn3 = Panel1->OkButton;
    BitBtn4 = Panel1->CancelButton;

    installEnterNavigation(this);
    // Both read-only boxes are watched, so that eventFilter can open the matching chooser on a
    // click.
    Edit1->installEventFilter(this);
    Edit3->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(Edit5, &QLineEdit::textChanged, this, [this] { Edit5Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Also covers the window's close box, which does not pass through either button.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

void ThtxxForm::FormCreate() {
    AddMode = 0;
    RecordId = 0;
    CallerCode = 0;
    CustomerNo.clear();
    // Emptied first, so that a second call does not list the states twice. PrepareModify finds a
    // state by its text, so these must be spelled as they are stored, and PrepareAdd relies on
    // "没有完成" being first.
    ComboBox1->clear();
    ComboBox1->addItems({QStringLiteral("没有完成"), QStringLiteral("已经完成")});
}

// The customer box leads to the picker panel and the salesman box to the chooser: by a double
// click at any time, by a single click only while the box is blank. The event still goes on to
// QDialog.
bool ThtxxForm::eventFilter(QObject* watched, QEvent* event) {
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool click = event->type() == QEvent::MouseButtonRelease;
    if (watched == Edit1 && (dbl || (click && Edit1->text().trimmed().isEmpty()))) SpeedButton1Click();
    if (watched == Edit3 && (dbl || (click && Edit3->text().trimmed().isEmpty()))) SpeedButton2Click();
    return QDialog::eventFilter(watched, event);
}

// The customer page already gives the customer, so the button is hidden and the name box takes 28
// pixels more, 388 against 360. A picker still showing is put away, and the code is kept for the
// refresh after saving.
void ThtxxForm::customerBox(int callerCode) {
    const bool fromPage = callerCode == 1;
    Edit1->setFixedWidth(fromPage ? 388 : 360);
    SpeedButton1->setVisible(!fromPage);
    Panel1->hide();
    CallerCode = callerCode;
}

// The form is reused, so every field is reset, or the last contract would show through. RecordId
// is left alone because an insert does not use it.
void ThtxxForm::PrepareAdd(int callerCode, const QString& customerNo, const QString& customerName) {
    for (QLineEdit* e : {Edit2, Edit3, Edit4}) e->clear();
    Edit1->setText(customerName);
    Memo1->clear();
    ComboBox1->setCurrentIndex(0);
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    DateEdit1->setDate(appclock::today());
    customerBox(callerCode);
    CustomerNo = customerNo;
    AddMode = 1;
    setWindowTitle(QStringLiteral("添加合同文档"));
}

// Copies the current row of 'contracts' into the form, the row's number included, so the save does
// not depend on where that dataset stands later.
void ThtxxForm::PrepareModify(int callerCode, const Dataset* contracts) {
    Edit1->setText(contracts->asString(QStringLiteral("客户名称")));
    Edit2->setText(contracts->asString(QStringLiteral("合同名称")));
    Edit3->setText(contracts->asString(QStringLiteral("业务员")));
    Edit4->setText(contracts->asString(QStringLiteral("存放路径")));
    Memo1->setPlainText(contracts->asString(QStringLiteral("说明")));
    // findText gives -1 for a stored state that is not in the list, and the box then shows no
    // choice instead of a wrong one.
    ComboBox1->setCurrentIndex(ComboBox1->findText(contracts->asString(QStringLiteral("完成情况"))));
    CurrencyEdit1->setValue(contracts->asFloat(QStringLiteral("合同金额")));
    CurrencyEdit2->setValue(contracts->asFloat(QStringLiteral("已结金额")));
    DateEdit1->setText(contracts->asString(QStringLiteral("合同日期")));
    customerBox(callerCode);
    CustomerNo = contracts->asString(QStringLiteral("客户编号"));
    RecordId = int(contracts->asInteger(QStringLiteral("编号")));
    AddMode = 0;
    setWindowTitle(QStringLiteral("修改合同文档"));
}

// The checks run from the top field down and stop at the first one that fails, with its message
// and the focus on the field; nothing is written until all three have passed.
void ThtxxForm::BitBtn1Click() {
    if (Edit1->text().trimmed().isEmpty()) {
        dialogs::warning(QStringLiteral("请先选择客户！"));
        Edit1->setFocus();
        return;
    }
    if (Edit2->text().trimmed().isEmpty()) {
        dialogs::warning(QStringLiteral("请填写合同名称！"));
        Edit2->setFocus();
        return;
    }
    // An emptied date would drop the contract out of every date window.
    if (DateEdit1->isEmpty()) {
        dialogs::error(QStringLiteral("请填写合同日期！"));
        DateEdit1->setFocus();
        return;
    }
    ContractRecord c;
    c.date = DateEdit1->text();
    c.name = Edit2->text().trimmed();
    c.note = Memo1->toPlainText().trimmed();
    // Taken from the member and not from a field: the form shows only the name, and the number
    // behind it is set by the Prepare methods or the picker.
    c.customerNo = CustomerNo;
    c.customerName = Edit1->text().trimmed();
    c.path = Edit4->text().trimmed();
    c.amount = CurrencyEdit1->value();
    c.settled = CurrencyEdit2->value();
    c.salesman = Edit3->text().trimmed();
    c.state = ComboBox1->currentText().trimmed();
    // If this throws, neither the refresh nor accept() is reached, so the dialog does not close as
    // though the contract were stored.
    SaveContract(mervantaDMForm, AddMode == 1, RecordId, c);

    // Comes after the write, so the caller's list is read with the new values in it. A code other
    // than 1 and 2 saves without refreshing a list.
    switch (CallerCode) {
    // The page's own customer, as with the reminders: its tab never shows
    // another customer's contracts.
    case 1: mainForm->RefreshHubTab(mainForm->DBGrid6, mainForm->Label22->text()); break;
    case 2: wdhtglForm->ReopenList(); break;
    default: break;
    }
    // Leave() runs here and once more in FormClose when accept() sends finished, so it has to bear
    // being called twice.
    Panel1->Leave();
    accept();
}

void ThtxxForm::BitBtn2Click() {
    Panel1->Leave();
    reject();
}

void ThtxxForm::SpeedButton1Click() {
    // Just below the customer name box, over the other fields.
    const QPoint at = Edit1->mapTo(this, QPoint(0, Edit1->height()));
    // withButton put Edit1 inside a widget of its own, so its position has to be mapped to the
    // dialog first. The panel starts 2 pixels below the box and keeps 8 free on each side: 500 -
    // 16 = 484 wide.
    Panel1->setGeometry(8, at.y() + 2, width() - 16, 260);
    Panel1->OpenPicker(90, 150, 90);
}

// Runs on every change of the text, so the search follows the typing and needs no button.
void ThtxxForm::Edit5Change() { Panel1->Search(); }

void ThtxxForm::BitBtn3Click() {
    QString no, name;
    // When the picker hands over no customer, the number and name already in the form stay.
    if (!Panel1->Take(&no, &name)) return;
    // The number and the name are set together; changing only one of them would store a contract
    // under one customer's number with another's name.
    CustomerNo = no;
    Edit1->setText(name);
}

void ThtxxForm::DBGrid1DblClick() { BitBtn3Click(); }

void ThtxxForm::BitBtn4Click() { Panel1->Leave(); }

// The schedule dialog calls Prepare(5) on this same chooser, so the call has to come before each
// showing.
void ThtxxForm::SpeedButton2Click() {
    xzywyForm->Prepare(4);
    dialogs::showModal(xzywyForm);
}

void ThtxxForm::SpeedButton3Click() {
    // The dialog only starts in contract/; the folder is not created, and
    // nothing is done with the file but keeping its path.
    const QString start = QDir(appsettings::programFolder()).filePath(QStringLiteral("contract"));
    const QString path = dialogs::getOpenFileName(this, QStringLiteral("选择合同路径"), start, QString());
    // A cancelled dialog gives an empty path, and the path already in the field is kept.
    if (path.isEmpty()) return;
    Edit4->setText(path);
}

// Called for every ending of the dialog, so the picker is left even when the window is closed
// while it is still showing.
void ThtxxForm::FormClose() { Panel1->Leave(); }
