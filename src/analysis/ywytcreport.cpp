/*
 * Describes the printed commission statistics per salesman and lets BuildAnalysisReport create
 * them over ADODS_ywytctj.
 */
#include "analysis/ywytcreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TywytcreportForm* ywytcreportForm = nullptr;

TywytcreportForm::TywytcreportForm(QObject* parent) : Report(parent) {
    // The summed names repeat the money columns above, so a new money column has to be entered in
    // both lists to get a total.
    const AnalysisReportSpec spec{
        "ywytcreportForm", "业务员提成统计",
        {{"业务员名称", nullptr, 80},
         {"部门名称", "部门", 70},
         {"应收金额", nullptr, 65},
         {"实收金额", nullptr, 65},
         {"欠款金额", nullptr, 65},
         {"优惠金额", nullptr, 65},
         {"提成金额", nullptr, 65},
         {"维护费用", nullptr, 65}},
        nullptr, "合计栏：", {},
        {"应收金额", "实收金额", "欠款金额", "优惠金额", "提成金额", "维护费用"},
        "--------"};
    BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_ywytctj : nullptr, &QRLabel1, &QRLabel2);
}
