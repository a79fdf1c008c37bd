#pragma once
#include <memory>

class TmervantaDMForm;

// The customer list, the customer page and the customer searches on a
// generated database, each printed with its ratio to the bare SQL of the
// same rows stepped on the sqlite3 API.
void RegisterCustomerBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive);
