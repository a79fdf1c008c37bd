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

QString ProfitByKeySql(ProfitKey key) {
    const QString k = ProfitKeyColumn(key);
    return QStringLiteral("select ") + k + QStringLiteral(" as [键],") + ProfitSumExpression() +
           QStringLiteral(" as [销售毛利润]") + ProfitLinesFrom() + QStringLiteral(" group by ") + k;
}

double ProfitTotal(Database& db, const AnalysisPeriod& period) {
    return FigureOf(db.scalar(QStringLiteral("select ") + ProfitSumExpression() + ProfitLinesFrom(),
                              PeriodParams(period)));
}

namespace {

// Inserts the selected row with 毛利率 made from two of its figures, placed
// before the column at 'rateAt'.
ReportRowShaper withRate(int profitAt, int salesAt, int rateAt) {
    return [=](const QVariantList& row) {
        QVariantList out = row;
        out.insert(rateAt, PercentText(FigureOf(row.value(profitAt)), FigureOf(row.value(salesAt))));
        return out;
    };
}

// Per-key sums of the documents and of the maintenance costs, for every
// key of a key list; 'key' is the documents' and costs' column.
QString documentSums(const QString& key) {
    return QStringLiteral("select [") + key +
           QStringLiteral("] as [键],sum([应收金额]) as [销售总额],sum([欠款金额]) as [用户欠款] from [客户销售信息]"
                          " where [销售日期]>=:time1 and [销售日期]<=:time2 group by [") +
           key + QStringLiteral("]");
}

QString upkeepSums(const QString& key) {
    return QStringLiteral("select [") + key +
           QStringLiteral("] as [键],sum([金额]) as [维护费用] from [客户维护费用]"
                          " where [发生日期]>=:time1 and [发生日期]<=:time2 group by [") +
           key + QStringLiteral("]");
}

// The figures of every key of a key list ('keys', e.g. "[员工信息] e"), in
// the list's order: its shown columns, then 销售总额, 销售毛利润, 用户欠款 and
// 维护费用, zeros where a key has no rows. 'key' is the list's key column,
// on the left of each join so that its collation decides.
QString keyListFigures(const QString& shown, const QString& keys, const QString& key, const QString& docColumn,
                       ProfitKey profitKey, const QString& order) {
    return QStringLiteral("select ") + shown +
           QStringLiteral(",coalesce(s.[销售总额],0),coalesce(p.[销售毛利润],0),coalesce(s.[用户欠款],0),"
                          "coalesce(m.[维护费用],0) from ") +
           keys + QStringLiteral(" left join (") + documentSums(docColumn) + QStringLiteral(") s on ") + key +
           QStringLiteral("=s.[键] left join (") + ProfitByKeySql(profitKey) + QStringLiteral(") p on ") + key +
           QStringLiteral("=p.[键] left join (") + upkeepSums(docColumn) + QStringLiteral(") m on ") + key +
           QStringLiteral("=m.[键] order by ") + order;
}

}  // namespace

int RebuildSalesmanProfit(Database& db, const AnalysisPeriod& period) {
    const QString select = keyListFigures(QStringLiteral("e.[员工姓名]"), QStringLiteral("[员工信息] e"),
                                          QStringLiteral("e.[员工姓名]"), QStringLiteral("业务员"), ProfitKey::Salesman,
                                          QStringLiteral("e.[员工编号]"));
    return RebuildReportTable(db, QStringLiteral("利润贡献业务员"),
                              {QStringLiteral("业务员名称"), QStringLiteral("销售总额"), QStringLiteral("销售毛利润"),
                               QStringLiteral("毛利率"), QStringLiteral("用户欠款"), QStringLiteral("维护费用")},
                              select, PeriodParams(period), withRate(2, 1, 3));
}

int RebuildCustomerProfit(Database& db, const AnalysisPeriod& period) {
    const QString select = keyListFigures(QStringLiteral("c.[客户编号],c.[客户名称]"), QStringLiteral("[客户信息] c"),
                                          QStringLiteral("c.[客户编号]"), QStringLiteral("客户编号"), ProfitKey::Customer,
                                          QStringLiteral("c.[客户编号]"));
    return RebuildReportTable(db, QStringLiteral("利润贡献客户"),
                              {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("销售总额"),
                               QStringLiteral("销售毛利润"), QStringLiteral("毛利率"), QStringLiteral("用户欠款"),
                               QStringLiteral("维护费用")},
                              select, PeriodParams(period), withRate(3, 2, 4));
}

int RebuildProductProfit(Database& db, const AnalysisPeriod& period) {
    const QString select =
        QStringLiteral("select [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],"
                       "[客户销售明细].[单位],sum([数量]),sum([销售总额]),") +
        ProfitSumExpression() + ProfitLinesFrom() +
        QStringLiteral(" group by [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],"
                       "[客户销售明细].[单位] order by [客户销售明细].[商品编号]");
    return RebuildReportTable(db, QStringLiteral("利润贡献产品"),
                              {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("规格型号"),
                               QStringLiteral("单位"), QStringLiteral("销售数量"), QStringLiteral("销售总额"),
                               QStringLiteral("销售毛利润"), QStringLiteral("毛利率")},
                              select, PeriodParams(period), withRate(6, 5, 7));
}

int RebuildDepartmentProfit(Database& db, const AnalysisPeriod& period) {
    const QString select = QStringLiteral("select [所属部门],sum([销售总额]),") + ProfitSumExpression() +
                           ProfitLinesFrom() + QStringLiteral(" group by [所属部门]");
    return RebuildReportTable(db, QStringLiteral("利润贡献部门"),
                              {QStringLiteral("部门名称"), QStringLiteral("销售总额"), QStringLiteral("销售毛利润"),
                               QStringLiteral("毛利率")},
                              select, PeriodParams(period), withRate(2, 1, 3));
}
