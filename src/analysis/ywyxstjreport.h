#pragma once
#include "platform/report.h"

// "业务员销售统计": every salesman's sales sums of the last run, as filtered; QRLabel2 takes the period.
class TywyxstjreportForm : public Report {
    Q_OBJECT
public:
    explicit TywyxstjreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
};

extern TywyxstjreportForm* ywyxstjreportForm;
