/*
 * Works out which lines of a sale can still be returned and books a return of them.
 * LinesNotYetReturned finds the earlier returns by the customer number and the exact remark that
 * ReturnRemark builds, and SaveSaleReturn writes that same remark into the new header, so the two
 * depend on each other. Amounts arrive positive and are negated only as rows and totals are
 * written. The save does not repeat the tests of CheckSaleReturn, so a caller has to run them
 * first.
 */
#include "sales/returnrules.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/values.h"

#include <cmath>

namespace {

SaleLine storedLine(Dataset* q) {
    SaleLine l;
    l.productNo = q->asString(QStringLiteral("商品编号"));
    l.name = q->asString(QStringLiteral("商品名称"));
    l.unit = q->asString(QStringLiteral("单位"));
    l.model = q->asString(QStringLiteral("规格型号"));
    l.price = q->asFloat(QStringLiteral("销售单价"));
    l.quantity = q->asFloat(QStringLiteral("数量"));
    l.total = q->asFloat(QStringLiteral("销售总额"));
    return l;
}

// Compares quantities by size alone, so a returned line of -3 matches a sold line of 3. The small
// tolerance absorbs floating-point noise, and prices count as equal when they agree in cents.
bool sameGoods(const SaleLine& sold, const SaleLine& returned) {
    return sold.productNo == returned.productNo && !values::differInCents(sold.price, returned.price) &&
           std::abs(std::abs(sold.quantity) - std::abs(returned.quantity)) < 1e-9;
}

}  // namespace

// The text serves as a search key as well as a remark. With other wording, returns already stored
// would no longer be found and their lines would be offered again.
QString ReturnRemark(const QString& orderNo) {
    return QStringLiteral("对销售单") + orderNo + QStringLiteral("进行退货");
}

QVector<SaleLine> LinesNotYetReturned(TmervantaDMForm* dm, const QString& orderNo, const QString& customerNo) {
    QVector<SaleLine> lines;
    Dataset* sold = dm->ADOQ_khxsmx1;
    sold->close();
    sold->setParam(QStringLiteral("xsdh"), orderNo);
    sold->open();
    for (sold->first(); !sold->eof(); sold->next()) lines << storedLine(sold);
    sold->close();

    // Without this, every return would stage the whole sale again and stock
    // and totals could be raised without end. The customer's documents are
    // few and indexed; the remark is not.
    Dataset* q = ChangeQuery(dm, QStringLiteral("select d.* from [客户销售信息] h,[客户销售明细] d where h.[客户编号]=:khbh "
                                            "and h.[单据类型]='退货单' and h.[备注]=:bz and d.[销售单号]=h.[销售单号] order by d.rowid"));
    q->setParam(QStringLiteral("khbh"), customerNo);
    q->setParam(QStringLiteral("bz"), ReturnRemark(orderNo));
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const SaleLine back = storedLine(q);
        // Each returned line strikes out one sale line at most, hence the break. If the sale has
        // two equal lines of 2 pieces and one was returned, the other stays on offer.
        for (int i = 0; i < lines.size(); ++i) {
            if (sameGoods(lines[i], back)) {
                lines.removeAt(i);
                break;
            }
        }
    }
    q->close();
    for (int i = 0; i < lines.size(); ++i) lines[i].serial = i + 1;
    return lines;
}

ReturnCheck CheckSaleReturn(const SaleReturn& r) {
    if (r.lines.isEmpty()) return ReturnCheck::NoLines;
    // A header with a receivable of 0 reads as a payment everywhere else.
    if (!values::differInCents(r.refundDue, 0)) return ReturnCheck::ZeroRefundDue;
    return ReturnCheck::Ok;
}

ReturnOutcome SaveSaleReturn(TmervantaDMForm* dm, const SaleReturn& r) {
    ReturnOutcome out;
    // Tested before the transaction opens, so a bad date throws with nothing to roll back.
    if (!values::isValidDateText(r.dateText)) throw DbError(QStringLiteral("日期格式不正确：") + r.dateText);
    const QString dateText = values::canonicalDateTime(r.dateText).left(10);
    const double due = values::roundMoney(r.refundDue);
    const double refunded = values::roundMoney(r.refunded);

    Transaction tx(dm->mainADOC);
    const QString number = NextDocumentNumber(dm, QStringLiteral("TH"), NumberLog::Return, dateText);
    if (number.isEmpty()) return out;
    LogDocumentNumber(dm, NumberLog::Return, dateText, number);
    for (const SaleLine& l : r.lines) {
        // The stored line is negated by the factor -1, while the stock gets the positive quantity
        // and the direction Back.
        InsertDocumentLine(dm, number, l, -1.0);
        AdjustStock(dm, l.productNo, l.quantity, StockDirection::Back);
    }
    // A rate of 0 or below gives no base part (DocumentPoints divides by nothing).
    const qlonglong points = DocumentPoints(dm, r.lines, r.pointsOn, r.pointsRate);

    DocumentHeader h;
    h.customerNo = r.customerNo;
    h.dateText = dateText;
    h.number = number;
    h.receivable = -due;
    h.received = -refunded;
    h.approval = r.approvalOn ? QStringLiteral("待审核") : QStringLiteral("已审核");
    h.salesman = r.salesman;
    h.remark = ReturnRemark(r.orderNo);
    h.operatorName = r.operatorName;
    h.customerName = r.customerName;
    h.points = -points;
    h.kind = QStringLiteral("退货单");
    // With 100 due and 80 refunded this gives -20: the 20 not paid out lowers what the customer
    // owes. The totals below take the same figure.
    h.debt = refunded - due;
    h.dept = r.salesmanDept;
    InsertDocumentHeader(dm, h);

    TotalsChange change;
    change.consumption = -due;
    change.receivable = -due;
    change.received = -refunded;
    change.debt = -(due - refunded);
    change.points = -points;
    UpdateCustomerTotals(dm, r.customerNo, change);
    tx.commit();
    out.saved = true;
    out.number = number;
    out.points = points;
    return out;
}
