/*
 * Registers benchmarks that time themselves and hand the library their own milliseconds, and
 * offers the clock, file copy and heap reading that such measurements use. A figure's functions
 * are stored at registration and called only when the library runs the benchmark.
 */
#include "figures.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

double timeMs(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void addFigure(const QString& name, int customers, Measure ours, Measure baseline, int rounds,
               std::function<Counters()> extra) {
    const std::string full = (name + QStringLiteral("/customers:%1").arg(customers)).toStdString();
    // The functions are captured by copy, as this runs after addFigure has returned; whatever they
    // refer to must still exist then.
    benchmark::RegisterBenchmark(full.c_str(), [ours, baseline, extra](benchmark::State& st) {
        // Otherwise ours, running first, would read into the cache the pages
        // its baseline then finds there, and only ours would pay for them.
        ours();
        if (baseline) baseline();
        double sumOurs = 0, sumBase = 0;
        int n = 0;
        for (auto _ : st) {
            const double a = ours();
            // The library expects seconds. With UseManualTime only this value counts, so the
            // baseline's run in the same round stays out of the figure's time.
            st.SetIterationTime(a / 1000.0);
            sumOurs += a;
            sumBase += baseline ? baseline() : 0.0;
            ++n;
        }
        if (n == 0) return;
        st.counters["base_ms"] = sumBase / n;
        // Without a baseline the sum is 0, and the ratio is reported as 0 instead of dividing by
        // it.
        st.counters["ratio"] = sumBase > 0 ? sumOurs / sumBase : 0.0;
        if (extra)
            for (const auto& [k, v] : extra()) st.counters[k] = v;
    })
        ->UseManualTime()
        ->Iterations(rounds)
        ->Unit(benchmark::kMillisecond);
}

void plainCopy(const QString& from, const QString& to) {
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    const int in = ::open(src.constData(), O_RDONLY);
    const int out = ::open(dst.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) throw std::runtime_error("plainCopy: cannot open");
    std::unique_ptr<char[]> buf(new char[1 << 20]);
    ssize_t n;
    while ((n = ::read(in, buf.get(), 1 << 20)) > 0)
        if (::write(out, buf.get(), size_t(n)) != n) throw std::runtime_error("plainCopy: short write");
    ::fsync(out);
    ::close(in);
    ::close(out);
}

double heapBytes() {
    const struct mallinfo2 mi = mallinfo2();
    // glibc counts blocks it maps directly in hblkhd, apart from uordblks, so large buffers would
    // be missed without the sum.
    return double(mi.uordblks + mi.hblkhd);
}
