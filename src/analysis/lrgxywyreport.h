#pragma once
#include "platform/report.h"

// "业务员销售利润分析": every salesman's sales and gross profit of the last run; QRLabel2 takes the period.
class TlrgxywyreportForm : public Report {
    Q_OBJECT
public:
    explicit TlrgxywyreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
};

extern TlrgxywyreportForm* lrgxywyreportForm;
