/*
 * Describes the printed list of sales lines and lets BuildAnalysisReport create it over
 * ADOQ_spxsmx, the dataset behind the form's lines grid.
 */
#include "analysis/spxsmxreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TspxsmxreportForm* spxsmxreportForm = nullptr;

TspxsmxreportForm::TspxsmxreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "spxsmxreportForm", "商品销售明细信息",
        {{"销售日期", nullptr, 70},
         {"销售单号", nullptr, 80},
         {"客户名称", nullptr, 110},
         {"商品编号", nullptr, 70},
         {"商品名称", nullptr, 110},
         {"销售单价", nullptr, 60},
         {"数量", nullptr, 50},
         {"销售总额", nullptr, 70}},
        "QRLabel11", nullptr, {1, 2, 3, 4, 5},
        {"数量", "销售总额"}};
    ReportLabel* const count = BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADOQ_spxsmx : nullptr, &QRLabel1, &QRLabel2);
    // The count label is QRLabel11 here, not QRLabel10, which is why the printing form passes it
    // along explicitly.
    QRLabel11 = count;
}
