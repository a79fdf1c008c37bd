#include "analysis/percenttext.h"

#include "platform/values.h"

#include <cmath>

QString PercentText(double num, double den) {
    // The sums are read at four decimals, so the share is taken on those.
    num = values::roundMoney(num);
    den = values::roundMoney(den);
    if (den == 0.0 || !std::isfinite(num) || !std::isfinite(den)) return QStringLiteral("0%");
    const double hundredths = std::nearbyint(num * 10000.0 / den);  // halves to even
    if (!std::isfinite(hundredths)) return QStringLiteral("0%");
    return values::generalNumber(hundredths / 100.0) + QLatin1Char('%');
}
