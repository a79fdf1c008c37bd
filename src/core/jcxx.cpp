#include "core/jcxx.h"

#include "core/lookuplists.h"
#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/keys.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TjcxxForm* jcxxForm = nullptr;

TjcxxForm::TjcxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jcxxForm"));
    setWindowTitle(QStringLiteral("参数设置"));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("名称："), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto* row = new QHBoxLayout(GroupBox1);
    row->addWidget(Label1);
    row->addWidget(Edit1, 1);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    resize(300, 130);

    installEnterNavigation(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TjcxxForm::FormCreate() {
    AddMode = false;
    ListKind = 0;
}

void TjcxxForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        dialogs::error(QStringLiteral("参数名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    Dataset* list = lookuplists::dataset(mervantaDMForm, ListKind);
    if (!list) return;
    if (AddMode) list->append();
    else list->edit();
    list->setField(1, name);
    list->post();
    accept();
}

void TjcxxForm::BitBtn2Click() { reject(); }
