/*
 * Describes the customer statistics in one table and runs the two queries behind a chosen entry.
 * An entry is found by its caption and names a list statement, a chart query, the form of its
 * period parameters and the columns the chart reads. The list's SQL is set here on each run,
 * whereas the chart query is an existing dataset of the data module that only receives new
 * parameters. A new statistic therefore needs a table entry and a chart dataset under the same
 * object name.
 */
#include "analysis/customerstatistics.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/dberror.h"

namespace {

CustomerStatistic entry(int number, const char* group, const char* caption, int days, StatisticList list,
                        const char* query, PeriodForm form, const char* label, const char* value,
                        const char* title) {
    CustomerStatistic e;
    e.number = number;
    e.group = QString::fromUtf8(group);
    e.caption = QString::fromUtf8(caption);
    e.windowDays = days;
    e.list = list;
    e.chartQuery = QString::fromUtf8(query);
    e.form = form;
    e.labelColumn = QString::fromUtf8(label);
    e.valueColumn = QString::fromUtf8(value);
    e.chartTitle = QString::fromUtf8(title);
    return e;
}

}  // namespace

const QVector<CustomerStatistic>& CustomerStatisticTable() {
    using L = StatisticList;
    using F = PeriodForm;
    // Built on the first call and kept until the program ends, so references and pointers to its
    // entries stay valid. The sixth and the last three values must match the chart dataset: its
    // object name, the columns for label and value, and the title.
    static const QVector<CustomerStatistic> table = {
        entry(1, "新增客户数量", "按日统计", 0, L::JoinedCustomerList, "ADOQ_khtjar", F::Date, "加入日期", "数量",
              "按日统计新增客户数"),
        entry(2, "新增客户数量", "按月统计", 30, L::JoinedCustomerList, "ADOQ_khtjay", F::Month, "加入月份", "数量",
              "按月统计新增客户数"),
        entry(3, "新增客户数量", "按年统计", 365, L::JoinedCustomerList, "ADOQ_khtjan", F::Year, "加入年份", "数量",
              "按年统计新增客户数"),
        entry(4, "新增客户分布", "按照客户类型", 30, L::JoinedOriginList, "ADOQ_khtjkhlx", F::Date, "类型", "数量",
              "按照客户类型统计新增客户数"),
        entry(5, "新增客户分布", "按照来源统计", 30, L::JoinedOriginList, "ADOQ_khtjkhly", F::Date, "客户来源", "数量",
              "按照客户来源统计新增客户数"),
        entry(6, "新增客户分布", "按照行业统计", 30, L::JoinedOriginList, "ADOQ_khtjhylb", F::Date, "行业类别", "数量",
              "按照行业类别统计新增客户数"),
        entry(7, "客户销售统计", "客户销售排行", 30, L::ReceivableRankingList, "ADOQ_khtjxsph", F::Date, "客户名称",
              "应收金额", "客户销售排行"),
        entry(8, "客户销售统计", "客户欠款排行", 30, L::DebtRankingList, "ADOQ_khtjqkph", F::Date, "客户名称", "欠款金额",
              "客户欠款排行"),
        entry(9, "客户销售统计", "按日销售统计", 0, L::CustomerSalesList, "ADOQ_khtjxstjar", F::Date, "销售日期", "金额",
              "按日统计销售总额"),
        entry(10, "客户销售统计", "按月销售统计", 30, L::CustomerSalesList, "ADOQ_khtjxstjay", F::Month, "销售月份",
              "金额", "按月统计销售总额"),
        entry(11, "客户销售统计", "按年销售统计", 365, L::CustomerSalesList, "ADOQ_khtjxstjan", F::Year, "销售年份",
              "金额", "按年统计销售总额"),
        entry(12, "客户销售统计", "按销售金额", 30, L::CustomerSalesList, "ADOQ_khtjxsje", F::Date, "客户名称", "金额",
              "按客户统计前20名销售金额"),
        entry(13, "客户销售统计", "按销售数量", 30, L::CustomerSalesList, "ADOQ_khtjxssl", F::Date, "客户名称", "数量",
              "按客户统计前20名销售数量"),
        entry(14, "客户消费分布", "按照行业类别", 30, L::CustomerSalesList, "ADOQ_khtjxstjhylb", F::Date, "行业类别",
              "金额", "按行业类别统计销售金额"),
        entry(15, "客户消费分布", "按照客户来源", 30, L::CustomerSalesList, "ADOQ_khtjxstjkhly", F::Date, "客户来源",
              "金额", "按客户来源统计销售金额"),
        entry(16, "客户消费分布", "按照城市", 30, L::CustomerSalesList, "ADOQ_khtjxstjcs", F::Date, "城市", "金额",
              "按城市统计销售金额"),
    };
    return table;
}

// Keeps each group once, in the order of its first appearance in the table: the sixteen entries
// give four groups.
QStringList CustomerStatisticGroups() {
    QStringList groups;
    for (const CustomerStatistic& e : CustomerStatisticTable())
        if (!groups.contains(e.group)) groups << e.group;
    return groups;
}

// The group is not compared, so captions must be unique across the whole table; with a duplicate
// the later entry could not be reached. An unknown caption gives nullptr.
const CustomerStatistic* FindCustomerStatistic(const QString& caption) {
    for (const CustomerStatistic& e : CustomerStatisticTable())
        if (e.caption == caption) return &e;
    return nullptr;
}

QString StatisticListStatement(StatisticList list) {
    switch (list) {
    case StatisticList::JoinedCustomerList:
        return QStringLiteral(
            "select [加入日期] as [添加日期],[客户编号],[客户名称],[类型],[状态],[客户阶段],[电话],[消费总额] from "
            "[客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 order by [加入日期] DESC");
    case StatisticList::JoinedOriginList:
        return QStringLiteral(
            "select [加入日期] as [添加日期],[客户编号],[客户名称],[类型],[客户来源] as [来源],[行业类别] as "
            "[行业],[客户阶段],[消费总额] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 order by "
            "[加入日期] DESC");
    // The period limits the day the customer joined. The amounts are the totals stored with the
    // customer, not sums over the period, and the debt ranking below differs only in its sort
    // column.
    case StatisticList::ReceivableRankingList:
        return QStringLiteral(
            "select [客户编号],[客户名称],[类型],[状态],[应收金额],[实收金额],[欠款金额],[优惠金额] from [客户信息] "
            "where [加入日期]>=:time1 and [加入日期]<=:time2 order by [应收金额] DESC");
    case StatisticList::DebtRankingList:
        return QStringLiteral(
            "select [客户编号],[客户名称],[类型],[状态],[应收金额],[实收金额],[欠款金额],[优惠金额] from [客户信息] "
            "where [加入日期]>=:time1 and [加入日期]<=:time2 order by [欠款金额] DESC");
    // The period limits the sale date here, and the inner join leaves out customers without a
    // document in it. Each customer's receivables are added up, so a sale of 260 and a return of
    // -13 show 247. Every plain column must also stand in the group by clause, or it would have no
    // defined value per group.
    case StatisticList::CustomerSalesList:
        return QStringLiteral(
                   "select [加入日期] as [添加日期],[客户销售信息].[客户编号],[客户销售信息].[客户名称],[类型],"
                   "[客户来源] as [来源],[行业类别] as [行业],[省份] as [地区],sum([客户销售信息].[应收金额]) as "
                   "[消费总额] from [客户信息],[客户销售信息]") +
               QLatin1Char('\n') +
               QStringLiteral(
                   " where [客户信息].[客户编号]=[客户销售信息].[客户编号] and [销售日期]>=:time1 and "
                   "[销售日期]<=:time2 group by [加入日期],[客户销售信息].[客户编号],[客户销售信息].[客户名称],"
                   "[类型],[客户来源],[行业类别],[省份]");
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so a
    // compiler can warn when a new list lacks its case.
    return QString();
}

// Each layout has eight numbers, one per column of the matching statement and in the same order.
// Adding, removing or moving a column there requires the same change here.
QList<int> StatisticListLayout(StatisticList list) {
    switch (list) {
    case StatisticList::JoinedCustomerList: return {70, -1, 130, 70, 70, 70, 90, 70};
    case StatisticList::JoinedOriginList: return {70, -1, 130, 70, 70, 70, 90, 70};
    case StatisticList::ReceivableRankingList:
    case StatisticList::DebtRankingList: return {90, 120, 60, 60, 60, 60, 60, 60};
    case StatisticList::CustomerSalesList: return {70, -1, 130, 70, 70, 70, 70, 90};
    }
    return {};
}

AnalysisPeriod DefaultWindow(const CustomerStatistic& entry, const QDate& today) {
    return {WindowStart(today, entry.windowDays), DateText(today)};
}

Dataset* RunStatisticQueries(TmervantaDMForm* dm, Dataset* list, const CustomerStatistic& entry,
                             const AnalysisPeriod& period) {
    list->close();
    list->setSql(StatisticListStatement(entry.list));
    // The list always takes its limits as days, even when the chart below counts by month or year
    // and uses the entry's own form.
    const QVariantMap days = PeriodParams(period, PeriodForm::Date);
    for (auto it = days.begin(); it != days.end(); ++it) list->setParam(it.key(), it.value());
    list->open();

    // The chart query is looked up by object name among the direct children of the data module,
    // which keeps owning the dataset that is returned. The list is already open at this point, so
    // a missing chart dataset raises the error after the list has changed.
    auto* chart = dm->findChild<Dataset*>(entry.chartQuery, Qt::FindDirectChildrenOnly);
    if (!chart) throw DbError(QStringLiteral("缺少数据集：") + entry.chartQuery);
    chart->close();
    const QVariantMap params = PeriodParams(period, entry.form);
    for (auto it = params.begin(); it != params.end(); ++it) chart->setParam(it.key(), it.value());
    chart->open();
    return chart;
}
