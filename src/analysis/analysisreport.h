#pragma once
#include "platform/report.h"

#include <QList>
#include <QString>
#include <initializer_list>

class Dataset;

// What the analysis report layouts differ in; they share the rest: A4
// portrait, the title in 16-point bold, QRLabel2 (the period) at the right
// of the title band, boxed 9-point rows, the summary band once at the end.
struct AnalysisReportColumn {
    const char* title;
    const char* field;  // nullptr: the title names the field
    qreal width;
};

struct AnalysisReportSpec {
    const char* objectName;
    const char* title;
    std::initializer_list<AnalysisReportColumn> columns;
    const char* countLabel;  // the record-count label's name, or nullptr
    const char* fixedText;   // a fixed text under the first column ("合计栏："), or nullptr
    std::initializer_list<int> dashed;           // columns with "------" in the summary
    std::initializer_list<const char*> summed;   // fields summed in the summary
    const char* secondText = nullptr;  // a fixed text under the second column ("--------"), or nullptr
};

// Builds the layout; returns the record-count label (nullptr when none).
ReportLabel* BuildAnalysisReport(Report* report, const AnalysisReportSpec& spec, Dataset* dataset,
                                 ReportLabel** title, ReportLabel** period);

// "日期：" + start + " 至 " + end + "  ", the period line of every analysis print.
QString ReportPeriodText(const QString& start, const QString& end);
// "记录数：" + count.
QString ReportCountText(int count);
