#pragma once
#include "platform/report.h"

// "客户欠款信息": the printed arrears list of payment management.
class TkhqkxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhqkxxreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // "日期：" and the period
    ReportLabel* QRLabel3;  // "记录数：" and the count
};

extern TkhqkxxreportForm* khqkxxreportForm;
