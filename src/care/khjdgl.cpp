#include "care/khjdgl.h"

#include "care/careforms.h"
#include "care/khjdreport.h"
#include "core/customerdetail.h"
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

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TkhjdglForm* khjdglForm = nullptr;

TkhjdglForm::TkhjdglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khjdglForm"));
    setWindowTitle(QStringLiteral("客户阶段管理"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(892, 566);

    Panel1 = named(new QFrame(this), "Panel1");
    using W = TkhjdglForm;
    Panel1->setLayout(listToolBar<W>(this, Panel1, {
        {SpeedButton1, "导出", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "打印", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "退出", "SpeedButton3", &W::SpeedButton3Click}}));

    Panel2 = named(new QFrame(this), "Panel2");
    DateEdit1 = named(new DateEdit(Panel2), "DateEdit1");
    DateEdit2 = named(new DateEdit(Panel2), "DateEdit2");
    ComboBox1 = named(new QComboBox(Panel2), "ComboBox1");
    ComboBox1->setMinimumWidth(120);
    SpeedButton4 = toolButton(QStringLiteral("查询"), "SpeedButton4", Panel2);
    Panel2->setLayout(searchRow({caption(QStringLiteral("时间选择："), Panel2), DateEdit1, caption(QStringLiteral("至"), Panel2),
                                 DateEdit2, caption(QStringLiteral("客户阶段："), Panel2), ComboBox1, SpeedButton4}));

    Splitter1 = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    DBGrid1 = named(new DBGrid(Splitter1), "DBGrid1");
    DBGrid1->setDataset(mervantaDMForm->ADOQ_khjd);
    Detail = new CustomerDetailPane(this);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(Detail->PageControl1);
    Splitter1->setSizes({300, 200});
    Detail->ShareWith(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(Splitter1, 1);

    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Change(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N16Click() {
    if (!CheckOperatorRight(QStringLiteral("客户阶段管理"))) return;
    TkhjdglForm* w = khjdglForm;
    w->ComboBox1->clear();
    // This entry must stay first, because applyStage takes index 0 to mean no stage filter.
    w->ComboBox1->addItem(QStringLiteral("全部"));
    addQueryColumn(w->ComboBox1, mervantaDMForm->ADODS_list, QStringLiteral("select [名称] from [客户阶段]"));
    w->ComboBox1->setCurrentIndex(0);
    const QDate today = appclock::today();
    // The window covers the last 30 days and today: opened on the 31st of a month, it starts on
    // the 1st. The same two dates go into the query parameters below, so the boxes match the first
    // list.
    w->DateEdit1->setDate(today.addDays(-30));
    w->DateEdit2->setDate(today);
    w->Detail->ClearLabels();
    Dataset* list = mervantaDMForm->ADOQ_khjd;
    list->close();
    list->setParam(QStringLiteral("time1"), today.addDays(-30).toString(QStringLiteral("yyyy-MM-dd")));
    list->setParam(QStringLiteral("time2"), today.toString(QStringLiteral("yyyy-MM-dd")));
    list->open();
    w->LayOutList();
    w->ShowStageCustomerDetail();
    w->PageControl1->setCurrentIndex(0);
    dialogs::showModal(w);
}

void TkhjdglForm::LayOutList() { DBGrid1->layOut({70, -1, 130, 70, 60, 70, 130, 90, 150, 70, 90, 70}); }

void TkhjdglForm::ShowStageCustomerDetail() {
    Dataset* list = mervantaDMForm->ADOQ_khjd;
    // Both arguments are evaluated before the call, so the column is read even from a closed or
    // empty set; the flag tells the pane whether there is a customer to show.
    Detail->ShowCustomer(list->asString(QStringLiteral("客户编号")), list->active() && !list->isEmpty());
}

void TkhjdglForm::applyStage() {
    Dataset* list = mervantaDMForm->ADOQ_khjd;
    // The old filter is switched off first, which is also all that index 0 needs; any other index
    // then sets its own condition and switches filtering on again.
    list->setFiltered(false);
    if (ComboBox1->currentIndex() > 0) {
        list->setFilter(QStringLiteral("[客户阶段]=") + filterQuote(ComboBox1->currentText()));
        list->setFiltered(true);
    }
}

void TkhjdglForm::SpeedButton4Click() {
    Detail->ClearLabels();
    Dataset* list = mervantaDMForm->ADOQ_khjd;
    list->close();
    list->setParam(QStringLiteral("time1"), DateEdit1->text());
    list->setParam(QStringLiteral("time2"), DateEdit2->text());
    list->open();
    // The filter is set again after reopening so that the list agrees with the stage box, and the
    // details come last because filtering can change the current row.
    applyStage();
    LayOutList();
    ShowStageCustomerDetail();
}

void TkhjdglForm::ComboBox1Change() {
    Detail->ClearLabels();
    if (!mervantaDMForm->ADOQ_khjd->active()) return;
    applyStage();
    ShowStageCustomerDetail();
}

void TkhjdglForm::DBGrid1CellClick() {
    Detail->ClearLabels();
    ShowStageCustomerDetail();
}

void TkhjdglForm::SpeedButton2Click() {
    previewWithDates(khjdreportForm, khjdreportForm->QRLabel2, DateEdit1->text(), DateEdit2->text());
}

void TkhjdglForm::SpeedButton1Click() { exportGrid(this, mervantaDMForm->ADOQ_khjd); }

void TkhjdglForm::SpeedButton3Click() { reject(); }

void TkhjdglForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    // N16Click resets the box to its first entry without calling applyStage, so a filter left on
    // here would still narrow the next opening's list.
    dm->ADOQ_khjd->setFiltered(false);
    dm->ADOQ_khjd->close();
    dm->ADOQ_khlxrxx->close();
    dm->ADOQ_khlxfk->close();
}
