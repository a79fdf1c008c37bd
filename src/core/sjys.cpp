/*
 * Compacts the database file on request and tells the operator how it went. The menu handler
 * checks the right and opens the window; the button calls CompactDataFile, which does the work and
 * reports failures itself, so the button only adds the success message and closes.
 */
#include "core/sjys.h"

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

TsjysForm* sjysForm = nullptr;

TsjysForm::TsjysForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjysForm"));
    setWindowTitle(QStringLiteral("数据压缩"));

    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: red; }"));
    Memo1->setPlainText(QStringList{QStringLiteral("    "), QStringLiteral("    随着输入数据的增多，数据库文件"),
                                    QStringLiteral("自然会相应加大。本系统具有数据压缩"),
                                    QStringLiteral("功能，以便于更快地搜索数据。用户在"),
                                    QStringLiteral("使用本功能前必须关闭主窗口以外的其"), QStringLiteral("它所有窗口。")}
                            .join(QLatin1Char('\n')));
    BitBtn1 = button(QStringLiteral("开始压缩"), "BitBtn1", this);
    BitBtn1->setStyleSheet(QStringLiteral("QPushButton { color: blue; }"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    resize(320, 240);

    connect(BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

bool TsjysForm::CompactDataFile() {
    MaintenanceResult r;
    {
        // The progress note lives only to the end of this block, so it is gone before a message
        // box opens.
        ProgressShown progress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        r = CompactDatabase(mervantaDMForm);
    }
    // Success or not, the customer page shows no customer afterwards.
    ClearHubAfterMaintenance(mervantaDMForm);
    // A failure always brings the general advice. The detailed error follows only if the main
    // connection is closed; with the connection still open the operator sees one box.
    if (!r) {
        dialogs::warning(QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"));
        // Left without a connection, the operator must learn where the old file is.
        if (!mervantaDMForm->mainADOC.isOpen()) dialogs::error(r.error);
        return false;
    }
    return true;
}

void TsjysForm::BitBtn1Click() {
    if (!CompactDataFile()) return;  // the window stays open for another try
    dialogs::warning(QStringLiteral("恭喜，您已经压缩数据成功！"));
    close();
}

void TmainForm::N30Click() {
    // Without the right the window is never shown, and CheckOperatorRight has already told the
    // operator why.
    if (!CheckOperatorRight(QStringLiteral("数据压缩"))) return;
    dialogs::showModal(sjysForm);
}
