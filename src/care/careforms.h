#pragma once
#include "core/listforms.h"

#include <QString>

class Report;
class ReportLabel;
class QWidget;

// Steps several care windows take alike, written once (the target box and
// the date line they share with the customer windows are in core/listforms).
// The summary line of a printed list: the sums of 'sums' under their
// columns, "合计：" under the first column when 'caption' is set (else it
// is left for a count label) and dashes under every other column.
void addSumLine(Report* report, const QStringList& sums, bool caption = true);
// The printed lost and stalled lists: the title (label1, bold 16), a line
// right of it (label2, empty), the columns (160 wide for a reason, else 80)
// and the sums of sales and arrears.
void lostListReport(Report* report, ReportLabel*& label1, ReportLabel*& label2, const QString& title,
                    const QStringList& columns);
