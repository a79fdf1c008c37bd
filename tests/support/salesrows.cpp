/*
 * Inserts rows for sales tests straight into the tables, without the program's own save code. Each
 * helper fills a row with defaults, lets 'extra' override them and passes it to insert(). Nothing
 * is carried over between tables: a document does not change the customer's totals, nor a line the
 * stock, so the caller supplies matching figures. Customers and products must come before the
 * documents, lines and upkeep that copy names from them.
 */
#include "support/salesrows.h"

#include "platform/values.h"
#include "support/fixture.h"

#include <QStringList>

// Column names are the map's keys and go into the statement in brackets, while the values are
// bound as :p0, :p1 and so on. Columns and placeholders are collected in the same pass, so they
// stay paired.
void SalesRows::insert(const QString& table, const QVariantMap& row) {
    QStringList cols, marks;
    QVariantMap params;
    int i = 0;
    for (auto it = row.begin(); it != row.end(); ++it, ++i) {
        cols << QLatin1Char('[') + it.key() + QLatin1Char(']');
        marks << QStringLiteral(":p%1").arg(i);
        params.insert(QStringLiteral("p%1").arg(i), it.value());
    }
    m_fx.exec(QStringLiteral("insert into [") + table + QStringLiteral("] (") + cols.join(QLatin1Char(',')) +
                  QStringLiteral(") values(") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
              params);
}

void SalesRows::employee(const QString& number, const QString& name, const QString& department) {
    insert(QStringLiteral("员工信息"), {{QStringLiteral("员工编号"), number},
                                        {QStringLiteral("员工姓名"), name},
                                        {QStringLiteral("所属部门"), department},
                                        {QStringLiteral("员工状态"), QStringLiteral("在职")}});
}

void SalesRows::customer(const QString& number, const QString& name, const QString& joined, const QVariantMap& extra) {
    // Month and year are cut from the front of the normalised text, 2026-11 and 2026 for a
    // customer who joined on 2026-11-01.
    const QString when = values::canonicalDateTime(joined);
    QVariantMap row = {{QStringLiteral("客户编号"), number},   {QStringLiteral("客户名称"), name},
                       {QStringLiteral("加入日期"), when},     {QStringLiteral("加入月份"), when.left(7)},
                       {QStringLiteral("加入年份"), when.left(4)}, {QStringLiteral("消费总额"), 0.0},
                       {QStringLiteral("应收金额"), 0.0},      {QStringLiteral("实收金额"), 0.0},
                       {QStringLiteral("欠款金额"), 0.0},      {QStringLiteral("优惠金额"), 0.0}};
    // Merged last, because inserting an existing key replaces its value. This is how the amounts
    // from profile() take the place of the zeros above.
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    insert(QStringLiteral("客户信息"), row);
}

void SalesRows::product(const QString& number, const QString& name, double cost, const QVariantMap& extra) {
    QVariantMap row = {{QStringLiteral("类别编号"), 1},          {QStringLiteral("商品编号"), number},
                       {QStringLiteral("商品名称"), name},       {QStringLiteral("规格型号"), QStringLiteral("标准")},
                       {QStringLiteral("单位"), QStringLiteral("个")}, {QStringLiteral("成本价"), cost},
                       {QStringLiteral("库存量"), 100.0}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    insert(QStringLiteral("商品信息"), row);
}

// Writes one header row. The received amount is derived as receivable - debt, for example 100 - 20
// = 80, with a discount of 0. A caller that passes a discount in 'extra' has to pass the matching
// received amount too.
void SalesRows::document(const QString& number, const QString& customer, const QString& date, double receivable,
                         double debt, const QString& salesman, const QString& department, const QVariantMap& extra) {
    const QString when = values::canonicalDateTime(date);
    // The sign of the receivable decides the kind: 100 is a sale, -20 a return and 0 a payment.
    const QString kind = receivable > 0 ? QStringLiteral("销售") : receivable < 0 ? QStringLiteral("退货") : QStringLiteral("回款");
    QVariantMap row = {{QStringLiteral("客户编号"), customer},
                       {QStringLiteral("客户名称"),
                        m_fx.scalar(QStringLiteral("select [客户名称] from [客户信息] where [客户编号]=:k"),
                                    {{QStringLiteral("k"), customer}})},
                       {QStringLiteral("销售日期"), when},
                       {QStringLiteral("销售月份"), when.left(7)},
                       {QStringLiteral("销售年份"), when.left(4)},
                       {QStringLiteral("销售单号"), number},
                       {QStringLiteral("应收金额"), receivable},
                       {QStringLiteral("实收金额"), receivable - debt},
                       {QStringLiteral("优惠金额"), 0.0},
                       {QStringLiteral("欠款金额"), debt},
                       {QStringLiteral("业务员"), salesman},
                       {QStringLiteral("所属部门"), department},
                       {QStringLiteral("单据类型"), kind},
                       {QStringLiteral("审核状态"), QStringLiteral("已审核")},
                       {QStringLiteral("操作员"), QStringLiteral("超级用户")}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    insert(QStringLiteral("客户销售信息"), row);
}

// Name, model and unit are copied from the product as it stands now, so a later change to the
// product does not reach lines already inserted. A return is given as a negative quantity, which
// makes the total negative as well.
void SalesRows::line(const QString& document, const QString& product, double quantity, double price,
                     const QVariantMap& extra) {
    const QVariantMap params = {{QStringLiteral("k"), product}};
    // The column name is joined into the SQL, so it must be one of the fixed names used below; the
    // product number is bound.
    auto fromProduct = [&](const char* col) {
        return m_fx.scalar(QStringLiteral("select [") + QString::fromUtf8(col) +
                               QStringLiteral("] from [商品信息] where [商品编号]=:k"),
                           params);
    };
    QVariantMap row = {{QStringLiteral("销售单号"), document},          {QStringLiteral("商品编号"), product},
                       {QStringLiteral("商品名称"), fromProduct("商品名称")}, {QStringLiteral("规格型号"), fromProduct("规格型号")},
                       {QStringLiteral("单位"), fromProduct("单位")},       {QStringLiteral("销售单价"), price},
                       {QStringLiteral("数量"), quantity},                {QStringLiteral("销售总额"), values::roundMoney(quantity * price)}};
    for (auto it = extra.begin(); it != extra.end(); ++it) row.insert(it.key(), it.value());
    insert(QStringLiteral("客户销售明细"), row);
}

void SalesRows::upkeep(const QString& date, const QString& customer, double amount, const QString& salesman) {
    insert(QStringLiteral("客户维护费用"),
           {{QStringLiteral("发生日期"), values::canonicalDateTime(date)},
            {QStringLiteral("客户编号"), customer},
            {QStringLiteral("客户名称"),
             m_fx.scalar(QStringLiteral("select [客户名称] from [客户信息] where [客户编号]=:k"),
                         {{QStringLiteral("k"), customer}})},
            {QStringLiteral("金额"), amount},
            {QStringLiteral("业务员"), salesman}});
}

namespace {

// The extra columns for customer(). The city also serves as the province, and received is
// receivable - debt, so 580 and 20 give 560.
QVariantMap profile(const char* type, const char* source, const char* industry, const char* city, double receivable,
                    double debt) {
    return {{QStringLiteral("类型"), QString::fromUtf8(type)},
            {QStringLiteral("客户来源"), QString::fromUtf8(source)},
            {QStringLiteral("行业类别"), QString::fromUtf8(industry)},
            {QStringLiteral("城市"), QString::fromUtf8(city)},
            {QStringLiteral("省份"), QString::fromUtf8(city)},
            {QStringLiteral("应收金额"), receivable},
            {QStringLiteral("欠款金额"), debt},
            {QStringLiteral("实收金额"), receivable - debt}};
}

}  // namespace

// A month of sales (2026-11-21 to 2026-12-21): two salesmen in two departments, one without sales, one
// with only a payment, a document whose salesman names nobody, a return, a
// sale on the last day with a time of day, a line of a deleted product, a
// cost price changed after the sale, and a customer without sales.
void FillSalesMonth(SalesRows& r) {
    r.employee(QStringLiteral("E01"), QStringLiteral("张三"), QStringLiteral("销售一部"));
    r.employee(QStringLiteral("E02"), QStringLiteral("李四"), QStringLiteral("销售二部"));
    r.employee(QStringLiteral("E03"), QStringLiteral("王五"), QStringLiteral("销售二部"));
    // The totals are those of the documents below: 500 + 100 - 20 = 580 receivable, with the 20
    // still owed on XS1.
    r.customer(QStringLiteral("K001"), QStringLiteral("甲公司"), QStringLiteral("2026-11-01"),
               profile("重要", "网络", "贸易", "上海", 580, 20));
    // The empty source here, like the empty type and industry of K003, gives reports by category a
    // blank group to deal with.
    r.customer(QStringLiteral("K002"), QStringLiteral("乙公司"), QStringLiteral("2026-12-01"),
               profile("普通", "", "制造", "北京", 80, 80));
    r.customer(QStringLiteral("K003"), QStringLiteral("丙公司"), QStringLiteral("2026-12-02"),
               profile("", "展会", "", "广州", 0, 0));
    // Same name as K001 under another number, so a report that groups customers by name would
    // merge the two.
    r.customer(QStringLiteral("K004"), QStringLiteral("甲公司"), QStringLiteral("2026-12-03"),
               profile("普通", "网络", "制造", "上海", 30, 5));
    r.product(QStringLiteral("P01"), QStringLiteral("螺丝"), 6);
    r.product(QStringLiteral("P02"), QStringLiteral("螺母"), 7.5);
    r.product(QStringLiteral("P03"), QStringLiteral("垫片"), 1);

    // Dated before the month begins: it counts in the customer's totals but must stay out of the
    // month's figures.
    r.document(QStringLiteral("XS0"), QStringLiteral("K001"), QStringLiteral("2026-10-01"), 500, 0, QStringLiteral("张三"),
               QStringLiteral("销售一部"));
    r.line(QStringLiteral("XS0"), QStringLiteral("P01"), 50, 10);
    r.document(QStringLiteral("XS1"), QStringLiteral("K001"), QStringLiteral("2026-12-01 10:30:00"), 100, 20,
               QStringLiteral("张三"), QStringLiteral("销售一部"));
    r.line(QStringLiteral("XS1"), QStringLiteral("P01"), 10, 10);
    // The negative receivable makes this a return, and its line of -2 x 10 matches the -20.
    r.document(QStringLiteral("TH1"), QStringLiteral("K001"), QStringLiteral("2026-12-05"), -20, 0, QStringLiteral("张三"),
               QStringLiteral("销售一部"));
    r.line(QStringLiteral("TH1"), QStringLiteral("P01"), -2, 10);
    // The time of day puts this after midnight of the last day, so a range ending at 2026-12-21
    // 00:00:00 would lose it. The department is empty although the salesman's employee row names
    // one.
    r.document(QStringLiteral("XS2"), QStringLiteral("K002"), QStringLiteral("2026-12-21 18:00:00"), 80, 80,
               QStringLiteral("李四"), QString());
    r.line(QStringLiteral("XS2"), QStringLiteral("P02"), 4, 10);
    // Same product number as the line before but another stored name, so grouping by number gives
    // one row of 80 and grouping by number and name gives two of 40.
    r.line(QStringLiteral("XS2"), QStringLiteral("P02"), 4, 10, {{QStringLiteral("商品名称"), QStringLiteral("大螺母")}});
    // A second header row under XS2, a payment because its receivable is 0. Joining lines to
    // headers by number alone would match both rows and count the 80 of XS2 twice.
    r.document(QStringLiteral("XS2"), QStringLiteral("K002"), QStringLiteral("2026-12-21"), 0, 0, QStringLiteral("王五"),
               QStringLiteral("销售二部"));
    // This salesman has no employee row, so an inner join on employees would drop the sale.
    r.document(QStringLiteral("XS3"), QStringLiteral("K004"), QStringLiteral("2026-12-02"), 30, 0, QStringLiteral("无名氏"),
               QStringLiteral("销售一部"));
    r.line(QStringLiteral("XS3"), QStringLiteral("P03"), 3, 10);
    // As doubles, 0.1 x 3 comes out slightly above 0.3; line() rounds it to money before storing.
    r.line(QStringLiteral("XS3"), QStringLiteral("P01"), 0.1, 3);
    r.upkeep(QStringLiteral("2026-12-03"), QStringLiteral("K001"), 15, QStringLiteral("张三"));
    r.upkeep(QStringLiteral("2026-12-21 09:00:00"), QStringLiteral("K002"), 5.5, QStringLiteral("李四"));
    // One day before the month starts, with an amount large enough to stand out if a lower date
    // bound lets it in.
    r.upkeep(QStringLiteral("2026-11-20"), QStringLiteral("K002"), 99, QStringLiteral("李四"));
}

