/*
 * Lays out the printed project list once, in the constructor: a framed portrait page with two
 * title labels, eight columns and a count line. It then binds the page to ADOQ_gcxx, the same
 * dataset the project editor reads, so no query is run here.
 */
#include "registers/gcxxreport.h"

#include "core/mervantadm.h"

TgcxxreportForm* gcxxreportForm = nullptr;

TgcxxreportForm::TgcxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("gcxxreportForm"));
    setCaption(QStringLiteral("工程信息报表"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("工程信息报表"));
    QRLabel1->setFont(16, false);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    QRLabel2->setFont(9, false);

    addColumn(QStringLiteral("工程编号"), QStringLiteral("工程编号"), 70);
    addColumn(QStringLiteral("工程名称"), QStringLiteral("工程名称"), 110);
    addColumn(QStringLiteral("施工地址"), QStringLiteral("施工地址"), 110);
    addColumn(QStringLiteral("建设单位"), QStringLiteral("建设单位"), 90);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 90);
    addColumn(QStringLiteral("主联系人"), QStringLiteral("主联系人"), 60);
    addColumn(QStringLiteral("完成标志"), QStringLiteral("完成标志"), 55);
    addColumn(QStringLiteral("登记日期"), QStringLiteral("登记日期"), 70);

    QRLabel11 = addSummaryLabel(QStringLiteral("QRLabel11"), QStringLiteral("记录数："));
    setCountLabel(QRLabel11, 0);

    // Built without a data module, the report simply has no dataset attached here.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_gcxx);
}
