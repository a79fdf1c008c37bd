/*
 * Records and deletes customer payments while keeping three places in step: the payment row, the
 * paid document's figures and the customer's totals. SavePayment adds an amount to received and
 * takes it from debt; DeletePayment runs the same helpers with the sign turned. A payment against
 * a document shares that document's number, and a zero [应收金额] is what tells the payment row from
 * the document. Each operation runs in one transaction, so the three places change together or not
 * at all.
 */
#include "sales/paymentrules.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/values.h"
#include "sales/documentrules.h"

namespace {

// Moves the stored figures of the sale or return with this number; payment
// rows sharing the number ([应收金额] 0) stay.
void moveDocumentFigures(TmervantaDMForm* dm, const QString& number, double receivedBy) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("select [实收金额],[欠款金额] from [客户销售信息] where [销售单号]=:xsdh and [应收金额]<>0"));
    q->setParam(QStringLiteral("xsdh"), number);
    q->open();
    q->first();
    const double received = q->isEmpty() ? 0 : q->asFloat(QStringLiteral("实收金额"));
    const double debt = q->isEmpty() ? 0 : q->asFloat(QStringLiteral("欠款金额"));
    q->close();
    // With received 300 and debt 200, a payment of 50 stores 350 and 150, and deleting it passes
    // -50 and restores both. If no document was found, this update matches no row either.
    q = ChangeQuery(dm, QStringLiteral("update [客户销售信息] set [实收金额]=:ssje,[欠款金额]=:qkje where [销售单号]=:xsdh and [应收金额]<>0"));
    q->setParam(QStringLiteral("ssje"), values::roundMoney(received + receivedBy));
    q->setParam(QStringLiteral("qkje"), values::roundMoney(debt - receivedBy));
    q->setParam(QStringLiteral("xsdh"), number);
    q->execSQL();
}

void moveCustomerFigures(TmervantaDMForm* dm, const QString& customerNo, double receivedBy) {
    TotalsChange change;
    change.received = receivedBy;
    change.debt = -receivedBy;
    UpdateCustomerTotals(dm, customerNo, change);
}

}  // namespace

QString PaymentRemark(const Payment& p) {
    QString text = p.againstDocument ? QStringLiteral("销售单") + p.documentNo.trimmed() + QStringLiteral("还款") +
                                           values::generalNumber(values::roundMoney(p.amount)) + QStringLiteral("元.")
                                     : QStringLiteral("客户还款.");
    const QString memo = p.memo.trimmed();
    if (!memo.isEmpty()) text += QLatin1Char(' ') + memo;
    return text;
}

PaymentOutcome SavePayment(TmervantaDMForm* dm, const Payment& p) {
    PaymentOutcome out;
    if (!values::isValidDateText(p.dateText)) throw DbError(QStringLiteral("日期格式不正确：") + p.dateText);
    // Only the first ten characters, the date part, are kept for the number, its log and the row.
    const QString dateText = values::canonicalDateTime(p.dateText).left(10);
    const double amount = values::roundMoney(p.amount);

    Transaction tx(dm->mainADOC);
    QString number = p.documentNo.trimmed();
    if (!p.againstDocument) {
        number = NextDocumentNumber(dm, QStringLiteral("RP"), NumberLog::Payment, dateText);
        // No free number is left for that date, so the function returns with saved still false and
        // before anything is written.
        if (number.isEmpty()) return out;
        LogDocumentNumber(dm, NumberLog::Payment, dateText, number);
    }
    DocumentHeader h;
    h.customerNo = p.customerNo;
    h.dateText = dateText;
    h.number = number;
    // The amount goes into exactly one of two fields: [实收金额] on account, [还款金额] against a
    // document. PaymentAmount relies on this when it reads the row back.
    h.received = p.againstDocument ? 0.0 : amount;
    h.approval = QStringLiteral("已审核");
    h.salesman = p.salesman.trimmed();
    h.remark = PaymentRemark(p);
    h.operatorName = p.operatorName;
    h.repaid = p.againstDocument ? amount : 0.0;
    h.customerName = p.customerName.trimmed();
    h.kind = QStringLiteral("回款单");
    h.dept = p.salesmanDept;
    InsertDocumentHeader(dm, h);

    // The stored figures, not the opener's: a list read before another
    // payment or a delete would otherwise overwrite them.
    if (p.againstDocument) moveDocumentFigures(dm, number, amount);
    moveCustomerFigures(dm, p.customerNo, amount);
    tx.commit();
    out.saved = true;
    out.number = number;
    return out;
}

// Repaid 50 and received 0 give 50; repaid 0 and received 80 give 80.
double PaymentAmount(double repaid, double received) { return repaid != 0 ? repaid : received; }

double PaymentRowAmount(Dataset* row) {
    return PaymentAmount(row->asFloat(QStringLiteral("还款金额")), row->asFloat(QStringLiteral("实收金额")));
}

bool DeletePayment(TmervantaDMForm* dm, Dataset* detail) {
    if (!detail->active() || detail->isEmpty() || detail->row() < 0) return false;
    // A non-zero [应收金额] marks a sale or return, which must not be removed as a payment.
    if (detail->asFloat(QStringLiteral("应收金额")) != 0) return false;
    // Amount, number and customer are read now because the row is gone after remove().
    const double amount = values::roundMoney(PaymentRowAmount(detail));
    const QString number = detail->asString(QStringLiteral("销售单号"));
    const QString customerNo = detail->asString(QStringLiteral("客户编号"));

    Transaction tx(dm->mainADOC);
    // For a payment on account the RP number belongs to no row with a non-zero [应收金额], so this
    // changes nothing and only the customer's totals move.
    moveDocumentFigures(dm, number, -amount);
    moveCustomerFigures(dm, customerNo, -amount);
    // Through the list, whose rows carry their rowid: two payments showing
    // the same values stay apart.
    detail->remove();
    tx.commit();
    return true;
}
