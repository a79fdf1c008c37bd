#pragma once
#include "platform/report.h"

// "商品销售明细信息": the sales lines of the period as their grid holds them; QRLabel2 takes the period.
class TspxsmxreportForm : public Report {
    Q_OBJECT
public:
    explicit TspxsmxreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
    ReportLabel* QRLabel11;  // "记录数：" and the row count
};

extern TspxsmxreportForm* spxsmxreportForm;
