/*
 * Lays out the printed list of sales documents, with a date line above the columns and a count and
 * two sums below. The constructor fixes the layout, and the caller fills in the date line and the
 * count before each preview.
 */
#include "care/zjxsjlreport.h"

#include "care/careforms.h"
#include "core/mervantadm.h"

TzjxsjlreportForm* zjxsjlreportForm = nullptr;

TzjxsjlreportForm::TzjxsjlreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("zjxsjlreportForm"));
    setCaption(QStringLiteral("最近销售记录"));
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("最近销售记录"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    addColumn(QStringLiteral("销售日期"), QStringLiteral("销售日期"), 80);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 130);
    addColumn(QStringLiteral("销售单号"), QStringLiteral("销售单号"), 100);
    addColumn(QStringLiteral("应收金额"), QStringLiteral("应收金额"), 70);
    addColumn(QStringLiteral("实收金额"), QStringLiteral("实收金额"), 70);
    addColumn(QStringLiteral("备注信息"), QStringLiteral("备注"), 160);
    QRLabel9 = addSummaryLabel(QStringLiteral("QRLabel9"), QStringLiteral("记录数："));
    setCountLabel(QRLabel9, 0);
    addSumLine(this, {QStringLiteral("应收金额"), QStringLiteral("实收金额")}, false);
    // The data module must be created before this form, or the report is left without a dataset
    // here.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_zjxsjl);
}
