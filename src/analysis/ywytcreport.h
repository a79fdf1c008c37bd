#pragma once
#include "platform/report.h"

// "业务员提成统计": every salesman's sums and commission of the last run; QRLabel2 takes the period.
class TywytcreportForm : public Report {
    Q_OBJECT
public:
    explicit TywytcreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
};

extern TywytcreportForm* ywytcreportForm;
