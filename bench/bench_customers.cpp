// Times of the customer list with its grid shown, the switch of the
// customer page to another customer, and the three customer searches,
// against the bare SQL of the same rows or counts.
#include "bench_customers.h"

#include "benchsupport.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "customers/customerrecords.h"
#include "customers/khzlgl.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/filter.h"
#include "platform/grid.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

// Bytes the allocator hands out now, in MiB.
double heapMiB() {
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0);
}

// The bytes of the values a statement returns: texts by their length,
// other values as 8, what a list holds at the least.
qint64 rawBytes(Database& db, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        db.fail(QStringLiteral("bench"));
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            bytes += sqlite3_column_type(st, i) == SQLITE_TEXT ? sqlite3_column_bytes(st, i) : 8;
    sqlite3_finalize(st);
    return bytes;
}

// A text that the generated addresses contain now and then.
const QString kText = QStringLiteral("人民路12");
constexpr int kPicks = 20;

const QStringList kListColumns = {QStringLiteral("客户编号"), QStringLiteral("客户名称"),   QStringLiteral("电话"),
                                  QStringLiteral("详细地址"), QStringLiteral("主联系人"), QStringLiteral("联系人手机")};
const QStringList kPageColumns = {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                  QStringLiteral("详细地址"), QStringLiteral("客户来源"), QStringLiteral("客户阶段"),
                                  QStringLiteral("类型")};

// The same search as SQL: one LIKE term per column over the whole table.
QString countLike(const QStringList& columns, const QString& text) {
    QStringList terms;
    for (const QString& c : columns) terms << QStringLiteral("[%1] like '%%2%'").arg(c, text);
    return QStringLiteral("select count(*) from [客户信息] where ") + terms.join(QStringLiteral(" or "));
}

// The windows the figures need, made once per database.
struct Windows {
    std::unique_ptr<TmainForm> main;
    std::unique_ptr<TkhzlglForm> list;
    void install(TmervantaDMForm* dm) const {
        mervantaDMForm = dm;
        mainForm = main.get();
        khzlglForm = list.get();
    }
};

}  // namespace

void RegisterCustomerBenchmarks(int customers, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive) {
    mervantaDMForm = dm;
    auto w = std::make_shared<Windows>();
    w->main = std::make_unique<TmainForm>();
    w->list = std::make_unique<TkhzlglForm>();
    Database& db = dm->mainADOC;
    const QString tag = QStringLiteral("/customers:%1").arg(customers);

    // The customer numbers the page switches between, the same for both sides.
    auto picks = std::make_shared<QStringList>();
    {
        Dataset* q = dm->ADODS_list;
        q->close();
        q->setSql(QStringLiteral("select [客户编号] from [客户信息]"));
        q->open();
        std::mt19937 rng(11);
        for (int i = 0; i < kPicks && q->recordCount() > 0; ++i)
            *picks << q->valueAt(int(rng() % unsigned(q->recordCount())), 0).toString();
        q->close();
    }

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("ReloadCustomerList") + tag), [dm, &db, w, keepAlive](benchmark::State& st) {
        w->install(dm);
        // The management window shown, so each reload also paints its grid.
        w->list->resize(1000, 700);
        w->list->show();
        QApplication::processEvents();
        compare(
            st,
            [&] {
                ReloadCustomerList(dm);
                QApplication::processEvents();
            },
            [&] { stepBare(db, CustomerListSql(), {}); });
        Dataset* list = dm->ADODS_khxx;
        list->close();
        const double before = heapMiB();
        list->open();
        st.counters["list_MiB"] = heapMiB() - before;
        st.counters["raw_MiB"] = double(rawBytes(db, CustomerListSql())) / (1024.0 * 1024.0);
        st.counters["rows"] = list->recordCount();
        w->list->hide();
        list->close();
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("SelectHubCustomer") + tag), [dm, &db, w, picks, keepAlive](benchmark::State& st) {
        w->install(dm);
        QStringList bare = {dm->ADOQ_khbhxx->sql()};
        for (Dataset* q : {dm->ADOQ_khlxfkmain, dm->ADOQ_khsjxx, dm->ADOQ_khlxr, dm->ADOQ_khxsxxmain, dm->ADOQ_khtxmain,
                           dm->ADOQ_khhtmain, dm->ADOQ_khwhfy, dm->ADOQ_khdhsp})
            bare << q->sql();
        compare(
            st, [&] { for (const QString& no : *picks) w->main->SelectHubCustomer(no); },
            [&] {
                for (const QString& no : *picks)
                    for (const QString& sql : bare) stepBare(db, sql, {{QStringLiteral("khbh"), no}});
            });
        st.counters["customers"] = picks->size();
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("SearchCustomerList6") + tag), [dm, &db, w, keepAlive](benchmark::State& st) {
        w->install(dm);
        ReloadCustomerList(dm);
        Dataset* list = dm->ADODS_khxx;
        w->list->Edit1->setText(kText);
        compare(
            st,
            [&] {
                w->list->SpeedButton9Click();
                benchmark::DoNotOptimize(list->recordCount());
                list->setFilter(QString());  // a new text each round: nothing cached
            },
            [&] { stepBare(db, countLike(kListColumns, kText), {}); });
        list->setFiltered(false);
        list->close();
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("FilterCustomerList7") + tag), [dm, &db, w, keepAlive](benchmark::State& st) {
        w->install(dm);
        Dataset* pick = dm->ADODS_khcx;
        if (!pick->active()) pick->open();
        compare(
            st,
            [&] {
                w->main->FilterCustomerList(kText);
                benchmark::DoNotOptimize(pick->recordCount());
                pick->setFilter(QString());
            },
            [&] { stepBare(db, countLike(kPageColumns, kText), {}); });
        pick->setFiltered(false);
        pick->close();
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("PickListKeystroke") + tag), [dm, &db, w, keepAlive](benchmark::State& st) {
        w->install(dm);
        w->main->SpeedButton2Click();  // the pick list open on the whole list
        Dataset* pick = dm->ADODS_khcx;
        int reads = 0;
        const auto counting = QObject::connect(pick, &Dataset::opened, [&reads] { ++reads; });
        int k = 0;
        compare(
            st,
            [&] {
                // A keystroke: the box's text changes by its last character.
                w->main->Edit2->setText(kText.left(kText.size() - 1) + QString::number(2 + (k++ % 2)));
                benchmark::DoNotOptimize(pick->recordCount());
            },
            [&] { stepBare(db, countLike(kPageColumns, kText), {}); });
        QObject::disconnect(counting);
        st.counters["reopens"] = reads;  // a keystroke never reads the database
        w->main->BitBtn2Click();
    })->Unit(benchmark::kMillisecond);
}
