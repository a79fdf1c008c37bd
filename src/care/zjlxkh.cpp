/*
 * Shows the contact records and the sales documents of a date window on two tabs, and leads from a
 * row to its customer. The main window's handler presets the dates and fills both lists through
 * OpenLists, which the search button calls again. A double click hands the row's customer number
 * to the main window. Printing follows the tab in front. Both lists belong to the data module and
 * are closed when the dialog finishes.
 */
#include "care/zjlxkh.h"

#include "care/careforms.h"
#include "care/zjxsjlreport.h"
#include "core/khlxfkreport.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TzjlxkhForm* zjlxkhForm = nullptr;

TzjlxkhForm::TzjlxkhForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zjlxkhForm"));
    setWindowTitle(QStringLiteral("查询最近联系客户"));
    setWindowFlags(kCloseOnlyDialog);
    resize(820, 500);

    SpeedButton1 = toolButton(QStringLiteral("打印"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("退出"), "SpeedButton2", this);
    auto* bar = toolRow({SpeedButton1, SpeedButton2});
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    SpeedButton3 = toolButton(QStringLiteral("查询"), "SpeedButton3", this);
    auto* query = new QHBoxLayout;
    query->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    query->addWidget(DateEdit1);
    query->addWidget(new QLabel(QStringLiteral("至"), this));
    query->addWidget(DateEdit2);
    query->addWidget(SpeedButton3);
    query->addStretch(1);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // Builds one tab and stores its sheet and grid in the window's members through the reference
    // parameters. The sheet starts without a parent; addTab gives it one, so the tab widget owns
    // it from then on.
    auto page = [this](QWidget*& sheet, const char* sheetName, DBGrid*& grid, const char* gridName, Dataset* ds,
                       const QString& caption) {
        sheet = named(new QWidget, sheetName);
        grid = named(new DBGrid(sheet), gridName);
        grid->setDataset(ds);
        (new QVBoxLayout(sheet))->addWidget(grid);
        PageControl1->addTab(sheet, caption);
    };
    page(TabSheet1, "TabSheet1", DBGrid1, "DBGrid1", mervantaDMForm->ADOQ_khlxfkrq, QStringLiteral("最近联系记录"));
    page(TabSheet2, "TabSheet2", DBGrid2, "DBGrid2", mervantaDMForm->ADOQ_zjxsjl, QStringLiteral("最近销售记录"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(query);
    layout->addWidget(PageControl1, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// Needs no right: it only reads, and leads to the customer page.
void TmainForm::SpeedButton3Click() {
    TzjlxkhForm* w = zjlxkhForm;
    const QDate today = appclock::today();
    w->DateEdit1->setDate(today.addDays(-30));
    w->DateEdit2->setDate(today);
    w->OpenLists(w->DateEdit1->text(), w->DateEdit2->text());
    // The same window object is shown each time, so without this it would come up on the tab last
    // used.
    w->PageControl1->setCurrentIndex(0);
    dialogs::showModal(w);
}

// Both queries take the same two parameters, set while the dataset is closed so that the following
// open uses them. The grids are laid out after each opening, by column position, with -1 hiding a
// column.
void TzjlxkhForm::OpenLists(const QString& from, const QString& to) {
    for (Dataset* ds : {mervantaDMForm->ADOQ_khlxfkrq, mervantaDMForm->ADOQ_zjxsjl}) {
        ds->close();
        ds->setParam(QStringLiteral("time1"), from);
        ds->setParam(QStringLiteral("time2"), to);
        ds->open();
    }
    // 编号, 添加日期, 客户编号, 客户名称, 主题, 内容描述, 联系类型, 重要程度, 完成, 完成日期, 管理员, 业务员, 所属部门
    DBGrid1->layOut({-1, 70, -1, 100, 90, 100, 60, 60, 50, 70, -1, 70, -1});
    // 销售日期, 客户编号, 客户名称, 销售单号, 应收金额, 实收金额, 备注
    DBGrid2->layOut({70, -1, 150, 100, 70, 70, 213});
}

void TzjlxkhForm::SpeedButton3Click() { OpenLists(DateEdit1->text(), DateEdit2->text()); }

// The customer number has to be read before accept(), because finishing the dialog runs FormClose,
// which closes the source. When SelectHubCustomer returns false the dialog stays open with its
// lists, and another row can be chosen.
void TzjlxkhForm::selectFrom(Dataset* source) {
    if (!source->active() || source->isEmpty()) return;
    if (!mainForm->SelectHubCustomer(source->asString(QStringLiteral("客户编号")))) return;
    accept();
}

void TzjlxkhForm::DBGrid1DblClick() { selectFrom(mervantaDMForm->ADOQ_khlxfkrq); }

void TzjlxkhForm::DBGrid2DblClick() { selectFrom(mervantaDMForm->ADOQ_zjxsjl); }

void TzjlxkhForm::SpeedButton1Click() {
    const QString heading = dateHeading(DateEdit1->text(), DateEdit2->text());
    // The sales report needs only its date line and record count filled in here; the current tab
    // decides, and anything but the sales sheet prints the contacts.
    if (PageControl1->currentWidget() == TabSheet2) {
        zjxsjlreportForm->QRLabel2->setText(heading);
        zjxsjlreportForm->QRLabel9->setText(QStringLiteral("记录数：") +
                                            QString::number(mervantaDMForm->ADOQ_zjxsjl->recordCount()));
        zjxsjlreportForm->preview();
    } else {
        // This report is given its dataset and title on each print, replacing whatever an earlier
        // use had set.
        khlxfkreportForm->setDataset(mervantaDMForm->ADOQ_khlxfkrq);
        khlxfkreportForm->QRLabel1->setText(QStringLiteral("最近联系记录"));
        khlxfkreportForm->QRLabel2->setText(heading);
        khlxfkreportForm->preview();
    }
}

void TzjlxkhForm::SpeedButton2Click() { reject(); }

// Connected to finished, so it runs after a successful double click as well as after leaving by
// the button.
void TzjlxkhForm::FormClose() {
    mervantaDMForm->ADOQ_khlxfkrq->close();
    mervantaDMForm->ADOQ_zjxsjl->close();
}
