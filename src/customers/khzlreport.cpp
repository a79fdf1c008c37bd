/*
 * Lays out the landscape printout of the customer list, with a title, eleven columns and a summary
 * line, over the dataset that the management window filters and shows.
 */
#include "customers/khzlreport.h"

#include "core/mervantadm.h"

TkhzlreportForm* khzlreportForm = nullptr;

TkhzlreportForm::TkhzlreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khzlreportForm"));
    setCaption(QStringLiteral("客户资料信息"));
    setOrientation(QPageLayout::Landscape);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户资料信息"));
    QRLabel1->setFont(16, true);

    const std::pair<const char*, qreal> columns[] = {
        {"加入日期", 70}, {"客户名称", 130}, {"类型", 50},  {"状态", 40},         {"客户阶段", 60}, {"消费总额", 60},
        {"电话", 80},     {"详细地址", 150}, {"主联系人", 60}, {"联系人手机", 80}, {"业务员", 60}};
    // The field name doubles as the column heading.
    for (const auto& [field, width] : columns) addColumn(QString::fromUtf8(field), QString::fromUtf8(field), width);
    addSum(QStringLiteral("消费总额"));
    QRLabel13 = addSummaryLabel(QStringLiteral("QRLabel13"), QStringLiteral("记录数："), Qt::AlignLeft, 0);
    setCountLabel(QRLabel13, 0);

    // Bound only here, so the data module has to exist before the report is created.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_khxx);
}
