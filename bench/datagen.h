#pragma once
#include <QString>

// Fills a fresh database with 'customers' customers and, in proportions a
// small shop reaches after some years, their contact persons, contact
// records, events, reminders, products, sales documents with lines,
// payments and returns, maintenance costs, points exchanges, and about 30 salesmen in 5
// departments over whom customers and documents are spread. Deterministic for a given size.
struct GenCounts {
    long customers = 0, contacts = 0, records = 0, events = 0, reminders = 0, products = 0, sales = 0, lines = 0,
         payments = 0, returns = 0, upkeep = 0, exchanges = 0;
};
// The order the documents (sales, payments, returns with their lines and
// number log rows) are written in: customer by customer, each customer's
// documents together (the worst case for a period), or by date, as a shop
// enters them. The rows are the same in both.
enum class DocumentOrder { ByCustomer, ByDate };
GenCounts GenerateDatabase(const QString& path, const QString& key, int customers,
                           DocumentOrder order = DocumentOrder::ByCustomer);

class Database;
// Adds 'rows' certificates (no pictures) and 'rows' projects registered
// between 2020 and 2026 to an open database. Deterministic.
void GenerateRegisters(Database& db, int rows);
