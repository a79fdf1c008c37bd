/*
 * Runs the contract window, from the menu handler that presets the dates to the buttons that add,
 * change, delete, print and export. The list handlers share one dataset of the data module,
 * ADOQ_khht, which the grid also shows. The two date boxes decide its rows as query parameters,
 * while the text search is a filter laid over them. Closing the window drops that filter and
 * closes the dataset.
 */
#include "care/wdhtgl.h"

#include "care/careforms.h"
#include "care/htxx.h"
#include "care/khhtreport.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TwdhtglForm* wdhtglForm = nullptr;

TwdhtglForm::TwdhtglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wdhtglForm"));
    setWindowTitle(QStringLiteral("文档合同管理"));
    setWindowFlags(kCloseOnlyDialog);
    resize(892, 566);

    using W = TwdhtglForm;
    auto* bar = listToolBar<W>(this, this, {
        {SpeedButton1, "添加", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "修改", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "删除", "SpeedButton3", &W::SpeedButton3Click}, {SpeedButton4, "打印", "SpeedButton4", &W::SpeedButton4Click},
        {SpeedButton5, "导出", "SpeedButton5", &W::SpeedButton5Click}, {SpeedButton6, "退出", "SpeedButton6", &W::SpeedButton6Click}});

    dateSearchControls(this, Edit1, "Edit1", DateEdit1, "DateEdit1", DateEdit2, "DateEdit2");
    SpeedButton7 = toolButton(QStringLiteral("查询"), "SpeedButton7", this);
    searchOnEnter(Edit1, SpeedButton7);
    auto* query = searchRow({caption(QStringLiteral("输入合同或客户相关信息查询："), this), Edit1,
                             caption(QStringLiteral("日期："), this), DateEdit1, caption(QStringLiteral("至"), this),
                             DateEdit2, SpeedButton7},
                            Edit1);

    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setDataset(mervantaDMForm->ADOQ_khht);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(query);
    layout->addWidget(DBGrid1, 1);

    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// Sets the dates before ReopenList, which reads its parameters from the boxes. With today at 31
// March they start as 1 March and 31 March. Without the right nothing is opened.
void TmainForm::N14Click() {
    if (!CheckOperatorRight(QStringLiteral("文档合同管理"))) return;
    TwdhtglForm* w = wdhtglForm;
    const QDate today = appclock::today();
    w->DateEdit1->setDate(today.addDays(-30));
    w->DateEdit2->setDate(today);
    w->Edit1->clear();
    w->ReopenList();
    dialogs::showModal(w);
}

// Widths go by position, so they must follow the query's column order given below; -1 hides a
// column, here the two number columns.
void TwdhtglForm::LayOutContractGrid(DBGrid* grid, int pathWidth) {
    // 编号, 合同日期, 合同名称, 说明, 客户编号, 客户名称, 存放路径, 合同金额, 已结金额, 业务员, 完成情况
    grid->layOut({-1, 70, 90, 100, -1, 100, pathWidth, 65, 65, 65, 65});
}

void TwdhtglForm::ReopenList() {
    Dataset* list = mervantaDMForm->ADOQ_khht;
    list->close();
    list->setParam(QStringLiteral("time1"), DateEdit1->text());
    list->setParam(QStringLiteral("time2"), DateEdit2->text());
    list->open();
    LayOutContractGrid(DBGrid1);
}

// Reopens first so that changed dates count too, then turns the old filter off, because reopening
// keeps it. Empty or blank text ends there, with the whole date window listed.
void TwdhtglForm::SpeedButton7Click() {
    ReopenList();
    Dataset* list = mervantaDMForm->ADOQ_khht;
    list->setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty()) return;
    list->setFilter(buildSearchFilter(
        {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("合同名称"), QStringLiteral("说明")}, text));
    list->setFiltered(true);
}

void TwdhtglForm::SpeedButton1Click() {
    if (!CheckOperatorRight(QStringLiteral("添加合同文档"))) return;
    htxxForm->PrepareAdd(2);
    dialogs::showModal(htxxForm);
}

// PrepareModify works from the open list, so a closed or empty one ends here before the right is
// even checked. Double clicks take this path too.
void TwdhtglForm::SpeedButton2Click() {
    Dataset* list = mervantaDMForm->ADOQ_khht;
    if (!list->active() || list->isEmpty()) return;
    if (!CheckOperatorRight(QStringLiteral("修改合同文档"))) return;
    htxxForm->PrepareModify(2, list);
    dialogs::showModal(htxxForm);
}

void TwdhtglForm::DBGrid1DblClick() { SpeedButton2Click(); }

// Row, right and confirmation are tested in that order, and failing one of them leaves the
// contract in place.
void TwdhtglForm::SpeedButton3Click() {
    Dataset* list = mervantaDMForm->ADOQ_khht;
    if (!list->active() || list->isEmpty()) return;
    if (!CheckOperatorRight(QStringLiteral("删除合同文档"))) return;
    if (!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？"))) return;
    list->remove();
}

void TwdhtglForm::SpeedButton4Click() {
    previewWithDates(khhtreportForm, khhtreportForm->QRLabel2, DateEdit1->text(), DateEdit2->text());
}

void TwdhtglForm::SpeedButton5Click() { exportGrid(this, mervantaDMForm->ADOQ_khht); }

void TwdhtglForm::SpeedButton6Click() { reject(); }

// Runs on each way out, as QDialog emits finished for accept, reject and the title bar's close
// button. The dataset outlives the window, and N14Click clears only the search box, so a filter
// left on would narrow the next opening.
void TwdhtglForm::FormClose() {
    Dataset* list = mervantaDMForm->ADOQ_khht;
    list->setFiltered(false);
    list->close();
}
