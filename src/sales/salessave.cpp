/*
 * Saves a sale or a free return with its stock, points and customer totals, and reads stored
 * headers back. SaveSalesDocument first splits the gap between receivable and received into debt
 * or discount, then writes everything inside one transaction. An edit is a removal followed by a
 * fresh write under the same number, and the old figures carried in the document are subtracted so
 * that the customer's totals move only by the difference. The checks and the question about a
 * shortfall are separate calls that belong before the save.
 */
#include "sales/salessave.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/values.h"

namespace {

// Puts the stored document's lines back into stock and removes it, its
// payment rows ([应收金额] 0) staying.
void takeOutStored(TmervantaDMForm* dm, const QString& number) {
    Dataset* lines = dm->ADOQ_khxsmx1;
    lines->close();
    lines->setParam(QStringLiteral("xsdh"), number);
    lines->open();
    // The moves are gathered first, so the lines dataset is closed again before stock is adjusted.
    // They also have to be read before the deletes below, which remove the rows that hold the
    // quantities.
    QVector<QPair<QString, double>> moves;
    for (lines->first(); !lines->eof(); lines->next())
        moves.append({lines->asString(QStringLiteral("商品编号")), lines->asFloat(QStringLiteral("数量"))});
    lines->close();
    for (const auto& [product, qty] : moves) AdjustStock(dm, product, qty, StockDirection::Back);

    Dataset* q = ChangeQuery(dm, QStringLiteral("delete from [客户销售明细] where [销售单号]=:xsdh"));
    q->setParam(QStringLiteral("xsdh"), number);
    q->execSQL();
    q = ChangeQuery(dm, QStringLiteral("delete from [客户销售信息] where [销售单号]=:xsdh and [应收金额]<>0"));
    q->setParam(QStringLiteral("xsdh"), number);
    q->execSQL();
}

void fillStored(Dataset* q, StoredDocument* d) {
    d->id = q->asInteger(QStringLiteral("编号"));
    d->number = q->asString(QStringLiteral("销售单号"));
    d->kind = q->asString(QStringLiteral("单据类型"));
    d->customerNo = q->asString(QStringLiteral("客户编号"));
    d->customerName = q->asString(QStringLiteral("客户名称"));
    d->receiptNo = q->asString(QStringLiteral("原始票据号"));
    d->salesman = q->asString(QStringLiteral("业务员"));
    d->dept = q->asString(QStringLiteral("所属部门"));
    d->remark = q->asString(QStringLiteral("备注"));
    // Keeps the first ten characters, the date without its time.
    d->dateText = values::canonicalDateTime(q->asString(QStringLiteral("销售日期"))).left(10);
    d->receivable = q->asFloat(QStringLiteral("应收金额"));
    d->received = q->asFloat(QStringLiteral("实收金额"));
    d->discount = q->asFloat(QStringLiteral("优惠金额"));
    d->debt = q->asFloat(QStringLiteral("欠款金额"));
    d->points = q->asInteger(QStringLiteral("本次积分"));
}

// Leaves 'doc' untouched when no row matches; when several do, the first one is taken.
bool readOne(TmervantaDMForm* dm, const QString& sql, const QString& param, const QVariant& value, StoredDocument* doc) {
    Dataset* q = ChangeQuery(dm, sql);
    q->setParam(param, value);
    q->open();
    q->first();
    const bool found = !q->isEmpty();
    if (found) fillStored(q, doc);
    q->close();
    return found;
}

}  // namespace

SalesCheck CheckSalesDocument(const SalesDocument& doc) {
    if (doc.lines.isEmpty()) return SalesCheck::NoLines;
    if (doc.customerName.trimmed().isEmpty()) return SalesCheck::NoCustomer;
    if (doc.salesman.trimmed().isEmpty()) return SalesCheck::NoSalesman;
    // A receivable of 0 marks a payment row everywhere else.
    if (!values::differInCents(doc.receivable, 0)) return SalesCheck::ZeroReceivable;
    return SalesCheck::Ok;
}

// A free return never asks, because the save books its whole difference as debt.
bool NeedsShortfallChoice(const SalesDocument& doc) {
    return !doc.freeReturn && values::differInCents(doc.received, doc.receivable);
}

SalesSaveOutcome SaveSalesDocument(TmervantaDMForm* dm, const SalesDocument& doc, int shortfallChoice) {
    SalesSaveOutcome out;
    const double R = values::roundMoney(doc.receivable);
    const double P = values::roundMoney(doc.received);
    double debt = 0;
    double discount = 0;
    // With R 100 and P 80 the gap is 20. A free return books it as debt whatever the choice says;
    // a sale books it as debt for ShortfallOwed and as discount for every other value, so a
    // cancelled choice has to be stopped by the caller. An overpayment takes the same path with a
    // negative amount.
    if (doc.freeReturn) {
        debt = values::roundMoney(R - P);
    } else if (values::differInCents(P, R)) {
        if (shortfallChoice == ShortfallOwed) debt = values::roundMoney(R - P);
        else discount = values::roundMoney(R - P);
    }
    // Throws before the transaction starts, so a bad date touches no data.
    if (!values::isValidDateText(doc.dateText)) throw DbError(QStringLiteral("日期格式不正确：") + doc.dateText);
    const QString dateText = values::canonicalDateTime(doc.dateText).left(10);

    Transaction tx(dm->mainADOC);
    QString number;
    if (doc.freeReturn || doc.addMode) {
        const NumberLog log = doc.freeReturn ? NumberLog::Return : NumberLog::Sale;
        number = NextDocumentNumber(dm, doc.freeReturn ? QStringLiteral("TH") : QStringLiteral("XS"), log, dateText);
        if (number.isEmpty()) return out;  // nothing written yet
        LogDocumentNumber(dm, log, dateText, number);
    } else {
        // The old lines must go before the new ones are inserted: both carry this number, and a
        // later delete would remove them together.
        number = doc.number;
        takeOutStored(dm, number);
    }

    const double sign = doc.freeReturn ? -1.0 : 1.0;
    for (const SaleLine& l : doc.lines) {
        InsertDocumentLine(dm, number, l, sign);
        AdjustStock(dm, l.productNo, l.quantity, doc.freeReturn ? StockDirection::Back : StockDirection::Out);
    }
    const qlonglong points = DocumentPoints(dm, doc.lines, doc.pointsOn, doc.pointsRate);

    DocumentHeader h;
    h.customerNo = doc.customerNo;
    h.receiptNo = doc.receiptNo.trimmed();
    h.dateText = dateText;
    h.number = number;
    // For a free return of R 100 with P 80 the header gets -100 received against nothing positive:
    // receivable -100, received -80 and debt -20.
    h.receivable = sign * R;
    h.received = sign * P;
    h.discount = doc.freeReturn ? 0.0 : discount;
    h.approval = doc.approvalOn ? QStringLiteral("待审核") : QStringLiteral("已审核");
    h.salesman = doc.salesman.trimmed();
    h.remark = doc.remark.trimmed();
    h.operatorName = doc.operatorName;
    h.customerName = doc.customerName.trimmed();
    h.points = doc.freeReturn ? -points : points;
    // Taken from the number and not from the freeReturn flag, so an edit, which keeps its number,
    // also keeps the kind that goes with it.
    h.kind = number.contains(QStringLiteral("TH")) ? QStringLiteral("退货单") : QStringLiteral("销售单");
    h.debt = sign * debt;
    h.dept = doc.salesmanDept;
    InsertDocumentHeader(dm, h);

    TotalsChange change;
    // Only the change is passed on: an edit from 100 to 130 adds 30, while a new document has old
    // figures of 0 and adds its full amount.
    change.consumption = sign * R - doc.oldReceivable;
    change.receivable = sign * R - doc.oldReceivable;
    change.received = sign * P - doc.oldReceived;
    change.debt = sign * debt - doc.oldDebt;
    change.points = (doc.freeReturn ? -points : points) - doc.oldPoints;
    // A free return leaves the discount and the last product at their defaults. Taking the last
    // line needs a list that is not empty, which CheckSalesDocument tests.
    if (!doc.freeReturn) {
        change.discount = discount - doc.oldDiscount;
        change.lastProduct = doc.lines.last().name;
    }
    change.documentDate = dateText;
    change.at = doc.now;
    out.totals = UpdateCustomerTotals(dm, doc.customerNo, change);
    // The totals are updated before the commit, so they and the document are stored together or
    // not at all.
    tx.commit();

    out.saved = true;
    out.number = number;
    out.debt = debt;
    out.points = points;
    return out;
}

bool ReadStoredDocument(TmervantaDMForm* dm, const QString& number, StoredDocument* doc) {
    return readOne(dm, QStringLiteral("select * from [客户销售信息] where [销售单号]=:xsdh and [应收金额]<>0"),
                   QStringLiteral("xsdh"), number, doc);
}

bool ReadDocumentRow(TmervantaDMForm* dm, qlonglong id, StoredDocument* doc) {
    return readOne(dm, QStringLiteral("select * from [客户销售信息] where [编号]=:bh"), QStringLiteral("bh"), id, doc);
}
