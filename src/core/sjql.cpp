/*
 * Warns the operator in red and, on a button press, clears the day-to-day business data. The menu
 * handler lets only operators with the right reach the window. The button runs ClearDatabase under
 * a progress note, then either reports the error or confirms and closes.
 */
#include "core/sjql.h"

#include "core/mainform.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/ysgc.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TsjqlForm* sjqlForm = nullptr;

TsjqlForm::TsjqlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjqlForm"));
    setWindowTitle(QStringLiteral("数据清理"));

    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: red; }"));
    // The lines are broken by hand to suit the narrow window; the first holds only spaces and
    // leaves a gap above the text.
    Memo1->setPlainText(QStringList{QStringLiteral("    "), QStringLiteral("    系统数据只能清理一次，请慎重使"),
                                    QStringLiteral("用本功能。本功能清除客户联系反馈、"),
                                    QStringLiteral("客户销售信息、工作日程安排、客户事"),
                                    QStringLiteral("件、客户提醒等日常营业数据，系统各"),
                                    QStringLiteral("项基本档案各项数据不在清理范围，继"),
                                    QStringLiteral("续保留。如需清除请用户自行删除。")}
                            .join(QLatin1Char('\n')));
    BitBtn1 = button(QStringLiteral("开始清理"), "BitBtn1", this);
    BitBtn1->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    resize(320, 260);

    connect(BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

void TsjqlForm::BitBtn1Click() {
    MaintenanceResult r;
    {
        ProgressShown progress(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
        r = ClearDatabase(mervantaDMForm);
        // The customer page is cleared only after success, since a failed run reports that nothing
        // was deleted and the shown customer still exists. It happens inside the block, while the
        // progress note is still up.
        if (r) ClearHubAfterMaintenance(mervantaDMForm);
    }
    if (!r) {
        dialogs::error(QStringLiteral("数据清理失败，没有删除任何数据：") + r.error);
        // Leaves the window open, so the operator can press the button again.
        return;
    }
    dialogs::warning(QStringLiteral("数据清理完毕！"));
    close();
}

void TmainForm::N31Click() {
    // The right is checked before the window opens; the button itself does not check it again.
    if (!CheckOperatorRight(QStringLiteral("数据清理"))) return;
    dialogs::showModal(sjqlForm);
}
