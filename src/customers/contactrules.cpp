/*
 * Checks the input of the contact work, writes it to the database and keeps the figures on the
 * customer's row in step with the detail rows. Blank required texts return a status before the
 * database is touched. Work that changes both a detail row and the customer then runs under a
 * Transaction: read the customer's current figure, write both rows, commit last. Writes share the
 * one dataset ADOQ_change and customer reads share ADOQ_khbhxx, so each statement must be finished
 * with before the next is prepared.
 */
#include "customers/contactrules.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/values.h"

#include <cmath>

namespace {

// Fixed width with leading zeros, on a 24-hour clock; AdvancedLastContact depends on this when it
// compares times as text.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// ADOQ_change ready for a new statement.
Dataset* command(TmervantaDMForm* dm, const QString& sql) {
    // Each call hands out the same object, so the next call wipes the statement and parameters of
    // the last; execute or read one before asking for another.
    Dataset* q = dm->ADOQ_change;
    q->close();
    q->setSql(sql);
    q->clearParams();
    return q;
}

// The customer's row in ADOQ_khbhxx; false when there is none.
bool readCustomer(TmervantaDMForm* dm, const QString& customerNo) {
    Dataset* q = dm->ADOQ_khbhxx;
    ReopenForCustomer(q, customerNo);
    q->first();
    return !q->isEmpty();
}

// Column and parameter names are joined into the SQL text, so they must be fixed names from the
// code; only the value and the customer number are bound. Column 客户积分 with parameter khjf gives
// "set [客户积分]=:khjf". An unknown customer number matches no row and changes nothing.
void setCustomerColumn(TmervantaDMForm* dm, const QString& column, const QString& param, const QVariant& value,
                       const QString& customerNo) {
    Dataset* q = command(dm, QStringLiteral("update [客户信息] set [") + column + QStringLiteral("]=:") + param +
                                 QStringLiteral(" where [客户编号]=:khbh"));
    q->setParam(param, value);
    q->setParam(QStringLiteral("khbh"), customerNo);
    q->execSQL();
}

// The department of an employee by name; "" when there is no such employee.
QString departmentOf(TmervantaDMForm* dm, const QString& employee) {
    Dataset* q = dm->ADOQ_ygxmxx;
    q->close();
    q->setParam(QStringLiteral("ygxm"), employee);
    q->open();
    q->first();
    return q->isEmpty() ? QString() : q->asString(QStringLiteral("所属部门"));
}

QVariant dateOrNull(const QString& text) { return values::storedDate(text.trimmed()); }

}  // namespace

void ReopenForCustomer(Dataset* ds, const QString& key) {
    // The parameter takes effect when the query opens, so a set left open would go on showing the
    // previous customer's rows.
    ds->close();
    ds->setParam(QStringLiteral("khbh"), key);
    ds->open();
}

// ---- Contact record ----

QString ContactKindOf(const QString& kind) {
    // The match is exact: an empty kind, or a known one with a space after it, falls through to
    // 客户报价.
    for (const char* k : {"业务联系", "服务反馈", "客户回访"})
        if (kind == QString::fromUtf8(k)) return kind;
    return QStringLiteral("客户报价");
}

QString AdvancedLastContact(const QString& stored, const QString& dateText, const QDateTime& now) {
    // Year, month, day and time stand in falling order at fixed width, so text order is time
    // order. With "2024-03-07 09:15:02" stored, a record dated 2024-03-07 and saved at 08:00:00
    // compares lower and the stored value stays. left(10) cuts off anything after the date, so
    // that the clock time is not appended to another one.
    const QString fresh = dateText.left(10) + QLatin1Char(' ') + now.time().toString(kTimeFormat);
    return fresh > stored ? fresh : stored;
}

ContactSave SaveContactRecord(TmervantaDMForm* dm, const ContactRecordInput& in, const QString& operatorName,
                              const QDateTime& now) {
    if (in.subject.trimmed().isEmpty()) return ContactSave::SubjectMissing;
    if (in.dateText.trimmed().isEmpty()) return ContactSave::DateMissing;
    const QVariant date = dateOrNull(in.dateText);
    // "是" without a completion date stores none rather than an empty text.
    const QVariant done = in.completed ? dateOrNull(in.completionDate) : QVariant();

    Transaction tx(dm->mainADOC);
    // Looked up at every save, so an update also replaces the stored department with the
    // salesman's present one; an unknown salesman gives an empty text.
    const QString department = departmentOf(dm, in.salesman);
    // Both statements name the same twelve parameters, so one block of bindings serves them; :bh
    // occurs only in the update and is bound only for it.
    Dataset* q = command(dm, in.addMode
        ? QStringLiteral("insert into [客户联系反馈] ([客户编号],[客户名称],[添加日期],[主题],[内容描述],[联系类型],[重要程度],[完成],[完成日期],[管理员],[业务员],[所属部门]) values(:khbh,:khmc,:tjrq,:zt,:nrms,:lxlx,:zycd,:wc,:wcrq,:gly,:ywy,:ssbm)")
        : QStringLiteral("update [客户联系反馈] set [客户编号]=:khbh,[客户名称]=:khmc,[添加日期]=:tjrq,[主题]=:zt,[内容描述]=:nrms,[联系类型]=:lxlx,[重要程度]=:zycd,[完成]=:wc,[完成日期]=:wcrq,[管理员]=:gly,[业务员]=:ywy,[所属部门]=:ssbm where [编号]=:bh"));
    q->setParam(QStringLiteral("khbh"), in.customerNo);
    q->setParam(QStringLiteral("khmc"), in.customerName);
    q->setParam(QStringLiteral("tjrq"), date);
    q->setParam(QStringLiteral("zt"), in.subject.trimmed());
    q->setParam(QStringLiteral("nrms"), in.description.trimmed());
    q->setParam(QStringLiteral("lxlx"), ContactKindOf(in.kind));
    q->setParam(QStringLiteral("zycd"), in.importance);
    q->setParam(QStringLiteral("wc"), in.completed ? QStringLiteral("是") : QStringLiteral("否"));
    q->setParam(QStringLiteral("wcrq"), done);
    q->setParam(QStringLiteral("gly"), operatorName);
    q->setParam(QStringLiteral("ywy"), in.salesman);
    q->setParam(QStringLiteral("ssbm"), department);
    if (!in.addMode) q->setParam(QStringLiteral("bh"), in.recordId);
    q->execSQL();

    if (in.addMode) {
        // Stays empty when the customer has no row or no last-contact date yet, and then the new
        // date wins the comparison.
        QString stored;
        if (readCustomer(dm, in.customerNo) && !dm->ADOQ_khbhxx->isNull(QStringLiteral("最后联系日期")))
            stored = values::canonicalDateTime(dm->ADOQ_khbhxx->asString(QStringLiteral("最后联系日期")));
        // Takes the date in the form it was stored in, not as typed, because the comparison needs
        // the fixed text form.
        const QString kept = AdvancedLastContact(stored, date.toString(), now);
        setCustomerColumn(dm, QStringLiteral("最后联系日期"), QStringLiteral("lxrq"), values::storedDate(kept),
                          in.customerNo);
    }
    tx.commit();
    return ContactSave::Saved;
}

// ---- Contact person ----

BirthdayReminderTexts MakeBirthdayReminder(const QString& name, const QDate& birthday, int daysBefore,
                                           const QTime& time) {
    // The days are counted back over month and year ends, and the year is then dropped from both
    // time texts. Birthday 1990-03-10 with 3 days gives 3月7日 and "0307"; 1990-01-02 with 5 days
    // gives 12月28日 and "1228". Month and day are padded to two digits only in the match text, and
    // the content names the birthday itself, not the earlier day.
    const QDate d = birthday.addDays(-daysBefore);
    const QString clock = time.toString(kTimeFormat);
    BirthdayReminderTexts t;
    t.display = QStringLiteral("每年") + QString::number(d.month()) + QStringLiteral("月") + QString::number(d.day()) +
                QStringLiteral("日 ") + clock;
    t.match = d.toString(QStringLiteral("MMdd")) + QLatin1Char(' ') + clock;
    t.content = name.trimmed() + birthday.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("生日提醒");
    return t;
}

PersonSave SaveContactPerson(TmervantaDMForm* dm, const ContactPersonInput& in, const QString& operatorName,
                             const QDateTime& now) {
    if (in.name.trimmed().isEmpty()) return PersonSave::NameMissing;
    if (in.phone.trimmed().isEmpty()) return PersonSave::PhoneMissing;
    // The number of days is used only for a new person with a reminder, so it is not checked
    // otherwise. Both ends are allowed: 0 reminds on the birthday itself, 366 is the largest
    // value.
    if (in.addMode && in.remind && (in.daysBefore < 0 || in.daysBefore > kMaxBirthdayDays))
        return PersonSave::DaysOutOfRange;
    const QVariant birthday = dateOrNull(in.birthday);
    // Taken from 'now' once, so the person and the reminder carry the same adding date.
    const QVariant today = values::storedDate(now.date().toString(QStringLiteral("yyyy-MM-dd")));

    Transaction tx(dm->mainADOC);
    // The update leaves out 添加日期 and 主联系人, so editing a person keeps both as stored. Their
    // parameters are therefore bound only for the insert, which starts a new person as not the
    // main contact.
    Dataset* q = command(dm, in.addMode
        ? QStringLiteral("insert into [客户联系人] ([客户编号],[添加日期],[联系人],[电话],[地址邮编],[部门职位],[电子邮箱],[其它信息],[生日],[主联系人]) values(:khbh,:tjrq,:lxr,:dh,:dzyb,:bmzw,:dzyx,:qtxx,:sr,:zlxr)")
        : QStringLiteral("update [客户联系人] set [客户编号]=:khbh,[联系人]=:lxr,[电话]=:dh,[地址邮编]=:dzyb,[部门职位]=:bmzw,[电子邮箱]=:dzyx,[其它信息]=:qtxx,[生日]=:sr where [编号]=:bh"));
    q->setParam(QStringLiteral("khbh"), in.customerNo);
    q->setParam(QStringLiteral("lxr"), in.name.trimmed());
    q->setParam(QStringLiteral("dh"), in.phone.trimmed());
    q->setParam(QStringLiteral("dzyb"), in.address.trimmed());
    q->setParam(QStringLiteral("bmzw"), in.position.trimmed());
    q->setParam(QStringLiteral("dzyx"), in.email.trimmed());
    q->setParam(QStringLiteral("qtxx"), in.other.trimmed());
    q->setParam(QStringLiteral("sr"), birthday);
    if (in.addMode) {
        q->setParam(QStringLiteral("tjrq"), today);
        q->setParam(QStringLiteral("zlxr"), false);
    } else {
        q->setParam(QStringLiteral("bh"), in.recordId);
    }
    q->execSQL();

    // A ticked box without a birthday writes no reminder, and the save still succeeds.
    if (in.addMode && in.remind && !birthday.isNull()) {
        const BirthdayReminderTexts t =
            MakeBirthdayReminder(in.name, values::parseDateTime(birthday.toString()).date(), in.daysBefore, now.time());
        Dataset* r = command(dm, QStringLiteral("insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[添加日期],[提醒类型],[提醒对象],[电话],[管理员]) values(:txsj,:txgs,:khbh,:khmc,:txnr,:tjrq,:txlx,:txdx,:dh,:gly)"));
        r->setParam(QStringLiteral("txsj"), t.display);
        r->setParam(QStringLiteral("txgs"), t.match);
        r->setParam(QStringLiteral("khbh"), in.customerNo);
        r->setParam(QStringLiteral("khmc"), in.customerName);
        r->setParam(QStringLiteral("txnr"), t.content);
        r->setParam(QStringLiteral("tjrq"), today);
        r->setParam(QStringLiteral("txlx"), 4);
        r->setParam(QStringLiteral("txdx"), in.target);
        r->setParam(QStringLiteral("dh"), in.phone.trimmed());
        r->setParam(QStringLiteral("gly"), operatorName);
        r->execSQL();
    }
    tx.commit();
    return PersonSave::Saved;
}

// ---- Maintenance cost ----

CostSave SaveMaintenanceCost(TmervantaDMForm* dm, const MaintenanceCostInput& in) {
    if (in.dateText.trimmed().isEmpty()) return CostSave::DateMissing;
    const QVariant date = dateOrNull(in.dateText);
    // Rounded before use, so the cost row and the customer's total work with the same figure.
    const double amount = values::roundMoney(in.amount);

    Transaction tx(dm->mainADOC);
    Dataset* q = command(dm, in.addMode
        ? QStringLiteral("insert into [客户维护费用] ([发生日期],[客户编号],[客户名称],[金额],[业务员],[备注]) values(:fsrq,:khbh,:khmc,:je,:ywy,:bz)")
        : QStringLiteral("update [客户维护费用] set [发生日期]=:fsrq,[客户编号]=:khbh,[客户名称]=:khmc,[金额]=:je,[业务员]=:ywy,[备注]=:bz where [编号]=:bh"));
    q->setParam(QStringLiteral("fsrq"), date);
    q->setParam(QStringLiteral("khbh"), in.customerNo);
    q->setParam(QStringLiteral("khmc"), in.customerName);
    q->setParam(QStringLiteral("je"), amount);
    q->setParam(QStringLiteral("ywy"), in.salesman);
    q->setParam(QStringLiteral("bz"), in.remark.trimmed());
    if (!in.addMode) q->setParam(QStringLiteral("bh"), in.recordId);
    q->execSQL();

    const double total = readCustomer(dm, in.customerNo) ? dm->ADOQ_khbhxx->asFloat(QStringLiteral("维护费用")) : 0.0;
    // Takes the old amount out of the total and puts the new one in: with a total of 500, changing
    // a cost from 120 to 150 stores 150 + (500 - 120) = 530. When adding, oldAmount is 0 and the
    // whole amount is added. oldAmount must equal what the row held before, or the total drifts
    // from the sum of the costs.
    setCustomerColumn(dm, QStringLiteral("维护费用"), QStringLiteral("whfy"),
                      values::roundMoney(amount + (total - in.oldAmount)), in.customerNo);
    tx.commit();
    return CostSave::Saved;
}

bool DeleteCurrentCost(TmervantaDMForm* dm, const QString& customerNo) {
    Dataset* costs = dm->ADOQ_khwhfy;
    if (!costs->active() || costs->isEmpty()) return false;
    // Read while the row still exists, since the total can be lowered only by what this row holds.
    // The customer number passed in must be that of the current row; with a total of 530, deleting
    // a cost of 150 leaves 380.
    const double amount = costs->asFloat(QStringLiteral("金额"));
    Transaction tx(dm->mainADOC);
    const double total = readCustomer(dm, customerNo) ? dm->ADOQ_khbhxx->asFloat(QStringLiteral("维护费用")) : 0.0;
    setCustomerColumn(dm, QStringLiteral("维护费用"), QStringLiteral("whfy"), values::roundMoney(total - amount),
                      customerNo);
    costs->remove();
    tx.commit();
    return true;
}

// ---- Points exchange ----

int ExchangePointsOf(TmervantaDMForm* dm, const QString& product) {
    Dataset* q = command(dm, QStringLiteral("select [积分] from [商品积分] where [商品名称]=:spmc"));
    q->setParam(QStringLiteral("spmc"), product);
    q->open();
    q->first();
    // The -1 keeps an unknown product apart from one that costs 0 points. If several rows bear the
    // name, the first one returned counts.
    const int points = q->isEmpty() ? -1 : int(q->asInteger(QStringLiteral("积分")));
    q->close();
    return points;
}

namespace {

// A customer without a row counts as having 0 points, so an exchange that costs more than 0 is
// refused for them.
int balanceOf(TmervantaDMForm* dm, const QString& customerNo) {
    return readCustomer(dm, customerNo) ? int(dm->ADOQ_khbhxx->asInteger(QStringLiteral("客户积分"))) : 0;
}

}  // namespace

ExchangeResult ExchangePoints(TmervantaDMForm* dm, const ExchangeInput& in, int* newBalance) {
    if (in.product.trimmed().isEmpty()) return ExchangeResult::ProductMissing;
    if (in.dateText.trimmed().isEmpty()) return ExchangeResult::DateMissing;
    const QVariant date = dateOrNull(in.dateText);
    Transaction tx(dm->mainADOC);
    const int balance = balanceOf(dm, in.customerNo);
    // An exact match is enough: 100 points pay for an exchange of 100 and leave 0, while 99 are
    // refused. This return comes before the first write, and the Transaction ends without a
    // commit.
    if (balance < in.points) return ExchangeResult::TooFewPoints;
    Dataset* q = command(dm, QStringLiteral("insert into [客户兑换商品] ([兑换日期],[客户编号],[客户名称],[商品名称],[兑换积分]) values(:dhrq,:khbh,:khmc,:spmc,:dhjf)"));
    q->setParam(QStringLiteral("dhrq"), date);
    q->setParam(QStringLiteral("khbh"), in.customerNo);
    q->setParam(QStringLiteral("khmc"), in.customerName);
    q->setParam(QStringLiteral("spmc"), in.product);
    q->setParam(QStringLiteral("dhjf"), in.points);
    q->execSQL();
    const int left = balance - in.points;
    setCustomerColumn(dm, QStringLiteral("客户积分"), QStringLiteral("khjf"), left, in.customerNo);
    tx.commit();
    // Set only after the commit, so a refused or failed exchange leaves the caller's number as it
    // was; a caller that doesn't need it may pass null.
    if (newBalance) *newBalance = left;
    return ExchangeResult::Exchanged;
}

bool DeleteCurrentExchange(TmervantaDMForm* dm, const QString& customerNo, int* newBalance) {
    Dataset* rows = dm->ADOQ_khdhsp;
    if (!rows->active() || rows->isEmpty()) return false;
    // The points given back are those recorded in the exchange row, not the product's present
    // price, so a price changed since then doesn't alter the refund. A balance of 40 and an
    // exchange of 60 give 100.
    const int points = int(rows->asInteger(QStringLiteral("兑换积分")));
    Transaction tx(dm->mainADOC);
    const int balance = balanceOf(dm, customerNo) + points;
    setCustomerColumn(dm, QStringLiteral("客户积分"), QStringLiteral("khjf"), balance, customerNo);
    rows->remove();
    tx.commit();
    if (newBalance) *newBalance = balance;
    return true;
}

// ---- Customer event ----

EventSave SaveEvent(TmervantaDMForm* dm, const EventInput& in, const QString& operatorName) {
    // The checks run in this order and the first gap decides the result: with both customer and
    // content blank, CustomerMissing is returned.
    if (in.customerName.trimmed().isEmpty()) return EventSave::CustomerMissing;
    if (in.content.trimmed().isEmpty()) return EventSave::ContentMissing;
    if (in.dateText.trimmed().isEmpty()) return EventSave::DateMissing;
    // One statement is the whole write and no figure on the customer's row depends on it, so there
    // is no Transaction here.
    Dataset* q = command(dm, in.addMode
        ? QStringLiteral("insert into [客户事件] ([客户编号],[客户名称],[事件时间],[事件类型],[内容],[操作员]) values(:khbh,:khmc,:sjsj,:sjlx,:nr,:czy)")
        : QStringLiteral("update [客户事件] set [客户编号]=:khbh,[客户名称]=:khmc,[事件时间]=:sjsj,[事件类型]=:sjlx,[内容]=:nr,[操作员]=:czy where [编号]=:bh"));
    q->setParam(QStringLiteral("khbh"), in.customerNo);
    q->setParam(QStringLiteral("khmc"), in.customerName.trimmed());
    q->setParam(QStringLiteral("sjsj"), dateOrNull(in.dateText));
    q->setParam(QStringLiteral("sjlx"), in.type);
    q->setParam(QStringLiteral("nr"), in.content.trimmed());
    q->setParam(QStringLiteral("czy"), operatorName);
    if (!in.addMode) q->setParam(QStringLiteral("bh"), in.recordId);
    q->execSQL();
    return EventSave::Saved;
}
