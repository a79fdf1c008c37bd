#include "core/bqxx.h"

#include "core/mainform.h"
#include "platform/dialogs.h"
#include "platform/forms.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

TbqxxForm* bqxxForm = nullptr;

namespace {

const QString kMaker = QStringLiteral("Qelvo软件工作室");
const QString kWebSite = QStringLiteral("http://www.example.com");
const char* const kMailboxes[] = {"sales@example.com", "business@example.com", "support@example.com",
                                  "tech@example.com"};

QPixmap banner() {
    QPixmap pm(600, 90);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 600, 0);
    g.setColorAt(0, QColor(22, 62, 120));
    g.setColorAt(1, QColor(150, 195, 240));
    p.fillRect(pm.rect(), g);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 0, 576, 90), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Qelvo客户管理系统 6.4版"));
    return pm;
}

QLabel* linkLabel(QWidget* parent, const QString& name, const QString& shown, const QString& target) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<a href=\"%1\" style=\"color:#ff0000; text-decoration:underline;\">%2</a>")
                   .arg(target.toHtmlEscaped(), shown.toHtmlEscaped()));
    l->setProperty("linkTarget", target);
    l->setCursor(Qt::PointingHandCursor);
    // The desktop opens the page or starts the mail; a failure is not reported.
    QObject::connect(l, &QLabel::linkActivated, l, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
    return l;
}

}  // namespace

QString TbqxxForm::linkTarget(QLabel* link) { return link ? link->property("linkTarget").toString() : QString(); }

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
    auto line = [&](const QString& caption, QWidget* value) {
        details->addWidget(new QLabel(caption, this), row, 0);
        details->addWidget(value, row, 1);
        ++row;
    };
    line(QStringLiteral("公司名称："), new QLabel(kMaker, this));
    line(QStringLiteral("办公地址："), new QLabel(QStringLiteral("示例市示例区示例路1号   邮编：100000"), this));
    line(QStringLiteral("电话传真："), new QLabel(QStringLiteral("电话：010-00000000   传真：010-00000001"), this));
    WebLink = linkLabel(this, QStringLiteral("WebLink"), QStringLiteral("www.example.com"), kWebSite);
    line(QStringLiteral("官方网站："), WebLink);
    for (int i = 0; i < 4; ++i) {
        const QString mail = QString::fromLatin1(kMailboxes[i]);
        MailLinks << linkLabel(this, QStringLiteral("MailLink%1").arg(i + 1), mail, QStringLiteral("mailto:") + mail);
    }
    auto* business = new QWidget(this);
    auto* businessRow = new QHBoxLayout(business);
    businessRow->setContentsMargins(0, 0, 0, 0);
    businessRow->addWidget(MailLinks[0]);
    businessRow->addWidget(MailLinks[1]);
    businessRow->addStretch(1);
    line(QStringLiteral("业务邮箱："), business);
    auto* technical = new QWidget(this);
    auto* technicalRow = new QHBoxLayout(technical);
    technicalRow->setContentsMargins(0, 0, 0, 0);
    technicalRow->addWidget(MailLinks[2]);
    technicalRow->addWidget(MailLinks[3]);
    technicalRow->addStretch(1);
    line(QStringLiteral("技术邮箱："), technical);
    details->setColumnStretch(1, 1);

    auto* owner = new QLabel(QStringLiteral("本软件的著作权归 ") + kMaker + QStringLiteral(" 所有。"), this);
    owner->setContentsMargins(24, 4, 24, 0);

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
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(Image1);
    layout->addLayout(details);
    layout->addWidget(owner);
    auto* memoRow = new QHBoxLayout;
    memoRow->setContentsMargins(24, 4, 24, 0);
    memoRow->addWidget(Memo1);
    layout->addLayout(memoRow, 1);
}

TbqxxForm::~TbqxxForm() {
    if (bqxxForm == this) bqxxForm = nullptr;
}

void TmainForm::N32Click() { dialogs::showModal(bqxxForm); }
