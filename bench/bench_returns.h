#pragma once
#include <memory>

class TmervantaDMForm;

// A 50-line return's save, 20 approvals in a row with 5,000 documents
// pending, and payment management opened on 30 days and on a year, each
// beside the bare SQL of the same work.
void RegisterReturnsBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive);
