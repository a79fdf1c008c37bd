#pragma once
#include "platform/report.h"

// "客户资料信息": the printed customer list over ADODS_khxx as filtered, A4
// landscape, with the count and the sum of the consumption.
class TkhzlreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhzlreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;   // title "客户资料信息"
    ReportLabel* QRLabel13;  // "记录数：" + count, set by the print button
};

extern TkhzlreportForm* khzlreportForm;
