/*
 * Describes the product profit report's columns and totals in a spec and has BuildAnalysisReport
 * lay it out over the product table. The returned count label is kept because the profit form
 * rewrites it, like the period, before each preview.
 */
#include "analysis/lrgxcpreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TlrgxcpreportForm* lrgxcpreportForm = nullptr;

TlrgxcpreportForm::TlrgxcpreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "lrgxcpreportForm", "产品销售利润分析",
        {{"商品名称", nullptr, 130},
         {"规格型号", nullptr, 80},
         {"单位", nullptr, 50},
         {"销售数量", nullptr, 70},
         {"销售总额", nullptr, 90},
         {"销售毛利润", nullptr, 90},
         {"毛利率", nullptr, 70}},
        "QRLabel10", nullptr, {1, 2, 6},
        {"销售数量", "销售总额", "销售毛利润"}};
    ReportLabel* const count = BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_lrgxcp : nullptr, &QRLabel1, &QRLabel2);
    QRLabel10 = count;
}
