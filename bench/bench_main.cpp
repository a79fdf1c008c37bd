// Times what users wait for on a large database, each figure beside a
// baseline of the same work done the plainest way, measured in the same run
// (see figures.h):
//   qelvo_bench [--customers=10000,100000] [--products=20000] [google benchmark flags]
// The start-up and the first open of the customer list are measured in
// fresh processes of this program (--child=...).
#include "bench_analysis.h"
#include "bench_contact.h"
#include "bench_customers.h"
#include "bench_journal.h"
#include "bench_returns.h"
#include "bench_sales.h"
#include "bench_salesman.h"
#include "care_bench.h"
#include "datagen.h"
#include "figures.h"

#include "care/lostrule.h"
#include "care/reminderrules.h"
#include "core/autobackup.h"
#include "core/maintenance.h"
#include "core/mervantadm.h"
#include "app/startup.h"
#include "platform/appsettings.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/filter.h"
#include "platform/grid.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

const QString kKey = QStringLiteral("qm35xv91pbsn");
// One fixed day serves the reminder rebuild, the lost-customer rule and the exit copy, so repeated
// runs select the same rows. The bare SQL of LostCustomerRule spells out dates derived from it and
// has to change with it.
const QDate kToday(2026, 12, 15);

// Where the generated databases are kept for later runs: $QELVO_BENCH_DIR,
// else the temporary folder.
QDir benchDir() {
    const QString dir = qEnvironmentVariable("QELVO_BENCH_DIR");
    return dir.isEmpty() ? QDir::temp() : QDir(dir);
}

// One generated database per size and document order. The name carries
// the generator's and the schema's version, so a file of an older one is
// not reused.
QString generatedDatabase(int customers, DocumentOrder order) {
    // For 10000 customers by date this gives qelvo_bench_v6_10000_dated/data/client.qxd under
    // benchDir(). Only the presence of that file is tested below, so a change in what the
    // generator writes needs a new version in both names, or old data would be measured.
    const QString name = order == DocumentOrder::ByDate ? QStringLiteral("qelvo_bench_v6_%1_dated") : QStringLiteral("qelvo_bench_v6_%1");
    const QString db = benchDir().filePath(name.arg(customers) + QStringLiteral("/data/client.qxd"));
    if (!QFileInfo::exists(db)) {
        std::fprintf(stderr, "generating %d customers%s into %s ...\n", customers,
                     order == DocumentOrder::ByDate ? ", documents by date," : "", qPrintable(db));
        const GenCounts c = GenerateDatabase(db, kKey, customers, order);
        std::fprintf(stderr, "  %ld customers, %ld contacts, %ld records, %ld events, %ld reminders, %ld products, "
                             "%ld sales, %ld lines, %ld payments, %ld returns, %ld maintenance costs, %ld exchanges\n",
                     c.customers, c.contacts, c.records, c.events, c.reminders, c.products, c.sales, c.lines, c.payments,
                     c.returns, c.upkeep, c.exchanges);
    }
    return db;
}

// ---- the plain way --------------------------------------------------------

struct Bare {
    // Opens an existing file without SQLITE_OPEN_CREATE, so a wrong path is not turned into a new
    // empty database. The query on sqlite_master makes SQLCipher derive the key and read the first
    // page here, so a caller that starts its clock after construction does not pay for either.
    explicit Bare(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray k = kKey.toUtf8();
        // The key has to be set before anything reads the file, since SQLCipher needs it to
        // decrypt the first page.
        sqlite3_key_v2(db, "main", k.constData(), k.size());
        exec("PRAGMA cipher_page_size = 4096; PRAGMA cache_size = -65536; SELECT count(*) FROM sqlite_master;");
    }
    // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while a prepared
    // statement is left, and the file would stay open.
    ~Bare() {
        for (auto& [sql, st] : stmts) sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Runs one or more statements separated by semicolons and stops at the first that fails. A
    // failure is printed and not returned, so the caller carries on. The message is allocated by
    // SQLite and must be released with sqlite3_free.
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "bare: %s: %s\n", sql, err ? err : "");
            sqlite3_free(err);
        }
    }
    // Hands out one statement per distinct text, found by a linear search, and prepares it on
    // first use. The connection keeps ownership, so callers must not finalize the result. Asking
    // twice for the same text returns the same statement, so two cursors over one text are not
    // possible.
    sqlite3_stmt* prepared(const QString& sql) {
        for (auto& [text, st] : stmts)
            if (text == sql) return st;
        sqlite3_stmt* st = nullptr;
        const QByteArray t = sql.toUtf8();
        sqlite3_prepare_v2(db, t.constData(), t.size(), &st, nullptr);
        stmts.emplace_back(sql, st);
        return st;
    }
    // Steps the statement into plain strings: what any data layer must do.
    size_t strings(sqlite3_stmt* st, std::vector<QString>& out) {
        // Rows are appended to out one column after the other and out is never cleared here, so a
        // caller that loops over customers collects all their strings. A NULL column becomes an
        // empty string.
        const int n = sqlite3_column_count(st);
        size_t rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                out.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                   sqlite3_column_bytes(st, i)));
            ++rows;
        }
        // The reset readies the statement for its next use: bindLike could not bind new values to
        // one that has been stepped and not reset.
        sqlite3_reset(st);
        return rows;
    }
    sqlite3* db = nullptr;
    std::vector<std::pair<QString, sqlite3_stmt*>> stmts;
};

// Binds every :name of a catalogue text the way a window would.
void bindLike(sqlite3_stmt* st, const QString& customer, const QString& product) {
    // SQLite counts parameters from 1, and the name it returns includes the leading colon, which
    // the + 1 skips. Parameters must therefore be named ones. A name not listed below gets the
    // customer, so :khbh needs no line of its own.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(st, i) + 1);
        QByteArray v = customer.toUtf8();
        if (name == QLatin1String("spbh")) v = product.toUtf8();
        if (name == QLatin1String("time1")) v = "2000-01-01 00:00:00";
        if (name == QLatin1String("time2")) v = "2099-12-31 23:59:59";
        // SQLITE_TRANSIENT makes SQLite take its own copy at once, which is needed because v is
        // gone at the end of this pass of the loop while the statement is stepped later.
        sqlite3_bind_text(st, i, v.constData(), v.size(), SQLITE_TRANSIENT);
    }
}

// The Dataset side of bindLike. The four values must stay equal to the ones there, or the two
// sides of a figure would ask for different rows.
void setLike(Dataset* ds, const QString& customer, const QString& product) {
    ds->setParam(QStringLiteral("khbh"), customer);
    ds->setParam(QStringLiteral("spbh"), product);
    ds->setParam(QStringLiteral("time1"), QStringLiteral("2000-01-01 00:00:00"));
    ds->setParam(QStringLiteral("time2"), QStringLiteral("2099-12-31 23:59:59"));
}

// ---- fresh processes ------------------------------------------------------

QString g_self;

// Runs this program as a child and returns the milliseconds it reports:
// the open it timed, or the time from its start to its first paint.
double child(const QString& mode, const QString& folder, bool wall) {
    // Starts the program with --child and --folder, waits up to 120 seconds and reads the number
    // the child prints. The wall flag chooses only what is returned when no number can be read:
    // true gives the time measured around the process, false gives 0.
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(g_self, {QStringLiteral("--child=") + mode, QStringLiteral("--folder=") + folder});
    p.waitForFinished(120000);
    const double elapsed = double(t.nsecsElapsed()) / 1e6;
    // The child's own figure; for a start-up it counts from the kernel's
    // start of the process, so the loader's time is in it.
    bool ok = false;
    // Only the last line of the output is parsed, so whatever the child prints before its figure
    // does not matter. For an output of "note\n12.345\n" the result is 12.345.
    const double figure = p.readAllStandardOutput().trimmed().split('\n').last().toDouble(&ok);
    return ok ? figure : (wall ? elapsed : 0.0);
}

qint64 g_start = 0;  // process start, ms since the epoch

// Reports the first paint of the named window in ms since the process
// began, then ends the process at once.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QString& name) : m_name(name) {}
    // Installed on the application, this sees the events of every object before they are
    // delivered. The figure therefore ends when the paint event reaches the window, not when its
    // painting is done. Other events return false and go on to their receivers unchanged.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->objectName() == m_name) {
            std::printf("%.3f\n", double(QDateTime::currentMSecsSinceEpoch() - g_start));
            // _Exit runs no destructors and flushes no stdio buffers, so without this flush the
            // figure would be lost on its way through the pipe to the parent.
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    QString m_name;
};

// A global because qAddPreRoutine accepts only a plain function without arguments, so installWatch
// has no other way to reach the watcher. It has to be set before installWatch runs.
FirstPaint* g_watch = nullptr;
void installWatch() { qApp->installEventFilter(g_watch); }

qint64 processStart() {
    // The kernel's start time of this process, so the loader's time counts too.
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile up(QStringLiteral("/proc/uptime"));
    // Where either file cannot be opened the present moment stands in for the start, and the
    // figure then leaves out the time already spent loading.
    if (!stat.open(QIODevice::ReadOnly) || !up.open(QIODevice::ReadOnly)) return QDateTime::currentMSecsSinceEpoch();
    const QByteArray s = stat.readAll();
    // The second field of the stat line is the program's name in parentheses and may itself hold
    // spaces or brackets, so the split begins after the last ')' and the space behind it. The list
    // then starts with field 3, the state, which puts field 22, the start time in clock ticks
    // since boot, at index 19.
    const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
    const double startTicks = f.value(19).toDouble();
    const double uptime = up.readAll().split(' ').value(0).toDouble();
    // Ticks divided by the tick rate give the seconds from boot to the start of the process. With
    // an uptime of 5000.50 s, 500000 start ticks and 100 ticks a second, the age is 5000.50 - 5000
    // = 0.50 s, or 500 ms. Uptime has two decimals, so the result is good to about 10 ms.
    const double ageMs = (uptime - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000.0;
    return QDateTime::currentMSecsSinceEpoch() - qint64(ageMs);
}

int runChild(const QString& mode, const QString& folder, int argc, char** argv) {
    g_start = processStart();
    // Comes before any mode's work, so the program start and the data module below both run with
    // the folder the parent passed.
    appsettings::setProgramFolder(folder);
    if (mode == QLatin1String("startup")) {
        // The program as it starts, up to the login window's first paint.
        g_watch = new FirstPaint(QStringLiteral("loginForm"));
        // RunProgram is handed argc and argv and creates the application itself, so no object
        // exists yet to install a filter on. A pre-routine runs while the QApplication is being
        // constructed, early enough to catch the first paint.
        qAddPreRoutine(installWatch);
        return RunProgram(argc, argv);
    }
    // Must stay below the start-up branch, as Qt allows only one application object in a process.
    QApplication app(argc, argv);
    if (mode == QLatin1String("dialog")) {
        // The baseline of the start-up figure: an empty dialog with the same watcher. The
        // application already exists here, so the filter is installed directly. FirstPaint ends
        // the process from inside exec().
        g_watch = new FirstPaint(QStringLiteral("bare"));
        installWatch();
        QDialog d;
        d.setObjectName(QStringLiteral("bare"));
        d.show();
        return app.exec();
    }
    const QString db = QDir(folder).filePath(QStringLiteral("data/client.qxd"));
    if (mode == QLatin1String("list")) {
        TmervantaDMForm dm;
        // Connecting stays outside the clock, so the printed figure is the first open of the list
        // in this process and nothing else.
        dm.connectDatabase();
        std::printf("%.3f\n", timeMs([&] { dm.ADODS_khcx->open(); }));
    } else if (mode == QLatin1String("list-bare")) {
        Bare bare(db);
        TmervantaDMForm dm;  // for the text only; not connected
        std::vector<QString> out;
        // The connection is open and the statement prepared before the clock starts, which leaves
        // only the stepping and the building of strings in the figure.
        sqlite3_stmt* st = bare.prepared(dm.ADODS_khcx->sql());
        std::printf("%.3f\n", timeMs([&] { bare.strings(st, out); }));
    }
    return 0;
}

// ---- one size -------------------------------------------------------------

struct Session {
    // Works on a copy, so figures that change data never touch the generated file. The working
    // folder is wiped first, which drops backups and exports of an earlier run. Its name depends
    // only on size and order, so two live sessions must not share both. The program folder is set
    // before the data module connects, since connectDatabase is given no path.
    explicit Session(int customers, DocumentOrder order = DocumentOrder::ByCustomer) : n(customers) {
        pristine = generatedDatabase(customers, order);
        folder = benchDir().filePath((order == DocumentOrder::ByDate ? QStringLiteral("qelvo_bench_v6_%1_dated_work")
                                                                     : QStringLiteral("qelvo_bench_v6_%1_work"))
                                         .arg(customers));
        QDir(folder).removeRecursively();
        QDir().mkpath(QDir(folder).filePath(QStringLiteral("data")));
        plainCopy(pristine, db());
        use();
        dm = std::make_unique<TmervantaDMForm>();
        dm->connectDatabase();
    }
    // The program folder is a single setting for the process, while sessions of several sizes and
    // orders live side by side. A measurement therefore calls this again before it works through
    // its own data module.
    void use() const { appsettings::setProgramFolder(folder); }
    QString db() const { return QDir(folder).filePath(QStringLiteral("data/client.qxd")); }
    QString path(const QString& name) const { return QDir(folder).filePath(name); }
    // Puts the generated database back (after clearing), outside any figure.
    void renew() {
        use();
        // The connection is closed before the file is replaced; otherwise it would go on using the
        // removed file instead of the fresh copy.
        dm->disconnectDatabase();
        QFile::remove(db());
        plainCopy(pristine, db());
        dm->connectDatabase();
    }
    QStringList customers(int count) {
        // The seed depends on count alone, so the same list gives the same picks in each run.
        // Draws are independent, so one customer can appear twice. The list is opened if needed
        // and left open, and an empty list yields no picks.
        std::mt19937 rng(7 + count);
        Dataset* list = dm->ADODS_khcx;
        if (!list->active()) list->open();
        QStringList out;
        for (int i = 0; i < count && list->recordCount() > 0; ++i)
            out << list->valueAt(int(rng() % unsigned(list->recordCount())), 0).toString();
        return out;
    }
    int n;
    QString pristine, folder;
    std::unique_ptr<TmervantaDMForm> dm;
};

// The eight tab queries of the customer page.
QList<Dataset*> pageQueries(TmervantaDMForm* dm) {
    return {dm->ADOQ_khlxfkmain, dm->ADOQ_khsjxx,  dm->ADOQ_khlxr,  dm->ADOQ_khxsxxmain,
            dm->ADOQ_khtxmain,   dm->ADOQ_khhtmain, dm->ADOQ_khwhfy, dm->ADOQ_khdhsp};
}

// The bare side of Search7Columns does not read this list but steps by a literal 7, and
// GridFirstScreen counts 280 strings as 40 rows of 7. Changing the number of columns means
// changing those as well.
const QStringList kSearchColumns = {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                    QStringLiteral("详细地址"), QStringLiteral("客户来源"), QStringLiteral("客户阶段"),
                                    QStringLiteral("类型")};

// IsReminderDue as an SQL function, for the set-based baseline.
void dueFunction(sqlite3_context* ctx, int, sqlite3_value** v) {
    // SQLite calls this once per row with the reminder type and its format. It asks IsReminderDue
    // itself, so the bare SQL holds no second version of the rule that could drift from it. A NULL
    // format arrives as an empty string.
    const QString match = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[1])));
    sqlite3_result_int(ctx, IsReminderDue(sqlite3_value_int(v[0]), match, kToday) ? 1 : 0);
}

void registerFor(int n) {
    // The closures registered below hold s, so the session lasts until main clears the benchmarks.
    // dm is a plain pointer into it and is valid only as long as one of them is left.
    auto s = std::make_shared<Session>(n);
    TmervantaDMForm* dm = s->dm.get();
    const int kPerRound = 20;
    const QString product = QStringLiteral("SP00017");

    addFigure(QStringLiteral("OpenDatabase"), n,
              [s] { s->use(); return timeMs([&] { Database db; db.open(s->db(), kKey); }); },
              [s] { return timeMs([&] { Bare bare(s->db()); }); });

    // The customer list, opened again in this process, and its memory.
    auto listText = std::make_shared<double>(0);
    // Shared values carry a result from the closure that measures it to the one that builds the
    // counters, as the two are separate objects.
    auto listHeap = std::make_shared<double>(0);
    addFigure(QStringLiteral("OpenCustomerList"), n,
              [s, dm, listHeap] {
                  s->use();
                  // The list is closed before the heap is read, so the difference covers the whole
                  // open list and not just the change from the previous round.
                  dm->ADODS_khcx->close();
                  const double before = heapBytes();
                  const double ms = timeMs([&] { dm->ADODS_khcx->open(); });
                  *listHeap = heapBytes() - before;
                  return ms;
              },
              [s, dm, listText] {
                  Bare bare(s->db());
                  sqlite3_stmt* st = bare.prepared(dm->ADODS_khcx->sql());
                  std::vector<QString> out;
                  const double ms = timeMs([&] { bare.strings(st, out); });
                  // The bytes of the plain text are summed as UTF-8 after the clock has stopped.
                  // They are the yardstick for the heap: 30 MiB of heap over 12 MiB of text gives
                  // a mem_ratio of 2.5.
                  double bytes = 0;
                  for (const QString& t : out) bytes += t.toUtf8().size();
                  *listText = bytes;
                  return ms;
              },
              3, [listText, listHeap] {
                  return Counters{{"list_MiB", *listHeap / 1048576.0}, {"text_MiB", *listText / 1048576.0},
                                  {"mem_ratio", *listText > 0 ? *listHeap / *listText : 0}};
              });

    addFigure(QStringLiteral("ColdOpenCustomerList"), n,
              [s] { return child(QStringLiteral("list"), s->folder, false); },
              [s] { return child(QStringLiteral("list-bare"), s->folder, false); }, 3);

    // The seven-column search of the list, against a plain scan of the same
    // strings folded once in memory.
    auto folded = std::make_shared<std::vector<QString>>();
    addFigure(QStringLiteral("Search7Columns"), n,
              [s, dm] {
                  s->use();
                  Dataset* ds = dm->ADODS_khcx;
                  if (!ds->active()) ds->open();
                  const QString filter = buildSearchFilter(kSearchColumns, QStringLiteral("人民路12"));
                  const double ms = timeMs([&] {
                      ds->setFilter(filter);
                      ds->setFiltered(true);
                      // Reading the count inside the clock makes the number of matching rows part
                      // of the work, and DoNotOptimize keeps the compiler from dropping a value
                      // nobody uses.
                      benchmark::DoNotOptimize(ds->recordCount());
                  });
                  // Other figures share this dataset, and the bare side below copies its rows, so
                  // the filter has to be off again before they run.
                  ds->setFiltered(false);
                  ds->setFilter(QString());
                  return ms;
              },
              [dm, folded] {
                  Dataset* ds = dm->ADODS_khcx;
                  // Filled once and before the clock starts, from a list that must be open and
                  // unfiltered. Values lie row after row, seven to a row, so the third customer
                  // takes indexes 14 to 20.
                  if (folded->empty())
                      for (int r = 0; r < ds->recordCount(); ++r)
                          for (int c = 0; c < 7; ++c) folded->push_back(ds->valueAt(r, c).toString().toCaseFolded());
                  const QString needle = QStringLiteral("人民路12").toCaseFolded();
                  return timeMs([&] {
                      int hits = 0;
                      for (size_t r = 0; r < folded->size(); r += 7)
                          for (size_t c = 0; c < 7; ++c)
                              if ((*folded)[r + c].contains(needle)) {
                                  ++hits;
                                  // Leaves the row at its first match, so a customer who matches
                                  // in two columns is one hit, as with a filter on rows.
                                  break;
                              }
                      benchmark::DoNotOptimize(hits);
                  });
              });

    addFigure(QStringLiteral("GridFirstScreen"), n,
              [s, dm] {
                  s->use();
                  Dataset* ds = dm->ADODS_khcx;
                  if (!ds->active()) ds->open();
                  return timeMs([&] {
                      // The model is built anew in each round, so attaching the dataset is timed
                      // along with reading the cells of up to 40 rows.
                      DatasetModel model;
                      model.setDataset(ds);
                      for (int r = 0; r < 40 && r < model.rowCount(); ++r)
                          for (int c = 0; c < model.columnCount(); ++c)
                              benchmark::DoNotOptimize(model.data(model.index(r, c)));
                  });
              },
              [folded] {
                  return timeMs([&] {
                      // 280 is 40 rows of seven columns. The strings come from folded, which the
                      // bare side of Search7Columns fills, so that figure has to stay registered
                      // ahead of this one.
                      for (size_t i = 0; i < 280 && i < folded->size(); ++i)
                          benchmark::DoNotOptimize(QVariant((*folded)[i]));
                  });
              });

    // The page switch: all eight tab queries for one customer, per customer.
    const QStringList picks = s->customers(kPerRound);
    addFigure(QStringLiteral("PageSwitch"), n,
              [s, dm, picks] {
                  s->use();
                  const auto queries = pageQueries(dm);
                  return timeMs([&] {
                             for (const QString& c : picks)
                                 for (Dataset* q : queries) {
                                     // The query is run again for the new customer by closing,
                                     // setting the parameter and opening, in that order.
                                     q->close();
                                     q->setParam(QStringLiteral("khbh"), c);
                                     q->open();
                                 }
                         }) / picks.size();
              },
              [s, dm, picks] {
                  Bare bare(s->db());
                  std::vector<QString> out;
                  QList<sqlite3_stmt*> sts;
                  // Statements are prepared once before the clock starts and then only bound and
                  // stepped for each customer.
                  for (Dataset* q : pageQueries(dm)) sts << bare.prepared(q->sql());
                  return timeMs([&] {
                             for (const QString& c : picks)
                                 for (sqlite3_stmt* st : sts) {
                                     bindLike(st, c, QString());
                                     bare.strings(st, out);
                                 }
                         }) / picks.size();
              });

    // Every per-customer dataset of the catalogue on its own, per customer.
    for (Dataset* q : dm->findChildren<Dataset*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Datasets are picked by their SQL text, so a new one in the data module that uses :khbh
        // gets its figure without a change here, and the others are skipped.
        if (!q->sql().contains(QStringLiteral(":khbh"), Qt::CaseInsensitive)) continue;
        addFigure(QStringLiteral("PerCustomer_") + q->objectName(), n,
                  [s, q, picks, product] {
                      s->use();
                      return timeMs([&] {
                                 for (const QString& c : picks) {
                                     q->close();
                                     // Some of these queries may also want a product or a period,
                                     // so all four parameters are set and not just the customer.
                                     setLike(q, c, product);
                                     q->open();
                                 }
                             }) / picks.size();
                  },
                  [s, q, picks, product] {
                      Bare bare(s->db());
                      std::vector<QString> out;
                      sqlite3_stmt* st = bare.prepared(q->sql());
                      return timeMs([&] {
                                 for (const QString& c : picks) {
                                     bindLike(st, c, product);
                                     bare.strings(st, out);
                                 }
                             }) / picks.size();
                  },
                  3);
    }

    // The login jobs against the same rules as set-based SQL.
    addFigure(QStringLiteral("TodayReminders"), n,
              [s, dm] { s->use(); return timeMs([&] { RebuildTodayReminders(dm, kToday); }); },
              [s] {
                  Bare bare(s->db());
                  // A function belongs to the connection it is registered on, so it has to be
                  // added to each new Bare before the INSERT below can name it.
                  sqlite3_create_function(bare.db, "bench_due", 2, SQLITE_UTF8, nullptr, dueFunction, nullptr, nullptr);
                  return timeMs([&] {
                      // The table is emptied before it is filled, so rounds do not pile up rows,
                      // and one transaction around both means a single commit.
                      bare.exec("BEGIN; DELETE FROM [今日提醒]; "
                                "INSERT INTO [今日提醒] SELECT [编号],[客户编号],[客户名称],[提醒时间],[提醒内容] "
                                "FROM [客户提醒] WHERE bench_due([提醒类型],[提醒格式]); COMMIT;");
                  });
              });
    addFigure(QStringLiteral("LostCustomerRule"), n,
              [s, dm] {
                  s->use();
                  // Undone afterwards, so every round finds the same customers.
                  Transaction tx(dm->mainADOC);
                  return timeMs([&] { ApplyLostCustomerRule(dm, 30, kToday); });
              },
              [s] {
                  Bare bare(s->db());
                  // The outer savepoint plays the part of tx: the inner one is released within the
                  // timed part, yet its changes stay pending until the outer one ends.
                  bare.exec("SAVEPOINT bench");
                  const double ms = timeMs([&] {
                      // The dates follow from kToday and the 30 days given to
                      // ApplyLostCustomerRule: 30 days before 2026-12-15 is 2026-11-15, and
                      // 23:59:59 takes in that whole day.
                      bare.exec("SAVEPOINT rule; UPDATE [客户信息] SET [客户流失日期]='2026-12-15 00:00:00',[状态]='流失' "
                                "WHERE [最后联系日期]<='2026-11-15 23:59:59' AND [状态]<>'流失'; RELEASE rule;");
                  });
                  // ROLLBACK TO undoes the changes but leaves the savepoint open, so the RELEASE
                  // is needed to end the transaction.
                  bare.exec("ROLLBACK TO bench; RELEASE bench;");
                  return ms;
              });

    // Maintenance against plain copies and the bare export.
    addFigure(QStringLiteral("Backup"), n,
              [s, dm] { s->use(); return timeMs([&] { BackupDatabase(dm, s->path(QStringLiteral("backup"))); }); },
              [s] { return timeMs([&] { plainCopy(s->db(), s->path(QStringLiteral("plain.copy"))); }); }, 3);
    addFigure(QStringLiteral("Restore"), n,
              [s, dm] {
                  s->use();
                  const QString from = s->path(QStringLiteral("backup/client.qxb"));
                  // Normally the Backup figure has left this file. When it has not run, for
                  // instance under a benchmark filter, the backup is made here, outside the clock.
                  if (!QFileInfo::exists(from)) BackupDatabase(dm, s->path(QStringLiteral("backup")));
                  return timeMs([&] { RestoreDatabase(dm, from); });
              },
              [s] {
                  return timeMs([&] { plainCopy(s->path(QStringLiteral("backup/client.qxb")), s->path(QStringLiteral("plain.copy"))); });
              },
              3);
    addFigure(QStringLiteral("ExitCopy"), n,
              [s] { s->use(); return timeMs([&] { MakeExitBackup(s->db(), s->path(QStringLiteral("exit")), kToday); }); },
              [s] { return timeMs([&] { plainCopy(s->db(), s->path(QStringLiteral("plain.copy"))); }); }, 3);
    addFigure(QStringLiteral("Compaction"), n,
              [s, dm] { s->use(); return timeMs([&] { CompactDatabase(dm); }); },
              [s] {
                  const QString out = s->path(QStringLiteral("plain.export"));
                  QFile::remove(out);
                  // Bare opens its connection without the create flag, and ATTACH follows the same
                  // flags, so the target has to exist already. An empty file is accepted as a new
                  // database.
                  QFile(out).open(QIODevice::WriteOnly);
                  const double ms = timeMs([&] {
                      Bare bare(s->db());
                      // The page size is set on the attached database before the export writes its
                      // first page, because it cannot be changed for pages already written.
                      const QByteArray sql = "ATTACH DATABASE '" + QFile::encodeName(out) + "' AS c KEY '" + kKey.toUtf8() +
                                             "'; PRAGMA c.cipher_page_size = 4096; SELECT sqlcipher_export('c'); DETACH DATABASE c;";
                      bare.exec(sql.constData());
                  });
                  // Each round needs an empty target, as exporting into a file that already holds
                  // the tables would fail.
                  QFile::remove(out);
                  return ms;
              },
              3);
    QFile::remove(s->path(QStringLiteral("plain.copy")));

    // Start-up as a whole process, and the windows it creates.
    addFigure(QStringLiteral("StartupToLogin"), n,
              [s] { return child(QStringLiteral("startup"), s->folder, true); },
              [s] { return child(QStringLiteral("dialog"), s->folder, true); }, 3);

    // Creating every window of the program, per window, against as many bare dialogs.
    auto windows = std::make_shared<int>(0);
    // Keeps the latest time for the per-window counter: 300 ms for 60 windows is reported as 5 ms
    // each.
    auto lastMs = std::make_shared<double>(0);
    addFigure(QStringLiteral("CreateWindows"), n,
              [s, dm, windows, lastMs] {
                  s->use();
                  // The data module the windows bind to is lent for the round
                  // and the one before given back: later figures run window
                  // code that reads it.
                  TmervantaDMForm* const lent = mervantaDMForm;
                  mervantaDMForm = dm;
                  // Windows that were already there are counted first and subtracted, so only
                  // those made by CreateWindows count. The bare side then makes the same number of
                  // dialogs, and so depends on this side having run.
                  const int before = QApplication::topLevelWidgets().size();
                  const double ms = timeMs([] { CreateWindows(); });
                  *windows = int(QApplication::topLevelWidgets().size()) - before;
                  // The windows are destroyed while mervantaDMForm still points to the module they
                  // were created with, and only then is the former pointer put back.
                  DestroyWindows();
                  mervantaDMForm = lent;
                  *lastMs = ms;
                  return ms;
              },
              [windows] {
                  return timeMs([&] {
                      std::vector<std::unique_ptr<QDialog>> bare;
                      for (int i = 0; i < *windows; ++i) bare.push_back(std::make_unique<QDialog>());
                  });
              },
              3, [windows, lastMs] {
                  return Counters{{"windows", double(*windows)},
                                  {"per_window_ms", *windows > 0 ? *lastMs / *windows : 0.0}};
              });

    // Clearing empties the business tables: each round starts from the
    // generated database again, and the last puts it back for later figures.
    addFigure(QStringLiteral("Clearing"), n,
              [s, dm] {
                  s->renew();
                  return timeMs([&] { ClearDatabase(dm); });
              },
              [s] {
                  const QString copy = s->path(QStringLiteral("plain.clear"));
                  QFile::remove(copy);
                  // The bare side clears a copy of its own taken from the generated file, so the
                  // session's database is left alone.
                  plainCopy(s->pristine, copy);
                  Bare bare(copy);
                  QByteArray sql = "BEGIN;";
                  // The table names come from ClearedTables(), so the SQL follows that list when
                  // it changes. All deletes share one transaction and thus one commit.
                  for (const QString& t : ClearedTables()) sql += " DELETE FROM [" + t.toUtf8() + "];";
                  sql += " COMMIT;";
                  const double ms = timeMs([&] { bare.exec(sql.constData()); });
                  QFile::remove(copy);
                  return ms;
              },
              2);
    // Benchmarks run in the order they are registered, so this has to stay between Clearing and
    // the figures below, which need the full data. Its own time is of no interest.
    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("zz_renew/customers:%1").arg(n)), [s](benchmark::State& st) {
        for (auto _ : st) s->renew();
    })->Iterations(1);

    // s goes along as the keep-alive for dm. registerCareFor gets only the pointer and relies on
    // the other closures to hold the session.
    RegisterCustomerBenchmarks(n, dm, s);
    RegisterAnalysisBenchmarks(n, dm, s);
    RegisterSalesmanBenchmarks(n, dm, s);
    registerCareFor(n, dm);
    RegisterContactBenchmarks(n, dm, s);
    RegisterReturnsBenchmarks(n, dm, s);
    RegisterPaymentBenchmarks(n, dm, s);
    RegisterJournalBenchmarks(n, dm, s);
    RegisterShopSaleBenchmarks(n, dm, s);

    // The period figures again on the same shop with its documents written
    // by date, as a shop enters them ("/dated" after the figure's name).
    auto dated = std::make_shared<Session>(n, DocumentOrder::ByDate);
    const QString order = QStringLiteral("/dated");
    RegisterAnalysisBenchmarks(n, dated->dm.get(), dated, order);
    RegisterPaymentBenchmarks(n, dated->dm.get(), dated, order);
    RegisterJournalBenchmarks(n, dated->dm.get(), dated, order);
}

}  // namespace

int main(int argc, char** argv) {
    // Set before any QApplication exists, as Qt reads it on construction. Child processes inherit
    // it, so they paint offscreen too unless the caller has chosen another platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    g_self = QString::fromLocal8Bit(argv[0]);
    QList<int> sizes = {10000};
    int products = 20000;
    QString childMode, childFolder;
    std::vector<char*> rest;
    // Starts at 0 so that the program name stays first in rest, where Qt and the benchmark library
    // expect it. The program's own flags are taken out here and the remaining ones passed on.
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QLatin1String("--customers="))) {
            // The default size is dropped, so --customers=10000,100000 measures exactly those two.
            sizes.clear();
            for (const QString& s : a.mid(12).split(QLatin1Char(','))) sizes << s.toInt();
        } else if (a.startsWith(QLatin1String("--products="))) {
            products = a.mid(11).toInt();
        } else if (a.startsWith(QLatin1String("--child="))) {
            childMode = a.mid(8);
        } else if (a.startsWith(QLatin1String("--folder="))) {
            childFolder = a.mid(9);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int rc = int(rest.size());
    // Child mode leaves before the application below is made, because runChild or RunProgram
    // creates its own.
    if (!childMode.isEmpty()) return runChild(childMode, childFolder, rc, rest.data());
    // QApplication keeps a reference to rc and the argument array, so both have to outlive it. It
    // removes the options it knows, and benchmark::Initialize then reads what is left.
    QApplication app(rc, rest.data());
    // Needs the application object. The absolute path lets child() start the program however it
    // was called.
    g_self = QCoreApplication::applicationFilePath();
    // Registering already generates, copies and opens the databases of every size, so this cost is
    // paid before the first figure runs, whichever figures a filter selects.
    for (int n : sizes) registerFor(n);
    RegisterSalesBenchmarks(products);
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows the figures made go while the application still stands.
    benchmark::ClearRegisteredBenchmarks();
    return 0;
}
