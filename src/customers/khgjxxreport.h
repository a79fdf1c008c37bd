#pragma once
#include "platform/report.h"

// "客户跟进信息": the customers of the follow-up list (ADOQ_khgj) as it shows them.
class TkhgjxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhgjxxreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title "客户跟进信息"
    ReportLabel* QRLabel2;  // the date window
};

extern TkhgjxxreportForm* khgjxxreportForm;
