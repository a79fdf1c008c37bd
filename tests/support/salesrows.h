#pragma once
#include <QString>
#include <QVariantMap>

class AppFixture;

// Rows of the business tables the analyses read, written straight into the
// fixture's database: staff, customers, products, documents with their
// lines, and maintenance costs. Dates are "yyyy-mm-dd" or "yyyy-mm-dd
// hh:nn:ss"; they are stored in the canonical form with the month and year
// columns the editors fill. 'extra' sets or overrides any other column.
class SalesRows {
public:
    explicit SalesRows(AppFixture& fx) : m_fx(fx) {}

    void employee(const QString& number, const QString& name, const QString& department = QString());
    void customer(const QString& number, const QString& name, const QString& joined, const QVariantMap& extra = {});
    void product(const QString& number, const QString& name, double cost, const QVariantMap& extra = {});
    // A document of a customer: a sale (receivable > 0), a return (< 0) or a
    // payment (0, its number that of the sale it pays). The customer's name
    // is copied from [客户信息] unless 'extra' gives one.
    void document(const QString& number, const QString& customer, const QString& date, double receivable,
                  double debt, const QString& salesman, const QString& department = QString(),
                  const QVariantMap& extra = {});
    // A line of a document; its name, model and unit come from the product
    // unless 'extra' gives them (a deleted product keeps what the line has).
    void line(const QString& document, const QString& product, double quantity, double price,
              const QVariantMap& extra = {});
    void upkeep(const QString& date, const QString& customer, double amount, const QString& salesman);

    // Inserts one row; columns are the map's keys.
    void insert(const QString& table, const QVariantMap& row);

private:
    AppFixture& m_fx;
};

// A month of sales, 2026-11-21 to 2026-12-21 (the fixture clock's 30 days):
// staff 张三 (销售一部), 李四 and 王五 (销售二部); customers K001 甲公司 (joined
// before the month), K002 乙公司, K003 丙公司 (no sales), K004 甲公司 again;
// products P01 螺丝, P02 螺母, P03 垫片. A sale before the month (XS0), a sale
// with a time of day (XS1), a return (TH1), a sale on the last day at 18:00
// with two names of P02 (XS2) and a payment of it by 王五, a sale by a
// salesman who is nobody (XS3) with a line of P03, and maintenance costs.
// Tests change P01's cost or delete P03 where they need it.
void FillSalesMonth(SalesRows& rows);
