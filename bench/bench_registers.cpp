// Times the two registers at 10,000 rows each and the certificate editor on
// a row with six large JPEGs, each against the bare work it cannot avoid.
//   qelvo_bench --benchmark_filter=Register
#include "datagen.h"

#include "core/dbsetup.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/appsettings.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "registers/gcxx.h"
#include "registers/gcxxreport.h"
#include "registers/gcxxs.h"
#include "registers/gwzs.h"
#include "registers/gwzsreport.h"
#include "registers/gwzss.h"
#include "registers/photo.h"
#include "registers/pictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

// Runs the registers' own click handlers on a generated database and sets their times beside bare
// SQL or bare JPEG decoding. A shared Registers fixture is built on first use, and UseRegisters
// points the program's globals at it for the length of one benchmark. The benchmark then takes its
// floor with bestMs, lets the framework loop run the handlers, and repeats those handlers under
// bestMs. The reported ratio divides these two best-of-several figures, so the framework's own
// average plays no part in it. The lambda at the end registers the three benchmarks during static
// initialisation.
const QString kKey = QStringLiteral("qm35xv91pbsn");
constexpr int kRows = 10000;

// The best of several runs of 'work', in milliseconds.
template <class F>
double bestMs(F&& work, int runs = 5) {
    // Starts far above a real timing so that the first run replaces it. The minimum is kept
    // because interruptions by the rest of the machine can lengthen a run but not shorten it.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        // Nanoseconds to milliseconds with the fraction kept: 2,500,000 ns becomes 2.5.
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs a select on the raw connection and reads every column of every row
// as text: what any list must at least do.
long bareQuery(sqlite3* db, const char* sql, const std::vector<QByteArray>& texts = {}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    // SQLite numbers parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it take its own copy
    // of the bytes.
    for (size_t i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(st, int(i + 1), texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
    long cells = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
            // Asking for text makes SQLite convert numeric columns too, and DoNotOptimize keeps
            // the compiler from dropping a result that nobody uses.
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++cells;
        }
    sqlite3_finalize(st);
    return cells;
}

// One program folder with the registers generated once, six large JPEGs
// beside it, and the register windows made as start-up makes them.
struct Registers {
    Registers() {
        // The row count is part of the folder name, so a changed kRows gets a fresh database
        // instead of reusing one of the wrong size.
        folder = QDir::temp().filePath(QStringLiteral("qelvo_bench_registers_%1").arg(kRows));
        const QString db = QDir(folder).filePath(QStringLiteral("data/client.qxd"));
        // The file's existence is the sole test for reuse. After a change to the generator, delete
        // the folder by hand or the old rows stay in use.
        if (!QFileInfo::exists(db)) {
            QDir().mkpath(QDir(folder).filePath(QStringLiteral("data")));
            std::fprintf(stderr, "generating %d certificates and projects into %s ...\n", kRows, qPrintable(db));
            createDatabase(db, kKey, QStringLiteral("bench-password"));
            Database d;
            d.open(db, kKey);
            GenerateRegisters(d, kRows);
        }
        for (int i = 0; i < 6; ++i) {
            photos << QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i + 1));
            if (QFileInfo::exists(photos.last())) continue;
            std::fprintf(stderr, "writing a 6000 x 4000 JPEG %s ...\n", qPrintable(photos.last()));
            QImage img(6000, 4000, QImage::Format_RGB32);
            QPainter p(&img);
            QLinearGradient g(0, 0, 6000, 4000);
            // With i from 0 to 5 the red part runs from 0 to 100 and the green part below from 200
            // down to 100, so the six pictures differ and the values stay within 0 to 255.
            g.setColorAt(0, QColor(20 * i, 80, 160));
            g.setColorAt(1, QColor(240, 200 - 20 * i, 40));
            p.fillRect(img.rect(), g);
            // The labels step down the diagonal, the last one at 5985, 3990, just inside the 6000
            // x 4000 image. They add fine detail to an otherwise smooth gradient.
            for (int k = 0; k < 400; ++k) p.drawText(15 * k, 10 * k, QStringLiteral("证书 %1").arg(k));
            p.end();
            img.save(photos.last(), "JPEG", 90);
        }
        // The program folder is switched just for the connection and then put back, so the other
        // benchmarks keep theirs.
        const QString before = appsettings::programFolder();
        appsettings::setProgramFolder(folder);
        dm = std::make_unique<TmervantaDMForm>();
        dm->connectDatabase();
        appsettings::setProgramFolder(before);
        TmervantaDMForm* const otherDm = mervantaDMForm;
        mervantaDMForm = dm.get();  // the windows bind to its datasets when made
        main = std::make_unique<TmainForm>();
        // The windows go into the program's global pointers, which the benchmarks below use
        // directly. They must be made while mervantaDMForm points at this fixture's data module.
        gwzsForm = new TgwzsForm;
        gwzssForm = new TgwzssForm;
        photoForm = new TphotoForm;
        gcxxForm = new TgcxxForm;
        gcxxsForm = new TgcxxsForm;
        gcxxreportForm = new TgcxxreportForm;
        gwzsreportForm = new TgwzsreportForm;
        // The certificate with the six pictures, found again by its number.
        dm->mainADOC.exec(QStringLiteral("delete from [岗位证书] where [证书编号]='BENCH-PHOTOS'"));
        // The delete above comes first because the database outlives the process; without it each
        // run would add another BENCH-PHOTOS row. The picture columns receive file paths, not
        // image data.
        QVariantMap p{{QStringLiteral("n"), QStringLiteral("BENCH-PHOTOS")}};
        for (int i = 0; i < 6; ++i) p.insert(QStringLiteral("p%1").arg(i + 1), photos[i]);
        dm->mainADOC.execParams(QStringLiteral("insert into [岗位证书] ([机构名称],[持证人姓名],[证书编号],[图片1],[图片2],"
                                               "[图片3],[图片4],[图片5],[图片6]) values ('照片单位','照片人',:n,:p1,:p2,:p3,"
                                               ":p4,:p5,:p6)"),
                                p);
        mervantaDMForm = otherDm;
    }
    QString folder;
    QStringList photos;
    std::unique_ptr<TmervantaDMForm> dm;
    std::unique_ptr<TmainForm> main;
};

// Made once and kept to the end of the process; the other benchmarks keep
// the program's globals, which each of these sets only while it runs.
Registers& registers() {
    // The function-local static delays generation and window building until one of these
    // benchmarks runs, so filtering them out costs nothing. Later calls return the same object.
    static Registers* r = new Registers;
    return *r;
}

// Scope guard that swaps in the fixture's data module and main window and restores the former ones
// on exit. Declare it before touching a window, so that it also covers the closing FormClose call.
class UseRegisters {
public:
    // The initialiser list saves the old pointers before the body overwrites them.
    explicit UseRegisters(Registers& r) : m_dm(mervantaDMForm), m_main(mainForm) {
        mervantaDMForm = r.dm.get();
        mainForm = r.main.get();
        setCurrentOperator(QStringLiteral("超级用户"));
        // Answering Rejected in place of a modal loop lets a handler return at once; a dialog
        // waiting for a user would hang the run.
        dialogs::setModalHook([](QDialog*) { return int(QDialog::Rejected); });  // prepared, not shown
    }
    ~UseRegisters() {
        dialogs::setModalHook({});
        mervantaDMForm = m_dm;
        mainForm = m_main;
    }

private:
    TmervantaDMForm* m_dm;
    TmainForm* m_main;
};

void CertificateRegister(benchmark::State& st) {
    Registers& r = registers();
    UseRegisters use(r);
    const QString text = QStringLiteral("经理");
    const QByteArray like = QByteArray("%") + text.toUtf8() + "%";
    // One copy of the pattern for each of the seven placeholders in the statement below.
    const std::vector<QByteArray> binds(7, like);
    const char* bare = "select * from [岗位证书] where [机构名称] like ? or [负责人姓名] like ? or [持证人姓名] like ? or "
                       "[身份证号] like ? or [联系方式] like ? or [岗位证书名称] like ? or [发证机关] like ?";
    // The floor holds two selects because the timed path also does two things: it opens the full
    // list and then searches it.
    const double bareMs = bestMs([&] {
        bareQuery(r.dm->mainADOC.handle(), "select * from [岗位证书]");
        bareQuery(r.dm->mainADOC.handle(), bare, binds);
    });
    for (auto _ : st) {
        r.main->N41Click();  // opens the list, lays out the grid, shows (here: does not)
        gwzsForm->Edit1->setText(text);
        gwzsForm->SpeedButton9Click();
        benchmark::DoNotOptimize(r.dm->ADODS_gwzs->recordCount());
    }
    // Repeats the loop's steps under bestMs so that both sides of the ratio are measured the same
    // way.
    const double windowMs = bestMs([&] {
        r.main->N41Click();
        gwzsForm->Edit1->setText(text);
        gwzsForm->SpeedButton9Click();
    });
    st.counters["rows"] = r.dm->ADODS_gwzs->recordCount();
    st.counters["window_ms"] = windowMs;
    st.counters["bare_ms"] = bareMs;
    st.counters["ratio"] = windowMs / bareMs;  // target <= 2
    gwzsForm->FormClose();
}

void ProjectRegister(benchmark::State& st) {
    Registers& r = registers();
    UseRegisters use(r);
    const QString text = QStringLiteral("地下2层");
    const QByteArray like = QByteArray("%") + text.toUtf8() + "%";
    // The dates are compared as text, which works because yyyy-MM-dd sorts in calendar order.
    std::vector<QByteArray> binds = {QByteArray("2020-01-01"), QByteArray("2030-12-31")};
    const char* bare = "select * from [工程信息] where [登记日期]>=? and [登记日期]<=? and ([工程编号] like ? or "
                       "[工程名称] like ? or [施工地址] like ? or [工程简介] like ? or [建设单位] like ? or "
                       "[客户名称] like ? or [主联系人] like ? or [责任人] like ?) order by [登记日期],[工程编号]";
    // Binding order follows the placeholders: the two dates first, then eight copies of the
    // pattern, ten values in all.
    std::vector<QByteArray> searchBinds = binds;
    for (int i = 0; i < 8; ++i) searchBinds.push_back(like);
    const double bareMs = bestMs([&] {
        bareQuery(r.dm->mainADOC.handle(),
                  "select * from [工程信息] where [登记日期]>=? and [登记日期]<=? order by [登记日期],[工程编号]", binds);
        bareQuery(r.dm->mainADOC.handle(), bare, searchBinds);
    });
    // The launcher's window is this month; the search runs over the whole
    // generated span, as after widening the dates.
    auto run = [&] {
        r.main->N42Click();
        gcxxForm->DateEdit1->setText(QStringLiteral("2020-01-01"));
        gcxxForm->DateEdit2->setText(QStringLiteral("2030-12-31"));
        gcxxForm->Edit1->setText(text);
        gcxxForm->SpeedButton9Click();
    };
    for (auto _ : st) {
        run();
        benchmark::DoNotOptimize(r.dm->ADOQ_gcxx->recordCount());
    }
    const double windowMs = bestMs(run);
    st.counters["rows"] = r.dm->ADOQ_gcxx->recordCount();
    st.counters["window_ms"] = windowMs;
    st.counters["bare_ms"] = bareMs;
    st.counters["ratio"] = windowMs / bareMs;  // target <= 2
    gcxxForm->FormClose();
}

void CertificateEditorSixPhotos(benchmark::State& st) {
    Registers& r = registers();
    UseRegisters use(r);
    const QSize box = TgwzssForm::slotSize();
    const double bareMs = bestMs([&] {
        for (const QString& file : r.photos) {
            QImageReader reader(file);
            // The scaled size must be set before read(). Qt's JPEG reader can then shrink while
            // decoding, which costs far less than producing 24 million pixels and scaling them
            // afterwards.
            reader.setScaledSize(box);
            benchmark::DoNotOptimize(reader.read());
        }
    }, 3);
    // The list is reopened and the row located again in each round, so the edit button acts on the
    // certificate with the six pictures.
    auto open = [&] {
        gwzsForm->OpenList();
        r.dm->ADODS_gwzs->locate(QStringLiteral("证书编号"), QStringLiteral("BENCH-PHOTOS"));
        gwzsForm->SpeedButton2Click();  // fills the editor, decodes the six slots
    };
    for (auto _ : st) open();
    const double editorMs = bestMs(open, 3);

    // A repaint of the picture page, a resize and page switches decode nothing.
    gwzssForm->show();
    gwzssForm->PageControl1->setCurrentIndex(1);
    // The count is taken after the picture page has been shown, so decoding done for the first
    // display stays out of the difference.
    const int before = pictures::decodeCount();
    gwzssForm->repaint();
    gwzssForm->resize(gwzssForm->size() + QSize(50, 40));
    gwzssForm->PageControl1->setCurrentIndex(0);
    gwzssForm->PageControl1->setCurrentIndex(1);
    gwzssForm->repaint();
    st.counters["repaint_decodes"] = pictures::decodeCount() - before;  // should be 0
    gwzssForm->hide();

    st.counters["editor_ms"] = editorMs;
    st.counters["bare_ms"] = bareMs;
    st.counters["ratio"] = editorMs / bareMs;  // target <= 1.5
    gwzsForm->FormClose();
}

// The constant exists for its initialiser, which runs before main and so registers the benchmarks
// before the framework looks for them.
const bool registered = [] {
    benchmark::RegisterBenchmark("RegisterCertificates/rows:10000", CertificateRegister)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RegisterProjects/rows:10000", ProjectRegister)->Unit(benchmark::kMillisecond);
    // A fixed count of three iterations keeps the framework from choosing a larger one for this
    // slow case.
    benchmark::RegisterBenchmark("RegisterCertificateEditor/six_6000x4000_jpegs", CertificateEditorSixPhotos)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return true;
}();

}  // namespace
