#pragma once
#include <memory>

class TmervantaDMForm;

// The four salesman statistics' rebuilds and the business summary on a
// generated database, each printed with its ratio to the bare SQL.
void RegisterSalesmanBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive);
