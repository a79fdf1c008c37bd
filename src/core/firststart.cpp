#include "core/firststart.h"

#include "core/dbsetup.h"
#include "platform/appsettings.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfirststartForm::TfirststartForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("firststartForm"));
    setWindowTitle(QStringLiteral("Qelvo客户管理系统"));
    setWindowFlags(kCloseOnlyDialog);

    Label1 = named(new QLabel(QStringLiteral("首次使用，将建立新的数据库。\n请设定系统管理员“超级用户”的登录密码："), this),
                   "Label1");
    Label2 = named(new QLabel(QStringLiteral("密码："), this), "Label2");
    Edit1 = passwordEdit("Edit1", this);
    Label3 = named(new QLabel(QStringLiteral("确认密码："), this), "Label3");
    Edit2 = passwordEdit("Edit2", this);
    BitBtn1 = defaultButton(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    Edit1->setMinimumWidth(180);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fieldGrid({{Label2, Edit1}, {Label3, Edit2}}));
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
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
