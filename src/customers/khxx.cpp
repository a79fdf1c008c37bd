/*
 * Edits one customer in a window that is built once and reused. PrepareCustomerAdd or
 * PrepareCustomerModify fills the fields, sets AddMode and shows the window; saving then checks
 * the input, gathers it into a CustomerValues and inserts or updates depending on AddMode.
 * Starting a sale for a new customer stores that customer early and switches the open window to
 * change mode. LostReason and PrevLostDate carry what is known about a lost customer from opening
 * to saving, so that a loss is recorded once. Contacts take their own path and are written at
 * once, apart from the customer's save.
 */
#include "customers/khxx.h"

#include "care/khlsyy.h"
#include "core/jczlsz.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/xzywy.h"
#include "customers/customerrecords.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "sales/spxs.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TkhxxForm* khxxForm = nullptr;

// The salesman picker hands its choice back here (CallerCode 2).
// "业 务 员：".
[[maybe_unused]] static const bool kSalesmanReceiver = RegisterSalesmanReceiver(2, [](const QString& name, const QString&) {
    // Registration runs during static initialisation, while khxxForm is still null, so the pointer
    // is read and tested when a choice arrives. The second value handed over is ignored; the
    // customer keeps the salesman's name.
    if (khxxForm) khxxForm->Edit9->setText(name);
});

namespace {

// Both the status list and the test for a newly lost customer use this constant. If the two texts
// differed, saving would no longer notice the loss.
const QString kLost = QStringLiteral("流失");

QToolButton* lookupButton(const QString& hint, const char* name, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(hint);
    return b;
}

QLabel* caption(const char* text, QWidget* parent) { return new QLabel(QString::fromUtf8(text), parent); }

// A drop-down list showing 'value': its item when listed, otherwise an
// extra item, so that an unchanged save writes the stored value back.
void selectStored(QComboBox* box, const QString& value) {
    // The match respects case on purpose: with "a" stored and "A" listed, a looser match would
    // choose "A" and an unchanged save would alter the record.
    int i = box->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // An empty value that is not listed leaves the index at -1; the box then shows nothing and
    // currentText() gives back the empty text. An unlisted value joins at the end, so with three
    // items it gets index 3.
    if (i < 0 && !value.isEmpty()) {
        box->addItem(value);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

}  // namespace

// Builds the three pages, then binds the grids, connects the handlers and sets the starting state.
// That order matters, because the connections and FormCreate rely on widgets created further up.
TkhxxForm::TkhxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khxxForm"));
    setWindowTitle(QStringLiteral("客户详细信息"));
    setWindowFlags(kCloseOnlyDialog);

    PageControl1 = named(new QTabWidget(this), "PageControl1");

    // Page "客户基本信息" ---------------------------------------------------
    auto* page1 = new QWidget;
    auto* basic = new QGroupBox(QStringLiteral("客户基本信息"), page1);
    auto edit = [](const char* name, QWidget* parent) { return named(new QLineEdit(parent), name); };
    auto combo = [](const char* name, QWidget* parent) {
        auto* c = named(new QComboBox(parent), name);
        // Users choose from the list and cannot type here; values outside it enter through
        // selectStored.
        c->setEditable(false);
        return c;
    };
    Edit1 = edit("Edit1", basic);
    Edit1->setReadOnly(true);
    Edit2 = edit("Edit2", basic);
    Edit3 = edit("Edit3", basic);
    Edit4 = edit("Edit4", basic);
    Edit5 = edit("Edit5", basic);
    Edit6 = edit("Edit6", basic);
    Edit7 = edit("Edit7", basic);
    Edit8 = edit("Edit8", basic);
    Edit9 = edit("Edit9", basic);
    // Read only because the name comes from the salesman picker; eventFilter turns clicks on the
    // field into opening it.
    Edit9->setReadOnly(true);
    ComboBox1 = combo("ComboBox1", basic);
    ComboBox2 = combo("ComboBox2", basic);
    ComboBox3 = combo("ComboBox3", basic);
    ComboBox4 = combo("ComboBox4", basic);
    Memo1 = named(new QPlainTextEdit(basic), "Memo1");
    SpeedButton1 = lookupButton(QStringLiteral("添加联系人"), "SpeedButton1", basic);
    SpeedButton2 = lookupButton(QStringLiteral("选择负责此客户的业务员"), "SpeedButton2", basic);
    SpeedButton3 = lookupButton(QStringLiteral("添加客户类型"), "SpeedButton3", basic);
    SpeedButton4 = lookupButton(QStringLiteral("添加客户阶段"), "SpeedButton4", basic);
    SpeedButton5 = lookupButton(QStringLiteral("添加客户级别"), "SpeedButton5", basic);
    auto* g1 = new QGridLayout(basic);
    // Lays out a label with its field. Each logical column takes three grid columns, of which the
    // third stays free: column 0 uses 0 and 1, column 1 uses 3 and 4. With a button given, field
    // and button share the field's cell, and the stretch keeps them together at the left.
    auto put = [](QGridLayout* g, int row, int col, QLabel* label, QWidget* field, QWidget* after = nullptr) {
        g->addWidget(label, row, col * 3);
        if (after) {
            auto* h = new QHBoxLayout;
            h->setSpacing(2);
            h->addWidget(field);
            h->addWidget(after);
            h->addStretch(1);
            g->addLayout(h, row, col * 3 + 1);
        } else {
            g->addWidget(field, row, col * 3 + 1);
        }
    };
    put(g1, 0, 0, caption("客户编号：", basic), Edit1);
    put(g1, 0, 1, caption("客户名称：", basic), Edit2);
    put(g1, 1, 0, caption("客户电话：", basic), Edit3);
    put(g1, 1, 1, caption("客户传真：", basic), Edit4);
    put(g1, 2, 0, caption("主联系人：", basic), Edit5, SpeedButton1);
    put(g1, 2, 1, caption("联系手机：", basic), Edit6);
    put(g1, 3, 0, caption("详细地址：", basic), Edit7);
    put(g1, 3, 1, caption("电子邮箱：", basic), Edit8);
    put(g1, 4, 0, caption("业 务 员：", basic), Edit9, SpeedButton2);
    put(g1, 4, 1, caption("客户类型：", basic), ComboBox1, SpeedButton3);
    put(g1, 5, 0, caption("客户阶段：", basic), ComboBox2, SpeedButton4);
    put(g1, 5, 1, caption("客户状态：", basic), ComboBox3);
    put(g1, 6, 0, caption("客户级别：", basic), ComboBox4, SpeedButton5);
    g1->addWidget(caption("备注信息：", basic), 7, 0, Qt::AlignTop);
    // Spans grid columns 1 to 4, from the first field to the end of the second one.
    g1->addWidget(Memo1, 7, 1, 1, 4);
    // The states are fixed and come from no table, so they are added here once and
    // fillLookupCombos leaves this box alone.
    ComboBox3->addItems({QStringLiteral("活跃"), QStringLiteral("停顿"), kLost});

    // Contact panel
    PageControl2 = named(new QTabWidget(page1), "PageControl2");
    auto* addContact = new QWidget;
    Edit14 = edit("Edit14", addContact);
    Edit15 = edit("Edit15", addContact);
    Memo4 = named(new QPlainTextEdit(addContact), "Memo4");
    Memo4->setFixedHeight(60);
    BitBtn3 = button(QStringLiteral("确定"), "BitBtn3", addContact);
    BitBtn4 = button(QStringLiteral("取消"), "BitBtn4", addContact);
    auto* ac = new QVBoxLayout(addContact);
    ac->addLayout(fieldGrid({{caption("联 系 人：", addContact), Edit14},
                             {caption("联系电话：", addContact), Edit15},
                             {caption("备    注：", addContact), Memo4}}));
    ac->addLayout(buttonRow({BitBtn3, BitBtn4}));
    PageControl2->addTab(addContact, QStringLiteral("添加相关联系人"));
    auto* listContacts = new QWidget;
    DBGrid2 = named(new DBGrid(listContacts), "DBGrid2");
    DBGrid2->setRowSelect(true);
    DBGrid2->setToolTip(QStringLiteral("右键删除相关联系人信息"));
    // With this policy the grid emits customContextMenuRequested, which is what opens PopupMenu1;
    // under the default policy the signal would not come.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("删除"));
    N1->setObjectName(QStringLiteral("N1"));
    auto* lc = new QVBoxLayout(listContacts);
    lc->addWidget(DBGrid2);
    PageControl2->addTab(listContacts, QStringLiteral("相关联系人信息"));
    // The explicit hide is also the starting state for SpeedButton1Click, which decides by
    // isHidden() whether to open or close the panel.
    PageControl2->hide();

    auto* p1 = new QVBoxLayout(page1);
    p1->addWidget(basic);
    p1->addWidget(PageControl2);
    PageControl1->addTab(page1, QStringLiteral("客户基本信息"));

    // Page "客户详细信息" ---------------------------------------------------
    auto* page2 = new QWidget;
    auto* detail = new QGroupBox(QStringLiteral("客户详细信息（以下信息可选择输入，主要是为了统计信息）"), page2);
    ComboBox5 = combo("ComboBox5", detail);
    ComboBox6 = combo("ComboBox6", detail);
    Edit10 = edit("Edit10", detail);
    Edit11 = edit("Edit11", detail);
    Edit12 = edit("Edit12", detail);
    DateEdit1 = named(new DateEdit(detail), "DateEdit1");
    SpeedButton6 = lookupButton(QStringLiteral("添加客户来源"), "SpeedButton6", detail);
    SpeedButton7 = lookupButton(QStringLiteral("添加行业类别"), "SpeedButton7", detail);
    auto* g2 = new QGridLayout(detail);
    put(g2, 0, 0, caption("客户来源：", detail), ComboBox5, SpeedButton6);
    put(g2, 0, 1, caption("行业类别：", detail), ComboBox6, SpeedButton7);
    put(g2, 1, 0, caption("省份/地区：", detail), Edit10);
    put(g2, 1, 1, caption("城    市：", detail), Edit11);
    put(g2, 2, 0, caption("网    址：", detail), Edit12);
    put(g2, 2, 1, caption("添加日期：", detail), DateEdit1);

    auto* money = new QGroupBox(QStringLiteral("客户财务情况（添加客户时的初始化信息）"), page2);
    CurrencyEdit1 = named(new CurrencyEdit(money), "CurrencyEdit1");
    CurrencyEdit2 = named(new CurrencyEdit(money), "CurrencyEdit2");
    CurrencyEdit3 = named(new CurrencyEdit(money), "CurrencyEdit3");
    Edit13 = edit("Edit13", money);
    // Restricts typing to whole numbers, but the field can still be empty or hold too large a
    // number, so the text is parsed again in collect.
    installNumberFilter(Edit13, NumberKind::Whole);
    auto* g3 = new QGridLayout(money);
    put(g3, 0, 0, caption("消费总额：", money), CurrencyEdit1);
    put(g3, 0, 1, caption("维护费用：", money), CurrencyEdit2);
    put(g3, 1, 0, caption("欠款总额：", money), CurrencyEdit3);
    put(g3, 1, 1, caption("客户积分：", money), Edit13);
    g3->addWidget(caption("说明：以上四项数据只允许在新添加客户时才可以输入。", money), 2, 0, 1, 5);

    auto* others = new QGroupBox(QStringLiteral("客户其它信息"), page2);
    Memo2 = named(new QPlainTextEdit(others), "Memo2");
    Memo3 = named(new QPlainTextEdit(others), "Memo3");
    auto* g4 = new QGridLayout(others);
    g4->addWidget(caption("客户其它信息：（比如银行帐号、税号等信息）", others), 0, 0);
    g4->addWidget(caption("竞争对手信息：（比如银行帐号、税号等信息）", others), 0, 1);
    g4->addWidget(Memo2, 1, 0);
    g4->addWidget(Memo3, 1, 1);

    auto* p2 = new QVBoxLayout(page2);
    p2->addWidget(detail);
    p2->addWidget(money);
    p2->addWidget(others, 1);
    PageControl1->addTab(page2, QStringLiteral("客户详细信息"));

    // Page "产品销售信息" ---------------------------------------------------
    auto* page3 = new QWidget;
    SpeedButton10 = named(new QToolButton(page3), "SpeedButton10");
    SpeedButton10->setText(QStringLiteral("添加产品销售"));
    DBGrid1 = named(new DBGrid(page3), "DBGrid1");
    DBGrid1->setRowSelect(true);
    auto* p3 = new QVBoxLayout(page3);
    auto* p3row = toolRow({SpeedButton10});
    p3->addLayout(p3row);
    p3->addWidget(DBGrid1, 1);
    PageControl1->addTab(page3, QStringLiteral("产品销售信息"));

    BitBtn1 = button(QStringLiteral("保存"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(640, 520);

    // The grids are bound only if the data module already exists at this point. The other methods
    // use it without asking, so it has to exist before the window is put to work.
    if (mervantaDMForm) {
        DBGrid1->setDataset(mervantaDMForm->ADOQ_khxsxx);
        DBGrid2->setDataset(mervantaDMForm->ADOQ_khlxrjd);
    }
    installEnterNavigation(this);
    // Sends Edit9's events through eventFilter below, as a QLineEdit has no double click signal to
    // connect to.
    Edit9->installEventFilter(this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    // A scroll area reports this position in the coordinates of its viewport, so the viewport does
    // the mapping; mapping from the grid itself would shift the menu by the frame and headers.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(at)); });
    // Saving and cancelling both end here, so neither leaves the sales or contact dataset open.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

// Neutral state until one of the two Prepare methods sets the mode and the loss data for an actual
// opening.
void TkhxxForm::FormCreate() {
    AddMode = 0;
    LostReason.clear();
    PrevLostDate.clear();
}

bool TkhxxForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit9) {
        // A double click opens the picker whatever the field holds. Returning true swallows the
        // event, so the line edit does not also select a word.
        if (event->type() == QEvent::MouseButtonDblClick) {
            Edit9DblClick();
            return true;
        }
        // A single press opens the picker just while no salesman is set; with a name present the
        // press goes on to the field, so its text can still be selected and copied.
        if (event->type() == QEvent::MouseButtonPress && Edit9->text().isEmpty()) {
            SpeedButton2Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs at each opening, so entries added to the tables since the last one appear. Clearing drops
// the selection and any item selectStored added, so callers choose their values afterwards. The
// five queries share ADODS_list and run one after another.
void TkhxxForm::fillLookupCombos() {
    Dataset* list = mervantaDMForm->ADODS_list;
    const std::pair<QComboBox*, const char*> lists[] = {{ComboBox1, "客户类型"}, {ComboBox2, "客户阶段"},
                                                        {ComboBox4, "客户级别"}, {ComboBox5, "客户来源"},
                                                        {ComboBox6, "行业类别"}};
    for (const auto& [box, table] : lists) {
        box->clear();
        // A table name cannot be bound as a parameter, so it is put into the text; the names come
        // from the constant list above and not from input.
        addQueryColumn(box, list, QStringLiteral("select [名称] from [") + QString::fromUtf8(table) + QStringLiteral("]"));
    }
}

void TkhxxForm::layOutSales() { DBGrid1->layOut({70, 90, 70, 70, 70, -1, 80, 70}); }

void TkhxxForm::layOutContacts() { DBGrid2->layOut({-1, 80, 100, 120}); }

// Spending, maintenance, debt, points and add date are opening values: they can be entered for a
// new customer and are just shown once the customer is stored.
void TkhxxForm::lockOpening(bool locked) {
    for (CurrencyEdit* e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3}) e->setReadOnly(locked);
    Edit13->setReadOnly(locked);
    DateEdit1->setEnabled(!locked);
}

void TkhxxForm::PrepareCustomerAdd() {
    const QDate today = appclock::today();
    // This number is for display. collect does not pass it on; InsertCustomer returns the number
    // the record really got.
    const QString number = NextCustomerNumber(mervantaDMForm, today);
    fillLookupCombos();
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    Edit1->setText(number);
    // Points start as empty text and not as 0; both ways of storing turn an empty field into "0"
    // before it is parsed.
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12, Edit13})
        e->clear();
    for (QPlainTextEdit* m : {Memo1, Memo2, Memo3}) m->clear();
    for (CurrencyEdit* e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3}) e->setValue(0);
    DateEdit1->setDate(today);
    Dataset* sales = mervantaDMForm->ADOQ_khxsxx;
    // The customer has no stored number yet, so the sales query is opened with kSentinel in its
    // place.
    OpenForCustomer(sales, kSentinel);
    layOutSales();
    lockOpening(false);
    PageControl1->setCurrentIndex(0);
    PageControl2->hide();
    // Contacts are filed under a stored customer number, so a new customer gets no way into the
    // contact panel. Edit5 takes the freed room: 180 wide here, 152 when the button is beside it.
    SpeedButton1->hide();
    Edit5->setFixedWidth(180);
    AddMode = 1;
    // The window object is reused, so loss data of the customer edited before must not reach this
    // one.
    LostReason.clear();
    PrevLostDate.clear();
    setWindowTitle(QStringLiteral("添加客户信息"));
    Edit2->setFocus();
    dialogs::showModal(this);
}

// The list supplies just the number of its current row. The record is then read afresh through
// ADOQ_khbhxx, so the fields show what is stored and not what the list fetched earlier.
void TkhxxForm::PrepareCustomerModify() {
    Dataset* list = mervantaDMForm->ADODS_khxx;
    if (!list->active() || list->isEmpty() || list->row() < 0) return;
    const QString number = list->asString(QStringLiteral("客户编号"));
    Dataset* q = mervantaDMForm->ADOQ_khbhxx;
    OpenForCustomer(q, number);
    // The customer may have been deleted since the list was loaded; the window then stays closed.
    if (q->isEmpty()) return;
    auto text = [q](const char* column) { return q->asString(QString::fromUtf8(column)); };
    // Has to come before the selectStored calls, because refilling would throw away their
    // selections.
    fillLookupCombos();
    selectStored(ComboBox1, text("类型"));
    selectStored(ComboBox2, text("客户阶段"));
    selectStored(ComboBox3, text("状态"));
    selectStored(ComboBox4, text("客户级别"));
    selectStored(ComboBox5, text("客户来源"));
    selectStored(ComboBox6, text("行业类别"));
    Edit1->setText(number);
    Edit2->setText(text("客户名称"));
    Edit3->setText(text("电话"));
    Edit4->setText(text("传真"));
    Edit5->setText(text("主联系人"));
    Edit6->setText(text("联系人手机"));
    Edit7->setText(text("详细地址"));
    Edit8->setText(text("电子邮箱"));
    Edit9->setText(text("业务员"));
    Edit10->setText(text("省份"));
    Edit11->setText(text("城市"));
    Edit12->setText(text("网址"));
    Memo1->setPlainText(text("备注信息"));
    Memo2->setPlainText(text("其它信息"));
    Memo3->setPlainText(text("对手信息"));
    Edit13->setText(QString::number(q->asInteger(QStringLiteral("客户积分"))));
    CurrencyEdit1->setValue(q->asFloat(QStringLiteral("消费总额")));
    CurrencyEdit2->setValue(q->asFloat(QStringLiteral("维护费用")));
    CurrencyEdit3->setValue(q->asFloat(QStringLiteral("欠款金额")));
    DateEdit1->setText(text("加入日期"));
    // Just the date part is kept, so "2024-05-01 00:00:00" becomes "2024-05-01", the form used
    // when a loss is recorded below. Null becomes empty text, which the save reads as no loss
    // recorded yet.
    const QString lostDate = q->isNull(QStringLiteral("客户流失日期")) ? QString() : text("客户流失日期").left(10);
    const QString reason = text("流失原因");

    Dataset* sales = mervantaDMForm->ADOQ_khxsxx;
    OpenForCustomer(sales, number);
    layOutSales();
    lockOpening(true);
    PageControl1->setCurrentIndex(0);
    PageControl2->hide();
    SpeedButton1->show();
    Edit5->setFixedWidth(152);
    // Sends the save to UpdateCustomer and lets a sale start without storing the customer first.
    AddMode = 0;
    LostReason = reason;
    PrevLostDate = lostDate;
    setWindowTitle(QStringLiteral("修改客户信息"));
    Edit2->setFocus();
    dialogs::showModal(this);
}

bool TkhxxForm::checkName() {
    if (!Edit2->text().trimmed().isEmpty()) return true;
    dialogs::error(QStringLiteral("客户名称不能为空！"));
    // The page is brought forward first, since a field on a hidden tab cannot show the focus.
    // Names of blanks alone are refused as well.
    PageControl1->setCurrentIndex(0);
    Edit2->setFocus();
    return false;
}

// Copies the fields into v as they stand, untrimmed; a combo box without a selection gives empty
// text. False means the points were refused and the user has been told, so the caller just stops.
bool TkhxxForm::collect(CustomerValues* v) {
    v->name = Edit2->text();
    v->phone = Edit3->text();
    v->fax = Edit4->text();
    v->mainContact = Edit5->text();
    v->mobile = Edit6->text();
    v->address = Edit7->text();
    v->email = Edit8->text();
    v->salesman = Edit9->text();
    v->type = ComboBox1->currentText();
    v->stage = ComboBox2->currentText();
    v->status = ComboBox3->currentText();
    v->level = ComboBox4->currentText();
    v->notes = Memo1->toPlainText();
    v->source = ComboBox5->currentText();
    v->industry = ComboBox6->currentText();
    v->province = Edit10->text();
    v->city = Edit11->text();
    v->web = Edit12->text();
    v->other = Memo2->toPlainText();
    v->competitor = Memo3->toPlainText();
    v->joinDate = DateEdit1->text();
    v->totalSpent = CurrencyEdit1->value();
    v->maintenance = CurrencyEdit2->value();
    v->debt = CurrencyEdit3->value();
    if (AddMode != 1) return true;  // the points are written by the insert only
    bool ok = false;
    // ok turns false for empty text, for stray characters and for numbers beyond 64 bits. A value
    // such as "-5" parses, so the sign is tested separately.
    v->points = Edit13->text().trimmed().toLongLong(&ok);
    if (!ok || v->points < 0) {
        dialogs::error(QStringLiteral("客户积分不是有效的整数！"));
        PageControl1->setCurrentIndex(1);
        Edit13->setFocus();
        return false;
    }
    return true;
}

// Offers the reason held so far for editing. Cancelling does not stop the save: the loss is still
// recorded, with the earlier reason, which may be empty.
void TkhxxForm::AskLostReason() {
    khlsyyForm->PrepareForCustomerEditor(Edit1->text().trimmed(), Edit2->text().trimmed(), LostReason);
    // "确定" hands the reason back; "取消" keeps the one the window holds.
    if (dialogs::showModal(khlsyyForm) == QDialog::Accepted) LostReason = khlsyyForm->HandedReason;
}

void TkhxxForm::BitBtn1Click() {
    if (!checkName()) return;
    // The city sits on the second page, so its check switches the page before setting the focus.
    if (Edit11->text().trimmed().isEmpty()) {
        dialogs::error(QStringLiteral("所在城市不能为空！"));
        PageControl1->setCurrentIndex(1);
        Edit11->setFocus();
        return;
    }
    if (Edit13->text().isEmpty()) Edit13->setText(QStringLiteral("0"));
    CustomerValues v;
    if (!collect(&v)) return;

    // Closed only after all checks have passed, so refused input leaves the list untouched. From
    // here on, success and failure both reload it.
    mervantaDMForm->ADODS_khxx->close();
    try {
        if (AddMode == 1) {
            InsertCustomer(mervantaDMForm, v, LostReason, appclock::now());
        } else {
            const QString number = Edit1->text().trimmed();
            LostStep lost;
            // A loss counts as new when no lost date is stored and the status now says lost. A
            // customer going from "活跃" to "流失" is asked about and dated today; one that already
            // has "2024-05-01" keeps that date and is not asked again. In other cases the step
            // stays at its defaults.
            if (PrevLostDate.isEmpty() && v.status == kLost) {
                AskLostReason();
                lost = {true, LostReason, appclock::today()};
            }
            UpdateCustomer(mervantaDMForm, number, v, lost);
            // Set after the update has gone through. If the update throws, the date stays empty
            // and the next attempt treats the loss as new again.
            if (lost.record) PrevLostDate = lost.date.toString(QStringLiteral("yyyy-MM-dd"));
        }
    } catch (const DbError& e) {
        // Nothing was written; the list the save closed comes back.
        ReloadCustomerList(mervantaDMForm);
        dialogs::error(e.message());
        // The window stays open with the input intact, so the user can correct it and save again.
        return;
    }
    ReloadCustomerList(mervantaDMForm);
    mervantaDMForm->ADOQ_khxsxx->close();
    mervantaDMForm->ADOQ_khlxrjd->close();
    accept();
}

void TkhxxForm::BitBtn2Click() { reject(); }

void TkhxxForm::FormClose() {
    mervantaDMForm->ADOQ_khxsxx->close();
    mervantaDMForm->ADOQ_khlxrjd->close();
    PageControl2->hide();
}

// A sale needs a stored customer, so a new one is inserted first, after asking. True means the
// number in Edit1 belongs to a stored record; false means the user declined, the input was refused
// or the insert failed, and no sale may start.
bool TkhxxForm::StoreBeforeSale() {
    if (AddMode != 1) return true;
    if (!dialogs::confirm(QStringLiteral("在添加销售信息前，需要先保存当前客户资料信息。确定保存吗？"))) return false;
    if (!checkName()) return false;
    if (Edit13->text().isEmpty()) Edit13->setText(QStringLiteral("0"));
    CustomerValues v;
    if (!collect(&v)) return false;
    mervantaDMForm->ADODS_khxx->close();
    // One moment serves both the insert and the lost date kept below; two readings of the clock
    // could fall on different days around midnight.
    const QDateTime now = appclock::now();
    QString number;
    try {
        number = InsertCustomer(mervantaDMForm, v, LostReason, now);
    } catch (const DbError& e) {
        ReloadCustomerList(mervantaDMForm);
        dialogs::error(e.message());
        // AddMode is still 1 here, so a later attempt inserts the customer from the start.
        return false;
    }
    ReloadCustomerList(mervantaDMForm);
    // The record may have got another number than the one shown at opening. The sale and later
    // updates read it from this field.
    Edit1->setText(number);
    // From now on the final save updates; left at 1, it would insert the customer a second time.
    AddMode = 0;
    // The insert recorded the lost date of a lost customer: the later save
    // must not record it again. The opening values are no longer written.
    if (v.status == kLost) PrevLostDate = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    lockOpening(true);
    return true;
}

void TkhxxForm::SpeedButton10Click() {
    // Checked before the customer is stored, so a refusal stores nothing.
    if (!CheckOperatorRight(QStringLiteral("添加产品销售"))) return;
    if (!StoreBeforeSale()) return;
    // Number and name are read after StoreBeforeSale, which may just have replaced the number.
    spxsForm->OpenNewSale(1, Edit1->text().trimmed(), Edit2->text().trimmed());
}

void TkhxxForm::SpeedButton2Click() {
    // Code 2 is the one registered at the top of the file, so the chosen name arrives in Edit9
    // through that receiver.
    xzywyForm->Prepare(2);
    dialogs::showModal(xzywyForm);
}

void TkhxxForm::Edit9DblClick() { SpeedButton2Click(); }

void TkhxxForm::openLookup(int callerCode) {
    jczlszForm->Prepare(callerCode);
    dialogs::showModal(jczlszForm);
}

// The codes tell the lookup window which list to maintain: 4 customer type, 5 stage, 6 level, 8
// source, 9 industry.
void TkhxxForm::SpeedButton3Click() { openLookup(4); }
void TkhxxForm::SpeedButton4Click() { openLookup(5); }
void TkhxxForm::SpeedButton5Click() { openLookup(6); }
void TkhxxForm::SpeedButton6Click() { openLookup(8); }
void TkhxxForm::SpeedButton7Click() { openLookup(9); }

// Also used to refresh: running the query again brings in a contact just added. The widths are set
// after the dataset has been opened.
void TkhxxForm::openContacts() {
    Dataset* q = mervantaDMForm->ADOQ_khlxrjd;
    OpenForCustomer(q, Edit1->text().trimmed());
    layOutContacts();
}

void TkhxxForm::closeContactPanel() {
    mervantaDMForm->ADOQ_khlxrjd->close();
    PageControl2->hide();
}

void TkhxxForm::SpeedButton1Click() {
    // The button works as a toggle, so a second click closes the panel and its dataset.
    if (!PageControl2->isHidden()) {
        closeContactPanel();
        return;
    }
    openContacts();
    Edit14->clear();
    Edit15->clear();
    Memo4->clear();
    // Index 1 is the list of contacts; adding one is on tab 0.
    PageControl2->setCurrentIndex(1);
    PageControl2->show();
}

// Stores one contact at once, so cancelling the customer window later does not take it back. The
// panel opens only through SpeedButton1, which is shown only for stored customers, so Edit1 holds
// a valid number here.
void TkhxxForm::BitBtn3Click() {
    if (!CheckOperatorRight(QStringLiteral("添加相关联系人"))) return;
    if (Edit14->text().trimmed().isEmpty()) {
        dialogs::error(QStringLiteral("联系人姓名不能为空！"));
        Edit14->setFocus();
        return;
    }
    if (Edit15->text().trimmed().isEmpty()) {
        dialogs::error(QStringLiteral("联系人电话不能为空！"));
        Edit15->setFocus();
        return;
    }
    AddSecondaryContact(mervantaDMForm, Edit1->text().trimmed(), Edit14->text(), Edit15->text(),
                        Memo4->toPlainText(), appclock::today());
    // Reopened before the question, so the new contact is already in the list while the user
    // decides whether to add another.
    openContacts();
    if (dialogs::confirm(QStringLiteral("客户联系人添加成功，需要继续添加其它联系人吗？"))) {
        Edit14->clear();
        Edit15->clear();
        Memo4->clear();
        Edit14->setFocus();
    } else {
        closeContactPanel();
    }
}

void TkhxxForm::BitBtn4Click() { closeContactPanel(); }

void TkhxxForm::N1Click() {
    Dataset* q = mervantaDMForm->ADOQ_khlxrjd;
    // Tested before the right, so the menu does nothing on an empty list instead of reporting a
    // missing right or asking for confirmation.
    if (!q->active() || q->isEmpty() || q->row() < 0) return;
    if (!CheckOperatorRight(QStringLiteral("删除相关联系人"))) return;
    if (!dialogs::confirm(QStringLiteral("确定删除吗？"))) return;
    q->remove();
}

void TmainForm::SpeedButton35Click() {
    if (!CheckOperatorRight(QStringLiteral("添加客户"))) return;
    // Returns once the window has been closed, so the reselection below runs after a cancel as
    // well as after a save.
    khxxForm->PrepareCustomerAdd();
    // No stale customer on the page: it shows what is stored now.
    ReselectHubCustomer();
}
