#pragma once
#include "platform/report.h"

// "客户相关联系人": the contact persons of the customer page's customer (ADOQ_khlxr).
class TkhlxrreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhlxrreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title "客户相关联系人"
    ReportLabel* QRLabel2;  // "客户名称：" + the name
    ReportLabel* QRLabel3;  // "日期：" + today
};

extern TkhlxrreportForm* khlxrreportForm;
