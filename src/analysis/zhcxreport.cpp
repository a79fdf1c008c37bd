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
    // A header row of three, then four rows of three: caption and value side
    // by side. The header row's first value is the period ("… 至 …"), two
    // dates long: it takes 20 mm from the two single dates or names beside it.
    constexpr qreal kHeaderValues[3] = {56, 26, 26};
    for (int i = 0; i < 15; ++i) {
        const qreal top = 14 + (i / 3) * 9;
        const int col = i % 3;
        const qreal width = i < 3 ? kHeaderValues[col] : 36;
        qreal left = col * 62;
        if (i < 3)
            for (int c = 0; c < col; ++c) left += kHeaderValues[c] - 36;
        ReportLabel* caption = addTitleLabel(QStringLiteral("QRLabel%1").arg(i + 2), SummaryCaption(i), Qt::AlignRight);
        caption->setGeometryMm(QRectF(left, top, 24, 6));
        ReportLabel* value = addTitleLabel(QStringLiteral("QRLabel%1").arg(i + 17), QString(), Qt::AlignLeft);
        value->setGeometryMm(QRectF(left + 25, top, width, 6));
        QRLabels << value;
    }
}

void TzhcxreportForm::SetFigures(const QStringList& texts) {
    for (int i = 0; i < QRLabels.size() && i < texts.size(); ++i) QRLabels[i]->setText(texts[i]);
}
