/*
 * Lays out the product list for printing as a framed portrait page: title, eight columns, then a
 * summary with the record count and the stock total. The constructor fixes the layout and binds
 * the data; the right-hand title label starts blank and the count at 0.
 */
#include "sales/spxxreport.h"

#include "core/mervantadm.h"

TspxxreportForm* spxxreportForm = nullptr;

TspxxreportForm::TspxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("spxxreportForm"));
    setCaption(QStringLiteral("商品基本信息"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("商品基本信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);

    addColumn(QStringLiteral("商品编号"), QStringLiteral("商品编号"), 70);
    addColumn(QStringLiteral("商品名称"), QStringLiteral("商品名称"), 120);
    addColumn(QStringLiteral("商品类型"), QStringLiteral("商品类型"), 70);
    addColumn(QStringLiteral("规格型号"), QStringLiteral("规格型号"), 70);
    addColumn(QStringLiteral("单位"), QStringLiteral("单位"), 40);
    addColumn(QStringLiteral("成本价"), QStringLiteral("成本价"), 60);
    // The printed heading differs from the field it reads, 预设单价; the second argument must stay the
    // dataset's field name.
    addColumn(QStringLiteral("预售单价"), QStringLiteral("预设单价"), 60);
    const int stock = addColumn(QStringLiteral("库存量"), QStringLiteral("库存量"), 60);

    QRLabel11 = addSummaryLabel(QStringLiteral("QRLabel11"), QStringLiteral("记录数："));
    setCountLabel(QRLabel11, 0);
    QRLabel12 = addSummaryLabel(QStringLiteral("QRLabel12"), QStringLiteral("库存合计："), Qt::AlignRight, 0);
    // Derived from what addColumn returned for the stock column, so the caption follows that
    // column if others are inserted before it.
    QRLabel12->setColumns(stock - 1);
    addSum(QStringLiteral("库存量"));

    // Without a data module the layout is still built, but no dataset is bound here.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_spxx);
}
