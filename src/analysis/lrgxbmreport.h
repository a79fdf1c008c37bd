#pragma once
#include "platform/report.h"

// "部门销售利润分析": each department's sales and gross profit of the last run; QRLabel2 takes the period.
class TlrgxbmreportForm : public Report {
    Q_OBJECT
public:
    explicit TlrgxbmreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
};

extern TlrgxbmreportForm* lrgxbmreportForm;
