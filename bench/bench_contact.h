#pragma once
#include <memory>

class TmervantaDMForm;

// The follow-up list, contact management and the event list on a generated
// database, each with its ratio to the same SELECT stepped bare; their
// searches beside the same LIKE terms in SQL.
void RegisterContactBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive);
