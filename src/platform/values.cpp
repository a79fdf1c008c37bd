#include "platform/values.h"

#include "platform/dberror.h"

#include <QRegularExpression>
#include <cmath>

namespace values {

double roundMoney(double v) {
    if (!std::isfinite(v)) return v;
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

QDateTime parseDateTime(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(?:\\.\\d+)?)?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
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
    if (!dt.isValid()) return stored;
    if (dt.time() == QTime(0, 0, 0)) return dt.toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString generalNumber(double v) {
    if (!std::isfinite(v)) return QString::number(v);
    if (v == 0.0) return QStringLiteral("0");
    QString s = QString::number(v, 'f', 4);  // four decimals at most, as money is stored
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    if (std::fabs(v) < 0.0001 || std::fabs(v) >= 1e15) s = QString::number(v, 'g', 15);
    return s;
}

int compareDateTexts(const QString& a, const QString& b) {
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
    if (ok) *ok = good;
    return good ? text.trimmed().toDouble() : 0.0;
}

}  // namespace values

namespace values {

double roundHalfEven(long double scaled, int decimals) {
    long double div = 1.0L;
    for (int i = 0; i < decimals; ++i) div *= 10.0L;
    // nearbyintl follows the default rounding mode, which is to nearest, ties to even.
    const long double r = std::nearbyintl(scaled) / div;
    return r == 0.0L ? 0.0 : static_cast<double>(r);
}

bool differInCents(double a, double b) { return std::llround((a - b) * 100.0) != 0; }

}  // namespace values
