// The buttons on the customer page's tabs: add, modify, delete, filter and
// print the current customer's related rows, and the grids' double clicks.
// Every handler checks, in this order, the right, the chosen customer (not
// the plain deletes), an empty tab (silently) and, for deletes, asks.
#include "care/htxx.h"
#include "care/khtx.h"
#include "core/listforms.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "customers/contactforms.h"
#include "customers/contactrules.h"
#include "customers/jfdhsp.h"
#include "customers/khlxrreport.h"
#include "customers/khsj.h"
#include "customers/khwhfy.h"
#include "customers/khwhfyreport.h"
#include "customers/lxfkhf.h"
#include "customers/lxrxx.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "sales/lssjcx.h"
#include "sales/spxs.h"
#include "sales/spxsxxxx.h"
#include "sales/xsdxxreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Asked by plainDelete and by the cost delete; the delete of a points exchange has its own wording
// because points are given back.
const QString kDeleteQuestion = QStringLiteral("删除后将不能恢复，确定删除吗？");

// A row is there to act on.
bool hasRow(const Dataset* ds) { return ds->active() && !ds->isEmpty() && ds->row() >= 0; }

// The customer check of the modify, print and total-correcting handlers.
bool customerChosen() {
    // Label22 holds the chosen customer's number, the same text the handlers pass on as
    // CustomerNo, so an empty label means no customer is chosen. The warning is given here and
    // callers simply return.
    if (!mainForm->Label22->text().isEmpty()) return true;
    dialogs::warning(QStringLiteral("请先选择客户！"));
    return false;
}

// Right and customer, the opening of every add and modify handler.
bool mayWorkOn(const QString& right) { return CheckOperatorRight(right) && customerChosen(); }

// A plain delete: right, a row, the question, the delete.
void plainDelete(const QString& right, Dataset* ds) {
    // The row is tested before the question, so nobody is asked to confirm a delete on an empty
    // tab.
    if (!CheckOperatorRight(right)) return;
    if (!hasRow(ds)) return;
    if (!dialogs::confirm(kDeleteQuestion)) return;
    // Removes the dataset's current row and corrects no total of the customer; maintenance costs
    // and points exchanges therefore use DeleteCurrentCost and DeleteCurrentExchange instead.
    ds->remove();
}

QString today() { return appclock::today().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// Creates the buttons and the filter menu and connects them to their handlers. The tab rows, the
// grids and ComboBox1 must exist beforehand, as they are used here directly. It is meant to run
// once: another run would put a second set of buttons into the rows and connect the grids twice.
void TmainForm::BuildCustomerTabButtons() {
    auto tool = [this](int tab, const QString& text, const char* name) {
        auto* b = toolButton(text, name, nullptr);
        // Before the stretch and what the page put after it.
        QHBoxLayout* row = HubTabRow(tab);
        // Counts the tool buttons at the start of the row and inserts behind them, so buttons
        // appear in the order of the calls. In a row that holds just a combo box, the first button
        // goes to position 0 and the second to 1, with the box moving right each time. A stretch
        // has no widget, hence the null test before the cast.
        int at = 0;
        while (at < row->count() && row->itemAt(at)->widget() && qobject_cast<QToolButton*>(row->itemAt(at)->widget()))
            ++at;
        row->insertWidget(at, b);
        return b;
    };
    // The first argument is the tab: 0 contact records, 1 events, 2 contact persons, 3 sales, 4
    // reminders, 5 contracts, 6 maintenance costs, 7 points. The sequence of calls within a tab is
    // the order from left to right.
    SpeedButton6 = tool(0, QStringLiteral("添加"), "SpeedButton6");
    SpeedButton7 = tool(0, QStringLiteral("修改"), "SpeedButton7");
    SpeedButton8 = tool(0, QStringLiteral("删除"), "SpeedButton8");
    SpeedButton9 = tool(0, QStringLiteral("过滤"), "SpeedButton9");
    SpeedButton10 = tool(1, QStringLiteral("添加"), "SpeedButton10");
    SpeedButton11 = tool(1, QStringLiteral("修改"), "SpeedButton11");
    SpeedButton12 = tool(1, QStringLiteral("删除"), "SpeedButton12");
    SpeedButton13 = tool(2, QStringLiteral("添加"), "SpeedButton13");
    SpeedButton14 = tool(2, QStringLiteral("修改"), "SpeedButton14");
    SpeedButton15 = tool(2, QStringLiteral("删除"), "SpeedButton15");
    SpeedButton16 = tool(2, QStringLiteral("打印"), "SpeedButton16");
    SpeedButton17 = tool(3, QStringLiteral("添加销售"), "SpeedButton17");
    SpeedButton18 = tool(3, QStringLiteral("修改销售"), "SpeedButton18");
    SpeedButton19 = tool(3, QStringLiteral("销售详细信息"), "SpeedButton19");
    SpeedButton20 = tool(3, QStringLiteral("历史售价信息"), "SpeedButton20");
    SpeedButton21 = tool(3, QStringLiteral("打印"), "SpeedButton21");
    SpeedButton22 = tool(4, QStringLiteral("添加"), "SpeedButton22");
    SpeedButton23 = tool(4, QStringLiteral("修改"), "SpeedButton23");
    SpeedButton24 = tool(4, QStringLiteral("删除"), "SpeedButton24");
    SpeedButton25 = tool(5, QStringLiteral("添加"), "SpeedButton25");
    SpeedButton26 = tool(5, QStringLiteral("修改"), "SpeedButton26");
    SpeedButton27 = tool(5, QStringLiteral("删除"), "SpeedButton27");
    SpeedButton28 = tool(6, QStringLiteral("添加"), "SpeedButton28");
    SpeedButton29 = tool(6, QStringLiteral("修改"), "SpeedButton29");
    SpeedButton30 = tool(6, QStringLiteral("删除"), "SpeedButton30");
    SpeedButton31 = tool(6, QStringLiteral("打印"), "SpeedButton31");
    SpeedButton32 = tool(7, QStringLiteral("积分换商品"), "SpeedButton32");
    SpeedButton33 = tool(7, QStringLiteral("删除"), "SpeedButton33");
    // The stretch takes the free width so that the buttons stay together at the left; tab 1 gets
    // none here.
    for (int tab : {0, 2, 3, 4, 5, 6, 7}) HubTabRow(tab)->addStretch(1);

    // Owned by the form through its parent; SpeedButton9Click opens it to choose which kind of
    // contact record is shown.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The handler is captured by value because the parameter is gone by the time the entry is
    // clicked; the lambda also drops the checked flag that triggered carries.
    auto item = [this](const QString& text, const char* name, void (TmainForm::*handler)()) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    N35 = item(QStringLiteral("显示联系活动"), "N35", &TmainForm::N35Click);
    N36 = item(QStringLiteral("显示服务反馈"), "N36", &TmainForm::N36Click);
    N37 = item(QStringLiteral("显示客户回访"), "N37", &TmainForm::N37Click);
    N38 = item(QStringLiteral("显示客户报价"), "N38", &TmainForm::N38Click);
    N39 = PopupMenu1->addSeparator();
    N39->setObjectName(QStringLiteral("N39"));
    N40 = item(QStringLiteral("显示所有"), "N40", &TmainForm::N40Click);

    // Pairs each button with its handler. The pointers are copied when the array is built, so the
    // buttons must have been created above, and a new button needs a pair here or its click does
    // nothing.
    const std::pair<QToolButton*, void (TmainForm::*)()> clicks[] = {
        {SpeedButton6, &TmainForm::SpeedButton6Click},   {SpeedButton7, &TmainForm::SpeedButton7Click},
        {SpeedButton8, &TmainForm::SpeedButton8Click},   {SpeedButton9, &TmainForm::SpeedButton9Click},
        {SpeedButton10, &TmainForm::SpeedButton10Click}, {SpeedButton11, &TmainForm::SpeedButton11Click},
        {SpeedButton12, &TmainForm::SpeedButton12Click}, {SpeedButton13, &TmainForm::SpeedButton13Click},
        {SpeedButton14, &TmainForm::SpeedButton14Click}, {SpeedButton15, &TmainForm::SpeedButton15Click},
        {SpeedButton16, &TmainForm::SpeedButton16Click}, {SpeedButton17, &TmainForm::SpeedButton17Click},
        {SpeedButton18, &TmainForm::SpeedButton18Click}, {SpeedButton19, &TmainForm::SpeedButton19Click},
        {SpeedButton20, &TmainForm::SpeedButton20Click}, {SpeedButton21, &TmainForm::SpeedButton21Click},
        {SpeedButton22, &TmainForm::SpeedButton22Click}, {SpeedButton23, &TmainForm::SpeedButton23Click},
        {SpeedButton24, &TmainForm::SpeedButton24Click}, {SpeedButton25, &TmainForm::SpeedButton25Click},
        {SpeedButton26, &TmainForm::SpeedButton26Click}, {SpeedButton27, &TmainForm::SpeedButton27Click},
        {SpeedButton28, &TmainForm::SpeedButton28Click}, {SpeedButton29, &TmainForm::SpeedButton29Click},
        {SpeedButton30, &TmainForm::SpeedButton30Click}, {SpeedButton31, &TmainForm::SpeedButton31Click},
        {SpeedButton32, &TmainForm::SpeedButton32Click}, {SpeedButton33, &TmainForm::SpeedButton33Click},
    };
    for (const auto& [b, handler] : clicks) {
        // A plain copy for the lambda to capture: structured bindings can't be captured before
        // C++20, and the array itself ends with this function.
        auto h = handler;
        connect(b, &QToolButton::clicked, this, [this, h] { (this->*h)(); });
    }
    // The sales and points grids react to no double click.
    const std::pair<DBGrid*, void (TmainForm::*)()> doubles[] = {
        {DBGrid1, &TmainForm::DBGrid1DblClick}, {DBGrid2, &TmainForm::DBGrid2DblClick},
        {DBGrid3, &TmainForm::DBGrid3DblClick}, {DBGrid5, &TmainForm::DBGrid5DblClick},
        {DBGrid6, &TmainForm::DBGrid6DblClick}, {DBGrid7, &TmainForm::DBGrid7DblClick},
    };
    // The clicked cell's index is not passed on; the handlers work on the current row of their
    // dataset.
    for (const auto& [g, handler] : doubles) {
        auto h = handler;
        connect(g, &QAbstractItemView::doubleClicked, this, [this, h] { (this->*h)(); });
    }
    // A pick from the list only; setting it from code (ClearHubCustomer) does not filter.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
}

// ---- contact records ----

void TmainForm::SpeedButton6Click() {
    if (!mayWorkOn(QStringLiteral("添加联系反馈回访"))) return;
    // One form object serves adding and modifying, so all fields are set anew; otherwise the
    // previous record's values would still be there.
    TlxfkhfForm* w = lxfkhfForm;
    w->RadioButton1->setChecked(true);
    w->RadioButton6->setChecked(true);
    w->Edit1->clear();
    w->Memo1->clear();
    w->ComboBox1->setCurrentIndex(0);
    w->DateEdit1->setText(today());
    w->DateEdit2->setText(today());
    // The completion date belongs to finished records. RadioButton6, the choice for unfinished
    // ones, was checked above, so the date and its label are hidden to match, though the field
    // already holds today's date.
    w->Label8->hide();
    w->DateEdit2->hide();
    w->Label4->setText(Label23->text());
    // The page's labels are the source of the customer's data: Label22 the number, Label23 the
    // name, Label37 the salesman.
    w->CustomerNo = Label22->text();
    w->SalesmanName = Label37->text();
    w->AddMode = 1;
    w->setWindowTitle(QStringLiteral("添加联系回访反馈"));
    dialogs::showModal(w);
}

void TmainForm::SpeedButton7Click() {
    if (!mayWorkOn(QStringLiteral("修改联系反馈回访"))) return;
    Dataset* q = mervantaDMForm->ADOQ_khlxfkmain;
    if (!hasRow(q)) return;
    TlxfkhfForm* w = lxfkhfForm;
    // The stored kind is compared with the captions of the first three radio buttons. The captions
    // must therefore stay equal to the stored texts: after a change of wording, older records of
    // that kind would open as RadioButton4.
    const QString kind = q->asString(QStringLiteral("联系类型"));
    QRadioButton* kinds[] = {w->RadioButton1, w->RadioButton2, w->RadioButton3};
    QRadioButton* chosen = w->RadioButton4;  // any other kind is a quotation
    for (QRadioButton* r : kinds)
        if (r->text() == kind) chosen = r;
    chosen->setChecked(true);
    // Exactly 是 counts as done; an empty or different text counts as open. The result selects the
    // radio button and also decides below whether the completion date is visible.
    const bool done = q->asString(QStringLiteral("完成")) == QStringLiteral("是");
    (done ? w->RadioButton5 : w->RadioButton6)->setChecked(true);
    w->Edit1->setText(q->asString(QStringLiteral("主题")));
    w->Memo1->setPlainText(q->asString(QStringLiteral("内容描述")));
    chooseExact(w->ComboBox1, q->asString(QStringLiteral("重要程度")));
    w->DateEdit1->setText(q->asString(QStringLiteral("添加日期")));
    w->DateEdit2->setText(q->asString(QStringLiteral("完成日期")));
    w->Label4->setText(Label23->text());
    w->Label8->setVisible(done);
    w->DateEdit2->setVisible(done);
    w->CustomerNo = Label22->text();
    w->SalesmanName = Label37->text();
    w->AddMode = 0;
    // Identifies the record being modified. The add handler leaves RecordId alone and sets AddMode
    // to 1, so the form must look at AddMode before it uses RecordId.
    w->RecordId = int(q->asInteger(QStringLiteral("编号")));
    w->setWindowTitle(QStringLiteral("修改联系回访反馈"));
    dialogs::showModal(w);
}

// Goes through the button's handler, so a double click is subject to the same right and customer
// checks as 修改.
void TmainForm::DBGrid1DblClick() { SpeedButton7Click(); }

void TmainForm::SpeedButton8Click() { plainDelete(QStringLiteral("删除联系反馈回访"), mervantaDMForm->ADOQ_khlxfkmain); }

// popup() returns at once without waiting for a choice; the filtering is done by the handlers of
// the menu entries.
void TmainForm::SpeedButton9Click() { PopupMenu1->popup(QCursor::pos()); }

namespace {

// Shows the contact records of one kind, or all of them for an empty kind. The old filter is
// switched off first, so the new condition replaces it and is not added to it. filterQuote turns
// the kind into a literal for the filter expression.
void filterKinds(const QString& kind) {
    Dataset* q = mervantaDMForm->ADOQ_khlxfkmain;
    q->setFiltered(false);
    if (kind.isEmpty()) return;
    q->setFilter(QStringLiteral("[联系类型]=") + filterQuote(kind));
    q->setFiltered(true);
}

}  // namespace

// The menu entry reads 联系活动 but the kind in the records is 业务联系; the other three entries use the
// record's own wording.
void TmainForm::N35Click() { filterKinds(QStringLiteral("业务联系")); }
void TmainForm::N36Click() { filterKinds(QStringLiteral("服务反馈")); }
void TmainForm::N37Click() { filterKinds(QStringLiteral("客户回访")); }
void TmainForm::N38Click() { filterKinds(QStringLiteral("客户报价")); }
void TmainForm::N40Click() { filterKinds(QString()); }

// ---- events ----

void TmainForm::SpeedButton10Click() {
    if (!mayWorkOn(QStringLiteral("添加客户事件"))) return;
    // The form is filled by PrepareAdd before it is shown, with number and name taken from the
    // page's labels.
    khsjForm->PrepareAdd(1, Label22->text(), Label23->text());
    dialogs::showModal(khsjForm);
}

void TmainForm::SpeedButton11Click() {
    if (!mayWorkOn(QStringLiteral("修改客户事件"))) return;
    Dataset* q = mervantaDMForm->ADOQ_khsjxx;
    // Must precede PrepareModify, which is handed the dataset to take the event from; with no
    // event in the grid the click ends silently.
    if (!hasRow(q)) return;
    khsjForm->PrepareModify(1, Label22->text(), Label23->text(), q);
    dialogs::showModal(khsjForm);
}

void TmainForm::DBGrid2DblClick() { SpeedButton11Click(); }

void TmainForm::SpeedButton12Click() { plainDelete(QStringLiteral("删除客户事件"), mervantaDMForm->ADOQ_khsjxx); }

// Entry 0 and an empty selection (-1) both mean no filter, so the first entry has to stay the one
// for all events. The text of any other entry is compared with 事件类型 and must match the stored
// wording.
void TmainForm::ComboBox1Change() {
    Dataset* q = mervantaDMForm->ADOQ_khsjxx;
    q->setFiltered(false);
    if (ComboBox1->currentIndex() <= 0) return;
    q->setFilter(QStringLiteral("[事件类型]=") + filterQuote(ComboBox1->currentText()));
    q->setFiltered(true);
}

// ---- contact persons ----

namespace {

// The birthday reminder controls, offered only when a person is added.
void offerReminder(TlxrxxForm* w, bool offer) {
    // The number field and the target box start disabled, in step with the unticked CheckBox1.
    // When the reminder controls are hidden, the memo grows from 70 to 100 pixels to use their
    // room.
    w->CheckBox1->setChecked(false);
    for (QWidget* c : std::initializer_list<QWidget*>{w->CheckBox1, w->Edit6, w->ComboBox1, w->Label10, w->Label11,
                                                      w->Label12})
        c->setVisible(offer);
    w->Edit6->setEnabled(false);
    w->ComboBox1->setEnabled(false);
    w->Edit6->setText(QStringLiteral("0"));
    w->Memo1->setFixedHeight(offer ? 70 : 100);
}

}  // namespace

void TmainForm::SpeedButton13Click() {
    if (!mayWorkOn(QStringLiteral("添加相关联系人"))) return;
    TlxrxxForm* w = lxrxxForm;
    fillTargetBox(w->ComboBox1);
    // Has to follow the filling, since a combo box selects its first entry when items are added to
    // an empty one; -1 leaves the choice to the user.
    w->ComboBox1->setCurrentIndex(-1);
    for (QLineEdit* e : {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5}) e->clear();
    w->Memo1->clear();
    // No birthday until one is given: today would be stored as one.
    w->DateEdit1->clear();
    offerReminder(w, true);
    w->Label3->setText(Label23->text());
    w->CustomerNo = Label22->text();
    w->AddMode = 1;
    w->setWindowTitle(QStringLiteral("添加联系人"));
    dialogs::showModal(w);
}

void TmainForm::SpeedButton14Click() {
    if (!mayWorkOn(QStringLiteral("修改相关联系人"))) return;
    Dataset* q = mervantaDMForm->ADOQ_khlxr;
    if (!hasRow(q)) return;
    TlxrxxForm* w = lxrxxForm;
    // The target box is not refilled here because the reminder controls are hidden when a person
    // is modified; just a selection left from an earlier add is cleared.
    w->ComboBox1->setCurrentIndex(-1);
    w->Edit1->setText(q->asString(QStringLiteral("联系人")));
    w->Edit2->setText(q->asString(QStringLiteral("电话")));
    w->Edit3->setText(q->asString(QStringLiteral("部门职位")));
    w->Edit4->setText(q->asString(QStringLiteral("电子邮箱")));
    w->Edit5->setText(q->asString(QStringLiteral("地址邮编")));
    w->Memo1->setPlainText(q->asString(QStringLiteral("其它信息")));
    w->DateEdit1->setText(q->asString(QStringLiteral("生日")));
    offerReminder(w, false);
    w->Label3->setText(Label23->text());
    w->CustomerNo = Label22->text();
    w->AddMode = 0;
    // The key of the current contact row, handed over together with AddMode 0 so that the form
    // knows which person is being edited.
    w->RecordId = int(q->asInteger(QStringLiteral("编号")));
    w->setWindowTitle(QStringLiteral("修改联系人"));
    dialogs::showModal(w);
}

void TmainForm::DBGrid3DblClick() { SpeedButton14Click(); }

void TmainForm::SpeedButton15Click() { plainDelete(QStringLiteral("删除相关联系人"), mervantaDMForm->ADOQ_khlxr); }

void TmainForm::SpeedButton16Click() {
    if (!customerChosen()) return;
    // The same report object is used for each customer, so name and date are written into its
    // header before each preview; otherwise those of the previous one would be printed.
    khlxrreportForm->QRLabel2->setText(QStringLiteral("客户名称：") + Label23->text());
    khlxrreportForm->QRLabel3->setText(QStringLiteral("日期：") + today() + QStringLiteral("  "));
    khlxrreportForm->preview();
}

// ---- reminders ----

void TmainForm::SpeedButton22Click() {
    if (!mayWorkOn(QStringLiteral("添加客户提醒"))) return;
    khtxForm->PrepareAdd(1, Label22->text(), Label23->text());
    dialogs::showModal(khtxForm);
}

void TmainForm::SpeedButton23Click() {
    if (!mayWorkOn(QStringLiteral("修改客户提醒"))) return;
    Dataset* q = mervantaDMForm->ADOQ_khtxmain;
    if (!hasRow(q)) return;
    khtxForm->PrepareModify(1, q);
    // PrepareModify is given the reminder's dataset but not the customer, so name and number are
    // filled in from the page before the form is shown.
    khtxForm->Edit1->setText(Label23->text());
    khtxForm->CustomerNo = Label22->text();
    dialogs::showModal(khtxForm);
}

void TmainForm::DBGrid5DblClick() { SpeedButton23Click(); }

void TmainForm::SpeedButton24Click() { plainDelete(QStringLiteral("删除客户提醒"), mervantaDMForm->ADOQ_khtxmain); }

// ---- sales ----

void TmainForm::SpeedButton17Click() { spxsForm->OpenNewSale(2, Label22->text(), Label23->text()); }

// Nothing is checked here: number and dataset go straight on, so OpenSaleEdit has to deal with an
// empty number and with a sales tab that has no current row.
void TmainForm::SpeedButton18Click() { spxsForm->OpenSaleEdit(Label22->text(), mervantaDMForm->ADOQ_khxsxxmain); }

void TmainForm::SpeedButton19Click() {
    if (!mayWorkOn(QStringLiteral("销售详细信息"))) return;
    // The detail form works for one customer and gets just the number; the price history below
    // takes the name as well.
    spxsxxxxForm->PrepareForCustomer(Label22->text());
    dialogs::showModal(spxsxxxxForm);
}

void TmainForm::SpeedButton20Click() {
    if (!mayWorkOn(QStringLiteral("历史售价信息"))) return;
    lssjcxForm->PrepareForCustomer(Label22->text(), Label23->text());
    dialogs::showModal(lssjcxForm);
}

void TmainForm::SpeedButton21Click() { xsdxxreportForm->PreviewHubDocuments(); }

// ---- contracts ----

void TmainForm::SpeedButton25Click() {
    if (!mayWorkOn(QStringLiteral("添加合同文档"))) return;
    htxxForm->PrepareAdd(1, Label22->text(), Label23->text());
    dialogs::showModal(htxxForm);
}

void TmainForm::SpeedButton26Click() {
    if (!mayWorkOn(QStringLiteral("修改合同文档"))) return;
    Dataset* q = mervantaDMForm->ADOQ_khhtmain;
    if (!hasRow(q)) return;
    htxxForm->PrepareModify(1, q);
    // As with reminders, PrepareModify gets no customer data, so the contract form receives name
    // and number here.
    htxxForm->Edit1->setText(Label23->text());
    htxxForm->CustomerNo = Label22->text();
    dialogs::showModal(htxxForm);
}

void TmainForm::DBGrid6DblClick() { SpeedButton26Click(); }

void TmainForm::SpeedButton27Click() { plainDelete(QStringLiteral("删除合同文档"), mervantaDMForm->ADOQ_khhtmain); }

// ---- maintenance costs ----

void TmainForm::SpeedButton28Click() {
    if (!mayWorkOn(QStringLiteral("添加维护费用"))) return;
    TkhwhfyForm* w = khwhfyForm;
    w->Label6->setText(Label23->text());
    w->Label7->setText(Label37->text());
    w->CurrencyEdit1->setValue(0);
    w->DateEdit1->setText(today());
    w->Memo1->clear();
    w->CustomerNo = Label22->text();
    // A new cost has no earlier amount, so the old one is zero and the whole new amount is the
    // change.
    w->OldAmount = 0;
    w->AddMode = 1;
    w->setWindowTitle(QStringLiteral("添加维护费用"));
    dialogs::showModal(w);
}

void TmainForm::SpeedButton29Click() {
    if (!mayWorkOn(QStringLiteral("修改维护费用"))) return;
    Dataset* q = mervantaDMForm->ADOQ_khwhfy;
    if (!hasRow(q)) return;
    TkhwhfyForm* w = khwhfyForm;
    w->Label6->setText(Label23->text());
    w->Label7->setText(Label37->text());
    w->CurrencyEdit1->setValue(q->asFloat(QStringLiteral("金额")));
    w->DateEdit1->setText(q->asString(QStringLiteral("发生日期")));
    w->Memo1->setPlainText(q->asString(QStringLiteral("备注")));
    w->CustomerNo = Label22->text();
    // Keeps the stored amount apart from the editable field. With a stored cost of 120 both start
    // at 120; if the user types 150, OldAmount is still 120 and the change of 30 can be worked
    // out.
    w->OldAmount = q->asFloat(QStringLiteral("金额"));
    w->AddMode = 0;
    w->RecordId = int(q->asInteger(QStringLiteral("编号")));
    w->setWindowTitle(QStringLiteral("修改维护费用"));
    dialogs::showModal(w);
}

void TmainForm::DBGrid7DblClick() { SpeedButton29Click(); }

void TmainForm::SpeedButton30Click() {
    // Unlike the plain deletes this one requires a chosen customer, because DeleteCurrentCost is
    // given the customer's number along with the row to delete.
    if (!mayWorkOn(QStringLiteral("删除维护费用"))) return;
    if (!hasRow(mervantaDMForm->ADOQ_khwhfy)) return;
    if (!dialogs::confirm(kDeleteQuestion)) return;
    DeleteCurrentCost(mervantaDMForm, Label22->text());
}

void TmainForm::SpeedButton31Click() {
    // The count is that of the dataset as it is currently open, and is written before the preview
    // so that the report does not show an earlier figure.
    khwhfyreportForm->QRLabel7->setText(QStringLiteral("记录数：") +
                                        QString::number(mervantaDMForm->ADOQ_khwhfy->recordCount()));
    khwhfyreportForm->preview();
}

// ---- points ----

void TmainForm::SpeedButton32Click() {
    if (!mayWorkOn(QStringLiteral("添加积分兑换商品"))) return;
    TjfdhspForm* w = jfdhspForm;
    // The goods are read again at each opening, so changes to 商品积分 show up. The selection is
    // cleared afterwards because filling the box may select the first entry.
    fillBox(w->ComboBox1, QStringLiteral("select [商品名称] from [商品积分]"));
    w->ComboBox1->setCurrentIndex(-1);
    w->Edit1->setText(QStringLiteral("0"));
    w->Label6->setText(Label23->text());
    // Shows the points the page currently displays, with the unit appended; a page showing 350
    // gives "350 分".
    w->Label7->setText(Label30->text() + QStringLiteral(" 分"));
    w->DateEdit1->setText(today());
    w->CustomerNo = Label22->text();
    dialogs::showModal(w);
}

void TmainForm::SpeedButton33Click() {
    if (!mayWorkOn(QStringLiteral("删除积分兑换商品"))) return;
    if (!hasRow(mervantaDMForm->ADOQ_khdhsp)) return;
    if (!dialogs::confirm(QStringLiteral("删除后将恢复原来积分，确定删除吗？"))) return;
    // DeleteCurrentExchange reports the customer's new points through this variable. The page is
    // refreshed just when it returns true, so after a false result the initial 0 is not displayed
    // and the old points stay.
    int balance = 0;
    if (DeleteCurrentExchange(mervantaDMForm, Label22->text(), &balance)) SetPagePoints(balance);
}
