#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Storage and display conventions shared by the whole program.
namespace values {

// Rounds to four decimals, as the stored currency type is exact to four.
double roundMoney(double v);
// Canonical stored text "yyyy-mm-dd hh:nn:ss" of a date or date/time text;
// an empty or invalid text gives an empty string.
QString canonicalDateTime(const QString& text);
QString canonicalDateTime(const QDateTime& dt);
// Parses "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss" (also with '/' separators).
QDateTime parseDateTime(const QString& text);
// What a date text is written as, for a parameter or a field: the canonical
// "yyyy-mm-dd hh:nn:ss" (a date alone at midnight), NULL when blank. Throws
// DbError for a text that is no date, so nothing is stored in a wrong form.
QVariant storedDate(const QString& text);
bool isValidDateText(const QString& text);
// "yyyy-mm-dd" for a midnight value, "yyyy-mm-dd hh:nn:ss" otherwise.
QString displayDateTime(const QString& stored);
// Shortest form of a number: "12.5", "1300", up to 15 significant digits.
QString generalNumber(double v);
// Compares two date/time texts by their time value (-1, 0, 1); a text that
// is not a date compares as text after every date.
int compareDateTexts(const QString& a, const QString& b);
// Parses a number typed in an edit; ok=false for "1.2.3" or "".
double parseNumber(const QString& text, bool* ok);

}  // namespace values

namespace values {

// Rounds 'scaled' (the value already multiplied by 10^decimals, in the order
// the rule multiplies) to a whole number, a half going to the even neighbour
// on the extended-precision value, and divides by 10^decimals: 2 for cents,
// 3 for thousandths, 0 for whole numbers.
double roundHalfEven(long double scaled, int decimals);
// Do two money values differ by half a cent or more?
bool differInCents(double a, double b);

}  // namespace values
