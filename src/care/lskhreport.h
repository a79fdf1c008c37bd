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

extern TlskhreportForm* lskhreportForm;
