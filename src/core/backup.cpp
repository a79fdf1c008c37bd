#include "core/backup.h"

#include "core/mainform.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/selctdirectory.h"
#include "platform/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TbackupForm* backupForm = nullptr;

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("backupForm"));
    setWindowTitle(QStringLiteral("数据备份"));

    Label1 = new QLabel(QStringLiteral("数据备份"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 16pt; font-weight: bold; }"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("备份路径"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(300);
    BitBtn2 = new QPushButton(QStringLiteral("选择路径"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("备份"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(Label2);
    row->addWidget(Edit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TbackupForm::BitBtn3Click);
}

void TbackupForm::BitBtn1Click() {
    const MaintenanceResult r = BackupDatabase(mervantaDMForm, Edit1->text());
    if (!r) {
        dialogs::error(QStringLiteral("数据备份失败：") + r.error);
        return;
    }
    dialogs::warning(QStringLiteral("恭喜，您已经备份数据成功！"));
    close();
}

void TbackupForm::BitBtn2Click() { dialogs::showModal(selctdirectoryForm); }

void TbackupForm::BitBtn3Click() { close(); }

void TmainForm::N28Click() {
    if (!CheckOperatorRight(QStringLiteral("数据备份"))) return;
    backupForm->Edit1->setText(DefaultBackupFolder());
    dialogs::showModal(backupForm);
}
