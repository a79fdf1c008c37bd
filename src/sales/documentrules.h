#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

class Dataset;
class TmervantaDMForm;

// The rules every writer of a sales document applies: numbers and their
// append-only logs, loyalty points, the stock effect of a line and the
// customer's running totals. None of them opens a transaction; the saves
// that call them run inside one.

// ADOQ_change made ready for one statement: closed, its text set, its
// parameters cleared.
Dataset* ChangeQuery(TmervantaDMForm* dm, const QString& sql);

// ADOQ_spbhxx opened on one product and standing on its row (empty when
// there is no such product); the caller closes it.
Dataset* OpenProduct(TmervantaDMForm* dm, const QString& productNo);

// The insert of one row of [客户销售信息] (a sale, return or payment) with
// its nineteen named parameters.
inline const QString kInsertDocumentRow = QStringLiteral(
        "insert into [客户销售信息] ([客户编号],[原始票据号],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[审核状态],"
        "[业务员],[备注],[操作员],[还款金额],[客户名称],[本次积分],[单据类型],[欠款金额],[所属部门],[销售月份],[销售年份])"
        " values(:khbh,:ysph,:xsrq,:xsdh,:ysje,:ssje,:yhje,:shzt,:ywy,:bz,:czy,:hkje,:khmc,:bcjf,:djlx,:qkje,:ssbm,:xsyf,:xsnf)");

// One header row of [客户销售信息] as every writer fills it; texts stored
// as given (the callers trim what they take from edits).
struct DocumentHeader {
    QString customerNo, receiptNo, dateText /* "yyyy-mm-dd" */, number;
    double receivable = 0, received = 0, discount = 0;
    QString approval, salesman, remark, operatorName;
    double repaid = 0;  // [还款金额]
    QString customerName;
    qlonglong points = 0;
    QString kind;  // "销售单", "退货单" or "回款单"
    double debt = 0;
    QString dept;
};

// Inserts the header row with kInsertDocumentRow; the month and year columns
// follow the date text.
void InsertDocumentHeader(TmervantaDMForm* dm, const DocumentHeader& h);

// What the settings row says about documents, read when a document's
// window opens: points on ([启用积分]), money per point ([消费积分]) and
// approval on ([销售审核]). Read through ADODS_yhxx, closed again.
struct DocumentSettings {
    bool pointsOn = false;
    double pointsRate = 0;
    bool approvalOn = false;
};
DocumentSettings ReadDocumentSettings(TmervantaDMForm* dm);

// The three number logs, each a table of [销售日期] and [销售单号].
enum class NumberLog {
    Sale,     // [销售单号], prefix "XS"
    Return,   // [退货单号], prefix "TH" (free returns and returns of a sale)
    Payment,  // [还款单号], prefix "RP" (payments on account)
};

// The log table's name, without brackets.
QString NumberLogTable(NumberLog log);

// Shown when a kind has used its 9,999 numbers of one date.
inline const QString kNumbersExhausted = QStringLiteral("当日单据号已用完！");

// The next free number of one kind for one date ("yyyy-mm-dd" or a
// date/time text): prefix + "yyyymmdd" + four digits, one above the highest
// well-formed number of that prefix and date in the log (a malformed log
// text is skipped); a number already in the log or on a document is passed
// over. Reads only. An empty text when the date's 9,999 numbers are used
// up. DbError for a date text that is no date.
QString NextDocumentNumber(TmervantaDMForm* dm, const QString& prefix, NumberLog log, const QString& dateText);

// Appends an allocated number to its kind's log.
void LogDocumentNumber(TmervantaDMForm* dm, NumberLog log, const QString& dateText, const QString& number);

// One line of a document as the working table [临时销售单] holds it
// (quantities and totals positive, also for a return).
struct SaleLine {
    int serial = 0;      // [序号]
    QString productNo;   // [商品编号]
    QString name;        // [商品名称]
    QString unit;        // [单位]
    QString model;       // [规格型号]
    double price = 0;    // [单价]
    double quantity = 0; // [数量]
    double total = 0;    // [总额]
};

// The lines of a working table ([临时销售单] or [临时新增销售单]) in table order.
QVector<SaleLine> ReadWorkingLines(TmervantaDMForm* dm, const QString& table = QStringLiteral("临时销售单"));

// Inserts one line of document 'number' into [客户销售明细]: the quantity and
// the total times 'sign' (-1 for a return), the unit price as sold.
void InsertDocumentLine(TmervantaDMForm* dm, const QString& number, const SaleLine& line, double sign);

// Line total: quantity × (price × 1000), rounded half to even, ÷ 1000.
double LineTotal(double price, double quantity);

// The points the lines earn, 0 when points are off: the integer part
// (toward zero) of the sum of the ordinary lines' totals ÷ 'moneyPerPoint',
// plus per special-points product ([商品积分]) its points × quantity,
// rounded half to even after each line. A rate of 0 or below gives no base
// part; the special points still count.
qlonglong DocumentPoints(TmervantaDMForm* dm, const QVector<SaleLine>& lines, bool pointsOn, double moneyPerPoint);

// Goods leaving stock (a sale line) or coming back (a return line, or the
// reversal of a sale line).
enum class StockDirection { Out, Back };

// Moves one line's quantity out of or back into the product's [库存量],
// only for an existing product whose [使用数量] is true. Stock may go below 0.
void AdjustStock(TmervantaDMForm* dm, const QString& productNo, double quantity, StockDirection direction);

// The last contact and last sale dates: they only move forward.
struct LastDates {
    QString contact;  // "yyyy-mm-dd hh:nn:ss", empty for none
    QString sale;     // "yyyy-mm-dd", empty for none
};
// 'storedContact' and 'storedSale' as stored (canonical texts or empty);
// the document's date text "yyyy-mm-dd" and the time of day "hh:nn:ss" of
// the save. The contact candidate is the date, a blank and the time.
LastDates NextLastDates(const QString& storedContact, const QString& storedSale, const QString& dateText,
                        const QString& timeText);

// The change a writer makes to a customer's running totals: each set
// member names a column of the update and carries the amount added to the
// stored value (for a document: its amount minus the replaced one's).
struct TotalsChange {
    std::optional<double> consumption;     // [消费总额]
    std::optional<double> receivable;      // [应收金额]
    std::optional<double> received;        // [实收金额]
    std::optional<double> discount;        // [优惠金额]
    std::optional<double> debt;            // [欠款金额]
    std::optional<qlonglong> points;       // [客户积分]
    std::optional<QString> lastProduct;    // [最后销售产品名称], the new value
    // Set: [最后联系日期] and [最后销售日期] follow NextLastDates with this
    // document date and the time of day of 'at'.
    std::optional<QString> documentDate;
    QDateTime at;
};

// The customer's totals after the update.
struct CustomerTotals {
    bool found = false;
    double consumption = 0, receivable = 0, received = 0, discount = 0, debt = 0;
    qlonglong points = 0;
    QString lastContact, lastSale;
};

// Reads the customer ([客户编号] = customerNo) and writes every changed
// column in one update; a missing customer changes nothing (found false).
CustomerTotals UpdateCustomerTotals(TmervantaDMForm* dm, const QString& customerNo, const TotalsChange& change);

// The customer's stored totals (found false when there is no such row).
CustomerTotals ReadCustomerTotals(TmervantaDMForm* dm, const QString& customerNo);
