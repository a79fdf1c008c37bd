#pragma once
#include <QString>

// Fills a fresh database with 'customers' customers and, in proportions a
// small shop reaches after some years, their contact persons, contact
// records, events, reminders, products, sales documents with lines and
// payments. Deterministic for a given size.
struct GenCounts {
    long customers = 0, contacts = 0, records = 0, events = 0, reminders = 0, products = 0, sales = 0, lines = 0,
         payments = 0;
};
GenCounts GenerateDatabase(const QString& path, const QString& key, int customers);
