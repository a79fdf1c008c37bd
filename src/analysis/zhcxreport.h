#pragma once
#include "platform/report.h"

#include <QList>
#include <QStringList>

// "综合查询报表": the business summary on one page: the title, then the
// fifteen captions with their values in the window's arrangement.
class TzhcxreportForm : public Report {
    Q_OBJECT
public:
    explicit TzhcxreportForm(QObject* parent = nullptr);

    ReportLabel* QRLabel1;           // "综合查询"
    QList<ReportLabel*> QRLabels;    // QRLabel17 to QRLabel31, the values

    // Copies the window's Label18 to Label32 into QRLabel17 to QRLabel31.
    void SetFigures(const QStringList& texts);
};

extern TzhcxreportForm* zhcxreportForm;
