/*
 * Lays out one customer's documents for printing as a framed portrait page with totals of the
 * receivable, received and discount amounts. The constructor fixes the layout and binds
 * ADOQ_khxsxxmain; PreviewHubDocuments fills in the date and count and opens the preview.
 */
#include "sales/xsdxxreport.h"

#include "core/mervantadm.h"
#include "platform/clock.h"
#include "platform/dataset.h"

TxsdxxreportForm* xsdxxreportForm = nullptr;

TxsdxxreportForm::TxsdxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("xsdxxreportForm"));
    setCaption(QStringLiteral("产品销售单信息"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("产品销售单信息"))->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);

    addColumn(QStringLiteral("销售/回款日期"), QStringLiteral("销售/回款日期"), 80);
    addColumn(QStringLiteral("销售单号"), QStringLiteral("销售单号"), 100);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 100);
    addColumn(QStringLiteral("应收金额"), QStringLiteral("应收金额"), 60);
    addColumn(QStringLiteral("实收金额"), QStringLiteral("实收金额"), 60);
    addColumn(QStringLiteral("优惠金额"), QStringLiteral("优惠金额"), 60);
    addColumn(QStringLiteral("审核状态"), QStringLiteral("审核状态"), 55);
    // The heading is longer than the field name it reads, 备注.
    addColumn(QStringLiteral("备注信息"), QStringLiteral("备注"), 140);

    QRLabel11 = addSummaryLabel(QStringLiteral("QRLabel11"), QStringLiteral("记录数："));
    setCountLabel(QRLabel11, 0);
    addSum(QStringLiteral("应收金额"));
    addSum(QStringLiteral("实收金额"));
    addSum(QStringLiteral("优惠金额"));
    // The layout can be built without a data module, but PreviewHubDocuments needs one, as it
    // reads the record count from it.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khxsxxmain);
}

// The query must already hold the customer's rows, since it is not opened here. Both labels are
// set before preview() so the page shows today's date and the present count instead of the
// constructor's blank and 0.
void TxsdxxreportForm::PreviewHubDocuments() {
    QRLabel2->setText(QStringLiteral("打印日期：") + appclock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  "));
    QRLabel11->setText(QStringLiteral("记录数：") + QString::number(mervantaDMForm->ADOQ_khxsxxmain->recordCount()));
    preview();
}
