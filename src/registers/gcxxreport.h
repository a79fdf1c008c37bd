#pragma once
#include "platform/report.h"

// "工程信息报表": the printed project list over ADOQ_gcxx as the list shows
// it (its search included), A4 portrait, with the date window and the count.
class TgcxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TgcxxreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;   // title "工程信息报表"
    ReportLabel* QRLabel2;   // "日期：" d1 " 至 " d2, set by the opener
    ReportLabel* QRLabel11;  // "记录数：" and the count, set by the opener
};

extern TgcxxreportForm* gcxxreportForm;
