/*
 * Turns a ratio into percent text, and wraps the same routine as an SQLite function so that C++
 * and SQL give identical text. Registration must come before a statement using percenttext is
 * prepared on that connection.
 */
#include "analysis/percenttext.h"

#include "platform/database.h"
#include "platform/values.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>

QString PercentText(double num, double den) {
    // The sums are read at four decimals, so the share is taken on those.
    num = values::roundMoney(num);
    den = values::roundMoney(den);
    // Tested after rounding, so a denominator of 0.00001 also gives "0%".
    if (den == 0.0 || !std::isfinite(num) || !std::isfinite(den)) return QStringLiteral("0%");
    const double hundredths = std::nearbyint(num * 10000.0 / den);  // halves to even
    // Two finite inputs can still overflow in the product.
    if (!std::isfinite(hundredths)) return QStringLiteral("0%");
    return values::generalNumber(hundredths / 100.0) + QLatin1Char('%');
}

namespace {

void percentTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const double num = sqlite3_value_type(argv[0]) == SQLITE_NULL ? 0.0 : sqlite3_value_double(argv[0]);
    const double den = sqlite3_value_type(argv[1]) == SQLITE_NULL ? 0.0 : sqlite3_value_double(argv[1]);
    const QByteArray text = PercentText(num, den).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the local text is destroyed.
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

void RegisterPercentTextFunction(Database& db) {
    if (!db.isOpen()) return;
    db.defineFunction("percenttext", 2, percentTextFunction);
}
