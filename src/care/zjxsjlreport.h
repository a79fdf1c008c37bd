#pragma once
#include "platform/report.h"

// "最近销售记录": the recent sales documents, with the count and the sums
// of the receivable and received amounts.
class TzjxsjlreportForm : public Report {
    Q_OBJECT
public:
    explicit TzjxsjlreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // the date line
    ReportLabel* QRLabel9;  // "记录数：" and the count
};

extern TzjxsjlreportForm* zjxsjlreportForm;
