/*
 * Lets the current operator replace the password after giving the old one. The main form's click
 * empties both boxes and sets OperatorName, which must be done before the dialog is shown, because
 * the check and the update both go by that name. The confirm button stores the new password only
 * after both of its tests pass; a failed test leaves the dialog open.
 */
#include "core/changemm.h"

#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/passwords.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TchangemmForm* changemmForm = nullptr;

// Only the hash reaches the table. The row is found by employee name, so a name that matches no
// row changes nothing, and this function does not report it. Name and hash go in as parameters, so
// a quote in a name cannot break the statement.
void StoreOperatorPassword(TmervantaDMForm* dm, const QString& name, const QString& newPassword) {
    Dataset* q = dm->ADOQ_change;
    q->close();
    q->setSql(QStringLiteral("update [员工信息] set [密码]=:mm where [员工姓名]=:ygxm"));
    q->setParam(QStringLiteral("mm"), hashPassword(newPassword));
    q->setParam(QStringLiteral("ygxm"), name);
    q->execSQL();
}

TchangemmForm::TchangemmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("changemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));
    setWindowFlags(kCloseOnlyDialog);

    Label1 = named(new QLabel(QStringLiteral("原密码："), this), "Label1");
    Edit1 = passwordEdit("Edit1", this);
    Label2 = named(new QLabel(QStringLiteral("新密码："), this), "Label2");
    Edit2 = passwordEdit("Edit2", this);
    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    Edit1->setMinimumWidth(180);
    Edit2->setMinimumWidth(180);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldGrid({{Label1, Edit1}, {Label2, Edit2}}));
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });  // Esc rejects as well
    installEnterNavigation(this);
}

TchangemmForm::~TchangemmForm() {
    if (changemmForm == this) changemmForm = nullptr;
}

void TchangemmForm::BitBtn1Click() {
    // Trimming comes before the test, so a password of spaces alone counts as empty, and " ab1 "
    // is stored as the hash of "ab1".
    const QString newPassword = Edit2->text().trimmed();
    if (newPassword.isEmpty()) {
        dialogs::error(QStringLiteral("操作密码不能为空！"));
        Edit2->setFocus();
        return;
    }
    // Any result other than Accepted gets the same message. The new password stays in its box, so
    // only the old one has to be typed again.
    if (CheckOperatorPassword(mervantaDMForm, OperatorName, Edit1->text()) != PasswordCheck::Accepted) {
        dialogs::error(QStringLiteral("原密码不正确，不能更改密码！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    StoreOperatorPassword(mervantaDMForm, OperatorName, newPassword);
    Edit1->clear();
    Edit2->clear();
    accept();
}

void TchangemmForm::BitBtn2Click() { reject(); }

void TmainForm::SpeedButton40Click() {
    TchangemmForm* f = changemmForm;
    // The destructor sets the global to null, so a click after the form is gone does nothing.
    if (!f) return;
    f->Edit1->clear();
    f->Edit2->clear();
    f->OperatorName = currentOperator();
    dialogs::showModal(f);
}
