/*
 * Analyses sales profit by salesman, customer, product or department for a typed period.
 * RunAnalysis is the centre: it rebuilds the report table of one analysis, shows it in the upper
 * grid and the chart, then opens the sales lines of the first row in the lower grid. What differs
 * between the analyses sits in the table behind kindOf, so the steps are written once. RunPeriod
 * keeps the dates of the last successful rebuild, and detail and print follow it rather than the
 * edits. Prepare must run before the window is shown, and FormClose closes the datasets of all
 * four analyses.
 */
#include "analysis/lrgxfx.h"

#include "analysis/analysisforms.h"
#include "analysis/analysisreport.h"
#include "analysis/lrgxbmreport.h"
#include "analysis/lrgxcpreport.h"
#include "analysis/lrgxkhreport.h"
#include "analysis/lrgxywyreport.h"
#include "analysis/profitrule.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/chart.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/waitcursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TlrgxfxForm* lrgxfxForm = nullptr;

namespace {

using Analysis = TlrgxfxForm::Analysis;

// What the four analyses differ in.
struct AnalysisKind {
    // Pointers to members, not datasets: they are resolved with dm->* at the time of use, so the
    // static table holds no pointer into a particular data module.
    Dataset* TmervantaDMForm::*table;
    Dataset* TmervantaDMForm::*detail;
    int (*rebuild)(Database&, const AnalysisPeriod&);
    // One width per column of the report table, with -1 for a hidden column.
    QList<int> widths;
    const char* chartTitle;
    const char* labelField;
    // The selected row's keyField value is bound to the detail query's keyParam. Customers and
    // products are charted by name but looked up by number, while salesmen and departments use
    // their name for both.
    const char* keyField;
    const char* keyParam;
};

// The enum value is the index, so the rows must stay in the order Salesman, Customer, Product,
// Department. Analysis::Product, for example, is 2 and picks the third row. A new enum value needs
// a row here, a button in checkedAnalysis and a case in the print switch.
const AnalysisKind& kindOf(Analysis a) {
    static const AnalysisKind kinds[] = {
        {&TmervantaDMForm::ADODS_lrgxywy, &TmervantaDMForm::ADOQ_gxywy, RebuildSalesmanProfit,
         {140, 130, 130, 110, 110, 110}, "业务员分析图表", "业务员名称", "业务员名称", "ywy"},
        {&TmervantaDMForm::ADODS_lrgxkh, &TmervantaDMForm::ADOQ_gxkh, RebuildCustomerProfit,
         {-1, 140, 130, 130, 110, 110, 110}, "客户分析图表", "客户名称", "客户编号", "khbh"},
        {&TmervantaDMForm::ADODS_lrgxcp, &TmervantaDMForm::ADOQ_gxcp, RebuildProductProfit,
         {-1, 150, 100, 80, 100, 100, 100, 100}, "产品分析图表", "商品名称", "商品编号", "spbh"},
        {&TmervantaDMForm::ADODS_lrgxbm, &TmervantaDMForm::ADOQ_gxbm, RebuildDepartmentProfit,
         {190, 190, 190, 162}, "部门分析图表", "部门名称", "部门名称", "ssbm"},
    };
    return kinds[int(a)];
}

// One layout serves all four detail queries, so they have to return the same seven columns in the
// same order.
const QList<int> kDetailWidths = {90, 100, 150, 150, 80, 80, 80};

}  // namespace

TlrgxfxForm::TlrgxfxForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("lrgxfxForm"));
    setWindowTitle(QStringLiteral("利润贡献分析"));

    SpeedButton1 = toolButton(QStringLiteral("导出"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("打印"), "SpeedButton2", this);
    SpeedButton3 = toolButton(QStringLiteral("退出"), "SpeedButton3", this);
    auto* bar = toolRow({SpeedButton1, SpeedButton2, SpeedButton3});

    Label1 = named(new QLabel(QStringLiteral("日期："), this), "Label1");
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    Label2 = named(new QLabel(QStringLiteral("至"), this), "Label2");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    SpeedButton4 = toolButton(QStringLiteral("分析"), "SpeedButton4", this);
    RadioButton1 = named(new QRadioButton(QStringLiteral("按业务员分析"), this), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("按客户分析"), this), "RadioButton2");
    RadioButton3 = named(new QRadioButton(QStringLiteral("按产品分析"), this), "RadioButton3");
    RadioButton4 = named(new QRadioButton(QStringLiteral("按部门分析"), this), "RadioButton4");
    auto* row = new QHBoxLayout;
    addPeriod(row, Label1, DateEdit1, Label2, DateEdit2);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton4, RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        row->addWidget(w);
    row->addStretch(1);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    auto* split = new QSplitter(Qt::Vertical, TabSheet1);
    DBGrid1 = analysisGrid("DBGrid1", split);
    auto* lower = new QWidget(split);
    lower->setMinimumHeight(180);
    Panel2 = named(new QLabel(QStringLiteral("    商品销售信息"), lower), "Panel2");
    DBGrid2 = analysisGrid("DBGrid2", lower);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Panel2);
    lowerLayout->addWidget(DBGrid2, 1);
    split->addWidget(DBGrid1);
    split->addWidget(lower);
    (new QVBoxLayout(TabSheet1))->addWidget(split);
    TabSheet2 = named(new QWidget, "TabSheet2");
    DBChart1 = analysisChart("DBChart1", TabSheet2);
    (new QVBoxLayout(TabSheet2))->addWidget(DBChart1);
    PageControl1->addTab(TabSheet1, QStringLiteral("销售利润贡献分析列表"));
    PageControl1->addTab(TabSheet2, QStringLiteral("销售利润贡献分析图表"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(row);
    layout->addWidget(PageControl1, 1);
    setFixedSize(900, 600);

    // The data module must already exist here. The salesman pair is only the starting choice;
    // RunAnalysis points both grids at the datasets of the analysis it runs.
    DS_lrgxywy = mervantaDMForm->ADODS_lrgxywy;
    DS_gxywy = mervantaDMForm->ADOQ_gxywy;
    DBGrid1->setDataset(DS_lrgxywy);
    DBGrid2->setDataset(DS_gxywy);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    const std::pair<QRadioButton*, void (TlrgxfxForm::*)()> options[] = {
        {RadioButton1, &TlrgxfxForm::RadioButton1Click},
        {RadioButton2, &TlrgxfxForm::RadioButton2Click},
        {RadioButton3, &TlrgxfxForm::RadioButton3Click},
        {RadioButton4, &TlrgxfxForm::RadioButton4Click},
    };
    // The handler is copied into the lambda because 'options' is gone once the constructor
    // returns. As toggled also fires for the button going off, the 'on' test leaves one run per
    // switch; clicking the option already chosen runs nothing.
    for (const auto& [button, handler] : options)
        connect(button, &QRadioButton::toggled, this, [this, handler = handler](bool on) {
            if (on && !m_presetting) (this->*handler)();
        });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N22Click() {
    if (!CheckOperatorRight(QStringLiteral("利润贡献分析"))) return;
    lrgxfxForm->Prepare();
    dialogs::showModal(lrgxfxForm);
}

void TlrgxfxForm::Prepare() {
    TmervantaDMForm* dm = mervantaDMForm;
    const QDate today = appclock::today();
    // The default period starts 30 days before today: opened on 31 March, it runs from 1 March.
    DateEdit1->setText(WindowStart(today, 30));
    DateEdit2->setText(DateText(today));
    // The option may still be that of the previous opening. The flag lets it go back to salesmen
    // without starting a rebuild.
    m_presetting = true;
    RadioButton1->setChecked(true);
    m_presetting = false;
    // With no run yet, shownPeriod falls back to the dates in the edits.
    RunPeriod = {};

    DS_lrgxywy = dm->ADODS_lrgxywy;
    DBGrid1->setDataset(DS_lrgxywy);
    // The table is closed, emptied and reopened, so the window starts with the columns in place
    // but without the rows of an earlier run. Only the salesman table is emptied, as it is the one
    // shown first.
    DS_lrgxywy->close();
    dm->ADOQ_change->close();
    dm->ADOQ_change->setSql(QStringLiteral("delete from [利润贡献业务员]"));
    dm->ADOQ_change->execSQL();
    DS_lrgxywy->open();
    DBGrid1->layOut(kindOf(Analysis::Salesman).widths);

    DS_gxywy = dm->ADOQ_gxywy;
    DBGrid2->setDataset(DS_gxywy);
    // No row is selected yet, so kSentinel takes the place of the salesman's key; the query is
    // opened all the same to give the lower grid its columns.
    openWithPeriod(DS_gxywy, PeriodParams(DateEdit1->text(), DateEdit2->text()), {{QStringLiteral("ywy"), kSentinel}});
    DBGrid2->layOut(kDetailWidths);

    DBChart::releaseSeries(ChartSeries);
    DBChart1->setTitleLine(0, QStringLiteral("业务员分析图表"));
    PageControl1->setCurrentIndex(0);
}

// Both grids are switched to the new datasets before anything is computed, so after a failure the
// upper grid already shows the table of the analysis asked for, not that of the one before.
void TlrgxfxForm::RunAnalysis(Analysis analysis) {
    TmervantaDMForm* dm = mervantaDMForm;
    const AnalysisKind& kind = kindOf(analysis);
    DS_lrgxywy = dm->*kind.table;
    DS_gxywy = dm->*kind.detail;
    DBGrid1->setDataset(DS_lrgxywy);
    DBGrid2->setDataset(DS_gxywy);
    WaitCursor wait;

    DS_lrgxywy->close();
    // The dates are read once, so the rebuild and RunPeriod hold the same texts.
    const AnalysisPeriod period{DateEdit1->text(), DateEdit2->text()};
    try {
        kind.rebuild(dm->mainADOC, period);
    } catch (const DbError&) {
        // The rebuild rolled back: show the rows of the previous run again.
        DS_lrgxywy->open();
        DBGrid1->layOut(kind.widths);
        // Rethrown so the caller learns of the failure. RunPeriod, the chart and the detail query
        // have not been touched at this point.
        throw;
    }
    // Set only after the rebuild succeeded, and before openDetail below, which takes its period
    // from here through shownPeriod.
    RunPeriod = period;
    DS_lrgxywy->open();
    DBGrid1->layOut(kind.widths);

    DBChart1->setTitleLine(0, QString::fromUtf8(kind.chartTitle));
    ::ChartSeries* series = DBChart1->replaceSeries(ChartSeries, ::ChartSeries::Kind::Bar, this);
    series->setMarks(::ChartSeries::Marks::Value);
    series->setDataSource(DS_lrgxywy, QString::fromUtf8(kind.labelField), QStringLiteral("销售总额"));

    // Moves to the top row, so that the key read next, and with it the lower grid, belongs to the
    // first line of the list. An empty table has no key to read and passes kSentinel instead.
    DS_lrgxywy->first();
    openDetail(analysis, DS_lrgxywy->isEmpty() ? QVariant(kSentinel) : DS_lrgxywy->value(QString::fromUtf8(kind.keyField)));
}

// Reopens the detail query for one key over the period of the shown table. The widths are applied
// again after each opening.
void TlrgxfxForm::openDetail(Analysis analysis, const QVariant& key) {
    const AnalysisKind& kind = kindOf(analysis);
    const AnalysisPeriod p = shownPeriod();
    openWithPeriod(mervantaDMForm->*kind.detail, PeriodParams(p), {{QString::fromUtf8(kind.keyParam), key}});
    DBGrid2->layOut(kDetailWidths);
}

// Keeps detail and print in step with the rows on screen. After a run for March, typing April
// dates changes neither until the next run. A run with both edits blank leaves RunPeriod empty, so
// the edits are read in that case too.
AnalysisPeriod TlrgxfxForm::shownPeriod() const {
    return RunPeriod.isEmpty() ? AnalysisPeriod{DateEdit1->text(), DateEdit2->text()} : RunPeriod;
}

// The button's position is cast to the enum, so this array must keep the enum's order. When no
// button is checked it returns false and leaves *analysis unset; callers must test the result
// first.
bool TlrgxfxForm::checkedAnalysis(Analysis* analysis) const {
    const QRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->isChecked()) {
            *analysis = Analysis(i);
            return true;
        }
    return false;
}

// Always analyses by salesman, whichever option was chosen. The flag prevents a second run when
// the button changes state, and the direct call is needed because an already checked button emits
// no toggled.
void TlrgxfxForm::SpeedButton4Click() {
    m_presetting = true;
    RadioButton1->setChecked(true);
    m_presetting = false;
    RunAnalysis(Analysis::Salesman);
}

void TlrgxfxForm::RadioButton1Click() { RunAnalysis(Analysis::Salesman); }
void TlrgxfxForm::RadioButton2Click() { RunAnalysis(Analysis::Customer); }
void TlrgxfxForm::RadioButton3Click() { RunAnalysis(Analysis::Product); }
void TlrgxfxForm::RadioButton4Click() { RunAnalysis(Analysis::Department); }

// Follows the checked option rather than DS_lrgxywy to find the table and its key field.
void TlrgxfxForm::DBGrid1CellClick() {
    Analysis analysis;
    if (!checkedAnalysis(&analysis)) return;
    Dataset* table = mervantaDMForm->*kindOf(analysis).table;
    // value() is read only from an open table with rows; otherwise the detail query is opened with
    // kSentinel.
    const bool any = table->active() && !table->isEmpty();
    openDetail(analysis, any ? table->value(QString::fromUtf8(kindOf(analysis).keyField)) : QVariant(kSentinel));
}

// Exports the upper grid's table, not the sales lines below it.
void TlrgxfxForm::SpeedButton1Click() { exportGrid(this, DS_lrgxywy); }

void TlrgxfxForm::SpeedButton2Click() {
    Analysis analysis;
    if (!checkedAnalysis(&analysis)) return;
    TmervantaDMForm* dm = mervantaDMForm;
    // The heading names the period the rows were computed for, even if other dates have been typed
    // since.
    const AnalysisPeriod p = shownPeriod();
    const QString heading = ReportPeriodText(p.start, p.end);
    switch (analysis) {
    case Analysis::Salesman:
        lrgxywyreportForm->QRLabel2->setText(heading);
        lrgxywyreportForm->preview();
        break;
    case Analysis::Customer:
        lrgxkhreportForm->QRLabel2->setText(heading);
        // The count is taken at print time from the report table itself. Only the customer and
        // product reports have a label for it.
        lrgxkhreportForm->QRLabel9->setText(ReportCountText(dm->ADODS_lrgxkh->recordCount()));
        lrgxkhreportForm->preview();
        break;
    case Analysis::Product:
        lrgxcpreportForm->QRLabel2->setText(heading);
        lrgxcpreportForm->QRLabel10->setText(ReportCountText(dm->ADODS_lrgxcp->recordCount()));
        lrgxcpreportForm->preview();
        break;
    case Analysis::Department:
        lrgxbmreportForm->QRLabel2->setText(heading);
        lrgxbmreportForm->preview();
        break;
    }
}

// reject() emits finished, which calls FormClose again, so the steps in FormClose must bear being
// run twice.
void TlrgxfxForm::SpeedButton3Click() {
    FormClose();
    reject();
}

// Each analysis run since the opening has opened its own table and detail query, so all eight
// datasets are closed, not just the pair now shown.
void TlrgxfxForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    for (Dataset* ds : {dm->ADODS_lrgxywy, dm->ADODS_lrgxkh, dm->ADODS_lrgxcp, dm->ADODS_lrgxbm, dm->ADOQ_gxywy,
                        dm->ADOQ_gxkh, dm->ADOQ_gxcp, dm->ADOQ_gxbm})
        ds->close();
    DBChart::releaseSeries(ChartSeries);
}
