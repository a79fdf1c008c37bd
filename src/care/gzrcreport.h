#pragma once
#include "platform/report.h"

// "工作日程安排": the schedule list as shown, no totals.
class TgzrcreportForm : public Report {
    Q_OBJECT
public:
    explicit TgzrcreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title
    ReportLabel* QRLabel2;  // the date line
};

extern TgzrcreportForm* gzrcreportForm;
