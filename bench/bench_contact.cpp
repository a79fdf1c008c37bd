// Times of the contact-work lists against the bare SQL of the same rows:
// the follow-up list's first view and a query (through the window, with its
// overdue days counted), a repaint of a screenful of overdue colours,
// contact management and the event list over 30 days, and their searches
// beside the same LIKE terms as a WHERE of their SELECT.
#include "bench_contact.h"

#include "benchsupport.h"

#include "core/mervantadm.h"
#include "customers/khgjgl.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/filter.h"
#include "platform/values.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The generated contacts reach into 2026; the lists look back from here.
const QString kToday = QStringLiteral("2026-06-30");
const QString kMonthAgo = QStringLiteral("2026-05-31");

QVariantMap period(const QString& from, const QString& to) {
    return {{QStringLiteral("time1"), values::storedDate(from)}, {QStringLiteral("time2"), values::storedDate(to)}};
}

void reopen(Dataset* ds, const QVariantMap& params) {
    ds->close();
    for (auto it = params.cbegin(); it != params.cend(); ++it) ds->setParam(it.key(), it.value());
    ds->open();
}

// The dataset's own text with the LIKE terms of a search added to its WHERE.
QString withLikes(const QString& sql, const QStringList& columns) {
    QStringList likes;
    for (const QString& c : columns) likes << QStringLiteral("[") + c + QStringLiteral("] like :pat");
    QString out = sql;
    const int order = out.indexOf(QStringLiteral(" order by"), 0, Qt::CaseInsensitive);
    out.insert(order < 0 ? out.size() : order,
               QStringLiteral(" and (") + likes.join(QStringLiteral(" or ")) + QLatin1Char(')'));
    return out;
}

// A search on the loaded rows beside the same terms in SQL.
void searchBeside(benchmark::State& st, TmervantaDMForm* dm, Dataset* ds, const QVariantMap& params,
                  const QStringList& columns, const QString& text) {
    reopen(ds, params);
    const QString filter = buildSearchFilter(columns, text);
    QVariantMap bare = params;
    bare.insert(QStringLiteral("pat"), QLatin1Char('%') + text + QLatin1Char('%'));
    const QString sql = withLikes(ds->sql(), columns);
    compare(
        st,
        [&] {
            ds->setFiltered(false);
            ds->setFilter(filter);
            ds->setFiltered(true);
            benchmark::DoNotOptimize(ds->recordCount());
            ds->setFilter(QString());  // a new text each round: nothing cached
        },
        [&] { stepBare(dm->mainADOC, sql, bare); });
    ds->setFiltered(false);
    st.counters["rows"] = ds->recordCount();
    ds->close();
}

}  // namespace

void RegisterContactBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive) {
    const QString tag = QStringLiteral("/customers:%1").arg(customers);
    auto reg = [&](const char* name, std::function<void(benchmark::State&)> body) {
        benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + tag),
                                     [body, keepAlive](benchmark::State& st) { body(st); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    };

    // The window's own opening: the query, its layout and the overdue days.
    auto followUp = [dm](benchmark::State& st, const QString& from, const QString& to) {
        mervantaDMForm = dm;
        appclock::fix(values::parseDateTime(kToday + QStringLiteral(" 10:00:00")));
        auto window = std::make_unique<TkhgjglForm>();
        compare(
            st, [&] { window->OpenCustomers(from, to); },
            [&] { stepBare(dm->mainADOC, dm->ADOQ_khgj->sql(), period(from, to)); });
        st.counters["rows"] = dm->ADOQ_khgj->recordCount();
        window->FormClose();
        window.reset();
        appclock::release();
    };
    reg("FollowUpFirstView", [followUp](benchmark::State& st) {
        followUp(st, QStringLiteral("2000-01-01 00:00:00"), kToday + QStringLiteral(" 23:59:59"));
    });
    reg("FollowUpQuery", [followUp](benchmark::State& st) {
        followUp(st, QStringLiteral("2026-01-01 00:00:00"), kToday + QStringLiteral(" 23:59:59"));
    });

    // The same query on the bare dataset, without the window: what of the
    // first view is the data layer's.
    reg("FollowUpDatasetOnly", [dm](benchmark::State& st) {
        const QVariantMap p = period(QStringLiteral("2000-01-01 00:00:00"), kToday + QStringLiteral(" 23:59:59"));
        compare(
            st, [&] { reopen(dm->ADOQ_khgj, p); }, [&] { stepBare(dm->mainADOC, dm->ADOQ_khgj->sql(), p); });
        dm->ADOQ_khgj->close();
    });

    // A repaint asks every cell of a screenful (40 rows of 9 columns) for its
    // colour: numbers compared, no date parsed. The baseline is the same
    // number of bare integer comparisons.
    reg("FollowUpOverdueScreenful", [dm](benchmark::State& st) {
        mervantaDMForm = dm;
        appclock::fix(values::parseDateTime(kToday + QStringLiteral(" 10:00:00")));
        auto window = std::make_unique<TkhgjglForm>();
        window->OpenCustomers(QStringLiteral("2000-01-01 00:00:00"), kToday + QStringLiteral(" 23:59:59"));
        const int rows = std::min(40, dm->ADOQ_khgj->recordCount());
        std::vector<qint64> plain(rows, 31);
        compare(
            st,
            [&] {
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(window->IsOverdue(r));
            },
            [&] {
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(plain[r] > 30);
            });
        window->FormClose();
        window.reset();
        appclock::release();
    });

    reg("ContactManagement30Days", [dm](benchmark::State& st) {
        const QVariantMap p = period(kMonthAgo, kToday);
        compare(
            st, [&] { reopen(dm->ADOQ_khlxfkrq, p); },
            [&] { stepBare(dm->mainADOC, dm->ADOQ_khlxfkrq->sql(), p); });
        st.counters["rows"] = dm->ADOQ_khlxfkrq->recordCount();
        dm->ADOQ_khlxfkrq->close();
    });
    reg("ContactManagementSearch", [dm](benchmark::State& st) {
        searchBeside(st, dm, dm->ADOQ_khlxfkrq, period(kMonthAgo, kToday),
                     {QStringLiteral("客户名称"), QStringLiteral("主题")}, QStringLiteral("张氏"));
    });
    reg("EventList30Days", [dm](benchmark::State& st) {
        const QVariantMap p = period(kMonthAgo, kToday);
        compare(
            st, [&] { reopen(dm->ADOQ_khsj, p); }, [&] { stepBare(dm->mainADOC, dm->ADOQ_khsj->sql(), p); });
        st.counters["rows"] = dm->ADOQ_khsj->recordCount();
        dm->ADOQ_khsj->close();
    });
    reg("EventListSearch", [dm](benchmark::State& st) {
        searchBeside(st, dm, dm->ADOQ_khsj, period(kMonthAgo, kToday),
                     {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("内容")},
                     QStringLiteral("张氏"));
    });
}
