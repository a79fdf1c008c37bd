/*
 * Rounds money and converts dates and numbers between typed, stored and displayed text. Date
 * handling rests on parseDateTime, which accepts loose spellings but only real dates; the
 * canonical, stored and displayed forms are built from its result. compareDateTexts tries a
 * cheaper fixed-position reading first and parses only when that fails. The two roundings differ
 * on ties: roundMoney goes away from zero, while roundHalfEven goes to the even neighbour of a
 * value its caller has already scaled.
 */
#include "platform/values.h"

#include "platform/dberror.h"

#include <QRegularExpression>
#include <cmath>

namespace values {

// Infinities and NaN pass through unchanged.
double roundMoney(double v) {
    if (!std::isfinite(v)) return v;
    const double r = std::round(v * 10000.0) / 10000.0;
    // For example, -0.00001 scales to -0.1 and rounds to -0.0, which equals 0.0 and is replaced by
    // it.
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

QDateTime parseDateTime(const QString& text) {
    // One-digit parts are accepted and fractions of a second are matched but dropped: "2024/3/5
    // 7:08" gives 2024-03-05 07:08:00.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(?:\\.\\d+)?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only the shape; "2023-02-30" matches it and is turned away here.
    if (!d.isValid()) return {};
    QTime t(0, 0, 0);
    if (m.capturedLength(4) > 0) {
        t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
        if (!t.isValid()) return {};
    }
    return QDateTime(d, t);
}

bool isValidDateText(const QString& text) { return parseDateTime(text).isValid(); }

QVariant storedDate(const QString& text) {
    // Blank must be tested first, because canonicalDateTime answers blank and malformed text alike
    // with an empty string.
    if (text.trimmed().isEmpty()) return {};
    const QString canonical = canonicalDateTime(text);
    if (canonical.isEmpty()) throw DbError(QStringLiteral("日期格式不正确：") + text);
    return canonical;
}

QString canonicalDateTime(const QDateTime& dt) {
    return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString canonicalDateTime(const QString& text) { return canonicalDateTime(parseDateTime(text)); }

QString displayDateTime(const QString& stored) {
    const QDateTime dt = parseDateTime(stored);
    // Text that does not parse is shown as it is stored.
    if (!dt.isValid()) return stored;
    if (dt.time() == QTime(0, 0, 0)) return dt.toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString generalNumber(double v) {
    if (!std::isfinite(v)) return QString::number(v);
    if (v == 0.0) return QStringLiteral("0");
    QString s = QString::number(v, 'f', 4);  // four decimals at most, as money is stored
    // 12.5 is first "12.5000", then "12.5"; 1300 goes from "1300.0000" to "1300." and then "1300".
    // Stopping at the point keeps the zeros of the whole part.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    // Four fixed decimals cannot show very small values, so 0.00005 comes out as "5e-05"; from
    // 1e15 on, 15 significant digits are used too.
    if (std::fabs(v) < 0.0001 || std::fabs(v) >= 1e15) s = QString::number(v, 'g', 15);
    return s;
}

namespace {

// "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" holding a real date and time, as
// one number that orders like the time value (a date alone is midnight);
// -1 for any other spelling. Filters compare every row this way, so the
// stored form is read without building a QDateTime.
qint64 canonicalStamp(const QString& t) {
    // The length test also guarantees that the fixed positions read below exist.
    if (t.size() != 10 && t.size() != 19) return -1;
    auto num = [&t](int pos, int len, qint64* out) {
        qint64 v = 0;
        for (int i = pos; i < pos + len; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9') return false;
            v = v * 10 + (c - u'0');
        }
        *out = v;
        return true;
    };
    qint64 y, mo, d, h = 0, mi = 0, se = 0;
    if (t.at(4) != QLatin1Char('-') || t.at(7) != QLatin1Char('-') || !num(0, 4, &y) || !num(5, 2, &mo) ||
        !num(8, 2, &d) || !QDate::isValid(int(y), int(mo), int(d)))
        return -1;
    if (t.size() == 19 && (t.at(10) != QLatin1Char(' ') || t.at(13) != QLatin1Char(':') || t.at(16) != QLatin1Char(':') ||
                           !num(11, 2, &h) || !num(14, 2, &mi) || !num(17, 2, &se) || h > 23 || mi > 59 || se > 59))
        return -1;
    // Each part after the year takes two decimal digits, so numeric order is time order:
    // "2024-03-05" gives 20240305000000 and "2024-03-05 07:08:09" gives 20240305070809.
    return ((((y * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + se;
}

}  // namespace

int compareDateTexts(const QString& a, const QString& b) {
    const qint64 sa = canonicalStamp(a), sb = canonicalStamp(b);
    // Both texts need a stamp. "2024/3/5" has none, so the pair is parsed instead and still equals
    // "2024-03-05".
    if (sa >= 0 && sb >= 0) return sa < sb ? -1 : (sb < sa ? 1 : 0);
    const QDateTime da = parseDateTime(a);
    const QDateTime db = parseDateTime(b);
    if (da.isValid() && db.isValid()) return da < db ? -1 : (db < da ? 1 : 0);
    if (da.isValid()) return -1;
    if (db.isValid()) return 1;
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

double parseNumber(const QString& text, bool* ok) {
    static const QRegularExpression re(QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    const bool good = re.match(text).hasMatch();
    // 'ok' may be null; a bad text is then seen only as 0.0.
    if (ok) *ok = good;
    return good ? text.trimmed().toDouble() : 0.0;
}

}  // namespace values

namespace values {

// With 2 decimals, 212.5 gives 2.12 and 213.5 gives 2.14.
double roundHalfEven(long double scaled, int decimals) {
    long double div = 1.0L;
    for (int i = 0; i < decimals; ++i) div *= 10.0L;
    // nearbyintl follows the default rounding mode, which is to nearest, ties to even.
    const long double r = std::nearbyintl(scaled) / div;
    return r == 0.0L ? 0.0 : static_cast<double>(r);
}

// Rounding the difference to whole cents ignores floating-point noise: 0.004 counts as equal,
// 0.006 as different.
bool differInCents(double a, double b) { return std::llround((a - b) * 100.0) != 0; }

}  // namespace values
