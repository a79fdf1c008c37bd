/*
 * Lays out the printed customer summary once, in the constructor: a title line, seven columns and
 * a closing line with the count and three sums. TxshkglForm writes the period and the count into
 * the labels before each preview.
 */
#include "sales/xshkreport.h"

#include "core/mervantadm.h"

TxshkreportForm* xshkreportForm = nullptr;

TxshkreportForm::TxshkreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("xshkreportForm"));
    setCaption(QStringLiteral("销售回款信息"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("销售回款信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);

    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 130);
    addColumn(QStringLiteral("客户类型"), QStringLiteral("客户类型"), 70);
    addColumn(QStringLiteral("应收金额"), QStringLiteral("应收金额"), 70);
    addColumn(QStringLiteral("实收金额"), QStringLiteral("实收金额"), 70);
    addColumn(QStringLiteral("欠款金额"), QStringLiteral("欠款金额"), 70);
    addColumn(QStringLiteral("业务员"), QStringLiteral("业务员"), 60);
    addColumn(QStringLiteral("联系电话"), QStringLiteral("联系电话"), 90);

    QRLabel3 = addSummaryLabel(QStringLiteral("QRLabel3"), QStringLiteral("记录数："));
    setCountLabel(QRLabel3, 0);
    // Columns count from 0: the record count takes 0 and the three sums belong to columns 2 to 4,
    // so dashes fill 1, 5 and 6.
    setSummaryText(1, QStringLiteral("--------"));
    addSum(QStringLiteral("应收金额"));
    addSum(QStringLiteral("实收金额"));
    addSum(QStringLiteral("欠款金额"));
    setSummaryText(5, QStringLiteral("------"));
    setSummaryText(6, QStringLiteral("----------------"));
    // Without a data module the report is still built, only with no dataset bound.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_xshklb);
}
