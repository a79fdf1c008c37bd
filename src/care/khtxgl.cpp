/*
 * Shows reminders in one grid that is switched between two datasets of the data module, a
 * temporary one for today or seven days and the full one. TmainForm::N10Click prepares the window
 * and shows it; the radio buttons then change the view. DS_khtx names the dataset on show, and
 * searching, changing, deleting, printing and exporting go through it, so it and the grid must be
 * switched together. Adding and changing happen in khtxForm, whose save returns through
 * RefreshAfterEditorSave. FormClose drops the filters and closes the datasets.
 */
#include "care/khtxgl.h"

#include "care/carerecords.h"
#include "care/khtx.h"
#include "care/khtxreport.h"
#include "care/reminderrules.h"
#include "core/customerdetail.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TkhtxglForm* khtxglForm = nullptr;

TkhtxglForm::TkhtxglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khtxglForm"));
    setWindowTitle(QStringLiteral("客户提醒管理"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(892, 566);

    Panel2 = named(new QFrame(this), "Panel2");
    using W = TkhtxglForm;
    Panel2->setLayout(listToolBar<W>(this, Panel2, {
        {SpeedButton1, "添加", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "修改", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "删除", "SpeedButton3", &W::SpeedButton3Click}, {SpeedButton4, "打印", "SpeedButton4", &W::SpeedButton4Click},
        {SpeedButton6, "导出", "SpeedButton6", &W::SpeedButton6Click}, {SpeedButton8, "退出", "SpeedButton8", &W::SpeedButton8Click}}));

    Panel3 = named(new QFrame(this), "Panel3");
    Edit1 = named(new QLineEdit(Panel3), "Edit1");
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", Panel3);
    searchOnEnter(Edit1, SpeedButton9);
    RadioButton1 = named(new QRadioButton(QStringLiteral("显示当日提醒"), Panel3), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("显示最近7天提醒"), Panel3), "RadioButton2");
    RadioButton3 = named(new QRadioButton(QStringLiteral("显示全部提醒"), Panel3), "RadioButton3");
    Panel3->setLayout(searchRow({caption(QStringLiteral("输入客户信息或提醒内容查询："), Panel3), Edit1, SpeedButton9,
                                 RadioButton1, RadioButton2, RadioButton3},
                                Edit1));

    Splitter1 = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    DBGrid1 = named(new DBGrid(Splitter1), "DBGrid1");
    Detail = new CustomerDetailPane(this);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(Detail->PageControl1);
    Splitter1->setSizes({300, 200});
    // The constructor sets PageControl1 nowhere else, yet N10Click uses it, so this call has to
    // stay and has to follow the creation of Detail.
    Detail->ShareWith(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addWidget(Panel3);
    layout->addWidget(Splitter1, 1);

    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    // clicked, unlike toggled, is not emitted by setChecked, so the preset in N10Click starts no
    // extra rebuild. Clicking the button already chosen does rebuild its view.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // finished is emitted however the dialog ends, by "退出", Esc or the close button, so the
    // cleanup is not skipped.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// The main form's menu handler, kept beside the window it opens. Without the right it returns
// before any dataset is touched.
void TmainForm::N10Click() {
    if (!CheckOperatorRight(QStringLiteral("客户提醒管理"))) return;
    TkhtxglForm* w = khtxglForm;
    w->Edit1->clear();
    w->RadioButton1->setChecked(true);
    w->Detail->ClearLabels();
    // Closing first makes open read the reminders afresh.
    mervantaDMForm->ADODS_khtx->close();
    mervantaDMForm->ADODS_khtx->open();
    // The window starts in the view of today, matching RadioButton1 checked above.
    w->DS_khtx = mervantaDMForm->ADODS_tmpkhtx;
    w->DBGrid1->setDataset(w->DS_khtx);
    RebuildTempReminders(mervantaDMForm, IsReminderDue, appclock::today(), [w] { w->LayOutList(); });
    w->ShowReminderCustomerDetail();
    w->PageControl1->setCurrentIndex(0);
    dialogs::showModal(w);
}

// Compares the pointers and does not ask the radio buttons, so it tells which dataset a deletion
// would act on.
bool TkhtxglForm::allView() const { return DS_khtx == mervantaDMForm->ADODS_khtx; }

void TkhtxglForm::LayOutList() {
    // 编号, 提醒时间, 提醒格式, 客户编号, 客户名称, 提醒内容, 添加日期, 提醒类型, 提醒对象, 电话, 管理员
    DBGrid1->layOut({-1, 140, -1, -1, 130, 260, 70, -1, 70, 90, 70});
}

// The second argument tells whether there is a row to show at all. DS_khtx is null until N10Click
// has run once.
void TkhtxglForm::ShowReminderCustomerDetail() {
    if (!DS_khtx) return;
    Detail->ShowCustomer(DS_khtx->asString(QStringLiteral("客户编号")), DS_khtx->active() && !DS_khtx->isEmpty());
}

// Clears first, so that no label of the former customer outlasts the change of row or view.
void TkhtxglForm::showFirst() {
    Detail->ClearLabels();
    ShowReminderCustomerDetail();
}

// A search set on the temporary view stays in force through the rebuild.
void TkhtxglForm::rebuild(bool sevenDays) {
    DS_khtx = mervantaDMForm->ADODS_tmpkhtx;
    DBGrid1->setDataset(DS_khtx);
    RebuildTempReminders(mervantaDMForm, sevenDays ? IsReminderDueInSevenDays : IsReminderDue, appclock::today(),
                         [this] { LayOutList(); });
    showFirst();
}

// Does nothing while the temporary dataset is closed, which is its state after FormClose.
void TkhtxglForm::RadioButton1Click() {
    if (!RadioButton1->isChecked() || !mervantaDMForm->ADODS_tmpkhtx->active()) return;
    rebuild(false);
}

void TkhtxglForm::RadioButton2Click() {
    if (!RadioButton2->isChecked() || !mervantaDMForm->ADODS_tmpkhtx->active()) return;
    rebuild(true);
}

void TkhtxglForm::RadioButton3Click() {
    Dataset* all = mervantaDMForm->ADODS_khtx;
    if (!RadioButton3->isChecked() || !all->active()) return;
    DS_khtx = all;
    DBGrid1->setDataset(all);
    // Choosing the view of all reminders ends every search of the window.
    all->setFiltered(false);
    mervantaDMForm->ADODS_tmpkhtx->setFiltered(false);
    LayOutList();
    showFirst();
}

// The full dataset is reopened whichever view is shown; the checked radio button then decides what
// is rebuilt.
void TkhtxglForm::RefreshAfterEditorSave() {
    Dataset* all = mervantaDMForm->ADODS_khtx;
    all->close();
    all->open();
    if (RadioButton1->isChecked()) {
        rebuild(false);
    } else if (RadioButton2->isChecked()) {
        rebuild(true);
    } else if (RadioButton3->isChecked()) {
        DS_khtx = all;
        DBGrid1->setDataset(all);
        // In this view a save ends the search in force, though its text stays in Edit1; "查询"
        // applies it again.
        all->setFiltered(false);
        LayOutList();
        showFirst();
    }
}

void TkhtxglForm::DBGrid1CellClick() {
    if (!DS_khtx || !DS_khtx->active() || DS_khtx->isEmpty()) return;
    showFirst();
}

// The old filter is switched off before anything else, so a blank search text simply brings all
// rows of the current view back. The filter is set on the shown dataset only.
void TkhtxglForm::SpeedButton9Click() {
    if (!DS_khtx || !DS_khtx->active()) return;
    DS_khtx->setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty()) {
        DS_khtx->setFilter(buildSearchFilter(
            {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("提醒内容")}, text));
        DS_khtx->setFiltered(true);
    }
    showFirst();
}

void TkhtxglForm::SpeedButton1Click() {
    if (!CheckOperatorRight(QStringLiteral("添加客户提醒"))) return;
    // 2 makes the save come back to RefreshAfterEditorSave. No customer is passed, so the user has
    // to pick one in the editor.
    khtxForm->PrepareAdd(2);
    dialogs::showModal(khtxForm);
}

// PrepareModify reads the current row, so an empty or closed list returns first, even before the
// right is checked.
void TkhtxglForm::SpeedButton2Click() {
    if (!DS_khtx || !DS_khtx->active() || DS_khtx->isEmpty()) return;
    if (!CheckOperatorRight(QStringLiteral("修改客户提醒"))) return;
    khtxForm->PrepareModify(2, DS_khtx);
    dialogs::showModal(khtxForm);
}

void TkhtxglForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TkhtxglForm::SpeedButton3Click() {
    if (!DS_khtx || !DS_khtx->active() || DS_khtx->isEmpty()) return;
    if (!CheckOperatorRight(QStringLiteral("删除客户提醒"))) return;
    if (!dialogs::confirm(QStringLiteral("确定要删除提醒时间为") + DS_khtx->asString(QStringLiteral("提醒时间")) +
                          QStringLiteral("的记录吗？")))
        return;
    // The full view deletes its current row directly. Rows of the temporary view are left to
    // DeleteTempReminder, so the two cases must not be merged into one remove.
    if (allView()) DS_khtx->remove();
    else DeleteTempReminder(mervantaDMForm);
}

// The report gets the very dataset of the list, while its type line follows the radio buttons,
// with all reminders as the fallback.
void TkhtxglForm::SpeedButton4Click() {
    if (!DS_khtx) return;
    khtxreportForm->setDataset(DS_khtx);
    khtxreportForm->QRLabel8->setText(RadioButton1->isChecked()   ? QStringLiteral("提醒类型：当天提醒")
                                      : RadioButton2->isChecked() ? QStringLiteral("提醒类型：最近7天提醒")
                                                                  : QStringLiteral("提醒类型：全部提醒"));
    khtxreportForm->QRLabel9->setText(QStringLiteral("日期：") + appclock::today().toString(QStringLiteral("yyyy-MM-dd")) +
                                      QStringLiteral("  "));
    khtxreportForm->preview();
}

void TkhtxglForm::SpeedButton6Click() {
    if (DS_khtx) exportGrid(this, DS_khtx);
}

// reject emits finished, which runs FormClose.
void TkhtxglForm::SpeedButton8Click() { reject(); }

// Filters are dropped before closing so that the next opening does not start with an old search.
// DS_khtx keeps its pointer, which is why the handlers test active() as well as null.
void TkhtxglForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    for (Dataset* ds : {dm->ADODS_khtx, dm->ADODS_tmpkhtx}) {
        ds->setFiltered(false);
        ds->close();
    }
    dm->ADOQ_khlxrxx->close();
    dm->ADOQ_khlxfk->close();
}
