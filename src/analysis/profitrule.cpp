#include "analysis/profitrule.h"

#include "analysis/percenttext.h"
#include "analysis/reporttable.h"
#include "platform/database.h"

QString ProfitLinesFrom() {
    return QStringLiteral(
        " from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号]"
        " and [客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2"
        " and [应收金额]<>0");
}

QString ProfitSumExpression() { return QStringLiteral("sum([销售总额]-[数量]*[成本价])"); }

QString ProfitKeyColumn(ProfitKey key) {
    switch (key) {
    case ProfitKey::Salesman: return QStringLiteral("[客户销售信息].[业务员]");
    case ProfitKey::Customer: return QStringLiteral("[客户销售信息].[客户编号]");
    case ProfitKey::Product: return QStringLiteral("[客户销售明细].[商品编号]");
    case ProfitKey::Department: return QStringLiteral("[客户销售信息].[所属部门]");
    }
    return QString();
}

// The groups are written "+key": the key keeps its collation, but no index
// on the key is walked in key order, which would read every document of all
// time instead of the period's through the date index.
QString ProfitByKeySql(ProfitKey key) {
    const QString k = ProfitKeyColumn(key);
    return QStringLiteral("select ") + k + QStringLiteral(" as [键],") + ProfitSumExpression() +
           QStringLiteral(" as [销售毛利润]") + ProfitLinesFrom() + QStringLiteral(" group by +") + k;
}

double ProfitTotal(Database& db, const AnalysisPeriod& period) {
    return FigureOf(db.scalar(QStringLiteral("select ") + ProfitSumExpression() + ProfitLinesFrom(),
                              PeriodParams(period)));
}

namespace {

QString money(const QString& expr) { return QStringLiteral("round(coalesce(") + expr + QStringLiteral(",0),4)"); }
QString rate(const QString& profit, const QString& sales) {
    return QStringLiteral("percenttext(") + profit + QLatin1Char(',') + sales + QLatin1Char(')');
}

// Per-key sums of the documents and of the maintenance costs, for every
// key of a key list; 'key' is the documents' and costs' column.
QString documentSums(const QString& key) {
    return QStringLiteral("select [") + key +
           QStringLiteral("] as [键],sum([应收金额]) as [销售总额],sum([欠款金额]) as [用户欠款] from [客户销售信息]"
                          " where [销售日期]>=:time1 and [销售日期]<=:time2 group by +[") +
           key + QStringLiteral("]");
}

QString upkeepSums(const QString& key) {
    return QStringLiteral("select [") + key +
           QStringLiteral("] as [键],sum([金额]) as [维护费用] from [客户维护费用]"
                          " where [发生日期]>=:time1 and [发生日期]<=:time2 group by +[") +
           key + QStringLiteral("]");
}

// The figures of every key of a key list ('keys', e.g. "[员工信息] e"), in
// the list's order: its shown columns, then 销售总额, 销售毛利润, 毛利率,
// 用户欠款 and 维护费用, zeros and "0%" where a key has no rows. 'key' is the
// list's key column, on the left of each join so that its collation decides.
QString keyListFigures(const QString& shown, const QString& keys, const QString& key, const QString& docColumn,
                       ProfitKey profitKey, const QString& order) {
    return QStringLiteral("select ") + shown + QLatin1Char(',') + money(QStringLiteral("s.[销售总额]")) +
           QLatin1Char(',') + money(QStringLiteral("p.[销售毛利润]")) + QLatin1Char(',') +
           rate(QStringLiteral("p.[销售毛利润]"), QStringLiteral("s.[销售总额]")) + QLatin1Char(',') +
           money(QStringLiteral("s.[用户欠款]")) + QLatin1Char(',') + money(QStringLiteral("m.[维护费用]")) +
           QStringLiteral(" from ") + keys + QStringLiteral(" left join (") + documentSums(docColumn) +
           QStringLiteral(") s on ") + key + QStringLiteral("=s.[键] left join (") + ProfitByKeySql(profitKey) +
           QStringLiteral(") p on ") + key + QStringLiteral("=p.[键] left join (") + upkeepSums(docColumn) +
           QStringLiteral(") m on ") + key + QStringLiteral("=m.[键] order by ") + order;
}

// Fills a report table by one INSERT … SELECT, 毛利率 made in SQL by PercentText.
int refill(Database& db, const char* table, std::initializer_list<const char*> columns, const QString& select,
           const AnalysisPeriod& period) {
    RegisterPercentTextFunction(db);
    QStringList cols;
    for (const char* c : columns) cols << QString::fromUtf8(c);
    return RefillReportTable(db, QString::fromUtf8(table), cols, select, PeriodParams(period));
}

}  // namespace

int RebuildSalesmanProfit(Database& db, const AnalysisPeriod& period) {
    return refill(db, "利润贡献业务员", {"业务员名称", "销售总额", "销售毛利润", "毛利率", "用户欠款", "维护费用"},
                  keyListFigures(QStringLiteral("e.[员工姓名]"), QStringLiteral("[员工信息] e"),
                                 QStringLiteral("e.[员工姓名]"), QStringLiteral("业务员"), ProfitKey::Salesman,
                                 QStringLiteral("e.[员工编号]")),
                  period);
}

int RebuildCustomerProfit(Database& db, const AnalysisPeriod& period) {
    return refill(db, "利润贡献客户",
                  {"客户编号", "客户名称", "销售总额", "销售毛利润", "毛利率", "用户欠款", "维护费用"},
                  keyListFigures(QStringLiteral("c.[客户编号],c.[客户名称]"), QStringLiteral("[客户信息] c"),
                                 QStringLiteral("c.[客户编号]"), QStringLiteral("客户编号"), ProfitKey::Customer,
                                 QStringLiteral("c.[客户编号]")),
                  period);
}

int RebuildProductProfit(Database& db, const AnalysisPeriod& period) {
    const QString profit = ProfitSumExpression();
    const QString select =
        QStringLiteral("select [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],"
                       "[客户销售明细].[单位],") +
        money(QStringLiteral("sum([数量])")) + QLatin1Char(',') + money(QStringLiteral("sum([销售总额])")) +
        QLatin1Char(',') + money(profit) + QLatin1Char(',') + rate(profit, QStringLiteral("sum([销售总额])")) +
        ProfitLinesFrom() +
        QStringLiteral(" group by [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],"
                       "[客户销售明细].[单位] order by [客户销售明细].[商品编号]");
    return refill(db, "利润贡献产品",
                  {"商品编号", "商品名称", "规格型号", "单位", "销售数量", "销售总额", "销售毛利润", "毛利率"}, select,
                  period);
}

int RebuildDepartmentProfit(Database& db, const AnalysisPeriod& period) {
    const QString profit = ProfitSumExpression();
    const QString select = QStringLiteral("select [所属部门],") + money(QStringLiteral("sum([销售总额])")) +
                           QLatin1Char(',') + money(profit) + QLatin1Char(',') +
                           rate(profit, QStringLiteral("sum([销售总额])")) + ProfitLinesFrom() +
                           QStringLiteral(" group by [所属部门]");
    return refill(db, "利润贡献部门", {"部门名称", "销售总额", "销售毛利润", "毛利率"}, select, period);
}
