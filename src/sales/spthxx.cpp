/*
 * Stages one stored sale's unreturned lines in a working list, lets the user move whole lines to
 * and from a return list, and saves the chosen ones as a return. PrepareForSale must run first,
 * because it empties both working tables, fills the first list and sets the fields that
 * BitBtn1Click later copies into the SaleReturn. Each move changes CurrencyEdit1 by the line's
 * total, and that change is copied on to CurrencyEdit2. After a save the journal and the main
 * window's customer figures are refreshed, and closing the window by either route closes both
 * shared datasets.
 */
#include "sales/spthxx.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "sales/returnrules.h"
#include "sales/salessave.h"
#include "sales/spxsxxxx.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TspthxxForm* spthxxForm = nullptr;

namespace {

// Moves the current row of 'from' to the end of 'to', all eight columns by
// position; gives the row's [总额] (0 when nothing moved).
double moveLine(Dataset* from, Dataset* to) {
    // With no open dataset or no current row nothing moves and 0 comes back, so the callers can
    // add or subtract the result without a test of their own.
    if (!from->active() || from->isEmpty() || from->row() < 0) return 0;
    QVector<QVariant> row;
    // Values are copied by column position, not by name, so both working tables must keep the same
    // columns in the same order.
    for (int c = 0; c < from->fieldCount(); ++c) row << from->value(c);
    // The total has to be read before remove(), because afterwards the current row is no longer
    // the moved one.
    const double total = from->asFloat(QStringLiteral("总额"));
    to->appendRows({row});
    to->last();
    from->remove();
    return total;
}

}  // namespace

TspthxxForm::TspthxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spthxxForm"));
    setWindowTitle(QStringLiteral("退货"));
    setWindowFlags(kCloseOnlyDialog);
    TmervantaDMForm* dm = mervantaDMForm;

    Label1 = named(new QLabel(QStringLiteral("应退金额："), this), "Label1");
    CurrencyEdit1 = named(new CurrencyEdit(this), "CurrencyEdit1");
    CurrencyEdit1->setReadOnly(true);
    Label2 = named(new QLabel(QStringLiteral("实退金额："), this), "Label2");
    CurrencyEdit2 = named(new CurrencyEdit(this), "CurrencyEdit2");
    auto* amounts = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, CurrencyEdit1, Label2, CurrencyEdit2}) amounts->addWidget(w);
    amounts->addStretch(1);

    GroupBox1 = named(new QGroupBox(QStringLiteral("已购买的商品列表"), this), "GroupBox1");
    SpeedButton1 = toolButton(QStringLiteral("添加到退货列表"), "SpeedButton1", GroupBox1);
    DBGrid1 = named(new DBGrid(GroupBox1), "DBGrid1");
    DBGrid1->setRowSelect(true);
    // ADODS_tmpxsd is also the working dataset of the sale editor in spxs.cpp, so only one of the
    // two windows can hold lines in it at a time.
    DBGrid1->setDataset(dm->ADODS_tmpxsd);
    auto* g1 = new QVBoxLayout(GroupBox1);
    g1->addLayout(toolRow({SpeedButton1}));
    g1->addWidget(DBGrid1, 1);
    GroupBox1->setFixedWidth(350);

    GroupBox2 = named(new QGroupBox(QStringLiteral("退货商品列表"), this), "GroupBox2");
    SpeedButton2 = toolButton(QStringLiteral("取消退货"), "SpeedButton2", GroupBox2);
    DBGrid2 = named(new DBGrid(GroupBox2), "DBGrid2");
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataset(dm->ADODS_tmpxzxsd);
    auto* g2 = new QVBoxLayout(GroupBox2);
    g2->addLayout(toolRow({SpeedButton2}));
    g2->addWidget(DBGrid2, 1);
    GroupBox2->setFixedWidth(310);

    auto* lists = new QHBoxLayout;
    lists->addWidget(GroupBox1);
    lists->addWidget(GroupBox2);
    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(amounts);
    layout->addLayout(lists, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(682, 440);
    installEnterNavigation(this);

    connectClicks<TspthxxForm>(this, {{SpeedButton1, &TspthxxForm::SpeedButton1Click},
                                      {SpeedButton2, &TspthxxForm::SpeedButton2Click},
                                      {BitBtn1, &TspthxxForm::BitBtn1Click},
                                      {BitBtn2, &TspthxxForm::BitBtn2Click}});
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SpeedButton1Click(); });
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this] { SpeedButton2Click(); });
    // The signal fires only when the value really changes; setting the same amount again leaves a
    // typed CurrencyEdit2 alone.
    connect(CurrencyEdit1, &QDoubleSpinBox::valueChanged, this, [this] { CurrencyEdit1Change(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    // Lines moved to the return list are lost by closing without 确定.
    askBeforeDiscard(this, [dm] { return dm->ADODS_tmpxzxsd->active() && !dm->ADODS_tmpxzxsd->isEmpty(); });
    FormCreate();
}

void TspthxxForm::FormCreate() {
    CustomerNo.clear();
    CustomerName.clear();
    SalesmanName.clear();
    SalesmanDept.clear();
    ApprovalOn = PointsOn = false;
    PointsRate = 0;
}

bool TspthxxForm::PrepareForSale(const QString& saleNo) {
    if (!CheckOperatorRight(QStringLiteral("添加产品销售"))) return false;
    TmervantaDMForm* dm = mervantaDMForm;
    // The stored sale, not the journal's row, which may be older.
    StoredDocument sale;
    // All refusals come before the working tables are emptied, so a call that returns false leaves
    // them as they were.
    if (!ReadStoredDocument(dm, saleNo, &sale) || sale.kind != QStringLiteral("销售单")) return false;
    const QVector<SaleLine> lines = LinesNotYetReturned(dm, sale.number, sale.customerNo);
    if (lines.isEmpty()) {
        dialogs::warning(QStringLiteral("该销售单已全部退货！"));
        return false;
    }

    Dataset* kept = dm->ADODS_tmpxsd;
    // The dataset is closed, its table emptied by SQL and then opened again, so that it starts
    // without rows kept from an earlier use.
    kept->close();
    dm->mainADOC.exec(QStringLiteral("delete from [临时销售单]"));
    kept->open();
    // A width of -1 hides the column. Here the name, model, quantity and total stay visible; the
    // return grid below also hides the model.
    DBGrid1->layOut({-1, -1, 140, -1, 60, -1, 50, 50});
    Dataset* returned = dm->ADODS_tmpxzxsd;
    returned->close();
    dm->mainADOC.exec(QStringLiteral("delete from [临时新增销售单]"));
    returned->open();
    DBGrid2->layOut({-1, -1, 140, -1, -1, -1, 60, 60});

    QVector<QVector<QVariant>> rows;
    rows.reserve(lines.size());
    // The values follow the column order of [临时销售单], since appendRows gets no field names; a
    // changed column order must be repeated here.
    for (const SaleLine& l : lines)
        rows.append({l.serial, l.productNo, l.name, l.unit, l.model, l.price, l.quantity, l.total});
    kept->appendRows(rows);
    kept->first();

    const DocumentSettings settings = ReadDocumentSettings(dm);
    PointsOn = settings.pointsOn;
    PointsRate = settings.pointsRate;
    ApprovalOn = settings.approvalOn;

    CustomerNo = sale.customerNo;
    CustomerName = sale.customerName;
    SalesmanName = sale.salesman;
    OrderNo = sale.number;
    SalesmanDept = sale.dept;
    CurrencyEdit1->setValue(0);
    // Needed besides the line above: if CurrencyEdit1 was already 0 no change signal comes, and an
    // amount typed last time would stay in CurrencyEdit2.
    CurrencyEdit2->setValue(0);
    dialogs::showModal(this);
    return true;
}

void TspthxxForm::SpeedButton1Click() {
    TmervantaDMForm* dm = mervantaDMForm;
    const double total = moveLine(dm->ADODS_tmpxsd, dm->ADODS_tmpxzxsd);
    // Moving lines of 120 and 80 brings the amount due to 200; taking the second back in
    // SpeedButton2Click gives 120 again. Either move also replaces a refund typed by hand.
    CurrencyEdit1->setValue(CurrencyEdit1->value() + total);
}

void TspthxxForm::SpeedButton2Click() {
    TmervantaDMForm* dm = mervantaDMForm;
    const double total = moveLine(dm->ADODS_tmpxzxsd, dm->ADODS_tmpxsd);
    CurrencyEdit1->setValue(CurrencyEdit1->value() - total);
}

void TspthxxForm::CurrencyEdit1Change() { CurrencyEdit2->setValue(CurrencyEdit1->value()); }

void TspthxxForm::BitBtn1Click() {
    TmervantaDMForm* dm = mervantaDMForm;
    SaleReturn r;
    r.orderNo = OrderNo;
    r.customerNo = CustomerNo;
    r.customerName = CustomerName;
    r.salesman = SalesmanName;
    r.salesmanDept = SalesmanDept;
    r.operatorName = currentOperator();
    r.dateText = appclock::today().toString(QStringLiteral("yyyy-MM-dd"));
    r.refundDue = CurrencyEdit1->value();
    r.refunded = CurrencyEdit2->value();
    r.pointsOn = PointsOn;
    r.approvalOn = ApprovalOn;
    r.pointsRate = PointsRate;
    // The lines are read from the return table, not from the grid; a closed dataset gives an empty
    // list, which CheckSaleReturn is then left to judge.
    r.lines = dm->ADODS_tmpxzxsd->active() ? ReadWorkingLines(dm, QStringLiteral("临时新增销售单")) : QVector<SaleLine>();
    switch (CheckSaleReturn(r)) {
    case ReturnCheck::NoLines: dialogs::warning(QStringLiteral("请您添加退货商品！")); return;
    case ReturnCheck::ZeroRefundDue: dialogs::warning(QStringLiteral("应退金额不能为0！")); return;
    case ReturnCheck::Ok: break;
    }
    if (!dialogs::confirm(QStringLiteral("确定保存退货吗？"))) return;
    const ReturnOutcome out = SaveSaleReturn(dm, r);
    // On failure the window stays open with both lists intact, so the user can try again or
    // cancel.
    if (!out.saved) {
        dialogs::error(kNumbersExhausted);
        return;
    }
    if (spxsxxxxForm) spxsxxxxForm->RefreshJournal();
    // Label22 supplies the customer number the main window is showing. It may be another customer
    // than the one of this return, and with an empty label there is nothing to refresh there.
    const QString shown = mainForm->Label22->text();
    if (!shown.isEmpty()) {
        mainForm->RefreshHubTotals(shown);
        mainForm->RefreshHubTab(mainForm->DBGrid4, shown);
    }
    accept();
}

void TspthxxForm::BitBtn2Click() { reject(); }

void TspthxxForm::FormClose() {
    // Runs on the dialog's finished signal, so for accept and reject alike. The rows stay in the
    // tables until the next PrepareForSale deletes them.
    mervantaDMForm->ADODS_tmpxsd->close();
    mervantaDMForm->ADODS_tmpxzxsd->close();
}
