/*
 * Fills four salesman report tables and computes single commission totals, in SQL built from small
 * text helpers. Three rebuilds start from [员工信息], attach per-salesman sums with joined() and pass
 * the statement to RefillReportTable; the work log lists documents and contacts row by row
 * instead. One pair of parameters from PeriodParams, :time1 and :time2, serves every subselect of
 * a statement. CommissionAmount and RebuildSalesmanCommission share commissionLinesFrom(), so a
 * change there moves both.
 */
#include "analysis/salesmanstatistics.h"

#include "analysis/percenttext.h"
#include "analysis/reporttable.h"
#include "platform/database.h"
#include "platform/filter.h"
#include "platform/values.h"

namespace {

// coalesce covers an employee whose left join found no row, so the table gets 0 and not NULL.
QString money(const QString& expr) { return QStringLiteral("round(coalesce(") + expr + QStringLiteral(",0),4)"); }
QString count(const QString& expr) { return QStringLiteral("coalesce(") + expr + QStringLiteral(",0)"); }

// The lines the commission rule sums, with its period and document terms.
QString commissionLinesFrom(bool arrearsOnly) {
    return QStringLiteral(
               " from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号]"
               " and [客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2"
               " and [应收金额]<>0") +
           (arrearsOnly ? QStringLiteral(" and [欠款金额]=0") : QString());
}

// Groups are written "+key" so that the salesman index is not walked over
// all time instead of the period's documents through the date index.
QString documentSums() {
    // The [应收金额]<>0 term also drops documents where that amount is NULL, as the comparison is then
    // not true.
    return QStringLiteral(
        "select [业务员] as [键],sum([应收金额]) as [应收],sum([实收金额]) as [实收],sum([优惠金额]) as [优惠],"
        "sum([欠款金额]) as [欠款] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2"
        " and [应收金额]<>0 group by +[业务员]");
}

QString upkeepSums() {
    return QStringLiteral(
        "select [业务员] as [键],sum([金额]) as [维护] from [客户维护费用]"
        " where [发生日期]>=:time1 and [发生日期]<=:time2 group by +[业务员]");
}

QString commissionSums(bool arrearsOnly) {
    // Lines of 3 and -1 pieces at a commission of 2.5 add 7.5 and -2.5, giving 5.
    return QStringLiteral("select [客户销售信息].[业务员] as [键],sum([数量]*[商品提成]) as [提成]") +
           commissionLinesFrom(arrearsOnly) + QStringLiteral(" group by +[客户销售信息].[业务员]");
}

// The employees' name on the left of each join, so its collation decides.
QString joined(const QString& select, const QString& alias) {
    // The select is grouped before the join. Joining raw rows would pair 3 documents with 2 costs
    // into 6 rows and count each document twice.
    return QStringLiteral(" left join (") + select + QStringLiteral(") ") + alias + QStringLiteral(" on e.[员工姓名]=") +
           alias + QStringLiteral(".[键]");
}

QStringList names(std::initializer_list<const char*> columns) {
    QStringList out;
    for (const char* c : columns) out << QString::fromUtf8(c);
    return out;
}

QString customerCounts(const QString& dateColumn, bool withLost) {
    // In SQLite a comparison yields 1 or 0, so the sum counts the lost customers; a NULL status
    // adds nothing.
    return QStringLiteral("select [业务员] as [键],count([客户编号]) as [数]") +
           (withLost ? QStringLiteral(",sum([状态]='流失') as [流失]") : QString()) +
           QStringLiteral(" from [客户信息] where [") + dateColumn + QStringLiteral("]>=:time1 and [") + dateColumn +
           QStringLiteral("]<=:time2 group by +[业务员]");
}

}  // namespace

double CommissionAmount(Database& db, const AnalysisPeriod& period, bool arrearsOnly, const QString& salesman) {
    QVariantMap params = PeriodParams(period);
    QString sql = QStringLiteral("select sum([数量]*[商品提成])") + commissionLinesFrom(arrearsOnly);
    // :ywy is bound only when its term is in the statement, and a bound name needs no quoting.
    if (!salesman.isEmpty()) {
        sql += QStringLiteral(" and [客户销售信息].[业务员]=:ywy");
        params.insert(QStringLiteral("ywy"), salesman);
    }
    const QVariant v = db.scalar(sql, params);
    // FigureOf would round to four decimals, which the commission must not be.
    return v.isNull() ? 0.0 : v.toDouble();
}

bool CommissionNeedsNoArrears(Database& db) {
    const QVariant v = db.scalar(QStringLiteral("select [欠款业绩] from [用户信息] limit 1"));
    // An invalid or NULL value, a zero and the texts "0" and "false" all mean no.
    return v.isValid() && !v.isNull() && v.toBool() && v.toString() != QStringLiteral("0");
}

int RebuildSalesmanSales(Database& db, const AnalysisPeriod& period) {
    const QString select = QStringLiteral("select e.[员工姓名],e.[所属部门],") + money(QStringLiteral("s.[应收]")) +
                           QLatin1Char(',') + money(QStringLiteral("s.[实收]")) + QLatin1Char(',') +
                           money(QStringLiteral("s.[优惠]")) + QLatin1Char(',') + money(QStringLiteral("m.[维护]")) +
                           QStringLiteral(" from [员工信息] e") + joined(documentSums(), QStringLiteral("s")) +
                           joined(upkeepSums(), QStringLiteral("m")) + QStringLiteral(" order by e.[员工编号]");
    // The insert matches columns by position, so names() must list them in the order of the
    // select.
    return RefillReportTable(db, QStringLiteral("业务员销售统计"),
                             names({"业务员名称", "部门", "应收金额", "实收金额", "优惠金额", "维护费用"}), select,
                             PeriodParams(period));
}

// arrearsOnly reaches only the commission subselect. With a settled document of 100 and one of 200
// in arrears, 应收金额 still shows 300 while the commission comes from the first alone.
int RebuildSalesmanCommission(Database& db, const AnalysisPeriod& period, bool arrearsOnly) {
    // The commission is not rounded (the rule); the sums are.
    const QString select =
        QStringLiteral("select e.[员工姓名],e.[所属部门],") + money(QStringLiteral("s.[应收]")) + QLatin1Char(',') +
        money(QStringLiteral("s.[实收]")) + QLatin1Char(',') + money(QStringLiteral("s.[欠款]")) + QLatin1Char(',') +
        money(QStringLiteral("s.[优惠]")) + QStringLiteral(",coalesce(c.[提成],0),") +
        money(QStringLiteral("m.[维护]")) + QStringLiteral(" from [员工信息] e") +
        joined(documentSums(), QStringLiteral("s")) + joined(commissionSums(arrearsOnly), QStringLiteral("c")) +
        joined(upkeepSums(), QStringLiteral("m")) + QStringLiteral(" order by e.[员工编号]");
    return RefillReportTable(
        db, QStringLiteral("业务员提成统计"),
        names({"业务员名称", "部门", "应收金额", "实收金额", "欠款金额", "优惠金额", "提成金额", "维护费用"}), select,
        PeriodParams(period));
}

// The three counts use different date columns of the customer, so one customer can appear in
// several of them. The rate divides lost by added customers: 1 of 8 gives "12.5%", and nobody
// added gives "0%".
int RebuildSalesmanWork(Database& db, const AnalysisPeriod& period) {
    RegisterPercentTextFunction(db);
    const QString select =
        QStringLiteral("select e.[员工姓名],e.[所属部门],") + count(QStringLiteral("a.[数]")) + QLatin1Char(',') +
        count(QStringLiteral("a.[流失]")) + QStringLiteral(",percenttext(") + count(QStringLiteral("a.[流失]")) +
        QLatin1Char(',') + count(QStringLiteral("a.[数]")) + QStringLiteral("),") + count(QStringLiteral("s.[数]")) +
        QLatin1Char(',') + count(QStringLiteral("c.[数]")) + QStringLiteral(" from [员工信息] e") +
        joined(customerCounts(QStringLiteral("加入日期"), true), QStringLiteral("a")) +
        joined(customerCounts(QStringLiteral("最后销售日期"), false), QStringLiteral("s")) +
        joined(customerCounts(QStringLiteral("最后联系日期"), false), QStringLiteral("c")) +
        QStringLiteral(" order by e.[员工编号]");
    return RefillReportTable(
        db, QStringLiteral("业务员工作统计"),
        names({"业务员名称", "部门", "添加客户数", "流失客户数", "流失率", "销售客户数", "回访客户数"}), select,
        PeriodParams(period));
}

// Each half sits in its own subselect because SQLite accepts no ORDER BY before UNION ALL. The
// last two columns hold amounts for documents but subject and content for contacts. coalesce keeps
// a missing name or number from turning the joined text into NULL.
int RebuildSalesmanWorkLog(Database& db, const AnalysisPeriod& period) {
    // Documents first, then contact records newest first, in one statement.
    // Only the documents' amounts are numbers; they are stored as text.
    const QString select =
        QStringLiteral("select * from (select [编号],[业务员],[所属部门],[销售日期],coalesce([客户名称],'')||' '||"
                       "coalesce([销售单号],''),") +
        AmountTextSql(db, QStringLiteral("[实收金额]")) + QLatin1Char(',') + AmountTextSql(db, QStringLiteral("[应收金额]")) +
        QStringLiteral(" from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2"
                       " and [应收金额]<>0 order by [编号])"
                       " union all select * from (select [编号],[业务员],[所属部门],[添加日期],[客户名称],[主题],[内容描述]"
                       " from [客户联系反馈] where [添加日期]>=:time1 and [添加日期]<=:time2 order by [添加日期] desc)");
    return RefillReportTable(
        db, QStringLiteral("业务员工作情况"),
        names({"编号", "业务员名称", "部门", "日期", "客户名称(销售单号)", "事件主题/实收金额", "事件内容/应收金额"}),
        select, PeriodParams(period));
}

// The index, not the department text, decides whether the first term is added. A salesman typed as
// " Li " is trimmed and becomes the pattern *Li*, open at both ends.
QString SalesmanFilterText(int departmentIndex, const QString& department, const QString& salesman) {
    QStringList terms;
    if (departmentIndex != 0) terms << QStringLiteral("[部门]=") + filterQuote(department);
    const QString name = salesman.trimmed();
    if (!name.isEmpty())
        terms << QStringLiteral("[业务员名称] like ") + filterQuote(QLatin1Char('*') + name + QLatin1Char('*'));
    return terms.join(QStringLiteral(" and "));
}
