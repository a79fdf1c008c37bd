/*
 * Runs customer statistics picked in a tree and shows each result as a bar or pie chart and as a
 * list. Every run goes through RunCustomerStatistic, which reads the period from the two date
 * edits, refills the shared dataset ADOQ_khtj and replaces the chart series. Leaf clicks, "统计" and
 * the chart options differ only in how they settle the entry, the dates and the chart kind before
 * that call; CurrentStatistic carries the entry from one to the next. The menu handler calls
 * Prepare before showing the window, and FormClose ends the session.
 */
#include "analysis/khtjfx.h"

#include "analysis/analysisforms.h"
#include "analysis/customerstatistics.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/chart.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TkhtjfxForm* khtjfxForm = nullptr;

// The data module must exist before this constructor runs, because the grid is bound to its
// ADOQ_khtj here. No statistic runs yet; that is left to Prepare at each opening.
TkhtjfxForm::TkhtjfxForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("khtjfxForm"));
    setWindowTitle(QStringLiteral("客户统计分析"));

    TreeView1 = named(new QTreeWidget(this), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QIcon groupIcon = styleIcon(QStyle::SP_DirIcon);
    const QIcon leafIcon = styleIcon(QStyle::SP_FileIcon);
    for (const QString& group : CustomerStatisticGroups()) {
        auto* node = new QTreeWidgetItem(TreeView1, QStringList{group});
        node->setIcon(0, groupIcon);
        // The table is scanned once per group, so leaves keep the table's order within their
        // group, and an entry whose group is not listed gets no leaf. The leaf text is the
        // unchanged caption because TreeView1Click looks the entry up by it.
        for (const CustomerStatistic& e : CustomerStatisticTable())
            if (e.group == group) new QTreeWidgetItem(node, QStringList{e.caption});
        for (int i = 0; i < node->childCount(); ++i) node->child(i)->setIcon(0, leafIcon);
    }

    Label1 = named(new QLabel(QStringLiteral("分析期间："), this), "Label1");
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    Label2 = named(new QLabel(QStringLiteral("至"), this), "Label2");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    SpeedButton1 = toolButton(QStringLiteral("统计"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("导出"), "SpeedButton2", this);
    RadioButton1 = named(new QRadioButton(QStringLiteral("柱状图"), this), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("饼状图"), this), "RadioButton2");
    auto* top = new QHBoxLayout;
    addPeriod(top, Label1, DateEdit1, Label2, DateEdit2);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, RadioButton1, RadioButton2})
        top->addWidget(w);
    top->addStretch(1);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    DBChart1 = analysisChart("DBChart1", TabSheet1);
    DBChart1->setBackColor(QColor(192, 192, 192));
    (new QVBoxLayout(TabSheet1))->addWidget(DBChart1);
    TabSheet2 = named(new QWidget, "TabSheet2");
    DBGrid1 = analysisGrid("DBGrid1", TabSheet2);
    DBGrid1->setDataset(mervantaDMForm->ADOQ_khtj);
    (new QVBoxLayout(TabSheet2))->addWidget(DBGrid1);
    PageControl1->addTab(TabSheet1, QStringLiteral("客户分析图表"));
    PageControl1->addTab(TabSheet2, QStringLiteral("客户分析列表"));

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(top);
    rightLayout->addWidget(PageControl1, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(TreeView1);
    splitter->addWidget(right);
    splitter->setSizes({156, 636});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    setFixedSize(792, 516);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    // A switch emits toggled twice, for the button going off and the one going on; testing 'on'
    // leaves one run per switch. m_presetting holds back the run when Prepare sets the buttons
    // itself.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_presetting) RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_presetting) RadioButton2Click();
    });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

// A cleared caption matches no entry, so runCurrent does nothing until a statistic has been
// chosen.
void TkhtjfxForm::FormCreate() { CurrentStatistic.clear(); }

void TmainForm::N19Click() {
    if (!CheckOperatorRight(QStringLiteral("客户统计分析"))) return;
    // Prepare runs its queries before the window appears; an exception from it leaves the window
    // unopened.
    khtjfxForm->Prepare();
    dialogs::showModal(khtjfxForm);
}

void TkhtjfxForm::Prepare() {
    // The edits are filled first because the run further down takes its period from their texts.
    const QString today = DateText(appclock::today());
    DateEdit1->setText(today);
    DateEdit2->setText(today);
    m_presetting = true;
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    m_presetting = false;
    TreeView1->expandAll();
    // Selecting an item in code emits no itemClicked, so this starts no second run. The first leaf
    // must be the entry looked up below, or the tree would highlight a different statistic from
    // the one shown.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0)->child(0));
    // Entry 1 for today, as whole days, which is what binding today's date
    // as a value meant for dates stored without a time of day.
    const CustomerStatistic* first = FindCustomerStatistic(QStringLiteral("按日统计"));
    RunCustomerStatistic(*first, true);
    CurrentStatistic = first->caption;
    PageControl1->setCurrentIndex(0);
}

// The queries come first: the grid layout applies to the columns of the list, and the series reads
// from the chart query, which is returned open. The date texts are passed on without a check.
void TkhtjfxForm::RunCustomerStatistic(const CustomerStatistic& entry, bool bar) {
    Dataset* chartQuery = RunStatisticQueries(mervantaDMForm, mervantaDMForm->ADOQ_khtj, entry,
                                              {DateEdit1->text(), DateEdit2->text()});
    DBGrid1->layOut(StatisticListLayout(entry.list));
    DBChart1->setTitleLine(0, entry.chartTitle);
    using Kind = ::ChartSeries::Kind;
    ::ChartSeries* series = DBChart1->replaceSeries(ChartSeries, bar ? Kind::Bar : Kind::Pie, this);
    // Bars show their value, pie slices their label and share: of two slices worth 30 and 10, the
    // first is 75 percent of the whole.
    series->setMarks(bar ? ::ChartSeries::Marks::Value : ::ChartSeries::Marks::LabelAndPercent);
    series->setDataSource(chartQuery, entry.labelColumn, entry.valueColumn);
    // Axes, walls and the 3D view are set for bars only, on each bar run, so that a bar chart
    // following a pie gets them again.
    if (bar) {
        DBChart1->setAxesVisible(true);
        DBChart1->setView3DOrthogonal(true);
        DBChart1->setBackWallFrameVisible(true);
        DBChart1->setView3DWalls(true);
    }
}

void TkhtjfxForm::TreeView1Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    const CustomerStatistic* entry = FindCustomerStatistic(node->text(0));
    if (!entry) return;  // a group node
    // Stored before the run, so "统计" and the chart options can repeat this entry even if the run
    // throws.
    CurrentStatistic = entry->caption;
    const AnalysisPeriod window = DefaultWindow(*entry, appclock::today());
    // The default window overwrites typed dates, and must do so before the run reads them. An
    // entry with windowDays 30, clicked on 31 March, gets 1 March to 31 March.
    DateEdit1->setText(window.start);
    DateEdit2->setText(window.end);
    RunCustomerStatistic(*entry, RadioButton1->isChecked());
}

// Repeats the chosen entry over the dates as they now stand in the edits, without returning to its
// default window as a leaf click does. This is how a typed period takes effect.
void TkhtjfxForm::runCurrent(bool bar) {
    const CustomerStatistic* entry = FindCustomerStatistic(CurrentStatistic);
    if (!entry) return;
    RunCustomerStatistic(*entry, bar);
}

void TkhtjfxForm::SpeedButton1Click() { runCurrent(RadioButton1->isChecked()); }

// Exports the list's dataset, whichever of the two tabs is in front.
void TkhtjfxForm::SpeedButton2Click() { exportGrid(this, mervantaDMForm->ADOQ_khtj); }

void TkhtjfxForm::RadioButton1Click() { runCurrent(true); }

void TkhtjfxForm::RadioButton2Click() { runCurrent(false); }

// Runs on the dialog's finished signal. CurrentStatistic keeps its caption, which the next Prepare
// overwrites.
void TkhtjfxForm::FormClose() {
    mervantaDMForm->ADOQ_khtj->close();
    DBChart::releaseSeries(ChartSeries);
}
