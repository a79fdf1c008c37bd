/*
 * Describes the printed work statistics per salesman with a totals row, and lets
 * BuildAnalysisReport create it over ADODS_ywygztj.
 */
#include "analysis/ywygztjreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TywygztjreportForm* ywygztjreportForm = nullptr;

TywygztjreportForm::TywygztjreportForm(QObject* parent) : Report(parent) {
    // 流失率 is left out of the summed fields because adding up rates gives no meaningful total.
    const AnalysisReportSpec spec{
        "ywygztjreportForm", "业务员工作统计",
        {{"业务员名称", nullptr, 90},
         {"部门名称", "部门", 80},
         {"添加客户数", nullptr, 65},
         {"流失客户数", nullptr, 65},
         {"流失率", nullptr, 60},
         {"销售客户数", nullptr, 65},
         {"回访客户数", nullptr, 65}},
        nullptr, "合计栏：", {4},
        {"添加客户数", "流失客户数", "销售客户数", "回访客户数"},
        "--------"};
    BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_ywygztj : nullptr, &QRLabel1, &QRLabel2);
}
