/*
 * Presents payments and debts for a chosen period on two tabs: a summary by customer with the
 * current customer's entries below it, and a separate arrears list with dates of its own. The
 * three queries live in mervantaDMForm and are brought up to date by closing them, setting their
 * parameters and opening them again. The entries depend on the summary's current row, so the
 * summary is opened and positioned before the caption and the entries follow. Payments are entered
 * in xshkForm, which calls RefreshAfterPayment when it has saved, while deletions are carried out
 * and refreshed here.
 */
#include "sales/xshkgl.h"

#include "core/customerlist.h"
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
#include "platform/values.h"
#include "sales/khqkxxreport.h"
#include "sales/paymentrules.h"
#include "sales/xshk.h"
#include "sales/xshkreport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TxshkglForm* xshkglForm = nullptr;

namespace {

// Passed as the customer number when the summary has no current row, so that the entries query can
// still be opened and its grid laid out.
const QString kNoCustomer = QStringLiteral("XXXYYYZZZ");

// The parameters take effect on opening, hence the close first. The test is for a null string, not
// an empty one: leaving the argument out means the query has no khbh parameter, while an empty
// customer number is still passed on.
void openPeriod(Dataset* ds, DateEdit* from, DateEdit* to, const QString& customerNo = QString()) {
    ds->close();
    ds->setParam(QStringLiteral("time1"), values::storedDate(from->text()));
    ds->setParam(QStringLiteral("time2"), values::storedDate(to->text()));
    if (!customerNo.isNull()) ds->setParam(QStringLiteral("khbh"), customerNo);
    ds->open();
}

// Works on the rows the period query has returned. The old filter goes first, so a blank or
// all-space text ends with the full list instead of the previous search.
void searchByName(Dataset* ds, QLineEdit* edit) {
    ds->setFiltered(false);
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return;
    ds->setFilter(buildSearchFilter({QStringLiteral("客户名称")}, text));
    ds->setFiltered(true);
}

QString period(DateEdit* from, DateEdit* to) {
    return QStringLiteral("日期：") + from->text() + QStringLiteral(" 至 ") + to->text() + QStringLiteral("  ");
}

}  // namespace

TxshkglForm::TxshkglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xshkglForm"));
    setWindowTitle(QStringLiteral("销售回款管理"));
    setWindowFlags(kCloseOnlyDialog);
    TmervantaDMForm* dm = mervantaDMForm;

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("销售回款列表"));
    PageControl1->addTab(TabSheet2, QStringLiteral("客户欠款列表"));

    SpeedButton10 = toolButton(QStringLiteral("导出"), "SpeedButton10", TabSheet1);
    SpeedButton11 = toolButton(QStringLiteral("打印"), "SpeedButton11", TabSheet1);
    SpeedButton12 = toolButton(QStringLiteral("退出"), "SpeedButton12", TabSheet1);
    Label2 = named(new QLabel(QStringLiteral("客户信息模糊查询："), TabSheet1), "Label2");
    Edit1 = named(new QLineEdit(TabSheet1), "Edit1");
    Label3 = named(new QLabel(QStringLiteral("日期："), TabSheet1), "Label3");
    DateEdit1 = named(new DateEdit(TabSheet1), "DateEdit1");
    Label4 = named(new QLabel(QStringLiteral("至"), TabSheet1), "Label4");
    DateEdit2 = named(new DateEdit(TabSheet1), "DateEdit2");
    SpeedButton13 = toolButton(QStringLiteral("查询"), "SpeedButton13", TabSheet1);
    searchOnEnter(Edit1, SpeedButton13);
    auto* search1 = fieldRow(Label2, Edit1, {Label3, DateEdit1, Label4, DateEdit2, SpeedButton13});
    Splitter1 = named(new QSplitter(Qt::Vertical, TabSheet1), "Splitter1");
    // Has no parent until Splitter1 adopts it further down; being added first makes it the upper
    // pane.
    DBGrid1 = named(new DBGrid, "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(dm->ADOQ_xshklb);
    auto* bottom = new QWidget;
    Label1 = named(new QLabel(QStringLiteral("销售单信息"), bottom), "Label1");
    BitBtn1 = button(QStringLiteral("新增还款"), "BitBtn1", bottom);
    BitBtn2 = button(QStringLiteral("为销售单还款"), "BitBtn2", bottom);
    BitBtn3 = button(QStringLiteral("删除还款"), "BitBtn3", bottom);
    DBGrid2 = named(new DBGrid(bottom), "DBGrid2");
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataset(dm->ADOQ_xshkmx);
    auto* strip = new QHBoxLayout;
    strip->addWidget(Label1, 1);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) strip->addWidget(b);
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addLayout(strip);
    bl->addWidget(DBGrid2, 1);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(bottom);
    auto* page1 = new QVBoxLayout(TabSheet1);
    page1->addLayout(toolRow({SpeedButton10, SpeedButton11, SpeedButton12}));
    page1->addLayout(search1);
    page1->addWidget(Splitter1, 1);

    SpeedButton2 = toolButton(QStringLiteral("还款"), "SpeedButton2", TabSheet2);
    SpeedButton3 = toolButton(QStringLiteral("打印"), "SpeedButton3", TabSheet2);
    SpeedButton4 = toolButton(QStringLiteral("导出"), "SpeedButton4", TabSheet2);
    SpeedButton7 = toolButton(QStringLiteral("退出"), "SpeedButton7", TabSheet2);
    Label5 = named(new QLabel(QStringLiteral("客户信息模糊查询："), TabSheet2), "Label5");
    Edit2 = named(new QLineEdit(TabSheet2), "Edit2");
    Label6 = named(new QLabel(QStringLiteral("日期："), TabSheet2), "Label6");
    DateEdit3 = named(new DateEdit(TabSheet2), "DateEdit3");
    Label7 = named(new QLabel(QStringLiteral("至"), TabSheet2), "Label7");
    DateEdit4 = named(new DateEdit(TabSheet2), "DateEdit4");
    SpeedButton5 = toolButton(QStringLiteral("查询"), "SpeedButton5", TabSheet2);
    searchOnEnter(Edit2, SpeedButton5);
    DBGrid3 = named(new DBGrid(TabSheet2), "DBGrid3");
    DBGrid3->setRowSelect(true);
    DBGrid3->setDataset(dm->ADOQ_khqklb);
    auto* page2 = new QVBoxLayout(TabSheet2);
    page2->addLayout(toolRow({SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton7}));
    page2->addLayout(fieldRow(Label5, Edit2, {Label6, DateEdit3, Label7, DateEdit4, SpeedButton5}));
    page2->addWidget(DBGrid3, 1);

    (new QVBoxLayout(this))->addWidget(PageControl1);
    resize(900, 560);
    installEnterNavigation(this);

    connectClicks<TxshkglForm>(this, {
        {SpeedButton10, &TxshkglForm::SpeedButton10Click}, {SpeedButton11, &TxshkglForm::SpeedButton11Click},
        {SpeedButton12, &TxshkglForm::SpeedButton12Click}, {SpeedButton13, &TxshkglForm::SpeedButton13Click},
        {BitBtn1, &TxshkglForm::BitBtn1Click},             {BitBtn2, &TxshkglForm::BitBtn2Click},
        {BitBtn3, &TxshkglForm::BitBtn3Click},             {SpeedButton2, &TxshkglForm::SpeedButton2Click},
        {SpeedButton3, &TxshkglForm::SpeedButton3Click},   {SpeedButton4, &TxshkglForm::SpeedButton4Click},
        {SpeedButton5, &TxshkglForm::SpeedButton5Click},   {SpeedButton7, &TxshkglForm::SpeedButton7Click},
    });
    // A click in the summary reloads the lower grid, and a click in the lower grid only adjusts
    // the buttons.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid2, &QAbstractItemView::clicked, this, [this] { DBGrid2CellClick(); });
    // finished is emitted for both exit buttons and for the title bar's close button, so FormClose
    // needs no call of its own in the click handlers.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// The right is checked inside Prepare, so a false result just means that no window is shown.
void TmainForm::N12Click() {
    if (xshkglForm->Prepare()) dialogs::showModal(xshkglForm);
}

bool TxshkglForm::Prepare() {
    // The right guards the window on every way to it, the customer list's
    // button included.
    if (!CheckOperatorRight(QStringLiteral("销售回款管理"))) return false;
    Edit1->clear();
    Edit2->clear();
    const QDate today = appclock::today();
    // Both tabs start with the same period, from 30 days back up to today, but can be changed
    // separately afterwards.
    DateEdit1->setDate(today.addDays(-30));
    DateEdit3->setDate(today.addDays(-30));
    DateEdit2->setDate(today);
    DateEdit4->setDate(today);
    Label1->setText(QStringLiteral("销售单信息"));
    // A click on an entry in an earlier showing may have put a document number on this button and
    // disabled either one, so texts and states are set back.
    BitBtn2->setText(QStringLiteral("为销售单还款"));
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(true);
    // RefreshAfterPayment reopens the queries without touching their filters, so those of an
    // earlier search are lifted here, to match the search fields just cleared.
    mervantaDMForm->ADOQ_xshklb->setFiltered(false);
    mervantaDMForm->ADOQ_khqklb->setFiltered(false);
    RefreshAfterPayment();
    PageControl1->setCurrentIndex(0);
    return true;
}

// Leaves the choice of the row to the caller: most go to the first one, while a deletion looks for
// the customer it had.
void TxshkglForm::openSummary() {
    openPeriod(mervantaDMForm->ADOQ_xshklb, DateEdit1, DateEdit2);
    DBGrid1->layOut({-1, 150, 90, 90, 90, 90, 90, 90, 120});
}

// The general text is set first and stays when there is no current row, so the name of a former
// customer cannot remain.
void TxshkglForm::setSummaryCaption() {
    Dataset* s = mervantaDMForm->ADOQ_xshklb;
    Label1->setText(QStringLiteral("销售单信息"));
    if (s->active() && !s->isEmpty() && s->row() >= 0)
        Label1->setText(QStringLiteral("[") + s->asString(QStringLiteral("客户名称")) + QStringLiteral("]销售单信息"));
}

// Uses the summary's dates, so the entries below cover the same period as the row above.
void TxshkglForm::openDetail(const QString& customerNo) {
    openPeriod(mervantaDMForm->ADOQ_xshkmx, DateEdit1, DateEdit2, customerNo);
    DBGrid2->layOut({-1, 100, 140, 100, 70, 70, 70, 190, 70, -1, -1});
}

// The current row is checked before 客户编号 is read, because a search without a hit leaves the
// summary empty.
void TxshkglForm::openDetailForCurrent() {
    Dataset* s = mervantaDMForm->ADOQ_xshklb;
    openDetail(s->active() && !s->isEmpty() && s->row() >= 0 ? s->asString(QStringLiteral("客户编号")) : kNoCustomer);
}

// Depends on its own pair of dates and on no selected row, so it can be reopened independently of
// the first tab.
void TxshkglForm::openArrears() {
    openPeriod(mervantaDMForm->ADOQ_khqklb, DateEdit3, DateEdit4);
    DBGrid3->layOut({-1, 100, 140, 100, 80, 80, 80, 150, 80, -1});
}

// Reads all three lists again, as one payment can alter each of them. The order matters: first()
// settles the current customer, and the caption and the entries are then taken from that row.
// xshkForm calls this after saving in modes 1 and 2.
void TxshkglForm::RefreshAfterPayment() {
    openSummary();
    mervantaDMForm->ADOQ_xshklb->first();
    setSummaryCaption();
    openDetailForCurrent();
    openArrears();
}

// The filter comes after the reopening and before first(), so the row selected is a matching one.
// Without a match the caption falls back to its general text and the entries query gets
// kNoCustomer.
void TxshkglForm::SpeedButton13Click() {
    openSummary();
    searchByName(mervantaDMForm->ADOQ_xshklb, Edit1);
    mervantaDMForm->ADOQ_xshklb->first();
    setSummaryCaption();
    openDetailForCurrent();
}

void TxshkglForm::DBGrid1CellClick() {
    setSummaryCaption();
    openDetailForCurrent();
}

// Sets the two buttons by the kind of entry. 应收金额 500 with 欠款金额 200 can be paid but not deleted;
// 500 with 0 allows neither; 应收金额 0 marks an entry that can be deleted but not paid.
void TxshkglForm::DBGrid2CellClick() {
    Dataset* d = mervantaDMForm->ADOQ_xshkmx;
    if (!d->active() || d->isEmpty() || d->row() < 0) return;
    // Both are enabled first so that the tests below only need to disable; otherwise the state
    // left by the last entry would persist.
    BitBtn2->setEnabled(true);
    BitBtn3->setEnabled(true);
    BitBtn2->setText(QStringLiteral("为") + d->asString(QStringLiteral("销售单号")) + QStringLiteral("还款"));
    const double receivable = d->asFloat(QStringLiteral("应收金额"));
    if (receivable == 0 || d->asFloat(QStringLiteral("欠款金额")) == 0) BitBtn2->setEnabled(false);
    if (receivable != 0) BitBtn3->setEnabled(false);
}

// The button may be enabled before an entry has been clicked, so PrepareForDocument tests the row
// itself, and the dialog appears only if it accepts.
void TxshkglForm::BitBtn2Click() {
    if (xshkForm->PrepareForDocument(mervantaDMForm->ADOQ_xshkmx, 1)) dialogs::showModal(xshkForm);
}

// Reads the summary, not the entries, because a payment on account needs just the customer and
// must be possible when no entry exists.
void TxshkglForm::BitBtn1Click() {
    if (xshkForm->PrepareOnAccount(mervantaDMForm->ADOQ_xshklb, 2)) dialogs::showModal(xshkForm);
}

void TxshkglForm::BitBtn3Click() {
    TmervantaDMForm* dm = mervantaDMForm;
    Dataset* d = dm->ADOQ_xshkmx;
    // Repeats the condition of DBGrid2CellClick, since Prepare enables the button before any entry
    // has been clicked. Entries with an amount receivable are sales documents and are not deleted
    // here.
    if (!d->active() || d->isEmpty() || d->row() < 0 || d->asFloat(QStringLiteral("应收金额")) != 0) return;
    if (!dialogs::confirm(QStringLiteral("确定删除还款吗？"))) return;
    Dataset* s = dm->ADOQ_xshklb;
    // Has to be read before openSummary closes the query and the current row is lost.
    const QString customerNo = s->active() && !s->isEmpty() && s->row() >= 0 ? s->asString(QStringLiteral("客户编号")) : QString();
    if (!DeletePayment(dm, d)) return;
    // The summary read again, its customer kept, rather than patched on
    // screen; the arrears list follows the restored document.
    openSummary();
    // The customer may have dropped out of the summary with the deleted payment; locate then fails
    // and the first row is taken.
    if (customerNo.isEmpty() || !s->locate(QStringLiteral("客户编号"), customerNo)) s->first();
    setSummaryCaption();
    openDetailForCurrent();
    openArrears();
    ReloadCustomerList(dm);
}

void TxshkglForm::SpeedButton10Click() { exportGrid(this, mervantaDMForm->ADOQ_xshklb); }

// The report object is reused between printings, so its period and count are written anew before
// each preview.
void TxshkglForm::SpeedButton11Click() {
    xshkreportForm->QRLabel2->setText(period(DateEdit1, DateEdit2));
    xshkreportForm->QRLabel3->setText(QStringLiteral("记录数：") + QString::number(mervantaDMForm->ADOQ_xshklb->recordCount()));
    xshkreportForm->preview();
}

void TxshkglForm::SpeedButton12Click() { reject(); }

// No second grid hangs on this list, so unlike the search on the first tab nothing has to follow
// the filter.
void TxshkglForm::SpeedButton5Click() {
    openArrears();
    searchByName(mervantaDMForm->ADOQ_khqklb, Edit2);
}

// Arrears rows carry the fields PrepareForDocument reads, so a document can be paid from this tab
// too. Mode 1 makes xshkForm refresh this window after saving.
void TxshkglForm::SpeedButton2Click() {
    if (xshkForm->PrepareForDocument(mervantaDMForm->ADOQ_khqklb, 1)) dialogs::showModal(xshkForm);
}

void TxshkglForm::SpeedButton3Click() {
    khqkxxreportForm->QRLabel2->setText(period(DateEdit3, DateEdit4));
    khqkxxreportForm->QRLabel3->setText(QStringLiteral("记录数：") + QString::number(mervantaDMForm->ADOQ_khqklb->recordCount()));
    khqkxxreportForm->preview();
}

void TxshkglForm::SpeedButton4Click() { exportGrid(this, mervantaDMForm->ADOQ_khqklb); }

void TxshkglForm::SpeedButton7Click() { reject(); }

// The queries are shared and outlast the window, so filters are lifted before closing. The entries
// query gets no filter here and only needs to be closed.
void TxshkglForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    dm->ADOQ_xshklb->setFiltered(false);
    dm->ADOQ_khqklb->setFiltered(false);
    for (Dataset* ds : {dm->ADOQ_xshklb, dm->ADOQ_khqklb, dm->ADOQ_xshkmx}) ds->close();
}
