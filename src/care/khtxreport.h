#pragma once
#include "platform/report.h"

// "客户提醒信息": the reminders the manager shows, search included, A4
// portrait, six boxed columns, no sums. The manager binds the dataset.
class TkhtxreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhtxreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel8;  // the view line
    ReportLabel* QRLabel9;  // the date line
};

extern TkhtxreportForm* khtxreportForm;
