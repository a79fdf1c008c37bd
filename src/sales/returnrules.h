#pragma once
#include "sales/documentrules.h"

#include <QString>
#include <QVector>

class TmervantaDMForm;

// A return of goods against one sale, as the return window collects it.
// Amounts are the positive figures the window shows.
struct SaleReturn {
    QString orderNo;  // the sale returned against
    QString customerNo, customerName, salesman, salesmanDept;
    QString operatorName;
    QString dateText;       // today, "yyyy-mm-dd"
    double refundDue = 0;   // 应退金额
    double refunded = 0;    // 实退金额
    bool pointsOn = false;
    bool approvalOn = false;
    double pointsRate = 0;
    QVector<SaleLine> lines;  // the lines returned, positive as sold
};

// The remark that ties a return to its sale.
QString ReturnRemark(const QString& orderNo);

// The lines of the sale 'orderNo' of customer 'customerNo' in stored order,
// less those already returned: each line of an earlier return of that
// customer carrying ReturnRemark(orderNo) takes away one line of the same
// product, unit price and quantity (sign aside). Serials are renumbered from 1.
QVector<SaleLine> LinesNotYetReturned(TmervantaDMForm* dm, const QString& orderNo, const QString& customerNo);

// The checks before anything is asked or written, in their order.
enum class ReturnCheck {
    Ok,
    NoLines,        // "请您添加退货商品！"
    ZeroRefundDue,  // "应退金额不能为0！"
};
ReturnCheck CheckSaleReturn(const SaleReturn& r);

struct ReturnOutcome {
    bool saved = false;  // false: the date's TH numbers are used up; nothing written
    QString number;      // the return's TH number
    qlonglong points = 0;  // the points taken back (positive)
};

// Stores the return in one transaction: the TH number and its log, the
// negated lines with the goods back in stock, the header with minus the
// points and the customer's [消费总额], [应收金额], [实收金额], [欠款金额] and
// [客户积分]. The sale itself is not touched. A database error rolls
// everything back and propagates.
ReturnOutcome SaveSaleReturn(TmervantaDMForm* dm, const SaleReturn& r);
