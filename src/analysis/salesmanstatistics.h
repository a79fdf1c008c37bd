#pragma once
#include "analysis/periods.h"

#include <QString>

class Database;

// The figures of the salesman statistics, each one grouped statement over
// the period for all salesmen, joined to [员工信息] in [员工编号] order
// (超级用户 and former staff included): a document or cost whose [业务员]
// names no employee counts nowhere, and two employees of one name get the
// same figures. Payment rows ([应收金额] 0) are left out; returns count
// negative. Whole-day periods (PeriodParams).

// The commission rule: the sum of [数量] × [商品提成] over the lines of the
// period's documents (the product's current commission; lines of a deleted
// product count nothing). 'arrearsOnly' ([欠款业绩] on) keeps only documents
// whose [欠款金额] is 0. An empty 'salesman' means all salesmen together.
// Not rounded further; 0 over no lines.
double CommissionAmount(Database& db, const AnalysisPeriod& period, bool arrearsOnly,
                        const QString& salesman = QString());
// [欠款业绩] of the settings row: whether only documents without arrears earn commission.
bool CommissionNeedsNoArrears(Database& db);

// The four rebuilds (one Transaction each; on an error the table keeps its
// previous rows and DbError is thrown). Return the rows written.
int RebuildSalesmanSales(Database& db, const AnalysisPeriod& period);
int RebuildSalesmanCommission(Database& db, const AnalysisPeriod& period, bool arrearsOnly);
// Added, lost (added and now "流失"), last sale and last contact in the
// period, by the customer's current [业务员]; the lost rate by PercentText.
int RebuildSalesmanWork(Database& db, const AnalysisPeriod& period);
// Every document (payments left out) and then every contact record of the
// period, newest first; the amounts stored as generalNumber text.
int RebuildSalesmanWorkLog(Database& db, const AnalysisPeriod& period);

// The client filter of a salesman view: the department term when a
// department (not item 0, "所有部门") is chosen, the name term when the
// trimmed name is not empty, both joined by " and ", or "" for none.
QString SalesmanFilterText(int departmentIndex, const QString& department, const QString& salesman);
