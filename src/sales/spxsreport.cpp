/*
 * Builds the printed sales document: a title block, a seven-column line table and a summary block,
 * fed by the sales lines that the data module holds. The constructor fixes the layout and the
 * constant captions once. The values that differ between documents are put into the public labels
 * before printing, while the table rows come from the attached dataset.
 */
#include "sales/spxsreport.h"

#include "core/mervantadm.h"

TspxsreportForm* spxsreportForm = nullptr;

TspxsreportForm::TspxsreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("spxsreportForm"));
    setCaption(QStringLiteral("商品销售报表"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("商品销售信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QStringLiteral("单号："), Qt::AlignLeft, 1);
    QRLabel3 = addTitleLabel(QStringLiteral("QRLabel3"), QStringLiteral("客户名称："), Qt::AlignLeft, 2);
    QRLabel4 = addTitleLabel(QStringLiteral("QRLabel4"), QStringLiteral("销售日期："), Qt::AlignLeft, 3);
    QRLabel5 = addTitleLabel(QStringLiteral("QRLabel5"), QStringLiteral("原始票据号："), Qt::AlignLeft, 3);
    // The second number is a span, not an end column. Labels on one row must share the seven
    // columns without overlap: the date takes 0 to 2 and the receipt number 3 to 6.
    QRLabel2->setColumns(0, 4);
    QRLabel3->setColumns(0, 4);
    QRLabel4->setColumns(0, 3);
    QRLabel5->setColumns(3, 4);

    addColumn(QStringLiteral("商品编号"), QStringLiteral("商品编号"), 80);
    addColumn(QStringLiteral("商品名称"), QStringLiteral("商品名称"), 150);
    addColumn(QStringLiteral("单位"), QStringLiteral("单位"), 50);
    addColumn(QStringLiteral("规格型号"), QStringLiteral("规格型号"), 80);
    addColumn(QStringLiteral("单价"), QStringLiteral("单价"), 70);
    addColumn(QStringLiteral("数量"), QStringLiteral("数量"), 60);
    addColumn(QStringLiteral("总额"), QStringLiteral("总额"), 70);

    // The amounts row again fills seven columns, 1 + 1 + 2 + 3. QRLabel17 and QRLabel18 start
    // empty because they hold the figures beside their captions.
    QRLabel13 = addSummaryLabel(QStringLiteral("QRLabel13"), QStringLiteral("应收金额："), Qt::AlignLeft, 1);
    QRLabel17 = addSummaryLabel(QStringLiteral("QRLabel17"), QString(), Qt::AlignLeft, 1);
    QRLabel14 = addSummaryLabel(QStringLiteral("QRLabel14"), QStringLiteral("实收金额："), Qt::AlignLeft, 1);
    QRLabel18 = addSummaryLabel(QStringLiteral("QRLabel18"), QString(), Qt::AlignLeft, 1);
    QRLabel15 = addSummaryLabel(QStringLiteral("QRLabel15"), QStringLiteral("业务员："), Qt::AlignLeft, 2);
    QRLabel16 = addSummaryLabel(QStringLiteral("QRLabel16"), QStringLiteral("备    注："), Qt::AlignLeft, 3);
    QRLabel13->setColumns(0, 1);
    QRLabel17->setColumns(1, 1);
    QRLabel14->setColumns(2, 2);
    QRLabel18->setColumns(4, 3);
    QRLabel15->setColumns(0, 7);
    QRLabel16->setColumns(0, 7);

    // The dataset is attached only if the data module already exists, so create that first; a
    // report built earlier gets no dataset here.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_tmpxsd);
}
