/*
 * Writes customer reminders, contracts, work schedule items and loss reasons to the database, and
 * builds the filter texts that the list windows put on their datasets. The inserts and updates
 * collect their values in a parameter map and hand it to one helper, which runs the statement on
 * the shared ADOQ_change. Dates and times that come as text are checked while that map is being
 * made, so a refusal leaves as DbError before the statement is run. The filter functions take
 * 'today' as an argument and read no clock, so equal arguments give equal texts.
 */
#include "care/carerecords.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/filter.h"
#include "platform/values.h"

#include <QTime>
#include <QVariantMap>

namespace {

// A pattern for QDate::toString, where MM is the month; mm would stand for minutes.
const QString kDay = QStringLiteral("yyyy-MM-dd");

// The SQL is set before the parameters, because the names in the map belong to the new text. Keys
// are written without the colon they carry in the SQL. No transaction is opened here: a caller
// whose steps must stand or fall together opens its own, as DeleteTempReminder does.
void execChange(TmervantaDMForm* dm, const QString& sql, const QVariantMap& params) {
    Dataset* q = dm->ADOQ_change;
    q->close();
    q->setSql(sql);
    for (auto p = params.cbegin(); p != params.cend(); ++p) q->setParam(p.key(), p.value());
    q->execSQL();
}

// Holds the values that insert and update share; InsertReminder adds tjrq and UpdateReminder adds
// bh. Making the map runs a query, since the telephone is looked up at this moment, so changing a
// reminder also renews its [电话].
QVariantMap reminderParams(TmervantaDMForm* dm, const ReminderRecord& r, const QString& operatorName) {
    return {{QStringLiteral("txsj"), r.display},
            {QStringLiteral("txgs"), r.match},
            {QStringLiteral("khbh"), r.customerNo},
            {QStringLiteral("khmc"), r.customerName},
            {QStringLiteral("txnr"), r.content},
            {QStringLiteral("txlx"), r.type},
            {QStringLiteral("txdx"), r.target},
            {QStringLiteral("dh"), CustomerPhone(dm, r.customerNo)},
            {QStringLiteral("gly"), operatorName}};
}

// The stored form of a date box's text; a clear refusal for an empty or
// malformed one, since such a row would drop out of every date window.
QVariant requiredDate(const QString& text) {
    // The text is trimmed for the check and again for the stored value, so blanks around a date do
    // not decide whether it is taken.
    if (text.trimmed().isEmpty() || !values::isValidDateText(text.trimmed()))
        throw DbError(QStringLiteral("日期不是有效的日期，请重新输入！"));
    return values::storedDate(text.trimmed());
}

}  // namespace

// Closes the dataset before changing the parameter, so that open() runs the query for this
// customer. ADOQ_khbhxx is left open afterwards and holds this customer's result instead of the
// one before.
QString CustomerPhone(TmervantaDMForm* dm, const QString& customerNo) {
    Dataset* q = dm->ADOQ_khbhxx;
    q->close();
    q->setParam(QStringLiteral("khbh"), customerNo);
    q->open();
    return q->isEmpty() ? QString() : q->asString(QStringLiteral("电话"));
}

void InsertReminder(TmervantaDMForm* dm, const ReminderRecord& r, QDate today, const QString& operatorName) {
    QVariantMap p = reminderParams(dm, r, operatorName);
    // Only the insert has this parameter. The update statement does not name [添加日期], which is how
    // a changed reminder keeps the day it was added.
    p.insert(QStringLiteral("tjrq"), values::storedDate(today.toString(kDay)));
    execChange(dm,
               QStringLiteral("insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[添加日期],[提醒类型],"
                              "[提醒对象],[电话],[管理员]) values(:txsj,:txgs,:khbh,:khmc,:txnr,:tjrq,:txlx,:txdx,:dh,:gly)"),
               p);
}

void UpdateReminder(TmervantaDMForm* dm, int id, const ReminderRecord& r, const QString& operatorName) {
    QVariantMap p = reminderParams(dm, r, operatorName);
    p.insert(QStringLiteral("bh"), id);
    execChange(dm,
               QStringLiteral("update [客户提醒] set [提醒时间]=:txsj,[提醒格式]=:txgs,[客户编号]=:khbh,[客户名称]=:khmc,"
                              "[提醒内容]=:txnr,[提醒类型]=:txlx,[提醒对象]=:txdx,[电话]=:dh,[管理员]=:gly where [编号]=:bh"),
               p);
}

// The amount is rounded before it is turned into text, so that fractions left over from double
// arithmetic do not get into the memo.
QString ArrearsMemo(const QString& customerName, const QString& documentNo, double amount) {
    return QStringLiteral("客户：") + customerName.trimmed() + QStringLiteral("的销售单：") + documentNo +
           QStringLiteral("欠款") + values::generalNumber(values::roundMoney(amount)) + QStringLiteral("元.");
}

void DeleteTempReminder(TmervantaDMForm* dm) {
    Dataset* all = dm->ADODS_khtx;
    Dataset* tmp = dm->ADODS_tmpkhtx;
    // Read first, because remove() below takes away the row that holds the number.
    const qlonglong id = tmp->asInteger(QStringLiteral("编号"));
    all->close();
    {
        // The block sets the life of the transaction: both deletes come before commit(), and tx is
        // gone before the list is opened again, so the list reads the state after the commit.
        Transaction tx(dm->mainADOC);
        execChange(dm, QStringLiteral("delete from [客户提醒] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
        tmp->remove();
        tx.commit();
    }
    all->open();
}

void SetLostReason(TmervantaDMForm* dm, const QString& customerNo, const QString& reason) {
    execChange(dm, QStringLiteral("update [客户信息] set [流失原因]=:lsyy where [客户编号]=:khbh"),
               {{QStringLiteral("lsyy"), reason}, {QStringLiteral("khbh"), customerNo}});
    Dataset* list = dm->ADOQ_lskh;
    // A list that is not open has nothing to show and stays closed; the reason has been written by
    // then.
    if (!list->active()) return;
    const int row = list->row();
    list->close();
    list->open();
    // When the customer is no longer in the reopened list, the cursor goes back to the old
    // position, if there still is one. With row 4 remembered and four rows left, 4 < 4 fails and
    // the cursor stays where open() put it.
    if (!list->locate(QStringLiteral("客户编号"), customerNo) && row >= 0 && row < list->recordCount())
        list->moveTo(row);
}

// With days = 30 on the 31st of a month, the limit is the 1st. A sale dated the 1st is in, while a
// contact at 09:00 on the 1st is already later than 00:00:00 and is out. Both conditions must
// hold.
QString StalledFilter(int days, QDate today) {
    const QDate day = today.addDays(-days);
    return QStringLiteral("[最后联系日期]<='") + day.toString(kDay) + QStringLiteral(" 00:00:00' and [最后销售日期]<='") +
           day.toString(kDay) + QStringLiteral("'");
}

QString LostQueryFilter(bool bySale, int days, QDate today, const QString& salesman, const QString& type,
                        const QString& stage) {
    const QDate day = today.addDays(-days);
    QString f = bySale ? QStringLiteral("[最后销售日期]<='") + day.toString(kDay) + QStringLiteral("'")
                       : QStringLiteral("[最后联系日期]<='") + day.toString(kDay) + QStringLiteral(" 00:00:00'");
    // The test is for a null QString, not for an empty one: a null choice adds no condition,
    // whereas an empty text that is not null asks for rows with an empty field. A caller passes
    // QString() to leave a choice open.
    if (!salesman.isNull()) f += QStringLiteral(" and [业务员]=") + filterQuote(salesman);
    if (!type.isNull()) f += QStringLiteral(" and [客户类型]=") + filterQuote(type);
    if (!stage.isNull()) f += QStringLiteral(" and [客户阶段]=") + filterQuote(stage);
    return f;
}

// Insert and update share these ten values; only the update adds bh, so 'id' plays no part in add
// mode. Both amounts are rounded here, and the caller can pass what its edit boxes hold.
void SaveContract(TmervantaDMForm* dm, bool addMode, int id, const ContractRecord& c) {
    QVariantMap p{{QStringLiteral("htrq"), requiredDate(c.date)},
                  {QStringLiteral("htmc"), c.name},
                  {QStringLiteral("sm"), c.note},
                  {QStringLiteral("khbh"), c.customerNo},
                  {QStringLiteral("khmc"), c.customerName},
                  {QStringLiteral("cflj"), c.path},
                  {QStringLiteral("htje"), values::roundMoney(c.amount)},
                  {QStringLiteral("yjje"), values::roundMoney(c.settled)},
                  {QStringLiteral("ywy"), c.salesman},
                  {QStringLiteral("wcqk"), c.state}};
    if (addMode) {
        execChange(dm,
                   QStringLiteral("insert into [客户合同] ([合同日期],[合同名称],[说明],[客户编号],[客户名称],[存放路径],[合同金额],"
                                  "[已结金额],[业务员],[完成情况]) values(:htrq,:htmc,:sm,:khbh,:khmc,:cflj,:htje,:yjje,:ywy,:wcqk)"),
                   p);
    } else {
        p.insert(QStringLiteral("bh"), id);
        execChange(dm,
                   QStringLiteral("update [客户合同] set [合同日期]=:htrq,[合同名称]=:htmc,[说明]=:sm,[客户编号]=:khbh,[客户名称]=:khmc,"
                                  "[存放路径]=:cflj,[合同金额]=:htje,[已结金额]=:yjje,[业务员]=:ywy,[完成情况]=:wcqk where [编号]=:bh"),
                   p);
    }
}

// The parse checks the ranges and the size asks for two digits in each part. "09:05:00" passes,
// "9:05:00" has only seven characters, and "24:00:00" has the right size but no such hour.
bool IsTimeText(const QString& time) {
    return time.size() == 8 && QTime::fromString(time, QStringLiteral("HH:mm:ss")).isValid();
}

void SaveScheduleItem(TmervantaDMForm* dm, bool addMode, int id, const ScheduleRecord& s,
                      const QString& operatorName) {
    // Checked before the time, so an item with both wrong is refused for its date.
    const QVariant day = requiredDate(s.date);
    if (!IsTimeText(s.time)) throw DbError(QStringLiteral("时间不是有效的时间，请重新输入！"));
    // The first ten characters are the bare date, whatever storedDate may add behind it. With a
    // blank and the eight characters of the time this makes 19, the length at which the schedule
    // list reads a time back.
    QVariantMap p{{QStringLiteral("swrq"), values::storedDate(day.toString().left(10) + QLatin1Char(' ') + s.time)},
                  {QStringLiteral("swzt"), s.topic},
                  {QStringLiteral("swnr"), s.content},
                  {QStringLiteral("sfwc"), s.done ? QStringLiteral("是") : QStringLiteral("否")},
                  {QStringLiteral("txdx"), s.target},
                  {QStringLiteral("ywy"), s.salesman},
                  {QStringLiteral("gly"), operatorName}};
    if (addMode) {
        execChange(dm,
                   QStringLiteral("insert into [客户工作日程] ([事务日期],[事务主题],[事务内容],[是否完成],[提醒对象],[业务员],[管理员]) "
                                  "values(:swrq,:swzt,:swnr,:sfwc,:txdx,:ywy,:gly)"),
                   p);
    } else {
        p.insert(QStringLiteral("bh"), id);
        execChange(dm,
                   QStringLiteral("update [客户工作日程] set [事务日期]=:swrq,[事务主题]=:swzt,[事务内容]=:swnr,[是否完成]=:sfwc,"
                                  "[提醒对象]=:txdx,[业务员]=:ywy,[管理员]=:gly where [编号]=:bh"),
                   p);
    }
}

// The upper end is the last second of its day, so an item at 18:00 on 'to' is still in, and equal
// ends give one whole day. Both texts go between the quotes as they are and must be plain dates.
// Finished items stay out of every such window.
QString ScheduleDatedFilter(const QString& from, const QString& to) {
    return QStringLiteral("[事务日期]>='") + from + QStringLiteral(" 00:00:00'") + QStringLiteral(" and [事务日期]<='") + to +
           QStringLiteral(" 23:59:59'") + QStringLiteral(" and [是否完成]='否'");
}

ScheduleFilterText ScheduleQuickFilter(ScheduleView view, QDate today) {
    // Returns the dates along with the filter, so the window can show in its date boxes the range
    // that is in force. All and History return invalid dates instead.
    auto dated = [](QDate from, QDate to) {
        return ScheduleFilterText{ScheduleDatedFilter(from.toString(kDay), to.toString(kDay)), from, to};
    };
    switch (view) {
    case ScheduleView::All: return {QStringLiteral("[是否完成]='否'"), {}, {}};
    case ScheduleView::Today: return dated(today, today);
    case ScheduleView::Tomorrow: return dated(today.addDays(1), today.addDays(1));
    // Eight calendar days from yesterday, whatever the weekday.
    case ScheduleView::Week: return dated(today.addDays(-1), today.addDays(6));
    case ScheduleView::History: return {QStringLiteral("[是否完成]='是'"), {}, {}};
    }
    // Reached only with a value outside the enum; the filter is then empty and both dates are
    // invalid.
    return {};
}
