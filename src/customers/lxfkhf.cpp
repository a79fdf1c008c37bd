/*
 * Builds the dialog for one contact record, keeps what is needed to save it, and hands the entries
 * over for saving. The constructor creates and lays out the widgets, connects the clicks and ends
 * with FormCreate, which puts the state fields at their defaults. Nothing here loads a record, so
 * the mode, the record, the customer and the inputs have to be set after construction and before
 * the user confirms. On confirmation the entries go to SaveContactRecord, and its result decides
 * whether the dialog closes or stays open with the focus on the input that needs text.
 */
#include "customers/lxfkhf.h"

#include "core/mervantadm.h"
#include "core/session.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TlxfkhfForm* lxfkhfForm = nullptr;

TlxfkhfForm::TlxfkhfForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("lxfkhfForm"));
    setWindowTitle(QStringLiteral("联系反馈回访"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("联系反馈类型"), this), "GroupBox1");
    RadioButton1 = named(new QRadioButton(QStringLiteral("业务联系")), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("服务反馈")), "RadioButton2");
    RadioButton3 = named(new QRadioButton(QStringLiteral("客户回访")), "RadioButton3");
    RadioButton4 = named(new QRadioButton(QStringLiteral("客户报价")), "RadioButton4");
    // The four buttons are created without a parent; adding them to this layout makes them
    // children of GroupBox1, and as siblings they exclude one another without a QButtonGroup.
    auto* kinds = new QHBoxLayout(GroupBox1);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) kinds->addWidget(r);

    GroupBox2 = named(new QGroupBox(this), "GroupBox2");
    Label1 = named(new QLabel(QStringLiteral("客户名称：")), "Label1");
    Label4 = named(new QLabel, "Label4");
    colourText(Label4, QStringLiteral("red"), true);
    Label2 = named(new QLabel(QStringLiteral("主    题：")), "Label2");
    Edit1 = named(new QLineEdit, "Edit1");
    Label3 = named(new QLabel(QStringLiteral("内容描述：")), "Label3");
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Label5 = named(new QLabel(QStringLiteral("添加日期：")), "Label5");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label6 = named(new QLabel(QStringLiteral("重要程度：")), "Label6");
    ComboBox1 = named(new QComboBox, "ComboBox1");
    Label7 = named(new QLabel(QStringLiteral("是否完成：")), "Label7");
    RadioButton5 = named(new QRadioButton(QStringLiteral("是")), "RadioButton5");
    RadioButton6 = named(new QRadioButton(QStringLiteral("否")), "RadioButton6");
    Label8 = named(new QLabel(QStringLiteral("完成日期：")), "Label8");
    DateEdit2 = named(new DateEdit, "DateEdit2");
    // The two groups of radio buttons exclude only within themselves.
    auto* doneGroup = new QButtonGroup(this);
    doneGroup->addButton(RadioButton5);
    doneGroup->addButton(RadioButton6);

    auto* grid = new QGridLayout(GroupBox2);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Label4, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit1, 1, 1, 1, 3);
    grid->addWidget(Label3, 2, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 2, 1, 1, 3);
    grid->addWidget(Label5, 3, 0);
    grid->addWidget(DateEdit1, 3, 1);
    grid->addWidget(Label6, 3, 2);
    grid->addWidget(ComboBox1, 3, 3);
    auto* done = toolRow({RadioButton5, RadioButton6});
    grid->addWidget(Label7, 4, 0);
    grid->addLayout(done, 4, 1);
    grid->addWidget(Label8, 4, 2);
    grid->addWidget(DateEdit2, 4, 3);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    setFixedSize(476, 344);

    installEnterNavigation(this);
    // clicked comes from the user's action and not from setChecked, so code that presets the
    // answer must call one of the two handlers itself to bring the completion date into line.
    connect(RadioButton5, &QRadioButton::clicked, this, [this] { RadioButton5Click(); });
    connect(RadioButton6, &QRadioButton::clicked, this, [this] { RadioButton6Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Has to come last: FormCreate fills ComboBox1, whose pointer is not set before the widgets
    // are made.
    FormCreate();
}

// AddMode 0 stands for changing a record, since BitBtn1Click takes only 1 as adding. The combo box
// is cleared before it is filled, so a second call does not double the entries, and the first one,
// 普通, becomes the current choice.
void TlxfkhfForm::FormCreate() {
    AddMode = 0;
    RecordId = 0;
    CustomerNo.clear();
    SalesmanName.clear();
    ComboBox1->clear();
    ComboBox1->addItems({QStringLiteral("普通"), QStringLiteral("重要")});
}

// Shows the completion date and its label only while 是 is checked. The hidden field keeps its
// text.
void TlxfkhfForm::RadioButton5Click() {
    const bool on = RadioButton5->isChecked();
    Label8->setVisible(on);
    DateEdit2->setVisible(on);
}

// The mirror of RadioButton5Click, reading 否 negated. Once one of the pair is checked both
// handlers give the same result; with neither checked this one shows the date and the other hides
// it.
void TlxfkhfForm::RadioButton6Click() {
    const bool on = !RadioButton6->isChecked();
    Label8->setVisible(on);
    DateEdit2->setVisible(on);
}

// Returns the caption of the checked button, so changing a caption also changes the value handed
// over as the kind. The last button is not tested: with none checked the result is 客户报价.
QString TlxfkhfForm::ChosenKind() const {
    if (RadioButton1->isChecked()) return RadioButton1->text();
    if (RadioButton2->isChecked()) return RadioButton2->text();
    if (RadioButton3->isChecked()) return RadioButton3->text();
    return RadioButton4->text();
}

// The subject and date checks come back as results of the save. If the save throws, neither the
// refresh nor accept runs, and the dialog stays open with its entries.
void TlxfkhfForm::BitBtn1Click() {
    ContactRecordInput in;
    in.addMode = AddMode == 1;
    in.recordId = RecordId;
    in.customerNo = CustomerNo;
    in.customerName = Label4->text();
    in.kind = ChosenKind();
    in.subject = Edit1->text();
    in.description = Memo1->toPlainText();
    in.dateText = DateEdit1->text();
    in.importance = ComboBox1->currentText();
    in.completed = RadioButton5->isChecked();
    // Passed on even when the field is hidden; the completed flag beside it tells whether the
    // answer was 是.
    in.completionDate = DateEdit2->text();
    in.salesman = SalesmanName;
    // There is no default branch: a new ContactSave value without a case of its own would run on
    // to the refresh and accept as if the record had been saved.
    switch (SaveContactRecord(mervantaDMForm, in, currentOperator(), appclock::now())) {
    case ContactSave::Saved: break;
    case ContactSave::SubjectMissing:
        dialogs::error(QStringLiteral("主题内容不能为空！"));
        Edit1->setFocus();
        return;
    case ContactSave::DateMissing:
        dialogs::error(QStringLiteral("添加日期不能为空！"));
        DateEdit1->setFocus();
        return;
    }
    // Reached only after a save, while CustomerNo still names the customer whose page is to be
    // refreshed.
    RefreshPageTab(1, CustomerNo);
    accept();
}

void TlxfkhfForm::BitBtn2Click() { reject(); }
