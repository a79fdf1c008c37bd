#pragma once
#include "platform/report.h"

// "客户联系回访反馈信息": the contact records of ADOQ_khlxfkrq as the list shows them; the title is set by each printing window.
class TkhlxfkreportForm : public Report {
    Q_OBJECT
public:
    explicit TkhlxfkreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel1;  // title, set by the printing window
    ReportLabel* QRLabel2;  // the date window
};

extern TkhlxfkreportForm* khlxfkreportForm;
