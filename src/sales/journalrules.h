#pragma once
#include <QString>

class Dataset;
class TmervantaDMForm;

// One row of the sales journal (ADOQ_spxsxxxx) as the delete and the
// journal's commands read it.
struct JournalRow {
    QString number;        // [销售单号]
    QString kind;          // [单据类型]
    QString customerNo;    // [客户编号]
    QString customerName;  // [客户名称]
    QString salesman;      // [业务员]
    QString dept;          // [所属部门]
    double receivable = 0; // [应收金额]
    double received = 0;   // [实收金额]
    double discount = 0;   // [优惠金额]
    double debt = 0;       // [欠款金额]
    double repaid = 0;     // [还款金额]
};

// The current row of a journal list; false when the list is closed, empty
// or stands on no row.
bool ReadJournalRow(Dataset* list, JournalRow* row);

// A payment on account: its number carries "RP".
bool IsPaymentOnAccount(const JournalRow& row);

// The right that deleting this row needs: "销售回款管理" for a payment on
// account; "修改产品销售" for a sale, a return or a payment against a sale
// (which removes the whole sale).
QString JournalDeleteRight(const JournalRow& row);

// True when returns were recorded against this sale of this customer.
bool SaleHasReturns(TmervantaDMForm* dm, const QString& saleNumber, const QString& customerNo);

inline const QString kSaleHasReturns = QStringLiteral("该销售单已有退货单，请先删除退货单！");

enum class JournalDeleteOutcome { Deleted, HasReturns };

// Deletes the journal row's document with everything carrying its number,
// in one transaction, and takes its effect out of the customer's totals:
// a payment on account lowers [实收金额] and raises [欠款金额] by its amount;
// any other row removes its sale or return with its lines and payments,
// reverses the document's amounts and points, its [欠款金额] only when
// 'debtToCustomer', and puts the lines' quantities back into stock only when
// 'restoreStock'. A sale with returns is refused, nothing written. Number
// logs stay. A database error writes nothing and throws DbError.
JournalDeleteOutcome DeleteJournalDocument(TmervantaDMForm* dm, const JournalRow& row, bool restoreStock,
                                           bool debtToCustomer);
