/*
 * Builds the controls analysis windows share and reopens their queries for a new period.
 */
#include "analysis/analysisforms.h"

#include "platform/chart.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

DBGrid* analysisGrid(const char* objectName, QWidget* parent) {
    auto* g = named(new DBGrid(parent), objectName);
    g->setRowSelect(true);
    return g;
}

DBChart* analysisChart(const char* objectName, QWidget* parent) {
    auto* c = named(new DBChart(parent), objectName);
    c->setTitleStyle(Qt::blue, true);
    return c;
}

void addPeriod(QHBoxLayout* row, QLabel* caption, DateEdit* from, QLabel* to, DateEdit* until) {
    if (caption) row->addWidget(caption);
    row->addWidget(from);
    row->addWidget(to);
    row->addWidget(until);
}

void openWithPeriod(Dataset* ds, const QVariantMap& params, const QVariantMap& more) {
    // The query is closed first so that it runs anew with the new values. Entries of more are set
    // after those of params, so a key present in both ends with the value from more.
    ds->close();
    for (auto it = params.begin(); it != params.end(); ++it) ds->setParam(it.key(), it.value());
    for (auto it = more.begin(); it != more.end(); ++it) ds->setParam(it.key(), it.value());
    ds->open();
}
