#pragma once
#include "platform/report.h"

// "客户合同信息": the contract list as shown, with the sums of the contract
// and settled amounts.
class TkhhtreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhhtreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // the date line
};

extern TkhhtreportForm* khhtreportForm;
