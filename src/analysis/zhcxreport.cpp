#include "analysis/zhcxreport.h"

#include "analysis/zhcx.h"

TzhcxreportForm* zhcxreportForm = nullptr;

// The caption of figure i, shared with the window.

TzhcxreportForm::TzhcxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("zhcxreportForm"));
    setCaption(QStringLiteral("综合查询报表"));
    setOrientation(QPageLayout::Portrait);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("综合查询"));
    QRLabel1->setFont(16, true);
    // A header row of three, then four rows of three: caption and value side by side.
    for (int i = 0; i < 15; ++i) {
        const qreal top = 14 + (i / 3) * 9, left = (i % 3) * 62;
        ReportLabel* caption = addTitleLabel(QStringLiteral("QRLabel%1").arg(i + 2), SummaryCaption(i), Qt::AlignRight);
        caption->setGeometryMm(QRectF(left, top, 24, 6));
        ReportLabel* value = addTitleLabel(QStringLiteral("QRLabel%1").arg(i + 17), QString(), Qt::AlignLeft);
        value->setGeometryMm(QRectF(left + 25, top, 36, 6));
        QRLabels << value;
    }
}

void TzhcxreportForm::SetFigures(const QStringList& texts) {
    for (int i = 0; i < QRLabels.size() && i < texts.size(); ++i) QRLabels[i]->setText(texts[i]);
}
