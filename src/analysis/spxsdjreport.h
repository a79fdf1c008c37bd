#pragma once
#include "platform/report.h"

// "商品销售单据": the documents of the period, payments included, as their grid holds them; QRLabel2 takes the period.
class TspxsdjreportForm : public Report {
    Q_OBJECT
public:
    explicit TspxsdjreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
    ReportLabel* QRLabel10;  // "记录数：" and the row count
};

extern TspxsdjreportForm* spxsdjreportForm;
