#pragma once
#include <QString>

class QComboBox;
class Report;
class ReportLabel;

// Steps the care and customer windows take alike, written once.

// The target box of a reminder or a schedule item: "全体人员", then every
// [员工姓名] of [员工信息] in the table's order; nothing chosen yet.
void fillTargetBox(QComboBox* box);
// Chooses the item that equals 'text' exactly; no choice when none does.
void chooseExact(QComboBox* box, const QString& text);
// The date line of the printed lists: "日期：" + d1 + " 至 " + d2 + "  ".
QString dateHeading(const QString& from, const QString& to);
// Previews a printed list with that date line in 'dateLine'.
void previewWithDates(Report* report, ReportLabel* dateLine, const QString& from, const QString& to);
