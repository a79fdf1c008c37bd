#pragma once
#include "platform/report.h"

// "商品销售报表": the printed sales document, the lines of [临时销售单] as
// they stand with the header labels the editor's print button sets.
class TspxsreportForm : public Report {
    Q_OBJECT
public:
    explicit TspxsreportForm(QObject* parent = nullptr);

    ReportLabel *QRLabel1, *QRLabel2, *QRLabel3, *QRLabel4, *QRLabel5;  // title, number, customer, date, receipt
    ReportLabel *QRLabel13, *QRLabel14, *QRLabel15, *QRLabel16, *QRLabel17, *QRLabel18;  // amounts, salesman, remark
};

extern TspxsreportForm* spxsreportForm;
