/*
 * Edits one product, for adding and for changing alike. PrepareAdd or PrepareModify fills the
 * fields and sets AddMode, CategoryId, OpenedNumber and CallerCode, which BitBtn1Click reads when
 * it saves, so one of them must run before each showing. The checks are made by AddProduct and
 * ModifyProduct, whose result becomes a message with the focus on the field at fault. After a
 * save, CallerCode tells which window's product list is opened again. The category is picked from
 * a tree in a side panel, which sets its name and id together.
 */
#include "sales/spxx.h"

#include "core/jczlsz.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "platform/values.h"
#include "sales/categorytree.h"
#include "sales/productrules.h"
#include "sales/spgl.h"
#include "sales/spxsxx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

TspxxForm* spxxForm = nullptr;

namespace {

QToolButton* pickButton(const char* name, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("…"));
    return b;
}

// findText gives -1 for a value that is not in the list, which leaves the box without a choice
// instead of keeping the first entry. The comparison ignores case.
void selectEqual(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text, Qt::MatchFixedString)); }

}  // namespace

TspxxForm::TspxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxxForm"));
    setWindowTitle(QStringLiteral("商品信息"));
    setWindowFlags(kCloseOnlyDialog);

    GroupBox1 = named(new QGroupBox(QStringLiteral("商品信息"), this), "GroupBox1");
    const auto label = [this](const char* text, const char* name) {
        return named(new QLabel(QString::fromUtf8(text), GroupBox1), name);
    };
    Label1 = label("商品编号：", "Label1");
    Label2 = label("商品类型：", "Label2");
    Label3 = label("商品名称：", "Label3");
    Label4 = label("规格型号：", "Label4");
    Label5 = label("拼音简码：", "Label5");
    Label6 = label("单    位：", "Label6");
    Label7 = label("成本价格：", "Label7");
    Label8 = label("销售单价：", "Label8");
    Label9 = label("提成金额：", "Label9");
    Label10 = label("商品数量：", "Label10");
    Label11 = label("备    注：", "Label11");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Edit2 = named(new QLineEdit(GroupBox1), "Edit2");
    // Read-only, so the name shown comes from the tree or the stored product and cannot be typed
    // apart from CategoryId.
    Edit2->setReadOnly(true);
    SpeedButton1 = pickButton("SpeedButton1", GroupBox1);
    Edit3 = named(new QLineEdit(GroupBox1), "Edit3");
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    SpeedButton2 = pickButton("SpeedButton2", GroupBox1);
    Edit4 = named(new QLineEdit(GroupBox1), "Edit4");
    // Not open to typing: the code follows the name through Edit3Change or comes from the stored
    // product.
    Edit4->setEnabled(false);
    ComboBox2 = named(new QComboBox(GroupBox1), "ComboBox2");
    SpeedButton3 = pickButton("SpeedButton3", GroupBox1);
    CurrencyEdit1 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit1");
    CurrencyEdit2 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit2");
    CurrencyEdit3 = named(new CurrencyEdit(GroupBox1), "CurrencyEdit3");
    Edit5 = named(new QLineEdit(GroupBox1), "Edit5");
    installNumberFilter(Edit5, NumberKind::Amount);
    CheckBox1 = named(new QCheckBox(QStringLiteral("使用库存数量"), GroupBox1), "CheckBox1");
    Memo1 = named(new QPlainTextEdit(GroupBox1), "Memo1");

    auto* grid = new QGridLayout(GroupBox1);
    const auto row = [grid](int r, QLabel* l, QWidget* field, QWidget* after = nullptr) {
        grid->addWidget(l, r, 0);
        grid->addWidget(field, r, 1);
        if (after) grid->addWidget(after, r, 2);
    };
    row(0, Label1, Edit1);
    row(1, Label2, Edit2, SpeedButton1);
    row(2, Label3, Edit3);
    row(3, Label4, ComboBox1, SpeedButton2);
    row(4, Label5, Edit4);
    row(5, Label6, ComboBox2, SpeedButton3);
    row(6, Label7, CurrencyEdit1);
    row(7, Label8, CurrencyEdit2);
    row(8, Label9, CurrencyEdit3);
    row(9, Label10, Edit5, CheckBox1);
    row(10, Label11, Memo1);

    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setFrameShape(QFrame::Panel);
    TreeView1 = named(NewCategoryTree(Panel1), "TreeView1");
    BitBtn3 = button(QStringLiteral("确定"), "BitBtn3", Panel1);
    BitBtn4 = button(QStringLiteral("取消"), "BitBtn4", Panel1);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(TreeView1, 1);
    panel->addLayout(buttonRow({BitBtn3, BitBtn4}));
    Panel1->hide();
    cancelOnEscape(Panel1, BitBtn4);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(GroupBox1, 1);
    body->addWidget(Panel1);
    layout->addLayout(body, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(460, 470);
    installEnterNavigation(this);

    // QLineEdit has no signal for a click, so the mouse events are caught in eventFilter.
    Edit2->installEventFilter(this);
    connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(TreeView1, &QAbstractItemView::doubleClicked, this, [this] { TreeView1DblClick(); });
    // clicked, unlike toggled, is not emitted by setChecked. The Prepare methods can therefore set
    // the box without CheckBox1Click putting the quantity back to 0.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

// CategoryId -1 stands for no category chosen; PrepareAdd uses the same value.
void TspxxForm::FormCreate() {
    AddMode = 0;
    CategoryId = -1;
    CallerCode = 0;
}

// The event is passed on in any case, so the field still handles the mouse itself. In a double
// click on an empty field the first release already opens the tree; the events that follow find
// the panel visible and do nothing.
bool TspxxForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2) {
        if (event->type() == QEvent::MouseButtonDblClick) Edit2DblClick();
        else if (event->type() == QEvent::MouseButtonRelease) Edit2Click();
    }
    return QDialog::eventFilter(watched, event);
}

// Read again at each opening, so models and units added since then are offered. The first entry is
// preselected, which PrepareModify then replaces with the stored value.
void TspxxForm::fillCombos() {
    ComboBox1->clear();
    ComboBox2->clear();
    addQueryColumn(ComboBox1, mervantaDMForm->ADODS_list, QStringLiteral("select [名称] from [商品型号]"));
    addQueryColumn(ComboBox2, mervantaDMForm->ADODS_list, QStringLiteral("select [名称] from [商品单位]"));
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
}

void TspxxForm::PrepareAdd(int callerCode) {
    fillCombos();
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
    Memo1->clear();
    Edit5->setText(QStringLiteral("0"));
    for (CurrencyEdit* c : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3}) c->setValue(0);
    CheckBox1->setChecked(false);
    // The same dialog serves both modes, so the locks set by PrepareModify have to be undone here.
    Edit1->setReadOnly(false);
    Edit5->setReadOnly(false);
    // The quantity stays at 0 and locked until 使用库存数量 is ticked.
    Edit5->setEnabled(false);
    Panel1->hide();
    AddMode = 1;
    CategoryId = -1;
    CallerCode = callerCode;
    OpenedNumber.clear();
    setWindowTitle(QStringLiteral("添加商品信息"));
}

// Copies the current row of the product list into the fields. It returns false before changing
// anything if there is no such row.
bool TspxxForm::PrepareModify() {
    Dataset* list = mervantaDMForm->ADODS_spxx;
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    fillCombos();
    // Kept apart from the edit box, because ModifyProduct finds the product by this number.
    OpenedNumber = list->asString(QStringLiteral("商品编号"));
    Edit1->setText(OpenedNumber);
    Edit2->setText(list->asString(QStringLiteral("商品类型")));
    Edit3->setText(list->asString(QStringLiteral("商品名称")));  // rebuilds the code ...
    Edit4->setText(list->asString(QStringLiteral("拼音简码")));  // ... which the stored one replaces
    Edit5->setText(values::generalNumber(list->asFloat(QStringLiteral("库存量"))));
    selectEqual(ComboBox1, list->asString(QStringLiteral("规格型号")));
    selectEqual(ComboBox2, list->asString(QStringLiteral("单位")));
    CurrencyEdit1->setValue(list->asFloat(QStringLiteral("成本价")));
    CurrencyEdit2->setValue(list->asFloat(QStringLiteral("预设单价")));
    CurrencyEdit3->setValue(list->asFloat(QStringLiteral("商品提成")));
    Memo1->setPlainText(list->asString(QStringLiteral("备注")));
    const bool tracked = list->asBool(QStringLiteral("使用数量"));
    CheckBox1->setChecked(tracked);
    // The number names the row the save changes; it is not changed here.
    Edit1->setReadOnly(true);
    Edit5->setReadOnly(true);
    // With tracked stock the quantity looks active but stays read-only, so it can be seen here but
    // not typed over.
    Edit5->setEnabled(tracked);
    Panel1->hide();
    AddMode = 0;
    // Taken over with the category name, so a save without opening the tree keeps the product's
    // category.
    CategoryId = int(list->asInteger(QStringLiteral("类别编号")));
    CallerCode = 1;
    setWindowTitle(QStringLiteral("修改商品信息"));
    return true;
}

// Runs on each change of the name, including setText. Editing the name of an existing product
// therefore replaces its stored short code as well.
void TspxxForm::Edit3Change() { Edit4->setText(ShortCode(Edit3->text())); }

// The tree is rebuilt at each opening. If the panel is already visible nothing happens, so a
// second click does not lose the node selected in it.
void TspxxForm::SpeedButton1Click() {
    if (Panel1->isVisible()) return;
    BuildCategoryTree(TreeView1, mervantaDMForm);
    Panel1->show();
}

// A single click opens the tree only while no category is set; a double click or the button opens
// it for changing one.
void TspxxForm::Edit2Click() {
    if (Edit2->text().trimmed().isEmpty()) SpeedButton1Click();
}

void TspxxForm::Edit2DblClick() { SpeedButton1Click(); }

// Accepts only a selected node without children: a category with two subcategories is ignored and
// the panel stays open. The selection is tested as well, because a tree can have a current node
// that is not selected, or none.
void TspxxForm::BitBtn3Click() {
    const QModelIndex node = TreeView1->currentIndex();
    if (!TreeView1->selectionModel()->isSelected(node) || TreeView1->model()->rowCount(node) > 0) return;
    CategoryId = NodeData(node).id;
    Edit2->setText(node.data().toString());
    Panel1->hide();
}

void TspxxForm::TreeView1DblClick() { BitBtn3Click(); }

// Edit2 and CategoryId are left alone, so the earlier category stays in force.
void TspxxForm::BitBtn4Click() { Panel1->hide(); }

// Unticking discards the typed quantity and puts 0 in its place; ticking only unlocks the field.
void TspxxForm::CheckBox1Click() {
    Edit5->setEnabled(CheckBox1->isChecked());
    if (!CheckBox1->isChecked()) Edit5->setText(QStringLiteral("0"));
}

void TspxxForm::openLookup(int callerCode) {
    // The lists are the lookup function, whichever button reaches them.
    if (!CheckOperatorRight(QStringLiteral("基础资料"))) return;
    jczlszForm->Prepare(callerCode);
    dialogs::showModal(jczlszForm);
}

// Code 2 goes with the button beside 规格型号, code 3 with the one beside 单位.
void TspxxForm::SpeedButton2Click() { openLookup(2); }

void TspxxForm::SpeedButton3Click() { openLookup(3); }

void TspxxForm::BitBtn1Click() {
    ProductInput in;
    in.number = Edit1->text();
    in.category = Edit2->text();
    in.categoryId = CategoryId;
    in.name = Edit3->text();
    in.model = ComboBox1->currentText();
    in.unit = ComboBox2->currentText();
    in.shortCode = Edit4->text();
    in.cost = CurrencyEdit1->value();
    in.price = CurrencyEdit2->value();
    in.commission = CurrencyEdit3->value();
    // An empty quantity counts as 0 and is shown as such. The text is passed on unparsed; one that
    // is no number comes back as BadQuantity.
    if (Edit5->text().isEmpty()) Edit5->setText(QStringLiteral("0"));
    in.quantity = Edit5->text();
    in.tracked = CheckBox1->isChecked();
    in.remark = Memo1->toPlainText();

    // Adding takes the number from the input and also passes today's date; changing goes by
    // OpenedNumber.
    const ProductResult r = AddMode == 1 ? AddProduct(mervantaDMForm, in, appclock::today())
                                         : ModifyProduct(mervantaDMForm, OpenedNumber, in);
    // Returns nothing, so each case can leave the method with it. The dialog stays open with the
    // input as typed, and only Saved gets past the switch.
    const auto refuse = [](const QString& text, QWidget* focus) {
        dialogs::error(text);
        focus->setFocus();
    };
    switch (r) {
    case ProductResult::NumberMissing: return refuse(QStringLiteral("商品编号不能为空！"), Edit1);
    case ProductResult::CategoryMissing: return refuse(QStringLiteral("商品类型不能为空！"), Edit2);
    case ProductResult::NameMissing: return refuse(QStringLiteral("商品名称不能为空！"), Edit3);
    case ProductResult::DuplicateNumber: return refuse(QStringLiteral("重复的商品编号！"), Edit1);
    case ProductResult::BadQuantity: return refuse(QStringLiteral("商品数量不是有效的数值！"), Edit5);
    case ProductResult::NotFound: return refuse(QStringLiteral("该商品已不存在，未能保存！"), Edit1);
    case ProductResult::Saved: break;
    }
    // The list that opened the dialog is read again before it closes, so the saved product is in
    // it on return. With another code, no list is touched.
    if (CallerCode == 1) spglForm->ReopenProducts();
    else if (CallerCode == 2) spxsxxForm->ReopenProductLists();
    accept();
}

void TspxxForm::BitBtn2Click() { reject(); }
