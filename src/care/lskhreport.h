#pragma once
#include "platform/report.h"

// "流失客户信息": the lost list as shown (filter included), with the sums
// of sales and arrears.
class TlskhreportForm : public Report {
    Q_OBJECT
public:
    explicit TlskhreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // the date line
};

// "停顿客户信息": the stalled list as shown, with the same sums.
class TtdkhreportForm : public Report {
    Q_OBJECT
public:
    explicit TtdkhreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // the day-count line
};

extern TlskhreportForm* lskhreportForm;
extern TtdkhreportForm* tdkhreportForm;
