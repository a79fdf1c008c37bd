/*
 * Lays out the printed arrears list: title, seven columns and a summary row with the record count
 * and three sums. The rows come from ADOQ_khqklb, so the report prints whatever that dataset
 * holds, and QRLabel2 starts empty for its user to fill.
 */
#include "sales/khqkxxreport.h"

#include "core/mervantadm.h"

TkhqkxxreportForm* khqkxxreportForm = nullptr;

TkhqkxxreportForm::TkhqkxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khqkxxreportForm"));
    setCaption(QStringLiteral("客户欠款信息"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户欠款信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);

    addColumn(QStringLiteral("销售单号"), QStringLiteral("销售单号"), 90);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 110);
    addColumn(QStringLiteral("销售日期"), QStringLiteral("销售日期"), 70);
    addColumn(QStringLiteral("应收金额"), QStringLiteral("应收金额"), 65);
    addColumn(QStringLiteral("实收金额"), QStringLiteral("实收金额"), 65);
    addColumn(QStringLiteral("优惠金额"), QStringLiteral("优惠金额"), 65);
    addColumn(QStringLiteral("备注信息"), QStringLiteral("备注"), 120);

    QRLabel3 = addSummaryLabel(QStringLiteral("QRLabel3"), QStringLiteral("记录数："));
    setCountLabel(QRLabel3, 0);
    // Positions 1, 2 and 6 match the customer, date and remark columns counted from 0; the three
    // sums belong to columns 3 to 5.
    setSummaryText(1, QStringLiteral("--------"));
    setSummaryText(2, QStringLiteral("--------"));
    addSum(QStringLiteral("应收金额"));
    addSum(QStringLiteral("实收金额"));
    addSum(QStringLiteral("优惠金额"));
    setSummaryText(6, QStringLiteral("----------------------"));
    // Built without the data module, the report simply has no dataset attached.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khqklb);
}
