/*
 * Runs the customer management window and the two main-window commands that open it. Launch
 * reloads the customer list, the class tree and the dates, shows the window modally, and FormClose
 * closes the datasets again. Both pages work alike: a button, grid or tree handler sets a filter
 * or moves the row of a dataset on mervantaDMForm, and RefreshSalesPane then loads the sales of
 * the customer now current. The datasets belong to the data module and are shared, so their filter
 * and open state outlast a handler. NodeGroup and NodeLeaf carry the tree choice over to the title
 * of the printed report.
 */
#include "customers/khzlgl.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "customers/customerrecords.h"
#include "customers/khflxxreport.h"
#include "customers/khxx.h"
#include "customers/khzlgjcx.h"
#include "customers/khzlreport.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "sales/xshkgl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TkhzlglForm* khzlglForm = nullptr;

namespace {

// Serves both as the caption of the tree root and as the value of NodeGroup and NodeLeaf when no
// class is chosen. SpeedButton11Click compares against it to pick the report title.
const QString kAll = QStringLiteral("所有客户");

// The sales pane of a page: its caption line, list, sales query and grid.
struct SalesPane {
    QLabel* caption;
    // The current row of this dataset decides whose documents the sales query loads.
    Dataset* list;
    Dataset* sales;
    DBGrid* grid;
    QList<int> widths;
};

}  // namespace

// Builds both pages, binds the grids and connects the signals, but loads no customers; that is
// left to Launch, so each opening starts from fresh data. Widgets are handed to Qt parents, which
// delete them with the form.
TkhzlglForm::TkhzlglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khzlglForm"));
    setWindowTitle(QStringLiteral("客户资料管理"));
    PageControl1 = named(new QTabWidget(this), "PageControl1");

    // Page "客户资料管理" ---------------------------------------------------
    auto* page1 = new QWidget;
    SpeedButton1 = toolButton(QStringLiteral("添加"), "SpeedButton1", page1);
    SpeedButton2 = toolButton(QStringLiteral("修改"), "SpeedButton2", page1);
    SpeedButton3 = toolButton(QStringLiteral("删除"), "SpeedButton3", page1);
    SpeedButton4 = toolButton(QStringLiteral("打印"), "SpeedButton4", page1);
    SpeedButton5 = toolButton(QStringLiteral("高级查询"), "SpeedButton5", page1);
    SpeedButton6 = toolButton(QStringLiteral("导出"), "SpeedButton6", page1);
    SpeedButton7 = toolButton(QStringLiteral("销售回款"), "SpeedButton7", page1);
    Label1 = named(new QLabel(QStringLiteral("输入客户信息模糊查询："), page1), "Label1");
    Edit1 = named(new QLineEdit(page1), "Edit1");
    // The fields named here are the six columns that SpeedButton9Click searches; change both
    // together.
    Edit1->setToolTip(QStringLiteral("请输入客户编号、客户名称、联系电话、详细地址、\n主联系人或联系人手机等信息进行查询"));
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", page1);
    searchOnEnter(Edit1, SpeedButton9);
    auto* bar =
        toolRow({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7});
    bar->addWidget(Label1);
    bar->addWidget(Edit1);
    bar->addWidget(SpeedButton9);
    auto* split1 = new QSplitter(Qt::Vertical, page1);
    DBGrid1 = named(new DBGrid(split1), "DBGrid1");
    auto* pane1 = new QWidget(split1);
    Panel11 = named(new QLabel(QStringLiteral("    销售清单"), pane1), "Panel11");
    DBGrid2 = named(new DBGrid(pane1), "DBGrid2");
    auto* p1pane = new QVBoxLayout(pane1);
    p1pane->setContentsMargins(0, 0, 0, 0);
    p1pane->addWidget(Panel11);
    p1pane->addWidget(DBGrid2, 1);
    split1->addWidget(DBGrid1);
    split1->addWidget(pane1);
    // The indexes follow the two addWidget calls above: 0 is the customer grid, 1 the sales pane.
    // The weights 3 and 1 favour the customer grid when the height is shared out.
    split1->setStretchFactor(0, 3);
    split1->setStretchFactor(1, 1);
    auto* p1 = new QVBoxLayout(page1);
    p1->addLayout(bar);
    p1->addWidget(split1, 1);
    PageControl1->addTab(page1, QStringLiteral("客户资料管理"));

    // Page "客户资料分类管理" -----------------------------------------------
    auto* page2 = new QWidget;
    auto* query = new QGroupBox(QStringLiteral("客户资料查询条件"), page2);
    DateEdit1 = named(new DateEdit(query), "DateEdit1");
    DateEdit2 = named(new DateEdit(query), "DateEdit2");
    Edit2 = named(new QLineEdit(query), "Edit2");
    SpeedButton13 = toolButton(QStringLiteral("查询"), "SpeedButton13", query);
    searchOnEnter(Edit2, SpeedButton13);
    SpeedButton11 = toolButton(QStringLiteral("打印"), "SpeedButton11", query);
    auto* q = new QHBoxLayout(query);
    q->addWidget(new QLabel(QStringLiteral("日期："), query));
    q->addWidget(DateEdit1);
    q->addWidget(new QLabel(QStringLiteral("至"), query));
    q->addWidget(DateEdit2);
    q->addWidget(new QLabel(QStringLiteral("客户名称模糊查询："), query));
    q->addWidget(Edit2, 1);
    q->addWidget(SpeedButton13);
    q->addWidget(SpeedButton11);
    auto* classes = new QGroupBox(QStringLiteral("客户分类"), page2);
    TreeView1 = named(new QTreeWidget(classes), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A scroll area's mouse presses arrive at its viewport, not at the tree widget itself, so the
    // filter has to sit there for eventFilter to see them.
    TreeView1->viewport()->installEventFilter(this);
    auto* c = new QVBoxLayout(classes);
    c->addWidget(TreeView1);
    classes->setFixedWidth(180);
    auto* split2 = new QSplitter(Qt::Vertical, page2);
    DBGrid3 = named(new DBGrid(split2), "DBGrid3");
    auto* pane2 = new QWidget(split2);
    Panel10 = named(new QLabel(QStringLiteral("  销售清单"), pane2), "Panel10");
    DBGrid4 = named(new DBGrid(pane2), "DBGrid4");
    auto* p2pane = new QVBoxLayout(pane2);
    p2pane->setContentsMargins(0, 0, 0, 0);
    p2pane->addWidget(Panel10);
    p2pane->addWidget(DBGrid4, 1);
    split2->addWidget(DBGrid3);
    split2->addWidget(pane2);
    split2->setStretchFactor(0, 3);
    split2->setStretchFactor(1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(classes);
    body->addWidget(split2, 1);
    auto* p2 = new QVBoxLayout(page2);
    p2->addWidget(query);
    p2->addLayout(body, 1);
    PageControl1->addTab(page2, QStringLiteral("客户资料分类管理"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(980, 640);

    for (DBGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4}) g->setRowSelect(true);
    // The grids get their datasets here and not in Launch, so the data module has to exist before
    // this form is constructed.
    if (mervantaDMForm) {
        DBGrid1->setDataset(mervantaDMForm->ADODS_khxx);
        DBGrid2->setDataset(mervantaDMForm->ADOQ_khxsqd1);
        DBGrid3->setDataset(mervantaDMForm->ADODS_khxxfl);
        DBGrid4->setDataset(mervantaDMForm->ADOQ_khxsqd2);
        // Whoever reloads the customer list, the grid gets its layout.
        connect(mervantaDMForm->ADODS_khxx, &Dataset::opened, this,
                [this] { DBGrid1->layOut(CustomerListWidths()); });
    }

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid3, &DBGrid::cellClicked, this, [this] { DBGrid3CellClick(); });
    // QDialog emits finished for accept, reject and the window's close button alike, so one
    // connection is enough to run FormClose however the operator leaves.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

void TkhzlglForm::FormCreate() {
    NodeGroup.clear();
    NodeLeaf.clear();
}

// Passes a press on the tree to TreeView1MouseDown before the tree handles it. At that moment the
// tree's current item is still the old one, so the node is looked up by position; itemAt expects
// viewport coordinates, which is what the event carries. The event then goes on to the base class,
// so the tree still selects and expands as usual.
bool TkhzlglForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        TreeView1MouseDown(TreeView1->itemAt(at));
    }
    return QDialog::eventFilter(watched, event);
}

// The two commands lead to the same window but ask for different rights: this one for "客户资料管理",
// SpeedButton4Click for "客户管理". An operator may therefore pass one and be stopped at the other.
void TmainForm::N7Click() {
    if (!CheckOperatorRight(QStringLiteral("客户资料管理"))) return;
    khzlglForm->Launch();
}

void TmainForm::SpeedButton4Click() {
    if (!CheckOperatorRight(QStringLiteral("客户管理"))) return;
    khzlglForm->Launch();
}

// Order matters here. The customer list is reloaded before RefreshSalesPane(0) reads its current
// row, the dates are set before DateWindowFilter reads them, and the class list is open and
// filtered before RefreshSalesPane(1).
void TkhzlglForm::Launch() {
    ReloadCustomerList(mervantaDMForm);
    Edit1->clear();
    RefreshSalesPane(0);
    buildTree();
    Edit2->clear();
    const QDate today = appclock::today();
    // The window starts 30 days back and includes both ends: with today at March 31 it runs from
    // March 1 to March 31, which is 31 days.
    DateEdit1->setDate(today.addDays(-30));
    DateEdit2->setDate(today);
    Dataset* classes = mervantaDMForm->ADODS_khxxfl;
    classes->open();
    classes->setFiltered(false);
    classes->setFilter(DateWindowFilter());
    classes->setFiltered(true);
    DBGrid3->layOut({70, 130, 60, 60, 70, 70, 70, 70, 70, -1, -1});
    RefreshSalesPane(1);
    // Matches the filter just set, which holds the date window and no class, so a report printed
    // straight away is titled for all customers.
    NodeGroup = kAll;
    NodeLeaf = kAll;
    PageControl1->setCurrentIndex(0);
    Edit1->setFocus();
    dialogs::showModal(this);
    // No stale customer on the page: it shows what is stored now.
    if (mainForm) mainForm->ReselectHubCustomer();
}

// Rebuilds the tree as root, group, leaf. The captions are more than display text:
// TreeView1MouseDown recognises a group by its caption and puts the leaf's text into the filter,
// so renaming a node here means changing the comparison there. Stages and types are read from
// their tables at each launch, while the status and sales leaves are fixed.
void TkhzlglForm::buildTree() {
    TreeView1->clear();
    const QIcon group = styleIcon(QStyle::SP_DirIcon);
    const QIcon leaf = styleIcon(QStyle::SP_FileIcon);
    auto node = [](QTreeWidgetItem* parent, const QString& text, const QIcon& icon) {
        auto* item = new QTreeWidgetItem(parent, {text});
        item->setIcon(0, icon);
        return item;
    };
    auto* root = new QTreeWidgetItem(TreeView1, {kAll});
    root->setIcon(0, group);
    auto* status = node(root, QStringLiteral("客户状态"), group);
    for (const QString& s : {QStringLiteral("活跃"), QStringLiteral("停顿"), QStringLiteral("流失")}) node(status, s, leaf);
    // The captions and statements are narrow literals turned into QString by fromUtf8 below, so
    // they have to be compiled as UTF-8.
    const std::pair<const char*, const char*> lists[] = {{"客户阶段", "select [名称] from [客户阶段]"},
                                                         {"客户类型", "select [名称] from [客户类型]"}};
    // SpeedButton5Click uses the same scratch dataset for its combo boxes, so nothing may rely on
    // its contents between calls. It is closed before each new statement and again after the last
    // row is read.
    Dataset* scratch = mervantaDMForm->ADODS_list;
    for (const auto& [caption, sql] : lists) {
        auto* g = node(root, QString::fromUtf8(caption), group);
        scratch->close();
        scratch->setSql(QString::fromUtf8(sql));
        scratch->open();
        for (scratch->first(); !scratch->eof(); scratch->next()) node(g, scratch->asString(QStringLiteral("名称")), leaf);
        scratch->close();
    }
    auto* sales = node(root, QStringLiteral("产品销售"), group);
    node(sales, QStringLiteral("已有销售"), leaf);
    node(sales, QStringLiteral("未曾销售"), leaf);
    TreeView1->expandAll();
}

// Both ends count as inside the window. The result is a plain chain of "and" conditions, so
// callers can append a further " and ..." without brackets. A start date later than the end date
// matches no customer.
QString TkhzlglForm::DateWindowFilter() const {
    return QStringLiteral("[日期]>=") + filterQuote(DateEdit1->text()) + QStringLiteral(" and [日期]<=") +
           filterQuote(DateEdit2->text());
}

// Page 0 is the full list; any other value means the classified list. Has to be called after
// whatever may move the current row or change the filter, or the caption and the documents would
// still belong to the previous customer.
void TkhzlglForm::RefreshSalesPane(int page) {
    const SalesPane pane = page == 0 ? SalesPane{Panel11, mervantaDMForm->ADODS_khxx, mervantaDMForm->ADOQ_khxsqd1, DBGrid2,
                                                 {100, 140, 100, 70, 70, 70, 200, 70}}
                                     : SalesPane{Panel10, mervantaDMForm->ADODS_khxxfl, mervantaDMForm->ADOQ_khxsqd2,
                                                 DBGrid4, {90, 130, 90, 70, 70, -1, 150, 70}};
    pane.caption->setText(QStringLiteral("    销售清单"));
    // Stands in for the customer number when there is no current customer. The query is reopened
    // even then, so the grid does not keep showing the documents of the customer before.
    QString key = kSentinel;
    // The caption and the key are read only when the list is open, has rows and stands on one;
    // otherwise the plain caption set above remains.
    if (pane.list->active() && !pane.list->isEmpty() && pane.list->row() >= 0) {
        pane.caption->setText(QStringLiteral("    [") + pane.list->asString(QStringLiteral("客户名称")) +
                              QStringLiteral("]销售清单"));
        key = pane.list->asString(QStringLiteral("客户编号"));
    }
    OpenForCustomer(pane.sales, key);
    // Comes after the query is reopened, so the widths are applied to the columns of the new
    // result.
    pane.grid->layOut(pane.widths);
}

void TkhzlglForm::SpeedButton1Click() {
    // Adding a customer is the function "添加客户", whichever way it is reached.
    if (!CheckOperatorRight(QStringLiteral("添加客户"))) return;
    khxxForm->PrepareCustomerAdd();
}

void TkhzlglForm::SpeedButton2Click() { khxxForm->PrepareCustomerModify(); }

// Goes through the button's handler, so a double click and "修改" cannot drift apart.
void TkhzlglForm::DBGrid1DblClick() { SpeedButton2Click(); }

// Deletes the customer at the current row of the list, after the operator confirms. With a closed
// or empty list, or no current row, it returns before asking.
void TkhzlglForm::SpeedButton3Click() {
    Dataset* list = mervantaDMForm->ADODS_khxx;
    if (!list->active() || list->isEmpty() || list->row() < 0) return;
    if (!dialogs::confirm(QStringLiteral("删除本客户其相关资料将一并删除，确定删除吗？"))) return;
    DeleteCustomer(mervantaDMForm, list->asString(QStringLiteral("客户编号")));
    // The pane showed the deleted customer's documents.
    RefreshSalesPane(0);
}

void TkhzlglForm::SpeedButton4Click() {
    Dataset* list = mervantaDMForm->ADODS_khxx;
    // Only a closed list stops the preview; an empty one is still shown, with a count of 0.
    if (!list->active()) return;
    khzlreportForm->QRLabel13->setText(QStringLiteral("记录数：") + QString::number(list->recordCount()));
    khzlreportForm->preview();
}

// Prepares the advanced query afresh at each opening, so choices from the last time do not linger,
// and then shows it. The query dialog itself applies the filter to the customer list.
void TkhzlglForm::SpeedButton5Click() {
    Dataset* scratch = mervantaDMForm->ADODS_list;
    const std::pair<QComboBox*, const char*> lists[] = {{khzlgjcxForm->ComboBox1, "select [名称] from [客户类型]"},
                                                        {khzlgjcxForm->ComboBox3, "select [名称] from [客户阶段]"},
                                                        {khzlgjcxForm->ComboBox4, "select [名称] from [客户来源]"}};
    for (const auto& [box, sql] : lists) {
        // Clearing first keeps entries from doubling at the second opening. "全部" is added before
        // the table's names so that it sits at index 0, which the loop below selects.
        box->clear();
        box->addItem(QStringLiteral("全部"));
        addQueryColumn(box, scratch, QString::fromUtf8(sql));
    }
    // ComboBox2, the status, is not refilled from a table above; it only goes back to its first
    // entry.
    for (QComboBox* box : {khzlgjcxForm->ComboBox1, khzlgjcxForm->ComboBox2, khzlgjcxForm->ComboBox3,
                           khzlgjcxForm->ComboBox4})
        box->setCurrentIndex(0);
    const QDate today = appclock::today();
    khzlgjcxForm->DateEdit1->setDate(today.addDays(-30));
    khzlgjcxForm->DateEdit2->setDate(today);
    khzlgjcxForm->DateEdit1->setFocus();
    dialogs::showModal(khzlgjcxForm);
}

void TkhzlglForm::SpeedButton6Click() { exportGrid(this, mervantaDMForm->ADODS_khxx); }

void TkhzlglForm::SpeedButton7Click() {
    // The payment window appears only when Prepare reports success.
    if (xshkglForm->Prepare()) dialogs::showModal(xshkglForm);
}

// Searches the six columns for the text in Edit1. The list has a single filter, so a search
// replaces the one set by the advanced query and does not narrow it further.
void TkhzlglForm::SpeedButton9Click() {
    Dataset* list = mervantaDMForm->ADODS_khxx;
    // Switched off before the text is looked at, so searching with an empty or blank field brings
    // the whole list back.
    list->setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty()) {
        list->setFilter(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                           QStringLiteral("详细地址"), QStringLiteral("主联系人"), QStringLiteral("联系人手机")},
                                          text));
        list->setFiltered(true);
    }
    // Filtering can leave another customer current, or none, so the pane is loaded anew in either
    // case.
    RefreshSalesPane(0);
}

void TkhzlglForm::DBGrid1CellClick() { RefreshSalesPane(0); }

void TkhzlglForm::DBGrid3CellClick() { RefreshSalesPane(1); }

// Swaps the filter of the second page's list: off, new text, on again. The caller refreshes the
// sales pane afterwards, since the current row may have changed.
void TkhzlglForm::setClassFilter(const QString& filter) {
    Dataset* classes = mervantaDMForm->ADODS_khxxfl;
    classes->setFiltered(false);
    classes->setFilter(filter);
    classes->setFiltered(true);
}

// Filters by the date window and, when a name is given, by a part of it: "华" adds [客户名称] like
// '*华*', which matches the name at any position. The search takes the place of a class chosen in
// the tree, so both node fields go back to "所有客户" and the report title follows.
void TkhzlglForm::SpeedButton13Click() {
    QString f = DateWindowFilter();
    const QString name = Edit2->text().trimmed();
    if (!name.isEmpty()) f += QStringLiteral(" and [客户名称] like ") + filterQuote(QStringLiteral("*") + name + QStringLiteral("*"));
    setClassFilter(f);
    NodeGroup = kAll;
    NodeLeaf = kAll;
    RefreshSalesPane(1);
}

void TkhzlglForm::TreeView1MouseDown(QTreeWidgetItem* node) {
    if (!node) return;
    // Only the root has no parent. Pressing it drops the class and filters by the dates alone,
    // which is also how changed dates are applied without a name search.
    if (!node->parent()) {
        NodeGroup = kAll;
        NodeLeaf = kAll;
        setClassFilter(DateWindowFilter());
    } else if (node->childCount() == 0) {
        NodeLeaf = node->text(0);
        NodeGroup = node->parent()->text(0);
        // Quoted once for the branches that compare a column with the leaf's text. The sales
        // branch does not use it, because its two captions stand for a condition on the last sold
        // product and not for a stored value.
        const QString leaf = filterQuote(NodeLeaf);
        if (NodeGroup == QStringLiteral("客户状态"))
            setClassFilter(DateWindowFilter() + QStringLiteral(" and [状态]=") + leaf);
        else if (NodeGroup == QStringLiteral("客户阶段"))
            setClassFilter(DateWindowFilter() + QStringLiteral(" and [客户阶段]=") + leaf);
        else if (NodeGroup == QStringLiteral("客户类型"))
            setClassFilter(DateWindowFilter() + QStringLiteral(" and [类型]=") + leaf);
        else if (NodeGroup == QStringLiteral("产品销售"))
            setClassFilter(NodeLeaf == QStringLiteral("已有销售") ? QStringLiteral("[最后销售产品名称]<>''")
                                                                 : QStringLiteral("[最后销售产品名称]=''"));
    }
    RefreshSalesPane(1);
}

void TkhzlglForm::SpeedButton11Click() {
    // With group "客户状态" and leaf "活跃" the title reads "客户状态为“活跃”的客户信息"; without a class it is
    // "所有客户信息".
    khflxxreportForm->QRLabel1->setText(NodeLeaf == kAll ? QStringLiteral("所有客户信息")
                                                         : NodeGroup + QStringLiteral("为“") + NodeLeaf +
                                                               QStringLiteral("”的客户信息"));
    khflxxreportForm->QRLabel2->setText(QStringLiteral("日期：") + DateEdit1->text() + QStringLiteral(" 至 ") +
                                        DateEdit2->text() + QStringLiteral("  "));
    khflxxreportForm->QRLabel12->setText(QStringLiteral("记录：") +
                                         QString::number(mervantaDMForm->ADODS_khxxfl->recordCount()));
    khflxxreportForm->preview();
}

// Leaves the shared datasets closed and the two lists unfiltered. Launch itself switches off only
// the filter of ADODS_khxxfl, so a search left on ADODS_khxx is ended here.
void TkhzlglForm::FormClose() {
    for (Dataset* d : {mervantaDMForm->ADODS_khxx, mervantaDMForm->ADODS_khxxfl}) {
        d->setFiltered(false);
        d->close();
    }
    mervantaDMForm->ADOQ_khxsqd1->close();
    mervantaDMForm->ADOQ_khxsqd2->close();
}
