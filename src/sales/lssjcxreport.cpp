/*
 * Lays out the printed price history with its title, seven columns and a summary of record count,
 * total quantity and total amount. It reads ADOQ_lssjxx, the dataset behind the query window, and
 * therefore needs that dataset open before a preview.
 */
#include "sales/lssjcxreport.h"

#include "core/mervantadm.h"

TlssjcxreportForm* lssjcxreportForm = nullptr;

TlssjcxreportForm::TlssjcxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("lssjcxreportForm"));
    setCaption(QStringLiteral("历史售价查询"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    // This text is only a starting value; the query window replaces it with its own caption before
    // each preview.
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("历史售价查询"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);

    addColumn(QStringLiteral("销售日期"), QStringLiteral("销售日期"), 80);
    addColumn(QStringLiteral("销售单号"), QStringLiteral("销售单号"), 100);
    addColumn(QStringLiteral("商品名称"), QStringLiteral("商品名称"), 140);
    addColumn(QStringLiteral("销售单价"), QStringLiteral("销售单价"), 70);
    addColumn(QStringLiteral("数量"), QStringLiteral("数量"), 60);
    addColumn(QStringLiteral("销售总额"), QStringLiteral("销售总额"), 70);
    addColumn(QStringLiteral("业务员"), QStringLiteral("业务员"), 60);

    QRLabel10 = addSummaryLabel(QStringLiteral("QRLabel10"), QStringLiteral("记录数："));
    setCountLabel(QRLabel10, 0);
    addSum(QStringLiteral("数量"));
    addSum(QStringLiteral("销售总额"));
    // The dataset is attached once, here, and only if the data module already exists.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_lssjxx);
}
