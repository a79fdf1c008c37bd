/*
 * Runs a window over four datasets of the shared data module: lost customers, stalled customers,
 * and the sales and contact records of one customer. TmainForm::N13Click resets the inputs, opens
 * both lists and shows the window modally. The lost list is narrowed by reopening its query and
 * then filtering it, while the stalled list stays open and just changes its filter. Either list
 * can drive the two detail grids through ShowLostCustomerDetail. Closing the window clears the
 * filters and closes the four datasets, so the next showing has to open them again.
 */
#include "care/lskhgl.h"

#include "care/careforms.h"
#include "care/carerecords.h"
#include "care/khlsyy.h"
#include "care/lskhgjcx.h"
#include "care/lskhreport.h"
#include "care/tdkhreport.h"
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

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TlskhglForm* lskhglForm = nullptr;

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");
const QString kLost = QStringLiteral("流失");

// Builds one tab from an optional row of inputs and a grid. The page starts without a parent and
// addTab takes it over; adding the row and the grid to its layout moves those widgets from the
// form onto the page.
QWidget* gridPage(QTabWidget* tabs, const QString& caption, QLayout* top, DBGrid* grid) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(2, 2, 2, 2);
    if (top) l->addLayout(top);
    l->addWidget(grid, 1);
    tabs->addTab(page, caption);
    return page;
}

}  // namespace

// The parameters are set while the query is closed, so the open that follows runs with the new
// window. Switching the filter off drops the effect of an earlier search, so a caller that wants a
// filter must set it after this call.
void OpenLostList(const QVariant& from, const QVariant& to) {
    Dataset* lost = mervantaDMForm->ADOQ_lskh;
    lost->close();
    lost->setParam(QStringLiteral("time1"), from);
    lost->setParam(QStringLiteral("time2"), to);
    lost->setParam(QStringLiteral("zt"), kLost);
    lost->open();
    lost->setFiltered(false);
}

TlskhglForm::TlskhglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lskhglForm"));
    setWindowTitle(QStringLiteral("流失客户管理"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(892, 566);
    // The grids are bound to their datasets once, here, so the data module must exist before this
    // form is constructed.
    TmervantaDMForm* dm = mervantaDMForm;

    Panel1 = named(new QFrame(this), "Panel1");
    SpeedButton3 = toolButton(QStringLiteral("导出"), "SpeedButton3", Panel1);
    SpeedButton4 = toolButton(QStringLiteral("打印"), "SpeedButton4", Panel1);
    SpeedButton5 = toolButton(QStringLiteral("退出"), "SpeedButton5", Panel1);
    auto* bar = new QHBoxLayout(Panel1);
    for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5}) bar->addWidget(b);
    bar->addStretch(1);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    Edit1 = named(new QLineEdit(this), "Edit1");
    SpeedButton6 = toolButton(QStringLiteral("查询"), "SpeedButton6", this);
    searchOnEnter(Edit1, SpeedButton6);
    SpeedButton1 = toolButton(QStringLiteral("高级查询"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("编辑"), "SpeedButton2", this);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(new QLabel(QStringLiteral("日期："), this));
    row1->addWidget(DateEdit1);
    row1->addWidget(new QLabel(QStringLiteral("至"), this));
    row1->addWidget(DateEdit2);
    row1->addWidget(new QLabel(QStringLiteral("客户信息模糊查询："), this));
    row1->addWidget(Edit1, 1);
    for (QToolButton* b : {SpeedButton6, SpeedButton1, SpeedButton2}) row1->addWidget(b);
    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setDataset(dm->ADOQ_lskh);
    TabSheet1 = named(gridPage(PageControl1, QStringLiteral("流失客户管理"), row1, DBGrid1), "TabSheet1");
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = named(PopupMenu1->addAction(QStringLiteral("修改/查看客户流失原因")), "N1");
    // Qt emits customContextMenuRequested only under this policy. The handler ignores the signal's
    // widget-relative position and uses the global cursor position, which popup expects.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Digits only, and no more than a day count can sensibly hold.
    Edit2->setMaxLength(kMaxDayDigits);
    installNumberFilter(Edit2, NumberKind::Whole);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("显示最后联系日期、最后销售日期超过"), this));
    row2->addWidget(Edit2);
    row2->addWidget(new QLabel(QStringLiteral("天的客户信息"), this));
    row2->addStretch(1);
    DBGrid2 = named(new DBGrid(this), "DBGrid2");
    DBGrid2->setDataset(dm->ADODS_tdkh);
    TabSheet3 = named(gridPage(PageControl1, QStringLiteral("停顿客户管理"), row2, DBGrid2), "TabSheet3");

    PageControl2 = named(new QTabWidget(this), "PageControl2");
    DBGrid3 = named(new DBGrid(this), "DBGrid3");
    DBGrid3->setDataset(dm->ADOQ_khxsxx);
    DBGrid4 = named(new DBGrid(this), "DBGrid4");
    DBGrid4->setDataset(dm->ADOQ_khlxfk);
    gridPage(PageControl2, QStringLiteral("销售记录"), nullptr, DBGrid3);
    gridPage(PageControl2, QStringLiteral("联系服务反馈"), nullptr, DBGrid4);

    Splitter1 = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    Splitter1->addWidget(PageControl1);
    Splitter1->addWidget(PageControl2);
    Splitter1->setSizes({320, 180});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(Splitter1, 1);

    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    // textChanged also fires when code sets the text, so N13Click can reach ApplyStalledFilter as
    // well as the user's typing.
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid2, &DBGrid::cellClicked, this, [this] { DBGrid2CellClick(); });
    // QDialog emits finished for the exit button, Esc and the close box alike, so the clean-up
    // hangs on this signal rather than on SpeedButton5Click.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N13Click() {
    if (!CheckOperatorRight(QStringLiteral("流失客户管理"))) return;
    TlskhglForm* w = lskhglForm;
    const QDate today = appclock::today();
    // The window opens on the last 30 days: on 2024-03-31 the boxes show 2024-03-01 to 2024-03-31.
    // OpenLostList below is given the same two dates, so boxes and list agree.
    w->DateEdit1->setDate(today.addDays(-30));
    w->DateEdit2->setDate(today);
    w->Edit1->clear();
    // Setting the text triggers Edit2Change only if it differs from the old text, and
    // ApplyStalledFilter returns while the dataset is closed. The filter is therefore set
    // explicitly below, with the same 30.
    w->Edit2->setText(QStringLiteral("30"));
    OpenLostList(today.addDays(-30).toString(kDay), today.toString(kDay));
    w->LayOutLostList();
    Dataset* stalled = mervantaDMForm->ADODS_tdkh;
    stalled->close();
    stalled->open();
    stalled->setFiltered(false);
    stalled->setFilter(StalledFilter(30, today));
    stalled->setFiltered(true);
    w->LayOutStalledList();
    // The details follow the lost list because its page is brought to the front next.
    w->ShowLostCustomerDetail(mervantaDMForm->ADOQ_lskh);
    w->PageControl1->setCurrentIndex(0);
    w->PageControl2->setCurrentIndex(0);
    dialogs::showModal(w);
}

void TlskhglForm::LayOutLostList() { DBGrid1->layOut({90, 90, -1, 120, 180, 70, 70, 70, 70, 70, -1, -1}); }

// Called once per showing: later changes of the day count refilter the open dataset without
// reopening it, whereas the lost list is laid out again after each reopen.
void TlskhglForm::LayOutStalledList() { DBGrid2->layOut({70, -1, 130, 70, 70, 70, 70, 70, 120, 90, 70}); }

// Reruns both detail queries for the current row of the given list, which may be the lost or the
// stalled one; both need a field [客户编号]. With a closed or empty list the key is kSentinel, so the
// queries still open and the grids have columns to lay out, but no customer's records are shown.
void TlskhglForm::ShowLostCustomerDetail(Dataset* list) {
    const QString key = list->active() && !list->isEmpty() ? list->asString(QStringLiteral("客户编号")) : kSentinel;
    for (Dataset* ds : {mervantaDMForm->ADOQ_khxsxx, mervantaDMForm->ADOQ_khlxfk}) {
        ds->close();
        ds->setParam(QStringLiteral("khbh"), key);
        ds->open();
    }
    DBGrid3->layOut({90, 100, 85, 85, 85, 85, 210, 90});
    DBGrid4->layOut({-1, 90, -1, -1, 120, 180, 90, 90, 80, 90, -1, 90, -1});
}

void TlskhglForm::SpeedButton6Click() {
    OpenLostList(DateEdit1->text(), DateEdit2->text());
    Dataset* lost = mervantaDMForm->ADOQ_lskh;
    const QString text = Edit1->text().trimmed();
    // Blank or space-only text adds no filter, and since OpenLostList has just switched the old
    // one off, the whole date window is shown.
    if (!text.isEmpty()) {
        lost->setFilter(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("流失原因"),
                                           QStringLiteral("客户类型"), QStringLiteral("客户阶段"), QStringLiteral("业务员")},
                                          text));
        lost->setFiltered(true);
    }
    LayOutLostList();
    ShowLostCustomerDetail(lost);
}

void TlskhglForm::ApplyStalledFilter() {
    Dataset* stalled = mervantaDMForm->ADODS_tdkh;
    // While the box is empty, as when a number is being retyped, the last filter stays in force
    // instead of jumping to 0 days. Typing 45 into an empty box filters twice, first for 4 days
    // and then for 45.
    if (Edit2->text().isEmpty() || !stalled->active()) return;
    bool ok = false;
    const int days = Edit2->text().toInt(&ok);
    if (!ok) return;
    stalled->setFiltered(false);
    stalled->setFilter(StalledFilter(days, appclock::today()));
    stalled->setFiltered(true);
    // The filter may have moved the current row or left none, so the details are read again.
    ShowLostCustomerDetail(stalled);
}

void TlskhglForm::Edit2Change() { ApplyStalledFilter(); }

void TlskhglForm::SpeedButton1Click() {
    // Prepare comes first so that choices from an earlier showing do not linger. The result of the
    // dialog needs no check, since confirming it has already updated this window's list.
    lskhgjcxForm->Prepare();
    dialogs::showModal(lskhgjcxForm);
}

void TlskhglForm::SpeedButton2Click() { PopupMenu1->popup(QCursor::pos()); }

void TlskhglForm::N1Click() {
    Dataset* lost = mervantaDMForm->ADOQ_lskh;
    // Without a current row there is no customer number, name or reason to hand to the dialog.
    if (!lost->active() || lost->isEmpty()) return;
    khlsyyForm->Prepare(lost->asString(QStringLiteral("客户编号")), lost->asString(QStringLiteral("客户名称")),
                        lost->asString(QStringLiteral("流失原因")), 2);
    dialogs::showModal(khlsyyForm);
}

void TlskhglForm::DBGrid1CellClick() { ShowLostCustomerDetail(mervantaDMForm->ADOQ_lskh); }

void TlskhglForm::DBGrid2CellClick() { ShowLostCustomerDetail(mervantaDMForm->ADODS_tdkh); }

void TlskhglForm::SpeedButton4Click() {
    // The page in front decides which report is shown, and SpeedButton3Click picks its dataset by
    // the same test. The stalled report takes its heading from Edit2, the lost report from the two
    // date boxes.
    if (PageControl1->currentWidget() == TabSheet3) {
        tdkhreportForm->QRLabel2->setText(QStringLiteral("最后联系日期、销售日期超过") + Edit2->text() +
                                          QStringLiteral("天的客户  "));
        tdkhreportForm->preview();
    } else {
        previewWithDates(lskhreportForm, lskhreportForm->QRLabel2, DateEdit1->text(), DateEdit2->text());
    }
}

void TlskhglForm::SpeedButton3Click() {
    exportGrid(this, PageControl1->currentWidget() == TabSheet3 ? mervantaDMForm->ADODS_tdkh : mervantaDMForm->ADOQ_lskh);
}

void TlskhglForm::SpeedButton5Click() { reject(); }

// The datasets belong to the data module and outlive this window, so a filter left on would still
// be in force at their next use. Closing them also makes ApplyStalledFilter do nothing until
// N13Click reopens the list.
void TlskhglForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    for (Dataset* ds : {dm->ADOQ_lskh, dm->ADODS_tdkh, dm->ADOQ_khxsxx, dm->ADOQ_khlxfk}) {
        ds->setFiltered(false);
        ds->close();
    }
}
