/*
 * Lays out the printed sales journal in landscape, one column per journal field with a record
 * count and four money sums at the end, and takes its rows from the dataset the journal window has
 * open.
 */
#include "sales/spxsxxxxreport.h"

#include "core/mervantadm.h"

TspxsxxxxreportForm* spxsxxxxreportForm = nullptr;

TspxsxxxxreportForm::TspxsxxxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("spxsxxxxreportForm"));
    setCaption(QStringLiteral("销售单信息"));
    setOrientation(QPageLayout::Landscape);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("产品销售单信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);

    // Title and field are kept apart because 备注信息 prints the field 备注. The twelve widths add up to
    // 940.
    const struct {
        const char* title;
        const char* field;
        qreal width;
    } columns[] = {{"销售单号", "销售单号", 100}, {"单据类型", "单据类型", 60}, {"客户名称", "客户名称", 120},
                   {"日期", "日期", 70},         {"应收金额", "应收金额", 65}, {"实收金额", "实收金额", 65},
                   {"优惠金额", "优惠金额", 65}, {"欠款金额", "欠款金额", 65}, {"审核状态", "审核状态", 60},
                   {"业务员", "业务员", 60},     {"操作员", "操作员", 60},     {"备注信息", "备注", 150}};
    for (const auto& c : columns) addColumn(QString::fromUtf8(c.title), QString::fromUtf8(c.field), c.width);

    QRLabel15 = addSummaryLabel(QStringLiteral("QRLabel15"), QStringLiteral("记录数："));
    setCountLabel(QRLabel15, 0);
    for (const char* f : {"应收金额", "实收金额", "优惠金额", "欠款金额"}) addSum(QString::fromUtf8(f));
    // Without a data module the layout is still built, just with no dataset attached.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_spxsxxxx);
}
