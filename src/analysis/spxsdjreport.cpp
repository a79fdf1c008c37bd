/*
 * Describes the printed list of sales documents and lets BuildAnalysisReport create it over
 * ADOQ_spxsdj, the dataset the form's document grid also shows.
 */
#include "analysis/spxsdjreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TspxsdjreportForm* spxsdjreportForm = nullptr;

TspxsdjreportForm::TspxsdjreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "spxsdjreportForm", "商品销售单据",
        {{"销售单号", nullptr, 80},
         {"客户名称", nullptr, 110},
         {"销售/回款日期", nullptr, 80},
         {"应收金额", nullptr, 60},
         {"实收金额", nullptr, 60},
         {"优惠金额", nullptr, 60},
         {"备    注", "备注", 130}},
        "QRLabel10", nullptr, {1, 2, 6},
        {"应收金额", "实收金额", "优惠金额"}};
    ReportLabel* const count = BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADOQ_spxsdj : nullptr, &QRLabel1, &QRLabel2);
    // The builder returns the count label named in the spec; printPage writes the row count into
    // it before each preview.
    QRLabel10 = count;
}
