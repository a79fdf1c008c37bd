/*
 * Drives the approval window over two datasets shared through mervantaDMForm: the pending
 * documents above, and below them the lines of the current one. Prepare has to run before each
 * showing, because it resets the controls, opens the list and applies the filter built from them.
 * A change of filter or row then leads to showDetail, which queries the lines again by document
 * number. Approving writes the status through the list and reads the list again, and FormClose
 * drops the filter and closes both datasets.
 */
#include "sales/xsdjsh.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/xzywy.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TxsdjshForm* xsdjshForm = nullptr;

// The salesman picker hands its choice back here (CallerCode 6).
[[maybe_unused]] static const bool kSalesmanReceiver = RegisterSalesmanReceiver(6, [](const QString& name, const QString&) {
    // Registration happens at program start, before the window exists, so the pointer is tested
    // when a choice arrives. Only the text changes here; the new name reaches the filter when
    // BuildFilter next reads the field.
    if (xsdjshForm) xsdjshForm->Edit1->setText(name);
});

TxsdjshForm::TxsdjshForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xsdjshForm"));
    setWindowTitle(QStringLiteral("销售单据审核"));
    setWindowFlags(kCloseOnlyDialog);
    TmervantaDMForm* dm = mervantaDMForm;

    SpeedButton1 = toolButton(QStringLiteral("审核"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("退出"), "SpeedButton2", this);
    Label1 = named(new QLabel(QStringLiteral("业务员："), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    SpeedButton4 = toolButton(QStringLiteral("..."), "SpeedButton4", this);
    SpeedButton4->setToolTip(QStringLiteral("选择业务员"));
    Label2 = named(new QLabel(QStringLiteral("日期："), this), "Label2");
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    Label3 = named(new QLabel(QStringLiteral("至"), this), "Label3");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    Label4 = named(new QLabel(QStringLiteral("部门："), this), "Label4");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    CheckBox1 = named(new QCheckBox(QStringLiteral("显示所有未审核的单据"), this), "CheckBox1");
    SpeedButton3 = toolButton(QStringLiteral("查询"), "SpeedButton3", this);
    searchOnEnter(Edit1, SpeedButton3);
    auto* filters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Edit1, SpeedButton4, Label2, DateEdit1, Label3, DateEdit2,
                                                      Label4, ComboBox1, CheckBox1, SpeedButton3})
        filters->addWidget(w);
    filters->addStretch(1);

    Splitter1 = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    // Built without a parent because Splitter1 takes ownership in addWidget. The order of the two
    // addWidget calls puts the list above the lines.
    DBGrid1 = named(new DBGrid, "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(dm->ADODS_dshxsd);
    auto* bottom = new QWidget;
    Panel3 = named(new QLabel(QStringLiteral("    相关销售单据的详细销售信息"), bottom), "Panel3");
    DBGrid2 = named(new DBGrid(bottom), "DBGrid2");
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataset(dm->ADOQ_khxsmx);
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(Panel3);
    bl->addWidget(DBGrid2, 1);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(bottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolRow({SpeedButton1, SpeedButton2}));
    layout->addLayout(filters);
    layout->addWidget(Splitter1, 1);
    resize(900, 560);
    installEnterNavigation(this);

    connectClicks<TxsdjshForm>(this, {{SpeedButton1, &TxsdjshForm::SpeedButton1Click},
                                      {SpeedButton2, &TxsdjshForm::SpeedButton2Click},
                                      {SpeedButton3, &TxsdjshForm::SpeedButton3Click},
                                      {SpeedButton4, &TxsdjshForm::SpeedButton4Click},
                                      {CheckBox1, &TxsdjshForm::CheckBox1Click}});
    // activated comes from the user's choice and not from code, so Prepare can refill the box and
    // set its index without starting a query over half-reset controls.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { DBGrid1CellClick(); });
    // finished follows accept, reject and the title bar's close button alike, so the datasets are
    // released whichever way the window ends.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N18Click() {
    if (!CheckOperatorRight(QStringLiteral("销售单据审核"))) return;
    xsdjshForm->Prepare();
    dialogs::showModal(xsdjshForm);
}

// The controls are reset before BuildFilter reads them. The period runs from 30 days back up to
// today, 31 days with both ends counted.
void TxsdjshForm::Prepare() {
    ComboBox1->clear();
    // Must stay the first entry: BuildFilter takes index 0 as no condition on the department.
    ComboBox1->addItem(QStringLiteral("所有部门"));
    addQueryColumn(ComboBox1, mervantaDMForm->ADODS_list, QStringLiteral("select [名称] from [公司部门]"));
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    const QDate today = appclock::today();
    DateEdit1->setDate(today.addDays(-30));
    DateEdit2->setDate(today);
    CheckBox1->setChecked(false);
    Dataset* list = mervantaDMForm->ADODS_dshxsd;
    // Closing first makes open() run the query again, so documents entered since the last showing
    // appear.
    list->close();
    list->open();
    list->setFilter(BuildFilter());
    list->setFiltered(true);
    layOutPending();
    list->first();
    showDetail();
}

// Joins the conditions with "and". The two dates are always there and both ends are included; a
// department and a salesman add one term each, so a chosen department with a blank salesman gives
// three terms.
QString TxsdjshForm::BuildFilter() const {
    QString f = QStringLiteral("[销售日期]>='") + DateEdit1->text() + QStringLiteral("'") + QStringLiteral(" and [销售日期]<=") +
                QStringLiteral("'") + DateEdit2->text() + QStringLiteral("'");
    if (ComboBox1->currentIndex() > 0) f += QStringLiteral(" and [所属部门]=") + filterQuote(ComboBox1->currentText());
    const QString salesman = Edit1->text().trimmed();
    if (!salesman.isEmpty()) f += QStringLiteral(" and ") + buildSearchFilter({QStringLiteral("业务员")}, salesman);
    return f;
}

void TxsdjshForm::layOutPending() { DBGrid1->layOut({-1, 70, 100, 70, 80, -1, 130, 70, 70, 70, 100, 70}); }

// Brings the caption and the lower grid in step with the current row. With no current row, the
// caption returns to its general text and the query gets the placeholder number, so the grid is
// still opened and laid out. A row whose 应收金额 is 0 is named in the caption but also keeps the
// placeholder.
void TxsdjshForm::showDetail() {
    Dataset* list = mervantaDMForm->ADODS_dshxsd;
    Panel3->setText(QStringLiteral("    相关销售单据的详细销售信息"));
    QString number = QStringLiteral("XXXYYYZZZ");
    if (list->active() && !list->isEmpty() && list->row() >= 0) {
        Panel3->setText(QStringLiteral("    ") + list->asString(QStringLiteral("客户名称")) + QStringLiteral("  ") +
                        list->asString(QStringLiteral("销售单号")) + QStringLiteral("  销售单详细信息"));
        if (list->asFloat(QStringLiteral("应收金额")) != 0) number = list->asString(QStringLiteral("销售单号"));
    }
    Dataset* lines = mervantaDMForm->ADOQ_khxsmx;
    // The number takes effect when the query opens, hence close, set, open. The columns are laid
    // out after each opening.
    lines->close();
    lines->setParam(QStringLiteral("xsdh"), number);
    lines->open();
    DBGrid2->layOut({-1, 120, 200, 90, 130, 100, 90, 100});
}

// Filters the rows already read, without a new query. The former current row may be filtered out,
// so the first remaining one is selected and its lines are loaded.
void TxsdjshForm::SpeedButton3Click() {
    Dataset* list = mervantaDMForm->ADODS_dshxsd;
    list->setFilter(BuildFilter());
    list->setFiltered(true);
    list->first();
    showDetail();
}

void TxsdjshForm::ComboBox1Change() { SpeedButton3Click(); }

// Ticking lifts the whole filter, so department and salesman stop counting as well as the dates.
// Unticking rebuilds it from what the controls hold at that moment.
void TxsdjshForm::CheckBox1Click() {
    Dataset* list = mervantaDMForm->ADODS_dshxsd;
    if (CheckBox1->isChecked()) {
        list->setFiltered(false);
    } else {
        list->setFilter(BuildFilter());
        list->setFiltered(true);
    }
    if (list->active()) {
        list->first();
        showDetail();
    }
}

void TxsdjshForm::DBGrid1CellClick() { showDetail(); }

// The 6 must match the code registered at the top of the file, or the choice would not come back
// to this window.
void TxsdjshForm::SpeedButton4Click() {
    xzywyForm->Prepare(6);
    dialogs::showModal(xzywyForm);
}

void TxsdjshForm::SpeedButton1Click() {
    Dataset* list = mervantaDMForm->ADODS_dshxsd;
    // edit() below works on the current row, so a closed or empty list, or one without a current
    // row, ends here before the question is asked.
    if (!list->active() || list->isEmpty() || list->row() < 0) return;
    if (!dialogs::confirm(QStringLiteral("您确定要通过所选的销售单的审核吗？"))) return;
    // Through the list: its rows carry their [编号], so only this row changes.
    list->edit();
    list->setField(QStringLiteral("审核状态"), QStringLiteral("已审核"));
    list->post();
    // The query runs again after the post so that the grid shows the stored state. The selection
    // returns to the first row, and the lines follow it.
    list->close();
    list->open();
    layOutPending();
    list->first();
    showDetail();
}

void TxsdjshForm::SpeedButton2Click() { reject(); }

// The datasets outlive the window, so the filter is removed before closing and does not stay
// behind for the next user of the list.
void TxsdjshForm::FormClose() {
    Dataset* list = mervantaDMForm->ADODS_dshxsd;
    list->setFiltered(false);
    list->close();
    mervantaDMForm->ADOQ_khxsmx->close();
}
