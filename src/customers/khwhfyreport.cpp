/*
 * Lays out the list of maintenance costs in the constructor, with a summary row for the record
 * count and the total, and binds it to ADOQ_khwhfy.
 */
#include "customers/khwhfyreport.h"

#include "core/mervantadm.h"

TkhwhfyreportForm* khwhfyreportForm = nullptr;

TkhwhfyreportForm::TkhwhfyreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khwhfyreportForm"));
    setCaption(QStringLiteral("客户维护费用"));
    setOrientation(QPageLayout::Portrait);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户维护费用"));
    QRLabel1->setFont(16, true);
    addColumn(QStringLiteral("发生日期"), QStringLiteral("发生日期"), 80);
    // The column index is kept where the summary row needs a filler text below; the date and
    // amount columns need none.
    const int name = addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 130);
    addColumn(QStringLiteral("金额"), QStringLiteral("金额"), 70);
    const int salesman = addColumn(QStringLiteral("业务员"), QStringLiteral("业务员"), 60);
    const int remark = addColumn(QStringLiteral("备注信息"), QStringLiteral("备注"), 180);
    QRLabel7 = addSummaryLabel(QStringLiteral("QRLabel7"), QStringLiteral("记录数："), Qt::AlignLeft, 0);
    setCountLabel(QRLabel7, 0);
    // Dashes fill the summary cells on both sides of the amount total.
    setSummaryText(name, QStringLiteral("-------------------"));
    addSum(QStringLiteral("金额"));
    setSummaryText(salesman, QStringLiteral("------"));
    setSummaryText(remark, QStringLiteral("-----------------------------"));
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khwhfy);
}
