#pragma once
#include "sales/documentrules.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class TmervantaDMForm;

// A sale or free return as the sales editor collects it (texts untrimmed;
// the save trims them). Amounts are the positive figures the editor shows.
struct SalesDocument {
    bool freeReturn = false;  // the editor opened from the journal (CallerCode 3)
    bool addMode = true;      // false: the edit of the stored document 'number'
    QString number;           // the number shown (kept by an edit)
    QString customerNo;
    QString customerName;
    QString dateText;         // "yyyy-mm-dd"
    QString receiptNo;        // [原始票据号]
    QString salesman;
    QString salesmanDept;
    QString remark;
    QString operatorName;
    double receivable = 0;  // R
    double received = 0;    // P
    bool pointsOn = false;
    bool approvalOn = false;
    double pointsRate = 0;
    // The figures of the document being edited; 0 for a new one.
    double oldReceivable = 0, oldReceived = 0, oldDiscount = 0, oldDebt = 0;
    qlonglong oldPoints = 0;
    QVector<SaleLine> lines;  // the working table's lines
    QDateTime now;            // read once for the save
};

// The checks before anything is asked or written, in their order.
enum class SalesCheck {
    Ok,
    NoLines,         // "请您添加销售商品！" / "请您添加退货商品！"
    NoCustomer,      // "请选择客户名称！"
    NoSalesman,      // "业务员名称不能为空！"
    ZeroReceivable,  // "应收金额不能为0！"
};
SalesCheck CheckSalesDocument(const SalesDocument& doc);

// A sale whose received amount differs from the receivable (in cents)
// needs the operator's choice between debt and discount.
bool NeedsShortfallChoice(const SalesDocument& doc);

// How a shortfall is settled: 1 the customer owes it, 2 it is a discount
// (0, cancelled, never reaches the save).
enum ShortfallChoice { ShortfallCancelled = 0, ShortfallOwed = 1, ShortfallDiscount = 2 };

struct SalesSaveOutcome {
    bool saved = false;         // false: the date's numbers are used up; nothing written
    QString number;             // the stored document's number
    double debt = 0;            // R − P when owed (before a return's negation)
    qlonglong points = 0;       // as the lines earned them (before a return's negation)
    CustomerTotals totals;      // the customer's totals after the save
};

// Stores the document in one transaction: the number (worked out from the
// document's date and logged, or the edited document taken out of the books
// with its stock), the lines with their stock effect, the header with its
// points and the customer's running totals and last dates. A database error
// rolls everything back and propagates.
SalesSaveOutcome SaveSalesDocument(TmervantaDMForm* dm, const SalesDocument& doc, int shortfallChoice);

// The stored header of a sale or return ([应收金额]<>0) with this number;
// false when there is none.
struct StoredDocument {
    qlonglong id = 0;
    QString number, kind, customerNo, customerName, receiptNo, salesman, dept, remark, dateText;
    double receivable = 0, received = 0, discount = 0, debt = 0;
    qlonglong points = 0;
};
bool ReadStoredDocument(TmervantaDMForm* dm, const QString& number, StoredDocument* doc);
// The row of [客户销售信息] with this [编号] (any kind).
bool ReadDocumentRow(TmervantaDMForm* dm, qlonglong id, StoredDocument* doc);
