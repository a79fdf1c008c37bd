#pragma once
#include <QString>

class QComboBox;
class Report;
class ReportLabel;
class QWidget;

// Steps several care windows take alike, written once.

// The target box of a reminder or a schedule item: "全体人员", then every
// [员工姓名] of [员工信息] in the table's order; nothing chosen yet.
void fillTargetBox(QComboBox* box);
// Chooses the item that equals 'text' exactly; no choice when none does.
void chooseExact(QComboBox* box, const QString& text);
// The date line of the printed lists: "日期：" + d1 + " 至 " + d2 + "  ".
QString dateHeading(const QString& from, const QString& to);
// The summary line of a printed list: the sums of 'sums' under their
// columns, "合计：" under the first column when 'caption' is set (else it
// is left for a count label) and dashes under every other column.
void addSumLine(Report* report, const QStringList& sums, bool caption = true);
// The printed lost and stalled lists: the title (label1, bold 16), a line
// right of it (label2, empty), the columns (160 wide for a reason, else 80)
// and the sums of sales and arrears.
void lostListReport(Report* report, ReportLabel*& label1, ReportLabel*& label2, const QString& title,
                    const QStringList& columns);
