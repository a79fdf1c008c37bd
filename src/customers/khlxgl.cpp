/*
 * Runs the modal window of contact records: the upper grid lists the records of a date window, the
 * lower one the goods sold to the current record's customer. N8Click checks the right, resets the
 * inputs and loads both grids; a search reloads by date and then applies the text from FilterText.
 * Both paths end in ShowSoldGoods, which reads the current row of the shared dataset
 * ADOQ_khlxfkrq. FormClose releases the datasets and the filter for the next opening.
 */
#include "customers/khlxgl.h"

#include "core/khlxfkreport.h"
#include "core/listforms.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TkhlxglForm* khlxglForm = nullptr;

// Only builds and binds; the rows come with N8Click. mervantaDMForm has to exist first, since its
// datasets are attached to the grids here.
TkhlxglForm::TkhlxglForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("khlxglForm"));
    setWindowTitle(QStringLiteral("客户联系管理"));
    TmervantaDMForm* dm = mervantaDMForm;

    SpeedButton10 = toolButton(QStringLiteral("导出"), "SpeedButton10", this);
    SpeedButton11 = toolButton(QStringLiteral("打印"), "SpeedButton11", this);
    SpeedButton12 = toolButton(QStringLiteral("退出"), "SpeedButton12", this);

    Label1 = named(new QLabel(QStringLiteral("日期：")), "Label1");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label2 = named(new QLabel(QStringLiteral("至")), "Label2");
    DateEdit2 = named(new DateEdit, "DateEdit2");
    Label3 = named(new QLabel(QStringLiteral("业务员：")), "Label3");
    ComboBox1 = named(new QComboBox, "ComboBox1");
    Label4 = named(new QLabel(QStringLiteral("客户名称：")), "Label4");
    Edit1 = named(new QLineEdit, "Edit1");
    Label5 = named(new QLabel(QStringLiteral("主题信息：")), "Label5");
    Edit2 = named(new QLineEdit, "Edit2");
    SpeedButton13 = toolButton(QStringLiteral("查询"), "SpeedButton13", this);
    searchOnEnter(Edit1, SpeedButton13);
    searchOnEnter(Edit2, SpeedButton13);
    auto* filters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DateEdit1, Label2, DateEdit2, Label3, ComboBox1, Label4,
                                                      Edit1, Label5, Edit2, SpeedButton13})
        filters->addWidget(w);

    DBGrid1 = named(new DBGrid, "DBGrid1");
    DBGrid1->setDataset(dm->ADOQ_khlxfkrq);
    auto* lower = new QWidget;
    Panel2 = named(new QLabel(QStringLiteral("    客户销售商品详细信息"), lower), "Panel2");
    Panel2->setFrameShape(QFrame::Panel);
    DBGrid2 = named(new DBGrid(lower), "DBGrid2");
    DBGrid2->setDataset(dm->ADOQ_khxsmxxx);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Panel2);
    // The stretch of 1 gives spare height to the grid, while the heading keeps its own.
    lowerLayout->addWidget(DBGrid2, 1);
    Splitter1 = frameListWindow(this, toolRow({SpeedButton10, SpeedButton11, SpeedButton12}), filters, DBGrid1, lower, 892, 566);

    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    // Tied to finished rather than to the exit button, so other ways of closing the dialog clean
    // up as well.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// khlxglForm must already exist. The inputs are set before OpenRecords because the date bounds are
// read back from the edits.
void TmainForm::N8Click() {
    if (!CheckOperatorRight(QStringLiteral("客户联系管理"))) return;
    TkhlxglForm* w = khlxglForm;
    fillTargetBox(w->ComboBox1);
    // FilterText takes entry 0 as no choice, so the list starts without a restriction from this
    // box.
    w->ComboBox1->setCurrentIndex(0);
    w->Edit1->clear();
    w->Edit2->clear();
    const QDate today = appclock::today();
    // On May 31 the window starts at May 1.
    w->DateEdit1->setDate(today.addDays(-30));
    w->DateEdit2->setDate(today);
    w->OpenRecords(w->DateEdit1->text(), w->DateEdit2->text());
    w->ShowSoldGoods();
    dialogs::showModal(w);
}

// Closes the dataset before changing its bounds, then reopens it. The widths are given by column
// position, so a change to the query's columns has to be followed in this list and in the one in
// SpeedButton13Click.
void TkhlxglForm::OpenRecords(const QString& from, const QString& to) {
    Dataset* records = mervantaDMForm->ADOQ_khlxfkrq;
    records->close();
    records->setParam(QStringLiteral("time1"), values::storedDate(from));
    records->setParam(QStringLiteral("time2"), values::storedDate(to));
    records->open();
    // 编号, 添加日期, 客户编号, 客户名称, 主题, 内容描述, 联系类型, 重要程度, 完成, 完成日期, 管理员, 业务员, 所属部门
    DBGrid1->layOut({-1, 70, -1, 130, 120, 180, 70, 70, 50, 70, -1, 70, -1});
}

// Collects one term for each input in use; a record must meet all of them. One term stands alone,
// three are joined by two " and ", and none gives an empty text, which the caller takes as no
// filter.
QString TkhlxglForm::FilterText() const {
    QStringList terms;
    // Leaves out both entry 0 and -1, the index of a box with nothing selected.
    if (ComboBox1->currentIndex() > 0)
        terms << QStringLiteral("[管理员]=") + filterQuote(ComboBox1->currentText());
    const QString name = Edit1->text().trimmed();
    if (!name.isEmpty()) terms << buildSearchFilter({QStringLiteral("客户名称")}, name);
    const QString subject = Edit2->text().trimmed();
    if (!subject.isEmpty()) terms << buildSearchFilter({QStringLiteral("主题")}, subject);
    return terms.join(QStringLiteral(" and "));
}

// Heading and lower grid are refreshed together so that they name and show the same customer.
void TkhlxglForm::ShowSoldGoods() {
    Dataset* records = mervantaDMForm->ADOQ_khlxfkrq;
    // A closed or empty list, or one without a current row, has no customer to read; the heading
    // then turns general.
    const bool rows = records->active() && !records->isEmpty() && records->row() >= 0;
    Panel2->setText(rows ? QStringLiteral("    [") + records->asString(QStringLiteral("客户名称")) +
                               QStringLiteral("]销售商品详细信息")
                         : QStringLiteral("    客户销售商品详细信息"));
    // Reopened even without a row, with kSentinel as key, so the goods of the customer shown
    // before do not linger.
    ReopenForCustomer(mervantaDMForm->ADOQ_khxsmxxx, rows ? records->asString(QStringLiteral("客户编号")) : kSentinel);
    DBGrid2->layOut({80, 100, 150, 160, 85, 85, 85, 85});
}

// Loads the date window, drops the old filter, then sets the new one. ShowSoldGoods has to come
// last, as the filter decides which row is current.
void TkhlxglForm::SpeedButton13Click() {
    Dataset* records = mervantaDMForm->ADOQ_khlxfkrq;
    OpenRecords(DateEdit1->text(), DateEdit2->text());
    records->setFiltered(false);
    const QString filter = FilterText();
    if (!filter.isEmpty()) {
        records->setFilter(filter);
        records->setFiltered(true);
    }
    DBGrid1->layOut({-1, 70, -1, 130, 120, 180, 70, 70, 50, 70, -1, 70, -1});
    ShowSoldGoods();
}

void TkhlxglForm::DBGrid1CellClick() { ShowSoldGoods(); }

void TkhlxglForm::SpeedButton11Click() {
    // The title is set on the report before each preview, as the report object is shared through
    // core.
    khlxfkreportForm->QRLabel1->setText(QStringLiteral("客户联系回访反馈信息"));
    previewWithDates(khlxfkreportForm, khlxfkreportForm->QRLabel2, DateEdit1->text(), DateEdit2->text());
}

void TkhlxglForm::SpeedButton10Click() { exportGrid(this, mervantaDMForm->ADOQ_khlxfkrq); }

// Leads to FormClose by way of the finished signal.
void TkhlxglForm::SpeedButton12Click() { reject(); }

// The filter is switched off here because N8Click opens the list without resetting it; an old
// search would otherwise hide records behind empty inputs.
void TkhlxglForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    dm->ADOQ_khlxfkrq->setFiltered(false);
    dm->ADOQ_khlxfkrq->close();
    dm->ADOQ_khxsmxxx->close();
}
