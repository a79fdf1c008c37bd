#pragma once
#include "platform/report.h"

// "历史售价查询": the printed price history of one customer.
class TlssjcxreportForm : public Report {
    Q_OBJECT
public:
    explicit TlssjcxreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;   // title: the window's caption
    ReportLabel* QRLabel2;   // "日期：" and the period
    ReportLabel* QRLabel10;  // "记录数：" and the count
};

extern TlssjcxreportForm* lssjcxreportForm;
