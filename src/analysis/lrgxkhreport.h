#pragma once
#include "platform/report.h"

// "客户销售利润分析": every customer's sales and gross profit of the last run; QRLabel2 takes the period.
class TlrgxkhreportForm : public Report {
    Q_OBJECT
public:
    explicit TlrgxkhreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
    ReportLabel* QRLabel9;  // "记录数：" and the row count
};

extern TlrgxkhreportForm* lrgxkhreportForm;
