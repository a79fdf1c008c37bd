#pragma once
// The benchmark's figures: each one times what the program does and, in the
// same run, a baseline of the same work done the plainest way, and prints
// both with their ratio (Google Benchmark's counters "base_ms" and "ratio"
// beside the figure's own time), at every size asked for.
//
// A new figure is one call:
//   addFigure("PageSwitch", n, [&] { return timeMs([&] { ...ours... }); },
//                              [&] { return timeMs([&] { ...baseline... }); });
// Each function returns the milliseconds of what it measures, so that set-up
// and clean-up of a round stay out of the figure.
#include <QString>
#include <functional>
#include <map>
#include <string>

using Measure = std::function<double()>;
// Extra counters a figure reports once (memory, sizes, targets).
using Counters = std::map<std::string, double>;

// Milliseconds one call of f takes.
double timeMs(const std::function<void()>& f);

// Registers the figure "name/customers:n". Each side first runs once
// untimed; then every round runs ours, then the baseline; the figure's time
// is the mean of ours, base_ms the baseline's mean, ratio their quotient.
// extra is read after the last round.
void addFigure(const QString& name, int customers, Measure ours, Measure baseline, int rounds = 5,
               std::function<Counters()> extra = {});

// Copies a file with a final fsync, the plain baseline of every copy.
void plainCopy(const QString& from, const QString& to);

// Bytes the allocator hands out now; RSS would hide reuse of freed memory.
double heapBytes();
