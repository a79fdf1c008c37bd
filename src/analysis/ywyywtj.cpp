/*
 * Runs four analyses of salesmen's work in one dialog, a page each, over a period typed into that
 * page. A run rebuilds a database table for the period, reopens the view on it, lays a client-side
 * filter for department and salesman over the rows and, except on the work log page, loads detail
 * grids for the current row. The datasets belong to the shared data module, so Prepare must reset
 * them before the window is shown and FormClose releases them afterwards. Each page remembers the
 * period of its last successful run, and its details and prints use that instead of what the date
 * edits say now.
 */
#include "analysis/ywyywtj.h"

#include "analysis/analysisforms.h"
#include "analysis/analysisreport.h"
#include "analysis/salesmanstatistics.h"
#include "analysis/ywygzqkreport.h"
#include "analysis/ywygztjreport.h"
#include "analysis/ywytcreport.h"
#include "analysis/ywyxstjreport.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/xzywy.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/waitcursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

// The receivers registered below test this pointer because they are set up during static
// initialisation, before a window can exist.
TywyywtjForm* ywyywtjForm = nullptr;

// The salesman picker hands its choice back here: CallerCode 7 to 10 fill
// Edit1 to Edit4, one per tab.
[[maybe_unused]] static const bool kSalesmanReceiver = [] {
    // The number counts edits, not pages: code 9 fills Edit3 on the commission page and code 10
    // fills Edit4 on the work log page. The codes must stay equal to those the picker buttons pass
    // to pick.
    for (int tab = 0; tab < 4; ++tab)
        RegisterSalesmanReceiver(7 + tab, [tab](const QString& name, const QString&) {
            // The window is looked up when a choice arrives. A pointer captured at registration
            // would still be null.
            if (!ywyywtjForm) return;
            QLineEdit* edits[] = {ywyywtjForm->Edit1, ywyywtjForm->Edit2, ywyywtjForm->Edit3, ywyywtjForm->Edit4};
            edits[tab]->setText(name);
        });
    // The value has no use of its own; the variable exists so that its initialiser runs the
    // registrations at program start.
    return true;
}();

namespace {

// One width per column, in column order. The lists have static storage, so tabParts can hand out
// pointers to them.
const QList<int> kSalesWidths = {155, 155, 130, 130, 130, 130};
const QList<int> kDocumentWidths = {65, 100, 90, 65, 65};
const QList<int> kLineWidths = {-1, -1, 155, -1, -1, 80, 70, 80};
const QList<int> kWorkWidths = {140, 140, 110, 110, 110, 110, 110};
const QList<int> kCustomerWidths = {75, 150, 75, 75, 75, 75, 75, 100, 122};
const QList<int> kContactWidths = {100, 150, 100, 150, 325};
const QList<int> kItemWidths = {-1, 130, 130, 245, 80, 80, 80, 80};
const QList<int> kLogWidths = {-1, 90, 80, 80, 180, 180, 220};
const QList<int> kCommissionWidths = {115, 115, 100, 100, 100, 100, 100, 100};
const QList<int> kCommissionLineWidths = {95, 100, 155, 95, 95, 95, 95, 95};
const QList<int> kUnfinishedWidths = {90, 135, 80, 80, 80, 80, 80, 200};

// The members a tab's query rows go into.
struct QueryRow {
    // These are references to the form's own pointers, so addQueryTab assigns the members
    // directly. The constructor fills the struct by position, so its lists must keep this order.
    QToolButton *&exportButton, *&printButton, *&exitButton;
    DateEdit *&from, *&to;
    QComboBox*& department;
    QLineEdit*& salesman;
    QToolButton *&picker, *&run;
};

// The numbers in the objectNames of a tab's controls: its first tool
// button, first date, combo box, edit, picker and query button.
struct QueryNumbers {
    // b is the first of three consecutive tool buttons and d the first of two dates. For example
    // {4, 3, 2, 2, 19, 14} names SpeedButton4 to 6, DateEdit3 and 4, ComboBox2, Edit2, then
    // SpeedButton19 as picker and SpeedButton14 as query button.
    int b, d, combo, edit, pickerNo, runNo;
};

// A page of 'pages' named 'tabName' with the tool panel and query panel
// every tab has, above its main grid; returns the page's layout.
QVBoxLayout* addQueryTab(QTabWidget* pages, const QString& caption, QWidget*& tab, const char* tabName,
                         const char* dateCaption, QueryNumbers n, const QueryRow& r) {
    // The page is created without a parent; addTab gives it to the tab widget, which owns it from
    // then on.
    tab = named(new QWidget, tabName);
    pages->addTab(tab, caption);
    auto* layout = new QVBoxLayout(tab);
    const auto [b, d, combo, edit, pickerNo, runNo] = n;
    // Returns a temporary, so constData() on the result is valid only until the end of the
    // statement that uses it.
    auto name = [](const char* stem, int n) { return QByteArray(stem) + QByteArray::number(n); };
    r.exportButton = toolButton(QStringLiteral("导出"), name("SpeedButton", b).constData(), tab);
    r.printButton = toolButton(QStringLiteral("打印"), name("SpeedButton", b + 1).constData(), tab);
    r.exitButton = toolButton(QStringLiteral("退出"), name("SpeedButton", b + 2).constData(), tab);
    auto* bar = toolRow({r.exportButton, r.printButton, r.exitButton});
    r.from = named(new DateEdit(tab), name("DateEdit", d).constData());
    r.to = named(new DateEdit(tab), name("DateEdit", d + 1).constData());
    r.department = named(new QComboBox(tab), name("ComboBox", combo).constData());
    // A fixed list keeps the index and the text of the choice in step; ApplySalesmanFilter passes
    // both on.
    r.department->setEditable(false);
    r.salesman = named(new QLineEdit(tab), name("Edit", edit).constData());
    r.picker = toolButton(QStringLiteral("..."), name("SpeedButton", pickerNo).constData(), tab);
    r.picker->setToolTip(QStringLiteral("选择业务员"));
    r.run = toolButton(QStringLiteral("查询"), name("SpeedButton", runNo).constData(), tab);
    auto* row = new QHBoxLayout;
    addPeriod(row, new QLabel(QString::fromUtf8(dateCaption), tab), r.from, new QLabel(QStringLiteral("至"), tab), r.to);
    row->addWidget(new QLabel(QStringLiteral("部门："), tab));
    row->addWidget(r.department);
    row->addWidget(new QLabel(QStringLiteral("业务员："), tab));
    row->addWidget(r.salesman);
    row->addWidget(r.picker);
    row->addWidget(r.run);
    row->addStretch(1);
    layout->addLayout(bar);
    layout->addLayout(row);
    return layout;
}

// Adding the grid to the box's layout moves it from the parent it was created with into the box,
// which then owns it.
QWidget* boxed(const QString& title, QWidget* inner, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    (new QVBoxLayout(box))->addWidget(inner);
    return box;
}

// The salesman of a view's current row, or the key that finds nothing.
QVariant currentSalesman(Dataset* view) {
    // This covers a view that is closed and one whose filter leaves nobody. The detail queries
    // still open then, but without rows.
    if (!view->active() || view->isEmpty()) return kSentinel;
    // A negative row means there is no current record, so the first one is taken before a value is
    // read.
    if (view->row() < 0) view->first();
    return view->value(QStringLiteral("业务员名称"));
}

// Steps 2 to 5 of every run: rebuild the table, reopen the view, filter
// and lay out its grid. A failed rebuild rolled back, so the view shows
// the rows of the previous run again before the error goes on.
void runView(Dataset* view, DBGrid* grid, const QList<int>& widths, QComboBox* department, QLineEdit* salesman,
             const std::function<void()>& rebuild) {
    view->close();
    try {
        rebuild();
    } catch (const DbError&) {
        // The rethrown error makes runTab leave the stored period alone, so that period and the
        // rows shown here still belong together.
        view->open();
        TywyywtjForm::ApplySalesmanFilter(view, department, salesman);
        grid->layOut(widths);
        throw;
    }
    view->open();
    TywyywtjForm::ApplySalesmanFilter(view, department, salesman);
    grid->layOut(widths);
    // Moving to the first row after filtering makes the first matching salesman current; the run
    // handlers then open the details for that row.
    view->first();
}

// Details and prints must match the computed rows. After a run for January, changing the edits to
// February still gives January here; only before the first run, when the stored period is empty,
// do the edits count.
AnalysisPeriod shown(const AnalysisPeriod& run, DateEdit* from, DateEdit* to) {
    return run.isEmpty() ? AnalysisPeriod{from->text(), to->text()} : run;
}

}  // namespace

// Builds the four pages, binds each grid to its dataset and connects the controls. mervantaDMForm
// and its datasets must exist first, since their pointers are read here.
TywyywtjForm::TywyywtjForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("ywyywtjForm"));
    setWindowTitle(QStringLiteral("业务员业务统计"));
    PageControl1 = named(new QTabWidget(this), "PageControl1");

    // Tab 1: sales.
    QWidget* tab1;
    QVBoxLayout* l1 = addQueryTab(PageControl1, QStringLiteral("业务员销售统计"), tab1, "TabSheet1", "分析期间：",
                                  {1, 1, 1, 1, 18, 13},
                                  {SpeedButton1, SpeedButton2, SpeedButton3, DateEdit1, DateEdit2, ComboBox1, Edit1,
                                   SpeedButton18, SpeedButton13});
    auto* split1 = new QSplitter(Qt::Vertical, tab1);
    DBGrid1 = analysisGrid("DBGrid1", split1);
    auto* lower1 = new QSplitter(Qt::Horizontal, split1);
    DBGrid2 = analysisGrid("DBGrid2", lower1);
    DBGrid3 = analysisGrid("DBGrid3", lower1);
    // The splitter already holds its children, and addWidget moves each to the end. The order of
    // these calls therefore puts the main grid on top and the details below.
    split1->addWidget(DBGrid1);
    lower1->addWidget(boxed(QStringLiteral("相关业务员销售单据"), DBGrid2, lower1));
    lower1->addWidget(boxed(QStringLiteral("相关销售单商品列表"), DBGrid3, lower1));
    split1->addWidget(lower1);
    l1->addWidget(split1, 1);

    // Tab 2: work.
    QWidget* tab2;
    QVBoxLayout* l2 = addQueryTab(PageControl1, QStringLiteral("业务员工作统计"), tab2, "TabSheet2", "分析期间：",
                                  {4, 3, 2, 2, 19, 14},
                                  {SpeedButton4, SpeedButton5, SpeedButton6, DateEdit3, DateEdit4, ComboBox2, Edit2,
                                   SpeedButton19, SpeedButton14});
    auto* split2 = new QSplitter(Qt::Vertical, tab2);
    DBGrid4 = analysisGrid("DBGrid4", split2);
    PageControl2 = named(new QTabWidget(split2), "PageControl2");
    auto* customers = new QWidget;
    CheckBox1 = named(new QCheckBox(QStringLiteral("只显示流失客户"), customers), "CheckBox1");
    DBGrid5 = analysisGrid("DBGrid5", customers);
    auto* lc = new QVBoxLayout(customers);
    lc->addWidget(CheckBox1);
    lc->addWidget(DBGrid5, 1);
    auto* contacts = new QWidget;
    SpeedButton15 = toolButton(QStringLiteral("过滤显示记录"), "SpeedButton15", contacts);
    DBGrid6 = analysisGrid("DBGrid6", contacts);
    auto* lk = new QVBoxLayout(contacts);
    lk->addWidget(SpeedButton15, 0, Qt::AlignLeft);
    lk->addWidget(DBGrid6, 1);
    // This grid is a whole tab page by itself, so it starts without a parent and addTab takes it
    // over. DBGrid10 and DBGrid11 are handled the same way.
    DBGrid7 = analysisGrid("DBGrid7", nullptr);
    PageControl2->addTab(customers, QStringLiteral("相关客户信息"));
    PageControl2->addTab(contacts, QStringLiteral("相关工作回访记录"));
    PageControl2->addTab(DBGrid7, QStringLiteral("业务员工作事务"));
    split2->addWidget(DBGrid4);
    split2->addWidget(PageControl2);
    l2->addWidget(split2, 1);
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N35 = PopupMenu1->addAction(QStringLiteral("显示联系活动"));
    N36 = PopupMenu1->addAction(QStringLiteral("显示服务反馈"));
    N37 = PopupMenu1->addAction(QStringLiteral("显示客户回访"));
    N38 = PopupMenu1->addAction(QStringLiteral("显示客户报价"));
    // A separator triggers nothing, so N39 gets no entry in the handler table below.
    N39 = PopupMenu1->addSeparator();
    N40 = PopupMenu1->addAction(QStringLiteral("显示所有"));
    N35->setObjectName(QStringLiteral("N35"));
    N36->setObjectName(QStringLiteral("N36"));
    N37->setObjectName(QStringLiteral("N37"));
    N38->setObjectName(QStringLiteral("N38"));
    N39->setObjectName(QStringLiteral("N39"));
    N40->setObjectName(QStringLiteral("N40"));

    // Tab 3: work log.
    QWidget* tab3;
    // The numbers cross over here: this third page uses ComboBox4 and Edit4, while the fourth uses
    // ComboBox3 and Edit3. tabParts has to follow the same pairing.
    QVBoxLayout* l3 = addQueryTab(PageControl1, QStringLiteral("业务员工作情况报表"), tab3, "TabSheet3", "查询日期：",
                                  {7, 5, 4, 4, 21, 16},
                                  {SpeedButton7, SpeedButton8, SpeedButton9, DateEdit5, DateEdit6, ComboBox4, Edit4,
                                   SpeedButton21, SpeedButton16});
    DBGrid8 = analysisGrid("DBGrid8", tab3);
    l3->addWidget(DBGrid8, 1);

    // Tab 4: commission.
    QWidget* tab4;
    QVBoxLayout* l4 = addQueryTab(PageControl1, QStringLiteral("业务员提成管理"), tab4, "TabSheet4", "分析期间：",
                                  {10, 7, 3, 3, 20, 17},
                                  {SpeedButton10, SpeedButton11, SpeedButton12, DateEdit7, DateEdit8, ComboBox3, Edit3,
                                   SpeedButton20, SpeedButton17});
    auto* split4 = new QSplitter(Qt::Vertical, tab4);
    DBGrid9 = analysisGrid("DBGrid9", split4);
    PageControl3 = named(new QTabWidget(split4), "PageControl3");
    DBGrid10 = analysisGrid("DBGrid10", nullptr);
    DBGrid11 = analysisGrid("DBGrid11", nullptr);
    PageControl3->addTab(DBGrid10, QStringLiteral("相关业务员提成明细表"));
    PageControl3->addTab(DBGrid11, QStringLiteral("未完成销售单列表"));
    split4->addWidget(DBGrid9);
    split4->addWidget(PageControl3);
    l4->addWidget(split4, 1);

    (new QVBoxLayout(this))->addWidget(PageControl1);
    setFixedSize(892, 566);

    TmervantaDMForm* dm = mervantaDMForm;
    // Set before the table below, which reads it as the source of DBGrid10.
    CommissionLines = dm->ADOQ_ywytcmx1;
    const std::pair<DBGrid*, Dataset*> sources[] = {
        {DBGrid1, dm->ADODS_ywyxstj}, {DBGrid2, dm->ADOQ_ywyxstjmx}, {DBGrid3, dm->ADOQ_khxsmx},
        {DBGrid4, dm->ADODS_ywygztj}, {DBGrid5, dm->ADOQ_ywygzkh},   {DBGrid6, dm->ADOQ_ywygzhf},
        {DBGrid7, dm->ADOQ_ywygzrc},  {DBGrid8, dm->ADODS_ywygzqk},  {DBGrid9, dm->ADODS_ywytctj},
        {DBGrid10, CommissionLines},  {DBGrid11, dm->ADOQ_wwcxsd},
    };
    // These bindings last for the life of the window, except that of DBGrid10, which Prepare and
    // the commission run set again.
    for (const auto& [grid, ds] : sources) grid->setDataset(ds);

    using Handler = void (TywyywtjForm::*)();
    const std::pair<QToolButton*, Handler> buttons[] = {
        {SpeedButton1, &TywyywtjForm::SpeedButton1Click},   {SpeedButton2, &TywyywtjForm::SpeedButton2Click},
        {SpeedButton3, &TywyywtjForm::SpeedButton3Click},   {SpeedButton4, &TywyywtjForm::SpeedButton4Click},
        {SpeedButton5, &TywyywtjForm::SpeedButton5Click},   {SpeedButton6, &TywyywtjForm::SpeedButton6Click},
        {SpeedButton7, &TywyywtjForm::SpeedButton7Click},   {SpeedButton8, &TywyywtjForm::SpeedButton8Click},
        {SpeedButton9, &TywyywtjForm::SpeedButton9Click},   {SpeedButton10, &TywyywtjForm::SpeedButton10Click},
        {SpeedButton11, &TywyywtjForm::SpeedButton11Click}, {SpeedButton12, &TywyywtjForm::SpeedButton12Click},
        {SpeedButton13, &TywyywtjForm::SpeedButton13Click}, {SpeedButton14, &TywyywtjForm::SpeedButton14Click},
        {SpeedButton15, &TywyywtjForm::SpeedButton15Click}, {SpeedButton16, &TywyywtjForm::SpeedButton16Click},
        {SpeedButton17, &TywyywtjForm::SpeedButton17Click}, {SpeedButton18, &TywyywtjForm::SpeedButton18Click},
        {SpeedButton19, &TywyywtjForm::SpeedButton19Click}, {SpeedButton20, &TywyywtjForm::SpeedButton20Click},
        {SpeedButton21, &TywyywtjForm::SpeedButton21Click},
    };
    // The init-capture copies the member pointer into the lambda, so a later click does not depend
    // on this local array. It also gets round the C++17 rule that a structured binding cannot be
    // captured by name.
    for (const auto& [b, h] : buttons) connect(b, &QToolButton::clicked, this, [this, h = h] { (this->*h)(); });
    const std::pair<DBGrid*, Handler> grids[] = {
        {DBGrid1, &TywyywtjForm::DBGrid1CellClick},
        {DBGrid2, &TywyywtjForm::DBGrid2CellClick},
        {DBGrid4, &TywyywtjForm::DBGrid4CellClick},
        {DBGrid9, &TywyywtjForm::DBGrid9CellClick},
    };
    // Only grids with details that depend on their current row are listed; the work log grid has
    // none.
    for (const auto& [g, h] : grids) connect(g, &DBGrid::cellClicked, this, [this, h = h] { (this->*h)(); });
    const std::pair<QAction*, Handler> items[] = {
        {N35, &TywyywtjForm::N35Click}, {N36, &TywyywtjForm::N36Click}, {N37, &TywyywtjForm::N37Click},
        {N38, &TywyywtjForm::N38Click}, {N40, &TywyywtjForm::N40Click},
    };
    for (const auto& [a, h] : items) connect(a, &QAction::triggered, this, [this, h = h] { (this->*h)(); });
    // clicked fires for the user's clicks but not for setChecked, so the reset in Prepare does not
    // run the filter through this signal.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // finished is emitted however the dialog ends, the title bar's close button included. The exit
    // buttons also call FormClose themselves, so it runs twice on that path and must stay harmless
    // to repeat.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// Without the right nothing is touched. Prepare has to come before showing, because the same
// window object is used each time and still holds the state of its last use.
void TmainForm::N17Click() {
    if (!CheckOperatorRight(QStringLiteral("业务员业务统计"))) return;
    ywyywtjForm->Prepare();
    dialogs::showModal(ywyywtjForm);
}

// Brings the window to the state before any run: default dates, empty result tables and empty
// details. The steps depend on their order, since the detail queries at the end read the periods
// and CommissionLines reset above them.
void TywyywtjForm::Prepare() {
    TmervantaDMForm* dm = mervantaDMForm;
    QComboBox* combos[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4};
    for (QComboBox* c : combos) {
        // The entry for all departments goes in first and so has index 0, which is selected again
        // below; real departments start at index 1.
        c->clear();
        c->addItem(QStringLiteral("所有部门"));
    }
    // Closed before its SQL is replaced and again after reading, so this window does not hold it
    // open.
    Dataset* list = dm->ADODS_list;
    list->close();
    list->setSql(QStringLiteral("select [名称] from [公司部门]"));
    list->open();
    for (list->first(); !list->eof(); list->next())
        for (QComboBox* c : combos) c->addItem(list->asString(QStringLiteral("名称")));
    list->close();
    for (QComboBox* c : combos) c->setCurrentIndex(0);

    const QDate today = appclock::today();
    // On every page the odd-numbered edit is the start and the even-numbered one the end. They are
    // set as text, the form in which a run reads them back.
    for (DateEdit* e : {DateEdit1, DateEdit3, DateEdit5, DateEdit7}) e->setText(WindowStart(today, 30));
    for (DateEdit* e : {DateEdit2, DateEdit4, DateEdit6, DateEdit8}) e->setText(DateText(today));
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
    CheckBox1->setChecked(false);
    // Empty periods make shown fall back to the date edits. This must precede the detail queries
    // below, which would otherwise open with a period from the last use.
    SalesPeriod = WorkPeriod = LogPeriod = CommissionPeriod = {};

    // The four tables emptied together: on an error none is half emptied.
    const std::pair<Dataset*, const char*> tables[] = {
        {dm->ADODS_ywyxstj, "业务员销售统计"},
        {dm->ADODS_ywygztj, "业务员工作统计"},
        {dm->ADODS_ywygzqk, "业务员工作情况"},
        {dm->ADODS_ywytctj, "业务员提成统计"},
    };
    for (const auto& [view, table] : tables) {
        // Filters from the last use are removed while the views are closed, so none carries over
        // when they are opened again.
        view->close();
        view->setFiltered(false);
    }
    {
        // The inner scope ends the transaction before the views reopen. If a delete throws, commit
        // is skipped and the views stay closed. A table name cannot be a bound parameter, so the
        // names come from the fixed list above.
        Transaction tx(dm->mainADOC);
        for (const auto& [view, table] : tables)
            dm->mainADOC.exec(QStringLiteral("delete from [") + QString::fromUtf8(table) + QLatin1Char(']'));
        tx.commit();
    }
    for (const auto& [view, table] : tables) view->open();
    DBGrid1->layOut(kSalesWidths);
    DBGrid4->layOut(kWorkWidths);
    DBGrid8->layOut(kLogWidths);
    DBGrid9->layOut(kCommissionWidths);
    // The query may have been switched by an earlier commission run, so it and its grid go back to
    // the default before openCommissionDetails uses them.
    CommissionLines = dm->ADOQ_ywytcmx1;
    DBGrid10->setDataset(CommissionLines);
    // The details are opened with a key that matches no salesman instead of staying closed, so
    // that their grids have columns to lay out.
    openSalesDocuments(kSentinel);
    openWorkDetails(kSentinel);
    openCommissionDetails(kSentinel);

    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControl3->setCurrentIndex(0);
}

// The old filter is switched off first, so an empty text leaves every row visible. The rebuilds
// get only the period, so this decides what is shown, not what is computed. No signal of the combo
// box or the edit is connected, so a new choice takes effect at the next run.
void TywyywtjForm::ApplySalesmanFilter(Dataset* view, QComboBox* department, QLineEdit* salesman) {
    view->setFiltered(false);
    const QString text = SalesmanFilterText(department->currentIndex(), department->currentText(), salesman->text());
    if (text.isEmpty()) return;
    view->setFilter(text);
    view->setFiltered(true);
}

// Pages count from 0, and any index other than 0 to 2 yields the commission page. The period is a
// pointer to the form's member, so that runTab can write the new one through it.
TywyywtjForm::TabParts TywyywtjForm::tabParts(int tab) {
    TmervantaDMForm* dm = mervantaDMForm;
    switch (tab) {
    case 0: return {dm->ADODS_ywyxstj, DBGrid1, &kSalesWidths, DateEdit1, DateEdit2, ComboBox1, Edit1, &SalesPeriod};
    case 1: return {dm->ADODS_ywygztj, DBGrid4, &kWorkWidths, DateEdit3, DateEdit4, ComboBox2, Edit2, &WorkPeriod};
    case 2: return {dm->ADODS_ywygzqk, DBGrid8, &kLogWidths, DateEdit5, DateEdit6, ComboBox4, Edit4, &LogPeriod};
    default:
        return {dm->ADODS_ywytctj, DBGrid9, &kCommissionWidths, DateEdit7, DateEdit8, ComboBox3, Edit3, &CommissionPeriod};
    }
}

void TywyywtjForm::runTab(int tab, const std::function<void(Database&, const AnalysisPeriod&)>& rebuild) {
    const TabParts t = tabParts(tab);
    WaitCursor wait;
    // The edits are read once, so the rebuild and the stored period cannot differ.
    const AnalysisPeriod period{t.from->text(), t.to->text()};
    // The lambda may capture by reference because runView calls it before returning. If runView
    // throws, the assignment below is skipped and the stored period keeps describing the old rows.
    runView(t.view, t.grid, *t.widths, t.department, t.salesman, [&] { rebuild(mervantaDMForm->mainADOC, period); });
    *t.period = period;
}

void TywyywtjForm::printTab(int tab, Report* report, ReportLabel* periodLabel) {
    const TabParts t = tabParts(tab);
    // Before the first run this gives the dates in the edits. The label is filled before the
    // preview is opened.
    const AnalysisPeriod p = shown(*t.period, t.from, t.to);
    periodLabel->setText(ReportPeriodText(p.start, p.end));
    report->preview();
}

// Tab 1.

void TywyywtjForm::SpeedButton13Click() {
    runTab(0, [](Database& db, const AnalysisPeriod& period) { RebuildSalesmanSales(db, period); });
    // This must follow runTab, which has by then stored the new period and moved to the first
    // visible row. If the filter leaves nobody, the sentinel key empties both detail grids.
    openSalesDocuments(currentSalesman(mervantaDMForm->ADODS_ywyxstj));
}

// Second link of the chain from salesman to documents to goods lines. Opening the documents makes
// the first one current and then reloads the lines, so the lower right grid cannot keep goods of
// another salesman.
void TywyywtjForm::openSalesDocuments(const QVariant& salesman) {
    Dataset* docs = mervantaDMForm->ADOQ_ywyxstjmx;
    openWithPeriod(docs, PeriodParams(shown(SalesPeriod, DateEdit1, DateEdit2)), {{QStringLiteral("ywy"), salesman}});
    DBGrid2->layOut(kDocumentWidths);
    docs->first();
    openSalesLines();
}

void TywyywtjForm::openSalesLines() {
    Dataset* docs = mervantaDMForm->ADOQ_ywyxstjmx;
    Dataset* lines = mervantaDMForm->ADOQ_khxsmx;
    // With no current document the key matches nothing, which clears the lines instead of leaving
    // the previous ones.
    const QVariant number = docs->active() && !docs->isEmpty() ? docs->value(QStringLiteral("销售单号")) : kSentinel;
    // The query is closed before its parameter changes, so that open runs it for the new number.
    lines->close();
    lines->setParam(QStringLiteral("xsdh"), number);
    lines->open();
    DBGrid3->layOut(kLineWidths);
}

// A click reloads only the details of the clicked salesman; the analysis itself is not run again.
void TywyywtjForm::DBGrid1CellClick() { openSalesDocuments(currentSalesman(mervantaDMForm->ADODS_ywyxstj)); }
void TywyywtjForm::DBGrid2CellClick() { openSalesLines(); }

// Tab 2.

void TywyywtjForm::SpeedButton14Click() {
    runTab(1, [](Database& db, const AnalysisPeriod& period) { RebuildSalesmanWork(db, period); });
    openWorkDetails(currentSalesman(mervantaDMForm->ADODS_ywygztj));
}

// Fills the three lower pages for one salesman and one period. It runs after each work run, on
// each click in the main grid and, with the sentinel key, from Prepare.
void TywyywtjForm::openWorkDetails(const QVariant& salesman) {
    TmervantaDMForm* dm = mervantaDMForm;
    const QVariantMap params = PeriodParams(shown(WorkPeriod, DateEdit3, DateEdit4));
    const QVariantMap who{{QStringLiteral("ywy"), salesman}};
    openWithPeriod(dm->ADOQ_ywygzkh, params, who);
    // Called directly to bring the reopened customer list in line with the check box, whose state
    // survives a change of salesman.
    CheckBox1Click();
    DBGrid5->layOut(kCustomerWidths);
    // The menu shows no mark for the chosen kind, so its filter is dropped and each salesman
    // starts with all records visible.
    dm->ADOQ_ywygzhf->setFiltered(false);
    openWithPeriod(dm->ADOQ_ywygzhf, params, who);
    DBGrid6->layOut(kContactWidths);
    openWithPeriod(dm->ADOQ_ywygzrc, params, who);
    DBGrid7->layOut(kItemWidths);
}

void TywyywtjForm::DBGrid4CellClick() { openWorkDetails(currentSalesman(mervantaDMForm->ADODS_ywygztj)); }

// Works from the state of the box and not from a signal argument, because openWorkDetails calls it
// too. The filter compares with the exact status text in the query's rows.
void TywyywtjForm::CheckBox1Click() {
    Dataset* customers = mervantaDMForm->ADOQ_ywygzkh;
    customers->setFiltered(false);
    if (!CheckBox1->isChecked()) return;
    customers->setFilter(QStringLiteral("[客户状态]='流失'"));
    customers->setFiltered(true);
}

// popup returns at once; the choice arrives later through the handlers of the menu items.
void TywyywtjForm::SpeedButton15Click() { PopupMenu1->popup(QCursor::pos()); }

// Narrows the contact records to one kind; an empty kind shows them all. Filtering is done on the
// loaded rows, so the query is not opened again.
void TywyywtjForm::contactFilter(const QString& kind) {
    Dataset* contacts = mervantaDMForm->ADOQ_ywygzhf;
    contacts->setFiltered(false);
    if (kind.isEmpty()) return;
    // The kind is passed without quotes, since filterQuote adds them.
    contacts->setFilter(QStringLiteral("[类型]=") + filterQuote(kind));
    contacts->setFiltered(true);
}

// The texts are values of the type column, not menu captions: the item 显示联系活动 filters on 业务联系.
void TywyywtjForm::N35Click() { contactFilter(QStringLiteral("业务联系")); }
void TywyywtjForm::N36Click() { contactFilter(QStringLiteral("服务反馈")); }
void TywyywtjForm::N37Click() { contactFilter(QStringLiteral("客户回访")); }
void TywyywtjForm::N38Click() { contactFilter(QStringLiteral("客户报价")); }
void TywyywtjForm::N40Click() { contactFilter(QString()); }

// Tab 3.

void TywyywtjForm::SpeedButton16Click() {
    // This page has no detail grids, so nothing follows the run.
    runTab(2, [](Database& db, const AnalysisPeriod& period) { RebuildSalesmanWorkLog(db, period); });
}

// Tab 4.

void TywyywtjForm::SpeedButton17Click() {
    TmervantaDMForm* dm = mervantaDMForm;
    // runTab has its own wait cursor, which ends with it; this one also covers the setting read
    // before it and the details opened after it.
    WaitCursor wait;
    // Read once, so that the rebuild and the choice of the lines query below rest on the same
    // answer.
    const bool noArrears = CommissionNeedsNoArrears(dm->mainADOC);
    runTab(3, [noArrears](Database& db, const AnalysisPeriod& period) {
        RebuildSalesmanCommission(db, period, noArrears);
    });
    // Reached only when the run succeeded; after an error the earlier query stays in place beside
    // the earlier rows. The old query is closed first, so the one no longer shown does not stay
    // open.
    CommissionLines->close();
    CommissionLines = noArrears ? dm->ADOQ_ywytcmx1 : dm->ADOQ_ywytcmx2;
    // The grid is bound to a dataset object, not to the member, so changing CommissionLines alone
    // would leave it on the old query.
    DBGrid10->setDataset(CommissionLines);
    openCommissionDetails(currentSalesman(dm->ADODS_ywytctj));
}

// Opens whichever lines query CommissionLines names at the moment, so a switch has to be finished
// before the call. The unfinished orders use the same salesman and period.
void TywyywtjForm::openCommissionDetails(const QVariant& salesman) {
    const QVariantMap params = PeriodParams(shown(CommissionPeriod, DateEdit7, DateEdit8));
    const QVariantMap who{{QStringLiteral("ywy"), salesman}};
    openWithPeriod(CommissionLines, params, who);
    DBGrid10->layOut(kCommissionLineWidths);
    openWithPeriod(mervantaDMForm->ADOQ_wwcxsd, params, who);
    DBGrid11->layOut(kUnfinishedWidths);
}

void TywyywtjForm::DBGrid9CellClick() { openCommissionDetails(currentSalesman(mervantaDMForm->ADODS_ywytctj)); }

// Pickers: only the edit is filled; nothing runs.

void TywyywtjForm::pick(QLineEdit* edit, int callerCode) {
    // Cleared before the picker opens, so if no choice comes back the edit is empty and no longer
    // names the previous salesman.
    edit->clear();
    // The code selects the receiver registered at the top of the file, and that receiver writes
    // the name into the edit.
    xzywyForm->Prepare(callerCode);
    dialogs::showModal(xzywyForm);
}

void TywyywtjForm::SpeedButton18Click() { pick(Edit1, 7); }
void TywyywtjForm::SpeedButton19Click() { pick(Edit2, 8); }
void TywyywtjForm::SpeedButton20Click() { pick(Edit3, 9); }
void TywyywtjForm::SpeedButton21Click() { pick(Edit4, 10); }

// Prints: headed with the period the rows were computed for.

void TywyywtjForm::SpeedButton2Click() { printTab(0, ywyxstjreportForm, ywyxstjreportForm->QRLabel2); }

void TywyywtjForm::SpeedButton5Click() { printTab(1, ywygztjreportForm, ywygztjreportForm->QRLabel2); }

void TywyywtjForm::SpeedButton8Click() { printTab(2, ywygzqkreportForm, ywygzqkreportForm->QRLabel2); }

void TywyywtjForm::SpeedButton11Click() { printTab(3, ywytcreportForm, ywytcreportForm->QRLabel2); }

// Each export takes the main view of its page; the detail queries are not exported.
void TywyywtjForm::SpeedButton1Click() { exportGrid(this, mervantaDMForm->ADODS_ywyxstj); }
void TywyywtjForm::SpeedButton4Click() { exportGrid(this, mervantaDMForm->ADODS_ywygztj); }
void TywyywtjForm::SpeedButton7Click() { exportGrid(this, mervantaDMForm->ADODS_ywygzqk); }
void TywyywtjForm::SpeedButton10Click() { exportGrid(this, mervantaDMForm->ADODS_ywytctj); }

// Ends the whole window, not just one page, so the exit buttons of the other three pages call it
// as well.
void TywyywtjForm::SpeedButton3Click() {
    FormClose();
    reject();
}
void TywyywtjForm::SpeedButton6Click() { SpeedButton3Click(); }
void TywyywtjForm::SpeedButton9Click() { SpeedButton3Click(); }
void TywyywtjForm::SpeedButton12Click() { SpeedButton3Click(); }

// The datasets outlive the dialog, so a filter left on here would still be there for their next
// use. The stored periods and CommissionLines are not reset; Prepare does that.
void TywyywtjForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    for (Dataset* view : {dm->ADODS_ywyxstj, dm->ADODS_ywygztj, dm->ADODS_ywygzqk, dm->ADODS_ywytctj}) {
        view->setFiltered(false);
        view->close();
    }
    dm->ADOQ_ywygzkh->setFiltered(false);
    dm->ADOQ_ywygzhf->setFiltered(false);
    // Both commission line queries are closed, whichever of them the grid shows.
    for (Dataset* ds : {dm->ADOQ_ywyxstjmx, dm->ADOQ_khxsmx, dm->ADOQ_ywygzkh, dm->ADOQ_ywygzhf, dm->ADOQ_ywygzrc,
                        dm->ADOQ_ywytcmx1, dm->ADOQ_ywytcmx2, dm->ADOQ_wwcxsd})
        ds->close();
}
