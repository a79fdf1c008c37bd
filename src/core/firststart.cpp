#include "core/firststart.h"

#include "core/dbsetup.h"
#include "platform/appsettings.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/keys.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfirststartForm::TfirststartForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("firststartForm"));
    setWindowTitle(QStringLiteral("Qelvo客户管理系统"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("首次使用，将建立新的数据库。\n请设定系统管理员“超级用户”的登录密码："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("密码："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Label3 = new QLabel(QStringLiteral("确认密码："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    Edit1->setMinimumWidth(180);

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TfirststartForm::BitBtn1Click() {
    // Trimmed as the change of password trims, so both set passwords alike.
    const QString password = Edit1->text().trimmed();
    if (password.isEmpty()) {
        dialogs::error(QStringLiteral("密码不能为空！"));
        Edit1->setFocus();
        return;
    }
    if (Edit1->text() != Edit2->text()) {
        dialogs::error(QStringLiteral("两次输入的密码不一致，请重新输入！"));
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    try {
        createDatabase(appsettings::databasePath(), appsettings::databasePassword(), password);
    } catch (const DbError& e) {
        dialogs::error(e.message());
        return;
    }
    Edit1->clear();
    Edit2->clear();
    accept();
}

void TfirststartForm::BitBtn2Click() { reject(); }

bool EnsureDatabase() {
    if (QFile::exists(appsettings::databasePath())) return true;
    TfirststartForm form;
    dialogs::showModal(&form);
    return QFile::exists(appsettings::databasePath());
}
