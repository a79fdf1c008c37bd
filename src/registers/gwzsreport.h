#pragma once
#include "platform/report.h"

// "岗位证书报表": the printed certificate list over ADODS_gwzs as the list
// shows it (its search included), A4 portrait, with the count.
class TgwzsreportForm : public Report {
    Q_OBJECT
public:
    explicit TgwzsreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;   // title "岗位证书报表"
    ReportLabel* QRLabel11;  // "记录数：" and the count, set by the opener
};

extern TgwzsreportForm* gwzsreportForm;
