/*
 * Shows operators and their rights as a master and detail pair over two datasets of the data
 * module. Prepare opens the operators and the first one's rights; a click on another operator
 * reopens ADOQ_czqx with that name as its parameter, and a click on a right flips and posts it.
 * Prepare has to run before the window is shown, and FormClose posts what is pending and closes
 * both datasets.
 */
#include "core/czsz.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>

TczszForm* czszForm = nullptr;

namespace {
const QString kRightField = QStringLiteral("操作权限");
}  // namespace

TczszForm::TczszForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("czszForm"));
    setWindowTitle(QStringLiteral("操作人员权限设置"));

    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid2 = named(new DBGrid(this), "DBGrid2");
    DBGrid1->setRowSelect(false);
    DBGrid2->setRowSelect(false);
    SavedGridOptions = DBGrid2->editTriggers();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 0);
    layout->addWidget(DBGrid2, 1);
    DBGrid1->setFixedWidth(130);
    setFixedSize(540, 440);

    DBGrid1->setDataset(mervantaDMForm->ADODS_gzry);
    DBGrid2->setDataset(mervantaDMForm->ADOQ_czqx);

    connect(DBGrid1, &DBGrid::cellClicked, this, [this](int, int col) { DBGrid1CellClick(col); });
    connect(DBGrid2, &DBGrid::cellClicked, this, [this](int, int col) { DBGrid2CellClick(col); });
    // Column enter and exit are derived from changes of the current cell; a move within one column
    // does nothing. Exit has to run before enter: between two yes/no columns the reverse order
    // would save NoEditTriggers as the value to restore, and the grid would stay locked
    // afterwards. QAbstractItemView::setModel installs a new selection model, so this connection
    // serves just the one present now.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                const int col = now.isValid() ? now.column() : -1;
                if (col == m_rightsColumn) return;
                if (isYesNoColumn(m_rightsColumn)) DBGrid2ColExit();
                m_rightsColumn = col;
                if (isYesNoColumn(col)) DBGrid2ColEnter();
            });
    // QDialog emits finished on accept, reject and the title bar's close alike, so the datasets
    // are closed whichever way the window ends.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N27Click() {
    if (!CheckOperatorRight(QStringLiteral("操作权限"))) return;
    czszForm->Prepare();
    dialogs::showModal(czszForm);
}

void TczszForm::Prepare() {
    Dataset* operators = mervantaDMForm->ADODS_gzry;
    operators->close();
    operators->open();
    operators->first();
    // Without operators kSentinel stands in for the name, so the rights query still opens and its
    // grid is laid out as usual.
    openRights(operators->isEmpty() ? kSentinel : operators->asString(QStringLiteral("操作人员")));
}

void TczszForm::openRights(const QString& operatorName) {
    Dataset* rights = mervantaDMForm->ADOQ_czqx;
    rights->close();
    rights->setParam(QStringLiteral("czry"), operatorName);
    rights->open();
    LayOutGrids();
}

void TczszForm::LayOutGrids() {
    // A width of -1 hides the column, here the first one of the rights.
    DBGrid2->layOut({-1, 120, 140, 86});
    DBGrid1->layOut({100});
}

bool TczszForm::isYesNoColumn(int column) const {
    // Column -1 means that no cell is current, so it is turned away before the model is asked.
    return column >= 0 && DBGrid2->datasetModel()->isCheckColumn(column);
}

void TczszForm::DBGrid1CellClick(int) {
    Dataset* operators = mervantaDMForm->ADODS_gzry;
    if (!operators->active() || operators->isEmpty()) return;
    Dataset* rights = mervantaDMForm->ADOQ_czqx;
    // A pending change is posted while its own operator's rights are still open, because
    // openRights closes the dataset.
    if (rights->state() == Dataset::State::Edit || rights->state() == Dataset::State::Insert) rights->post();
    openRights(operators->asString(QStringLiteral("操作人员")));
}

void TczszForm::DBGrid2CellClick(int column) {
    Dataset* rights = mervantaDMForm->ADOQ_czqx;
    // Clicks in the other columns change nothing; just the right itself is a switch.
    if (column != rights->fieldIndex(kRightField)) return;
    if (!rights->active() || rights->isEmpty() || rights->row() < 0) return;
    rights->edit();
    rights->setField(kRightField, !rights->asBool(kRightField));
    rights->post();
}

// The grid is never edited in place; a right changes only by a click.
void TczszForm::DBGrid2ColEnter() {
    SavedGridOptions = DBGrid2->editTriggers();
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TczszForm::DBGrid2ColExit() { DBGrid2->setEditTriggers(SavedGridOptions); }

void TczszForm::FormClose() {
    Dataset* rights = mervantaDMForm->ADOQ_czqx;
    if (rights->active() && (rights->state() == Dataset::State::Edit || rights->state() == Dataset::State::Insert))
        rights->post();
    rights->close();
    mervantaDMForm->ADODS_gzry->close();
}
