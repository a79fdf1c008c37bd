#pragma once
#include <QString>

// A share as the analyses print it: num × 10000 ÷ den rounded to a whole
// number with halves to even, divided by 100, in the shortest decimal form,
// then "%": 1 of 3 → "33.33%", 1 of 8 → "12.5%", 1 of 4000 → "0.02%".
// A zero denominator gives "0%"; no text ever shows inf, NaN or an exponent.
QString PercentText(double num, double den);

class Database;
// Makes PercentText callable in SQL on the connection as percenttext(num, den)
// (NULL counts as 0), so a report table can be filled by one INSERT … SELECT.
void RegisterPercentTextFunction(Database& db);
