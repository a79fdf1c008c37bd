// Sales and products: saving a 50-line sale on the generated shop, editing
// one on a database of products, the product
// picker's opening and search keystroke, the product list and the category
// tree, each against the bare statements it cannot beat (ratio = ours ÷ baseline).
#include "bench_sales.h"
#include "figures.h"

#include "core/dbsetup.h"
#include "core/mervantadm.h"
#include "platform/appsettings.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "sales/categorytree.h"
#include "sales/productrules.h"
#include "sales/salessave.h"
#include "sales/spgl.h"
#include "sales/spxsxx.h"
#include "sales/spxsxxs.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QAbstractItemModel>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <cstdio>
#include <memory>
#include <random>
#include <sqlcipher/sqlite3.h>

namespace {

const QString kKey = QStringLiteral("qm35xv91pbsn");
using Clock = std::chrono::steady_clock;

// A steady clock doesn't jump when the system time is set, and the double milliseconds keep the
// fraction that short runs consist of.
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Runs 'f' n times and gives the mean in milliseconds.
template <class F>
double meanMs(int n, F&& f) {
    // One clock reading spans all n calls, so the mean also carries the loop's own small cost. n
    // must be above zero because the total is divided by it.
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) f();
    return msSince(t0) / n;
}

// The narrow literals passed here hold Chinese table and column names, so they are decoded as
// UTF-8 rather than Latin-1.
void execAll(Database& db, const char* sql) { db.exec(QString::fromUtf8(sql)); }

// Steps every row of a statement without building anything.
void stepBare(Database& db, const QString& sql) {
    // The UTF-8 copy in 'text' has to stay alive through the prepare call, which reads up to the
    // terminating zero because the length is given as -1.
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle(), text.constData(), -1, &st, nullptr) != SQLITE_OK) db.fail(QStringLiteral("bench"));
    while (sqlite3_step(st) == SQLITE_ROW) {
        // SQLite decodes a column when it is asked for, so every column is fetched as text.
        // Without this the baseline would leave out the cost of reading the values, and
        // DoNotOptimize keeps the otherwise unused results from being dropped.
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    }
    // The statement is released before returning; one left open could hold its read lock and
    // hinder later writes or closing the connection.
    sqlite3_finalize(st);
}

// What a built tree holds, walked through its model: its nodes, the nodes
// with children, and how many of those are expanded.
struct TreeCount {
    int nodes = 0, parents = 0, parentsExpanded = 0;
};
// Depth-first sum over the children of 'parent', which itself is not counted; an invalid index
// therefore counts the whole tree. A top node with two leaves gives nodes 3, parents 1, and
// parentsExpanded 1 if the view shows it open. Leaves add nothing to the expanded count, so
// parentsExpanded equals parents exactly when the tree is fully open.
TreeCount countTree(const QTreeView& tree, const QModelIndex& parent) {
    TreeCount c;
    const QAbstractItemModel& model = *tree.model();
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex node = model.index(r, 0, parent);
        const TreeCount below = countTree(tree, node);
        c.nodes += 1 + below.nodes;
        c.parents += below.parents + (model.rowCount(node) > 0);
        c.parentsExpanded += below.parentsExpanded + (model.rowCount(node) > 0 && tree.isExpanded(node));
    }
    return c;
}

// The datasets' loading alone, opened and closed with no window on them:
// what of a figure is the platform's row loading rather than the window's.
double loadMs(int n, std::initializer_list<Dataset*> sets) {
    // Each of the n rounds opens and closes all the given sets, so the result is the time for the
    // group, not for one set. Closing inside the loop makes the next open() load again.
    return meanMs(n, [&] {
        for (Dataset* ds : sets) {
            ds->open();
            ds->close();
        }
    });
}

// generate() picks from this list with a literal modulo of 15, so adding or removing an entry
// means changing that number too.
const char* const kSyllables[] = {"电", "视", "机", "冰", "箱", "洗", "衣", "空", "调", "手", "表", "书", "桌", "椅", "灯"};

// Products with generated Chinese names and their short codes, 'categories'
// nested categories (each under one made before it), one customer.
void generate(const QString& path, int products, int categories) {
    // The file is created first and then opened through a local Database of its own, which is gone
    // before SalesSession connects the data module to the same path.
    createDatabase(path, kKey, QStringLiteral("bench-password"));
    Database db;
    db.open(path, kKey);
    // The fixed seed makes the data repeatable: the same two counts give the same names and
    // categories on every machine. Any added or removed rng() call shifts everything generated
    // after it.
    std::mt19937 rng(4711);
    Transaction tx(db);
    // The first ten categories are roots with parent 0. From the eleventh on, the parent is drawn
    // from the numbers already used: for c = 11 the remainder is 0 to 9 and the parent 1 to 10. A
    // parent is thus always smaller than its child, which rules out cycles.
    for (int c = 1; c <= categories; ++c)
        db.execParams(QStringLiteral("insert into [商品类型] ([编号],[商品类型],[父结点]) values(:i,:n,:p)"),
                      {{QStringLiteral("i"), c}, {QStringLiteral("n"), QStringLiteral("类别%1").arg(c)},
                       {QStringLiteral("p"), c <= 10 ? 0 : int(rng() % unsigned(c - 1)) + 1}});
    // The products go in through one prepared statement that is bound and reset for each row, so
    // the insert is parsed once however many products are asked for.
    sqlite3_stmt* st = nullptr;
    const QByteArray ins = QStringLiteral(
        "insert into [商品信息] ([类别编号],[商品编号],[商品名称],[商品类型],[规格型号],[单位],[库存量],[成本价],[预设单价],"
        "[备注],[使用数量],[拼音简码],[商品提成]) values (?,?,?,'类别','标准','个',1000,5,9,'',1,?,0)").toUtf8();
    sqlite3_prepare_v2(db.handle(), ins.constData(), -1, &st, nullptr);
    for (int p = 0; p < products; ++p) {
        QString name;
        // The bound is drawn anew before each pass, so a name gets three to five syllables: k = 0
        // to 2 always pass, k = 3 passes on a remainder of 1 or 2, k = 4 on 2 alone, and k = 5
        // never.
        for (int k = 0; k < 3 + int(rng() % 3); ++k) name += QString::fromUtf8(kSyllables[rng() % 15]);
        // The running number makes every name different even when the same syllables are drawn.
        name += QString::number(p);
        // Six digits with leading zeros, so product 7 becomes SP000007. productsOnlyNo() builds
        // its numbers in the same form and has to follow any change here.
        const QByteArray no = QStringLiteral("SP%1").arg(p, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray nm = name.toUtf8();
        const QByteArray code = ShortCode(name).trimmed().toUtf8();
        // With no categories the product gets 0, which also avoids a remainder by zero.
        sqlite3_bind_int(st, 1, categories > 0 ? 1 + int(rng() % unsigned(categories)) : 0);
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the byte arrays may go at the end of
        // each pass.
        sqlite3_bind_text(st, 2, no.constData(), no.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, nm.constData(), nm.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, code.constData(), code.size(), SQLITE_TRANSIENT);
        sqlite3_step(st);
        // The reset readies the statement for another step. It leaves the old bindings in place,
        // which does no harm because all four are bound again for the next product.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    execAll(db, "insert into [客户信息] ([客户编号],[客户名称],[消费总额],[应收金额],[实收金额],[优惠金额],[欠款金额],[客户积分]) "
                "values('K1','基准客户',0,0,0,0,0,0)");
    tx.commit();
}

struct SalesSession {
    // Generates the database on first use and afterwards opens the one found on disk. The folder
    // name carries just the two counts, so a change to generate() has no effect on a folder that
    // already exists until that folder is removed.
    SalesSession(int products, int categories) {
        // Kept beside the other generated databases: $QELVO_BENCH_DIR, else the temporary folder.
        const QString dir = qEnvironmentVariable("QELVO_BENCH_DIR");
        const QString folder = (dir.isEmpty() ? QDir::temp() : QDir(dir))
                                   .filePath(QStringLiteral("qelvo_bench_sales_%1_%2").arg(products).arg(categories));
        const QString db = QDir(folder).filePath(QStringLiteral("data/client.qxd"));
        if (!QFileInfo::exists(db)) {
            QDir().mkpath(QDir(folder).filePath(QStringLiteral("data")));
            std::fprintf(stderr, "generating %d products, %d categories into %s ...\n", products, categories, qPrintable(db));
            generate(db, products, categories);
        }
        // connectDatabase() is given no path, so the program folder is set before the data module
        // is made and connected. The setting is shared: with two sessions, the one built last
        // decides it.
        appsettings::setProgramFolder(folder);
        dm = std::make_unique<TmervantaDMForm>();
        dm->connectDatabase();
    }
    std::unique_ptr<TmervantaDMForm> dm;
};

// The windows read the one data module; a benchmark lends them its own
// and gives the previous one back.
struct LendDataModule {
    // The old pointer is saved in the initialiser, before the body overwrites it. Benchmarks
    // declare this object ahead of their windows, so the windows are destroyed while the data
    // module is still lent.
    explicit LendDataModule(TmervantaDMForm* dm) : before(mervantaDMForm) { mervantaDMForm = dm; }
    ~LendDataModule() { mervantaDMForm = before; }
    TmervantaDMForm* before;
};

// SQLite's commit hook, with 'n' pointing to an int counter. Returning 0 lets the commit go on;
// any other value would turn it into a rollback.
int commitCounter(void* n) {
    ++*static_cast<int*>(n);
    return 0;
}

// 50 lines of 'productNo(i)' for 'customer'.
SalesDocument fiftyLines(const QString& customer, const QString& customerName, const std::function<QString(int)>& productNo) {
    SalesDocument d;
    d.customerNo = customer;
    d.customerName = customerName;
    d.salesman = QStringLiteral("张三");
    d.operatorName = QStringLiteral("超级用户");
    d.pointsOn = true;
    d.pointsRate = 10;
    d.now = QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0));
    // Each line is 2 × 9 = 18, so the 50 lines come to 900, paid in full. setBasedSave() and
    // fillWorkingTable() have these amounts written into their SQL and must change together with
    // them.
    for (int i = 0; i < 50; ++i) {
        SaleLine l;
        l.serial = i + 1;
        l.productNo = productNo(i);
        l.name = QStringLiteral("商品");
        l.price = 9;
        l.quantity = 2;
        l.total = 18;
        d.lines << l;
        d.receivable += l.total;
    }
    d.received = d.receivable;
    return d;
}

// The same writes as set-based statements: log, lines from the working
// table, one stock update, header and customer.
void setBasedSave(Database& db, const QString& number, bool reverseFirst, const QString& customer = QStringLiteral("K1")) {
    Transaction tx(db);
    const QVariantMap p{{QStringLiteral("n"), number}, {QStringLiteral("k"), customer}};
    if (reverseFirst) {
        // Stock is given back from the saved lines, so this has to run before the delete that
        // removes them.
        db.execParams(QStringLiteral("update [商品信息] set [库存量]=[库存量]+(select sum([数量]) from [客户销售明细] d where "
                                     "d.[商品编号]=[商品信息].[商品编号] and d.[销售单号]=:n) where [商品编号] in "
                                     "(select [商品编号] from [客户销售明细] where [销售单号]=:n)"),
                      p);
        db.execParams(QStringLiteral("delete from [客户销售明细] where [销售单号]=:n"), p);
        db.execParams(QStringLiteral("delete from [客户销售信息] where [销售单号]=:n and [应收金额]<>0"), p);
    } else {
        // Only a new sale adds its number to the log; an edit keeps the number it already has.
        db.execParams(QStringLiteral("insert into [销售单号] values('2030-01-01 00:00:00',:n)"), p);
    }
    db.execParams(QStringLiteral("insert into [客户销售明细] select :n,[商品编号],[商品名称],[单位],[规格型号],[单价],[数量],[总额] "
                                 "from [临时销售单]"),
                  p);
    // The where clause limits the update to products in the sale. For any other product the sum
    // would be null and would wipe out its stock figure.
    db.exec(QStringLiteral("update [商品信息] set [库存量]=[库存量]-(select sum([数量]) from [临时销售单] t where "
                           "t.[商品编号]=[商品信息].[商品编号]) where [商品编号] in (select [商品编号] from [临时销售单])"));
    db.execParams(QStringLiteral("insert into [客户销售信息] ([客户编号],[销售日期],[销售单号],[应收金额],[实收金额]) "
                                 "values(:k,'2030-01-01 00:00:00',:n,900,900)"),
                  p);
    db.execParams(QStringLiteral("update [客户信息] set [消费总额]=[消费总额]+900,[应收金额]=[应收金额]+900 where [客户编号]=:k"), p);
    tx.commit();
}

// Expects the 50 lines' fixed price, quantity and total, and takes just the serial and product
// number from the document. Emptying the table first keeps lines of an earlier sale out of the
// set-based statements.
void fillWorkingTable(Database& db, const SalesDocument& d) {
    db.exec(QStringLiteral("delete from [临时销售单]"));
    for (const SaleLine& l : d.lines)
        db.execParams(QStringLiteral("insert into [临时销售单] values(:s,:p,'商品','个','标准',9,2,18)"),
                      {{QStringLiteral("s"), l.serial}, {QStringLiteral("p"), l.productNo}});
}

QString productsOnlyNo(int i) { return QStringLiteral("SP%1").arg(i * 7, 6, 10, QLatin1Char('0')); }

}  // namespace

// 'keepAlive' is not read; captured in the first callback, it keeps its object alive for as long
// as that callback exists.
void RegisterShopSaleBenchmarks(int n, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive) {
    // On the generated shop, whose number logs hold every document's number:
    // each round a sale of 50 of its products on a date of its own far after
    // the generated years, beside the same writes set-based; the rows go
    // after the last round (stock and the customer's totals keep the drift).
    auto round = std::make_shared<int>(0);
    auto document = [dm] {
        Database& db = dm->mainADOC;
        const QString customer = db.scalar(QStringLiteral("select min([客户编号]) from [客户信息]")).toString();
        // The generated shop numbers its products with five digits, not six, and the sale takes
        // every fourth one, from SP00000 to SP00196.
        return fiftyLines(customer, QStringLiteral("基准客户"),
                          [](int i) { return QStringLiteral("SP%1").arg(i * 4, 5, 10, QLatin1Char('0')); });
    };
    addFigure(
        QStringLiteral("SaveSale50Lines"), n,
        [dm, round, document, keepAlive] {
            SalesDocument d = document();
            // The shared counter moves on with each save, giving 2080-01-01, then 2080-01-02 and
            // so on. The baseline puts the same counter into its own document number.
            d.dateText = QDate(2080, 1, 1).addDays((*round)++).toString(QStringLiteral("yyyy-MM-dd"));
            return timeMs([&] { benchmark::DoNotOptimize(SaveSalesDocument(dm, d, 0)); });
        },
        [dm, round, document] {
            Database& db = dm->mainADOC;
            const SalesDocument d = document();
            fillWorkingTable(db, d);
            // The working table is filled before the clock starts and emptied after it stops, so
            // only the set-based transaction is measured.
            const double ms = timeMs([&] { setBasedSave(db, QStringLiteral("XS2080BASE%1").arg(*round), false, d.customerNo); });
            db.exec(QStringLiteral("delete from [临时销售单]"));
            return ms;
        },
        5, [dm] {
            Database& db = dm->mainADOC;
            // The pattern also covers the baseline's numbers, such as XS2080BASE3, so one pass
            // clears the rows of both sides.
            for (const char* table : {"客户销售明细", "客户销售信息", "销售单号"})
                db.exec(QStringLiteral("delete from [%1] where [销售单号] like 'XS208%'").arg(QString::fromUtf8(table)));
            return Counters{{"lines", 50}};
        });
}

void RegisterSalesBenchmarks(int products) {
    // The session is built at registration, so a missing database is generated even if a filter
    // then skips these benchmarks. The callbacks share ownership, which keeps the connection open
    // after this function returns.
    auto session = std::make_shared<SalesSession>(products, 500);
    const QString tag = QStringLiteral("/products:%1").arg(products);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("EditSale50Lines") + tag), [session](benchmark::State& st) {
        Database& db = session->dm->mainADOC;
        SalesDocument d = fiftyLines(QStringLiteral("K1"), QStringLiteral("基准客户"), productsOnlyNo);
        fillWorkingTable(db, d);
        // A first plain save gives the repeated ones something to reverse: each baseline round
        // restores the stock, deletes the lines and header, and writes them again under the same
        // number.
        setBasedSave(db, QStringLiteral("BASEEDIT"), false);
        const double baseline = meanMs(20, [&] { setBasedSave(db, QStringLiteral("BASEEDIT"), true); });
        d.dateText = QStringLiteral("2000-01-01");
        const SalesSaveOutcome first = SaveSalesDocument(session->dm.get(), d, 0);
        // From here the document refers to the sale just saved, through its number and points. Old
        // and new amounts are equal, so every iteration saves the same edit again.
        d.addMode = false;
        d.number = first.number;
        d.oldReceivable = d.receivable;
        d.oldReceived = d.received;
        d.oldPoints = first.points;
        int commits = 0;
        // Installed after the first save, so the count covers the measured edits alone.
        sqlite3_commit_hook(db.handle(), commitCounter, &commits);
        int saves = 0;
        const auto t0 = Clock::now();
        for (auto _ : st) {
            benchmark::DoNotOptimize(SaveSalesDocument(session->dm.get(), d, 0));
            ++saves;
        }
        const double ours = msSince(t0) / std::max(1, saves);
        // The hook must come off here because it points at the local 'commits'; a later commit on
        // this connection would write through a dangling pointer.
        sqlite3_commit_hook(db.handle(), nullptr, nullptr);
        st.counters["baseline_ms"] = baseline;
        st.counters["ours_ms"] = ours;
        st.counters["ratio"] = ours / baseline;
        st.counters["commits_per_save"] = double(commits) / std::max(1, saves);
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("PickerOpen") + tag), [session](benchmark::State& st) {
        TmervantaDMForm* dm = session->dm.get();
        LendDataModule lend(dm);
        Database& db = dm->mainADOC;
        const double load = loadMs(5, {dm->ADODS_splx, dm->ADODS_spqd, dm->ADODS_splb});
        auto line = std::make_unique<TspxsxxsForm>();
        // The windows are owned by the local pointers, while the globals merely refer to them.
        // Both globals are cleared at the end, before the windows are destroyed.
        spxsxxsForm = line.get();
        auto picker = std::make_unique<TspxsxxForm>();
        spxsxxForm = picker.get();
        // Each opening is paired with a bare run of its three SELECTs, so
        // that both see the machine alike: measured apart, the baseline
        // swung by half between runs.
        int opens = 0;
        double ours = 0, baseline = 0;
        for (auto _ : st) {
            // This bare run lies inside the benchmark loop, so the library's own time column
            // covers both halves. The separate sums behind ours_ms and baseline_ms are the figures
            // to compare.
            baseline += timeMs([&] {
                for (Dataset* ds : {dm->ADODS_splx, dm->ADODS_spqd, dm->ADODS_splb}) stepBare(db, ds->sql());
            });
            ours += timeMs([&] { picker->Prepare(QStringLiteral("K1")); });
            ++opens;
        }
        ours /= std::max(1, opens);
        baseline /= std::max(1, opens);
        st.counters["baseline_ms"] = baseline;
        st.counters["ours_ms"] = ours;
        st.counters["ratio"] = ours / baseline;
        st.counters["load_ms"] = load;
        st.counters["rows"] = dm->ADODS_spqd->recordCount();

        // One keystroke searches both lists; the baseline counts the same terms twice in SQL.
        const QString terms = QStringLiteral("[商品编号] like '%1' or [商品名称] like '%1' or [拼音简码] like '%1'");
        const QStringList texts = {QStringLiteral("电视"), QStringLiteral("DSJ"), QStringLiteral("SP0012"), QStringLiteral("箱1")};
        int t = 0;
        const double countBaseline = meanMs(20, [&] {
            // One arg() call fills all three %1 places. SP0012, for example, becomes %SP0012%,
            // which finds the product numbers SP001200 to SP001299.
            const QString like = QStringLiteral("%") + texts[t++ % texts.size()] + QStringLiteral("%");
            for (int k = 0; k < 2; ++k)
                db.scalar(QStringLiteral("select count(*) from [商品信息] where ") + terms.arg(like));
        });
        // Starting again at the first text gives both sides the same sequence, each text five
        // times in 20 runs. Neighbouring texts differ, which matters because a line edit signals a
        // change only when its text really changes.
        t = 0;
        const double keystroke = meanMs(20, [&] { picker->Edit1->setText(texts[t++ % texts.size()]); });
        st.counters["search_baseline_ms"] = countBaseline;
        st.counters["search_ms"] = keystroke;
        st.counters["search_ratio"] = keystroke / countBaseline;
        picker->FormClose();
        spxsxxForm = nullptr;
        spxsxxsForm = nullptr;
    })->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("ProductList") + tag), [session](benchmark::State& st) {
        TmervantaDMForm* dm = session->dm.get();
        LendDataModule lend(dm);
        const double baseline = meanMs(5, [&] { stepBare(dm->mainADOC, dm->ADODS_spxx->sql()); });
        const double load = loadMs(5, {dm->ADODS_spxx});
        auto list = std::make_unique<TspglForm>();
        int opens = 0;
        const auto t0 = Clock::now();
        for (auto _ : st) {
            list->ReopenProducts();
            ++opens;
        }
        const double ours = msSince(t0) / std::max(1, opens);
        st.counters["baseline_ms"] = baseline;
        st.counters["ours_ms"] = ours;
        st.counters["ratio"] = ours / baseline;
        st.counters["load_ms"] = load;
        dm->ADODS_spxx->close();
    })->Unit(benchmark::kMillisecond);

    // A database of its own without products, so the tree is measured on 2,000 categories whatever
    // product count was asked for.
    auto trees = std::make_shared<SalesSession>(0, 2000);
    benchmark::RegisterBenchmark("BuildCategoryTree/categories:2000", [trees](benchmark::State& st) {
        TmervantaDMForm* dm = trees->dm.get();
        LendDataModule lend(dm);
        const double baseline = meanMs(10, [&] { stepBare(dm->mainADOC, dm->ADODS_splx->sql()); });
        // The set opened and closed for comparison: the tree itself steps
        // the rows once (Dataset::scan) and keeps none in the set.
        const double load = loadMs(10, {dm->ADODS_splx});
        // Made without a parent widget, so the unique_ptr is its sole owner.
        std::unique_ptr<QTreeView> tree(NewCategoryTree(nullptr));
        int builds = 0;
        const auto t0 = Clock::now();
        for (auto _ : st) {
            BuildCategoryTree(tree.get(), dm);
            // The view lays the rows out before it can show them.
            benchmark::DoNotOptimize(tree->visualRect(tree->model()->index(0, 0)));
            ++builds;
        }
        const double ours = msSince(t0) / std::max(1, builds);
        st.counters["baseline_ms"] = baseline;
        st.counters["ours_ms"] = ours;
        st.counters["ratio"] = ours / baseline;
        st.counters["load_ms"] = load;
        // Counted once on the last tree built, after the time has been taken, so the walk doesn't
        // add to ours_ms.
        const TreeCount count = countTree(*tree, QModelIndex());
        st.counters["nodes"] = count.nodes;
        st.counters["parents_expanded"] = count.parentsExpanded;
        st.counters["parents"] = count.parents;
    })->Unit(benchmark::kMillisecond);
}
