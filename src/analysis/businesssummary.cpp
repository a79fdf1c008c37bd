/*
 * Gathers the key figures of one period from the customer, sales and upkeep tables and turns them
 * into display texts. Most figures are single aggregate queries that share the same two period
 * parameters, while profit and commission come from their own rules. The texts are made in a
 * separate step from the finished structure, without touching the database.
 */
#include "analysis/businesssummary.h"

#include "analysis/percenttext.h"
#include "analysis/profitrule.h"
#include "analysis/reporttable.h"
#include "analysis/salesmanstatistics.h"
#include "platform/database.h"
#include "platform/values.h"

BusinessSummary ComputeBusinessSummary(Database& db, const AnalysisPeriod& period) {
    const QVariantMap p = PeriodParams(period);
    BusinessSummary s;
    s.added = db.scalar(QStringLiteral("select count([客户编号]) from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2"), p)
                  .toLongLong();
    // The extra parameter goes into a copy, so the other statements keep exactly the two they
    // name. The period tests the day the customer joined, not the day the customer was lost.
    QVariantMap lost = p;
    lost.insert(QStringLiteral("zt"), QStringLiteral("流失"));
    s.lost = db.scalar(QStringLiteral("select count([客户编号]) from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2"
                                      " and [状态]=:zt"),
                       lost)
                 .toLongLong();
    s.contacted = db.scalar(QStringLiteral("select count([客户编号]) from [客户信息] where [最后联系日期]>=:time1"
                                           " and [最后联系日期]<=:time2"),
                            p)
                      .toLongLong();
    // A column name cannot be bound as a parameter, so it is joined into the SQL; the calls below
    // pass literals only. Payments have a receivable of 0 and are skipped, returns count as
    // negative: 260, -13 and a payment of 130 give a receivable of 247.
    auto documentSum = [&](const char* column) {
        return FigureOf(db.scalar(QStringLiteral("select sum([") + QString::fromUtf8(column) +
                                      QStringLiteral("]) from [客户销售信息] where [销售日期]>=:time1"
                                                     " and [销售日期]<=:time2 and [应收金额]<>0"),
                                  p));
    };
    s.receivable = documentSum("应收金额");
    s.received = documentSum("实收金额");
    s.discount = documentSum("优惠金额");
    s.arrears = documentSum("欠款金额");
    s.upkeep = FigureOf(db.scalar(
        QStringLiteral("select sum([金额]) from [客户维护费用] where [发生日期]>=:time1 and [发生日期]<=:time2"), p));
    s.profit = ProfitTotal(db, period);
    s.commission = CommissionAmount(db, period, CommissionNeedsNoArrears(db));
    return s;
}

QString SummaryMoney(double v) { return values::generalNumber(values::roundMoney(v)) + QStringLiteral(" 元"); }

QStringList SummaryTexts(const BusinessSummary& s) {
    // The receivable fills both the fourth and the fifth text, and the eleventh is the profit in
    // relation to that receivable.
    return {QString::number(s.added),      QString::number(s.contacted),   QString::number(s.lost),
            SummaryMoney(s.receivable),    SummaryMoney(s.receivable),     SummaryMoney(s.received),
            SummaryMoney(s.arrears),       SummaryMoney(s.discount),       SummaryMoney(s.upkeep),
            SummaryMoney(s.profit),        PercentText(s.profit, s.receivable), SummaryMoney(s.commission)};
}
