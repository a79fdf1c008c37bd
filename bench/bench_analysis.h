#pragma once
#include <memory>

class TmervantaDMForm;

// The statistics and analyses on a generated database, each printed with
// its ratio to the bare set-based SQL computing the same figures.
void RegisterAnalysisBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive);
