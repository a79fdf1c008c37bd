#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>

class Database;
class TmervantaDMForm;
namespace benchmark {
class State;
}

// Steps a statement to its end, reading every column as a client would:
// the bare reference the program's figures are compared with.
void stepBare(Database& db, const QString& sql, const QVariantMap& params);
// The best of 'runs' wall times of f, in seconds.
double bestSeconds(int runs, const std::function<void()>& f);
// Runs ours in the benchmark's loop, then sets the counters ours_ms,
// bare_ms and their ratio from the best of three runs of each.
void compare(benchmark::State& st, const std::function<void()>& ours, const std::function<void()>& bare);

// The windows read the one data module, the clock and the operator; a
// figure's round sets them (the clock fixed on 'today' at 10:00, the
// built-in operator) and answers every question with OK, and puts the data
// module back when it ends.
struct BenchStage {
    BenchStage(TmervantaDMForm* dm, const QDate& today);
    ~BenchStage();
    TmervantaDMForm* before;
};
