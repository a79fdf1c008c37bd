/*
 * Describes the salesman profit report in one spec and lets the shared builder make the labels and
 * columns from it.
 */
#include "analysis/lrgxywyreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TlrgxywyreportForm* lrgxywyreportForm = nullptr;

TlrgxywyreportForm::TlrgxywyreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "lrgxywyreportForm", "业务员销售利润分析",
        {{"业务员", "业务员名称", 100},
         {"销售总额", nullptr, 90},
         {"销售毛利润", nullptr, 90},
         {"毛利率", nullptr, 70},
         {"用户欠款", nullptr, 80},
         {"维护费用", nullptr, 80}},
        nullptr, "合计栏：", {3},
        {"销售总额", "销售毛利润", "用户欠款", "维护费用"}};
    // The spec names no count label and the return value is dropped, so this report keeps only two
    // label pointers.
    BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_lrgxywy : nullptr, &QRLabel1, &QRLabel2);
}
