#pragma once
#include "platform/report.h"

// "商品进退货情况": the printed movement list over ADOQ_spjth as shown; the
// print button sets the title, the quantity column and the two sums for
// receipts or returns (PrepareKind).
class TspjthreportForm : public Report {
    Q_OBJECT
public:
    explicit TspjthreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;   // title
    ReportLabel* QRLabel2;   // "日期：" and the period
    ReportLabel* QRLabel10;  // the quantity title
    ReportLabel* QRLabel13;  // "记录数：" and the count

    // Receipts: "商品进货信息", "进货数量", [进货数量], [进货金额] and their
    // sums; returns the same with 退货.
    void PrepareKind(bool receipts);

private:
    int m_qty = -1;
    int m_amount = -1;
};

extern TspjthreportForm* spjthreportForm;
