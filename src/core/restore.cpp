/*
 * Replaces the database with a backup file chosen by the operator. The menu handler checks the
 * right and fills in the default backup folder, the file button puts a picked file into the box,
 * and the restore button hands the box's text to RestoreDatabase. Whatever the result, the
 * customer page is cleared before the operator is told.
 */
#include "core/restore.h"

#include "core/mainform.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/ysgc.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TrestoreForm* restoreForm = nullptr;

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("restoreForm"));
    setWindowTitle(QStringLiteral("数据恢复"));

    Label1 = named(new QLabel(QStringLiteral("数据恢复"), this), "Label1");
    Label1->setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 16pt; font-weight: bold; }"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = named(new QLabel(QStringLiteral("恢复文件"), this), "Label2");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setMinimumWidth(300);
    BitBtn2 = button(QStringLiteral("选择文件"), "BitBtn2", this);
    BitBtn1 = button(QStringLiteral("恢复"), "BitBtn1", this);
    BitBtn3 = button(QStringLiteral("取消"), "BitBtn3", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fieldRow(Label2, Edit1));
    layout->addLayout(buttonRow({BitBtn2, BitBtn1, BitBtn3}));

    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TrestoreForm::BitBtn3Click);
}

void TrestoreForm::BitBtn1Click() {
    // Blank text, spaces included, stops here, before the database or the customer page is
    // touched.
    if (Edit1->text().trimmed().isEmpty()) {
        dialogs::error(QStringLiteral("还原文件名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    // Declared outside the block so that the result outlives the progress note, which ends at the
    // closing brace, before any message box opens.
    MaintenanceResult r;
    {
        // The chosen file is proven before anything is replaced.
        ProgressShown progress(QStringLiteral("数据恢复"), QStringLiteral("正在检查恢复文件，请稍候......"));
        r = RestoreDatabase(mervantaDMForm, Edit1->text());
    }
    // The customer page shows no customer afterwards, whether or not the
    // restored file took.
    ClearHubAfterMaintenance(mervantaDMForm);
    // On failure the window stays open with the file name still in the box, so another file can be
    // tried; only success closes it.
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
    // Cancelling the file dialog gives an empty name, and the box keeps its text.
    if (file.isEmpty()) return;
    Edit1->setText(QDir::toNativeSeparators(file));
}

void TrestoreForm::BitBtn3Click() { close(); }

void TmainForm::N29Click() {
    if (!CheckOperatorRight(QStringLiteral("数据恢复"))) return;
    // Set on each opening, so a file name left from an earlier attempt does not come back.
    restoreForm->Edit1->setText(DefaultBackupFolder());
    dialogs::showModal(restoreForm);
}
