#pragma once
#include <QString>

class Dataset;
class TmervantaDMForm;

// A payment as the payment dialog collects it (texts untrimmed).
struct Payment {
    bool againstDocument = false;  // modes 1 and 3; otherwise on account
    QString customerNo;
    QString customerName;
    QString documentNo;  // the paid document's number (against a document)
    QString dateText;    // "yyyy-mm-dd"
    double amount = 0;
    QString salesman;
    QString salesmanDept;
    QString memo;  // the operator's remark, after the fixed text when not empty
    QString operatorName;
};

struct PaymentOutcome {
    bool saved = false;  // false: the date's RP numbers are used up; nothing written
    QString number;      // the payment row's [销售单号]
};

// The fixed remark of a payment row, followed by the memo after one blank
// when the memo is not empty.
QString PaymentRemark(const Payment& p);

// Stores the payment in one transaction: the RP number and its log (on
// account), the payment row, the paid document's [实收金额] and [欠款金额]
// moved from their stored values, and the customer's [实收金额] and
// [欠款金额]. A date text that is no date or a database error writes nothing
// and throws DbError.
PaymentOutcome SavePayment(TmervantaDMForm* dm, const Payment& p);

// The amount a payment row carries: [还款金额], or [实收金额] for a payment on
// account (whose [还款金额] is 0).
double PaymentRowAmount(Dataset* row);
// The same for figures already read: [还款金额] when set, else [实收金额].
double PaymentAmount(double repaid, double received);

// Deletes the payment row 'detail' stands on (a row whose [应收金额] is 0),
// that row alone, and undoes its effect on the document it paid and on the
// customer's totals, in one transaction. False (nothing written) when the
// list is closed, empty or stands on a sale or return.
bool DeletePayment(TmervantaDMForm* dm, Dataset* detail);
