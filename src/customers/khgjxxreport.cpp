/*
 * Builds the printable follow-up list once, in its constructor, over the shared dataset ADOQ_khgj.
 */
#include "customers/khgjxxreport.h"

#include "core/mervantadm.h"

TkhgjxxreportForm* khgjxxreportForm = nullptr;

TkhgjxxreportForm::TkhgjxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khgjxxreportForm"));
    setCaption(QStringLiteral("客户跟进信息"));
    setOrientation(QPageLayout::Portrait);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户跟进信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignLeft);
    for (const char* c : {"客户名称", "客户阶段", "客户类型", "客户状态", "业务员", "最后联系日期", "最后销售日期"}) {
        const QString column = QString::fromUtf8(c);
        // The name serves as both heading and field; the widths add up to 140 + 6 * 80 = 620.
        addColumn(column, column, column == QStringLiteral("客户名称") ? 140 : 80);
    }
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khgj);
}
