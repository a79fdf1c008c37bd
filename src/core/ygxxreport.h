#pragma once
#include "platform/report.h"

// The printed staff list over ADODS_ygxx with its current filter: A4
// portrait, one boxed line per member of staff, no sums.
class TygxxreportForm : public Report {
    Q_OBJECT
public:
    explicit TygxxreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;  // title "员工信息"
};

extern TygxxreportForm* ygxxreportForm;
