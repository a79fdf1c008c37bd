#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

class Dataset;
class TmervantaDMForm;

// The writes of the contact work on a customer's related rows: contact
// records, contact persons with their birthday reminder, maintenance costs,
// points exchanges and events. Each save that writes more than one row runs
// in one transaction, so a failure leaves neither the row nor the total.

// ---- Contact record ([客户联系反馈]) ----

struct ContactRecordInput {
    bool addMode = true;
    int recordId = 0;
    QString customerNo;
    QString customerName;
    QString kind;            // [联系类型]; anything but the first three kinds is "客户报价"
    QString subject;         // untrimmed, as typed
    QString description;
    QString dateText;        // "yyyy-mm-dd"
    QString importance;      // "普通" / "重要"
    bool completed = false;  // [完成] "是" / "否"
    QString completionDate;  // "yyyy-mm-dd" or ""; stored only when completed
    QString salesman;        // the customer's salesman, also the key of the department
};

enum class ContactSave { Saved, SubjectMissing, DateMissing };

// The kind a contact record is stored with.
QString ContactKindOf(const QString& kind);

// The last-contact value after an insert dated 'dateText' at the clock time
// of 'now': the later of the stored value and the new one, compared as the
// fixed-form texts "yyyy-mm-dd hh:nn:ss"; an empty stored value gives way.
QString AdvancedLastContact(const QString& stored, const QString& dateText, const QDateTime& now);

// Inserts or updates the record; an insert also advances the customer's
// [最后联系日期] in the same transaction. [管理员] is 'operatorName'.
ContactSave SaveContactRecord(TmervantaDMForm* dm, const ContactRecordInput& in, const QString& operatorName,
                              const QDateTime& now);

// ---- Contact person ([客户联系人]) with the birthday reminder ----

struct ContactPersonInput {
    bool addMode = true;
    int recordId = 0;
    QString customerNo;
    QString customerName;  // for the reminder
    QString name, phone, position, email, address, other;  // untrimmed
    QString birthday;      // "yyyy-mm-dd" or ""
    bool remind = false;   // "提醒联系人生日"
    int daysBefore = 0;    // N
    QString target;        // [提醒对象]
};

enum class PersonSave { Saved, NameMissing, PhoneMissing, DaysOutOfRange };

// The texts of the yearly birthday reminder: B − N in the birthday's own
// year, with the time of saving.
struct BirthdayReminderTexts {
    QString display;  // [提醒时间] "每年3月7日 09:15:02"
    QString match;    // [提醒格式] "0307 09:15:02"
    QString content;  // [提醒内容] name + birthday text + "生日提醒"
};
BirthdayReminderTexts MakeBirthdayReminder(const QString& name, const QDate& birthday, int daysBefore,
                                           const QTime& time);

// Inserts or updates the person; an insert with the box ticked and a
// birthday (N from 0 to kMaxBirthdayDays) also writes the yearly reminder (type 4), in the same transaction.
PersonSave SaveContactPerson(TmervantaDMForm* dm, const ContactPersonInput& in, const QString& operatorName,
                             const QDateTime& now);

// Largest number of days the reminder may lie before the birthday.
inline constexpr int kMaxBirthdayDays = 366;

// ---- Maintenance cost ([客户维护费用]) and the running total ----

struct MaintenanceCostInput {
    bool addMode = true;
    int recordId = 0;
    QString customerNo;
    QString customerName;
    QString salesman;
    double amount = 0;
    double oldAmount = 0;  // the stored amount of a changed cost; 0 when adding
    QString dateText;
    QString remark;
};

enum class CostSave { Saved, DateMissing };

// Writes the cost and moves [维护费用] by amount − oldAmount.
CostSave SaveMaintenanceCost(TmervantaDMForm* dm, const MaintenanceCostInput& in);

// Takes the current cost of ADOQ_khwhfy off the customer's total, then
// deletes the row. False when the set is closed or empty.
bool DeleteCurrentCost(TmervantaDMForm* dm, const QString& customerNo);

// ---- Points exchange ([客户兑换商品]) ----

// The points one exchange of the product costs, or -1 when [商品积分] has
// no product of that name.
int ExchangePointsOf(TmervantaDMForm* dm, const QString& product);

struct ExchangeInput {
    QString customerNo;
    QString customerName;
    QString product;
    int points = 0;
    QString dateText;
};

enum class ExchangeResult { Exchanged, ProductMissing, DateMissing, TooFewPoints };

// Refuses when the balance read now is below the points; otherwise writes
// the exchange and the lowered balance, returned in 'newBalance'.
ExchangeResult ExchangePoints(TmervantaDMForm* dm, const ExchangeInput& in, int* newBalance);

// Gives the current exchange of ADOQ_khdhsp's points back, then deletes the
// row; the new balance in 'newBalance'. False when the set is closed or empty.
bool DeleteCurrentExchange(TmervantaDMForm* dm, const QString& customerNo, int* newBalance);

// ---- Customer event ([客户事件]) ----

struct EventInput {
    bool addMode = true;
    int recordId = 0;
    QString customerNo;
    QString customerName;  // untrimmed
    QString dateText;
    QString type;
    QString content;       // untrimmed
};

enum class EventSave { Saved, CustomerMissing, ContentMissing, DateMissing };

// [操作员] is 'operatorName' on an insert and again on every update.
EventSave SaveEvent(TmervantaDMForm* dm, const EventInput& in, const QString& operatorName);

// ---- shared by the windows ----

// Re-opens a per-customer query with khbh = key.
void ReopenForCustomer(Dataset* ds, const QString& key);
