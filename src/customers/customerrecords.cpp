/*
 * Reads and writes customer rows and their related rows with SQL statements that take their values
 * as named parameters. Apart from OpenForCustomer, which works on the caller's query, the
 * operations get their statement from command(), which reuses the single dataset ADOQ_change, so
 * one statement must be finished before the next is prepared. Insert, update and delete of a
 * customer open a Transaction before their first statement and commit after the last, which keeps
 * the customer row, its contacts and the copied names in step. The numbering query runs inside the
 * insert's transaction.
 */
#include "customers/customerrecords.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/values.h"

#include <QList>
#include <QVariant>

namespace {

// The counter has four digits, so 9999 is the last that fits; a fifth digit would give a text of
// 15 characters, which counterOf rejects. NextCustomerNumber spells the same limit as text in its
// upper bound, so the two must change together.
constexpr int kMaxCounter = 9999;

// The seven tables that keep a copy of the customer's name, in the order
// the name is rewritten and the rows are deleted.
const char* const kNameCopies[] = {"客户兑换商品", "客户合同", "客户联系反馈", "客户事件",
                                   "客户提醒",     "客户维护费用", "客户销售信息"};

// Shared by InsertCustomer for the main contact and AddSecondaryContact for the others. command()
// clears the parameters, so both have to set all ten; a new column needs a value in both places.
const QString kContactInsert = QStringLiteral(
    "insert into [客户联系人] ([客户编号],[添加日期],[联系人],[电话],[地址邮编],[部门职位],[电子邮箱],[其它信息],[生日],[主联系人]) "
    "values(:khbh,:tjrq,:lxr,:dh,:dzyb,:bmzw,:dzyx,:qtxx,:sr,:zlxr)");

// ADOQ_change with a new text and no parameter values.
Dataset* command(TmervantaDMForm* dm, const QString& sql) {
    // The returned pointer is the same dataset on each call: a second call throws away the
    // statement, parameters and rows of the first.
    Dataset* q = dm->ADOQ_change;
    q->close();
    q->setSql(sql);
    q->clearParams();
    return q;
}

// Sets the twenty parameters that the customer insert and the customer update have in common, so
// both statements must name all of them. Join date, totals and points are left out because an edit
// must not overwrite them; khbh is set by the callers.
void bindEditable(Dataset* q, const CustomerValues& v) {
    q->setParam(QStringLiteral("khmc"), v.name.trimmed());
    q->setParam(QStringLiteral("dh"), v.phone.trimmed());
    q->setParam(QStringLiteral("cz"), v.fax.trimmed());
    q->setParam(QStringLiteral("zlxr"), v.mainContact.trimmed());
    q->setParam(QStringLiteral("lxrsj"), v.mobile.trimmed());
    q->setParam(QStringLiteral("xxdz"), v.address.trimmed());
    q->setParam(QStringLiteral("dzyx"), v.email.trimmed());
    q->setParam(QStringLiteral("ywy"), v.salesman.trimmed());
    q->setParam(QStringLiteral("lx"), v.type);
    q->setParam(QStringLiteral("khjd"), v.stage);
    q->setParam(QStringLiteral("zt"), v.status);
    q->setParam(QStringLiteral("khjb"), v.level);
    q->setParam(QStringLiteral("bzxx"), v.notes.trimmed());
    q->setParam(QStringLiteral("khly"), v.source);
    q->setParam(QStringLiteral("hylb"), v.industry);
    q->setParam(QStringLiteral("sf"), v.province.trimmed());
    q->setParam(QStringLiteral("cs"), v.city.trimmed());
    q->setParam(QStringLiteral("wz"), v.web.trimmed());
    q->setParam(QStringLiteral("qtxx"), v.other.trimmed());
    q->setParam(QStringLiteral("dsxx"), v.competitor.trimmed());
}

// The counter of a stored number with today's prefix; -1 when the text is
// not "KH" + 8 digits + 4 digits.
int counterOf(const QString& number, const QString& prefix) {
    // The 14 characters are 2 for "KH", 8 for the date and 4 for the counter. With the prefix
    // KH20240305, "KH202403050012" yields 12, and "kh202403050012" does too because case is
    // ignored.
    if (number.size() != 14 || !number.startsWith(prefix, Qt::CaseInsensitive)) return -1;
    bool ok = false;
    const QString digits = number.mid(10, 4);
    // toInt alone would accept a sign or blanks, such as "+012", and isDigit alone accepts digits
    // of other scripts; together the two tests let through 0 to 9 and nothing else.
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > '9') return -1;
    const int n = digits.toInt(&ok);
    return ok ? n : -1;
}

}  // namespace

// If the highest stored number on 5 March 2024 is KH202403050012, the result is KH202403050013;
// with none stored that day it is KH202403050001. Gaps left by deleted customers below the highest
// number are not filled.
QString NextCustomerNumber(TmervantaDMForm* dm, const QDate& today) {
    const QString prefix = QStringLiteral("KH") + today.toString(QStringLiteral("yyyyMMdd"));
    // A range on the key's index: every stored number of today, whatever
    // the join date its customer was given.
    Dataset* q = command(dm, QStringLiteral("select [客户编号] from [客户信息] where [客户编号]>=:lo and "
                                            "[客户编号]<=:hi order by [客户编号] DESC"));
    // The bare prefix sorts before any number that adds a counter to it, so it serves as the lower
    // bound.
    q->setParam(QStringLiteral("lo"), prefix);
    q->setParam(QStringLiteral("hi"), prefix + QStringLiteral("9999"));
    q->open();
    int last = 0;
    // The range can also hold irregular texts, such as a prefix with letters behind it, and
    // counterOf skips them with -1. The first accepted row is the highest, because counters of
    // equal length sort as text in the same order as their values.
    for (q->first(); !q->eof(); q->next()) {
        const int n = counterOf(q->asString(QStringLiteral("客户编号")), prefix);
        if (n >= 0) {
            last = n;
            break;
        }
    }
    q->close();
    if (last >= kMaxCounter) return QString();
    // Padding to four places keeps the length at 14: 13 becomes "0013".
    return prefix + QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
}

QString InsertCustomer(TmervantaDMForm* dm, const CustomerValues& v, const QString& lostReason,
                       const QDateTime& now) {
    // Numbering, contact date and lost date all derive from the one moment passed in, so a save
    // around midnight can't mix two days.
    const QDate today = now.date();
    const QString joinText = v.joinDate.trimmed();
    // Converted before the transaction begins, so a bad date ends the call before a number is
    // looked up.
    const QVariant joinDate = values::storedDate(joinText);  // DbError for a text that is no date
    Transaction tx(dm->mainADOC);
    // Must come before the insert is prepared, as the numbering query runs on the same ADOQ_change
    // and would replace it.
    const QString number = NextCustomerNumber(dm, today);
    if (number.isEmpty())
        throw DbError(QStringLiteral("今天的客户编号已用完（每天最多%1个），不能再添加客户！").arg(kMaxCounter));

    Dataset* q = command(
        dm, QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[电话],[传真],[主联系人],[联系人手机],[详细地址],"
                           "[电子邮箱],[业务员],[类型],[客户阶段],[状态],[客户级别],[备注信息],[最后销售产品名称],[客户来源],"
                           "[行业类别],[省份],[城市],[网址],[加入日期],") +
                QStringLiteral("[消费总额],[维护费用],[欠款金额],[应收金额],[实收金额],[优惠金额],[客户积分],[其它信息],"
                               "[对手信息],[最后联系日期],[最后销售日期],[客户流失日期],[流失原因],[加入月份],[加入年份]) "
                               "values(:khbh,:khmc,:dh,:cz,:zlxr,:lxrsj,:xxdz,:dzyx,:ywy,:lx,:khjd,:zt,") +
                QStringLiteral(":khjb,:bzxx,:zhcp,:khly,:hylb,:sf,:cs,:wz,:jrrq,:xfze,:whfy,:qkje,:ysje,:ssje,:yhje,"
                               ":khjf,:qtxx,:dsxx,:lxrq,:xsrq,:lsrq,:lsyy,:jryf,:jrnf)"));
    q->setParam(QStringLiteral("khbh"), number);
    bindEditable(q, v);
    q->setParam(QStringLiteral("zhcp"), QString(QLatin1String("")));
    q->setParam(QStringLiteral("jrrq"), joinDate);
    q->setParam(QStringLiteral("xfze"), v.totalSpent);
    q->setParam(QStringLiteral("whfy"), v.maintenance);
    q->setParam(QStringLiteral("qkje"), v.debt);
    // A new customer has no sales documents yet, so the receivable, received and discount sums
    // start at zero, while the debt is taken from the editor.
    q->setParam(QStringLiteral("ysje"), 0.0);
    q->setParam(QStringLiteral("ssje"), 0.0);
    q->setParam(QStringLiteral("yhje"), 0.0);
    q->setParam(QStringLiteral("khjf"), v.points);
    q->setParam(QStringLiteral("lxrq"), now);
    q->setParam(QStringLiteral("xsrq"), QVariant());
    // The lost date is set when the status is exactly 流失 and stays null otherwise; the reason is
    // stored as passed in either case.
    q->setParam(QStringLiteral("lsrq"), v.status == QStringLiteral("流失") ? QVariant(today) : QVariant());
    q->setParam(QStringLiteral("lsyy"), lostReason);
    // Month and year are cut from the text, not from the converted date: "2024-03-05" gives
    // "2024-03" and "2024". This relies on the yyyy-mm-dd form.
    q->setParam(QStringLiteral("jryf"), joinText.left(7));
    q->setParam(QStringLiteral("jrnf"), joinText.left(4));
    q->execSQL();

    q = command(dm, kContactInsert);
    q->setParam(QStringLiteral("khbh"), number);
    q->setParam(QStringLiteral("tjrq"), today);
    q->setParam(QStringLiteral("lxr"), v.mainContact.trimmed());
    // The contact's 电话 takes the customer's mobile number, not v.phone; UpdateCustomer keeps to
    // the same mapping.
    q->setParam(QStringLiteral("dh"), v.mobile.trimmed());
    q->setParam(QStringLiteral("dzyb"), v.address.trimmed());
    q->setParam(QStringLiteral("bmzw"), QStringLiteral("销售部"));
    q->setParam(QStringLiteral("dzyx"), v.email.trimmed());
    q->setParam(QStringLiteral("qtxx"), QStringLiteral("主要联系人"));
    q->setParam(QStringLiteral("sr"), QVariant());
    // This flag is how UpdateCustomer later finds the main contact row among the customer's
    // contacts.
    q->setParam(QStringLiteral("zlxr"), true);
    q->execSQL();
    tx.commit();
    return number;
}

void UpdateCustomer(TmervantaDMForm* dm, const QString& number, const CustomerValues& v, const LostStep& lost) {
    Transaction tx(dm->mainADOC);
    Dataset* q;
    // Without a step to record, the stored lost date and reason stay as they are, whatever status
    // the update below writes.
    if (lost.record) {
        q = command(dm, QStringLiteral("update [客户信息] set [客户流失日期]=:lsrq,[流失原因]=:lsyy where [客户编号]=:khbh"));
        q->setParam(QStringLiteral("lsrq"), lost.date);
        q->setParam(QStringLiteral("lsyy"), lost.reason);
        q->setParam(QStringLiteral("khbh"), number);
        q->execSQL();
    }
    q = command(dm, QStringLiteral("update [客户信息] set [客户名称]=:khmc,[电话]=:dh,[传真]=:cz,[主联系人]=:zlxr,"
                                   "[联系人手机]=:lxrsj,[详细地址]=:xxdz,[电子邮箱]=:dzyx,[业务员]=:ywy,[类型]=:lx,"
                                   "[客户阶段]=:khjd,[状态]=:zt,[客户级别]=:khjb,[备注信息]=:bzxx,") +
                        QStringLiteral("[客户来源]=:khly,[行业类别]=:hylb,[省份]=:sf,[城市]=:cs,[网址]=:wz,"
                                       "[其它信息]=:qtxx,[对手信息]=:dsxx where [客户编号]=:khbh"));
    bindEditable(q, v);
    q->setParam(QStringLiteral("khbh"), number);
    q->execSQL();

    // The condition on 主联系人 keeps further contact persons untouched. Department, birthday and
    // other information of the main contact are not in the list and keep their stored values.
    q = command(dm, QStringLiteral("update [客户联系人] set [联系人]=:lxr,[电话]=:dh,[地址邮编]=:dzyb,[电子邮箱]=:dzyx "
                                   "where [客户编号]=:khbh and [主联系人]<>0"));
    q->setParam(QStringLiteral("lxr"), v.mainContact.trimmed());
    q->setParam(QStringLiteral("dh"), v.mobile.trimmed());
    q->setParam(QStringLiteral("dzyb"), v.address.trimmed());
    q->setParam(QStringLiteral("dzyx"), v.email.trimmed());
    q->setParam(QStringLiteral("khbh"), number);
    q->execSQL();

    // A table name can't be a bound parameter, so it is joined into the text from the fixed list,
    // while name and number stay parameters.
    for (const char* table : kNameCopies) {
        q = command(dm, QStringLiteral("update [") + QString::fromUtf8(table) +
                            QStringLiteral("] set [客户名称]=:khmc where [客户编号]=:khbh"));
        q->setParam(QStringLiteral("khmc"), v.name.trimmed());
        q->setParam(QStringLiteral("khbh"), number);
        q->execSQL();
    }
    tx.commit();
}

void DeleteCustomer(TmervantaDMForm* dm, const QString& number) {
    Transaction tx(dm->mainADOC);
    // The lines carry no customer number: they go by their documents, before
    // the documents do. Stock is left alone, the goods have left the shop.
    Dataset* lines = command(dm, QStringLiteral("Delete From [客户销售明细] where [销售单号] in "
                                                "(select [销售单号] from [客户销售信息] where [客户编号]=:khbh)"));
    lines->setParam(QStringLiteral("khbh"), number);
    lines->execSQL();
    QStringList tables;
    for (const char* table : kNameCopies) tables << QString::fromUtf8(table);
    // Contact persons carry the customer number but no copy of the name, so their table is not in
    // kNameCopies and has to be added for the delete.
    tables << QStringLiteral("客户联系人");
    for (const QString& table : tables) {
        Dataset* q = command(dm, QStringLiteral("Delete From [") + table + QStringLiteral("] where [客户编号]=:khbh"));
        q->setParam(QStringLiteral("khbh"), number);
        q->execSQL();
    }
    Dataset* list = dm->ADODS_khxx;
    // remove() acts on the list's current row, so the list must be open, filled and standing on
    // this very number; otherwise another customer would be deleted. The number is compared
    // without regard to case.
    if (list->active() && !list->isEmpty() && list->row() >= 0 &&
        list->asString(QStringLiteral("客户编号")).compare(number, Qt::CaseInsensitive) == 0) {
        list->remove();
    } else {
        Dataset* q = command(dm, QStringLiteral("Delete From [客户信息] where [客户编号]=:khbh"));
        q->setParam(QStringLiteral("khbh"), number);
        q->execSQL();
    }
    tx.commit();
}

// Closing first makes open() run the query again with the new number instead of keeping the rows
// of the previous customer.
void OpenForCustomer(Dataset* query, const QString& number) {
    query->close();
    query->setParam(QStringLiteral("khbh"), number);
    query->open();
}

// Widths are matched to columns by position, so a column added, dropped or moved in the list's SQL
// needs the same change here.
QList<int> CustomerListWidths() { return {80, 100, 150, 70, 70, 70, 70, 70, 70, 70, 90, 150, 70, 90, 70, 70, 150, 70}; }

// One statement on one row, so it needs no Transaction of its own.
void SaveCustomerNotes(TmervantaDMForm* dm, const QString& number, const QString& notes) {
    Dataset* q = command(dm, QStringLiteral("update [客户信息] set [备注信息]=:bzxx where [客户编号]=:khbh"));
    q->setParam(QStringLiteral("bzxx"), notes.trimmed());
    q->setParam(QStringLiteral("khbh"), number);
    q->execSQL();
}

void AddSecondaryContact(TmervantaDMForm* dm, const QString& number, const QString& name, const QString& phone,
                         const QString& remark, const QDate& today) {
    Dataset* q = command(dm, kContactInsert);
    q->setParam(QStringLiteral("khbh"), number);
    q->setParam(QStringLiteral("tjrq"), today);
    q->setParam(QStringLiteral("lxr"), name.trimmed());
    q->setParam(QStringLiteral("dh"), phone.trimmed());
    q->setParam(QStringLiteral("dzyb"), QString(QLatin1String("")));
    q->setParam(QStringLiteral("bmzw"), QString(QLatin1String("")));
    q->setParam(QStringLiteral("dzyx"), QString(QLatin1String("")));
    q->setParam(QStringLiteral("qtxx"), remark.trimmed());
    q->setParam(QStringLiteral("sr"), QVariant());
    // Keeps UpdateCustomer from overwriting this person with the main contact's data;
    // DeleteCustomer still removes the row, since it goes by the customer number alone.
    q->setParam(QStringLiteral("zlxr"), false);
    q->execSQL();
}
