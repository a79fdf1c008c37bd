/*
 * Lays out the printed certificate list once, in the constructor: a framed portrait page with a
 * title, nine columns and a count line, bound to ADODS_gwzs.
 */
#include "registers/gwzsreport.h"

#include "core/mervantadm.h"

TgwzsreportForm* gwzsreportForm = nullptr;

TgwzsreportForm::TgwzsreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("gwzsreportForm"));
    setCaption(QStringLiteral("岗位证书报表"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("岗位证书报表"));
    QRLabel1->setFont(16, false);

    const std::pair<const char*, qreal> columns[] = {
        {"机构名称", 100}, {"负责人姓名", 60}, {"持证人姓名", 60}, {"性别", 35}, {"学历", 45},
        {"联系方式", 80},  {"岗位证书名称", 90}, {"证书编号", 75}, {"发证机关", 90},
    };
    // Each name is passed twice, as the dataset column and as its printed heading.
    for (const auto& [name, width] : columns) addColumn(QString::fromUtf8(name), QString::fromUtf8(name), width);

    QRLabel11 = addSummaryLabel(QStringLiteral("QRLabel11"), QStringLiteral("记录数："));
    setCountLabel(QRLabel11, 0);

    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_gwzs);
}
