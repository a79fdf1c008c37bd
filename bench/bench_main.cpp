// Times what users wait for on a large database: opening it, loading the
// customer list, searching it, showing it in a grid, and a per-customer query.
//   qelvo_bench [--customers=10000,100000] [--products=20000] [google benchmark flags]
#include "bench_analysis.h"
#include "bench_contact.h"
#include "bench_customers.h"
#include "bench_sales.h"
#include "care_bench.h"
#include "datagen.h"

#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/dataset.h"
#include "platform/filter.h"
#include "platform/grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <random>

namespace {

// Bytes the allocator hands out now; RSS would hide reuse of freed memory.
double heapMiB() {
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

const QString kKey = QStringLiteral("qm35xv91pbsn");

// One program folder per size, generated once and kept for later runs.
QString folderFor(int customers) {
    // The name carries the generator's version, so a folder of an older one is not reused.
    const QString folder = QDir::temp().filePath(QStringLiteral("qelvo_bench_v2_%1").arg(customers));
    const QString db = QDir(folder).filePath(QStringLiteral("data/client.qxd"));
    if (!QFileInfo::exists(db)) {
        QDir().mkpath(QDir(folder).filePath(QStringLiteral("data")));
        std::fprintf(stderr, "generating %d customers into %s ...\n", customers, qPrintable(db));
        const GenCounts c = GenerateDatabase(db, kKey, customers);
        std::fprintf(stderr, "  %ld customers, %ld contacts, %ld records, %ld events, %ld reminders, %ld products, "
                             "%ld sales, %ld lines, %ld payments, %ld returns, %ld maintenance costs, %ld exchanges\n",
                     c.customers, c.contacts, c.records, c.events, c.reminders, c.products, c.sales, c.lines, c.payments,
                     c.returns, c.upkeep, c.exchanges);
    }
    return folder;
}

struct Session {
    explicit Session(int customers) {
        appsettings::setProgramFolder(folderFor(customers));
        dm = std::make_unique<TmervantaDMForm>();
        dm->connectDatabase();
    }
    std::unique_ptr<TmervantaDMForm> dm;
};

void registerFor(int n) {
    auto session = std::make_shared<Session>(n);
    const QString tag = QStringLiteral("/customers:%1").arg(n);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("OpenDatabase") + tag), [session](benchmark::State& st) {
        for (auto _ : st) {
            Database db;
            db.open(appsettings::databasePath(), kKey);
        }
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("OpenCustomerList") + tag), [session](benchmark::State& st) {
        Dataset* ds = session->dm->ADODS_khcx;
        ds->close();
        const double before = heapMiB();
        ds->open();
        st.counters["list_MiB"] = heapMiB() - before;
        st.counters["rows"] = ds->recordCount();
        for (auto _ : st) {
            ds->close();
            ds->open();
        }
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Search7Columns") + tag), [session](benchmark::State& st) {
        Dataset* ds = session->dm->ADODS_khcx;
        if (!ds->active()) ds->open();
        const QStringList cols = {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                  QStringLiteral("详细地址"), QStringLiteral("客户来源"), QStringLiteral("客户阶段"),
                                  QStringLiteral("类型")};
        const QString filter = buildSearchFilter(cols, QStringLiteral("人民路12"));
        for (auto _ : st) {
            ds->setFiltered(false);
            ds->setFilter(filter);
            ds->setFiltered(true);
            benchmark::DoNotOptimize(ds->recordCount());
            ds->setFilter(QString());  // a new text each round: nothing cached
        }
        ds->setFiltered(false);
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("GridModel") + tag), [session](benchmark::State& st) {
        Dataset* ds = session->dm->ADODS_khcx;
        if (!ds->active()) ds->open();
        for (auto _ : st) {
            DatasetModel model;
            model.setDataset(ds);
            // What a grid paints at once: the first screenful of cells.
            for (int r = 0; r < 40 && r < model.rowCount(); ++r)
                for (int c = 0; c < model.columnCount(); ++c) benchmark::DoNotOptimize(model.data(model.index(r, c)));
        }
    })->Unit(benchmark::kMicrosecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("PerCustomerQuery") + tag), [session, n](benchmark::State& st) {
        Dataset* list = session->dm->ADODS_khcx;
        if (!list->active()) list->open();
        std::mt19937 rng(7);
        Dataset* q = session->dm->ADOQ_khlxfkmain;
        for (auto _ : st) {
            const QString no = list->valueAt(int(rng() % unsigned(list->recordCount())), 0).toString();
            q->close();
            q->setParam(QStringLiteral("khbh"), no);
            q->open();
            benchmark::DoNotOptimize(q->recordCount());
        }
        Q_UNUSED(n);
    })->Unit(benchmark::kMicrosecond);

    RegisterCustomerBenchmarks(n, session->dm.get(), session);
    RegisterAnalysisBenchmarks(n, session->dm.get(), session);
    registerCareFor(n, session->dm.get());
    RegisterContactBenchmarks(n, session->dm.get(), session);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QList<int> sizes = {10000};
    int products = 20000;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--customers="))) {
            sizes.clear();
            for (const QString& s : a.mid(12).split(QLatin1Char(','))) sizes << s.toInt();
        } else if (a.startsWith(QLatin1String("--products="))) {
            products = a.mid(11).toInt();
        } else {
            rest.push_back(argv[i]);
        }
    }
    int rc = int(rest.size());
    QApplication app(rc, rest.data());
    for (int n : sizes) registerFor(n);
    RegisterSalesBenchmarks(products);
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows the figures made go while the application still stands.
    benchmark::ClearRegisteredBenchmarks();
    return 0;
}
