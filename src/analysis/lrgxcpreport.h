#pragma once
#include "platform/report.h"

// "产品销售利润分析": each sold product's sales and gross profit of the last run; QRLabel2 takes the period.
class TlrgxcpreportForm : public Report {
    Q_OBJECT
public:
    explicit TlrgxcpreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
    ReportLabel* QRLabel10;  // "记录数：" and the row count
};

extern TlrgxcpreportForm* lrgxcpreportForm;
