/*
 * Runs the event list window in two stages: the date window goes to ADOQ_khsj as query parameters,
 * and the search text is then a filter over the rows fetched. The dataset's current row drives the
 * rest, namely the customer pane below, changing and deleting. Adding and changing are handed to
 * khsjForm with caller code 2. The window object is reused between openings, so the menu handler
 * resets the fields before showing it and FormClose releases the filter and the datasets
 * afterwards.
 */
#include "customers/khsjgl.h"

#include "core/customerdetail.h"
#include "core/listforms.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "customers/khsj.h"
#include "customers/khsjreport.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TkhsjglForm* khsjglForm = nullptr;

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");


}  // namespace

TkhsjglForm::TkhsjglForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("khsjglForm"));
    setWindowTitle(QStringLiteral("客户事件管理"));
    TmervantaDMForm* dm = mervantaDMForm;

    using W = TkhsjglForm;
    auto* bar = listToolBar<W>(this, this, {
        {SpeedButton1, "添加", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "修改", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "删除", "SpeedButton3", &W::SpeedButton3Click}, {SpeedButton4, "打印", "SpeedButton4", &W::SpeedButton4Click},
        {SpeedButton6, "导出", "SpeedButton6", &W::SpeedButton6Click}, {SpeedButton8, "退出", "SpeedButton8", &W::SpeedButton8Click}});

    Label1 = named(new QLabel(QStringLiteral("事件添加日期：")), "Label1");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label2 = named(new QLabel(QStringLiteral("至")), "Label2");
    DateEdit2 = named(new DateEdit, "DateEdit2");
    Label3 = named(new QLabel(QStringLiteral("输入客户信息或事件内容查询：")), "Label3");
    Edit1 = named(new QLineEdit, "Edit1");
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", this);
    searchOnEnter(Edit1, SpeedButton9);
    auto* search = searchRow({Label1, DateEdit1, Label2, DateEdit2, Label3, Edit1, SpeedButton9}, Edit1);

    DBGrid1 = named(new DBGrid, "DBGrid1");
    DBGrid1->setDataset(dm->ADOQ_khsj);
    Detail = new CustomerDetailPane(this);
    // The constructor itself never assigns PageControl1, yet frameListWindow needs it below, so
    // the pane has to share its widgets before that call.
    Detail->ShareWith(this);

    Splitter1 = frameListWindow(this, bar, search, DBGrid1, PageControl1, 792, 566);

    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    // QDialog emits finished for accept, reject and the title bar's close alike, so the datasets
    // are released whichever way the user leaves.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// Nothing is touched until the right is granted. The window starts at 30 days back, so on 31 March
// it runs from 1 March to 31 March. No filter is reset here, because FormClose has already
// switched it off.
void TmainForm::N11Click() {
    if (!CheckOperatorRight(QStringLiteral("客户事件管理"))) return;
    TkhsjglForm* w = khsjglForm;
    const QDate today = appclock::today();
    w->DateEdit1->setDate(today.addDays(-30));
    w->DateEdit2->setDate(today);
    w->Edit1->clear();
    w->OpenEvents(today.addDays(-30).toString(kDateFormat), today.toString(kDateFormat));
    w->ShowEventCustomerDetail();
    w->PageControl1->setCurrentIndex(0);
    dialogs::showModal(w);
}

void TkhsjglForm::OpenEvents(const QString& from, const QString& to) {
    Dataset* events = mervantaDMForm->ADOQ_khsj;
    // The query has to run again to pick up the new bounds, hence close, set both parameters,
    // open.
    events->close();
    events->setParam(QStringLiteral("time1"), values::storedDate(from));
    events->setParam(QStringLiteral("time2"), values::storedDate(to));
    events->open();
    DBGrid1->layOut({-1, -1, 150, 100, 100, 280, 100});
}

void TkhsjglForm::ShowEventCustomerDetail() {
    Detail->ClearLabels();
    Dataset* events = mervantaDMForm->ADOQ_khsj;
    // A closed dataset, an empty one and one without a current row all count as no customer; the
    // order of the tests keeps row() from being asked of a closed dataset.
    const bool rows = events->active() && !events->isEmpty() && events->row() >= 0;
    Detail->ShowCustomer(rows ? events->asString(QStringLiteral("客户编号")) : QString(), rows);
    layOutDetailGrids();
}

void TkhsjglForm::layOutDetailGrids() {
    // The event list's own widths over the pane's.
    DBGrid2->layOut({82, 100, 100, 140, 100, 200});
    DBGrid3->layOut({-1, -1, -1, 80, 120, 150, 80, 80, 50, 80, -1, 80, -1});
}

void TkhsjglForm::SpeedButton9Click() {
    Dataset* events = mervantaDMForm->ADOQ_khsj;
    OpenEvents(DateEdit1->text(), DateEdit2->text());
    // The old filter goes first, so an empty search shows the whole date window. Text of blanks
    // alone is trimmed to nothing and counts as empty.
    events->setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty()) {
        events->setFilter(buildSearchFilter(
            {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("内容")}, text));
        events->setFiltered(true);
    }
    DBGrid1->layOut({-1, -1, 150, 100, 100, 280, 100});
    // Filtering can leave a different current row, or none, so the pane is refreshed after the
    // filter and not before.
    ShowEventCustomerDetail();
}

void TkhsjglForm::DBGrid1CellClick() { ShowEventCustomerDetail(); }

void TkhsjglForm::SpeedButton1Click() {
    // The same right guards the action on the customer page.
    if (!CheckOperatorRight(QStringLiteral("添加客户事件"))) return;
    // The list suggests no customer for a new event; number and name stay empty until the user
    // picks one in khsjForm.
    khsjForm->PrepareAdd(2, QString(), QString());
    dialogs::showModal(khsjForm);
}

void TkhsjglForm::SpeedButton2Click() {
    if (!CheckOperatorRight(QStringLiteral("修改客户事件"))) return;
    Dataset* events = mervantaDMForm->ADOQ_khsj;
    if (!events->active() || events->isEmpty() || events->row() < 0) return;
    // The dataset itself goes along, since type, date and content are read from its current row;
    // that row must not move before PrepareModify has run.
    khsjForm->PrepareModify(2, events->asString(QStringLiteral("客户编号")),
                            events->asString(QStringLiteral("客户名称")), events);
    dialogs::showModal(khsjForm);
}

// Going through the button's handler keeps the right check and the row check for double clicks
// too.
void TkhsjglForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TkhsjglForm::SpeedButton3Click() {
    if (!CheckOperatorRight(QStringLiteral("删除客户事件"))) return;
    Dataset* events = mervantaDMForm->ADOQ_khsj;
    if (!events->active() || events->isEmpty() || events->row() < 0) return;
    if (!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？"))) return;
    // Acts on the current row, which is why the row check above comes before the question.
    events->remove();
}

void TkhsjglForm::SpeedButton4Click() {
    previewWithDates(khsjreportForm, khsjreportForm->QRLabel2, DateEdit1->text(), DateEdit2->text());
}

void TkhsjglForm::SpeedButton6Click() { exportGrid(this, mervantaDMForm->ADOQ_khsj); }

void TkhsjglForm::SpeedButton8Click() { reject(); }

void TkhsjglForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    // OpenEvents leaves the filter as it is, so a filter left on here would hide rows at the next
    // opening while the search field is empty.
    dm->ADOQ_khsj->setFiltered(false);
    dm->ADOQ_khsj->close();
    dm->ADOQ_khlxrxx->close();
    dm->ADOQ_khlxfk->close();
}
