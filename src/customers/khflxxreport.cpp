/*
 * Sets up the whole printed customer list in its constructor: title and date labels, nine columns,
 * three sums and a record count, fed from ADODS_khxxfl.
 */
#include "customers/khflxxreport.h"

#include "core/mervantadm.h"

TkhflxxreportForm* khflxxreportForm = nullptr;

TkhflxxreportForm::TkhflxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khflxxreportForm"));
    setCaption(QStringLiteral("客户分类信息"));
    setOrientation(QPageLayout::Portrait);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("所有客户信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QStringLiteral("日期："), Qt::AlignRight);

    const std::pair<const char*, qreal> columns[] = {{"日期", 70},     {"客户名称", 130}, {"类型", 50},
                                                     {"状态", 40},     {"客户阶段", 60},  {"消费总额", 60},
                                                     {"欠款金额", 60}, {"维护费用", 60},  {"业务员", 60}};
    // Each name serves as both field and heading, so renaming a heading here would also change the
    // field it reads.
    for (const auto& [field, width] : columns) addColumn(QString::fromUtf8(field), QString::fromUtf8(field), width);
    addSum(QStringLiteral("维护费用"));
    addSum(QStringLiteral("欠款金额"));
    addSum(QStringLiteral("消费总额"));
    QRLabel12 = addSummaryLabel(QStringLiteral("QRLabel12"), QStringLiteral("记录："), Qt::AlignLeft, 0);
    setCountLabel(QRLabel12, 0);

    // The dataset is bound only if the data module already exists when the report is constructed.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_khxxfl);
}
