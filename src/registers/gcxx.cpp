/*
 * Shows the project list in a modal dialog, where rows can be searched by date range and text,
 * added, changed, deleted, printed and exported. The grid, the buttons and the report caption work
 * on one shared dataset, ADOQ_gcxx of mervantaDMForm, so that object must exist before the dialog
 * is constructed. N42Click opens the dataset before showing the dialog, a search opens it again,
 * and the dialog's finished signal closes it. Adding and changing are handed to gcxxsForm, which
 * is prepared first and then shown.
 */
#include "registers/gcxx.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "registers/gcxxreport.h"
#include "registers/gcxxs.h"
#include "registers/projectrecords.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Used by N42Click without a null test, so the form must be created before that handler can run.
TgcxxForm* gcxxForm = nullptr;

TgcxxForm::TgcxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gcxxForm"));
    setWindowTitle(QStringLiteral("工程信息"));

    using W = TgcxxForm;
    auto* toolbar = listToolBar<W>(this, this, {
        {SpeedButton1, "添加", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "修改", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "删除", "SpeedButton3", &W::SpeedButton3Click}, {SpeedButton4, "打印", "SpeedButton4", &W::SpeedButton4Click},
        {SpeedButton6, "导出", "SpeedButton6", &W::SpeedButton6Click}, {SpeedButton8, "退出", "SpeedButton8", &W::SpeedButton8Click}});

    Label1 = named(new QLabel(QStringLiteral("登记日期："), this), "Label1");
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    Label2 = named(new QLabel(QStringLiteral("至"), this), "Label2");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    Label3 = named(new QLabel(QStringLiteral("工程信息模糊查询："), this), "Label3");
    Edit1 = named(new QLineEdit(this), "Edit1");
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", this);
    auto* search = searchRow({Label1, DateEdit1, Label2, DateEdit2, Label3, Edit1, SpeedButton9}, Edit1);
    searchOnEnter(Edit1, SpeedButton9);
    // Positions count from zero, so the 12 pixels go in before the fifth item, parting the date
    // range from the text search.
    search->insertSpacing(4, 12);

    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(mervantaDMForm->ADOQ_gcxx);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    resize(900, 520);

    connectClicks<TgcxxForm>(this, {{SpeedButton9, &TgcxxForm::SpeedButton9Click}});
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // QDialog emits finished however the dialog is ended, by SpeedButton8 or by the window's close
    // button, so the clean-up sits here and not in the button's handler.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N42Click() {
    if (!CheckOperatorRight(QStringLiteral("工程信息"))) return;
    const QDate today = appclock::today();
    const QString from = FirstOfMonth(today);
    const QString to = today.toString(QStringLiteral("yyyy-MM-dd"));
    OpenProjectList(mervantaDMForm, from, to);
    gcxxForm->LayOutGrid();
    // The edits get the same range the list was just opened with, so a search without changes
    // covers the same dates: on 17 May, the 1st to the 17th.
    gcxxForm->DateEdit1->setText(from);
    gcxxForm->DateEdit2->setText(to);
    gcxxForm->Edit1->clear();
    dialogs::showModal(gcxxForm);
}

void TgcxxForm::LayOutGrid() {
    // By position: [编号] and [工程简介] hidden, then the widths of the list.
    QList<int> widths = {-1, 70, 120, 150, -1, 100, 100};
    // The list must stay in step with the query's column order: 7 widths above, 11 here for
    // columns 7 to 17, 3 for 18 to 20 and 6 for 21 to 26, 27 in all.
    for (int col = 7; col <= 17; ++col) widths << 70;
    widths << 80 << 70 << 80;
    for (int col = 21; col <= 26; ++col) widths << 70;
    DBGrid1->layOut(widths);
}

void TgcxxForm::SpeedButton1Click() {
    gcxxsForm->PrepareAdd();
    dialogs::showModal(gcxxsForm);
}

void TgcxxForm::SpeedButton2Click() {
    // A false result means there is nothing to edit, and the dialog stays shut.
    if (!gcxxsForm->PrepareModify()) return;
    dialogs::showModal(gcxxsForm);
}

void TgcxxForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TgcxxForm::SpeedButton3Click() {
    Dataset* list = mervantaDMForm->ADOQ_gcxx;
    // Tested before the question, so the user is never asked to confirm a deletion with no row to
    // delete.
    if (!list->active() || list->isEmpty()) return;
    if (!dialogs::confirm(QStringLiteral("确定删除该工程信息吗？"))) return;
    list->remove();
}

void TgcxxForm::SpeedButton4Click() {
    Dataset* list = mervantaDMForm->ADOQ_gcxx;
    if (!list->active()) return;
    gcxxreportForm->QRLabel2->setText(QStringLiteral("日期：") + DateEdit1->text() + QStringLiteral(" 至 ") +
                                      DateEdit2->text() + QStringLiteral("  "));
    gcxxreportForm->QRLabel11->setText(QStringLiteral("记录数：") + QString::number(list->recordCount()));
    gcxxreportForm->preview();
}

void TgcxxForm::SpeedButton6Click() { exportGrid(this, mervantaDMForm->ADOQ_gcxx); }

void TgcxxForm::SpeedButton8Click() { reject(); }

void TgcxxForm::SpeedButton9Click() {
    OpenProjectList(mervantaDMForm, DateEdit1->text(), DateEdit2->text());
    // The text search works on the opened list, so it follows the reload; the widths are then laid
    // out anew, as after every opening here.
    applySearch(mervantaDMForm->ADOQ_gcxx, ProjectSearchColumns(), Edit1->text());
    LayOutGrid();
}

void TgcxxForm::FormClose() {
    Dataset* list = mervantaDMForm->ADOQ_gcxx;
    // The dataset outlives the dialog, so the search filter is switched off to keep it from
    // narrowing the next opening, which starts with an empty Edit1.
    list->setFiltered(false);
    list->close();
}
