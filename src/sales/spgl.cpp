/*
 * Runs the product management window: one page with the category tree and the product list, one
 * with the receipts or returns of a period. The main window checks the operator's right and calls
 * Prepare, which refills the tree and both lists before the window is shown. The pages work on two
 * datasets of the data module, ADODS_spxx and ADOQ_spjth, which the grids, searches, reports and
 * exports share. A press in the tree filters the products and records the node in
 * SelectedNodeIndex, which the tree's menu commands then act on. Edits go through separate dialogs
 * and the product rules, and closing the window leaves both datasets closed and unfiltered.
 */
#include "sales/spgl.h"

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
#include "platform/values.h"
#include "sales/categorytree.h"
#include "sales/editlb.h"
#include "sales/productrules.h"
#include "sales/spjth.h"
#include "sales/spjthreport.h"
#include "sales/spxx.h"
#include "sales/spxxreport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

TspglForm* spglForm = nullptr;

namespace {

// Both kinds select the same columns in the same order and differ only in the headings of quantity
// and amount, so one set of grid widths fits both. The statement does not separate receipts from
// returns: the caller must filter on [进货标记]. The join leaves out movements whose product is not in
// [商品信息].
QString movementSql(bool receipts) {
    return QStringLiteral("select [日期],[商品进退货].[商品编号],[商品名称],[商品类型],[规格型号],[单位],[单价],") +
           (receipts ? QStringLiteral("[数量] as [进货数量],[金额] as [进货金额]")
                     : QStringLiteral("[数量] as [退货数量],[金额] as [退货金额]")) +
           QStringLiteral(",[商品进退货].[备注],[进货标记] from [商品进退货],[商品信息]"
                          " where [商品进退货].[商品编号]=[商品信息].[商品编号] and [日期]>=:time1 and [日期]<=:time2"
                          " order by [日期],[商品进退货].[商品编号]");
}

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

TspglForm::TspglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spglForm"));
    setWindowTitle(QStringLiteral("商品管理"));
    setWindowFlags(kCloseOnlyDialog);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // Created without a parent; addTab below hands the page to the tab control, which then owns
    // it.
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("商品管理"));
    PageControl1->addTab(TabSheet2, QStringLiteral("商品进货退货管理"));

    // Page 1
    SpeedButton1 = toolButton(QStringLiteral("添加"), "SpeedButton1", TabSheet1);
    SpeedButton2 = toolButton(QStringLiteral("修改"), "SpeedButton2", TabSheet1);
    SpeedButton3 = toolButton(QStringLiteral("删除"), "SpeedButton3", TabSheet1);
    SpeedButton4 = toolButton(QStringLiteral("进货"), "SpeedButton4", TabSheet1);
    SpeedButton5 = toolButton(QStringLiteral("退货"), "SpeedButton5", TabSheet1);
    SpeedButton6 = toolButton(QStringLiteral("导出"), "SpeedButton6", TabSheet1);
    SpeedButton7 = toolButton(QStringLiteral("打印"), "SpeedButton7", TabSheet1);
    SpeedButton8 = toolButton(QStringLiteral("退出"), "SpeedButton8", TabSheet1);
    auto* bar1 = new QHBoxLayout;
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6,
                           SpeedButton7, SpeedButton8})
        bar1->addWidget(b);
    bar1->addStretch(1);
    Label1 = named(new QLabel(QStringLiteral("输入商品相关信息进行查询："), TabSheet1), "Label1");
    Edit1 = named(new QLineEdit(TabSheet1), "Edit1");
    Edit1->setToolTip(QStringLiteral("输入商品编号、名称或简码进行查询"));
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", TabSheet1);
    searchOnEnter(Edit1, SpeedButton9);
    auto* search1 = fieldRow(Label1, Edit1, {SpeedButton9});

    Splitter1 = named(new QSplitter(Qt::Horizontal, TabSheet1), "Splitter1");
    GroupBox1 = named(new QGroupBox(QStringLiteral("商品类别")), "GroupBox1");
    TreeView1 = named(NewCategoryTree(GroupBox1), "TreeView1");
    TreeView1->setToolTip(QStringLiteral("点击右键建立商品类别"));
    // Makes the tree emit customContextMenuRequested, which is connected below to open PopupMenu1.
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(GroupBox1))->addWidget(TreeView1);
    GroupBox1->setFixedWidth(160);
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = named(PopupMenu1->addAction(QStringLiteral("新建类别")), "N1");
    N2 = named(PopupMenu1->addAction(QStringLiteral("修改类别")), "N2");
    N3 = named(PopupMenu1->addAction(QStringLiteral("删除类别")), "N3");
    GroupBox2 = named(new QGroupBox(QStringLiteral("商品列表")), "GroupBox2");
    DBGrid1 = named(new DBGrid(GroupBox2), "DBGrid1");
    DBGrid1->setRowSelect(true);
    // Binding needs the data module to exist already, but opens nothing; the rows come with
    // Prepare.
    DBGrid1->setDataset(mervantaDMForm->ADODS_spxx);
    (new QVBoxLayout(GroupBox2))->addWidget(DBGrid1);
    // The splitter takes ownership of both boxes, which were created without a parent.
    Splitter1->addWidget(GroupBox1);
    Splitter1->addWidget(GroupBox2);
    // Index 1 is the product list, which gets the extra width when the window grows.
    Splitter1->setStretchFactor(1, 1);
    // The tree's box has its fixed width; the list takes the rest, with no
    // empty strip left beside the tree.
    Splitter1->setSizes({GroupBox1->width(), 100000});
    auto* page1 = new QVBoxLayout(TabSheet1);
    page1->addLayout(bar1);
    page1->addLayout(search1);
    page1->addWidget(Splitter1, 1);

    // Page 2
    SpeedButton10 = toolButton(QStringLiteral("进货"), "SpeedButton10", TabSheet2);
    SpeedButton11 = toolButton(QStringLiteral("退货"), "SpeedButton11", TabSheet2);
    SpeedButton12 = toolButton(QStringLiteral("导出"), "SpeedButton12", TabSheet2);
    SpeedButton13 = toolButton(QStringLiteral("打印"), "SpeedButton13", TabSheet2);
    SpeedButton14 = toolButton(QStringLiteral("退出"), "SpeedButton14", TabSheet2);
    auto* bar2 = new QHBoxLayout;
    for (QToolButton* b : {SpeedButton10, SpeedButton11, SpeedButton12, SpeedButton13, SpeedButton14}) bar2->addWidget(b);
    bar2->addStretch(1);
    Label2 = named(new QLabel(QStringLiteral("日期选择："), TabSheet2), "Label2");
    DateEdit1 = named(new DateEdit(TabSheet2), "DateEdit1");
    Label3 = named(new QLabel(QStringLiteral("至"), TabSheet2), "Label3");
    DateEdit2 = named(new DateEdit(TabSheet2), "DateEdit2");
    Label4 = named(new QLabel(QStringLiteral("输入商品名称查询："), TabSheet2), "Label4");
    Edit2 = named(new QLineEdit(TabSheet2), "Edit2");
    SpeedButton15 = toolButton(QStringLiteral("查询"), "SpeedButton15", TabSheet2);
    searchOnEnter(Edit2, SpeedButton15);
    // Both buttons have TabSheet2 as parent, so Qt keeps them exclusive. Their state decides which
    // movements a search loads and which kind of report is printed.
    RadioButton1 = named(new QRadioButton(QStringLiteral("显示进货信息"), TabSheet2), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("显示退货信息"), TabSheet2), "RadioButton2");
    auto* filters = new QHBoxLayout;
    // The list type is spelled out because the widgets are of different classes, and a plain
    // braced list would have no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, DateEdit1, Label3, DateEdit2, Label4, Edit2, SpeedButton15,
                                                      RadioButton1, RadioButton2})
        filters->addWidget(w);
    GroupBox3 = named(new QGroupBox(QStringLiteral("商品进货列表"), TabSheet2), "GroupBox3");
    DBGrid2 = named(new DBGrid(GroupBox3), "DBGrid2");
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataset(mervantaDMForm->ADOQ_spjth);
    (new QVBoxLayout(GroupBox3))->addWidget(DBGrid2);
    auto* page2 = new QVBoxLayout(TabSheet2);
    page2->addLayout(bar2);
    page2->addLayout(filters);
    page2->addWidget(GroupBox3, 1);

    (new QVBoxLayout(this))->addWidget(PageControl1);
    resize(892, 546);

    // The handler gets the button too, because only a left press moves the selection.
    OnTreePress(TreeView1, [this](Qt::MouseButton b, const QPoint& p) { TreeView1MouseDown(b, p); });
    // A scrolling view reports the position relative to its viewport, so it is mapped from there;
    // mapping from the tree itself could shift the menu by its frame.
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(p)); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    connect(N2, &QAction::triggered, this, [this] { N2Click(); });
    connect(N3, &QAction::triggered, this, [this] { N3Click(); });
    // A new tool button needs its pair here, or a click on it does nothing.
    const std::pair<QToolButton*, void (TspglForm::*)()> clicks[] = {
        {SpeedButton1, &TspglForm::SpeedButton1Click},   {SpeedButton2, &TspglForm::SpeedButton2Click},
        {SpeedButton3, &TspglForm::SpeedButton3Click},   {SpeedButton4, &TspglForm::SpeedButton4Click},
        {SpeedButton5, &TspglForm::SpeedButton5Click},   {SpeedButton6, &TspglForm::SpeedButton6Click},
        {SpeedButton7, &TspglForm::SpeedButton7Click},   {SpeedButton8, &TspglForm::SpeedButton8Click},
        {SpeedButton9, &TspglForm::SpeedButton9Click},   {SpeedButton10, &TspglForm::SpeedButton10Click},
        {SpeedButton11, &TspglForm::SpeedButton11Click}, {SpeedButton12, &TspglForm::SpeedButton12Click},
        {SpeedButton13, &TspglForm::SpeedButton13Click}, {SpeedButton14, &TspglForm::SpeedButton14Click},
        {SpeedButton15, &TspglForm::SpeedButton15Click},
    };
    // The handler is copied into h because a lambda could not capture a structured binding
    // directly before C++20.
    for (const auto& [b, handler] : clicks) connect(b, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
    // clicked comes from the user only. The setChecked calls in Prepare do not emit it, so they
    // start no query of their own.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // Both exit buttons call reject(), which emits finished, so either page's button leads to the
    // same cleanup.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// A command of the main window, kept beside the window it opens. Without the right, nothing is
// loaded or shown.
void TmainForm::N25Click() {
    if (!CheckOperatorRight(QStringLiteral("商品管理"))) return;
    spglForm->Prepare();
    dialogs::showModal(spglForm);
}

// Sets the window back to its starting state at each opening, as the same window object is used
// again: empty searches, the last 30 days, receipts chosen and the first page in front.
void TspglForm::Prepare() {
    BuildCategoryTree(TreeView1, mervantaDMForm);
    Edit1->clear();
    Edit2->clear();
    const QDate today = appclock::today();
    DateEdit1->setDate(today.addDays(-30));
    DateEdit2->setDate(today);
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    GroupBox3->setTitle(QStringLiteral("商品进货列表"));
    ReopenProducts();

    Dataset* moves = mervantaDMForm->ADOQ_spjth;
    moves->close();
    // Receipts, to match the radio button and the group title set above; the filter below has to
    // name the same kind.
    moves->setSql(movementSql(true));
    moves->setParam(QStringLiteral("time1"), day(today.addDays(-30)));
    moves->setParam(QStringLiteral("time2"), day(today));
    // Set before the open, so that returns never show in the first list.
    filterRows(moves, QStringLiteral("[进货标记]<>0"));
    moves->open();
    LayOutMovementGrid();

    // No category is chosen yet, and N1Click does nothing while this is -1.
    SelectedNodeIndex = -1;
    PageControl1->setCurrentIndex(0);
}

// Closing and opening reads the products from the database again; the column widths are then set
// anew.
void TspglForm::ReopenProducts() {
    Dataset* list = mervantaDMForm->ADODS_spxx;
    list->close();
    list->open();
    LayOutProductGrid();
}

void TspglForm::LayOutProductGrid() {
    // 类别编号 (leading, hidden), 商品编号, 商品名称, 商品类型, 规格型号, 单位, 库存量, 成本价,
    // 预设单价, 备注, 使用数量, 拼音简码 hidden; 商品提成 at the end as it comes.
    DBGrid1->layOut({-1, 80, 150, 80, 80, 50, 70, 70, 80, -1, -1, -1, 0});
}

// The widths follow the column order of movementSql, eleven in all. The last one hides [进货标记],
// which is selected only for the filter to use, so a column added there needs a width at the same
// place here.
void TspglForm::LayOutMovementGrid() { DBGrid2->layOut({75, 75, 150, 75, 75, 50, 60, 60, 70, 130, -1}); }

// Loads one kind of movement for the dates and the product name now on the page. The statement is
// set anew each time because the headings change with the kind.
void TspglForm::RunMovementQuery(bool receipts) {
    Dataset* moves = mervantaDMForm->ADOQ_spjth;
    moves->close();
    moves->setSql(movementSql(receipts));
    // The dates are bound in their stored form, as in the price history query, since the statement
    // compares [日期] with both ends included.
    moves->setParam(QStringLiteral("time1"), values::storedDate(DateEdit1->text()));
    moves->setParam(QStringLiteral("time2"), values::storedDate(DateEdit2->text()));
    // The mark is always part of the filter, and a name only narrows it further. With no name
    // typed, receipts are filtered by [进货标记]<>0 alone.
    QString filter = receipts ? QStringLiteral("[进货标记]<>0") : QStringLiteral("[进货标记]=0");
    const QString name = Edit2->text().trimmed();
    if (!name.isEmpty()) filter += QStringLiteral(" and ") + buildSearchFilter({QStringLiteral("商品名称")}, name);
    filterRows(moves, filter);  // in force as the rows load
    moves->open();
    LayOutMovementGrid();
}

void TspglForm::TreeView1MouseDown(Qt::MouseButton button, const QPoint& pos) {
    if (button == Qt::LeftButton) {
        const QModelIndex node = TreeView1->indexAt(pos);
        // A press beside the nodes keeps the current one.
        if (node.isValid()) TreeView1->setCurrentIndex(node);
    }
    const QModelIndex selected = TreeView1->currentIndex();
    // A tree can have a current node that is not selected; that counts as no choice and gives -1.
    // The index is taken at each press, so the menu commands work on the node chosen last.
    SelectedNodeIndex = TreeView1->selectionModel()->isSelected(selected) ? AbsoluteIndex(TreeView1, selected) : -1;
    // Runs for every button, after the selection has been settled.
    ApplyCategoryFilter(TreeView1, mervantaDMForm->ADODS_spxx, pos);
}

// The new category becomes a child of the chosen node. The node of all categories is allowed here,
// unlike in the two commands below, so a category can be added at the top level.
void TspglForm::N1Click() {
    if (SelectedNodeIndex == -1) return;
    editlbForm->Prepare(1, QString(), SelectedNodeIndex);
    dialogs::showModal(editlbForm);
}

void TspglForm::N2Click() {
    const QModelIndex node = NodeAtIndex(TreeView1, SelectedNodeIndex);
    // The top node is recognised by its text. It stands for the whole list and cannot be renamed.
    if (!node.isValid() || node.data().toString() == kAllCategories) return;
    editlbForm->Prepare(0, node.data().toString(), SelectedNodeIndex);
    dialogs::showModal(editlbForm);
}

// Refuses in order: no node or the top node, then subcategories, then products, and only then asks
// the operator. DeleteCategory checks none of this, so these tests have to stay in front of it.
void TspglForm::N3Click() {
    const QModelIndex node = NodeAtIndex(TreeView1, SelectedNodeIndex);
    if (!node.isValid() || node.data().toString() == kAllCategories) return;
    if (TreeView1->model()->rowCount(node) > 0) {
        dialogs::error(QStringLiteral("该类型下有子类型，不能删除！"));
        return;
    }
    // Taken from the node while it is still in the tree; the product check and the delete both use
    // it.
    const int id = NodeData(node).id;
    if (CategoryHasProducts(mervantaDMForm, id)) {
        dialogs::error(QStringLiteral("该类型下有商品信息，不能删除！"));
        return;
    }
    if (!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？"))) return;
    DeleteCategory(mervantaDMForm, id);
    // The table comes first: if the delete throws, the node stays in the tree and still matches
    // its row.
    RemoveCategoryNode(TreeView1, node);
    // Removing a node shifts the absolute indexes after it, so the old number could now mean
    // another category.
    SelectedNodeIndex = -1;
}

void TspglForm::SpeedButton1Click() {
    spxxForm->PrepareAdd(1);
    dialogs::showModal(spxxForm);
}

void TspglForm::SpeedButton2Click() {
    // False means there is nothing to edit, and the dialog stays closed.
    if (!spxxForm->PrepareModify()) return;
    dialogs::showModal(spxxForm);
}

void TspglForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TspglForm::SpeedButton3Click() {
    Dataset* list = mervantaDMForm->ADODS_spxx;
    // Asked before the question, so that the operator is not made to confirm a deletion with no
    // product to delete.
    if (!list->active() || list->isEmpty()) return;
    if (!dialogs::confirm(QStringLiteral("删除本商品其进退货情况将一并删除，确定删除吗？"))) return;
    // Removes the movements and the product together, as the question announced. The list itself
    // drops the row, so it is not reopened here.
    DeleteCurrentProduct(mervantaDMForm);
}

void TspglForm::SpeedButton4Click() {
    // The number tells the dialog which command opened it: 1 and 2 for receipt and return from the
    // product page, 3 and 4 for the same from the movement page. The dialog shows only when its
    // preparation succeeds.
    if (spjthForm->PrepareFromProducts(1)) dialogs::showModal(spjthForm);
}

void TspglForm::SpeedButton5Click() {
    if (spjthForm->PrepareFromProducts(2)) dialogs::showModal(spjthForm);
}

void TspglForm::SpeedButton6Click() { exportGrid(this, mervantaDMForm->ADODS_spxx); }

void TspglForm::SpeedButton7Click() {
    Dataset* list = mervantaDMForm->ADODS_spxx;
    // The product list has no period, so the report carries today's date.
    spxxreportForm->QRLabel2->setText(QStringLiteral("日期：") + day(appclock::today()));
    spxxreportForm->QRLabel11->setText(QStringLiteral("记录数：") + QString::number(list->recordCount()));
    spxxreportForm->preview();
}

void TspglForm::SpeedButton8Click() { reject(); }

void TspglForm::SpeedButton9Click() {
    // The short code is among the fields, so typing a name's pinyin initials finds the product;
    // the model is searched too, though the tooltip does not mention it.
    applySearch(mervantaDMForm->ADODS_spxx,
                {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("拼音简码"), QStringLiteral("规格型号")},
                Edit1->text());
}

void TspglForm::SpeedButton10Click() {
    if (spjthForm->PrepareFromMovements(3)) dialogs::showModal(spjthForm);
}

void TspglForm::SpeedButton11Click() {
    if (spjthForm->PrepareFromMovements(4)) dialogs::showModal(spjthForm);
}

void TspglForm::SpeedButton12Click() { exportGrid(this, mervantaDMForm->ADOQ_spjth); }

void TspglForm::SpeedButton13Click() {
    const bool receipts = RadioButton1->isChecked();
    // The report has to fit the list's kind, because the quantity and amount columns have other
    // names for returns. The radio buttons tell it, as a click on either reloads the list at once.
    spjthreportForm->PrepareKind(receipts);
    spjthreportForm->QRLabel2->setText(QStringLiteral("日期：") + DateEdit1->text() + QStringLiteral(" 至 ") +
                                       DateEdit2->text());
    spjthreportForm->QRLabel13->setText(QStringLiteral("记录数：") +
                                        QString::number(mervantaDMForm->ADOQ_spjth->recordCount()));
    spjthreportForm->preview();
}

void TspglForm::SpeedButton14Click() { reject(); }

// Keeps the kind now shown and applies the dates and the name typed.
void TspglForm::SpeedButton15Click() { RunMovementQuery(RadioButton1->isChecked()); }

// The dates and the name on the page apply here as well, so switching the kind keeps the search.
void TspglForm::RadioButton1Click() { RunMovementQuery(true); }

void TspglForm::RadioButton2Click() { RunMovementQuery(false); }

void TspglForm::FormClose() {
    // Both datasets belong to the data module and outlive this window, so a filter left on would
    // still be in force for their next use.
    for (Dataset* ds : {mervantaDMForm->ADODS_spxx, mervantaDMForm->ADOQ_spjth}) {
        ds->setFiltered(false);
        ds->close();
    }
}
