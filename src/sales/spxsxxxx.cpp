/*
 * Lists the sales documents and payments of a period with the lines of the selected one, and
 * starts payments, returns, deletion, printing and export from there. The selection is not copied
 * into the form: commands on a document read the current row of the shared dataset ADOQ_spxsxxxx
 * when they run. Prepare or PrepareForCustomer must run before the window is shown, since they set
 * the dates that openList binds and open both datasets. openList reads the period again, and
 * showCurrent brings the caption and the lines into step with the current row. Kind, search and
 * customer restrictions are all filters on that one dataset, and FormClose switches them off.
 */
#include "sales/spxsxxxx.h"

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
#include "sales/spthxx.h"
#include "sales/spxs.h"
#include "sales/spxsxxxxreport.h"
#include "sales/xshk.h"

#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TspxsxxxxForm* spxsxxxxForm = nullptr;

namespace {

const QString kRestingCaption = QStringLiteral("    相关销售单据的详细销售信息");
// Bound as the sale number when there are no lines to show. The query still opens, so the lower
// grid has its columns, and it stays empty as long as no sale carries this number.
const QString kNoDocument = QStringLiteral("XXXYYYZZZ");

Dataset* list() { return mervantaDMForm->ADOQ_spxsxxxx; }

// The order matters: emptiness and row position are asked only of a dataset that is open.
bool hasRow(const Dataset* ds) { return ds->active() && !ds->isEmpty() && ds->row() >= 0; }

}  // namespace

TspxsxxxxForm::TspxsxxxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxsxxxxForm"));
    setWindowTitle(QStringLiteral("商品销售详细信息"));
    setWindowFlags(kCloseOnlyDialog);
    TmervantaDMForm* dm = mervantaDMForm;

    SpeedButton1 = toolButton(QStringLiteral("还款"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("退货"), "SpeedButton2", this);
    SpeedButton3 = toolButton(QStringLiteral("删除"), "SpeedButton3", this);
    SpeedButton4 = toolButton(QStringLiteral("打印"), "SpeedButton4", this);
    SpeedButton6 = toolButton(QStringLiteral("导出"), "SpeedButton6", this);
    SpeedButton8 = toolButton(QStringLiteral("退出"), "SpeedButton8", this);
    SpeedButton5 = toolButton(QStringLiteral("过滤"), "SpeedButton5", this);
    CheckBox1 = named(new QCheckBox(QStringLiteral("删除销售、退货单据时影响商品库存情况"), this), "CheckBox1");
    CheckBox2 = named(new QCheckBox(QStringLiteral("删除欠款单据时欠款金额累计到客户帐户"), this), "CheckBox2");
    auto* checks = new QVBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    QHBoxLayout* bar = toolRow({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, SpeedButton8, SpeedButton5});
    bar->addLayout(checks);

    Label1 = named(new QLabel(QStringLiteral("模糊查询："), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit1->setToolTip(QStringLiteral("按销售单号、客户编号、\n客户名称、原始单据号、\n销售单备注等查询"));
    Label2 = named(new QLabel(QStringLiteral("查询日期："), this), "Label2");
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    Label3 = named(new QLabel(QStringLiteral("至"), this), "Label3");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    SpeedButton9 = toolButton(QStringLiteral("统计"), "SpeedButton9", this);
    searchOnEnter(Edit1, SpeedButton9);
    QHBoxLayout* search = fieldRow(Label1, Edit1, {Label2, DateEdit1, Label3, DateEdit2, SpeedButton9});

    Splitter1 = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    DBGrid1 = named(new DBGrid, "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(dm->ADOQ_spxsxxxx);
    // Rows that still carry a debt stand out in red.
    DBGrid1->setRowColorHook([this](int row) { return debtRow(row); });
    auto* bottom = new QWidget;
    Panel4 = named(new QLabel(kRestingCaption, bottom), "Panel4");
    Panel4->setFixedHeight(25);
    Panel4->setFrameShape(QFrame::Panel);
    Panel4->setFrameShadow(QFrame::Raised);
    DBGrid2 = named(new DBGrid(bottom), "DBGrid2");
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataset(dm->ADOQ_khxsmx);
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    bl->addWidget(Panel4);
    bl->addWidget(DBGrid2, 1);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(bottom);
    // The upper share comes to 566 - 72 - 44 - 180 = 270 against 180 below; 566 is the height
    // given to resize further down, so the two go together.
    Splitter1->setSizes({566 - 72 - 44 - 180, 180});

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = named(PopupMenu1->addAction(QStringLiteral("所有单据")), "N1");
    N2 = named(PopupMenu1->addAction(QStringLiteral("销售单")), "N2");
    N3 = named(PopupMenu1->addAction(QStringLiteral("退货单")), "N3");
    N4 = named(PopupMenu1->addAction(QStringLiteral("还款单")), "N4");
    N5 = named(PopupMenu1->addAction(QStringLiteral("欠款单")), "N5");
    PopupMenu2 = named(new QMenu(this), "PopupMenu2");
    N6 = named(PopupMenu2->addAction(QStringLiteral("当前单据还款")), "N6");
    N7 = named(PopupMenu2->addAction(QStringLiteral("新增还款")), "N7");
    PopupMenu3 = named(new QMenu(this), "PopupMenu3");
    N8 = named(PopupMenu3->addAction(QStringLiteral("当前单据退货")), "N8");
    N9 = named(PopupMenu3->addAction(QStringLiteral("新增退货")), "N9");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(search);
    layout->addWidget(Splitter1, 1);
    resize(842, 566);
    installEnterNavigation(this);

    connectClicks<TspxsxxxxForm>(this, {
        {SpeedButton1, &TspxsxxxxForm::SpeedButton1Click}, {SpeedButton2, &TspxsxxxxForm::SpeedButton2Click},
        {SpeedButton3, &TspxsxxxxForm::SpeedButton3Click}, {SpeedButton4, &TspxsxxxxForm::SpeedButton4Click},
        {SpeedButton5, &TspxsxxxxForm::SpeedButton5Click}, {SpeedButton6, &TspxsxxxxForm::SpeedButton6Click},
        {SpeedButton8, &TspxsxxxxForm::SpeedButton8Click}, {SpeedButton9, &TspxsxxxxForm::SpeedButton9Click},
    });
    const std::pair<QAction*, void (TspxsxxxxForm::*)()> items[] = {
        {N1, &TspxsxxxxForm::N1Click}, {N2, &TspxsxxxxForm::N2Click}, {N3, &TspxsxxxxForm::N3Click},
        {N4, &TspxsxxxxForm::N4Click}, {N5, &TspxsxxxxForm::N5Click}, {N6, &TspxsxxxxForm::N6Click},
        {N7, &TspxsxxxxForm::N7Click}, {N8, &TspxsxxxxForm::N8Click}, {N9, &TspxsxxxxForm::N9Click},
    };
    // The init capture is needed because a structured binding cannot be captured by its name
    // before C++20. It also copies the member pointer, which has to outlive the local items array.
    for (const auto& [item, handler] : items) connect(item, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { DBGrid1CellClick(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// Prepare comes before showModal because it fills the dates and opens the lists the window shows.
// Without the right, neither happens.
void TmainForm::N21Click() {
    if (!CheckOperatorRight(QStringLiteral("商品销售详细"))) return;
    spxsxxxxForm->Prepare();
    dialogs::showModal(spxsxxxxForm);
}

// Reads by the row being painted, not by the current row, so colouring the grid does not move the
// selection that the commands rely on. Any amount other than 0 counts, a negative one too; if the
// column is not found, the row keeps its normal colour.
bool TspxsxxxxForm::debtRow(int row) const {
    Dataset* ds = list();
    const int col = ds->fieldIndex(QStringLiteral("欠款金额"));
    return col >= 0 && ds->valueAt(row, col).toDouble() != 0;
}

// Sets the period to today and the 30 days before it: on 31 March it starts at 1 March. The filter
// is not touched here, so an opening without restriction relies on FormClose having switched it
// off.
void TspxsxxxxForm::Prepare() {
    const QDate today = appclock::today();
    DateEdit1->setDate(today.addDays(-30));
    DateEdit2->setDate(today);
    Edit1->clear();
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
    Panel4->setText(kRestingCaption);
    // Has to follow the date settings, because openList takes its parameters from the two date
    // boxes.
    openList();
    Dataset* lines = mervantaDMForm->ADOQ_khxsmx;
    lines->close();
    // The lower grid starts empty under the resting caption, even though the list already stands
    // on its first row; clicking a row or 统计 fills it.
    lines->setParam(QStringLiteral("xsdh"), kNoDocument);
    lines->open();
    DBGrid2->layOut({-1, 110, 200, 80, 110, 100, 80, 100});
}

// The restriction is a filter laid over the period that Prepare has just opened, so only the
// customer's documents of those days appear. It must come after Prepare, which leaves the filter
// as it finds it.
void TspxsxxxxForm::PrepareForCustomer(const QString& customerNo) {
    Prepare();
    Dataset* ds = list();
    ds->setFiltered(false);
    // The number is quoted with its quotes doubled, so it stays one value.
    ds->setFilter(QStringLiteral("[客户编号]=") + filterQuote(customerNo));
    ds->setFiltered(true);
    DBGrid1->layOut({-1, 100, 70, -1, 130, 70, 60, 60, 60, 60, 60, 90, 70, 200, 70, -1, -1});
    DBGrid2->layOut({-1, 110, 200, 80, 110, 100, 80, 100});
}

// Closing and opening again makes the query run with the dates now in the boxes. The filter is
// left alone, which is how RefreshJournal keeps a chosen kind after a delete.
void TspxsxxxxForm::openList() {
    Dataset* ds = list();
    ds->close();
    // Bound in the stored form: a document of the last day (midnight) is in.
    ds->setParam(QStringLiteral("time1"), values::storedDate(DateEdit1->text()));
    ds->setParam(QStringLiteral("time2"), values::storedDate(DateEdit2->text()));
    ds->open();
    ds->first();
    // The same 17 widths stand in PrepareForCustomer, so a change to the list's columns has to
    // reach both places.
    DBGrid1->layOut({-1, 100, 70, -1, 130, 70, 60, 60, 60, 60, 60, 90, 70, 200, 70, -1, -1});
}

// Starts from the resting caption and kNoDocument and replaces them only if there is a row, so an
// empty result clears what was shown before. The amount decides about the lines: a row with 应收金额
// 250 binds its own number, one with 0 keeps kNoDocument and shows none.
void TspxsxxxxForm::showCurrent() {
    Dataset* ds = list();
    Panel4->setText(kRestingCaption);
    QString number = kNoDocument;
    if (hasRow(ds)) {
        Panel4->setText(QStringLiteral("    [") + ds->asString(QStringLiteral("客户名称")) + QStringLiteral("]的") +
                        ds->asString(QStringLiteral("销售单号")) + ds->asString(QStringLiteral("单据类型")) +
                        QStringLiteral("信息  备注：") + ds->asString(QStringLiteral("备注")));
        // A payment carries its sale's number but has no lines of its own.
        if (ds->asFloat(QStringLiteral("应收金额")) != 0) number = ds->asString(QStringLiteral("销售单号"));
    }
    Dataset* lines = mervantaDMForm->ADOQ_khxsmx;
    lines->close();
    lines->setParam(QStringLiteral("xsdh"), number);
    lines->open();
    DBGrid2->layOut({-1, 110, 200, 80, 110, 100, 80, 100});
}

// openList goes to the first row, so the row selected before is given up; showCurrent then
// describes the new one.
void TspxsxxxxForm::RefreshJournal() {
    openList();
    showCurrent();
}

bool TspxsxxxxForm::CurrentRow(JournalRow* row) const { return ReadJournalRow(list(), row); }

void TspxsxxxxForm::SpeedButton9Click() {
    openList();
    // The search replaces a kind filter or the customer restriction.
    applySearch(list(), {QStringLiteral("销售单号"), QStringLiteral("客户编号"), QStringLiteral("客户名称"),
                         QStringLiteral("原始单号"), QStringLiteral("备注")},
                Edit1->text());
    // The search may have hidden the row openList stopped at, so the first row is sought again
    // before it is described. If nothing matches, showCurrent falls back to the empty state.
    list()->first();
    showCurrent();
}

// Switched off while its text changes, then on again. An empty filter stops after the first step,
// so 所有单据 also lifts a search or the restriction to one customer.
void TspxsxxxxForm::kindFilter(const QString& filter) {
    Dataset* ds = list();
    ds->setFiltered(false);
    if (filter.isEmpty()) return;
    ds->setFilter(filter);
    ds->setFiltered(true);
}

void TspxsxxxxForm::N1Click() { kindFilter(QString()); }
void TspxsxxxxForm::N2Click() { kindFilter(QStringLiteral("[单据类型]='销售单'")); }
void TspxsxxxxForm::N3Click() { kindFilter(QStringLiteral("[单据类型]='退货单'")); }
// The menu item reads 还款单, but the value compared with 单据类型 is 回款单; the filter follows the data,
// not the caption.
void TspxsxxxxForm::N4Click() { kindFilter(QStringLiteral("[单据类型]='回款单'")); }
// Goes by the amount still owed, not by the kind of document.
void TspxsxxxxForm::N5Click() { kindFilter(QStringLiteral("[欠款金额]<>0")); }

void TspxsxxxxForm::SpeedButton5Click() { PopupMenu1->popup(QCursor::pos()); }

void TspxsxxxxForm::DBGrid1CellClick() {
    if (!hasRow(list())) return;
    showCurrent();
}

// The period and the count are put into the report's labels first, because preview shows them as
// they then stand.
void TspxsxxxxForm::SpeedButton4Click() {
    spxsxxxxreportForm->QRLabel2->setText(QStringLiteral("日期：") + DateEdit1->text() + QStringLiteral(" 至 ") +
                                          DateEdit2->text() + QStringLiteral("  "));
    spxsxxxxreportForm->QRLabel15->setText(QStringLiteral("记录数：") + QString::number(list()->recordCount()));
    spxsxxxxreportForm->preview();
}

void TspxsxxxxForm::SpeedButton6Click() { exportGrid(this, list()); }

void TspxsxxxxForm::SpeedButton8Click() { reject(); }

void TspxsxxxxForm::FormClose() {
    // Prepare does not reset the filter, so one left on here would restrict the next opening to an
    // old kind, search or customer.
    list()->setFiltered(false);
    list()->close();
    mervantaDMForm->ADOQ_khxsmx->close();
}

void TspxsxxxxForm::SpeedButton3Click() {
    JournalRow row;
    if (!CurrentRow(&row)) return;
    // The right needed depends on the row, so the row has to be read first.
    if (!CheckOperatorRight(JournalDeleteRight(row))) return;
    TmervantaDMForm* dm = mervantaDMForm;
    // A payment on account skips the test for returns. For other rows it runs before the question,
    // so the user is not asked to confirm a delete that would be refused.
    if (!IsPaymentOnAccount(row) && SaleHasReturns(dm, row.number, row.customerNo)) {
        dialogs::error(kSaleHasReturns);
        return;
    }
    if (!dialogs::confirm(QStringLiteral("您是否确定要删除与此销售单相关的所有单据吗？"))) return;
    // The outcome is tested again, as the earlier check was made before the question was answered.
    // The two boxes decide whether stock and the customer's account are affected, and only Deleted
    // leads on to the refresh.
    if (DeleteJournalDocument(dm, row, CheckBox1->isChecked(), CheckBox2->isChecked()) != JournalDeleteOutcome::Deleted) {
        dialogs::error(kSaleHasReturns);
        return;
    }
    RefreshJournal();
    // The main window may be showing totals and a list that the delete has changed. An empty
    // Label22 means there is nothing to refresh there.
    const QString shown = mainForm->Label22->text();
    if (!shown.isEmpty()) {
        mainForm->RefreshHubTotals(shown);
        mainForm->RefreshHubTab(mainForm->DBGrid4, shown);
    }
}

// A closed list is ignored silently, while an open one without a row gets a message. A document
// owing 0 leaves its own item greyed, and 新增还款 stays available.
void TspxsxxxxForm::SpeedButton1Click() {
    Dataset* ds = list();
    if (!ds->active()) return;
    if (ds->isEmpty() || ds->row() < 0) {
        dialogs::error(QStringLiteral("您没有选择要还款的单据！"));
        return;
    }
    N6->setText(QStringLiteral("为") + ds->asString(QStringLiteral("销售单号")) + QStringLiteral("还款"));
    N6->setEnabled(ds->asFloat(QStringLiteral("欠款金额")) != 0);
    PopupMenu2->popup(QCursor::pos());
}

void TspxsxxxxForm::SpeedButton2Click() {
    Dataset* ds = list();
    if (!ds->active()) return;
    if (ds->isEmpty() || ds->row() < 0) {
        dialogs::error(QStringLiteral("您没有选择要退货的单据！"));
        return;
    }
    N8->setText(QStringLiteral("销售单") + ds->asString(QStringLiteral("销售单号")) + QStringLiteral("退货"));
    // Returns can be started only from a sale, so on a payment or a return this item is greyed and
    // 新增退货 remains.
    N8->setEnabled(ds->asString(QStringLiteral("单据类型")) == QStringLiteral("销售单"));
    PopupMenu3->popup(QCursor::pos());
}

void TspxsxxxxForm::N6Click() {
    Dataset* ds = list();
    // popup() returns at once and the item's handler runs later, so the row is tested again here.
    // 应收金额 must also differ from 0, which the menu does not check.
    if (!hasRow(ds) || ds->asFloat(QStringLiteral("应收金额")) == 0 || ds->asFloat(QStringLiteral("欠款金额")) == 0) return;
    if (!CheckOperatorRight(QStringLiteral("销售回款管理"))) return;
    if (xshkForm->PrepareForDocument(ds, 3)) dialogs::showModal(xshkForm);
}

// Needs a row to start from but, unlike N6Click, no debt on it. The payment window opens only if
// its preparation succeeds.
void TspxsxxxxForm::N7Click() {
    Dataset* ds = list();
    if (!hasRow(ds)) return;
    if (!CheckOperatorRight(QStringLiteral("销售回款管理"))) return;
    if (xshkForm->PrepareOnAccount(ds, 4)) dialogs::showModal(xshkForm);
}

// Tests the kind again on the row just read and hands over only the sale number.
void TspxsxxxxForm::N8Click() {
    JournalRow row;
    if (!CurrentRow(&row) || row.kind != QStringLiteral("销售单")) return;
    // The return window checks the right and reads the sale as stored.
    spthxxForm->PrepareForSale(row.number);
}

// Does not use the selected row; the right asked for is the one for adding sales.
void TspxsxxxxForm::N9Click() {
    if (!CheckOperatorRight(QStringLiteral("添加产品销售"))) return;
    spxsForm->OpenFreeReturn();
}
