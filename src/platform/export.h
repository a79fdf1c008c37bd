#pragma once
#include <QString>

class Dataset;
class QWidget;

// Writes the rows the dataset shows (through its filter), the field names as
// the first row; a name ending in ".csv" gives UTF-8 text with a BOM, any
// other an .xlsx workbook. Numbers stay numbers, dates are written as text;
// columns whose name contains "密码" are left out. In a .csv a text that
// begins with "=", "+", "-", "@", a tab or a carriage return and is not a
// plain number gets a leading apostrophe, so that no spreadsheet runs it as
// a formula. Throws DbError when the file cannot be written.
void exportDataset(Dataset* ds, const QString& path);

// The "导出" button: asks for the file, writes it and reports the outcome.
// False when the operator cancelled or the export failed.
bool exportGrid(QWidget* parent, Dataset* ds);
