#pragma once
#include "platform/report.h"

// "产品销售单信息": the printed documents of the customer page's customer
// (sales, returns and payments as its sales tab shows them).
class TxsdxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TxsdxxreportForm(QObject* parent = nullptr);
    ReportLabel* QRLabel2;   // "打印日期：" and today
    ReportLabel* QRLabel11;  // "记录数：" and the count

    // The customer page's "打印": today's date line, the count of the
    // sales tab's rows, then the preview.
    void PreviewHubDocuments();
};

extern TxsdxxreportForm* xsdxxreportForm;
