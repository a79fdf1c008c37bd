/*
 * Converts typed dates into text bounds for SQL, where zero-padded dates sort as text in time
 * order. The form picks whole-day, month or year bounds, and text of another shape passes through
 * without an error.
 */
#include "analysis/periods.h"

namespace {

bool isDateText(const QString& t) {
    // The length check demands zero padding and the parse rejects days such as 2023-02-30.
    return t.size() == 10 && QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid();
}

}  // namespace

QString PeriodFirstBound(const QString& dateText) {
    return isDateText(dateText) ? dateText + QStringLiteral(" 00:00:00") : dateText;
}

QString PeriodLastBound(const QString& dateText) {
    return isDateText(dateText) ? dateText + QStringLiteral(" 23:59:59") : dateText;
}

QVariantMap PeriodParams(const AnalysisPeriod& period, PeriodForm form) {
    switch (form) {
    case PeriodForm::Month:
        // 2024-03-15 becomes 2024-03; left() returns a shorter text whole.
        return {{QStringLiteral("time1"), period.start.left(7)}, {QStringLiteral("time2"), period.end.left(7)}};
    case PeriodForm::Year:
        return {{QStringLiteral("time1"), period.start.left(4)}, {QStringLiteral("time2"), period.end.left(4)}};
    case PeriodForm::Date: break;
    }
    return {{QStringLiteral("time1"), PeriodFirstBound(period.start)},
            {QStringLiteral("time2"), PeriodLastBound(period.end)}};
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString WindowStart(const QDate& today, int days) { return DateText(today.addDays(-days)); }
