#pragma once
#include "platform/report.h"

// "客户阶段统计": the stage list as shown (stage filter included), no sums.
class TkhjdreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhjdreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // the date line
};

extern TkhjdreportForm* khjdreportForm;
