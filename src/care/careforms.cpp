#include "care/careforms.h"

#include "core/mervantadm.h"
#include "platform/forms.h"
#include "platform/report.h"

#include <QComboBox>
#include <QToolButton>

void addSumLine(Report* report, const QStringList& sums, bool caption) {
    for (int c = 0; c < report->columnCount(); ++c) {
        // The sum is tested first: a summed first column shows its total instead of "合计：", even
        // with caption set.
        if (sums.contains(report->columnField(c))) report->setSum(c, report->columnField(c));
        else if (c == 0 && caption) report->setSummaryText(c, QStringLiteral("合计："));
        else if (c > 0) report->setSummaryText(c, QStringLiteral("----------"));
    }
}

void lostListReport(Report* report, ReportLabel*& label1, ReportLabel*& label2, const QString& title,
                    const QStringList& columns) {
    report->setCaption(title);
    label1 = report->addTitleLabel(QStringLiteral("QRLabel1"), title);
    label1->setFont(16, true);
    label2 = report->addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    for (const QString& c : columns) report->addColumn(c, c, c.contains(QStringLiteral("原因")) ? 160 : 80);
    addSumLine(report, {QStringLiteral("销售额"), QStringLiteral("欠款额")});
}
