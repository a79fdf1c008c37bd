/*
 * Edits one sales document in a modal window, either a new sale, a stored sale or a return made
 * without reference to a sale. The three Open methods reset the shared state through
 * prepareCommon, set CallerCode and AddMode, fill the controls and end in showEditor, which
 * remembers the starting lines. Product lines live in the working table behind ADODS_tmpxsd, while
 * the header fields live in the controls until BitBtn5Click gathers both into a SalesDocument,
 * checks it and saves it. CallerCode then decides which lists of the calling window are loaded
 * again.
 */
#include "sales/spxs.h"

#include "care/qktx.h"
#include "core/customerlist.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"
#include "sales/cecl.h"
#include "sales/salessave.h"
#include "sales/spxsreport.h"
#include "sales/spxsxx.h"
#include "sales/spxsxxs.h"
#include "sales/spxsxxxx.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TspxsForm* spxsForm = nullptr;

// The salesman picker hands its choice back here (CallerCode 1).
[[maybe_unused]] static const bool kSalesmanReceiver =
    RegisterSalesmanReceiver(1, [](const QString& name, const QString& department) {
        if (spxsForm) {
            spxsForm->Edit2->setText(name);
            // The department has no control of its own in this window, so it is kept in
            // SalesmanDept and must be set together with the name.
            spxsForm->SalesmanDept = department;
        }
    });

namespace {

const QString kChooseCustomer = QStringLiteral("请先选择客户！");

QToolButton* hintButton(const QString& hint, const char* name, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("…"));
    b->setToolTip(hint);
    return b;
}

QLabel* label(const char* text, const char* name, QWidget* parent) {
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

}  // namespace

TspxsForm::TspxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxsForm"));
    setWindowTitle(QStringLiteral("商品销售信息"));
    setWindowFlags(kCloseOnlyDialog);

    Label1 = label("商品销售", "Label1", this);
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = label("单号：", "Label2", this);
    Label6 = named(new QLabel(this), "Label6");

    Panel1 = named(new QFrame(this), "Panel1");
    Label3 = label("客户名称：", "Label3", Panel1);
    Edit5 = named(new QLineEdit(Panel1), "Edit5");
    Edit5->setReadOnly(true);
    SpeedButton2 = hintButton(QStringLiteral("查找客户"), "SpeedButton2", Panel1);
    Label4 = label("销售日期：", "Label4", Panel1);
    DateEdit1 = named(new DateEdit(Panel1), "DateEdit1");
    Label5 = label("原始票据号：", "Label5", Panel1);
    Edit1 = named(new QLineEdit(Panel1), "Edit1");
    auto* head = new QHBoxLayout(Panel1);
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Edit5, SpeedButton2, Label4, DateEdit1, Label5, Edit1})
        head->addWidget(w);

    Panel2 = named(new QFrame(this), "Panel2");
    BitBtn1 = button(QStringLiteral("添加商品"), "BitBtn1", Panel2);
    BitBtn2 = button(QStringLiteral("修改商品"), "BitBtn2", Panel2);
    BitBtn3 = button(QStringLiteral("删除商品"), "BitBtn3", Panel2);
    BitBtn4 = button(QStringLiteral("打印单据"), "BitBtn4", Panel2);
    auto* lineButtons = new QHBoxLayout(Panel2);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4}) lineButtons->addWidget(b);
    lineButtons->addStretch(1);

    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setRowSelect(true);
    // The return window in spthxx.cpp uses this same dataset and table, which is why every opening
    // empties it first instead of relying on its contents.
    DBGrid1->setDataset(mervantaDMForm->ADODS_tmpxsd);

    Label8 = label("应收金额：", "Label8", this);
    CurrencyEdit1 = named(new CurrencyEdit(this), "CurrencyEdit1");
    // The receivable cannot be typed; code sets it as lines change. The received amount next to it
    // stays open to the user.
    CurrencyEdit1->setReadOnly(true);
    Label9 = label("实收金额：", "Label9", this);
    CurrencyEdit2 = named(new CurrencyEdit(this), "CurrencyEdit2");
    Label10 = label("业务员：", "Label10", this);
    Edit2 = named(new QLineEdit(this), "Edit2");
    Edit2->setReadOnly(true);
    SpeedButton1 = hintButton(QStringLiteral("选择业务员"), "SpeedButton1", this);
    Label11 = label("消费", "Label11", this);
    Edit3 = named(new QLineEdit(this), "Edit3");
    Edit3->setReadOnly(true);
    Label12 = label("元积1分", "Label12", this);
    Label13 = label("备    注：", "Label13", this);
    Edit4 = named(new QLineEdit(this), "Edit4");
    auto* foot = new QGridLayout;
    foot->addWidget(Label8, 0, 0);
    foot->addWidget(CurrencyEdit1, 0, 1);
    foot->addWidget(Label9, 0, 2);
    foot->addWidget(CurrencyEdit2, 0, 3);
    foot->addWidget(Label10, 0, 4);
    foot->addWidget(Edit2, 0, 5);
    foot->addWidget(SpeedButton1, 0, 6);
    auto* points = new QHBoxLayout;
    points->addWidget(Label11);
    points->addWidget(Edit3);
    points->addWidget(Label12);
    foot->addLayout(points, 1, 0, 1, 2);
    foot->addWidget(Label13, 1, 2);
    foot->addWidget(Edit4, 1, 3, 1, 4);

    BitBtn5 = button(QStringLiteral("保存"), "BitBtn5", this);
    BitBtn6 = button(QStringLiteral("关闭"), "BitBtn6", this);

    Panel3 = named(new QFrame(this), "Panel3");
    Panel3->setFrameShape(QFrame::Panel);
    DBGrid2 = named(new DBGrid(Panel3), "DBGrid2");
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataset(mervantaDMForm->ADODS_khcx1);
    Label7 = label("查询客户：", "Label7", Panel3);
    Edit6 = named(new QLineEdit(Panel3), "Edit6");
    BitBtn7 = button(QStringLiteral("确定"), "BitBtn7", Panel3);
    BitBtn8 = button(QStringLiteral("取消"), "BitBtn8", Panel3);
    auto* pick = new QVBoxLayout(Panel3);
    pick->addWidget(DBGrid2, 1);
    pick->addLayout(fieldRow(Label7, Edit6, {BitBtn7, BitBtn8}));
    // The customer picker is a panel inside this window rather than a dialog, and it stays hidden
    // until SpeedButton2Click shows it.
    Panel3->hide();

    auto* number = new QHBoxLayout;
    number->addWidget(Label1);
    number->addStretch(1);
    number->addWidget(Label2);
    number->addWidget(Label6);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(number);
    layout->addWidget(Panel1);
    layout->addWidget(Panel3);
    layout->addWidget(Panel2);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(foot);
    layout->addLayout(buttonRow({BitBtn5, BitBtn6}));
    resize(720, 520);

    // QLineEdit has no clicked signal, so eventFilter watches these two read-only fields and turns
    // mouse events into calls of their click handlers.
    Edit2->installEventFilter(this);
    Edit5->installEventFilter(this);
    connect(DateEdit1, &QDateEdit::dateChanged, this, [this] { DateEdit1Change(); });
    connect(CurrencyEdit1, &QDoubleSpinBox::valueChanged, this, [this] { CurrencyEdit1Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Edit6, &QLineEdit::textChanged, this, [this] { Edit6Change(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { DBGrid2DblClick(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    installEnterNavigation(this);
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    // With the panel tied to its own cancel button, Escape there is meant to end the customer
    // search and not the whole document.
    cancelOnEscape(Panel3, BitBtn8);
    askBeforeDiscard(this, [this] { return hasUnsavedLines(); });
    FormCreate();
}

void TspxsForm::FormCreate() {
    // These are only resting values for a window not yet opened; each Open method sets AddMode and
    // CallerCode anew before the window is shown.
    AddMode = 0;
    CallerCode = 0;
    CustomerNo.clear();
    SalesmanDept.clear();
    ApprovalOn = PointsOn = false;
    PointsRate = 0;
    OldReceivable = OldReceived = OldDiscount = OldDebt = 0;
    OldPoints = 0;
}

bool TspxsForm::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends press, release, double click and release for a double click, so the click handlers
    // run as well. They act only on an empty field, which keeps a plain click from replacing a
    // choice already made.
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    const bool click = event->type() == QEvent::MouseButtonRelease;
    if (watched == Edit2) {
        if (dbl) Edit2DblClick();
        else if (click) Edit2Click();
    } else if (watched == Edit5) {
        if (dbl) Edit5DblClick();
        else if (click) Edit5Click();
    }
    // The event is passed on and not swallowed, so the fields keep their normal focus and
    // selection behaviour.
    return QDialog::eventFilter(watched, event);
}

// Must run before an Open method loads its own values, because it clears the lines, the old
// amounts and SalesmanDept. It leaves CallerCode, AddMode, the customer and the text fields to the
// caller.
void TspxsForm::prepareCommon() {
    const DocumentSettings settings = ReadDocumentSettings(mervantaDMForm);
    PointsOn = settings.pointsOn;
    PointsRate = settings.pointsRate;
    ApprovalOn = settings.approvalOn;
    Edit3->setText(values::generalNumber(PointsRate));
    // The points controls are greyed out, not hidden, when points are off; the rate is still shown
    // and still goes into the document with the PointsOn flag.
    for (QWidget* w : std::initializer_list<QWidget*>{Label11, Label12, Edit3}) w->setEnabled(PointsOn);

    Dataset* lines = mervantaDMForm->ADODS_tmpxsd;
    // The delete runs between close and open, so the grid does not go on showing rows that are
    // gone from the table.
    lines->close();
    mervantaDMForm->mainADOC.exec(QStringLiteral("delete from [临时销售单]"));
    lines->open();
    DBGrid1->layOut({30, 75, 150, 50, 75, 70, 70, 70});
    Panel3->hide();
    // For a new document these stay 0. Only OpenSaleEdit fills them, and values left from an
    // earlier edit would otherwise reach the next save.
    OldReceivable = OldReceived = OldDiscount = OldDebt = 0;
    OldPoints = 0;
    SalesmanDept.clear();
}

void TspxsForm::setKind(bool freeReturn) {
    // Chooses between the sale and the return wording. All captions are set on each opening
    // because the one window serves both kinds and may last have shown the other.
    const auto pick = [freeReturn](const char* sale, const char* ret) {
        return QString::fromUtf8(freeReturn ? ret : sale);
    };
    setWindowTitle(pick("商品销售信息", "商品退货信息"));
    Label1->setText(pick("商品销售", "商品退货"));
    Label4->setText(pick("销售日期：", "退货日期："));
    Label8->setText(pick("应收金额：", "应退金额："));
    Label9->setText(pick("实收金额：", "实退金额："));
    SpeedButton2->setVisible(freeReturn);
    // The field gives up 32 pixels, 158 against 126, when the customer button beside it is
    // visible.
    Edit5->setFixedWidth(freeReturn ? 126 : 158);
}

void TspxsForm::OpenNewSale(int callerCode, const QString& customerNo, const QString& customerName) {
    // Right and customer are tested before prepareCommon, so a refused call does not empty the
    // working table.
    if (!CheckOperatorRight(QStringLiteral("添加产品销售"))) return;
    if (customerNo.trimmed().isEmpty()) {
        dialogs::warning(kChooseCustomer);
        return;
    }
    prepareCommon();
    CallerCode = callerCode;
    // AddMode and CallerCode have to be set before DateEdit1Change below, which makes a number
    // only in add mode and picks its prefix by CallerCode.
    AddMode = 1;
    CustomerNo = customerNo.trimmed();
    Edit5->setText(customerName.trimmed());
    for (QLineEdit* e : {Edit1, Edit2, Edit4}) e->clear();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    setKind(false);
    DateEdit1->setDate(appclock::today());
    DateEdit1Change();  // the preview also when the date stays the same
    showEditor();
}

void TspxsForm::OpenSaleEdit(const QString& customerNo, Dataset* rows) {
    if (!CheckOperatorRight(QStringLiteral("修改产品销售"))) return;
    if (customerNo.trimmed().isEmpty()) {
        dialogs::warning(kChooseCustomer);
        return;
    }
    if (!rows->active() || rows->isEmpty() || rows->row() < 0) return;
    // The row is read again by its key: the tab may be older than the books.
    StoredDocument row;
    // The first read goes by the row's 编号 and yields the document number; the second, further
    // down, loads the document under that number.
    if (!ReadDocumentRow(mervantaDMForm, rows->asInteger(QStringLiteral("编号")), &row)) return;
    // Only sales are changed here: the line dialog and the picker take
    // positive quantities, which a return's negative lines are not.
    if (row.kind != QStringLiteral("销售单") || !values::differInCents(row.receivable, 0)) {
        dialogs::warning(QStringLiteral("该单据不是销售单，不能修改！"));
        return;
    }
    StoredDocument doc;
    if (!ReadStoredDocument(mervantaDMForm, row.number, &doc)) return;

    prepareCommon();
    CallerCode = 2;
    // With AddMode 0 the date handler returns at once, so setting or changing the date does not
    // replace the stored number in Label6.
    AddMode = 0;
    CustomerNo = customerNo.trimmed();
    Label6->setText(doc.number);
    Edit1->setText(doc.receiptNo);
    Edit2->setText(doc.salesman);
    Edit4->setText(doc.remark);
    Edit5->setText(doc.customerName);
    SalesmanDept = doc.dept;
    // The amounts as stored before editing travel with the document to SaveSalesDocument, next to
    // the new ones. They must come from the stored document and not from the controls, which the
    // user can change.
    OldReceivable = doc.receivable;
    OldReceived = doc.received;
    OldDiscount = doc.discount;
    OldDebt = doc.debt;
    OldPoints = doc.points;

    Dataset* lines = mervantaDMForm->ADODS_tmpxsd;
    Dataset* stored = mervantaDMForm->ADOQ_khxsmx1;
    stored->close();
    // The parameter is set while the query is closed and takes effect with the open that follows.
    stored->setParam(QStringLiteral("xsdh"), doc.number);
    stored->open();
    for (stored->first(); !stored->eof(); stored->next()) {
        // Counted before append(), which adds a row itself. Three stored lines therefore get 1, 2
        // and 3, whatever serials they were stored with.
        const int serial = lines->recordCount() + 1;
        lines->append();
        lines->setField(QStringLiteral("序号"), serial);
        // These columns have the same names in both places; unit price and total are named
        // differently in the stored lines and are copied one by one below.
        for (const char* c : {"商品编号", "商品名称", "单位", "规格型号", "数量"})
            lines->setField(QString::fromUtf8(c), stored->value(QString::fromUtf8(c)));
        lines->setField(QStringLiteral("单价"), stored->value(QStringLiteral("销售单价")));
        lines->setField(QStringLiteral("总额"), stored->value(QStringLiteral("销售总额")));
        lines->post();
    }
    stored->close();
    lines->first();

    setKind(false);
    DateEdit1->setText(doc.dateText);
    CurrencyEdit1->setValue(doc.receivable);
    // The received amount must come second, because a change of the receivable overwrites it. With
    // 500 due and 300 received, the first call puts 500 in both and this one restores 300; in
    // reverse order 500 would remain.
    CurrencyEdit2->setValue(doc.received);
    showEditor();
}

void TspxsForm::OpenFreeReturn() {
    prepareCommon();
    CallerCode = 3;
    AddMode = 1;
    // The return opens with no customer. One is chosen through SpeedButton2Click, which works only
    // for CallerCode 3.
    CustomerNo.clear();
    for (QLineEdit* e : {Edit1, Edit2, Edit4, Edit5}) e->clear();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    setKind(true);
    DateEdit1->setDate(appclock::today());
    // Called directly because the date signal does not fire when the field already holds today's
    // date, and Label6 would keep the number of the last document.
    DateEdit1Change();
    showEditor();
}

void TspxsForm::showEditor() {
    // The snapshot is taken after all lines are staged and before the window runs, so lines loaded
    // from a stored sale do not count as changes.
    m_openedLines = ReadWorkingLines(mervantaDMForm);
    dialogs::showModal(this);
}

// Compares the working lines with the snapshot position by position. Only lines count: a changed
// date, remark or received amount does not make the result true. A closed dataset gives false.
bool TspxsForm::hasUnsavedLines() const {
    Dataset* lines = mervantaDMForm->ADODS_tmpxsd;
    if (!lines->active()) return false;
    const QVector<SaleLine> now = ReadWorkingLines(mervantaDMForm);
    if (now.size() != m_openedLines.size()) return true;
    for (int i = 0; i < now.size(); ++i) {
        const SaleLine& a = now[i];
        const SaleLine& b = m_openedLines[i];
        if (a.serial != b.serial || a.productNo != b.productNo || a.price != b.price || a.quantity != b.quantity ||
            a.total != b.total)
            return true;
    }
    return false;
}

void TspxsForm::DateEdit1Change() {
    // An existing document keeps its number whatever its date, and an incomplete date leaves the
    // last preview standing.
    if (AddMode != 1 || !values::isValidDateText(DateEdit1->text())) return;
    // Returns and sales take their numbers from separate logs, with the prefixes TH and XS. The
    // result is a preview; BitBtn5Click shows the number actually saved.
    Label6->setText(CallerCode == 3 ? NextDocumentNumber(mervantaDMForm, QStringLiteral("TH"), NumberLog::Return, DateEdit1->text())
                                    : NextDocumentNumber(mervantaDMForm, QStringLiteral("XS"), NumberLog::Sale, DateEdit1->text()));
}

// An amount typed as received lasts only until the next change of the receivable, so it is best
// entered after the lines are complete.
void TspxsForm::CurrencyEdit1Change() { CurrencyEdit2->setValue(CurrencyEdit1->value()); }

void TspxsForm::BitBtn1Click() {
    spxsxxForm->Prepare(CustomerNo);
    dialogs::showModal(spxsxxForm);
}

void TspxsForm::BitBtn2Click() {
    Dataset* lines = mervantaDMForm->ADODS_tmpxsd;
    if (!lines->active() || lines->isEmpty() || lines->row() < 0) return;
    const double total = lines->asFloat(QStringLiteral("总额"));
    // The dialog is shown only if Prepare accepts the line. It is given the current row's values,
    // with the quantity as text and the line total twice.
    if (spxsxxsForm->Prepare(2, 0, lines->asString(QStringLiteral("商品编号")),
                             values::generalNumber(lines->asFloat(QStringLiteral("数量"))),
                             lines->asFloat(QStringLiteral("单价")), total, total, CustomerNo))
        dialogs::showModal(spxsxxsForm);
}

void TspxsForm::DBGrid1DblClick() { BitBtn2Click(); }

void TspxsForm::BitBtn3Click() {
    Dataset* lines = mervantaDMForm->ADODS_tmpxsd;
    if (!lines->active() || lines->isEmpty() || lines->row() < 0) return;
    if (!dialogs::confirm(QStringLiteral("确定要删除本商品销售记录吗？"))) return;
    // The total is taken off while the row is still current, since after remove() another row
    // would be read. With 300 due and a line of 80, both amounts become 220.
    CurrencyEdit1->setValue(CurrencyEdit1->value() - lines->asFloat(QStringLiteral("总额")));
    lines->remove();
}

// The heading and the amounts come from the controls and not from stored data, so a document can
// be printed before it is saved, with the number then shown in Label6.
void TspxsForm::BitBtn4Click() {
    const bool ret = CallerCode == 3;
    TspxsreportForm* r = spxsreportForm;
    r->QRLabel1->setText(ret ? QStringLiteral("商品退货信息") : QStringLiteral("商品销售信息"));
    r->QRLabel2->setText(QStringLiteral("单号：") + Label6->text());
    r->QRLabel3->setText(QStringLiteral("客户名称：") + Edit5->text().trimmed());
    r->QRLabel4->setText((ret ? QStringLiteral("退货日期：") : QStringLiteral("销售日期：")) + DateEdit1->text());
    r->QRLabel5->setText(QStringLiteral("原始票据号：") + Edit1->text().trimmed());
    r->QRLabel13->setText(ret ? QStringLiteral("应退金额：") : QStringLiteral("应收金额："));
    r->QRLabel14->setText(ret ? QStringLiteral("实退金额：") : QStringLiteral("实收金额："));
    r->QRLabel15->setText(QStringLiteral("业务员：") + Edit2->text().trimmed());
    r->QRLabel16->setText(QStringLiteral("备    注：") + Edit4->text().trimmed());
    r->QRLabel17->setText(QStringLiteral("￥") + values::generalNumber(CurrencyEdit1->value()));
    r->QRLabel18->setText(QStringLiteral("￥") + values::generalNumber(CurrencyEdit2->value()));
    r->preview();
}

void TspxsForm::BitBtn5Click() {
    // Everything the save needs is collected here first, so that the check, the shortfall question
    // and the save all work on the same values.
    SalesDocument doc;
    doc.freeReturn = CallerCode == 3;
    doc.addMode = AddMode == 1;
    doc.number = Label6->text();
    doc.customerNo = CustomerNo;
    doc.customerName = Edit5->text();
    doc.dateText = DateEdit1->text();
    doc.receiptNo = Edit1->text();
    doc.salesman = Edit2->text();
    doc.salesmanDept = SalesmanDept;
    doc.remark = Edit4->text();
    doc.operatorName = currentOperator();
    doc.receivable = CurrencyEdit1->value();
    doc.received = CurrencyEdit2->value();
    doc.pointsOn = PointsOn;
    doc.approvalOn = ApprovalOn;
    doc.pointsRate = PointsRate;
    doc.oldReceivable = OldReceivable;
    doc.oldReceived = OldReceived;
    doc.oldDiscount = OldDiscount;
    doc.oldDebt = OldDebt;
    doc.oldPoints = OldPoints;
    // The lines are read from the working table at this moment, so they include each change made
    // through the line dialogs since opening.
    doc.lines = ReadWorkingLines(mervantaDMForm);
    doc.now = appclock::now();

    // Any result but Ok ends the method with nothing saved and the window still open, mostly with
    // the focus on the control to fill in.
    switch (CheckSalesDocument(doc)) {
    case SalesCheck::NoLines:
        dialogs::warning(doc.freeReturn ? QStringLiteral("请您添加退货商品！") : QStringLiteral("请您添加销售商品！"));
        BitBtn1->setFocus();
        return;
    case SalesCheck::NoCustomer:
        dialogs::warning(QStringLiteral("请选择客户名称！"));
        Edit5->setFocus();
        return;
    case SalesCheck::NoSalesman:
        dialogs::error(QStringLiteral("业务员名称不能为空！"));
        Edit2->setFocus();
        return;
    case SalesCheck::ZeroReceivable:
        dialogs::warning(QStringLiteral("应收金额不能为0！"));
        return;
    case SalesCheck::Ok: break;
    }

    // 0 stands for no choice made and is passed on when NeedsShortfallChoice sees no need to ask.
    int choice = 0;
    if (NeedsShortfallChoice(doc)) {
        // With 500 due and 450 received the dialog is given 50. Rounding removes binary
        // remainders: 0.3 less 0.1 is slightly under 0.2 as a double.
        ceclForm->Prepare(values::roundMoney(doc.receivable - doc.received));
        dialogs::showModal(ceclForm);
        choice = ceclForm->ShortfallChoice;
        // Cancelling here returns to the editor before anything is written, so the amounts can
        // still be corrected.
        if (choice == ShortfallCancelled) return;
    }

    const SalesSaveOutcome out = SaveSalesDocument(mervantaDMForm, doc, choice);
    if (!out.saved) {
        dialogs::error(kNumbersExhausted);
        return;
    }
    // The saved number can differ from the preview, and the debt dialog below is given the saved
    // one.
    Label6->setText(out.number);
    // Offered once the document stands; whichever button closes it, the save goes on.
    if (values::differInCents(out.debt, 0)) {
        qktxForm->Prepare(CustomerNo, doc.customerName.trimmed(), out.number, out.debt);
        dialogs::showModal(qktxForm);
    }
    // Comes before accept(), while CallerCode and CustomerNo still describe this document.
    refreshCallers(CustomerNo);
    accept();
}

// Reloads what the opener was showing: 1 is the customer editor, 2 the main window's customer
// page, 3 the sales journal. A caller with another code would get no refresh.
void TspxsForm::refreshCallers(const QString& customerNo) {
    TmervantaDMForm* dm = mervantaDMForm;
    if (CallerCode == 1) {
        Dataset* sales = dm->ADOQ_khxsxx;
        // The query is closed and opened again to fetch the new rows for the customer, after which
        // the grid's column widths are set once more.
        sales->close();
        sales->setParam(QStringLiteral("khbh"), customerNo);
        sales->open();
        // The customer editor's sales grid, reached by its instance name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("khxxForm"))
                if (auto* grid = w->findChild<DBGrid*>(QStringLiteral("DBGrid1"))) grid->layOut({70, 90, 70, 70, 70, -1, 80, 70});
        ReloadCustomerList(dm);
    } else if (CallerCode == 2) {
        mainForm->RefreshHubTab(mainForm->DBGrid4, customerNo);
        mainForm->RefreshHubTotals(customerNo);
    } else if (CallerCode == 3) {
        // The journal window may not exist, hence the test. The customer shown in the main window
        // need not be the one of the return, so the number is taken from Label22 and not from the
        // parameter.
        if (spxsxxxxForm) spxsxxxxForm->RefreshJournal();
        const QString shown = mainForm->Label22->text();
        if (!shown.isEmpty()) {
            mainForm->RefreshHubTotals(shown);
            mainForm->RefreshHubTab(mainForm->DBGrid4, shown);
        }
    }
}

void TspxsForm::BitBtn6Click() { reject(); }

void TspxsForm::SpeedButton1Click() {
    // The 1 matches the receiver registered at the top. The choice arrives through that callback,
    // so nothing is read from the picker after it closes.
    xzywyForm->Prepare(1);
    dialogs::showModal(xzywyForm);
}

void TspxsForm::Edit2Click() {
    if (Edit2->text().trimmed().isEmpty()) SpeedButton1Click();
}

void TspxsForm::Edit2DblClick() { SpeedButton1Click(); }

void TspxsForm::SpeedButton2Click() {
    // A sale keeps the customer it was opened for: moving it to another
    // customer would leave both customers' totals wrong.
    if (CallerCode != 3) return;
    Dataset* customers = mervantaDMForm->ADODS_khcx1;
    // Reopening fetches the current customers, so one added since the last search can be found.
    customers->close();
    customers->open();
    // 客户编号, 客户名称, 电话, 详细地址, 客户来源, 客户阶段 hidden, 类型
    DBGrid2->layOut({90, 120, -1, -1, -1, -1, 70});
    // If the field held text, clearing it fires Edit6Change, which takes off the old filter.
    Edit6->clear();
    Panel3->show();
}

void TspxsForm::Edit5Click() {
    if (Edit5->text().trimmed().isEmpty()) SpeedButton2Click();
}

void TspxsForm::Edit5DblClick() { SpeedButton2Click(); }

void TspxsForm::Edit6Change() {
    Dataset* customers = mervantaDMForm->ADODS_khcx1;
    // The filter is switched off before anything else, so an empty search text simply leaves all
    // customers listed.
    customers->setFiltered(false);
    const QString text = Edit6->text().trimmed();
    if (text.isEmpty()) return;
    // All seven columns are searched, including the four the grid hides; a row can therefore match
    // by telephone or address without the match being visible.
    customers->setFilter(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                            QStringLiteral("详细地址"), QStringLiteral("客户来源"), QStringLiteral("客户阶段"),
                                            QStringLiteral("类型")},
                                           text));
    customers->setFiltered(true);
}

void TspxsForm::BitBtn7Click() {
    Dataset* customers = mervantaDMForm->ADODS_khcx1;
    // Without a current row, as when the search finds nobody, the panel stays open and the
    // customer is unchanged.
    if (!customers->active() || customers->isEmpty() || customers->row() < 0) return;
    CustomerNo = customers->asString(QStringLiteral("客户编号"));
    Edit5->setText(customers->asString(QStringLiteral("客户名称")));
    // Closes the panel the same way as cancelling, but only after both values are read, because it
    // closes the dataset they come from.
    BitBtn8Click();
}

void TspxsForm::DBGrid2DblClick() { BitBtn7Click(); }

void TspxsForm::BitBtn8Click() {
    Dataset* customers = mervantaDMForm->ADODS_khcx1;
    // The filter belongs to the shared dataset and not to this panel, so it is switched off before
    // the dataset is left.
    customers->setFiltered(false);
    customers->close();
    Panel3->hide();
}

void TspxsForm::FormClose() {
    // Repeats the clean-up of BitBtn8Click because the window can be closed while the customer
    // panel is still open. The panel itself is hidden by prepareCommon at the next opening.
    Dataset* customers = mervantaDMForm->ADODS_khcx1;
    customers->setFiltered(false);
    customers->close();
    // Once closed, hasUnsavedLines reports false. The rows remain in the table until prepareCommon
    // or the return window deletes them.
    mervantaDMForm->ADODS_tmpxsd->close();
}
