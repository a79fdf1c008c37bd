// Times of the customer statistics, the product sales analysis and the
// profit contribution analysis against the bare SQL of the same figures
// (stepped on the sqlite3 API, or the INSERT … SELECT in one transaction),
// the first paint of a 20-bar chart, and the customer analysis' chart.
#include "bench_analysis.h"

#include "benchsupport.h"

#include "analysis/customerstatistics.h"
#include "analysis/khtjfx.h"
#include "analysis/periods.h"
#include "analysis/profitrule.h"
#include "analysis/spxsfx.h"
#include "core/mervantadm.h"
#include "platform/chart.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/edits.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>
#include <sqlcipher/sqlite3.h>

namespace {

// The analyses look back from the end of the generated years.
const QDate kToday(2024, 12, 31);

// Small blocks are counted in uordblks and blocks served by mmap in hblkhd, so both are added or
// large arrays would be missed. The figure covers the whole process; only the difference of two
// readings says anything.
double heapMiB() {
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

// The map is taken by value, so the key goes into a copy and the caller's period parameters stay
// as they were for the statements that bind only the dates.
QVariantMap withKey(QVariantMap p, const QString& name, const QVariant& value) {
    p.insert(name, value);
    return p;
}

// The bare reference of each profit rebuild: one INSERT … SELECT of the
// same plan in a transaction (the rate as a plain text), then the table read back.
QString bareProfitInsert(int kind) {
    // The shared tail of the line-based sums: sale lines joined to their document and product,
    // both dates inclusive, documents with a receivable of 0 left out. It starts with a space
    // because it is appended straight to a select list.
    const QString lines = QStringLiteral(
        " from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and "
        "[客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0");
    // %1 is the profit and %2 the amount it is divided by; the printf signs survive arg() because
    // no digit follows them directly. A profit of 25 on 200 gives 25*100.0/200 = '12.50%', with
    // 100.0 forcing real division, and an amount of 0 gives '0%'.
    const QString rate = QStringLiteral("case when %2=0 then '0%' else printf('%.2f%%',%1*100.0/%2) end");
    // Builds the insert for a table with one row per employee or customer, including those without
    // sales, whose sums the left joins leave null and ifnull turns into 0. Receivables, profit and
    // costs are each grouped before they are joined: a document of 1300 with 50 lines would
    // otherwise add its receivable 50 times.
    auto keyList = [&](const QString& table, const QString& shown, const QString& from, const QString& key,
                       const QString& doc, const QString& order) {
        // The insert names no columns, so the select must keep the table's column order: shown
        // columns, receivable, profit, rate, debt, costs. The unary plus in each "group by" keeps
        // SQLite from using an index on that column for the grouping, which leaves the date range
        // to drive the read.
        return QStringLiteral("insert into [") + table + QStringLiteral("] select ") + shown +
               QStringLiteral(",ifnull(s.a,0),ifnull(p.g,0),") + rate.arg(QStringLiteral("ifnull(p.g,0)"), QStringLiteral("ifnull(s.a,0)")) +
               QStringLiteral(",ifnull(s.d,0),ifnull(m.f,0) from ") + from + QStringLiteral(" left join (select [") + doc +
               QStringLiteral("] k,sum([应收金额]) a,sum([欠款金额]) d from [客户销售信息] where [销售日期]>=:time1 and "
                              "[销售日期]<=:time2 group by +[") + doc + QStringLiteral("]) s on ") + key +
               QStringLiteral("=s.k left join (select [客户销售信息].[") + doc +
               QStringLiteral("] k,sum([销售总额]-[数量]*[成本价]) g") + lines + QStringLiteral(" group by +[客户销售信息].[") + doc +
               QStringLiteral("]) p on ") + key + QStringLiteral("=p.k left join (select [") + doc +
               QStringLiteral("] k,sum([金额]) f from [客户维护费用] where [发生日期]>=:time1 and [发生日期]<=:time2 group by +[") +
               doc + QStringLiteral("]) m on ") + key + QStringLiteral("=m.k order by ") + order;
    };
    switch (kind) {
    case 0:
        // Documents are matched to employees by name; the employee number only sets the order of
        // the rows.
        return keyList(QStringLiteral("利润贡献业务员"), QStringLiteral("e.[员工姓名]"), QStringLiteral("[员工信息] e"), QStringLiteral("e.[员工姓名]"),
                       QStringLiteral("业务员"), QStringLiteral("e.[员工编号]"));
    case 1:
        return keyList(QStringLiteral("利润贡献客户"), QStringLiteral("c.[客户编号],c.[客户名称]"),
                       QStringLiteral("[客户信息] c"), QStringLiteral("c.[客户编号]"), QStringLiteral("客户编号"),
                       QStringLiteral("c.[客户编号]"));
    case 2:
        // Here the rows come from the sale lines, so a product without sales in the period has
        // none. Name, specification and unit belong to the group, so one product number sold in
        // two units gives two rows. The rate divides by the line totals, not by the receivable.
        return QStringLiteral("insert into [利润贡献产品] select [客户销售明细].[商品编号],[客户销售明细].[商品名称],"
                              "[客户销售明细].[规格型号],[客户销售明细].[单位],sum([数量]),sum([销售总额]),"
                              "sum([销售总额]-[数量]*[成本价]),") +
               rate.arg(QStringLiteral("sum([销售总额]-[数量]*[成本价])"), QStringLiteral("sum([销售总额])")) + lines +
               QStringLiteral(" group by [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],"
                              "[客户销售明细].[单位] order by [客户销售明细].[商品编号]");
    default:
        return QStringLiteral("insert into [利润贡献部门] select [所属部门],sum([销售总额]),sum([销售总额]-[数量]*[成本价]),") +
               rate.arg(QStringLiteral("sum([销售总额]-[数量]*[成本价])"), QStringLiteral("sum([销售总额])")) + lines +
               QStringLiteral(" group by [所属部门]");
    }
}

}  // namespace

// Only registers the benchmarks; their bodies run later, when the library is started. The lambdas
// therefore hold copies of the period, the kind and keepAlive, and the windows are made inside the
// bodies on their first run.
void RegisterAnalysisBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive, const QString& order) {
    mervantaDMForm = dm;
    appclock::fix(QDateTime(kToday, QTime(10, 0)));
    // The lambdas capture this reference by reference, which stays valid after the function
    // returns because it names the data module's own member; dm must outlive the run.
    Database& db = dm->mainADOC;
    // The order comes before the size, so a name reads for example
    // "Statistic03/dated/customers:1000/days:30".
    const QString tag = order + QStringLiteral("/customers:%1").arg(customers);

    for (int days : {30, 365}) {
        const AnalysisPeriod period{WindowStart(kToday, days), DateText(kToday)};
        const QString ptag = tag + QStringLiteral("/days:%1").arg(days);

        for (const CustomerStatistic& e : CustomerStatisticTable()) {
            benchmark::RegisterBenchmark(
                qPrintable(QStringLiteral("Statistic%1").arg(e.number, 2, 10, QLatin1Char('0')) + ptag),
                [dm, &db, e, period, keepAlive](benchmark::State& st) {
                    // The chart's dataset is looked up by object name among the children of dm. It
                    // must exist, since the baseline takes its SQL from it and the counters its
                    // row count.
                    Dataset* chart = dm->findChild<Dataset*>(e.chartQuery);
                    compare(
                        st, [&] { RunStatisticQueries(dm, dm->ADOQ_khtj, e, period); },
                        [&] {
                            // The baseline steps both statements of a statistic, the list and the
                            // chart, to match the work of RunStatisticQueries. The chart's
                            // parameters also depend on the entry's form.
                            stepBare(db, StatisticListStatement(e.list), PeriodParams(period));
                            stepBare(db, chart->sql(), PeriodParams(period, e.form));
                        });
                    // The rows each side reads, for the cost per row.
                    st.counters["list_rows"] = dm->ADOQ_khtj->recordCount();
                    st.counters["chart_rows"] = chart->recordCount();
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }

        // kind indexes names, rebuild and tables and selects the case in bareProfitInsert, so the
        // four must keep the same order.
        for (int kind = 0; kind < 4; ++kind) {
            static const char* const names[] = {"Salesman", "Customer", "Product", "Department"};
            benchmark::RegisterBenchmark(
                qPrintable(QStringLiteral("Profit") + QString::fromLatin1(names[kind]) + ptag),
                [dm, &db, kind, period, keepAlive](benchmark::State& st) {
                    int (*rebuild[])(Database&, const AnalysisPeriod&) = {RebuildSalesmanProfit, RebuildCustomerProfit,
                                                                         RebuildProductProfit, RebuildDepartmentProfit};
                    Dataset* tables[] = {dm->ADODS_lrgxywy, dm->ADODS_lrgxkh, dm->ADODS_lrgxcp, dm->ADODS_lrgxbm};
                    // Takes the text between the first '[' and the next ']', so "select * from [T]
                    // order by [C]" gives T. The table must be the first bracketed name in the
                    // dataset's SQL.
                    const QString table = tables[kind]->sql().section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
                    const QString insert = bareProfitInsert(kind);
                    compare(
                        st,
                        [&] {
                            // Closed before the rebuild so that open() reads the rows just
                            // written.
                            tables[kind]->close();
                            rebuild[kind](db, period);
                            tables[kind]->open();
                        },
                        [&] {
                            Transaction tx(db);
                            // Both sides write the same table. Without the delete, the rows of the
                            // previous round would stay and be counted again.
                            db.exec(QStringLiteral("delete from [") + table + QStringLiteral("]"));
                            db.execParams(insert, PeriodParams(period));
                            tx.commit();
                            stepBare(db, tables[kind]->sql(), {});
                        });
                    tables[kind]->close();
                    // Splits the total into its two parts. The rebuild runs first with the dataset
                    // closed, so it carries no reading cost and the view then reads the rebuild's
                    // rows, not those the baseline left.
                    st.counters["rebuild_ms"] = bestSeconds(3, [&] { rebuild[kind](db, period); }) * 1e3;
                    st.counters["view_ms"] = bestSeconds(3, [&] {
                        tables[kind]->close();
                        tables[kind]->open();
                    }) * 1e3;
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }

        // The product analysis: the opener and each page's "查询".
        // The window is the size's and order's own, bound to their data module.
        auto window = std::make_shared<std::unique_ptr<TspxsfxForm>>();
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("ProductSales") + ptag), [dm, &db, days, period, window,
                                                                                          keepAlive](benchmark::State& st) {
            BenchStage stage(dm, kToday);
            // The holder is declared inside the loop over the days, so the 30-day and the 365-day
            // benchmark each keep a window of their own, made on the first run and reused
            // afterwards.
            if (!*window) *window = std::make_unique<TspxsfxForm>();
            TspxsfxForm* w = window->get();
            const QVariantMap p = PeriodParams(period);
            auto setPeriods = [&] {
                // Odd-numbered edits hold the start and even-numbered ones the end, one pair for
                // each of the three pages.
                for (DateEdit* e : {w->DateEdit1, w->DateEdit3, w->DateEdit5}) e->setText(period.start);
                for (DateEdit* e : {w->DateEdit2, w->DateEdit4, w->DateEdit6}) e->setText(period.end);
            };
            // The product whose lines the page shows first: the summary's first
            // row, looked up before the timing, since ours takes it from the
            // rows it has already read rather than summing the period again.
            auto firstProduct = [&](const QVariantMap& params) {
                // The limit is appended as text, so the summary's SQL must not end in a limit of
                // its own. scalar() yields a single value, which is then bound as :spbh, so the
                // product number has to be the summary's first column.
                return db.scalar(dm->ADOQ_spxshz->sql() + QStringLiteral(" limit 1"), params);
            };
            const QVariantMap p30 = PeriodParams(WindowStart(kToday, 30), DateText(kToday));
            const QVariant first30 = firstProduct(p30), first = firstProduct(p);
            const struct {
                const char* name;
                std::function<void()> ours, bare;
            } steps[] = {
                {"opener",
                 [&] { w->Prepare(); },
                 [&] {
                     stepBare(db, dm->ADOQ_spxshz->sql(), p30);
                     stepBare(db, dm->ADOQ_spxshzmx->sql(), withKey(p30, QStringLiteral("spbh"), first30));
                     stepBare(db, dm->ADOQ_spxsmx->sql(), p30);
                     stepBare(db, dm->ADOQ_spxsdj->sql(), p30);
                     // Unlike the other four statements of the opener, this one covers a single
                     // day, with today as both start and end.
                     stepBare(db, dm->ADOQ_khtjxstjar->sql(), PeriodParams(DateText(kToday), DateText(kToday)));
                 }},
                {"summary",
                 [&] {
                     setPeriods();
                     w->SpeedButton13Click();
                 },
                 [&] {
                     stepBare(db, dm->ADOQ_spxshz->sql(), p);
                     stepBare(db, dm->ADOQ_spxshzmx->sql(), withKey(p, QStringLiteral("spbh"), first));
                 }},
                {"lines",
                 [&] {
                     setPeriods();
                     w->SpeedButton10Click();
                 },
                 [&] { stepBare(db, dm->ADOQ_spxsmx->sql(), p); }},
                {"documents",
                 [&] {
                     setPeriods();
                     w->SpeedButton14Click();
                 },
                 [&] { stepBare(db, dm->ADOQ_spxsdj->sql(), p); }},
            };
            // The library needs its state loop to run, and the summary step is what it times as
            // the benchmark's own figure. The index is fixed, so "summary" must stay second in
            // steps; the other steps appear only as counters.
            for (auto _ : st) steps[1].ours();
            for (const auto& s : steps) {
                if (days != 30 && QByteArray(s.name) == "opener") continue;  // the opener has its own periods
                // Both sides get three rounds. With 12 ms for ours and 8 ms bare, the counters
                // show 12 and 1.5; a ratio of 0 means that the baseline took no measurable time.
                const double o = bestSeconds(3, s.ours), b = bestSeconds(3, s.bare);
                st.counters[std::string(s.name) + "_ms"] = o * 1e3;
                st.counters[std::string(s.name) + "_ratio"] = b > 0 ? o / b : 0;
            }
        })->Unit(benchmark::kMillisecond)->Iterations(1);
    }

    // A 20-bar statistic, from "统计" to the chart's first paint.
    auto chartWindow = std::make_shared<std::unique_ptr<TkhtjfxForm>>();
    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Chart20BarsToFirstPaint") + tag), [dm, chartWindow,
                                                                                           keepAlive](benchmark::State& st) {
        BenchStage stage(dm, kToday);
        if (!*chartWindow) *chartWindow = std::make_unique<TkhtjfxForm>();
        TkhtjfxForm* w = chartWindow->get();
        w->show();
        w->CurrentStatistic = QStringLiteral("按销售金额");
        w->DateEdit1->setText(WindowStart(kToday, 365));
        w->DateEdit2->setText(DateText(kToday));
        // The run's queries, then the chart from binding its rows to its first paint.
        double query = 1e9, chart = 1e9;
        // The name set above must be an entry of the statistics table, because the loop
        // dereferences the result.
        const CustomerStatistic* entry = FindCustomerStatistic(w->CurrentStatistic);
        for (auto _ : st) {
            QElapsedTimer t;
            t.start();
            Dataset* rows = RunStatisticQueries(mervantaDMForm, mervantaDMForm->ADOQ_khtj, *entry,
                                                {w->DateEdit1->text(), w->DateEdit2->text()});
            // Nanoseconds become milliseconds, 2500000 giving 2.5, and the smallest of the five
            // iterations is kept; the start value of 1e9 gives way to the first reading.
            query = std::min(query, t.nsecsElapsed() / 1e6);
            t.restart();
            ChartSeries* series = w->DBChart1->replaceSeries(w->ChartSeries, ChartSeries::Kind::Bar, w);
            series->setDataSource(rows, entry->labelColumn, entry->valueColumn);
            // grab() paints the widget into a pixmap before it returns, so the paint falls inside
            // the timing without a turn of the event loop.
            benchmark::DoNotOptimize(w->DBChart1->grab());
            chart = std::min(chart, t.nsecsElapsed() / 1e6);
        }
        st.counters["query_ms"] = query;
        st.counters["chart_to_paint_ms"] = chart;
        st.counters["bars"] = w->ChartSeries ? w->ChartSeries->count() : 0;
    })->Unit(benchmark::kMillisecond)->Iterations(5);

    // The customer analysis' chart: one bar per customer, built and printed.
    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("CustomerProfitChart") + tag), [dm, &db, keepAlive](benchmark::State& st) {
        // The profit table may still hold another period from an earlier benchmark, so it is
        // rebuilt for the year and reopened before anything is timed.
        RebuildCustomerProfit(db, {WindowStart(kToday, 365), DateText(kToday)});
        Dataset* table = dm->ADODS_lrgxkh;
        table->close();
        table->open();
        QObject owner;
        DBChart chart;
        ChartSeries* series = nullptr;
        double build = 0, print = 0, mib = 0;
        for (auto _ : st) {
            const double before = heapMiB();
            QElapsedTimer t;
            t.start();
            // series goes in as null and comes back pointing to the new series, which the next
            // line fills.
            chart.replaceSeries(series, ChartSeries::Kind::Bar, &owner);
            series->setDataSource(table, QStringLiteral("客户名称"), QStringLiteral("销售总额"));
            build = t.nsecsElapsed() / 1e6;
            // Read before the page image exists: its 1123*794*4 bytes, about 3.4 MiB, would
            // otherwise count as the chart's memory.
            mib = heapMiB() - before;
            QImage page(1123, 794, QImage::Format_RGB32);
            page.fill(Qt::white);
            QPainter painter(&page);
            // Restarted after the page is filled and the painter set up, so print holds the
            // rendering alone.
            t.restart();
            chart.render(&painter, QRectF(0, 0, 1123, 794));
            print = t.nsecsElapsed() / 1e6;
        }
        const double points = series ? series->count() : 0;
        st.counters["points"] = points;
        st.counters["build_ms"] = build;
        st.counters["print_ms"] = print;
        st.counters["MiB"] = mib;
        // Milliseconds to microseconds per bar: 30 ms to build and 20 ms to print 1000 bars give
        // 50. An empty table gives 0 instead of a division by zero.
        st.counters["us_per_point"] = points > 0 ? (build + print) * 1e3 / points : 0;
        // Released while the chart and the owner, both local to this body, still exist.
        DBChart::releaseSeries(series);
    })->Unit(benchmark::kMillisecond)->Iterations(1);
}
