/*
 * Describes the printed work log of the salesmen, a plain list without totals, and lets
 * BuildAnalysisReport create it over ADODS_ywygzqk.
 */
#include "analysis/ywygzqkreport.h"

#include "analysis/analysisreport.h"
#include "core/mervantadm.h"

TywygzqkreportForm* ywygzqkreportForm = nullptr;

TywygzqkreportForm::TywygzqkreportForm(QObject* parent) : Report(parent) {
    const AnalysisReportSpec spec{
        "ywygzqkreportForm", "业务员工作情况",
        {{"业务员名称", nullptr, 65},
         {"部门名称", "部门", 55},
         {"日期", nullptr, 100},
         {"客户名称(销售单号)", nullptr, 125},
         {"事件主题/实收金额", nullptr, 90},
         {"事件内容/应收金额", nullptr, 95}},
        nullptr, nullptr, {},
        {}};
    // The returned label is dropped, as the spec names no count label.
    BuildAnalysisReport(this, spec, mervantaDMForm ? mervantaDMForm->ADODS_ywygzqk : nullptr, &QRLabel1, &QRLabel2);
}
