#pragma once
#include "platform/report.h"

// "业务员工作情况": the work log of the last run: documents and contact records; QRLabel2 takes the period.
class TywygzqkreportForm : public Report {
    Q_OBJECT
public:
    explicit TywygzqkreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // the title
    ReportLabel* QRLabel2;  // "日期：… 至 …  "
};

extern TywygzqkreportForm* ywygzqkreportForm;
