/*
 * Runs the certificate list window over the dataset ADODS_gwzs, which the editor gwzssForm reads
 * its current row from as well. The menu handler checks the operator's right, opens the dataset
 * and shows the window modally; closing the window drops the filter and closes the dataset. The
 * editor has to be prepared before it is shown, and after a save it calls OpenList itself, so
 * nothing is reloaded here when it returns.
 */
#include "registers/gwzs.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "registers/certificaterecords.h"
#include "registers/gwzsreport.h"
#include "registers/gwzss.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TgwzsForm* gwzsForm = nullptr;

TgwzsForm::TgwzsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gwzsForm"));
    setWindowTitle(QStringLiteral("岗位证书"));

    using W = TgwzsForm;
    auto* toolbar = listToolBar<W>(this, this, {
        {SpeedButton1, "添加", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "修改", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "删除", "SpeedButton3", &W::SpeedButton3Click}, {SpeedButton4, "打印", "SpeedButton4", &W::SpeedButton4Click},
        {SpeedButton6, "导出", "SpeedButton6", &W::SpeedButton6Click}, {SpeedButton8, "退出", "SpeedButton8", &W::SpeedButton8Click}});

    Label1 = named(new QLabel(QStringLiteral("请输入证书相关信息进行查询："), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", this);
    searchOnEnter(Edit1, SpeedButton9);

    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(mervantaDMForm->ADODS_gwzs);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(fieldRow(Label1, Edit1, {SpeedButton9}));
    layout->addWidget(DBGrid1, 1);
    resize(900, 520);

    connectClicks<TgwzsForm>(this, {{SpeedButton9, &TgwzsForm::SpeedButton9Click}});
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // QDialog emits finished for accept and reject alike, so the dataset is released whichever way
    // the window is left.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// The window object is reused, so the text of the last search is cleared to match the list, whose
// filter FormClose has switched off.
void TmainForm::N41Click() {
    if (!CheckOperatorRight(QStringLiteral("岗位证书"))) return;
    gwzsForm->OpenList();
    gwzsForm->Edit1->clear();
    dialogs::showModal(gwzsForm);
}

// Closing first makes the open read the rows anew; the editor relies on this to show what it has
// just saved.
void TgwzsForm::OpenList() {
    Dataset* list = mervantaDMForm->ADODS_gwzs;
    list->close();
    list->open();
    LayOutGrid();
}

// The twenty entries are one hidden key, twelve widths and seven hidden columns, so a column
// inserted in the dataset shifts every entry after it.
void TgwzsForm::LayOutGrid() {
    // By position: [编号] hidden, the widths of the list, then [备注] and
    // the six picture paths hidden.
    DBGrid1->layOut({-1, 100, 80, 80, 60, 130, 70, 90, 100, 100, 80, 100, 70, -1, -1, -1, -1, -1, -1, -1});
}

void TgwzsForm::SpeedButton1Click() {
    gwzssForm->PrepareAdd();
    dialogs::showModal(gwzssForm);
}

void TgwzsForm::SpeedButton2Click() {
    // With no current row the editor still holds its earlier contents, so it is not shown.
    if (!gwzssForm->PrepareModify()) return;
    dialogs::showModal(gwzssForm);
}

void TgwzsForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TgwzsForm::SpeedButton3Click() {
    Dataset* list = mervantaDMForm->ADODS_gwzs;
    if (!list->active() || list->isEmpty()) return;
    if (!dialogs::confirm(QStringLiteral("确定删除该证书信息吗？"))) return;
    list->remove();  // the picture files stay where they are
}

void TgwzsForm::SpeedButton4Click() {
    Dataset* list = mervantaDMForm->ADODS_gwzs;
    // An empty but open list still goes to the preview, with the count 0.
    if (!list->active()) return;
    gwzsreportForm->QRLabel11->setText(QStringLiteral("记录数：") + QString::number(list->recordCount()));
    gwzsreportForm->preview();
}

void TgwzsForm::SpeedButton6Click() { exportGrid(this, mervantaDMForm->ADODS_gwzs); }

void TgwzsForm::SpeedButton8Click() { reject(); }

void TgwzsForm::SpeedButton9Click() {
    applySearch(mervantaDMForm->ADODS_gwzs, CertificateSearchColumns(), Edit1->text());
}

// OpenList leaves the filter as it finds it, so one left on here would narrow the next opening
// while the search box is empty.
void TgwzsForm::FormClose() {
    Dataset* list = mervantaDMForm->ADODS_gwzs;
    list->setFiltered(false);
    list->close();
}
