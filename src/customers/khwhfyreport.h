#pragma once
#include "platform/report.h"

// "客户维护费用": the costs of the customer page's customer (ADOQ_khwhfy) with the count and the sum of the amounts.
class TkhwhfyreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhwhfyreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title "客户维护费用"
    ReportLabel* QRLabel7;  // "记录数：" + the count
};

extern TkhwhfyreportForm* khwhfyreportForm;
