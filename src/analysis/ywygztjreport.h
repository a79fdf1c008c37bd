#pragma once
#include "platform/report.h"

// "业务员工作统计": every salesman's customer counts and lost rate of the last run; QRLabel2 takes the period.
class TywygztjreportForm : public Report {
    Q_OBJECT
public:
    explicit TywygztjreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
};

extern TywygztjreportForm* ywygztjreportForm;
