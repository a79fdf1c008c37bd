#pragma once
#include "platform/report.h"

// "客户分类信息": the printed classified list over ADODS_khxxfl as filtered,
// A4 portrait, titled after the chosen class, with the count and three sums.
class TkhflxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhflxxreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;   // the title, set by the print button
    ReportLabel* QRLabel2;   // "日期：" + the date window, right-aligned
    ReportLabel* QRLabel12;  // "记录：" + count
};

extern TkhflxxreportForm* khflxxreportForm;
