/*
 * Describes the printed product summary and lets BuildAnalysisReport create it over ADOQ_spxshz,
 * the dataset behind the form's summary grid.
 */
#include "analysis/spxshzreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TspxshzreportForm* spxshzreportForm = nullptr;

TspxshzreportForm::TspxshzreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "spxshzreportForm", "商品销售汇总信息",
        {{"商品编号", nullptr, 80},
         {"商品名称", nullptr, 130},
         {"规格型号", nullptr, 70},
         {"单位", nullptr, 50},
         {"销售数量", nullptr, 70},
         {"销售金额", nullptr, 80},
         {"销售毛利", nullptr, 80}},
        "QRLabel10", nullptr, {1, 2, 3},
        {"销售数量", "销售金额", "销售毛利"}};
    // Without a data module the report is built on a null dataset, so the constructor itself
    // doesn't depend on one.
    ReportLabel* const count = BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADOQ_spxshz : nullptr, &QRLabel1, &QRLabel2);
    QRLabel10 = count;
}
