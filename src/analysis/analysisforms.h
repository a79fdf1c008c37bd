#pragma once
// Controls the analysis windows build alike: their flat text buttons, the
// period row, the grids' whole-row set-up and their charts' look.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class DBChart;
class DBGrid;
class DateEdit;
class QLabel;
class QHBoxLayout;
class QWidget;

// A named grid selecting whole rows.
DBGrid* analysisGrid(const char* objectName, QWidget* parent);
// A named chart: title in bold blue, legend at the bottom.
DBChart* analysisChart(const char* objectName, QWidget* parent);
// "caption" from "至" to: the period row of a page, appended to 'row'.
void addPeriod(QHBoxLayout* row, QLabel* caption, DateEdit* from, QLabel* to, DateEdit* until);

class Dataset;
// Closes and opens a query with the period's parameters and any others.
void openWithPeriod(Dataset* ds, const QVariantMap& params, const QVariantMap& more = {});
