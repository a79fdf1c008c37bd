// Times the care windows' datasets and rules against the same work done
// bare on the same file (the SQL run straight through the SQLite API, or
// the rule written as one set-based statement). Each figure reports both
// times and their ratio (ours / bare).
#include "care_bench.h"

#include "care/carerecords.h"
#include "care/lostrule.h"
#include "care/reminderrules.h"
#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"

#include <QDate>
#include <QElapsedTimer>
#include <QVariant>
#include <QVector>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <functional>

namespace {

// The clock of the generated data: its one-off reminders fall in December 2026.
const QDate kToday(2026, 12, 15);
// Year-first text with fixed widths sorts in date order, so the SQL below can compare dates as
// plain strings.
const QString kDay = QStringLiteral("yyyy-MM-dd");

// Contracts, work-schedule items and lost customers, added once to a
// generated file that lacks them: about one contract and one schedule item
// per three customers, one customer in ten lost within the last two years.
void ensureCareRows(TmervantaDMForm* dm) {
    Database& db = dm->mainADOC;
    // The contract count stands for all three kinds of rows. They are written in one transaction,
    // so the file never holds the contracts without the schedule items and lost marks, and a
    // second call adds nothing.
    if (db.scalar(QStringLiteral("select count(*) from [客户合同]")).toInt() > 0) return;
    Transaction tx(db);
    // SQLite draws random() anew for each row. Offsets of 0 to 699 days spread the contracts from
    // 2025-01-01 to 2026-12-01, so the one-year list has rows both inside and outside its window.
    db.exec(QStringLiteral(
        "insert into [客户合同] ([合同日期],[合同名称],[说明],[客户编号],[客户名称],[存放路径],[合同金额],[已结金额],[业务员],[完成情况]) "
        "select date('2025-01-01', '+' || (abs(random()) % 700) || ' days') || ' 00:00:00', '年度合同', '框架协议', [客户编号], "
        "[客户名称], '', 1000, 500, '业务员', '没有完成' from [客户信息] where abs(random()) % 3 = 0"));
    // Offsets of 0 to 599 days reach from 2025-06-01 to 2027-01-21, past the fixed today. About
    // half the items are '否', which is what the open-items figure filters on.
    db.exec(QStringLiteral(
        "insert into [客户工作日程] ([事务日期],[事务主题],[事务内容],[是否完成],[提醒对象],[业务员],[管理员]) "
        "select date('2025-06-01', '+' || (abs(random()) % 600) || ' days') || ' 09:00:00', '拜访' || [客户名称], '带样品', "
        "case when abs(random()) % 2 = 0 then '是' else '否' end, '全体人员', '业务员', '超级用户' "
        "from [客户信息] where abs(random()) % 3 = 0"));
    db.exec(QStringLiteral(
        "update [客户信息] set [状态]='流失', [客户流失日期]=date('2025-01-01', '+' || (abs(random()) % 700) || ' days') || "
        "' 00:00:00' where abs(random()) % 10 = 0"));
    tx.commit();
}

// Runs a query straight through the SQLite API, touching every value.
void bareQuery(Database& db, const char* sql, const QStringList& texts = {}) {
    // Texts are bound by position, the first to ?1, so their order must follow the numbers in the
    // SQL. The SQL must end in a null byte, because the length is passed as -1.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) != SQLITE_OK) db.fail(QStringLiteral("prepare"));
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray b = texts.at(i).toUtf8();
        // The bytes die at the end of this loop pass, before the first step, so SQLite has to take
        // its own copy.
        sqlite3_bind_text(st, i + 1, b.constData(), b.size(), SQLITE_TRANSIENT);
    }
    // Every value is read into a Qt value, as any reader that shows it must.
    QVector<QVariant> row;
    while (sqlite3_step(st) == SQLITE_ROW) {
        row.clear();
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row.push_back(qlonglong(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row.push_back(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: row.push_back(QVariant()); break;
            // Text and blobs both land here and are decoded as UTF-8 by their byte length.
            default:
                row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                sqlite3_column_bytes(st, c)));
            }
        }
        benchmark::DoNotOptimize(row.data());
    }
    sqlite3_finalize(st);
}

// Times 'ours' and 'bare' alternately, in milliseconds, with their ratio.
void compare(benchmark::State& st, const std::function<void()>& ours, const std::function<void()>& bare) {
    // Sums both sides over the library's iterations and divides at the end, so the counters are
    // means, not best times. Over 3 iterations, sums of 12 ms and 6 ms give 4, 2 and a ratio of 2.
    // The library's own time for the benchmark covers both sides together; only the counters tell
    // them apart.
    double a = 0, b = 0;
    for (auto _ : st) {
        QElapsedTimer t;
        t.start();
        ours();
        a += t.nsecsElapsed() / 1e6;
        t.restart();
        bare();
        b += t.nsecsElapsed() / 1e6;
    }
    const double n = double(st.iterations());
    st.counters["ours_ms"] = a / n;
    st.counters["bare_ms"] = b / n;
    st.counters["ratio"] = b > 0 ? a / b : 0;
}

// Brings a dataset back to a plain, freshly queried state for the next round. A filter left on by
// an earlier round is switched off, though its text is not cleared, and the parameters are set
// while the dataset is closed so that the opening query uses them.
void reopen(Dataset* ds, const QVariantMap& params = {}) {
    ds->close();
    ds->setFiltered(false);
    for (auto p = params.cbegin(); p != params.cend(); ++p) ds->setParam(p.key(), p.value());
    ds->open();
}

// The due rules as SQL, per type by substrings of [提醒格式].
QString dueTodaySql() {
    const QString d = kToday.toString(kDay);
    // Qt counts Monday as 1, which matches the 1-based position in substr. For 2026-12-15, a
    // Tuesday, type 2 needs a '1' as second character, type 3 needs '15', type 4 '1215' and type 1
    // the full date. Type 5 is due on any day.
    const int dow = kToday.dayOfWeek();
    return QStringLiteral("([提醒类型]=1 and substr([提醒格式],1,10)='%1') or ([提醒类型]=2 and substr([提醒格式],%2,1)='1') or "
                          "([提醒类型]=3 and substr([提醒格式],1,2)='%3') or ([提醒类型]=4 and substr([提醒格式],1,4)='%4') or "
                          "[提醒类型]=5")
        .arg(d)
        .arg(dow)
        .arg(kToday.toString(QStringLiteral("dd")), kToday.toString(QStringLiteral("MMdd")));
}

QString dueInSevenDaysSql() {
    QStringList days, monthDays;
    // Both ends count, so this makes eight days: '15' to '22' and '1215' to '1222' from
    // 2026-12-15. Listing the days, rather than testing a range, keeps the match right when the
    // span crosses into a new month or year.
    for (int i = 0; i <= 7; ++i) {
        days << QStringLiteral("'%1'").arg(kToday.addDays(i).toString(QStringLiteral("dd")));
        monthDays << QStringLiteral("'%1'").arg(kToday.addDays(i).toString(QStringLiteral("MMdd")));
    }
    // Type 2 is taken without reading its weekday flags, as eight days in a row meet every
    // weekday.
    return QStringLiteral("([提醒类型]=1 and substr([提醒格式],1,10) between '%1' and '%2') or [提醒类型] in (2,5) or "
                          "([提醒类型]=3 and substr([提醒格式],1,2) in (%3)) or ([提醒类型]=4 and substr([提醒格式],1,4) in (%4))")
        .arg(kToday.toString(kDay), kToday.addDays(7).toString(kDay), days.join(QLatin1Char(',')),
             monthDays.join(QLatin1Char(',')));
}

// Empties the table and refills it from [客户提醒] in one transaction, the bare counterpart of the
// rebuild rules. All arguments are spliced in as SQL text, and columns and select must list the
// same fields in the same order. The due rules are chains of "or", so a further condition joined
// with "and" would need brackets around them.
void setBasedRebuild(Database& db, const QString& table, const QString& columns, const QString& select,
                     const QString& where) {
    Transaction tx(db);
    db.exec(QStringLiteral("delete from [") + table + QStringLiteral("]"));
    db.exec(QStringLiteral("insert into [") + table + QStringLiteral("] (") + columns + QStringLiteral(") select ") +
            select + QStringLiteral(" from [客户提醒] where ") + where);
    tx.commit();
}

}  // namespace

// The rows are added at registration, before a benchmark runs and outside the timings. The
// registered functions keep the bare dm pointer, so the data module must live until the benchmarks
// have run.
void registerCareFor(int n, TmervantaDMForm* dm) {
    ensureCareRows(dm);
    const QString tag = QStringLiteral("/customers:%1").arg(n);
    // The tag is captured by reference but read only during the call, while the function passed in
    // is kept and run later. Such a function must therefore hold copies of this function's locals,
    // not references.
    auto add = [&](const char* name, std::function<void(benchmark::State&)> fn) {
        benchmark::RegisterBenchmark(qPrintable(QString::fromLatin1(name) + tag), fn)->Unit(benchmark::kMillisecond);
    };

    add("RebuildTodayReminders", [dm](benchmark::State& st) {
        const QString all = QStringLiteral("[编号],[客户编号],[客户名称],[提醒时间],[提醒内容]");
        compare(st, [dm] { RebuildTodayReminders(dm, kToday); },
                [dm, all] { setBasedRebuild(dm->mainADOC, QStringLiteral("今日提醒"), all, all, dueTodaySql()); });
        st.counters["rows"] = dm->ADODS_jrtx->recordCount();
    });
    add("RebuildTempRemindersSevenDays", [dm](benchmark::State& st) {
        const QString all = QStringLiteral("[编号],[提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[添加日期],[提醒类型],"
                                           "[提醒对象],[电话],[管理员]");
        // The rule takes its due test as a function and applies the seven-day one here; the bare
        // side states the same test in its where clause.
        compare(st, [dm] { RebuildTempReminders(dm, IsReminderDueInSevenDays, kToday); },
                [dm, all] { setBasedRebuild(dm->mainADOC, QStringLiteral("临时客户提醒"), all, all, dueInSevenDaysSql()); });
        st.counters["rows"] = dm->ADODS_tmpkhtx->recordCount();
        st.counters["reminders"] = dm->mainADOC.scalar(QStringLiteral("select count(*) from [客户提醒]")).toDouble();
    });
    add("ApplyLostCustomerRule", [dm](benchmark::State& st) {
        // Each round is taken back, so every round marks the same customers.
        compare(st,
                [dm] {
                    // Nothing commits this transaction, nor the one on the bare side, so the marks
                    // are undone when the scope ends. That undo falls inside the measured time of
                    // both sides.
                    Transaction tx(dm->mainADOC);
                    ApplyLostCustomerRule(dm, 30, kToday);
                },
                [dm] {
                    Transaction tx(dm->mainADOC);
                    // The limit is the end of the day 30 days back, 2026-11-15 23:59:59, so a last
                    // contact at any hour of that day counts. Customers already marked keep their
                    // earlier loss date, and a null date or status matches neither comparison.
                    dm->mainADOC.execParams(QStringLiteral("update [客户信息] set [客户流失日期]=:lsrq,[状态]=:zt1 where [最后联系日期]<=:lxrq and "
                                                 "[状态]<>:zt2"),
                                  {{QStringLiteral("lsrq"), kToday.toString(kDay) + QStringLiteral(" 00:00:00")},
                                   {QStringLiteral("zt1"), QStringLiteral("流失")},
                                   {QStringLiteral("zt2"), QStringLiteral("流失")},
                                   {QStringLiteral("lxrq"), kToday.addDays(-30).toString(kDay) + QStringLiteral(" 23:59:59")}});
                });
    });
    add("ReminderManagerAll", [dm](benchmark::State& st) {
        compare(st, [dm] { reopen(dm->ADODS_khtx); }, [dm] { bareQuery(dm->mainADOC, "select * from [客户提醒]"); });
        st.counters["rows"] = dm->ADODS_khtx->recordCount();
    });
    const QString yearAgo = kToday.addDays(-365).toString(kDay);
    const QString today = kToday.toString(kDay);
    add("LostListOneYear", [dm, yearAgo, today](benchmark::State& st) {
        compare(st,
                [dm, yearAgo, today] {
                    reopen(dm->ADOQ_lskh, {{QStringLiteral("time1"), yearAgo},
                                           {QStringLiteral("time2"), today},
                                           {QStringLiteral("zt"), QStringLiteral("流失")}});
                },
                [dm, yearAgo, today] {
                    // The named parameters become numbered ones because bareQuery binds by
                    // position; a name used twice still gets one value. The replacement is plain
                    // text, so it would also change a longer name that starts the same way. The
                    // converted bytes live until the call returns.
                    bareQuery(dm->mainADOC, dm->ADOQ_lskh->sql().replace(QStringLiteral(":time1"), QStringLiteral("?1"))
                                      .replace(QStringLiteral(":time2"), QStringLiteral("?2"))
                                      .replace(QStringLiteral(":zt"), QStringLiteral("?3")).toUtf8().constData(),
                              {yearAgo, today, QStringLiteral("流失")});
                });
        st.counters["rows"] = dm->ADOQ_lskh->recordCount();
    });
    add("StalledFilter30Days", [dm](benchmark::State& st) {
        const QString day = kToday.addDays(-30).toString(kDay);
        compare(st,
                [dm] {
                    Dataset* ds = dm->ADODS_tdkh;
                    reopen(ds);
                    // The filter goes on after the reopen, which switches filtering off. The
                    // dataset thus fetches its list first and narrows it afterwards, whereas the
                    // bare query lets SQLite narrow it in the where clause.
                    ds->setFilter(StalledFilter(30, kToday));
                    ds->setFiltered(true);
                },
                [dm, day] {
                    // The two dates are compared as text against limits of different length. For
                    // 2026-11-15 a contact stamped exactly midnight still passes, while a sale
                    // passes with the bare date but not with a time after it, since the longer
                    // string sorts higher.
                    bareQuery(dm->mainADOC,
                              "select [加入日期],[客户编号],[客户名称],[状态] as [客户状态],[类型] as [客户类型],[客户阶段],[应收金额] as "
                              "[销售额],[欠款金额] as [欠款额],[最后联系日期],[最后销售日期],[业务员] from [客户信息] where "
                              "[最后联系日期]<=?1 and [最后销售日期]<=?2 order by [最后联系日期] DESC",
                              {day + QStringLiteral(" 00:00:00"), day});
                });
        st.counters["rows"] = dm->ADODS_tdkh->recordCount();
    });
    add("StalledFilterSecondChange", [dm](benchmark::State& st) {
        // The day count changes on the open list: a new filter, no new query.
        Dataset* ds = dm->ADODS_tdkh;
        // Opening the list here, outside the timed functions, leaves only the filter change to be
        // measured on our side. The bare side runs a whole query each round, with the 60-day date,
        // 2026-10-16.
        reopen(ds);
        const QString day = kToday.addDays(-60).toString(kDay);
        int days = 30;
        compare(st,
                [ds, &days] {
                    // Flipping between the two counts gives every round a filter that differs from
                    // the last: 60 first, then 30. The count is held by reference so that it
                    // carries over from round to round.
                    days = days == 30 ? 60 : 30;
                    ds->setFiltered(false);
                    ds->setFilter(StalledFilter(days, kToday));
                    ds->setFiltered(true);
                },
                [dm, day] {
                    bareQuery(dm->mainADOC,
                              "select [加入日期],[客户编号],[客户名称],[状态] as [客户状态],[类型] as [客户类型],[客户阶段],[应收金额] as "
                              "[销售额],[欠款金额] as [欠款额],[最后联系日期],[最后销售日期],[业务员] from [客户信息] where "
                              "[最后联系日期]<=?1 and [最后销售日期]<=?2 order by [最后联系日期] DESC",
                              {day + QStringLiteral(" 00:00:00"), day});
                });
    });
    // Registers a figure for a dataset whose query takes just time1 and time2. The inner functions
    // copy the dates and the dataset pointer, since they run after this call has returned. The
    // bare side takes its SQL from the dataset itself, so both sides keep to one query text.
    auto dated = [&](const char* name, Dataset* ds, const QString& yearAgo, const QString& today) {
        add(name, [dm, ds, yearAgo, today](benchmark::State& st) {
            compare(st, [ds, yearAgo, today] { reopen(ds, {{QStringLiteral("time1"), yearAgo}, {QStringLiteral("time2"), today}}); },
                    [dm, ds, yearAgo, today] {
                        bareQuery(dm->mainADOC, ds->sql().replace(QStringLiteral(":time1"), QStringLiteral("?1"))
                                          .replace(QStringLiteral(":time2"), QStringLiteral("?2")).toUtf8().constData(),
                                  {yearAgo, today});
                    });
            st.counters["rows"] = ds->recordCount();
        });
    };
    dated("ContractListOneYear", dm->ADOQ_khht, yearAgo, today);
    // The generated customers joined from 2019 to mid-2025: the stage list
    // takes the last whole year of joins.
    dated("StageListOneYear", dm->ADOQ_khjd, QStringLiteral("2024-07-01"), QStringLiteral("2025-06-30"));
    add("ScheduleOpenItems", [dm](benchmark::State& st) {
        compare(st,
                [dm] {
                    // The open items are picked by a filter on the full schedule, against a where
                    // clause on the bare side. With rows from ensureCareRows, about one item per
                    // six customers is left: a third have an item and half of those are open.
                    Dataset* ds = dm->ADODS_khgzrc;
                    reopen(ds);
                    ds->setFilter(QStringLiteral("[是否完成]='否'"));
                    ds->setFiltered(true);
                },
                [dm] { bareQuery(dm->mainADOC, "select * from [客户工作日程] where [是否完成]='否' order by [事务日期] DESC"); });
        st.counters["rows"] = dm->ADODS_khgzrc->recordCount();
    });
}
