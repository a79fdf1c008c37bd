/*
 * Creates a database and fills it inside a single transaction, first products and salesmen, then
 * customer by customer everything that belongs to each. Each table has a prepared Insert that is
 * bound and run again for every row. The rows follow from two fixed-seed generators, so the order
 * of the draws is part of the result: an added, removed or moved pick changes what comes after it.
 * Documents go through a small closure queue, which lets the same drawn rows be written at once or
 * later, sorted by date. The counts are taken while drawing, so they do not depend on the writing
 * order.
 */
#include "datagen.h"

#include "core/dbsetup.h"
#include "platform/database.h"
#include "platform/dberror.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <random>
#include <vector>
#include <sqlcipher/sqlite3.h>

namespace {

// One prepared insert reused for every row of its table.
class Insert {
public:
    Insert(Database& db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &m_st, nullptr) != SQLITE_OK) db.fail(QStringLiteral("datagen"));
    }
    ~Insert() { sqlite3_finalize(m_st); }
    // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite take its own copy of the bytes,
    // which is needed because b is gone when this returns, before run steps the statement.
    Insert& text(int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(m_st, i, b.constData(), b.size(), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& real(int i, double v) {
        sqlite3_bind_double(m_st, i, v);
        return *this;
    }
    Insert& integer(int i, qlonglong v) {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
    // An insert without a result set gives SQLITE_DONE on its first step. The reset makes the
    // statement ready for the next row but keeps its bindings, so a parameter that is not bound
    // again silently repeats the previous row's value.
    void run() {
        if (sqlite3_step(m_st) != SQLITE_DONE) m_db.fail(QStringLiteral("datagen"));
        sqlite3_reset(m_st);
    }

private:
    Database& m_db;
    sqlite3_stmt* m_st = nullptr;
};

// Writes date and time with fixed widths, so that comparing the texts compares the moments; the
// final sort relies on this. With 40000 seconds the time is 11:06:40, and with the default it is
// midnight. secondOfDay has to stay below 86400, as the hours do not carry into the date.
QString dt(const QDate& d, int secondOfDay = 0) {
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:%2:%3")
                                                          .arg(secondOfDay / 3600, 2, 10, QLatin1Char('0'))
                                                          .arg(secondOfDay / 60 % 60, 2, 10, QLatin1Char('0'))
                                                          .arg(secondOfDay % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

GenCounts GenerateDatabase(const QString& path, const QString& key, int customers, DocumentOrder order) {
    createDatabase(path, key, QStringLiteral("bench-password"));
    Database db;
    db.open(path, key);
    std::mt19937 rng(12345);
    // Gives 0 to n - 1; n must be above 0. The remainder of the raw output is used because the
    // standard fixes mt19937's sequence, while the results of its distributions may differ between
    // libraries.
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const QStringList surnames = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴"};
    const QStringList cities = {"北京", "上海", "广州", "深圳", "杭州", "成都", "武汉", "南京"};
    const QStringList sources = {"电话营销", "网络推广", "朋友介绍", "展会", "老客户"};
    const QStringList stages = {"初步接触", "需求确认", "方案报价", "签订合同", "售后服务"};
    const QStringList types = {"普通客户", "重要客户", "VIP客户"};
    const QDate start(2019, 1, 1);
    GenCounts c;

    // One transaction around everything spares a commit for each row. The Insert objects are
    // declared after tx and db, so they are destroyed first and their statements are finalized
    // before the database object goes.
    Transaction tx(db);
    // The numbers given to text, real and integer count the question marks, not the columns. Here
    // the first column is the literal 1, so parameter 1 is 商品编号; turning a literal into a question
    // mark shifts the numbers after it.
    Insert product(db, "insert into [商品信息] ([类别编号],[商品编号],[商品名称],[商品类型],[规格型号],[单位],[库存量],[成本价],[预设单价],[备注],[使用数量],[拼音简码],[商品提成]) values (1,?,?,'办公用品','标准','个',1000,?,?,'',1,?,?)");
    const int products = 200;
    for (int p = 0; p < products; ++p) {
        // Cost prices vary around the sale price's base, some above it.
        const double cost = (10 + p % 50) * (0.6 + 0.05 * (p % 11));
        // For p = 10 the base is 20, the cost factor 0.6 + 0.5 = 1.1, the cost 22 and the preset
        // price 26. The factor never exceeds 1.1, so cost stays below the price of 1.3 times the
        // base. Sale and return lines repeat this price formula and the SP number format, so they
        // must change together.
        product.text(1, QStringLiteral("SP%1").arg(p, 5, 10, QLatin1Char('0')))
            .text(2, QStringLiteral("商品%1").arg(p))
            .real(3, cost)
            .real(4, (10 + p % 50) * 1.3)
            .text(5, QStringLiteral("SP%1").arg(p))
            .real(6, 0.5 * (p % 7))
            .run();
    }
    c.products = products;

    // About 30 salesmen in 5 departments; customers and their documents
    // are spread over them.
    const QStringList departments = {"销售一部", "销售二部", "销售三部", "市场部", "客服部"};
    Insert staff(db, "insert into [员工信息] ([员工编号],[员工姓名],[性别],[密码],[所属部门],[职务],[员工状态]) values (?,?,'男','',?,'业务员','在职')");
    QStringList salesmen;
    // The department follows from the index: e = 7 is 业务员08 with number Y008 in departments[2].
    // The customer loop derives a salesman's department by the same remainder, and its pick(30)
    // relies on this count.
    for (int e = 0; e < 30; ++e) {
        salesmen << QStringLiteral("业务员%1").arg(e + 1, 2, 10, QLatin1Char('0'));
        staff.text(1, QStringLiteral("Y%1").arg(e + 1, 3, 10, QLatin1Char('0'))).text(2, salesmen.last())
            .text(3, departments[e % 5]).run();
    }
    Insert exchange(db, "insert into [客户兑换商品] ([兑换日期],[客户编号],[客户名称],[商品名称],[兑换积分]) values (?,?,?,?,?)");
    std::mt19937 exchangeRng(4711);
    Insert upkeep(db, "insert into [客户维护费用] ([发生日期],[客户编号],[客户名称],[金额],[业务员],[备注]) values (?,?,?,?,?,'')");
    Insert returnlog(db, "insert into [退货单号] ([销售日期],[销售单号]) values (?,?)");
    Insert paymentlog(db, "insert into [还款单号] ([销售日期],[销售单号]) values (?,?)");
    Insert cust(db, "insert into [客户信息] ([客户编号],[客户名称],[电话],[传真],[主联系人],[联系人手机],[详细地址],[电子邮箱],[业务员],[类型],[客户阶段],[状态],[客户级别],[备注信息],[最后销售产品名称],[客户来源],[行业类别],[省份],[城市],[网址],[加入日期],[消费总额],[维护费用],[欠款金额],[应收金额],[实收金额],[优惠金额],[客户积分],[其它信息],[对手信息],[最后联系日期],[最后销售日期],[加入月份],[加入年份]) values (?,?,?,'',?,?,?,'',?,?,?,'活跃','一般','', '',?,'商业','',?,'',?,?,0,?,?,?,0,?,'','',?,?,?,?)");
    Insert contact(db, "insert into [客户联系人] ([客户编号],[添加日期],[联系人],[电话],[地址邮编],[部门职位],[电子邮箱],[其它信息],[主联系人]) values (?,?,?,?,'','','','',?)");
    Insert record(db, "insert into [客户联系反馈] ([添加日期],[客户编号],[客户名称],[主题],[内容描述],[联系类型],[重要程度],[完成],[管理员],[业务员],[所属部门]) values (?,?,?,'回访','电话回访，客户满意。','电话','一般','是','超级用户','业务员','销售部')");
    Insert event(db, "insert into [客户事件] ([客户编号],[客户名称],[事件时间],[事件类型],[内容],[操作员]) values (?,?,?,'拜访','上门拜访','超级用户')");
    Insert reminder(db, "insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[添加日期],[提醒类型],[提醒对象],[电话],[管理员]) values (?,?,?,?,'联系客户',?,?,'业务员','','超级用户')");
    Insert sale(db, "insert into [客户销售信息] ([客户编号],[原始票据号],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[审核状态],[业务员],[备注],[操作员],[还款金额],[客户名称],[本次积分],[单据类型],[欠款金额],[所属部门],[销售月份],[销售年份]) values (?,'',?,?,?,?,0,'已审核',?,'','超级用户',0,?,?,?,?,?,?,?)");
    Insert line(db, "insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[单位],[规格型号],[销售单价],[数量],[销售总额]) values (?,?,?,'个','标准',?,?,?)");
    Insert salelog(db, "insert into [销售单号] ([销售日期],[销售单号]) values (?,?)");

    // A document's rows are drawn where they stand in the customer loop, so
    // that both orders hold the same rows; by date they are kept and written
    // after the loop, oldest first.
    std::vector<std::pair<QString, std::function<void()>>> documents;
    // Takes the text to sort by and the closure that writes the rows. By customer the closure runs
    // at once and nothing is queued; by date it runs only after the customer loop has ended.
    auto document = [&](const QString& when, std::function<void()> write) {
        if (order == DocumentOrder::ByCustomer) write();
        else documents.emplace_back(when, std::move(write));
    };
    // Running numbers per prefix and day, with customers counted under their joining date. They
    // are assigned when a document is drawn, not when it is written, so both orders give a
    // document the same number.
    QHash<QString, int> dayCounter;
    for (int i = 0; i < customers; ++i) {
        // Joining days run from 2019-01-01 to 2025-07-27, since pick gives at most 2399. Sales
        // follow up to 599 days later and so can reach into 2027.
        const QDate joined = start.addDays(pick(2400));
        const QString no = QStringLiteral("KH%1%2").arg(joined.toString(QStringLiteral("yyyyMMdd"))).arg(++dayCounter[joined.toString()], 4, 10, QLatin1Char('0'));
        const QString name = surnames[pick(10)] + QStringLiteral("氏商贸有限公司%1").arg(i);
        const QString person = surnames[pick(10)] + QStringLiteral("经理");
        const QString phone = QStringLiteral("139%1").arg(10000000 + pick(89999999));
        const int who = pick(30);
        const QString salesman = salesmen[who];
        const QString department = departments[who % 5];
        const int nSales = pick(6);
        double total = 0, paid = 0;
        const QDate lastContact = joined.addDays(pick(300));
        for (int s = 0; s < nSales; ++s) {
            const QDate d = joined.addDays(pick(600));
            const QString day = d.toString(QStringLiteral("yyyyMMdd"));
            const QString xs = QStringLiteral("XS%1%2").arg(day).arg(++dayCounter[QStringLiteral("XS") + day], 4, 10, QLatin1Char('0'));
            // A sale has one to four lines, each with a quantity from 1 to 10. Lines are drawn
            // independently, so the same product may appear twice in one sale.
            const int nLines = 1 + pick(4);
            struct Line { int p; double price; int qty; };
            std::vector<Line> lines;
            double amount = 0;
            for (int l = 0; l < nLines; ++l) {
                const int p = pick(products);
                const double price = (10 + p % 50) * 1.3;
                const int qty = 1 + pick(10);
                lines.push_back({p, price, qty});
                amount += price * qty;
                ++c.lines;
            }
            // About one sale in four is paid by half at first. A sale of 33.8 then has 16.9
            // received and 16.9 owed, and a payment document over the rest follows 30 days later.
            const double got = pick(4) == 0 ? amount / 2 : amount;
            // The time of day falls between 09:00:00 and 16:59:59.
            const QString when = dt(d, 32400 + pick(28800));
            // The values of this round are captured by copy because by date the closure outlives
            // them. Only the Insert objects are reached by reference, and they live until the
            // function returns. A further loop variable used in the body must join the list, or it
            // would dangle in the by-date order.
            document(when, [&, lines, xs, when, d, amount, got, no, name, salesman, department] {
                for (const Line& l : lines)
                    line.text(1, xs).text(2, QStringLiteral("SP%1").arg(l.p, 5, 10, QLatin1Char('0')))
                        .text(3, QStringLiteral("商品%1").arg(l.p)).real(4, l.price).real(5, l.qty).real(6, l.price * l.qty).run();
                // Points are the whole part of the amount, so 33.8 gives 33.
                sale.text(1, no).text(2, when).text(3, xs).real(4, amount).real(5, got).text(6, salesman)
                    .text(7, name).integer(8, qlonglong(amount)).text(9, QStringLiteral("销售单")).real(10, amount - got)
                    .text(11, department).text(12, d.toString(QStringLiteral("yyyy-MM"))).text(13, d.toString(QStringLiteral("yyyy")))
                    .run();
                salelog.text(1, dt(d)).text(2, xs).run();
            });
            ++c.sales;
            if (got < amount) {
                const QDate pd = d.addDays(30);
                // The payment carries the number of the sale it settles, with nothing receivable,
                // and adds no row to 还款单号; payments on account below do.
                document(dt(pd), [&, pd, xs, amount, got, no, name, salesman, department] {
                    sale.text(1, no).text(2, dt(pd)).text(3, xs).real(4, 0).real(5, amount - got).text(6, salesman).text(7, name)
                        .integer(8, 0).text(9, QStringLiteral("回款单")).real(10, 0).text(11, department)
                        .text(12, pd.toString(QStringLiteral("yyyy-MM"))).text(13, pd.toString(QStringLiteral("yyyy"))).run();
                });
                ++c.payments;
            }
            // About one sale in twenty is partly returned a week later.
            if (pick(20) == 0) {
                const QDate rd = d.addDays(7);
                const QString rday = rd.toString(QStringLiteral("yyyyMMdd"));
                const QString th = QStringLiteral("TH%1%2").arg(rday).arg(++dayCounter[QStringLiteral("TH") + rday], 4, 10, QLatin1Char('0'));
                const int p = pick(products);
                const double price = (10 + p % 50) * 1.3;
                ++c.lines;
                document(dt(rd, 36000), [&, rd, th, p, price, no, name, salesman, department] {
                    line.text(1, th).text(2, QStringLiteral("SP%1").arg(p, 5, 10, QLatin1Char('0'))).text(3, QStringLiteral("商品%1").arg(p))
                        .real(4, price).real(5, -1).real(6, -price).run();
                    sale.text(1, no).text(2, dt(rd, 36000)).text(3, th).real(4, -price).real(5, -price).text(6, salesman).text(7, name)
                        .integer(8, 0).text(9, QStringLiteral("退货单")).real(10, 0).text(11, department)
                        .text(12, rd.toString(QStringLiteral("yyyy-MM"))).text(13, rd.toString(QStringLiteral("yyyy"))).run();
                    returnlog.text(1, dt(rd)).text(2, th).run();
                });
                ++c.returns;
                // The returned unit lowers what was sold and what was paid by the same price, so
                // the customer's debt stays as it was.
                total -= price;
                paid -= price;
            }
            total += amount;
            paid += got;
        }
        // About one customer in ten also pays on account, under a number of its own.
        if (nSales > 0 && pick(10) == 0) {
            const QDate pd = joined.addDays(pick(600));
            const QString pday = pd.toString(QStringLiteral("yyyyMMdd"));
            const QString rp = QStringLiteral("RP%1%2").arg(pday).arg(++dayCounter[QStringLiteral("RP") + pday], 4, 10, QLatin1Char('0'));
            // Between 50 and 549. It raises only paid, not total, so a customer who owed less than
            // this ends with a negative debt.
            const double amount = 50 + pick(500);
            document(dt(pd), [&, pd, rp, amount, no, name, salesman, department] {
                sale.text(1, no).text(2, dt(pd)).text(3, rp).real(4, 0).real(5, amount).text(6, salesman).text(7, name)
                    .integer(8, 0).text(9, QStringLiteral("回款单")).real(10, 0).text(11, department)
                    .text(12, pd.toString(QStringLiteral("yyyy-MM"))).text(13, pd.toString(QStringLiteral("yyyy"))).run();
                paymentlog.text(1, dt(pd)).text(2, rp).run();
            });
            ++c.payments;
            paid += amount;
        }
        // Written after the customer's documents are drawn, because total and paid are complete
        // only now.
        cust.text(1, no).text(2, name).text(3, phone).text(4, person).text(5, phone).text(6, cities[pick(8)] + QStringLiteral("市人民路%1号").arg(pick(999)))
            .text(7, salesman).text(8, types[pick(3)]).text(9, stages[pick(5)]).text(10, sources[pick(5)])
            .text(11, cities[pick(8)]).text(12, dt(joined)).real(13, total).real(14, total - paid).real(15, total).real(16, paid)
            .integer(17, qlonglong(total)).text(18, dt(lastContact, 36000)).text(19, dt(lastContact))
            .text(20, joined.toString(QStringLiteral("yyyy-MM"))).text(21, joined.toString(QStringLiteral("yyyy"))).run();
        ++c.customers;
        // Exchanges draw on their own numbers, so the other rows stay as they were.
        if (exchangeRng() % 5u == 0) {
            exchange.text(1, dt(joined.addDays(int(exchangeRng() % 700u)))).text(2, no).text(3, name)
                .text(4, QStringLiteral("积分礼品%1").arg(exchangeRng() % 10u)).integer(5, 10 + exchangeRng() % 90u).run();
            ++c.exchanges;
        }
        if (pick(3) == 0) {
            upkeep.text(1, dt(joined.addDays(pick(700)), 40000)).text(2, no).text(3, name).real(4, 20 + pick(200))
                .text(5, salesman).run();
            ++c.upkeep;
        }
        const int nContacts = 1 + pick(3);
        // The first contact is the person named in the customer's row and alone carries the main
        // contact mark.
        for (int k = 0; k < nContacts; ++k) {
            contact.text(1, no).text(2, dt(joined)).text(3, k == 0 ? person : surnames[pick(10)] + QStringLiteral("先生"))
                .text(4, phone).integer(5, k == 0 ? 1 : 0).run();
            ++c.contacts;
        }
        const int nRecords = pick(9);
        for (int k = 0; k < nRecords; ++k) {
            record.text(1, dt(joined.addDays(pick(700)), 36000)).text(2, no).text(3, name).run();
            ++c.records;
        }
        const int nEvents = pick(4);
        for (int k = 0; k < nEvents; ++k) {
            event.text(1, no).text(2, name).text(3, dt(joined.addDays(pick(700)), 50000)).run();
            ++c.events;
        }
        if (pick(3) == 0) {
            const int type = 1 + pick(5);
            // The text's shape depends on the type: a full date and time, a seven-digit pattern, a
            // day of the month, month and day, or a time alone. Days stop at 28, so they exist in
            // every month. Only the chosen branch draws a number.
            const QString fmt = type == 1 ? dt(QDate(2026, 12, 1 + pick(28)), 32400)
                                : type == 2 ? QStringLiteral("1010100 09:00:00")
                                : type == 3 ? QStringLiteral("%1 09:00:00").arg(1 + pick(28), 2, 10, QLatin1Char('0'))
                                : type == 4 ? QStringLiteral("12%1 09:00:00").arg(1 + pick(28), 2, 10, QLatin1Char('0'))
                                            : QStringLiteral("09:00:00");
            reminder.text(1, fmt).text(2, fmt).text(3, no).text(4, name).text(5, dt(joined)).integer(6, type).run();
            ++c.reminders;
        }
    }
    // Equal times keep the order in which they were drawn, which a plain sort would not promise.
    // By customer the list is empty, and this and the next loop do nothing.
    std::stable_sort(documents.begin(), documents.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [when, write] : documents) write();
    // Must follow the queued writes, which belong to the same transaction.
    tx.commit();
    return c;
}
