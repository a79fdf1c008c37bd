/*
 * Builds the printed list of stalled customers with its eight headed columns. The data module
 * should exist before this report is constructed, because otherwise no dataset is attached here.
 */
#include "care/tdkhreport.h"

#include "care/careforms.h"
#include "core/mervantadm.h"

TtdkhreportForm* tdkhreportForm = nullptr;

TtdkhreportForm::TtdkhreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("tdkhreportForm"));
    lostListReport(this, QRLabel1, QRLabel2, QStringLiteral("停顿客户信息"),
                   {QStringLiteral("加入日期"), QStringLiteral("客户名称"), QStringLiteral("客户状态"), QStringLiteral("客户类型"),
                    QStringLiteral("销售额"), QStringLiteral("欠款额"), QStringLiteral("最后联系日期"), QStringLiteral("最后销售日期")});
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_tdkh);
}
