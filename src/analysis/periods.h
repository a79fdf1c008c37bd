#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>

// The period of an analysis: two "yyyy-mm-dd" texts from the window's date
// edits, turned into the parameters time1 and time2 its statements take.
enum class PeriodForm {
    Date,   // whole days: the first day from 00:00:00, the last day up to 23:59:59
    Month,  // the first 7 characters, "yyyy-mm", compared with a month column
    Year,   // the first 4 characters, "yyyy", compared with a year column
};

struct AnalysisPeriod {
    QString start;  // "yyyy-mm-dd" as typed
    QString end;
    bool isEmpty() const { return start.isEmpty() && end.isEmpty(); }
    bool operator==(const AnalysisPeriod&) const = default;
};

// Stored dates carry a time of day ("yyyy-mm-dd hh:nn:ss"), so a date form
// bound runs over the whole day; a text that is no "yyyy-mm-dd" is passed on
// unchanged, as the windows do not check their dates.
QString PeriodFirstBound(const QString& dateText);
QString PeriodLastBound(const QString& dateText);

// {time1, time2} of a period in the given form.
QVariantMap PeriodParams(const AnalysisPeriod& period, PeriodForm form = PeriodForm::Date);
inline QVariantMap PeriodParams(const QString& start, const QString& end, PeriodForm form = PeriodForm::Date) {
    return PeriodParams(AnalysisPeriod{start, end}, form);
}

// "yyyy-mm-dd" of a date, and the start of a default window 'days' before today.
QString DateText(const QDate& date);
QString WindowStart(const QDate& today, int days);
