#pragma once
#include <QDate>
#include <QString>

class TmervantaDMForm;

// The writes and the filter texts of the care windows, as plain functions:
// the windows collect the input, call these and show the outcome.

// ---------------------------------------------------------------- reminders

// One row of [客户提醒] as a writer hands it over; [添加日期] and [管理员]
// are added by the insert and the update.
struct ReminderRecord {
    QString display;       // [提醒时间]
    QString match;         // [提醒格式]
    QString customerNo;    // [客户编号]
    QString customerName;  // [客户名称]
    QString content;       // [提醒内容]
    int type = 1;          // [提醒类型]
    QString target;        // [提醒对象]
};

// [电话] of the customer, read through ADOQ_khbhxx; "" when there is no row.
QString CustomerPhone(TmervantaDMForm* dm, const QString& customerNo);

// Inserts the reminder with the customer's telephone read now, [添加日期]
// 'today' and [管理员] the operator.
void InsertReminder(TmervantaDMForm* dm, const ReminderRecord& r, QDate today, const QString& operatorName);
// Updates row 'id'; [添加日期] stays as it was.
void UpdateReminder(TmervantaDMForm* dm, int id, const ReminderRecord& r, const QString& operatorName);

// The proposed text of an arrears reminder: the amount in its shortest form.
QString ArrearsMemo(const QString& customerName, const QString& documentNo, double amount);

// Deletes the reminder shown at the current row of the temporary view
// (ADODS_tmpkhtx) from [客户提醒] and from the view, both or neither.
// ADODS_khtx is reopened so the view of all reminders follows.
void DeleteTempReminder(TmervantaDMForm* dm);

// ---------------------------------------------------------------- lost and stalled

// Writes the loss reason of one customer and reopens ADOQ_lskh (its filter
// kept) on that customer, so the list shows it at once.
void SetLostReason(TmervantaDMForm* dm, const QString& customerNo, const QString& reason);

// Longest day count the stalled view and the advanced query take.
inline constexpr int kMaxDayDigits = 5;

// Rows whose last contact and last sale lie on or before 'days' days
// before today (contact at 00:00:00 of that day, sale on that day).
QString StalledFilter(int days, QDate today);
// The advanced query's filter: by the last sale (bySale) or the last
// contact, then each choice that is not empty.
QString LostQueryFilter(bool bySale, int days, QDate today, const QString& salesman, const QString& type,
                        const QString& stage);

// ---------------------------------------------------------------- contracts

struct ContractRecord {
    QString date;  // "yyyy-mm-dd"
    QString name;
    QString note;
    QString customerNo;
    QString customerName;
    QString path;
    double amount = 0;
    double settled = 0;
    QString salesman;
    QString state;
};
// Inserts (addMode) or updates row 'id'. DbError for a date that is empty
// or no date, before anything is written.
void SaveContract(TmervantaDMForm* dm, bool addMode, int id, const ContractRecord& c);

// ---------------------------------------------------------------- work schedule

struct ScheduleRecord {
    QString date;  // "yyyy-mm-dd"
    QString time;  // "hh:nn:ss"
    QString topic;
    QString content;
    bool done = false;
    QString target;
    QString salesman;
};
// True when 'time' is a time of day "hh:nn:ss".
bool IsTimeText(const QString& time);
// Inserts (addMode) or updates row 'id' with [管理员] the operator.
// DbError for an empty date or a time that is not a time, before anything is written.
void SaveScheduleItem(TmervantaDMForm* dm, bool addMode, int id, const ScheduleRecord& s,
                      const QString& operatorName);

// The quick filters of the schedule tree.
enum class ScheduleView { All, Today, Tomorrow, Week, History };
struct ScheduleFilterText {
    QString filter;
    QDate from, to;  // the date boxes afterwards; invalid: unchanged
};
ScheduleFilterText ScheduleQuickFilter(ScheduleView view, QDate today);
// Open items from 'from' 00:00:00 to 'to' 23:59:59 ("yyyy-mm-dd" texts).
QString ScheduleDatedFilter(const QString& from, const QString& to);
