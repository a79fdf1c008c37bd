#include "core/restore.h"

#include "core/mainform.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TrestoreForm* restoreForm = nullptr;

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("restoreForm"));
    setWindowTitle(QStringLiteral("数据恢复"));

    Label1 = new QLabel(QStringLiteral("数据恢复"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 16pt; font-weight: bold; }"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("恢复文件"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(300);
    BitBtn2 = new QPushButton(QStringLiteral("选择文件"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("恢复"), this);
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

    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
}

void TrestoreForm::BitBtn1Click() {
    if (Edit1->text().trimmed().isEmpty()) {
        dialogs::error(QStringLiteral("还原文件名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    const MaintenanceResult r = RestoreDatabase(mervantaDMForm, Edit1->text());
    // The customer page shows no customer afterwards, whether or not the
    // restored file took.
    ClearHubAfterMaintenance(mervantaDMForm);
    if (!r) {
        dialogs::error(QStringLiteral("数据恢复失败：") + r.error);
        return;
    }
    dialogs::warning(QStringLiteral("恭喜，您已经恢复数据成功！"));
    close();
}

void TrestoreForm::BitBtn2Click() {
    const QString file = dialogs::getOpenFileName(this, QStringLiteral("打开"), DefaultBackupFolder(),
                                                  QStringLiteral("*.qxb (*.qxb)"));
    if (file.isEmpty()) return;
    Edit1->setText(QDir::toNativeSeparators(file));
}

void TrestoreForm::BitBtn3Click() { close(); }

void TmainForm::N29Click() {
    if (!CheckOperatorRight(QStringLiteral("数据恢复"))) return;
    restoreForm->Edit1->setText(DefaultBackupFolder());
    dialogs::showModal(restoreForm);
}
