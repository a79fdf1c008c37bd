#pragma once
#include "platform/report.h"

// "销售回款信息": the printed per-customer summary of payment management.
class TxshkreportForm : public Report {
    Q_OBJECT
public:
    explicit TxshkreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // "日期：" and the period
    ReportLabel* QRLabel3;  // "记录数：" and the count
};

extern TxshkreportForm* xshkreportForm;
