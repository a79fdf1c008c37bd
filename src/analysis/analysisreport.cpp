/*
 * Turns a layout description into a report: title band first, then columns, summary band and
 * finally the dataset. Null pointers in the description switch optional parts off, so one builder
 * serves differing layouts.
 */
#include "analysis/analysisreport.h"

ReportLabel* BuildAnalysisReport(Report* report, const AnalysisReportSpec& spec, Dataset* dataset,
                                 ReportLabel** title, ReportLabel** period) {
    const QString caption = QString::fromUtf8(spec.title);
    report->setObjectName(QString::fromUtf8(spec.objectName));
    report->setCaption(caption);
    report->setOrientation(QPageLayout::Portrait);
    report->setFramed(true);
    *title = report->addTitleLabel(QStringLiteral("QRLabel1"), caption);
    (*title)->setFont(16, true);
    *period = report->addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    // The title doubles as the field name when no field is given, so such a title must match a
    // dataset column exactly.
    for (const AnalysisReportColumn& c : spec.columns) {
        const QString t = QString::fromUtf8(c.title);
        report->addColumn(t, c.field ? QString::fromUtf8(c.field) : t, c.width);
    }
    ReportLabel* count = nullptr;
    if (spec.countLabel) {
        count = report->addSummaryLabel(QString::fromUtf8(spec.countLabel), QStringLiteral("记录数："));
        report->setCountLabel(count, 0);
    }
    if (spec.fixedText) report->setSummaryText(0, QString::fromUtf8(spec.fixedText));
    if (spec.secondText) report->setSummaryText(1, QString::fromUtf8(spec.secondText));
    // The dashes are set after the two fixed texts, so column 0 or 1 should not be listed here if
    // its fixed text is to stay.
    for (int col : spec.dashed) report->setSummaryText(col, QStringLiteral("------"));
    for (const char* field : spec.summed) report->addSum(QString::fromUtf8(field));
    report->setDataset(dataset);
    return count;
}

QString ReportPeriodText(const QString& start, const QString& end) {
    return QStringLiteral("日期：") + start + QStringLiteral(" 至 ") + end + QStringLiteral("  ");
}

QString ReportCountText(int count) { return QStringLiteral("记录数：") + QString::number(count); }
