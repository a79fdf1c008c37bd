/*
 * Lets the user gather products for a sale in a scratch list and then hands that list to the sale
 * editor in one go. Prepare has to run before each showing: it empties the scratch list and
 * reopens the datasets that closing the dialog shuts. A click on a product row only remembers its
 * number, while a double click or 添加商品 opens spxsxxsForm to enter the line. 确定 copies the scratch
 * lines into ADODS_tmpxsd and adds PickedTotal to the receivable of spxsForm; 取消 copies nothing.
 * Both ways out end in FormClose.
 */
#include "sales/spxsxx.h"

#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"
#include "sales/categorytree.h"
#include "sales/documentrules.h"
#include "sales/spxs.h"
#include "sales/spxsxxs.h"
#include "sales/spxx.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

TspxsxxForm* spxsxxForm = nullptr;

// The grids are bound to datasets of mervantaDMForm here, so that object must exist before this
// dialog is constructed.
TspxsxxForm::TspxsxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxsxxForm"));
    setWindowTitle(QStringLiteral("添加商品销售信息"));
    setWindowFlags(kCloseOnlyDialog);

    GroupBox1 = named(new QGroupBox(QStringLiteral("所有商品"), this), "GroupBox1");
    Label1 = named(new QLabel(QStringLiteral("如果商品不存在，点击后面按钮添加新商品"), GroupBox1), "Label1");
    BitBtn1 = button(QStringLiteral("添加新商品"), "BitBtn1", GroupBox1);
    Label2 = named(new QLabel(QStringLiteral("商品名称或编号或简码："), GroupBox1), "Label2");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    BitBtn2 = button(QStringLiteral("查询"), "BitBtn2", GroupBox1);
    searchOnEnter(Edit1, BitBtn2);
    BitBtn3 = button(QStringLiteral("添加商品"), "BitBtn3", GroupBox1);
    PageControl1 = named(new QTabWidget(GroupBox1), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("商品清单"));
    PageControl1->addTab(TabSheet2, QStringLiteral("商品列表"));
    DBGrid1 = named(new DBGrid(TabSheet1), "DBGrid1");
    DBGrid1->setDataset(mervantaDMForm->ADODS_spqd);
    (new QVBoxLayout(TabSheet1))->addWidget(DBGrid1);
    GroupBox2 = named(new QGroupBox(QStringLiteral("商品列表"), TabSheet2), "GroupBox2");
    TreeView1 = named(NewCategoryTree(GroupBox2), "TreeView1");
    (new QVBoxLayout(GroupBox2))->addWidget(TreeView1);
    GroupBox3 = named(new QGroupBox(QStringLiteral("商品列表"), TabSheet2), "GroupBox3");
    DBGrid2 = named(new DBGrid(GroupBox3), "DBGrid2");
    DBGrid2->setDataset(mervantaDMForm->ADODS_splb);
    (new QVBoxLayout(GroupBox3))->addWidget(DBGrid2);
    auto* page2 = new QHBoxLayout(TabSheet2);
    page2->addWidget(GroupBox2);
    page2->addWidget(GroupBox3, 1);
    auto* top = new QVBoxLayout(GroupBox1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(Label1);
    row1->addWidget(BitBtn1);
    row1->addStretch(1);
    top->addLayout(row1);
    top->addLayout(fieldRow(Label2, Edit1, {BitBtn2, BitBtn3}));
    top->addWidget(PageControl1, 1);

    GroupBox4 = named(new QGroupBox(QStringLiteral("所添加的商品"), this), "GroupBox4");
    DBGrid3 = named(new DBGrid(GroupBox4), "DBGrid3");
    DBGrid3->setDataset(mervantaDMForm->ADODS_tmpxzxsd);
    (new QVBoxLayout(GroupBox4))->addWidget(DBGrid3);
    // Clicks and double clicks act on a whole product or line, never on one cell, so the selection
    // shows full rows.
    for (DBGrid* g : {DBGrid1, DBGrid2, DBGrid3}) g->setRowSelect(true);

    BitBtn4 = button(QStringLiteral("删除"), "BitBtn4", this);
    BitBtn5 = button(QStringLiteral("修改"), "BitBtn5", this);
    BitBtn6 = button(QStringLiteral("确定"), "BitBtn6", this);
    BitBtn7 = button(QStringLiteral("取消"), "BitBtn7", this);
    auto* body = new QHBoxLayout;
    body->addWidget(GroupBox1, 3);
    body->addWidget(GroupBox4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow({BitBtn4, BitBtn5, BitBtn6, BitBtn7}));
    resize(760, 480);

    // The lists narrow with every keystroke; 查询 runs the same search again.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    OnTreePress(TreeView1, [this](Qt::MouseButton b, const QPoint& p) { TreeView1MouseDown(b, p); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    connect(DBGrid2, &DBGrid::cellClicked, this, [this] { DBGrid2CellClick(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    connect(DBGrid3, &QAbstractItemView::doubleClicked, this, [this] { DBGrid3DblClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    installEnterNavigation(this);
    // QDialog emits finished after accept as well as reject, and closing the window goes through
    // reject, so this one connection covers every way of ending the dialog.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

void TspxsxxForm::FormCreate() {
    PickedProductNo.clear();
    PickedTotal = 0;
}

// The dialog object is reused, so whatever the previous showing left behind is reset here: the
// scratch rows, the search text, the remembered product, the running total and the tab.
void TspxsxxForm::Prepare(const QString& customerNo) {
    BuildCategoryTree(TreeView1, mervantaDMForm);
    ReopenProductLists();
    Dataset* picks = mervantaDMForm->ADODS_tmpxzxsd;
    // The dataset is closed around the delete because the statement goes straight to the
    // connection; reopening it afterwards makes DBGrid3 start from the emptied table.
    picks->close();
    mervantaDMForm->mainADOC.exec(QStringLiteral("delete from [临时新增销售单]"));
    picks->open();
    DBGrid3->layOut({-1, -1, 150, -1, -1, -1, 60, 60});
    Edit1->clear();
    CustomerNo = customerNo;
    PickedProductNo.clear();
    PickedTotal = 0;
    PageControl1->setCurrentIndex(0);
}

// Closing and opening again runs the queries anew, so changed products and stock show up in both
// lists.
void TspxsxxForm::ReopenProductLists() {
    for (Dataset* ds : {mervantaDMForm->ADODS_spqd, mervantaDMForm->ADODS_splb}) {
        ds->close();
        ds->open();
    }
    LayOutProductGrids();
}

// Widths go by column position, so they must follow the column order of each query. The second
// list carries 类别编号 as its seventh column, hence nine entries against eight; a column added to a
// query needs its entry at the same place here.
void TspxsxxForm::LayOutProductGrids() {
    // 商品编号, 商品名称, 单位, 规格型号, 预售单价, 库存量, 拼音简码, 使用数量
    DBGrid1->layOut({-1, 150, 50, 70, 70, 70, -1, -1});
    // 商品编号, 商品名称, 单位, 规格型号, 预售单价, 库存量, 类别编号, 拼音简码, 使用数量
    DBGrid2->layOut({-1, 150, -1, 60, 60, -1, -1, -1, -1});
}

// The same text is applied to both datasets, so switching tabs keeps the search.
void TspxsxxForm::Edit1Change() {
    const QStringList columns = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("拼音简码")};
    for (Dataset* ds : {mervantaDMForm->ADODS_spqd, mervantaDMForm->ADODS_splb}) applySearch(ds, columns, Edit1->text());
}

void TspxsxxForm::BitBtn2Click() { Edit1Change(); }

// Only the list beside the tree is narrowed; 商品清单 keeps showing its rows whatever category is
// pressed.
void TspxsxxForm::TreeView1MouseDown(Qt::MouseButton, const QPoint& pos) {
    ApplyCategoryFilter(TreeView1, mervantaDMForm->ADODS_splb, pos);
}

// The number is kept apart from the grid's cursor, so a new search or a change of tab does not
// clear it; 添加商品 uses the last row clicked in either grid.
void TspxsxxForm::pickRow(DBGrid* grid) {
    Dataset* ds = grid->dataset();
    if (!ds->active() || ds->isEmpty() || ds->row() < 0) return;
    PickedProductNo = ds->asString(QStringLiteral("商品编号"));
}

void TspxsxxForm::DBGrid1CellClick() { pickRow(DBGrid1); }

void TspxsxxForm::DBGrid2CellClick() { pickRow(DBGrid2); }

// Works from the grid's current row, not from PickedProductNo. The line starts with quantity 1, so
// its total equals the unit price: a price of 12.5 is passed as both. The 0 after them stands
// where an edit passes the line's present total.
void TspxsxxForm::openRow(DBGrid* grid) {
    Dataset* ds = grid->dataset();
    if (!ds->active() || ds->isEmpty() || ds->row() < 0) return;
    const double price = ds->asFloat(QStringLiteral("预售单价"));
    if (spxsxxsForm->Prepare(1, 1, ds->asString(QStringLiteral("商品编号")), QStringLiteral("1"), price, price, 0, CustomerNo))
        dialogs::showModal(spxsxxsForm);
}

void TspxsxxForm::DBGrid1DblClick() { openRow(DBGrid1); }

void TspxsxxForm::DBGrid2DblClick() { openRow(DBGrid2); }

void TspxsxxForm::BitBtn3Click() {
    if (PickedProductNo.isEmpty()) {
        dialogs::warning(QStringLiteral("请点击选择销售商品！"));
        return;
    }
    // The price is copied out before the product dataset is closed. A product that is no longer
    // found starts at price 0.
    Dataset* p = OpenProduct(mervantaDMForm, PickedProductNo);
    const double price = p->isEmpty() ? 0.0 : p->asFloat(QStringLiteral("预设单价"));
    p->close();
    if (spxsxxsForm->Prepare(1, 1, PickedProductNo, QStringLiteral("1"), price, price, 0, CustomerNo))
        dialogs::showModal(spxsxxsForm);
}

void TspxsxxForm::BitBtn1Click() {
    // A new product is the product function, whichever way it is reached.
    if (!CheckOperatorRight(QStringLiteral("商品管理"))) return;
    spxxForm->PrepareAdd(2);
    dialogs::showModal(spxxForm);
}

// Reopens a scratch line with its stored quantity and price. The total is passed twice, the second
// time in the place where a new line passes 0.
void TspxsxxForm::BitBtn5Click() {
    Dataset* picks = mervantaDMForm->ADODS_tmpxzxsd;
    if (!picks->active() || picks->isEmpty() || picks->row() < 0) return;
    const double total = picks->asFloat(QStringLiteral("总额"));
    if (spxsxxsForm->Prepare(1, 0, picks->asString(QStringLiteral("商品编号")),
                             values::generalNumber(picks->asFloat(QStringLiteral("数量"))),
                             picks->asFloat(QStringLiteral("单价")), total, total, CustomerNo))
        dialogs::showModal(spxsxxsForm);
}

void TspxsxxForm::DBGrid3DblClick() { BitBtn5Click(); }

void TspxsxxForm::BitBtn4Click() {
    Dataset* picks = mervantaDMForm->ADODS_tmpxzxsd;
    if (!picks->active() || picks->isEmpty() || picks->row() < 0) return;
    // The line's total must be taken off while the row is still current, as remove() takes the row
    // away. With 50 picked and a line of 20 deleted, 30 remains; rounding keeps floating-point
    // residue from building up over several deletions.
    PickedTotal = values::roundMoney(PickedTotal - picks->asFloat(QStringLiteral("总额")));
    picks->remove();
    // Closes the gap in 序号: after deleting 2 from 1, 2, 3, the former 3 becomes 2.
    int serial = 0;
    for (picks->first(); !picks->eof(); picks->next()) {
        picks->edit();
        picks->setField(QStringLiteral("序号"), ++serial);
        picks->post();
    }
    // The loop ends past the last row; going back to the first gives 修改 and 删除 a current row
    // again.
    picks->first();
}

// Each scratch line is appended as a line of its own, with no lookup for the same product already
// in the document.
void TspxsxxForm::BitBtn6Click() {
    Dataset* picks = mervantaDMForm->ADODS_tmpxzxsd;
    Dataset* lines = mervantaDMForm->ADODS_tmpxsd;
    const QStringList columns = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("单位"),
                                 QStringLiteral("规格型号"), QStringLiteral("单价"), QStringLiteral("数量"),
                                 QStringLiteral("总额")};
    if (picks->active() && lines->active()) {
        for (picks->first(); !picks->eof(); picks->next()) {
            // Numbering carries on from the document's lines and is taken before append: with two
            // lines present, three picks become 3, 4 and 5.
            const int serial = lines->recordCount() + 1;
            lines->append();
            lines->setField(QStringLiteral("序号"), serial);
            for (const QString& c : columns) lines->setField(c, picks->value(c));
            lines->post();
        }
    }
    // The total is added to what the editor already shows, so 100 with 30 picked gives 130.
    spxsForm->CurrencyEdit1->setValue(spxsForm->CurrencyEdit1->value() + PickedTotal);
    // Must come last, since accept() leads to FormClose, which closes the scratch dataset read
    // above.
    accept();
}

void TspxsxxForm::BitBtn7Click() { reject(); }

// Filters are switched off so a search or category does not carry over to the next opening.
// ADODS_tmpxsd is left open because the sale editor's grid still shows it.
void TspxsxxForm::closeLists() {
    for (Dataset* ds : {mervantaDMForm->ADODS_spqd, mervantaDMForm->ADODS_splb}) {
        ds->setFiltered(false);
        ds->close();
    }
    mervantaDMForm->ADODS_tmpxzxsd->close();
}

void TspxsxxForm::FormClose() { closeLists(); }
