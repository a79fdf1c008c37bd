/*
 * Lets another operator log in while the program keeps running. The main window's handler refills
 * the lists and clears the password before showing the dialog; choosing a department refills the
 * names, and choosing a name moves on to the password. Only an accepted password changes the
 * current operator.
 */
#include "core/relogin.h"

#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TreloginForm* reloginForm = nullptr;

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));
    setWindowFlags(kCloseOnlyDialog);

    // The member pointers have to be filled here, because the connects below use the combo boxes.
    QGridLayout* rows = OperatorRows(this, Label1, ComboBox1, Label2, ComboBox2, Label3, Edit1);
    // Enter moves through the controls here, so no button is the default.
    BitBtn1 = button(QStringLiteral("登录"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a choice by the user, so filling the lists from code does not run
    // these handlers.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });  // Esc rejects as well
    installEnterNavigation(this);
}

TreloginForm::~TreloginForm() {
    // The global is cleared only if it points at this dialog, so destroying another instance
    // leaves it valid.
    if (reloginForm == this) reloginForm = nullptr;
}

void TreloginForm::ComboBox1Change() { FillOperatorNames(ComboBox2, ComboBox1->currentText()); }

void TreloginForm::ComboBox2Click() { Edit1->setFocus(); }

void TreloginForm::BitBtn1Click() {
    const QString name = ComboBox2->currentText();
    if (!AcceptOperatorPassword(name, Edit1, ComboBox2, QStringLiteral("输入的密码不正确，不能登录！"))) return;
    // The name is kept in three places, the login window, the session and the status panel, and
    // they must change together. A refused password has returned above with all three untouched.
    if (loginForm) loginForm->CurrentOperator = name;
    setCurrentOperator(name);
    if (mainForm) mainForm->StatusPanel1->setText(QStringLiteral(" 操作人员：") + name);
    accept();
}

void TreloginForm::BitBtn2Click() { reject(); }

void TmainForm::SpeedButton41Click() {
    TreloginForm* f = reloginForm;
    if (!f) return;
    FillOperatorLists(f->ComboBox1, f->ComboBox2);
    f->Edit1->clear();
    dialogs::showModal(f);
}
