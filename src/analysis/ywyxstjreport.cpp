/*
 * Describes the printed sales statistics per salesman and lets BuildAnalysisReport create them
 * over ADODS_ywyxstj.
 */
#include "analysis/ywyxstjreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TywyxstjreportForm* ywyxstjreportForm = nullptr;

TywyxstjreportForm::TywyxstjreportForm(QObject* parent) : Report(parent) {
    // Where a column's heading and field name differ, as for the department, its entry carries
    // both strings.
    const AnalysisReportSpec spec{
        "ywyxstjreportForm", "业务员销售统计",
        {{"业务员名称", nullptr, 100},
         {"部门名称", "部门", 90},
         {"应收金额", nullptr, 80},
         {"实收金额", nullptr, 80},
         {"优惠金额", nullptr, 80},
         {"维护费用", nullptr, 80}},
        nullptr, "合计栏：", {},
        {"应收金额", "实收金额", "优惠金额", "维护费用"},
        "--------"};
    BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_ywyxstj : nullptr, &QRLabel1, &QRLabel2);
}
