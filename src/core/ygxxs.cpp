/*
 * Edits one member of staff, either new or taken from the current row of ADODS_ygxx. The opener
 * calls PrepareAdd or PrepareModify, which fill the boxes and set AddMode and CallerCode, and then
 * shows the dialog. On saving, input gathers the boxes into an EmployeeInput, and AddEmployee or
 * ModifyEmployee checks and stores it, answering with a StaffResult. Any result but Saved gives a
 * message and keeps the dialog open. After a save, CallerCode decides which list is reopened, the
 * staff window's or the picker's.
 */
#include "core/ygxxs.h"

#include "core/mervantadm.h"
#include "core/session.h"
#include "core/staffrules.h"
#include "core/xzywy.h"
#include "core/ygxx.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

TygxxsForm* ygxxsForm = nullptr;

namespace {

// Fills a drop-down list from one lookup table through the scratch dataset.
void fillFromList(QComboBox* box, const QString& sql) {
    // Emptied first because the lists are filled again for every showing; the entries would
    // otherwise pile up.
    box->clear();
    addQueryColumn(box, mervantaDMForm->ADODS_list, sql);
}

// The match is exact. A text that isn't in the list gives -1, which leaves the box with no choice
// instead of a wrong one.
void selectText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text, Qt::MatchExactly)); }

}  // namespace

TygxxsForm::TygxxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ygxxsForm"));
    setWindowTitle(QStringLiteral("添加员工信息"));

    Label1 = named(new QLabel(QStringLiteral("员工编号：")), "Label1");
    Label2 = named(new QLabel(QStringLiteral("员工姓名：")), "Label2");
    Label3 = named(new QLabel(QStringLiteral("性    别：")), "Label3");
    Label4 = named(new QLabel(QStringLiteral("密    码：")), "Label4");
    Label5 = named(new QLabel(QStringLiteral("确认密码：")), "Label5");
    Label6 = named(new QLabel(QStringLiteral("出生日期：")), "Label6");
    Label7 = named(new QLabel(QStringLiteral("身份证号：")), "Label7");
    Label8 = named(new QLabel(QStringLiteral("学    历：")), "Label8");
    Label9 = named(new QLabel(QStringLiteral("所属部门：")), "Label9");
    Label10 = named(new QLabel(QStringLiteral("职    务：")), "Label10");
    Label11 = named(new QLabel(QStringLiteral("手    机：")), "Label11");
    Label12 = named(new QLabel(QStringLiteral("住宅电话：")), "Label12");
    Label13 = named(new QLabel(QStringLiteral("家庭住址：")), "Label13");
    Label14 = named(new QLabel(QStringLiteral("员工状态：")), "Label14");
    Label15 = named(new QLabel(QStringLiteral("备    注：")), "Label15");

    Edit1 = named(new QLineEdit, "Edit1");
    Edit2 = named(new QLineEdit, "Edit2");
    ComboBox1 = named(new QComboBox, "ComboBox1");
    Edit3 = passwordEdit("Edit3");
    Edit4 = passwordEdit("Edit4");
    // 42 is the character code of the asterisk, so both password boxes show * for each character.
    for (QLineEdit* e : {Edit3, Edit4})
        e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Edit5 = named(new QLineEdit, "Edit5");
    Edit6 = named(new QLineEdit, "Edit6");
    ComboBox2 = named(new QComboBox, "ComboBox2");
    ComboBox3 = named(new QComboBox, "ComboBox3");
    Edit7 = named(new QLineEdit, "Edit7");
    Edit8 = named(new QLineEdit, "Edit8");
    Edit9 = named(new QLineEdit, "Edit9");
    ComboBox4 = named(new QComboBox, "ComboBox4");
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Memo1->setFixedHeight(70);

    // Two columns of label and box pairs, the address and remark across.
    auto* grid = new QGridLayout;
    // Each pair takes two grid columns: pair column 0 uses grid columns 0 and 1, pair column 1
    // uses 2 and 3. Label6 at (1, 1) therefore lands in grid column 2 and its date box in 3.
    auto pair = [grid](int row, int col, QLabel* l, QWidget* w) {
        grid->addWidget(l, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
    };
    pair(0, 0, Label1, Edit1);
    pair(0, 1, Label2, Edit2);
    pair(1, 0, Label3, ComboBox1);
    pair(1, 1, Label6, DateEdit1);
    pair(2, 0, Label4, Edit3);
    pair(2, 1, Label5, Edit4);
    pair(3, 0, Label7, Edit5);
    pair(3, 1, Label8, Edit6);
    pair(4, 0, Label9, ComboBox2);
    pair(4, 1, Label10, ComboBox3);
    pair(5, 0, Label11, Edit7);
    pair(5, 1, Label12, Edit8);
    pair(6, 0, Label14, ComboBox4);
    grid->addWidget(Label13, 7, 0);
    // Starts after the label and spans three columns, 1 to 3, so it ends flush with the right-hand
    // boxes.
    grid->addWidget(Edit9, 7, 1, 1, 3);
    grid->addWidget(Label15, 8, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 8, 1, 1, 3);
    // Only the box columns 1 and 3 stretch, equally; the label columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    BitBtn1 = button(QStringLiteral("保存"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");
    auto* buttons = buttonRow({BitBtn1, BitBtn2});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(520, 360);

    // Tab order follows the form: down the left column, then across.
    QWidget* order[] = {Edit1, Edit2, ComboBox1, DateEdit1, Edit3, Edit4, Edit5, Edit6, ComboBox2,
                        ComboBox3, Edit7, Edit8, ComboBox4, Edit9, Memo1, BitBtn1, BitBtn2};
    // Each call links one widget to the one before it, so the loop starts at 1 and a new box has
    // to be put into the array at its place.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    installEnterNavigation(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Must come after the widgets are made, as it fills two of the combo boxes.
    FormCreate();
}

// Sex and state have fixed entries and are filled once. Department and position come from tables
// and are read by fillLists at each showing.
void TygxxsForm::FormCreate() {
    AddMode = false;
    CallerCode = 0;
    ComboBox1->clear();
    ComboBox1->addItems({QStringLiteral("男"), QStringLiteral("女")});
    ComboBox4->clear();
    ComboBox4->addItems({QStringLiteral("正常"), QStringLiteral("停用")});
}

void TygxxsForm::fillLists() {
    // Both queries go one after the other through the same dataset, ADODS_list, which holds
    // nothing that must last between them.
    fillFromList(ComboBox2, QStringLiteral("select [名称] from [公司部门]"));
    fillFromList(ComboBox3, QStringLiteral("select [名称] from [职务类型]"));
}

void TygxxsForm::PrepareAdd(int callerCode) {
    fillLists();
    // Chooses the first entry, or -1 when a lookup table has no rows; with 3 departments the index
    // is 0, with none the box stays blank.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9}) e->clear();
    Memo1->clear();
    // Today is only a starting value, so a birth date left untouched is saved as today's.
    DateEdit1->setDate(appclock::today());
    CallerCode = callerCode;
    // PrepareModify disables these two, and the same dialog object serves both uses, so they have
    // to be enabled again here.
    Edit1->setEnabled(true);
    Edit2->setEnabled(true);
    AddMode = true;
    setWindowTitle(QStringLiteral("添加员工信息"));
}

// Returns false before touching a box when there is no current row. The caller must then not show
// the dialog.
bool TygxxsForm::PrepareModify() {
    Dataset* staff = mervantaDMForm->ADODS_ygxx;
    if (!staff->active() || staff->isEmpty()) return false;
    fillLists();
    // selectText searches the entries, so it has to follow fillLists; before it, the department
    // and position boxes would hold old entries or none.
    selectText(ComboBox1, staff->asString(QStringLiteral("性别")));
    selectText(ComboBox2, staff->asString(QStringLiteral("所属部门")));
    selectText(ComboBox3, staff->asString(QStringLiteral("职务")));
    selectText(ComboBox4, staff->asString(QStringLiteral("员工状态")));
    Edit1->setText(staff->asString(QStringLiteral("员工编号")));
    Edit2->setText(staff->asString(QStringLiteral("员工姓名")));
    // The stored value is a hash; the boxes stay empty and, left empty, keep it.
    Edit3->clear();
    Edit4->clear();
    Edit5->setText(staff->asString(QStringLiteral("身份证号")));
    Edit6->setText(staff->asString(QStringLiteral("学历")));
    Edit7->setText(staff->asString(QStringLiteral("手机")));
    Edit8->setText(staff->asString(QStringLiteral("住宅电话")));
    Edit9->setText(staff->asString(QStringLiteral("家庭住址")));
    Memo1->setPlainText(staff->asString(QStringLiteral("备注")));
    // The date goes in as the stored text and input reads it back as text, so it isn't turned into
    // a date here.
    DateEdit1->setText(staff->asString(QStringLiteral("出生日期")));
    // Changing is started from the staff list, whose dataset was just read, so that is the list to
    // refresh after saving.
    CallerCode = 1;
    // Number and name can't be edited, so ModifyEmployee receives exactly the ones read from the
    // row.
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    AddMode = false;
    setWindowTitle(QStringLiteral("修改员工信息"));
    return true;
}

// Takes the boxes as they are, with no trimming or checks; what counts as missing, duplicate or
// mismatched is decided by the functions that receive it. A combo box without a choice gives an
// empty text.
EmployeeInput TygxxsForm::input() const {
    EmployeeInput in;
    in.number = Edit1->text();
    in.name = Edit2->text();
    in.sex = ComboBox1->currentText();
    in.password = Edit3->text();
    in.confirm = Edit4->text();
    in.birthDate = DateEdit1->text();
    in.idCard = Edit5->text();
    in.education = Edit6->text();
    in.department = ComboBox2->currentText();
    in.position = ComboBox3->currentText();
    in.mobile = Edit7->text();
    in.homePhone = Edit8->text();
    in.address = Edit9->text();
    in.state = ComboBox4->currentText();
    in.remark = Memo1->toPlainText();
    return in;
}

// The mode set by the last Prepare call picks the function. Only a change needs to know the
// operator, because the super user's row is reserved to the super user.
void TygxxsForm::BitBtn1Click() {
    const EmployeeInput in = input();
    const StaffResult result =
        AddMode ? AddEmployee(mervantaDMForm, in) : ModifyEmployee(mervantaDMForm, in, currentOperator());
    switch (result) {
    // The one result that goes on; all others return inside the switch, with the entries kept so
    // that the operator can correct them.
    case StaffResult::Saved: break;
    case StaffResult::NumberMissing:
        dialogs::error(QStringLiteral("员工编号不能为空！"));
        Edit1->setFocus();
        return;
    case StaffResult::NameMissing:
        dialogs::error(QStringLiteral("员工姓名不能为空！"));
        Edit2->setFocus();
        return;
    case StaffResult::PasswordMismatch:
        dialogs::warning(QStringLiteral("密码与确认密码不一致！"));
        // The focus goes to the first password box, as either of the two may be the mistyped one.
        Edit3->setFocus();
        return;
    case StaffResult::DuplicateNumber:
        dialogs::error(QStringLiteral("重复的员工编号！"));
        Edit1->setFocus();
        return;
    case StaffResult::DuplicateName:
        dialogs::error(QStringLiteral("重复的员工姓名！"));
        Edit2->setFocus();
        return;
    case StaffResult::InvalidBirthDate:
        dialogs::error(QStringLiteral("出生日期不是有效的日期！"));
        DateEdit1->setFocus();
        return;
    // This result and the next have no box to correct, so no focus is set and the operator can
    // only cancel or try again.
    case StaffResult::SuperUserProtected:
        dialogs::warning(QStringLiteral("只有超级用户本人才能修改超级用户的信息！"));
        return;
    case StaffResult::NotFound:
        dialogs::warning(QStringLiteral("此员工已不存在，不能修改！"));
        return;
    }

    // The list is reopened before the dialog closes, so the opener already shows the saved row.
    // With code 0 or a missing window nothing is refreshed, but the save stands.
    if (CallerCode == 1 && ygxxForm) {
        ygxxForm->OpenList();
    } else if (CallerCode == 2 && xzywyForm) {
        // The picker has no call that only reloads, and Prepare would also empty its search box
        // and set its CallerCode anew, so its dataset is reopened from here and the columns laid
        // out again.
        Dataset* picker = mervantaDMForm->ADODS_xzywy;
        picker->close();
        picker->open();
        xzywyForm->LayOutGrid();
    }
    accept();
}

// Nothing was written before the save button, so leaving this way needs no undoing and no refresh.
void TygxxsForm::BitBtn2Click() { reject(); }
