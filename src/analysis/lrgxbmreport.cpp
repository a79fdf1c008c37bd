/*
 * Describes the department profit report's columns and totals in a spec and has
 * BuildAnalysisReport lay it out, storing the title and period labels; the profit form sets the
 * period before each preview.
 */
#include "analysis/lrgxbmreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TlrgxbmreportForm* lrgxbmreportForm = nullptr;

TlrgxbmreportForm::TlrgxbmreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "lrgxbmreportForm", "部门销售利润分析",
        {{"部门名称", nullptr, 150},
         {"销售总额", nullptr, 120},
         {"销售毛利润", nullptr, 120},
         {"毛利率", nullptr, 100}},
        nullptr, "合计栏：", {3},
        {"销售总额", "销售毛利润"}};
    BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_lrgxbm : nullptr, &QRLabel1, &QRLabel2);
}
