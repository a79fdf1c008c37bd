// Times of the salesman statistics' four rebuilds (through their rule
// functions) against the same INSERT … SELECT run bare on the sqlite3 API in
// one transaction, and of the business summary against its statements
// stepped bare. Over 30 and 365 days back from the end of the generated years.
#include "bench_salesman.h"

#include "benchsupport.h"

#include "analysis/businesssummary.h"
#include "analysis/periods.h"
#include "analysis/salesmanstatistics.h"
#include "analysis/zhcx.h"
#include "core/mervantadm.h"
#include "platform/database.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <sqlcipher/sqlite3.h>

namespace {

const QDate kToday(2024, 12, 31);

int collect(unsigned, void* ctx, void* p, void*) {
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
    if (sql) {
        const QString text = QString::fromUtf8(sql).trimmed();
        sqlite3_free(sql);
        const QString head = text.section(QLatin1Char(' '), 0, 0).toLower();
        // Transaction control and trigger bodies are not the figures' statements.
        if (!text.startsWith(QLatin1String("--")) &&
            !QStringList{QStringLiteral("begin"), QStringLiteral("commit"), QStringLiteral("savepoint"),
                         QStringLiteral("release"), QStringLiteral("rollback"), QStringLiteral("end")}
                 .contains(head))
            static_cast<QStringList*>(ctx)->append(text);
    }
    return 0;
}

// The statements 'f' runs, with their parameters written in: what the bare
// reference replays, so both sides compute exactly the same rows.
QStringList statementsOf(Database& db, const std::function<void()>& f) {
    QStringList out;
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, collect, &out);
    f();
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    return out;
}

void execBare(Database& db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    char* err = nullptr;
    if (sqlite3_exec(db.handle(), text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        db.fail(QStringLiteral("bench"));
    }
}

// The work log's rows as one INSERT … SELECT; the rule shapes them row by row.
QString bareWorkLogInsert() {
    return QStringLiteral(
        "insert into [业务员工作情况] ([编号],[业务员名称],[部门],[日期],[客户名称(销售单号)],[事件主题/实收金额],"
        "[事件内容/应收金额]) select [编号],[业务员],[所属部门],[日期],[客户],[甲],[乙] from ("
        "select * from (select [编号],[业务员],[所属部门],[销售日期] as [日期],coalesce([客户名称],'')||' '||"
        "coalesce([销售单号],'') as [客户],[实收金额] as [甲],[应收金额] as [乙] from [客户销售信息] where [销售日期]>=:time1"
        " and [销售日期]<=:time2 and [应收金额]<>0 order by [编号])"
        " union all select * from (select [编号],[业务员],[所属部门],[添加日期],[客户名称],[主题],[内容描述]"
        " from [客户联系反馈] where [添加日期]>=:time1 and [添加日期]<=:time2 order by [添加日期] desc))");
}

}  // namespace

void RegisterSalesmanBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive) {
    Database& db = dm->mainADOC;
    const QString tag = QStringLiteral("/customers:%1").arg(customers);

    for (int days : {30, 365}) {
        const AnalysisPeriod period{WindowStart(kToday, days), DateText(kToday)};
        const QString ptag = tag + QStringLiteral("/days:%1").arg(days);

        static const char* const names[] = {"Sales", "Work", "WorkLog", "Commission"};
        for (int kind = 0; kind < 4; ++kind) {
            benchmark::RegisterBenchmark(
                qPrintable(QStringLiteral("Salesman") + QString::fromLatin1(names[kind]) + ptag),
                [&db, kind, period, keepAlive](benchmark::State& st) {
                    const bool arrearsOnly = CommissionNeedsNoArrears(db);
                    const std::function<void()> ours[] = {
                        [&] { RebuildSalesmanSales(db, period); },
                        [&] { RebuildSalesmanWork(db, period); },
                        [&] { RebuildSalesmanWorkLog(db, period); },
                        [&] { RebuildSalesmanCommission(db, period, arrearsOnly); },
                    };
                    // The set-based runs replay their own statements; the work log's
                    // select is written as one INSERT … SELECT.
                    QStringList statements;
                    QVariantMap params;
                    if (kind == 2) {
                        statements << QStringLiteral("delete from [业务员工作情况]") << bareWorkLogInsert();
                        params = PeriodParams(period);
                    } else {
                        statements = statementsOf(db, ours[kind]);
                    }
                    compare(st, ours[kind], [&] {
                        Transaction tx(db);
                        for (const QString& s : statements)
                            if (params.isEmpty()) execBare(db, s);
                            else db.execParams(s, params);
                        tx.commit();
                    });
                    st.counters["statements"] = statements.size();
                })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }

        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("BusinessSummary") + ptag),
                                     [&db, period, keepAlive](benchmark::State& st) {
                                         const QStringList statements =
                                             statementsOf(db, [&] { ComputeBusinessSummary(db, period); });
                                         compare(
                                             st, [&] { benchmark::DoNotOptimize(ComputeBusinessSummary(db, period)); },
                                             [&] {
                                                 for (const QString& s : statements) stepBare(db, s, {});
                                             });
                                         st.counters["statements"] = statements.size();
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }

    // The toolbar's overview of today: the summary window filled for one day
    // (all of ShowTodayOverview but its right check and the modal show).
    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("TodayOverview") + tag), [&db, keepAlive](benchmark::State& st) {
        static TzhcxForm* w = new TzhcxForm;
        const QString today = DateText(kToday);
        const QStringList statements = statementsOf(db, [&] { ComputeBusinessSummary(db, {today, today}); });
        compare(
            st, [&] { w->ShowFigures(today, today); },
            [&] {
                for (const QString& s : statements) stepBare(db, s, {});
            });
        st.counters["statements"] = statements.size();
    })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}
