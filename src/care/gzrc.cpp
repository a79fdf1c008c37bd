#include "care/gzrc.h"

#include "care/carerecords.h"
#include "care/gzrcgl.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TgzrcForm* gzrcForm = nullptr;

// The salesman picker hands its choice back here (CallerCode 5).
[[maybe_unused]] static const bool kSalesmanReceiver = RegisterSalesmanReceiver(5, [](const QString& name, const QString&) {
    if (gzrcForm) gzrcForm->Edit2->setText(name);
});

TgzrcForm::TgzrcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gzrcForm"));
    setWindowTitle(QStringLiteral("添加工作日程"));
    setWindowFlags(kCloseOnlyDialog);

    GroupBox1 = named(new QGroupBox(QStringLiteral("工作日程信息"), this), "GroupBox1");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    DateEdit1 = named(new DateEdit(GroupBox1), "DateEdit1");
    MaskEdit1 = named(new TimeEdit(GroupBox1), "MaskEdit1");
    Edit2 = named(new QLineEdit(GroupBox1), "Edit2");
    Edit2->setReadOnly(true);
    // Wide enough for a name of five characters beside the date and time.
    Edit2->setMinimumWidth(Edit2->fontMetrics().horizontalAdvance(QStringLiteral("欧阳建国平")) + 12);
    SpeedButton1 = toolButton(QStringLiteral("…"), "SpeedButton1", GroupBox1);
    SpeedButton1->setToolTip(QStringLiteral("选择业务员"));
    Memo1 = named(new QPlainTextEdit(GroupBox1), "Memo1");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    CheckBox1 = named(new QCheckBox(QStringLiteral("已完成该工作日程"), GroupBox1), "CheckBox1");

    auto* when = new QHBoxLayout;
    when->addWidget(DateEdit1);
    when->addWidget(MaskEdit1);
    when->addWidget(new QLabel(QStringLiteral("业务员："), GroupBox1));
    when->addWidget(Edit2, 1);
    when->addWidget(SpeedButton1);
    auto* target = new QHBoxLayout;
    target->addWidget(ComboBox1, 1);
    target->addWidget(CheckBox1);
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(new QLabel(QStringLiteral("事务主题："), GroupBox1), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("事务日期："), GroupBox1), 1, 0);
    grid->addLayout(when, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("具体内容："), GroupBox1), 2, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("提醒对象："), GroupBox1), 3, 0);
    grid->addLayout(target, 3, 1);

    BitBtn1 = button(QStringLiteral("保存"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    // The designed size, grown where the fonts in use need more.
    setFixedSize(QSize(440, 330).expandedTo(minimumSizeHint()));
    installEnterNavigation(this);
    Edit2->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    FormCreate();
}

// Only a starting state. The list sets AddMode before each showing but RecordId only for a change,
// so after an add RecordId may still hold an older number, which the insert does not use.
void TgzrcForm::FormCreate() {
    AddMode = 0;
    RecordId = 0;
}

// A double click opens the chooser whatever the box holds, a single click only while it is blank,
// so that clicking into a filled box does not bring it up. The event is still handed to QDialog
// afterwards.
bool TgzrcForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2 && (event->type() == QEvent::MouseButtonDblClick ||
                             (event->type() == QEvent::MouseButtonRelease && Edit2->text().trimmed().isEmpty())))
        SpeedButton1Click();
    return QDialog::eventFilter(watched, event);
}

// Each failed check names the field, puts the focus on it and returns with nothing closed or
// written, so the checks have to stay above the closing of the list.
void TgzrcForm::BitBtn1Click() {
    if (Edit1->text().trimmed().isEmpty()) {
        dialogs::error(QStringLiteral("事务主题不能为空！"));
        Edit1->setFocus();
        return;
    }
    // A row without a readable date or time would drop out of every date window.
    if (DateEdit1->isEmpty()) {
        dialogs::error(QStringLiteral("事务日期不能为空！"));
        DateEdit1->setFocus();
        return;
    }
    // SaveScheduleItem repeats this test and throws; asking here first allows a message of its own
    // and the focus on the right box.
    if (!IsTimeText(MaskEdit1->text())) {
        dialogs::error(QStringLiteral("事务时间不是有效的时间！"));
        MaskEdit1->setFocus();
        return;
    }
    ScheduleRecord s;
    s.date = DateEdit1->text();
    s.time = MaskEdit1->text();
    s.topic = Edit1->text().trimmed();
    s.content = Memo1->toPlainText().trimmed();
    s.done = CheckBox1->isChecked();
    s.target = ComboBox1->currentText().trimmed();
    s.salesman = Edit2->text().trimmed();
    mervantaDMForm->ADODS_khgzrc->close();
    // The list comes back with its filter whether or not the write succeeds,
    // so a failed save never leaves it empty.
    try {
        // Only AddMode 1 inserts; any other value updates the row RecordId names.
        SaveScheduleItem(mervantaDMForm, AddMode == 1, RecordId, s, currentOperator());
    } catch (...) {
        // The error goes on after the list is back, and accept() is not reached, so the dialog is
        // not closed as if the item had been saved.
        gzrcglForm->ReopenList();
        throw;
    }
    gzrcglForm->ReopenList();
    accept();
}

void TgzrcForm::BitBtn2Click() { reject(); }

// The contract dialog uses the same chooser with Prepare(4), so Prepare has to come before each
// showing.
void TgzrcForm::SpeedButton1Click() {
    xzywyForm->Prepare(5);
    dialogs::showModal(xzywyForm);
}
