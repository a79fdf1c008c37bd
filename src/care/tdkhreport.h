#pragma once
#include "platform/report.h"

// "停顿客户信息": the stalled list as shown, with the same sums.
class TtdkhreportForm : public Report {
    Q_OBJECT
public:
    explicit TtdkhreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // the day-count line
};

extern TtdkhreportForm* tdkhreportForm;
