/*
 * Reads a row of the sales journal and deletes the document behind it, reversing that document's
 * share in the customer's totals. ReadJournalRow copies the row into a plain struct, so the delete
 * no longer depends on the list's position. DeleteJournalDocument then takes one of two paths: a
 * payment on account is undone from the row's own figures, while any other row leads to the stored
 * document with the same number. All writes of one delete share a transaction and count only after
 * its commit.
 */
#include "sales/journalrules.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/values.h"
#include "sales/documentrules.h"
#include "sales/paymentrules.h"
#include "sales/returnrules.h"

#include <QVector>

namespace {

double money(Dataset* ds, const char* column) { return values::roundMoney(ds->asFloat(QString::fromUtf8(column))); }

// The table name is put into the text because SQL cannot bind an identifier; the number is bound
// as a parameter. Every row with the number goes, so payments stored under a sale's number leave
// together with the sale.
void deleteByNumber(TmervantaDMForm* dm, const QString& table, const QString& number) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("delete from [%1] where [销售单号]=:xsdh").arg(table));
    q->setParam(QStringLiteral("xsdh"), number);
    q->execSQL();
}

}  // namespace

bool ReadJournalRow(Dataset* list, JournalRow* row) {
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    const auto text = [list](const char* c) { return list->asString(QString::fromUtf8(c)); };
    row->number = text("销售单号");
    row->kind = text("单据类型");
    row->customerNo = text("客户编号");
    row->customerName = text("客户名称");
    row->salesman = text("业务员");
    row->dept = text("所属部门");
    row->receivable = money(list, "应收金额");
    row->received = money(list, "实收金额");
    row->discount = money(list, "优惠金额");
    row->debt = money(list, "欠款金额");
    row->repaid = money(list, "还款金额");
    return true;
}

bool IsPaymentOnAccount(const JournalRow& row) { return row.number.contains(QStringLiteral("RP")); }

QString JournalDeleteRight(const JournalRow& row) {
    return IsPaymentOnAccount(row) ? QStringLiteral("销售回款管理") : QStringLiteral("修改产品销售");
}

// A return is tied to its sale through its remark, so [备注] must equal exactly what ReturnRemark
// builds for the sale number.
bool SaleHasReturns(TmervantaDMForm* dm, const QString& saleNumber, const QString& customerNo) {
    return dm->mainADOC
               .scalar(QStringLiteral("select count(*) from [客户销售信息] where [客户编号]=:khbh and [单据类型]='退货单' and [备注]=:bz"),
                       {{QStringLiteral("khbh"), customerNo}, {QStringLiteral("bz"), ReturnRemark(saleNumber)}})
               .toLongLong() > 0;
}

JournalDeleteOutcome DeleteJournalDocument(TmervantaDMForm* dm, const JournalRow& row, bool restoreStock,
                                           bool debtToCustomer) {
    Transaction tx(dm->mainADOC);
    if (IsPaymentOnAccount(row)) {
        const double amount = PaymentAmount(row.repaid, row.received);
        // A payment of 100 had raised the received total and lowered the debt, so its removal
        // moves them by -100 and +100.
        TotalsChange change;
        change.received = -amount;
        change.debt = amount;
        UpdateCustomerTotals(dm, row.customerNo, change);
        deleteByNumber(dm, QStringLiteral("客户销售信息"), row.number);
        tx.commit();
        return JournalDeleteOutcome::Deleted;
    }
    // Reversing a sale in full while its returns stay would count the
    // returned goods and amounts twice.
    if (SaleHasReturns(dm, row.number, row.customerNo)) return JournalDeleteOutcome::HasReturns;

    // The document itself, also when the row is a payment against it.
    Dataset* q = ChangeQuery(dm, QStringLiteral("select * from [客户销售信息] where [销售单号]=:xsdh and [应收金额]<>0"));
    q->setParam(QStringLiteral("xsdh"), row.number);
    q->open();
    q->first();
    // When no row with a non-zero [应收金额] exists, all figures stay 0 and the totals do not move,
    // yet the rows with this number are still deleted below.
    const bool found = !q->isEmpty();
    const double receivable = found ? money(q, "应收金额") : 0;
    const double received = found ? money(q, "实收金额") : 0;
    const double debt = found ? money(q, "欠款金额") : 0;
    const double discount = found ? money(q, "优惠金额") : 0;
    const qlonglong points = found ? q->asInteger(QStringLiteral("本次积分")) : 0;
    q->close();

    // For a sale with receivable 500, received 300, discount 20 and debt 180, consumption and
    // receivable move by -500, received by -300 and discount by -20; debt moves by -180 only with
    // debtToCustomer.
    TotalsChange change;
    change.consumption = -receivable;
    change.receivable = -receivable;
    change.received = -received;
    change.debt = debtToCustomer ? -debt : 0.0;
    change.discount = -discount;
    change.points = -points;
    UpdateCustomerTotals(dm, row.customerNo, change);

    if (restoreStock) {
        struct Line {
            QString product;
            double quantity;
        };
        // The lines are copied out and the dataset is closed before any stock changes, and this
        // must come before the detail rows are deleted, since they hold the quantities.
        QVector<Line> lines;
        Dataset* l = dm->ADOQ_khxsmx1;
        l->close();
        l->setParam(QStringLiteral("xsdh"), row.number);
        l->open();
        for (l->first(); !l->eof(); l->next())
            lines.append({l->asString(QStringLiteral("商品编号")), l->asFloat(QStringLiteral("数量"))});
        l->close();
        for (const Line& line : lines) AdjustStock(dm, line.product, line.quantity, StockDirection::Back);
    }
    deleteByNumber(dm, QStringLiteral("客户销售明细"), row.number);
    deleteByNumber(dm, QStringLiteral("客户销售信息"), row.number);
    tx.commit();
    return JournalDeleteOutcome::Deleted;
}
