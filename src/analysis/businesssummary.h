#pragma once
#include "analysis/periods.h"

#include <QString>
#include <QStringList>

class Database;

// The key figures of a period of whole days, as the business summary shows them.
struct BusinessSummary {
    qlonglong added = 0;      // customers added
    qlonglong contacted = 0;  // customers whose last contact falls in the period
    qlonglong lost = 0;       // customers added in the period and now lost
    double receivable = 0;    // R, payments left out
    double received = 0;
    double arrears = 0;
    double discount = 0;
    double upkeep = 0;        // maintenance costs
    double profit = 0;        // G, the profit rule
    double commission = 0;    // the commission rule for all salesmen
};

// Computes every figure before any is returned, so a failure shows none.
BusinessSummary ComputeBusinessSummary(Database& db, const AnalysisPeriod& period);

// Money as the summary prints it: the shortest decimal form and " 元"; "0 元", never "-0 元".
QString SummaryMoney(double v);

// The twelve figure texts in the order of Label21 to Label32.
QStringList SummaryTexts(const BusinessSummary& s);
