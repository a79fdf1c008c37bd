/*
 * Numbers and stores sales documents and carries their effect into stock and customer totals. The
 * writes here all go through ChangeQuery, which hands out the same ADOQ_change each time, so one
 * statement must be finished before the next is prepared. Stock and totals are read first,
 * recomputed in C++ and written back as new values. NextDocumentNumber reserves nothing: its
 * number stays free until LogDocumentNumber or a document row holds it.
 */
#include "sales/documentrules.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/values.h"

#include <cmath>

namespace {

// The canonical stored date of a document date text; DbError when it is no date.
QDate documentDate(const QString& dateText) {
    const QDateTime dt = values::parseDateTime(dateText);
    if (!dt.isValid()) throw DbError(QStringLiteral("日期格式不正确：") + dateText);
    return dt.date();
}

bool isDigits(const QString& s) {
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

// Searches without regard to date, first the kind's own log, then the documents of every kind, so
// a number that stands on a document but was never logged also counts as taken.
bool numberTaken(TmervantaDMForm* dm, NumberLog log, const QString& number) {
    QVariantMap p{{QStringLiteral("xsdh"), number}};
    Database& db = dm->mainADOC;
    if (db.scalar(QStringLiteral("select count(*) from [%1] where [销售单号]=:xsdh").arg(NumberLogTable(log)), p).toLongLong() > 0)
        return true;
    return db.scalar(QStringLiteral("select count(*) from [客户销售信息] where [销售单号]=:xsdh"), p).toLongLong() > 0;
}

}  // namespace

// The dataset is shared, so clearing keeps the previous statement's values out of this one.
// Parameters must be set after this call, not before.
Dataset* ChangeQuery(TmervantaDMForm* dm, const QString& sql) {
    Dataset* q = dm->ADOQ_change;
    q->close();
    q->setSql(sql);
    q->clearParams();
    return q;
}

// Closing first lets the new parameter take effect on a fresh open. A second call moves the same
// dataset to another product, so copy what you need from the row before calling again.
Dataset* OpenProduct(TmervantaDMForm* dm, const QString& productNo) {
    Dataset* p = dm->ADOQ_spbhxx;
    p->close();
    p->setParam(QStringLiteral("spbh"), productNo);
    p->open();
    p->first();
    return p;
}

DocumentSettings ReadDocumentSettings(TmervantaDMForm* dm) {
    Dataset* settings = dm->ADODS_yhxx;
    settings->close();
    settings->open();
    settings->first();
    DocumentSettings s;
    s.pointsOn = settings->asBool(QStringLiteral("启用积分"));
    s.pointsRate = settings->asFloat(QStringLiteral("消费积分"));
    s.approvalOn = settings->asBool(QStringLiteral("销售审核"));
    settings->close();
    return s;
}

QString NumberLogTable(NumberLog log) {
    switch (log) {
    case NumberLog::Sale: return QStringLiteral("销售单号");
    case NumberLog::Return: return QStringLiteral("退货单号");
    case NumberLog::Payment: return QStringLiteral("还款单号");
    }
    return QStringLiteral("销售单号");
}

QString NextDocumentNumber(TmervantaDMForm* dm, const QString& prefix, NumberLog log, const QString& dateText) {
    const QDate date = documentDate(dateText);
    const QString head = prefix + date.toString(QStringLiteral("yyyyMMdd"));

    // The number column is called [销售单号] in all three logs, so only the table name varies.
    // Well-formed numbers of one head have equal length, which makes descending text order
    // descending numeric order too.
    Dataset* q = ChangeQuery(dm, QStringLiteral("select [销售单号] from [%1] where [销售日期]=:xsrq order by [销售单号] DESC")
                                 .arg(NumberLogTable(log)));
    q->setParam(QStringLiteral("xsrq"), values::storedDate(dateText));
    q->open();
    int counter = 0;
    // The first well-formed number is the highest; a text of another shape
    // (typed in by hand, cut short) says nothing about the counter.
    for (q->first(); !q->eof(); q->next()) {
        const QString number = q->asString(QStringLiteral("销售单号"));
        const QString digits = number.mid(head.size());
        // With prefix XS the head is XSyyyymmdd, ten characters, so a well-formed number has
        // fourteen. If the highest ends in 0007, the counter becomes 7 and the search below starts
        // at 0008.
        if (number.size() == head.size() + 4 && number.startsWith(head, Qt::CaseInsensitive) && isDigits(digits)) {
            counter = digits.toInt();
            break;
        }
    }
    q->close();

    // Counting starts above the highest logged number, so gaps below it are not refilled. A
    // counter of 9999 skips the loop and gives the empty text, which callers must check before
    // using the result.
    for (int next = counter + 1; next <= 9999; ++next) {
        const QString number = head + QStringLiteral("%1").arg(next, 4, 10, QLatin1Char('0'));
        if (!numberTaken(dm, log, number)) return number;
    }
    return {};
}

void LogDocumentNumber(TmervantaDMForm* dm, NumberLog log, const QString& dateText, const QString& number) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("insert into [%1] ([销售日期],[销售单号]) values(:xsrq,:xsdh)").arg(NumberLogTable(log)));
    // The date must be stored in the same form that NextDocumentNumber searches by, or the logged
    // row would not be found for its date.
    q->setParam(QStringLiteral("xsrq"), values::storedDate(dateText));
    q->setParam(QStringLiteral("xsdh"), number);
    q->execSQL();
}

void InsertDocumentHeader(TmervantaDMForm* dm, const DocumentHeader& h) {
    Dataset* q = ChangeQuery(dm, kInsertDocumentRow);
    q->setParam(QStringLiteral("khbh"), h.customerNo);
    q->setParam(QStringLiteral("ysph"), h.receiptNo);
    q->setParam(QStringLiteral("xsrq"), values::storedDate(h.dateText));
    q->setParam(QStringLiteral("xsdh"), h.number);
    q->setParam(QStringLiteral("ysje"), values::roundMoney(h.receivable));
    q->setParam(QStringLiteral("ssje"), values::roundMoney(h.received));
    q->setParam(QStringLiteral("yhje"), values::roundMoney(h.discount));
    q->setParam(QStringLiteral("shzt"), h.approval);
    q->setParam(QStringLiteral("ywy"), h.salesman);
    q->setParam(QStringLiteral("bz"), h.remark);
    q->setParam(QStringLiteral("czy"), h.operatorName);
    q->setParam(QStringLiteral("hkje"), values::roundMoney(h.repaid));
    q->setParam(QStringLiteral("khmc"), h.customerName);
    q->setParam(QStringLiteral("bcjf"), h.points);
    q->setParam(QStringLiteral("djlx"), h.kind);
    q->setParam(QStringLiteral("qkje"), values::roundMoney(h.debt));
    q->setParam(QStringLiteral("ssbm"), h.dept);
    // Month and year are cut by position, so the text must be a zero-padded yyyy-mm-dd. A text of
    // the form yyyy/m/d would give yyyy/m/ as its month.
    q->setParam(QStringLiteral("xsyf"), h.dateText.left(7));
    q->setParam(QStringLiteral("xsnf"), h.dateText.left(4));
    q->execSQL();
}

void InsertDocumentLine(TmervantaDMForm* dm, const QString& number, const SaleLine& l, double sign) {
    Dataset* q = ChangeQuery(dm, QStringLiteral("insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[单位],[规格型号],"
                                            "[销售单价],[数量],[销售总额]) values(:xsdh,:spbh,:spmc,:dw,:ggxh,:xsdj,:sl,:xsze)"));
    q->setParam(QStringLiteral("xsdh"), number);
    q->setParam(QStringLiteral("spbh"), l.productNo);
    q->setParam(QStringLiteral("spmc"), l.name);
    q->setParam(QStringLiteral("dw"), l.unit);
    q->setParam(QStringLiteral("ggxh"), l.model);
    q->setParam(QStringLiteral("xsdj"), values::roundMoney(l.price));
    // With sign -1, a line of quantity 3 and total 30 is stored as -3 and -30, while its price
    // stays positive. The quantity is stored unrounded, unlike the total.
    q->setParam(QStringLiteral("sl"), sign * l.quantity);
    q->setParam(QStringLiteral("xsze"), values::roundMoney(sign * l.total));
    q->execSQL();
}

QVector<SaleLine> ReadWorkingLines(TmervantaDMForm* dm, const QString& table) {
    // A Dataset of its own leaves the shared ones as they are. The table name becomes part of the
    // SQL text, so pass only fixed names from code.
    Dataset q(&dm->mainADOC, QStringLiteral("lines"), QStringLiteral("select * from [%1] order by rowid").arg(table));
    q.open();
    QVector<SaleLine> lines;
    lines.reserve(q.recordCount());
    for (q.first(); !q.eof(); q.next()) {
        SaleLine l;
        l.serial = int(q.asInteger(QStringLiteral("序号")));
        l.productNo = q.asString(QStringLiteral("商品编号"));
        l.name = q.asString(QStringLiteral("商品名称"));
        l.unit = q.asString(QStringLiteral("单位"));
        l.model = q.asString(QStringLiteral("规格型号"));
        l.price = q.asFloat(QStringLiteral("单价"));
        l.quantity = q.asFloat(QStringLiteral("数量"));
        l.total = q.asFloat(QStringLiteral("总额"));
        lines << l;
    }
    return lines;
}

double LineTotal(double price, double quantity) {
    // The product is already in thousandths when it is rounded, and the 3 scales it back. Price
    // 0.25 times quantity 0.25 is 62.5 thousandths; the half goes to the even 62, giving 0.062.
    return values::roundHalfEven(static_cast<long double>(quantity) * (static_cast<long double>(price) * 1000.0L), 3);
}

qlonglong DocumentPoints(TmervantaDMForm* dm, const QVector<SaleLine>& lines, bool pointsOn, double moneyPerPoint) {
    if (!pointsOn) return 0;
    double base = 0;
    double special = 0;
    Dataset* q = dm->ADOQ_spjfxx;
    for (const SaleLine& line : lines) {
        q->close();
        q->setParam(QStringLiteral("bh"), line.productNo);
        q->open();
        q->first();
        if (!q->isEmpty()) {
            const long double points = static_cast<long double>(q->asFloat(QStringLiteral("积分")));
            // Rounding after each line makes the result depend on how the goods are split: two
            // lines worth 2.5 points each give 2, then 4.5 rounded to 4, not 5.
            special = values::roundHalfEven(static_cast<long double>(special) + points * line.quantity, 0);
        } else {
            base = values::roundMoney(base + line.total);
        }
        q->close();
    }
    qlonglong basePoints = 0;
    // The test also keeps a zero rate out of the division. A base of 99 at 10 per point is 9.9 and
    // earns 9 points.
    if (moneyPerPoint > 0) {
        // A hair of tolerance, so that 0.3 ÷ 0.1 counts as the 3 it is and
        // not as the 2.999… the binary fractions make of it.
        const double ratio = base / moneyPerPoint;
        basePoints = qlonglong(std::trunc(ratio + (ratio >= 0 ? 1e-9 : -1e-9)));
    }
    return basePoints + qlonglong(special);
}

void AdjustStock(TmervantaDMForm* dm, const QString& productNo, double quantity, StockDirection direction) {
    Dataset* p = OpenProduct(dm, productNo);
    // Flag and stock are copied before the shared dataset closes. A missing product counts as
    // untracked, so the method ends without a write.
    const bool tracked = !p->isEmpty() && p->asBool(QStringLiteral("使用数量"));
    const double stock = tracked ? p->asFloat(QStringLiteral("库存量")) : 0.0;
    p->close();
    if (!tracked) return;
    Dataset* q = ChangeQuery(dm, QStringLiteral("update [商品信息] set [库存量]=:kcl where [商品编号]=:spbh"));
    // A stock of 3 with 5 going out becomes -2; the same 5 coming back restores 3.
    q->setParam(QStringLiteral("kcl"), direction == StockDirection::Out ? stock - quantity : stock + quantity);
    q->setParam(QStringLiteral("spbh"), productNo);
    q->execSQL();
}

LastDates NextLastDates(const QString& storedContact, const QString& storedSale, const QString& dateText,
                        const QString& timeText) {
    // A stored text that is no date counts as none.
    LastDates out{values::canonicalDateTime(storedContact), values::canonicalDateTime(storedSale).left(10)};
    const QString date = values::canonicalDateTime(dateText).left(10);
    if (date.isEmpty()) return out;
    const QString candidate = date + QLatin1Char(' ') + timeText;
    // Comparing texts orders the dates correctly because canonical texts run from year to second
    // in fixed widths, and an empty text sorts before any date. A contact stored at 18:00:00
    // survives a same-day document saved at 09:30:00.
    if (candidate > out.contact) out.contact = candidate;
    if (date > out.sale) out.sale = date;
    return out;
}

CustomerTotals ReadCustomerTotals(TmervantaDMForm* dm, const QString& customerNo) {
    Dataset* c = dm->ADOQ_khbhxx;
    c->close();
    c->setParam(QStringLiteral("khbh"), customerNo);
    c->open();
    c->first();
    CustomerTotals t;
    t.found = !c->isEmpty();
    if (t.found) {
        t.consumption = c->asFloat(QStringLiteral("消费总额"));
        t.receivable = c->asFloat(QStringLiteral("应收金额"));
        t.received = c->asFloat(QStringLiteral("实收金额"));
        t.discount = c->asFloat(QStringLiteral("优惠金额"));
        t.debt = c->asFloat(QStringLiteral("欠款金额"));
        t.points = c->asInteger(QStringLiteral("客户积分"));
        t.lastContact = c->asString(QStringLiteral("最后联系日期"));
        t.lastSale = c->asString(QStringLiteral("最后销售日期"));
    }
    c->close();
    return t;
}

CustomerTotals UpdateCustomerTotals(TmervantaDMForm* dm, const QString& customerNo, const TotalsChange& change) {
    CustomerTotals t = ReadCustomerTotals(dm, customerNo);
    if (!t.found) return t;

    QStringList sets;
    QVariantMap params{{QStringLiteral("khbh"), customerNo}};
    // An unset change leaves its column out of the update, while a change of 0 still writes it.
    // 'total' refers to a member of t, so the returned totals match the written ones: 100 with a
    // change of -30.5 becomes 69.5 in both.
    const auto money = [&](const std::optional<double>& delta, double& total, const char* column, const char* name) {
        if (!delta) return;
        total = values::roundMoney(total + *delta);
        sets << QStringLiteral("[%1]=:%2").arg(QString::fromUtf8(column), QLatin1String(name));
        params[QLatin1String(name)] = total;
    };
    money(change.consumption, t.consumption, "消费总额", "xfze");
    money(change.receivable, t.receivable, "应收金额", "ysje");
    money(change.received, t.received, "实收金额", "ssje");
    money(change.debt, t.debt, "欠款金额", "qkje");
    money(change.discount, t.discount, "优惠金额", "yhje");
    if (change.points) {
        t.points += *change.points;
        sets << QStringLiteral("[客户积分]=:khjf");
        params[QStringLiteral("khjf")] = t.points;
    }
    if (change.lastProduct) {
        sets << QStringLiteral("[最后销售产品名称]=:xscp");
        params[QStringLiteral("xscp")] = *change.lastProduct;
    }
    if (change.documentDate) {
        // 'at' must be set together with documentDate: an invalid QDateTime gives an empty time
        // text, and the contact candidate would end in a blank.
        const LastDates d = NextLastDates(t.lastContact, t.lastSale, *change.documentDate,
                                          change.at.time().toString(QStringLiteral("HH:mm:ss")));
        sets << QStringLiteral("[最后联系日期]=:lxrq") << QStringLiteral("[最后销售日期]=:xsrq");
        params[QStringLiteral("lxrq")] = values::storedDate(d.contact);
        params[QStringLiteral("xsrq")] = values::storedDate(d.sale);
        t.lastContact = values::canonicalDateTime(d.contact);
        t.lastSale = values::canonicalDateTime(d.sale);
    }
    // An empty change must stop here, because an update without columns is not valid SQL.
    if (sets.isEmpty()) return t;
    Dataset* q = ChangeQuery(dm, QStringLiteral("update [客户信息] set ") + sets.join(QLatin1Char(',')) +
                                 QStringLiteral(" where [客户编号]=:khbh"));
    // The map has held the customer number since the start, so this loop binds the where clause
    // too.
    for (auto it = params.cbegin(); it != params.cend(); ++it) q->setParam(it.key(), it.value());
    q->execSQL();
    return t;
}
