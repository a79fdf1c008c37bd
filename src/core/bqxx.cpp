/*
 * Shows the program's name, version and terms of use in a dialog of fixed size, opened from the
 * main form's menu. The banner is painted in code and the texts are literals, so the dialog needs
 * neither an image file nor the database.
 */
#include "core/bqxx.h"

#include "core/mainform.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TbqxxForm* bqxxForm = nullptr;

namespace {

// The picture is as wide as the dialog and as high as its label, 600 by 90, so it fills the top
// without scaling. A change to one of these sizes has to be made in the other places too.
QPixmap banner() {
    QPixmap pm(600, 90);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 600, 0);
    g.setColorAt(0, QColor(22, 62, 120));
    g.setColorAt(1, QColor(150, 195, 240));
    // A new QPixmap has undefined content, so the fill must cover all of it, and must come before
    // the text, which it would otherwise paint over.
    p.fillRect(pm.rect(), g);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 0, 576, 90), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Qelvo客户管理系统 6.4版"));
    return pm;
}

}  // namespace

TbqxxForm::TbqxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bqxxForm"));
    setWindowTitle(QStringLiteral("版权信息"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(600, 500);

    Image1 = named(new QLabel(this), "Image1");
    Image1->setPixmap(banner());
    Image1->setFixedHeight(90);

    auto* details = new QGridLayout;
    details->setContentsMargins(24, 8, 24, 0);
    int row = 0;
    // Captures row by reference, so each call moves on to the next grid row: the name lands in row
    // 0, the version in row 1.
    auto line = [&](const QString& caption, QWidget* value) {
        details->addWidget(new QLabel(caption, this), row, 0);
        details->addWidget(value, row, 1);
        ++row;
    };
    // The maker's address, telephone, web site and mailboxes are not known
    // here; no invented ones are shown.
    line(QStringLiteral("软件名称："), new QLabel(QStringLiteral("Qelvo客户管理系统"), this));
    line(QStringLiteral("软件版本："), new QLabel(QStringLiteral("6.4版"), this));
    details->setColumnStretch(1, 1);

    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    Memo1->setPlainText(QStringLiteral(
        "使用条款\n\n"
        "1. 本软件受著作权法保护。未经著作权人书面许可，任何单位和个人不得复制、修改、出租或转售本软件。\n"
        "2. 用户应妥善保管数据库文件及其备份，并定期备份数据。因计算机故障、误操作或其它原因造成的数据损失，"
        "著作权人不承担责任。\n"
        "3. 用户应妥善保管各操作人员的密码；操作权限由系统管理员分配。\n"
        "4. 使用本软件即表示您同意以上条款。"));

    auto* layout = new QVBoxLayout(this);
    // No side margins here, so the banner reaches both edges; the rows below bring their own 24
    // pixels.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(Image1);
    layout->addLayout(details);
    auto* memoRow = new QHBoxLayout;
    memoRow->setContentsMargins(24, 4, 24, 0);
    memoRow->addWidget(Memo1);
    layout->addLayout(memoRow, 1);
}

TbqxxForm::~TbqxxForm() {
    // The global is cleared only by the form it points to; destroying another instance leaves it
    // alone.
    if (bqxxForm == this) bqxxForm = nullptr;
}

void TmainForm::N32Click() { dialogs::showModal(bqxxForm); }
