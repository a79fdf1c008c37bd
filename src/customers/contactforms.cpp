/*
 * Gives the contact windows a common frame and a way to fill their combo boxes, and lets their
 * editors update the customer page through the global mainForm. Without a main window the page
 * updates do nothing and PageCustomer returns its fallback.
 */
#include "customers/contactforms.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "platform/forms.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

QSplitter* frameListWindow(QDialog* window, QLayout* bar, QLayout* filters, QWidget* list,
                           QWidget* lower, int width, int height) {
    auto* splitter = named(new QSplitter(Qt::Vertical), "Splitter1");
    splitter->addWidget(list);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(bar);
    layout->addLayout(filters);
    layout->addWidget(splitter, 1);
    window->setFixedSize(width, height);
    return splitter;
}

void fillBox(QComboBox* box, const QString& sql) {
    // addQueryColumn appends, so old entries must go first.
    box->clear();
    addQueryColumn(box, mervantaDMForm->ADODS_list, sql);
}

void RefreshPageTab(int tab, const QString& customerNo) {
    if (!mainForm) return;
    DBGrid* const grids[8] = {mainForm->DBGrid1, mainForm->DBGrid2, mainForm->DBGrid3, mainForm->DBGrid4,
                              mainForm->DBGrid5, mainForm->DBGrid6, mainForm->DBGrid7, mainForm->DBGrid8};
    // Tabs count from 1 here: 3 picks grids[2], which is DBGrid3. Numbers outside 1 to 8 are
    // ignored.
    if (tab >= 1 && tab <= 8) mainForm->RefreshHubTab(grids[tab - 1], customerNo);
}

void SetPagePoints(int points) {
    if (mainForm) mainForm->Label30->setText(QString::number(points));
}

QString PageCustomer(const QString& fallback) {
    const QString shown = mainForm ? mainForm->Label22->text() : QString();
    return shown.isEmpty() ? fallback : shown;
}
