/*
 * Lists what one customer was charged for products in a period, and prints or exports that list.
 * The opener calls PrepareForCustomer, which sets the dates and the customer and runs the query on
 * ADOQ_lssjxx; a search then runs it again for the dates in the window and narrows the rows with a
 * filter. The grid, the printout and the export all read that one dataset of the data module, so
 * they follow its current filter. Closing the window removes the filter and closes the dataset.
 */
#include "sales/lssjcx.h"

#include "core/mervantadm.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"
#include "sales/lssjcxreport.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TlssjcxForm* lssjcxForm = nullptr;

TlssjcxForm::TlssjcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lssjcxForm"));
    setWindowTitle(QStringLiteral("产品历史售价查询"));
    setWindowFlags(kCloseOnlyDialog);

    SpeedButton4 = toolButton(QStringLiteral("打印"), "SpeedButton4", this);
    SpeedButton6 = toolButton(QStringLiteral("导出"), "SpeedButton6", this);
    SpeedButton8 = toolButton(QStringLiteral("退出"), "SpeedButton8", this);
    Label1 = named(new QLabel(QStringLiteral("单号或商品名称模糊查询："), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Label2 = named(new QLabel(QStringLiteral("查询日期："), this), "Label2");
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    Label3 = named(new QLabel(QStringLiteral("至"), this), "Label3");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", this);
    searchOnEnter(Edit1, SpeedButton9);
    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setRowSelect(true);
    // The grid is bound once and stays bound while the dataset is closed and reopened. The data
    // module must therefore exist before this window is constructed.
    DBGrid1->setDataset(mervantaDMForm->ADOQ_lssjxx);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolRow({SpeedButton4, SpeedButton6, SpeedButton8}));
    layout->addLayout(fieldRow(Label1, Edit1, {Label2, DateEdit1, Label3, DateEdit2, SpeedButton9}));
    layout->addWidget(DBGrid1, 1);
    setFixedSize(712, 516);
    installEnterNavigation(this);

    connectClicks<TlssjcxForm>(this, {{SpeedButton4, &TlssjcxForm::SpeedButton4Click},
                                      {SpeedButton6, &TlssjcxForm::SpeedButton6Click},
                                      {SpeedButton8, &TlssjcxForm::SpeedButton8Click},
                                      {SpeedButton9, &TlssjcxForm::SpeedButton9Click}});
    // reject() ends in this signal too, so leaving by the exit button or Esc runs the same
    // cleanup.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    FormCreate();
}

void TlssjcxForm::FormCreate() { CustomerNo.clear(); }

void TlssjcxForm::PrepareForCustomer(const QString& customerNo, const QString& customerName) {
    const QDate today = appclock::today();
    // Opened on 31 March, the period starts on 1 March.
    DateEdit1->setDate(today.addDays(-30));
    DateEdit2->setDate(today);
    Edit1->clear();
    CustomerNo = customerNo;
    // openList binds CustomerNo, so that is set first; the filter is off so that no earlier search
    // hides rows of the new customer.
    mervantaDMForm->ADOQ_lssjxx->setFiltered(false);
    openList();
    setWindowTitle(QStringLiteral("[") + customerName + QStringLiteral("]的产品历史售价信息"));
}

void TlssjcxForm::openList() {
    Dataset* list = mervantaDMForm->ADOQ_lssjxx;
    // Closed first, so that the open below runs the query with the values bound here.
    list->close();
    // Bound in the stored form, so that the last day's documents (midnight)
    // are inside the period.
    list->setParam(QStringLiteral("time1"), values::storedDate(DateEdit1->text()));
    list->setParam(QStringLiteral("time2"), values::storedDate(DateEdit2->text()));
    list->setParam(QStringLiteral("khbh"), CustomerNo);
    list->open();
    DBGrid1->layOut({90, 100, 160, 80, 60, 80, 80});
}

void TlssjcxForm::SpeedButton9Click() {
    // The query runs again because the dates may have changed; the text only filters its result.
    openList();
    Dataset* list = mervantaDMForm->ADOQ_lssjxx;
    // With a blank text this is all that happens, and the whole period shows.
    list->setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty()) {
        list->setFilter(buildSearchFilter({QStringLiteral("销售单号"), QStringLiteral("商品名称")}, text));
        list->setFiltered(true);
    }
    DBGrid1->layOut({90, 100, 160, 80, 60, 80, 80});
}

void TlssjcxForm::SpeedButton4Click() {
    // The caption holds the customer's name from PrepareForCustomer, which puts it in the printed
    // title.
    lssjcxreportForm->QRLabel1->setText(windowTitle());
    lssjcxreportForm->QRLabel2->setText(QStringLiteral("日期：") + DateEdit1->text() + QStringLiteral(" 至 ") + DateEdit2->text() +
                                        QStringLiteral("  "));
    lssjcxreportForm->QRLabel10->setText(QStringLiteral("记录数：") + QString::number(mervantaDMForm->ADOQ_lssjxx->recordCount()));
    lssjcxreportForm->preview();
}

void TlssjcxForm::SpeedButton6Click() { exportGrid(this, mervantaDMForm->ADOQ_lssjxx); }

void TlssjcxForm::SpeedButton8Click() { reject(); }

void TlssjcxForm::FormClose() {
    Dataset* list = mervantaDMForm->ADOQ_lssjxx;
    list->setFiltered(false);
    list->close();
}
