#include "core/relogin.h"

#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TreloginForm* reloginForm = nullptr;

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("reloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("所属部门："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Label2 = new QLabel(QStringLiteral("用户名称："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Label3 = new QLabel(QStringLiteral("用户密码："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("登录"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter moves through the controls here, so no button is the default.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(Edit1)})
        w->setMinimumWidth(180);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });  // Esc rejects as well
    installEnterNavigation(this);
}

TreloginForm::~TreloginForm() {
    if (reloginForm == this) reloginForm = nullptr;
}

void TreloginForm::ComboBox1Change() { FillOperatorNames(ComboBox2, ComboBox1->currentText()); }

void TreloginForm::ComboBox2Click() { Edit1->setFocus(); }

void TreloginForm::BitBtn1Click() {
    const QString name = ComboBox2->currentText();
    switch (CheckOperatorPassword(mervantaDMForm, name, Edit1->text())) {
    case PasswordCheck::NoSuchOperator:
        dialogs::error(QStringLiteral("查无此人！"));
        ComboBox2->setCurrentIndex(-1);
        ComboBox2->setFocus();
        return;
    case PasswordCheck::WrongPassword:
        dialogs::error(QStringLiteral("输入的密码不正确，不能登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case PasswordCheck::Accepted:
        break;
    }
    Edit1->clear();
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
