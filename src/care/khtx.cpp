/*
 * Edits one customer reminder in a dialog that is kept and reused for both adding and changing. An
 * opener calls PrepareAdd or PrepareModify before showing it; both first reset the controls
 * through prepareCommon, then load customer, text and schedule and let ApplyTypeLayout show the
 * controls of the chosen type. They also leave behind AddMode, RecordId, CustomerNo and
 * CallerCode, from which BitBtn1Click decides between insert and update and which caller's list to
 * refresh. The picker panel changes the customer only through BitBtn3Click, which sets number and
 * name together.
 */
#include "care/khtx.h"

#include "care/careforms.h"
#include "care/carerecords.h"
#include "care/khtxgl.h"
#include "care/reminderrules.h"
#include "core/customerpicker.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TkhtxForm* khtxForm = nullptr;

namespace {

// 24-hour text with leading zeros, such as 09:05:00, used to preset the time edits.
QString nowTime() { return appclock::now().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

TkhtxForm::TkhtxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khtxForm"));
    setWindowTitle(QStringLiteral("客户提醒信息"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(342, 318);

    // The Part places the schedule controls by pixel rows, so the group is
    // laid out by geometry.
    GroupBox1 = named(new QGroupBox(QStringLiteral("提醒信息"), this), "GroupBox1");
    GroupBox1->setGeometry(8, 4, 326, 262);
    // Returns the label so that the caption of the time row can be kept as Label5, which
    // ApplyTypeLayout moves.
    auto label = [this](const QString& text, int x, int y) {
        auto* l = new QLabel(text, GroupBox1);
        l->move(x, y);
        return l;
    };
    label(QStringLiteral("客户名称："), 12, 26);
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Edit1->setReadOnly(true);
    Edit1->setGeometry(80, 22, 202, 22);
    SpeedButton1 = toolButton(QStringLiteral("…"), "SpeedButton1", GroupBox1);
    SpeedButton1->setToolTip(QStringLiteral("选择客户名称"));
    SpeedButton1->setGeometry(284, 22, 24, 22);
    label(QStringLiteral("提醒内容："), 12, 54);
    Memo1 = named(new QPlainTextEdit(GroupBox1), "Memo1");
    Memo1->setGeometry(80, 50, 230, 78);
    label(QStringLiteral("提醒对象："), 12, 138);
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    ComboBox1->setGeometry(80, 134, 230, 22);
    label(QStringLiteral("提醒类型："), 12, 162);
    ComboBox2 = named(new QComboBox(GroupBox1), "ComboBox2");
    ComboBox2->setGeometry(80, 158, 230, 22);
    Label5 = named(label(QStringLiteral("提醒时间："), 12, 186), "Label5");

    // The schedule controls from here to MaskEdit5 get no position yet; ApplyTypeLayout places the
    // ones its type needs and hides the others.
    auto time = [this](const char* name) { return named(new TimeEdit(GroupBox1), name); };
    DateEdit1 = named(new DateEdit(GroupBox1), "DateEdit1");
    MaskEdit1 = time("MaskEdit1");
    const char* dayNames[7] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    // Addresses of the members, so the loop can store the new boxes in them. Index 0 is Monday,
    // the same order in which ReminderSchedule::weekdays is read and written below.
    QCheckBox** boxes[7] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6, &CheckBox7};
    for (int i = 0; i < 7; ++i) {
        *boxes[i] = new QCheckBox(QString::fromUtf8(dayNames[i]), GroupBox1);
        (*boxes[i])->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
    }
    MaskEdit2 = time("MaskEdit2");
    RxSpinEdit1 = named(new SpinEdit(GroupBox1), "RxSpinEdit1");
    RxSpinEdit1->setRange(1, 31);
    Label8 = named(new QLabel(QStringLiteral("日"), GroupBox1), "Label8");
    MaskEdit3 = time("MaskEdit3");
    RxSpinEdit2 = named(new SpinEdit(GroupBox1), "RxSpinEdit2");
    RxSpinEdit2->setRange(1, 12);
    Label9 = named(new QLabel(QStringLiteral("月"), GroupBox1), "Label9");
    RxSpinEdit3 = named(new SpinEdit(GroupBox1), "RxSpinEdit3");
    RxSpinEdit3->setRange(1, 31);
    Label10 = named(new QLabel(QStringLiteral("日"), GroupBox1), "Label10");
    MaskEdit4 = time("MaskEdit4");
    MaskEdit5 = time("MaskEdit5");

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    BitBtn1->setGeometry(170, 280, 75, 26);
    BitBtn2->setGeometry(254, 280, 75, 26);

    // Created after the group box and therefore stacked above it. With this geometry it ends at 48
    // + 226 = 274, just short of the dialog's own buttons at 280.
    Panel1 = new CustomerPicker(this, "Edit2", QStringLiteral("查询："));
    Panel1->setGeometry(8, 48, 326, 226);
    // These four are second names for widgets of the picker, so the handlers below can be
    // connected to them like to the form's own controls.
    DBGrid1 = Panel1->Grid;
    Edit2 = Panel1->SearchEdit;
    BitBtn3 = Panel1->OkButton;
    BitBtn4 = Panel1->CancelButton;

    installEnterNavigation(this);
    // A line edit has no click signal, so its clicks are caught in eventFilter.
    Edit1->installEventFilter(this);

    // activated comes only from a choice by the user, not from setCurrentIndex. That is why
    // PrepareAdd and PrepareModify call ApplyTypeLayout themselves.
    connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox2Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    // Also covers Esc and the window's close button, which do not pass through BitBtn2Click. On
    // "取消" Leave runs twice, once there and once here, so it has to bear a repeated call.
    connect(this, &QDialog::rejected, this, [this] { Panel1->Leave(); });
    FormCreate();
}

void TkhtxForm::FormCreate() {
    AddMode = 0;
    RecordId = 0;
    CustomerNo.clear();
    CallerCode = 0;
    ComboBox2->clear();
    // The order and the leading digit both carry the type: ApplyTypeLayout takes index + 1,
    // BitBtn1Click reads the first character. "3:每月提醒" at index 2 gives 3 either way, and a new or
    // moved entry must keep the two equal.
    ComboBox2->addItems({QStringLiteral("1:一次性提醒"), QStringLiteral("2:每周提醒"), QStringLiteral("3:每月提醒"),
                         QStringLiteral("4:每年提醒"), QStringLiteral("5:每日提醒")});
}

// Watches the name box without consuming anything; the event goes on to the base class. A double
// click also brings releases, so Edit1Click runs around Edit1DblClick. Which mouse button was used
// is not checked.
bool TkhtxForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1) {
        if (event->type() == QEvent::MouseButtonDblClick) Edit1DblClick();
        else if (event->type() == QEvent::MouseButtonRelease) Edit1Click();
    }
    return QDialog::eventFilter(watched, event);
}

// Must run before the values of a reminder are loaded, because it overwrites every schedule
// control. Types other than the loaded one keep these defaults, so a user who switches from weekly
// to monthly starts at day 1 and the current time.
void TkhtxForm::prepareCommon(int callerCode) {
    fillTargetBox(ComboBox1);
    // Read once, so that all five time edits show the same second.
    const QString time = nowTime();
    DateEdit1->setDate(appclock::today());
    for (SpinEdit* s : {RxSpinEdit1, RxSpinEdit2, RxSpinEdit3}) s->setValue(1);
    for (TimeEdit* t : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4, MaskEdit5}) t->setText(time);
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        c->setChecked(false);
    Panel1->hide();
    // From the customer page the customer is fixed and the name box takes
    // the button's place; the manager's editor picks the customer.
    const bool fromPage = callerCode == 1;
    // The wide box ends at 80 + 230 = 310, flush with the fields below; the narrow one ends at 282
    // and leaves room for the button at 284.
    Edit1->resize(fromPage ? 230 : 202, Edit1->height());
    SpeedButton1->setVisible(!fromPage);
    CallerCode = callerCode;
}

// The type index is set before ApplyTypeLayout, which reads it. RecordId is left alone, since
// BitBtn1Click does not use it while AddMode is 1.
void TkhtxForm::PrepareAdd(int callerCode, const QString& customerNo, const QString& customerName) {
    prepareCommon(callerCode);
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    Edit1->setText(customerName);
    Memo1->clear();
    ApplyTypeLayout();
    CustomerNo = customerNo;
    AddMode = 1;
    setWindowTitle(QStringLiteral("添加客户提醒"));
}

// Copies the current row into the controls and keeps no reference to the dataset, so the save
// depends only on the form's own fields.
void TkhtxForm::PrepareModify(int callerCode, const Dataset* reminders) {
    prepareCommon(callerCode);
    chooseExact(ComboBox1, reminders->asString(QStringLiteral("提醒对象")));
    const int type = int(reminders->asInteger(QStringLiteral("提醒类型")));
    // A stored type outside 1..5 opens with no type chosen; the save then
    // asks for one.
    ComboBox2->setCurrentIndex(type >= 1 && type <= 5 ? type - 1 : -1);
    Edit1->setText(reminders->asString(QStringLiteral("客户名称")));
    Memo1->setPlainText(reminders->asString(QStringLiteral("提醒内容")));
    // The type decides how the stored format text is decoded, and the branch below takes just the
    // parts that this type uses.
    const ReminderSchedule s = DecodeReminderSchedule(type, reminders->asString(QStringLiteral("提醒格式"))).schedule;
    switch (type) {
    case 1:
        DateEdit1->setText(s.dateText);
        MaskEdit1->setText(s.timeText);
        break;
    case 2: {
        QCheckBox* boxes[7] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
        for (int i = 0; i < 7; ++i) boxes[i]->setChecked(s.weekdays[i]);
        MaskEdit2->setText(s.timeText);
        break;
    }
    case 3:
        RxSpinEdit1->setValue(s.day);
        MaskEdit3->setText(s.timeText);
        break;
    case 4:
        RxSpinEdit2->setValue(s.month);
        RxSpinEdit3->setValue(s.day);
        MaskEdit4->setText(s.timeText);
        break;
    case 5: MaskEdit5->setText(s.timeText); break;
    default: break;
    }
    ApplyTypeLayout();
    CustomerNo = reminders->asString(QStringLiteral("客户编号"));
    // The key of the row that BitBtn1Click updates when AddMode is 0.
    RecordId = int(reminders->asInteger(QStringLiteral("编号")));
    AddMode = 0;
    setWindowTitle(QStringLiteral("修改客户提醒"));
}

// Hides all schedule controls, then places and shows those of the current type. With no type
// chosen it returns at once and leaves the controls as they are. A new schedule control has to be
// added to the list here, or it would stay visible under the other types.
void TkhtxForm::ApplyTypeLayout() {
    const int type = ComboBox2->currentIndex() + 1;
    if (type < 1) return;
    QWidget* all[] = {DateEdit1, MaskEdit1, CheckBox1, CheckBox2, CheckBox3,   CheckBox4, CheckBox5, CheckBox6,
                      CheckBox7, MaskEdit2, RxSpinEdit1, Label8, MaskEdit3, RxSpinEdit2, Label9, RxSpinEdit3,
                      Label10,   MaskEdit4, MaskEdit5};
    for (QWidget* w : all) w->hide();
    auto place = [](QWidget* w, int x, int y, int width) {
        w->setGeometry(x, y, width, 22);
        w->show();
    };
    // The weekly type needs two rows of check boxes at 180 and 200, which push its time edit down
    // to 220; the caption follows it.
    Label5->move(12, type == 2 ? 224 : 186);
    switch (type) {
    case 1:
        place(DateEdit1, 80, 182, 120);
        place(MaskEdit1, 206, 182, 70);
        break;
    case 2: {
        QCheckBox* boxes[7] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
        // Four boxes in the first row, three in the second. Saturday, i = 5, lands in column 5 % 4
        // = 1, so at x = 80 + 60 = 140 and y = 200.
        for (int i = 0; i < 7; ++i) place(boxes[i], 80 + (i % 4) * 60, i < 4 ? 180 : 200, 60);
        place(MaskEdit2, 80, 220, 70);
        break;
    }
    case 3:
        place(RxSpinEdit1, 80, 182, 50);
        place(Label8, 134, 186, 16);
        place(MaskEdit3, 152, 182, 70);
        break;
    case 4:
        place(RxSpinEdit2, 80, 182, 45);
        place(Label9, 128, 186, 16);
        place(RxSpinEdit3, 146, 182, 45);
        place(Label10, 194, 186, 16);
        place(MaskEdit4, 212, 182, 70);
        break;
    case 5: place(MaskEdit5, 80, 182, 70); break;
    default: break;
    }
}

void TkhtxForm::ComboBox2Change() { ApplyTypeLayout(); }

// Checks customer, content and type in turn and stops at the first one missing, with the dialog
// still open and the focus on that field. Nothing is written before all three pass. Text of blanks
// alone counts as empty.
void TkhtxForm::BitBtn1Click() {
    if (Edit1->text().trimmed().isEmpty()) {
        dialogs::warning(QStringLiteral("请先选择客户！"));
        Edit1->setFocus();
        return;
    }
    if (Memo1->toPlainText().trimmed().isEmpty()) {
        dialogs::error(QStringLiteral("提醒内容不能为空！"));
        Memo1->setFocus();
        return;
    }
    // With no type chosen the text is empty, toInt gives 0 and the range check below catches it.
    const int type = ComboBox2->currentText().left(1).toInt();
    if (type < 1 || type > 5) {
        dialogs::warning(QStringLiteral("请选择提醒类型！"));
        ComboBox2->setFocus();
        return;
    }
    // Only the fields of the chosen type are filled from the form; values left in the hidden
    // controls of other types are not taken over.
    ReminderSchedule s;
    s.type = type;
    switch (type) {
    case 1:
        s.dateText = DateEdit1->text();
        s.timeText = MaskEdit1->text();
        break;
    case 2: {
        QCheckBox* boxes[7] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7};
        for (int i = 0; i < 7; ++i) s.weekdays[i] = boxes[i]->isChecked();
        s.timeText = MaskEdit2->text();
        break;
    }
    case 3:
        s.day = RxSpinEdit1->value();
        s.timeText = MaskEdit3->text();
        break;
    case 4:
        s.month = RxSpinEdit2->value();
        s.day = RxSpinEdit3->value();
        s.timeText = MaskEdit4->text();
        break;
    // Reached by type 5 alone, as the range was checked above.
    default: s.timeText = MaskEdit5->text(); break;
    }
    const ReminderTexts texts = BuildReminderTexts(s);
    ReminderRecord r;
    r.display = texts.display;
    r.match = texts.match;
    r.customerNo = CustomerNo;
    r.customerName = Edit1->text().trimmed();
    r.content = Memo1->toPlainText().trimmed();
    r.type = type;
    r.target = ComboBox1->currentText();
    // The creation date goes in with an insert only; an update passes the row's key instead. Both
    // pass the current operator.
    if (AddMode == 1) InsertReminder(mervantaDMForm, r, appclock::today(), currentOperator());
    else UpdateReminder(mervantaDMForm, RecordId, r, currentOperator());

    // Comes after the write, so that the caller's list is read again with the saved reminder in
    // it. Any other caller code refreshes nothing.
    switch (CallerCode) {
    // The page's tab is reopened for the page's own customer, even when the
    // picker took another one: the tab must never list another customer's rows.
    case 1: mainForm->RefreshHubTab(mainForm->DBGrid5, mainForm->Label22->text()); break;
    case 2: khtxglForm->RefreshAfterEditorSave(); break;
    default: break;
    }
    // accept does not emit rejected, so the connection made in the constructor does not close the
    // picker on this path.
    Panel1->Leave();
    accept();
}

void TkhtxForm::BitBtn2Click() {
    Panel1->Leave();
    reject();
}

void TkhtxForm::SpeedButton1Click() { Panel1->OpenPicker(75, 100, 70); }

// A single click opens the picker only while no customer is chosen; replacing one takes a double
// click or the button.
void TkhtxForm::Edit1Click() {
    if (Edit1->text().trimmed().isEmpty()) SpeedButton1Click();
}

void TkhtxForm::Edit1DblClick() { SpeedButton1Click(); }

void TkhtxForm::Edit2Change() { Panel1->Search(); }

// When Take yields no customer, the form keeps the one it had and the handler ends. CustomerNo is
// what gets saved with the name, and since the name box is read-only, typing cannot part the two.
void TkhtxForm::BitBtn3Click() {
    QString no, name;
    if (!Panel1->Take(&no, &name)) return;
    CustomerNo = no;
    Edit1->setText(name);
}

void TkhtxForm::DBGrid1DblClick() { BitBtn3Click(); }

// Ends the picking only; the reminder dialog stays open with its customer unchanged.
void TkhtxForm::BitBtn4Click() { Panel1->Leave(); }
