#pragma once
#include "platform/report.h"

// "客户事件信息": the rows of ADOQ_khsj that the list shows, A4 portrait, no sums.
class TkhsjreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhsjreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title "客户事件信息"
    ReportLabel* QRLabel2;  // the date window
};

extern TkhsjreportForm* khsjreportForm;
