/*
 * Builds two printable customer lists, lost and stalled, through one shared template: each
 * constructor passes its title and columns, then binds the data module's dataset that supplies the
 * rows.
 */
#include "care/lskhreport.h"

#include "care/careforms.h"
#include "core/mervantadm.h"

TlskhreportForm* lskhreportForm = nullptr;
TtdkhreportForm* tdkhreportForm = nullptr;

namespace {

// A template because QRLabel1 and QRLabel2 are declared separately in the two report classes, not
// in Report, so a base pointer could not reach them.
template <class R>
void titled(R* r, const QString& title, const QStringList& columns) {
    r->setCaption(title);
    r->QRLabel1 = r->addTitleLabel(QStringLiteral("QRLabel1"), title);
    r->QRLabel1->setFont(16, true);
    r->QRLabel2 = r->addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    // Each name serves as both of the first two arguments; 流失原因 contains 原因 and gets 160, 客户名称
    // gets 80.
    for (const QString& c : columns) r->addColumn(c, c, c.contains(QStringLiteral("原因")) ? 160 : 80);
    addSumLine(r, {QStringLiteral("销售额"), QStringLiteral("欠款额")});
}

}  // namespace

TlskhreportForm::TlskhreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("lskhreportForm"));
    titled(this, QStringLiteral("流失客户信息"),
           {QStringLiteral("客户流失日期"), QStringLiteral("客户加入日期"), QStringLiteral("客户名称"), QStringLiteral("流失原因"),
            QStringLiteral("客户类型"), QStringLiteral("客户阶段"), QStringLiteral("销售额"), QStringLiteral("欠款额")});
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_lskh);
}

TtdkhreportForm::TtdkhreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("tdkhreportForm"));
    titled(this, QStringLiteral("停顿客户信息"),
           {QStringLiteral("加入日期"), QStringLiteral("客户名称"), QStringLiteral("客户状态"), QStringLiteral("客户类型"),
            QStringLiteral("销售额"), QStringLiteral("欠款额"), QStringLiteral("最后联系日期"), QStringLiteral("最后销售日期")});
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_tdkh);
}
