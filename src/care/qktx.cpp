/*
 * Turns a customer's outstanding amount into one stored reminder. Prepare fills the visible fields
 * and keeps the customer in CustomerNo and CustomerName, which have no box on the dialog;
 * BitBtn1Click later joins them with whatever the operator left in the fields. Prepare therefore
 * has to run before each showing, or the previous customer's values remain.
 */
#include "care/qktx.h"

#include "care/careforms.h"
#include "care/carerecords.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/clock.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TqktxForm* qktxForm = nullptr;

TqktxForm::TqktxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qktxForm"));
    setWindowTitle(QStringLiteral("欠款提醒设置"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(362, 266);

    GroupBox1 = named(new QGroupBox(QStringLiteral("客户欠款提醒设置信息"), this), "GroupBox1");
    Memo1 = named(new QPlainTextEdit(GroupBox1), "Memo1");
    Memo1->setFixedSize(250, 88);
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    DateEdit1 = named(new DateEdit(GroupBox1), "DateEdit1");
    MaskEdit1 = named(new TimeEdit(GroupBox1), "MaskEdit1");
    auto* when = new QHBoxLayout;
    when->addWidget(DateEdit1, 1);
    when->addWidget(MaskEdit1);
    auto* whenBox = new QWidget(GroupBox1);
    whenBox->setLayout(when);
    when->setContentsMargins(0, 0, 0, 0);
    auto* grid = fieldGrid({{new QLabel(QStringLiteral("提醒内容："), GroupBox1), Memo1},
                            {new QLabel(QStringLiteral("提醒对象："), GroupBox1), ComboBox1},
                            {new QLabel(QStringLiteral("提醒时间："), GroupBox1), whenBox}});
    GroupBox1->setLayout(grid);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    installEnterNavigation(this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TqktxForm::FormCreate() {
    CustomerNo.clear();
    CustomerName.clear();
}

void TqktxForm::Prepare(const QString& customerNo, const QString& customerName, const QString& documentNo,
                        double arrears) {
    fillTargetBox(ComboBox1);
    ComboBox1->setCurrentIndex(0);
    Memo1->setPlainText(ArrearsMemo(customerName, documentNo, arrears));
    // One clock reading serves both boxes; two readings around midnight could pair the old date
    // with 00:00:00.
    const QDateTime now = appclock::now();
    DateEdit1->setDate(now.date());
    MaskEdit1->setText(now.toString(QStringLiteral("HH:mm:ss")));
    CustomerNo = customerNo;
    // Only the name kept for the record is trimmed here; ArrearsMemo received it as passed in.
    CustomerName = customerName.trimmed();
}

void TqktxForm::BitBtn1Click() {
    ReminderRecord r;
    // Type 1, a one-time reminder, uses the same text for people and for the due rule, e.g.
    // "2024-05-01 09:30:00". The rule reads the date from the first ten characters and decoding
    // takes the time from position 11, so the order must stay date, one space, time.
    r.display = DateEdit1->text() + QLatin1Char(' ') + MaskEdit1->text();
    r.match = r.display;
    r.customerNo = CustomerNo;
    r.customerName = CustomerName;
    r.content = Memo1->toPlainText().trimmed();
    r.type = 1;
    r.target = ComboBox1->currentText();
    InsertReminder(mervantaDMForm, r, appclock::today(), currentOperator());
    // Reached only after InsertReminder returns, so an exception there leaves the dialog
    // unaccepted.
    accept();
}

void TqktxForm::BitBtn2Click() { reject(); }
