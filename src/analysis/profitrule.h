#pragma once
#include "analysis/periods.h"

#include <QString>

class Database;

// The profit rule: the gross profit of sales lines is the sum of
// [销售总额] − [数量] × [成本价] at the product's current cost price. Lines
// join their document by [销售单号] and their product by [商品编号] (lines of
// a deleted product drop out); only documents with [应收金额]<>0 count, and
// the period is on the document's [销售日期]. Sums over no lines count as 0.

// The lines the rule sums, with the period condition on :time1 and :time2;
// "where" follows, so a caller appends " and …" conditions of its own.
QString ProfitLinesFrom();
// The summed expression: "sum([销售总额]-[数量]*[成本价])".
QString ProfitSumExpression();

enum class ProfitKey { Salesman, Customer, Product, Department };

// The key column a grouping uses: [客户销售信息].[业务员], [客户销售信息].[客户编号],
// [客户销售明细].[商品编号] or [客户销售信息].[所属部门].
QString ProfitKeyColumn(ProfitKey key);

// One grouped select of the rule for all keys of the period: columns [键]
// and [销售毛利润], parameters :time1 and :time2. A caller joins it to its
// key list ("… left join (" + ProfitByKeySql(k) + ") p on <key>=p.[键]"),
// with the key list's column on the left so its collation decides.
QString ProfitByKeySql(ProfitKey key);

// The rule over the whole period (0 when no line counts).
double ProfitTotal(Database& db, const AnalysisPeriod& period);

// The four rebuilds of the profit contribution analysis, each one statement
// over the period for all keys and one Transaction (RebuildReportTable):
// every employee in [员工编号] order (a document whose [业务员] names nobody
// counts nowhere); every customer in [客户编号] order; each group of sold
// lines in [商品编号] order; each department value of the sold documents.
// 毛利率 is PercentText(销售毛利润, 销售总额), made in SQL. Return the rows written.
int RebuildSalesmanProfit(Database& db, const AnalysisPeriod& period);
int RebuildCustomerProfit(Database& db, const AnalysisPeriod& period);
int RebuildProductProfit(Database& db, const AnalysisPeriod& period);
int RebuildDepartmentProfit(Database& db, const AnalysisPeriod& period);
