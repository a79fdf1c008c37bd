/*
 * Lets an operator with the right for it copy the database into a chosen folder. The menu click
 * fills in the default folder and shows the dialog, and the backup button passes whatever path the
 * box then holds to BackupDatabase. That function does the copying and supplies the error text;
 * the dialog shows the progress and the outcome.
 */
#include "core/backup.h"

#include "core/mainform.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/selctdirectory.h"
#include "core/ysgc.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TbackupForm* backupForm = nullptr;

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("backupForm"));
    setWindowTitle(QStringLiteral("数据备份"));

    Label1 = named(new QLabel(QStringLiteral("数据备份"), this), "Label1");
    Label1->setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 16pt; font-weight: bold; }"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = named(new QLabel(QStringLiteral("备份路径"), this), "Label2");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setMinimumWidth(300);
    BitBtn2 = button(QStringLiteral("选择路径"), "BitBtn2", this);
    BitBtn1 = button(QStringLiteral("备份"), "BitBtn1", this);
    BitBtn3 = button(QStringLiteral("取消"), "BitBtn3", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fieldRow(Label2, Edit1));
    layout->addLayout(buttonRow({BitBtn2, BitBtn1, BitBtn3}));

    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TbackupForm::BitBtn3Click);
}

void TbackupForm::BitBtn1Click() {
    // Declared outside the block so that it outlives the progress object, which is destroyed at
    // the closing brace, before either message box comes up.
    MaintenanceResult r;
    {
        // The copy is proven before it counts; that takes a moment on a large file.
        ProgressShown progress(QStringLiteral("数据备份"), QStringLiteral("正在备份，请稍候......"));
        r = BackupDatabase(mervantaDMForm, Edit1->text());
    }
    // A failure leaves the dialog open with its path, so another folder can be tried; success
    // closes it.
    if (!r) {
        dialogs::error(QStringLiteral("数据备份失败：") + r.error);
        return;
    }
    dialogs::warning(QStringLiteral("恭喜，您已经备份数据成功！"));
    close();
}

void TbackupForm::BitBtn2Click() {
    selctdirectoryForm->Prepare(Edit1->text());
    dialogs::showModal(selctdirectoryForm);
}

void TbackupForm::BitBtn3Click() { close(); }

void TmainForm::N28Click() {
    if (!CheckOperatorRight(QStringLiteral("数据备份"))) return;
    // Set at each opening, so a path typed at an earlier showing does not come back.
    backupForm->Edit1->setText(DefaultBackupFolder());
    dialogs::showModal(backupForm);
}
