/*
 * Measures a piece of the program's work against the same SQL run bare on SQLite, on a database
 * both sides share. A benchmark hands compare two callables; it times them in turn through
 * bestSeconds and stores the best times as counters, while stepBare usually serves as the bare
 * side. BenchStage swaps global state in for its own lifetime, so it has to outlive the code timed
 * under it.
 */
#include "benchsupport.h"

#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dialogs.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

void stepBare(Database& db, const QString& sql, const QVariantMap& params) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        db.fail(QStringLiteral("bench"));
    bindNamed(st, params);
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            // The type is asked before the value is fetched, since a fetch may convert the column.
            // Integers and nulls are read as doubles, a null giving 0.
            if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(st, i));
        }
    sqlite3_finalize(st);
}

double bestSeconds(int runs, const std::function<void()>& f) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

void compare(benchmark::State& st, const std::function<void()>& ours, const std::function<void()>& bare) {
    for (auto _ : st) ours();
    // The two sides take turns, so a busy moment of the machine falls on
    // both; a figure of a few milliseconds gets rounds enough (about 60 ms a
    // side) that its best is not one lucky or unlucky run.
    double o = bestSeconds(1, ours), b = bestSeconds(1, bare);
    // The slower side sets the count: at 7 ms, 0.06 / 0.007 gives 8 rounds, while 100 ms gives 0
    // and is raised to 3. The 1e-6 floor keeps the division finite.
    const int rounds = std::clamp(int(0.06 / std::max({o, b, 1e-6})), 3, 25);
    for (int i = 0; i < rounds; ++i) {
        o = std::min(o, bestSeconds(1, ours));
        b = std::min(b, bestSeconds(1, bare));
    }
    st.counters["ours_ms"] = o * 1e3;
    st.counters["bare_ms"] = b * 1e3;
    st.counters["ratio"] = b > 0 ? o / b : 0;
}

BenchStage::BenchStage(TmervantaDMForm* dm, const QDate& today) : before(mervantaDMForm) {
    mervantaDMForm = dm;
    appclock::fix(QDateTime(today, QTime(10, 0)));
    setCurrentOperator(QStringLiteral("超级用户"));
    dialogs::setMessageHook([](const QString&, dialogs::Icon, dialogs::Buttons) { return int(dialogs::Ok); });
}

BenchStage::~BenchStage() {
    dialogs::setMessageHook({});
    appclock::release();
    mervantaDMForm = before;
}
