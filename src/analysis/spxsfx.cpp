/*
 * Builds the sales analysis dialog, opens it from the main menu and runs its four pages against
 * queries that belong to the shared data module. Prepare fills in the dates, clears the searches
 * and runs each page once, so the dialog appears with data. On the three list pages a search
 * stores the typed dates as that page's period and opens the query with them, and printing later
 * takes its heading from the stored period. The summary page also drives a detail grid that
 * follows the current product row. FormClose undoes all this, closing the list queries, releasing
 * the chart series and emptying the periods, because the same dialog object is used again on the
 * next visit.
 */
#include "analysis/spxsfx.h"

#include "analysis/analysisforms.h"
#include "analysis/analysisreport.h"
#include "analysis/spxsdjreport.h"
#include "analysis/spxshzreport.h"
#include "analysis/spxsmxreport.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/chart.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// N20Click uses this pointer without testing it, so the dialog must exist before the menu item can
// be chosen.
TspxsfxForm* spxsfxForm = nullptr;

namespace {

// Shown above the detail grid while no product is current; the leading spaces match the caption
// that showProductLines builds for a product.
const QString kProductCaption = QStringLiteral("    商品销售信息");

// Turns UTF-8 literals into the column list that applySearch takes, in the order given.
QStringList columns(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromUtf8(n);
    return out;
}

// A page: its button bar, then its period and search row, then 'body'.
QWidget* page(const char* name, std::initializer_list<QWidget*> buttons, std::initializer_list<QWidget*> row,
              QWidget* body) {
    // The two lists only lend their pointers; the page becomes the parent of every widget in them
    // and of the body, so they show, hide and die with their tab. Sharing one parent also makes
    // the chart page's radio buttons exclude each other. The stretches keep buttons and fields to
    // the left, and the body takes all the remaining height.
    auto* w = named(new QWidget, name);
    auto* bar = new QHBoxLayout;
    for (QWidget* b : buttons) bar->addWidget(b);
    bar->addStretch(1);
    auto* line = new QHBoxLayout;
    for (QWidget* c : row) line->addWidget(c);
    line->addStretch(1);
    auto* layout = new QVBoxLayout(w);
    layout->addLayout(bar);
    layout->addLayout(line);
    layout->addWidget(body, 1);
    for (QWidget* b : buttons) b->setParent(w);
    for (QWidget* c : row) c->setParent(w);
    return w;
}

}  // namespace

// Creates the widgets page by page, ties each grid to its dataset and connects the signals, but
// opens no query; that is left to Prepare. The data module must already exist, since its datasets
// are read here.
TspxsfxForm::TspxsfxForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("spxsfxForm"));
    setWindowTitle(QStringLiteral("商品销售分析"));
    TmervantaDMForm* dm = mervantaDMForm;

    SpeedButton1 = toolButton(QStringLiteral("导出"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("打印"), "SpeedButton2", this);
    SpeedButton3 = toolButton(QStringLiteral("退出"), "SpeedButton3", this);
    Label1 = named(new QLabel(QStringLiteral("分析期间：")), "Label1");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label2 = named(new QLabel(QStringLiteral("至")), "Label2");
    DateEdit2 = named(new DateEdit, "DateEdit2");
    Label3 = named(new QLabel(QStringLiteral("商品信息查询：")), "Label3");
    Edit1 = named(new QLineEdit, "Edit1");
    SpeedButton13 = toolButton(QStringLiteral("查询"), "SpeedButton13", this);
    auto* split1 = new QSplitter(Qt::Vertical);
    DBGrid1 = analysisGrid("DBGrid1", split1);
    DBGrid1->setDataset(dm->ADOQ_spxshz);
    auto* lower = new QWidget(split1);
    Panel8 = named(new QLabel(kProductCaption, lower), "Panel8");
    Panel8->setStyleSheet(QStringLiteral("color: blue;"));
    DBGrid2 = analysisGrid("DBGrid2", lower);
    DBGrid2->setDataset(dm->ADOQ_spxshzmx);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Panel8);
    lowerLayout->addWidget(DBGrid2, 1);
    // A QSplitter moves a child it already holds when addWidget names it again, so these two calls
    // settle the order: summary on top, product lines below.
    split1->addWidget(DBGrid1);
    split1->addWidget(lower);
    TabSheet1 = page("TabSheet1", {SpeedButton1, SpeedButton2, SpeedButton3},
                     {Label1, DateEdit1, Label2, DateEdit2, Label3, Edit1, SpeedButton13}, split1);

    SpeedButton4 = toolButton(QStringLiteral("导出"), "SpeedButton4", this);
    SpeedButton5 = toolButton(QStringLiteral("打印"), "SpeedButton5", this);
    SpeedButton6 = toolButton(QStringLiteral("退出"), "SpeedButton6", this);
    DateEdit3 = named(new DateEdit, "DateEdit3");
    Label4 = named(new QLabel(QStringLiteral("至")), "Label4");
    DateEdit4 = named(new DateEdit, "DateEdit4");
    Label5 = named(new QLabel(QStringLiteral("销售信息查询：")), "Label5");
    Edit2 = named(new QLineEdit, "Edit2");
    Label6 = named(new QLabel(QStringLiteral("按销售单号、客户编号、客户\n名称、商品编号、商品名称、\n规格型号、业务员等查询")), "Label6");
    SpeedButton10 = toolButton(QStringLiteral("查询"), "SpeedButton10", this);
    // Made without a parent; the layout in page() adopts the grid.
    DBGrid3 = analysisGrid("DBGrid3", nullptr);
    DBGrid3->setDataset(dm->ADOQ_spxsmx);
    TabSheet2 = page("TabSheet2", {SpeedButton4, SpeedButton5, SpeedButton6},
                     {DateEdit3, Label4, DateEdit4, Label5, Edit2, Label6, SpeedButton10}, DBGrid3);

    SpeedButton7 = toolButton(QStringLiteral("导出"), "SpeedButton7", this);
    SpeedButton8 = toolButton(QStringLiteral("打印"), "SpeedButton8", this);
    SpeedButton9 = toolButton(QStringLiteral("退出"), "SpeedButton9", this);
    DateEdit5 = named(new DateEdit, "DateEdit5");
    Label7 = named(new QLabel(QStringLiteral("至")), "Label7");
    DateEdit6 = named(new DateEdit, "DateEdit6");
    Label8 = named(new QLabel(QStringLiteral("销售单号/客户名称查询：")), "Label8");
    Edit3 = named(new QLineEdit, "Edit3");
    Label9 = named(new QLabel(QStringLiteral("按销售单号、客户编号、客户\n名称、备注、操作员等查询")), "Label9");
    SpeedButton14 = toolButton(QStringLiteral("查询"), "SpeedButton14", this);
    DBGrid4 = analysisGrid("DBGrid4", nullptr);
    DBGrid4->setDataset(dm->ADOQ_spxsdj);
    TabSheet3 = page("TabSheet3", {SpeedButton7, SpeedButton8, SpeedButton9},
                     {DateEdit5, Label7, DateEdit6, Label8, Edit3, Label9, SpeedButton14}, DBGrid4);

    SpeedButton11 = toolButton(QStringLiteral("打印"), "SpeedButton11", this);
    SpeedButton12 = toolButton(QStringLiteral("退出"), "SpeedButton12", this);
    DateEdit7 = named(new DateEdit, "DateEdit7");
    Label10 = named(new QLabel(QStringLiteral("至")), "Label10");
    DateEdit8 = named(new DateEdit, "DateEdit8");
    SpeedButton15 = toolButton(QStringLiteral("统计"), "SpeedButton15", this);
    RadioButton1 = named(new QRadioButton(QStringLiteral("按日分析")), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("按月分析")), "RadioButton2");
    RadioButton3 = named(new QRadioButton(QStringLiteral("按年分析")), "RadioButton3");
    DBChart1 = analysisChart("DBChart1", nullptr);
    DBChart1->setTitleLine(0, QStringLiteral("商品销售额分析"));
    TabSheet4 = page("TabSheet4", {SpeedButton11, SpeedButton12},
                     {DateEdit7, Label10, DateEdit8, SpeedButton15, RadioButton1, RadioButton2, RadioButton3}, DBChart1);

    // The tab order matters to Prepare, which selects index 0 to start on the summary.
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(TabSheet1, QStringLiteral("商品销售汇总"));
    PageControl1->addTab(TabSheet2, QStringLiteral("商品销售明细"));
    PageControl1->addTab(TabSheet3, QStringLiteral("商品销售单据"));
    PageControl1->addTab(TabSheet4, QStringLiteral("日月年销售分析"));
    (new QVBoxLayout(this))->addWidget(PageControl1);
    setFixedSize(960, 600);

    connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    // The four exit buttons share one handler, as leaving means the same from any page.
    for (QToolButton* exit : {SpeedButton3, SpeedButton6, SpeedButton9, SpeedButton12})
        connect(exit, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    // toggled fires for the button that goes off as well as for the one that goes on, so 'on'
    // keeps a single switch from presetting the dates twice. m_presetting mutes the handler while
    // Prepare checks the button itself.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_presetting) RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_presetting) RadioButton2Click();
    });
    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_presetting) RadioButton3Click();
    });
    // Covers closing by the window frame or the Esc key, which do not pass through
    // SpeedButton3Click.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// The right is checked first, so an operator without it causes no query to run. Prepare must come
// before showModal, which does not return until the dialog is closed.
void TmainForm::N20Click() {
    if (!CheckOperatorRight(QStringLiteral("商品销售分析"))) return;
    spxsfxForm->Prepare();
    dialogs::showModal(spxsfxForm);
}

// Resets the dialog for a new visit. The order counts: the dates, the empty searches and the
// checked radio button are all read by the four click handlers called afterwards.
void TspxsfxForm::Prepare() {
    const QDate today = appclock::today();
    const QString from = WindowStart(today, 30);
    const QString to = DateText(today);
    for (DateEdit* e : {DateEdit1, DateEdit3, DateEdit5}) e->setText(from);
    // DateEdit7 and DateEdit8 both get today, so the chart page starts with a single day, which
    // fits the daily analysis checked below.
    for (DateEdit* e : {DateEdit2, DateEdit4, DateEdit6, DateEdit7, DateEdit8}) e->setText(to);
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    // setChecked emits toggled before it returns, so the flag only has to be up around this one
    // call.
    m_presetting = true;
    RadioButton1->setChecked(true);
    m_presetting = false;
    SpeedButton13Click();
    SpeedButton10Click();
    SpeedButton14Click();
    SpeedButton15Click();
    PageControl1->setCurrentIndex(0);
}

// Runs the summary and then its detail. The period is stored first because showProductLines reads
// it, and the cursor is put on the first row only after the search is applied, so the detail
// belongs to a row the user can see.
void TspxsfxForm::SpeedButton13Click() {
    Dataset* summary = mervantaDMForm->ADOQ_spxshz;
    SummaryPeriod = {DateEdit1->text(), DateEdit2->text()};
    openWithPeriod(summary, PeriodParams(SummaryPeriod));
    applySearch(summary, columns({"商品编号", "商品名称", "规格型号"}), Edit1->text());
    DBGrid1->layOut({110, 200, 110, 100, 100, 100, 100});
    summary->first();
    showProductLines();
}

// Reloads the detail grid for the summary's current row, using the summary's stored period so that
// both grids cover the same dates. For a product named 螺丝 the caption becomes "    [螺丝]销售信息".
void TspxsfxForm::showProductLines() {
    Dataset* summary = mervantaDMForm->ADOQ_spxshz;
    const bool any = summary->active() && !summary->isEmpty();
    Panel8->setText(any ? QStringLiteral("    [") + summary->asString(QStringLiteral("商品名称")) + QStringLiteral("]销售信息")
                        : kProductCaption);
    // With no current row the detail query still runs, with kSentinel as the product number, so
    // the lines of an earlier product do not stay on screen.
    const QString product = any ? summary->asString(QStringLiteral("商品编号")) : kSentinel;
    openWithPeriod(mervantaDMForm->ADOQ_spxshzmx, PeriodParams(SummaryPeriod), {{QStringLiteral("spbh"), product}});
    DBGrid2->layOut({120, 120, 220, 120, 120, 120});
}

// Relies on the dataset's current row already being the clicked one. The date fields are read only
// if no period is stored; otherwise dates typed since the last search have no effect until the
// next one.
void TspxsfxForm::DBGrid1CellClick() {
    if (SummaryPeriod.isEmpty()) SummaryPeriod = {DateEdit1->text(), DateEdit2->text()};
    showProductLines();
}

// Stores the period along with running the query, because printPage takes the heading from
// LinesPeriod.
void TspxsfxForm::SpeedButton10Click() {
    Dataset* lines = mervantaDMForm->ADOQ_spxsmx;
    LinesPeriod = {DateEdit3->text(), DateEdit4->text()};
    openWithPeriod(lines, PeriodParams(LinesPeriod));
    applySearch(lines, columns({"销售单号", "客户编号", "客户名称", "商品编号", "商品名称", "规格型号", "业务员"}),
                Edit2->text());
    DBGrid3->layOut({70, 90, 90, 120, 70, 150, 45, 70, 60, 45, 60, 60});
}

// Works like the lines page, with its own dates, search columns and DocumentsPeriod.
void TspxsfxForm::SpeedButton14Click() {
    Dataset* documents = mervantaDMForm->ADOQ_spxsdj;
    DocumentsPeriod = {DateEdit5->text(), DateEdit6->text()};
    openWithPeriod(documents, PeriodParams(DocumentsPeriod));
    applySearch(documents, columns({"销售单号", "客户编号", "客户名称", "备注", "操作员"}), Edit3->text());
    DBGrid4->layOut({100, -1, 140, 100, 70, 70, 70, 200, 70});
}

// The checked radio button picks the query, the form of the period parameters, the title and the
// label column, and these must agree with each other. The dates are not kept in a member; the
// chart carries them in its title.
void TspxsfxForm::SpeedButton15Click() {
    TmervantaDMForm* dm = mervantaDMForm;
    const QString from = DateEdit7->text();
    const QString to = DateEdit8->text();
    Dataset* query;
    QString title, labels;
    PeriodForm form;
    if (RadioButton1->isChecked()) {
        query = dm->ADOQ_khtjxstjar;
        form = PeriodForm::Date;
        title = QStringLiteral("按日统计销售总额  日期：") + from + QStringLiteral("至") + to;
        labels = QStringLiteral("销售日期");
    } else if (RadioButton2->isChecked()) {
        query = dm->ADOQ_khtjxstjay;
        form = PeriodForm::Month;
        // The title shows only the part of the date that the grouping uses: 2024-03-15 is cut to
        // 2024-03 here, and to 2024 in the yearly branch.
        title = QStringLiteral("按月统计销售总额  日期：") + from.left(7) + QStringLiteral("至") + to.left(7);
        labels = QStringLiteral("销售月份");
    } else if (RadioButton3->isChecked()) {
        query = dm->ADOQ_khtjxstjan;
        form = PeriodForm::Year;
        title = QStringLiteral("按年统计销售总额  日期：") + from.left(4) + QStringLiteral("年至") + to.left(4) +
                QStringLiteral("年");
        labels = QStringLiteral("销售年份");
    } else {
        // With no button checked the previous chart stays as it is.
        return;
    }
    openWithPeriod(query, PeriodParams(from, to, form));
    DBChart1->setTitleLine(0, title);
    ::ChartSeries* series = DBChart1->replaceSeries(ChartSeries, ::ChartSeries::Kind::Bar, this);
    // The member ChartSeries hides the class of the same name inside this form, so the type has to
    // be written ::ChartSeries.
    series->setMarks(::ChartSeries::Marks::Value);
    // The label column differs per query, but each of the three has to deliver its sums in a
    // column named 金额.
    series->setDataSource(query, labels, QStringLiteral("金额"));
}

// The three presets only fill in the dates; the chart changes when SpeedButton15Click runs.
void TspxsfxForm::RadioButton1Click() {
    const QString today = DateText(appclock::today());
    DateEdit7->setText(today);
    DateEdit8->setText(today);
}

void TspxsfxForm::RadioButton2Click() {
    DateEdit7->setText(WindowStart(appclock::today(), 30));
    DateEdit8->setText(DateText(appclock::today()));
}

void TspxsfxForm::RadioButton3Click() {
    DateEdit7->setText(WindowStart(appclock::today(), 365));
    DateEdit8->setText(DateText(appclock::today()));
}

void TspxsfxForm::SpeedButton1Click() { exportGrid(this, mervantaDMForm->ADOQ_spxshz); }
void TspxsfxForm::SpeedButton4Click() { exportGrid(this, mervantaDMForm->ADOQ_spxsmx); }
void TspxsfxForm::SpeedButton7Click() { exportGrid(this, mervantaDMForm->ADOQ_spxsdj); }

// Shared by the three list pages. The period label is looked up by name, so each report needs a
// QRLabel2, while the count label is passed in because its name differs: QRLabel11 in the lines
// report, QRLabel10 in the other two.
void TspxsfxForm::printPage(Report* report, Dataset* ds, const AnalysisPeriod& period, const DateEdit* from,
                            const DateEdit* until, ReportLabel* count) {
    // A query that is not open has no rows to print, so no preview appears.
    if (!ds->active()) return;
    // The heading names the period the rows were computed for.
    const AnalysisPeriod shown = period.isEmpty() ? AnalysisPeriod{from->text(), until->text()} : period;
    report->label(QStringLiteral("QRLabel2"))->setText(ReportPeriodText(shown.start, shown.end));
    count->setText(ReportCountText(ds->recordCount()));
    report->preview();
}

void TspxsfxForm::SpeedButton2Click() {
    printPage(spxshzreportForm, mervantaDMForm->ADOQ_spxshz, SummaryPeriod, DateEdit1, DateEdit2,
              spxshzreportForm->QRLabel10);
}

void TspxsfxForm::SpeedButton5Click() {
    printPage(spxsmxreportForm, mervantaDMForm->ADOQ_spxsmx, LinesPeriod, DateEdit3, DateEdit4,
              spxsmxreportForm->QRLabel11);
}

void TspxsfxForm::SpeedButton8Click() {
    printPage(spxsdjreportForm, mervantaDMForm->ADOQ_spxsdj, DocumentsPeriod, DateEdit5, DateEdit6,
              spxsdjreportForm->QRLabel10);
}

void TspxsfxForm::SpeedButton11Click() { previewChart(DBChart1, this); }

// reject() emits finished, which runs FormClose a second time, so FormClose has to stay harmless
// when repeated.
void TspxsfxForm::SpeedButton3Click() {
    FormClose();
    reject();
}

// Returns the shared datasets and the form to their state before Prepare.
void TspxsfxForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    for (Dataset* ds : {dm->ADOQ_spxshz, dm->ADOQ_spxsmx, dm->ADOQ_spxsdj}) {
        // The filter is switched off as well as the query closed, so that a search from this visit
        // does not carry over to the next opening of the dataset.
        ds->setFiltered(false);
        ds->close();
    }
    // The detail dataset gets no search from this form, so closing it is enough.
    dm->ADOQ_spxshzmx->close();
    DBChart::releaseSeries(ChartSeries);
    // An empty period makes DBGrid1CellClick and printPage fall back to the date fields instead of
    // using the dates of an earlier visit.
    SummaryPeriod = LinesPeriod = DocumentsPeriod = AnalysisPeriod{};
}
