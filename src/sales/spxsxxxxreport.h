#pragma once
#include "platform/report.h"

// "销售单信息": the printed sales journal, the rows its filter lets through.
class TspxsxxxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TspxsxxxxreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;   // "产品销售单信息"
    ReportLabel* QRLabel2;   // "日期：" and the period
    ReportLabel* QRLabel15;  // "记录数：" and the count
};

extern TspxsxxxxreportForm* spxsxxxxreportForm;
