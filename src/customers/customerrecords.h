#pragma once
#include "core/customerlist.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class Dataset;
class TmervantaDMForm;

// The values of a [客户信息] row that the customer editor collects. Texts
// from edits and memos are trimmed by the operations; combo texts are
// stored as given.
struct CustomerValues {
    QString name;         // [客户名称]
    QString phone;        // [电话]
    QString fax;          // [传真]
    QString mainContact;  // [主联系人]
    QString mobile;       // [联系人手机]
    QString address;      // [详细地址]
    QString email;        // [电子邮箱]
    QString salesman;     // [业务员]
    QString type;         // [类型] (combo)
    QString stage;        // [客户阶段] (combo)
    QString status;       // [状态] (combo)
    QString level;        // [客户级别] (combo)
    QString notes;        // [备注信息]
    QString source;       // [客户来源] (combo)
    QString industry;     // [行业类别] (combo)
    QString province;     // [省份]
    QString city;         // [城市]
    QString web;          // [网址]
    QString other;        // [其它信息]
    QString competitor;   // [对手信息]
    // Written by the insert only.
    QString joinDate;        // [加入日期] "yyyy-mm-dd"
    double totalSpent = 0;   // [消费总额]
    double maintenance = 0;  // [维护费用]
    double debt = 0;         // [欠款金额]
    qlonglong points = 0;    // [客户积分]
};

// The lost status recorded by a modify-save: [客户流失日期] := date,
// [流失原因] := reason, in the same transaction as the update.
struct LostStep {
    bool record = false;
    QString reason;
    QDate date;
};

// "KH" + today "yyyymmdd" + the four-digit counter after the highest stored
// number with that prefix (whatever its join date), so no number is issued
// twice. Empty when today's 9999 numbers are used up.
QString NextCustomerNumber(TmervantaDMForm* dm, const QDate& today);

// Inserts the customer row and its main contact row in one transaction,
// numbered with NextCustomerNumber inside it; returns the stored number.
// DbError (nothing written) when the day's numbers are used up or a
// statement fails.
QString InsertCustomer(TmervantaDMForm* dm, const CustomerValues& v, const QString& lostReason,
                       const QDateTime& now);

// Updates the customer row (editable columns only), its main contact row
// and the seven name copies; the lost step first when it is to be
// recorded. One transaction.
void UpdateCustomer(TmervantaDMForm* dm, const QString& number, const CustomerValues& v,
                    const LostStep& lost = {});

// Deletes the customer with its rows in the seven related tables and its
// contact persons, then the customer row: through the customer list
// ADODS_khxx when that list stands on it (the row leaves the list at once),
// by a statement otherwise. One transaction; on an error nothing changes.
void DeleteCustomer(TmervantaDMForm* dm, const QString& number);

// Re-opens a per-customer query (parameter khbh) for a customer number or
// the empty-view key; its filter stays in force.
void OpenForCustomer(Dataset* query, const QString& number);

// The grid widths of the 18 columns of the customer list (CustomerListSql).
QList<int> CustomerListWidths();

// The notes save of the customer page: [备注信息] := notes (trimmed).
void SaveCustomerNotes(TmervantaDMForm* dm, const QString& number, const QString& notes);

// Adds a further contact person (not the main contact) to a stored customer.
void AddSecondaryContact(TmervantaDMForm* dm, const QString& number, const QString& name, const QString& phone,
                         const QString& remark, const QDate& today);
