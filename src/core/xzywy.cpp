/*
 * Lets the user pick a member of staff from a searchable grid and hands the name and department to
 * a callback chosen by the opener's code. An opener first calls Prepare with its code, then shows
 * the dialog. Typing refilters the shared dataset ADODS_xzywy, and the confirm button or a double
 * click reads its current row, runs the callback and closes. The callbacks sit in one table
 * outside the dialog, so they can be registered before any window exists.
 */
#include "core/xzywy.h"

#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/ygxxs.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TxzywyForm* xzywyForm = nullptr;

TxzywyForm::TxzywyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xzywyForm"));
    setWindowTitle(QStringLiteral("选择业务员"));

    Label1 = named(new QLabel(QStringLiteral("查找业务员(编号/姓名)："), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    BitBtn1 = button(QStringLiteral("查询"), "BitBtn1", this);
    searchOnEnter(Edit1, BitBtn1);
    BitBtn2 = button(QStringLiteral("添加业务员"), "BitBtn2", this);
    auto* search = fieldRow(Label1, Edit1, {BitBtn1, BitBtn2});

    GroupBox1 = named(new QGroupBox(QStringLiteral("业务员列表"), this), "GroupBox1");
    DBGrid1 = named(new DBGrid(GroupBox1), "DBGrid1");
    DBGrid1->setRowSelect(true);
    // The data module must already exist when this window is built, because its dataset is taken
    // here.
    DBGrid1->setDataset(mervantaDMForm->ADODS_xzywy);
    auto* list = new QVBoxLayout(GroupBox1);
    list->addWidget(DBGrid1);

    BitBtn3 = button(QStringLiteral("确定"), "BitBtn3", this);
    BitBtn4 = button(QStringLiteral("取消"), "BitBtn4", this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn3, BitBtn4}));
    resize(460, 380);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

void TxzywyForm::FormCreate() { CallerCode = 0; }

// Has to run before each showing: the dataset is closed whenever the picker ends, and CallerCode
// decides who receives the choice.
void TxzywyForm::Prepare(int callerCode) {
    Dataset* staff = mervantaDMForm->ADODS_xzywy;
    staff->close();
    staff->setFiltered(false);
    staff->open();
    LayOutGrid();
    Edit1->clear();
    CallerCode = callerCode;
}

void TxzywyForm::LayOutGrid() { DBGrid1->layOut({95, 100, 100, 95}); }

void TxzywyForm::BitBtn3Click() {
    Dataset* staff = mervantaDMForm->ADODS_xzywy;
    // A search without matches leaves no row to take; the dialog then stays open and nothing is
    // delivered.
    if (!staff->active() || staff->isEmpty() || staff->row() < 0) return;
    // Both values are read before the dataset is closed, and the receiver runs before the dialog
    // is accepted.
    deliver(staff->asString(QStringLiteral("姓名")), staff->asString(QStringLiteral("所属部门")));
    staff->close();
    accept();
}

void TxzywyForm::DBGrid1DblClick() { BitBtn3Click(); }

namespace {

// A function-local static is built on first use, so registrations made while other files
// initialise their file-scope constants find the table ready.
QHash<int, SalesmanReceiver>& salesmanReceivers() {
    static QHash<int, SalesmanReceiver> byCode;
    return byCode;
}

}  // namespace

bool RegisterSalesmanReceiver(int callerCode, SalesmanReceiver receiver) {
    // A second registration under the same code replaces the first.
    salesmanReceivers().insert(callerCode, std::move(receiver));
    return true;
}

// Writes the choice into the window that opened the picker; a code nobody
// registered receives nothing.
void TxzywyForm::deliver(const QString& name, const QString& department) {
    // An unknown code yields an empty std::function; calling that would throw, hence the test on
    // the next line.
    const SalesmanReceiver receiver = salesmanReceivers().value(CallerCode);
    if (receiver) receiver(name, department);
}

void TxzywyForm::BitBtn1Click() { Edit1Change(); }

void TxzywyForm::Edit1Change() {
    Dataset* staff = mervantaDMForm->ADODS_xzywy;
    // The old filter comes off first, so an empty box, or one holding only spaces, shows the whole
    // list.
    staff->setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty()) return;
    staff->setFilter(buildSearchFilter({QStringLiteral("编号"), QStringLiteral("姓名")}, text));
    staff->setFiltered(true);
}

void TxzywyForm::BitBtn2Click() {
    // Adding a member of staff is the staff function, whichever way it is reached.
    if (!CheckOperatorRight(QStringLiteral("员工信息"))) return;
    // The 2 marks this picker as the opener; the staff list passes 1.
    ygxxsForm->PrepareAdd(2);
    dialogs::showModal(ygxxsForm);
}

void TxzywyForm::BitBtn4Click() {
    Dataset* staff = mervantaDMForm->ADODS_xzywy;
    staff->setFiltered(false);
    staff->close();
    reject();
}

// Runs on QDialog::finished, so it follows accept and reject alike; after the button handlers it
// merely repeats their clean-up.
void TxzywyForm::FormClose() {
    Dataset* staff = mervantaDMForm->ADODS_xzywy;
    staff->setFiltered(false);
    staff->close();
}
