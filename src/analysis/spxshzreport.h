#pragma once
#include "platform/report.h"

// "商品销售汇总信息": the product summary as its grid holds it, search included; QRLabel2 takes the period.
class TspxshzreportForm : public Report {
    Q_OBJECT
public:
    explicit TspxshzreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
    ReportLabel* QRLabel10;  // "记录数：" and the row count
};

extern TspxshzreportForm* spxshzreportForm;
