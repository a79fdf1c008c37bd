/*
 * Describes the customer profit report in one spec and hands it to the shared builder, which sets
 * both heading labels and returns the label kept as QRLabel9.
 */
#include "analysis/lrgxkhreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TlrgxkhreportForm* lrgxkhreportForm = nullptr;

TlrgxkhreportForm::TlrgxkhreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "lrgxkhreportForm", "客户销售利润分析",
        {{"客户名称", nullptr, 130},
         {"销售总额", nullptr, 90},
         {"销售毛利润", nullptr, 90},
         {"毛利率", nullptr, 70},
         {"用户欠款", nullptr, 80},
         {"维护费用", nullptr, 80}},
        "QRLabel9", nullptr, {3},
        {"销售总额", "销售毛利润", "用户欠款", "维护费用"}};
    // Without a data module the builder gets a null dataset.
    ReportLabel* const count = BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_lrgxkh : nullptr, &QRLabel1, &QRLabel2);
    QRLabel9 = count;
}
