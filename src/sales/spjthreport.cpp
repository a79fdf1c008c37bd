/*
 * Lays out the printed list of stock movements from ADOQ_spjth, with a record count and sums for
 * quantity and amount. The constructor builds the columns once, set for receipts; PrepareKind then
 * switches titles, fields and sums between receipts and returns.
 */
#include "sales/spjthreport.h"

#include "core/mervantadm.h"

TspjthreportForm* spjthreportForm = nullptr;

TspjthreportForm::TspjthreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("spjthreportForm"));
    setCaption(QStringLiteral("商品进退货情况"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("商品进退货信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);

    addColumn(QStringLiteral("日期"), QStringLiteral("日期"), 70);
    addColumn(QStringLiteral("商品编号"), QStringLiteral("商品编号"), 70);
    addColumn(QStringLiteral("商品名称"), QStringLiteral("商品名称"), 110);
    addColumn(QStringLiteral("商品类型"), QStringLiteral("商品类型"), 70);
    addColumn(QStringLiteral("规格型号"), QStringLiteral("规格型号"), 70);
    addColumn(QStringLiteral("单位"), QStringLiteral("单位"), 40);
    addColumn(QStringLiteral("单价"), QStringLiteral("单价"), 55);
    // The column index is kept because PrepareKind binds this column to another field later.
    m_qty = addColumn(QStringLiteral("进货数量"), QStringLiteral("进货数量"), 60, {}, QStringLiteral("QRLabel10"));
    QRLabel10 = columnHeader(m_qty);
    m_amount = addColumn(QStringLiteral("总金额"), QStringLiteral("进货金额"), 65);

    QRLabel13 = addSummaryLabel(QStringLiteral("QRLabel13"), QStringLiteral("记录数："));
    setCountLabel(QRLabel13, 0);
    // Dashes fill the summary cells from index 3 up to the quantity column, which carry no sum.
    for (int c = 3; c < m_qty; ++c) setSummaryText(c, QStringLiteral("--------"));
    // Must follow the columns and labels, since it uses m_qty, m_amount and QRLabel10.
    PrepareKind(true);

    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_spjth);
}

// The choice has to match the query loaded in ADOQ_spjth, because the fields are bound by name,
// 进货数量 or 退货数量. The amount column's title stays "总金额" for both kinds.
void TspjthreportForm::PrepareKind(bool receipts) {
    const QString kind = receipts ? QStringLiteral("进货") : QStringLiteral("退货");
    QRLabel1->setText(QStringLiteral("商品") + kind + QStringLiteral("信息"));
    QRLabel10->setText(kind + QStringLiteral("数量"));
    setColumnField(m_qty, kind + QStringLiteral("数量"));
    setColumnField(m_amount, kind + QStringLiteral("金额"));
    setSum(m_qty, kind + QStringLiteral("数量"));
    setSum(m_amount, kind + QStringLiteral("金额"));
}
