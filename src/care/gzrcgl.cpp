#include "care/gzrcgl.h"

#include "care/careforms.h"
#include "care/carerecords.h"
#include "care/gzrc.h"
#include "care/gzrcreport.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TgzrcglForm* gzrcglForm = nullptr;

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

// Filtering is off while the text is exchanged, and switching it on puts the new text in force.
// The old text is replaced and not added to, so a caller joins all its conditions first.
void setListFilter(const QString& filter) {
    Dataset* list = mervantaDMForm->ADODS_khgzrc;
    list->setFiltered(false);
    list->setFilter(filter);
    list->setFiltered(true);
}

}  // namespace

TgzrcglForm::TgzrcglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gzrcglForm"));
    setWindowTitle(QStringLiteral("工作日程管理"));
    setWindowFlags(kCloseOnlyDialog);
    resize(892, 566);

    using W = TgzrcglForm;
    auto* bar = listToolBar<W>(this, this, {
        {SpeedButton1, "添加", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "修改", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "删除", "SpeedButton3", &W::SpeedButton3Click}, {SpeedButton4, "打印", "SpeedButton4", &W::SpeedButton4Click},
        {SpeedButton5, "导出", "SpeedButton5", &W::SpeedButton5Click}, {SpeedButton6, "退出", "SpeedButton6", &W::SpeedButton6Click}});

    dateSearchControls(this, Edit1, "Edit1", DateEdit1, "DateEdit1", DateEdit2, "DateEdit2");
    SpeedButton13 = toolButton(QStringLiteral("查询"), "SpeedButton13", this);
    searchOnEnter(Edit1, SpeedButton13);
    auto* query = searchRow({caption(QStringLiteral("事务主题模糊查询："), this), Edit1, caption(QStringLiteral("日期："), this),
                             DateEdit1, caption(QStringLiteral("至"), this), DateEdit2, SpeedButton13},
                            Edit1);

    Splitter1 = named(new QSplitter(Qt::Horizontal, this), "Splitter1");
    TreeView1 = named(new QTreeWidget(Splitter1), "TreeView1");
    TreeView1->setHeaderHidden(true);
    for (const char* text : {"所有事务", "今日事务", "明日事务", "本周事务", "历史事务"})
        TreeView1->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromUtf8(text)}));
    DBGrid1 = named(new DBGrid(Splitter1), "DBGrid1");
    DBGrid1->setDataset(mervantaDMForm->ADODS_khgzrc);
    Splitter1->addWidget(TreeView1);
    Splitter1->addWidget(DBGrid1);
    Splitter1->setSizes({116, 760});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(query);
    layout->addWidget(Splitter1, 1);

    connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(TreeView1, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) { TreeView1MouseDown(item); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N15Click() {
    // Asked before anything is touched: without the right, neither the list nor the window
    // changes.
    if (!CheckOperatorRight(QStringLiteral("工作日程管理"))) return;
    TgzrcglForm* w = gzrcglForm;
    const QDate today = appclock::today();
    // The boxes offer the last 30 days, but the filter set below has no date limits. The range
    // starts to count when "查询" is pressed.
    w->DateEdit1->setDate(today.addDays(-30));
    w->DateEdit2->setDate(today);
    w->Edit1->clear();
    Dataset* list = mervantaDMForm->ADODS_khgzrc;
    list->close();
    list->open();
    setListFilter(ScheduleQuickFilter(ScheduleView::All, today).filter);
    w->LayOutList();
    w->TreeView1->expandAll();
    dialogs::showModal(w);
}

// The one place for the grid's columns. N15Click and ReopenList both call it after opening the
// list, so the grid looks the same after a save as at the start.
void TgzrcglForm::LayOutList() { DBGrid1->layOut({-1, 120, 120, 190, 70, 70, 70, 70}); }

// Closing first makes this fit both an open list and one that gzrcForm has already closed for its
// save.
void TgzrcglForm::ReopenList() {
    Dataset* list = mervantaDMForm->ADODS_khgzrc;
    list->close();
    list->open();
    LayOutList();
}

void TgzrcglForm::TreeView1MouseDown(QTreeWidgetItem* item) {
    if (!item) return;
    const int index = TreeView1->indexOfTopLevelItem(item);
    // indexOfTopLevelItem gives -1 for an item that is not at the top level, and -1 must not be
    // cast to a ScheduleView.
    if (index < 0) return;
    const ScheduleFilterText f = ScheduleQuickFilter(static_cast<ScheduleView>(index), appclock::today());
    setListFilter(f.filter);
    // Views without dates leave the boxes as they are. "本周事务" pressed on the 10th puts the 9th and
    // the 16th there, and a following "查询" starts from that range.
    if (f.from.isValid()) {
        DateEdit1->setDate(f.from);
        DateEdit2->setDate(f.to);
    }
}

// The selected tree entry plays no part here. The dated filter already limits the result to
// unfinished items, so a finished one does not turn up even if its topic matches; a blank topic
// adds no condition.
void TgzrcglForm::SpeedButton13Click() {
    QString filter = ScheduleDatedFilter(DateEdit1->text(), DateEdit2->text());
    const QString topic = Edit1->text().trimmed();
    if (!topic.isEmpty()) filter += QStringLiteral(" and ") + buildSearchFilter({QStringLiteral("事务主题")}, topic);
    setListFilter(filter);
}

// Every input is set anew, since the shared form still holds what the last add or change left in
// it.
void TgzrcglForm::SpeedButton1Click() {
    TgzrcForm* e = gzrcForm;
    // The choices have to be filled before index 0 can be selected.
    fillTargetBox(e->ComboBox1);
    e->ComboBox1->setCurrentIndex(0);
    e->Edit1->clear();
    e->Edit2->clear();
    e->Memo1->clear();
    // Read once for both boxes. Two readings around midnight could join the old day to a time just
    // after 00:00:00 and put the item a day back.
    const QDateTime now = appclock::now();
    e->DateEdit1->setDate(now.date());
    e->MaskEdit1->setText(now.toString(QStringLiteral("HH:mm:ss")));
    e->CheckBox1->setChecked(false);
    e->AddMode = 1;
    e->setWindowTitle(QStringLiteral("添加工作日程"));
    dialogs::showModal(e);
}

void TgzrcglForm::SpeedButton2Click() {
    Dataset* list = mervantaDMForm->ADODS_khgzrc;
    // Also guards the double click on the grid, which ends here too: with no open list or no row
    // there is nothing to load.
    if (!list->active() || list->isEmpty()) return;
    TgzrcForm* e = gzrcForm;
    fillTargetBox(e->ComboBox1);
    chooseExact(e->ComboBox1, list->asString(QStringLiteral("提醒对象")));
    e->Edit1->setText(list->asString(QStringLiteral("事务主题")));
    e->Edit2->setText(list->asString(QStringLiteral("业务员")));
    e->Memo1->setPlainText(list->asString(QStringLiteral("事务内容")));
    const QString when = list->asString(QStringLiteral("事务日期"));
    e->DateEdit1->setText(when);
    // In "yyyy-MM-dd HH:mm:ss" the blank is at index 10 and the time takes the eight characters
    // from 11, 19 in all. A date alone has ten and gets midnight, which IsTimeText accepts, so the
    // item can be saved again.
    e->MaskEdit1->setText(when.size() >= 19 ? when.mid(11, 8) : QStringLiteral("00:00:00"));
    // Only "是" ticks the box; any other stored text counts as unfinished, and a save then writes
    // "否".
    e->CheckBox1->setChecked(list->asString(QStringLiteral("是否完成")) == QStringLiteral("是"));
    e->AddMode = 0;
    // Kept in the form now, because its save closes this list before writing and the row can then
    // no longer be asked.
    e->RecordId = int(list->asInteger(QStringLiteral("编号")));
    e->setWindowTitle(QStringLiteral("修改工作日程"));
    dialogs::showModal(e);
}

void TgzrcglForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TgzrcglForm::SpeedButton3Click() {
    Dataset* list = mervantaDMForm->ADODS_khgzrc;
    if (!list->active() || list->isEmpty()) return;
    if (!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？"))) return;
    // The row goes through the list's own dataset, so unlike a save this needs no ReopenList, and
    // the filter is not touched.
    list->remove();
}

void TgzrcglForm::SpeedButton4Click() {
    previewWithDates(gzrcreportForm, gzrcreportForm->QRLabel2, DateEdit1->text(), DateEdit2->text());
}

void TgzrcglForm::SpeedButton5Click() { exportGrid(this, mervantaDMForm->ADODS_khgzrc); }

void TgzrcglForm::SpeedButton6Click() { reject(); }

// The filter text itself is left in place but switched off; N15Click sets a new one before the
// window is shown again.
void TgzrcglForm::FormClose() {
    Dataset* list = mervantaDMForm->ADODS_khgzrc;
    list->setFiltered(false);
    list->close();
}
