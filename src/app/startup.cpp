#include "app/startup.h"

#include "app/loginjobs.h"
#include "analysis/khtjfx.h"
#include "analysis/lrgxbmreport.h"
#include "analysis/lrgxcpreport.h"
#include "analysis/lrgxfx.h"
#include "analysis/lrgxkhreport.h"
#include "analysis/lrgxywyreport.h"
#include "analysis/spxsdjreport.h"
#include "analysis/spxsfx.h"
#include "analysis/spxshzreport.h"
#include "analysis/spxsmxreport.h"
#include "analysis/ywygzqkreport.h"
#include "analysis/ywygztjreport.h"
#include "analysis/ywytcreport.h"
#include "analysis/ywyxstjreport.h"
#include "analysis/ywyywtj.h"
#include "analysis/zhcx.h"
#include "analysis/zhcxreport.h"
#include "care/gzrc.h"
#include "care/gzrcgl.h"
#include "care/gzrcreport.h"
#include "care/htxx.h"
#include "care/khhtreport.h"
#include "care/khjdgl.h"
#include "care/khjdreport.h"
#include "care/khlsyy.h"
#include "care/khtx.h"
#include "care/khtxgl.h"
#include "care/khtxreport.h"
#include "care/lskhgjcx.h"
#include "care/lskhgl.h"
#include "care/lskhreport.h"
#include "care/mrtx.h"
#include "care/qktx.h"
#include "care/tdkhreport.h"
#include "care/wdhtgl.h"
#include "care/zjlxkh.h"
#include "care/zjxsjlreport.h"
#include "core/backup.h"
#include "core/bqxx.h"
#include "core/changemm.h"
#include "core/czsz.h"
#include "core/firststart.h"
#include "core/jcxx.h"
#include "core/jczlsz.h"
#include "core/khlxfkreport.h"
#include "core/login.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/relogin.h"
#include "core/restore.h"
#include "core/selctdirectory.h"
#include "core/sjql.h"
#include "core/sjys.h"
#include "core/splash.h"
#include "core/srf.h"
#include "core/xtjs.h"
#include "core/xtsz.h"
#include "core/xzywy.h"
#include "core/ygxx.h"
#include "core/ygxxreport.h"
#include "core/ygxxs.h"
#include "core/ysgc.h"
#include "customers/jfdhsp.h"
#include "customers/khflxxreport.h"
#include "customers/khgjgl.h"
#include "customers/khgjxxreport.h"
#include "customers/khlxgl.h"
#include "customers/khlxrreport.h"
#include "customers/khsj.h"
#include "customers/khsjgl.h"
#include "customers/khsjreport.h"
#include "customers/khwhfy.h"
#include "customers/khwhfyreport.h"
#include "customers/khxx.h"
#include "customers/khzlgjcx.h"
#include "customers/khzlgl.h"
#include "customers/khzlreport.h"
#include "customers/lxfkhf.h"
#include "customers/lxrxx.h"
#include "platform/application.h"
#include "platform/appsettings.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/inputmethod.h"
#include "platform/keys.h"
#include "registers/gcxx.h"
#include "registers/gcxxreport.h"
#include "registers/gcxxs.h"
#include "registers/gwzs.h"
#include "registers/gwzsreport.h"
#include "registers/gwzss.h"
#include "registers/photo.h"
#include "sales/cecl.h"
#include "sales/editlb.h"
#include "sales/spgl.h"
#include "sales/spjth.h"
#include "sales/spjthreport.h"
#include "sales/spxs.h"
#include "sales/spxsreport.h"
#include "sales/spxsxx.h"
#include "sales/spxsxxs.h"
#include "sales/spxsxxxx.h"
#include "sales/spxsxxxxreport.h"
#include "sales/spxx.h"
#include "sales/spxxreport.h"
#include "sales/khqkxxreport.h"
#include "sales/lssjcx.h"
#include "sales/lssjcxreport.h"
#include "sales/spthxx.h"
#include "sales/xsdxxreport.h"
#include "sales/xsdjsh.h"
#include "sales/xshk.h"
#include "sales/xshkgl.h"
#include "sales/xshkreport.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <future>

namespace {

// Deletes a window and clears its global pointer.
template <typename T>
void destroy(T*& window) {
    T* w = window;
    window = nullptr;
    delete w;
}

// Set from the moment start-up has shown the login window alone until the
// other windows exist.
bool g_othersPending = false;

// Every window after the login window, in the system's order: TmainForm,
// the list, analysis and editor windows, TMavoPreview, the report layouts,
// TchangemmForm, TreloginForm, TbqxxForm, TxtjsForm, the maintenance
// windows, the remaining editors and reports, TmrtxForm, TsrfForm. Each
// window joins at its place.
void CreateOtherWindows() {
    mainForm = new TmainForm;
    khzlglForm = new TkhzlglForm;
    khlxglForm = new TkhlxglForm;
    khgjglForm = new TkhgjglForm;
    khtxglForm = new TkhtxglForm;
    khsjglForm = new TkhsjglForm;
    xshkglForm = new TxshkglForm;
    lskhglForm = new TlskhglForm;
    wdhtglForm = new TwdhtglForm;
    gzrcglForm = new TgzrcglForm;
    khjdglForm = new TkhjdglForm;
    ywyywtjForm = new TywyywtjForm;
    xsdjshForm = new TxsdjshForm;
    khtjfxForm = new TkhtjfxForm;
    spxsfxForm = new TspxsfxForm;
    spxsxxxxForm = new TspxsxxxxForm;
    lrgxfxForm = new TlrgxfxForm;
    spglForm = new TspglForm;
    ygxxForm = new TygxxForm;
    jczlszForm = new TjczlszForm;
    xtszForm = new TxtszForm;
    khxxForm = new TkhxxForm;
    khzlgjcxForm = new TkhzlgjcxForm;
    spxsForm = new TspxsForm;
    spxsxxForm = new TspxsxxForm;
    spxsxxsForm = new TspxsxxsForm;
    spxxForm = new TspxxForm;
    editlbForm = new TeditlbForm;
    khtxForm = new TkhtxForm;
    khsjForm = new TkhsjForm;
    xshkForm = new TxshkForm;
    lskhgjcxForm = new TlskhgjcxForm;
    htxxForm = new ThtxxForm;
    gzrcForm = new TgzrcForm;
    spjthForm = new TspjthForm;
    ygxxsForm = new TygxxsForm;
    lxfkhfForm = new TlxfkhfForm;
    lxrxxForm = new TlxrxxForm;
    khwhfyForm = new TkhwhfyForm;
    jfdhspForm = new TjfdhspForm;
    lssjcxForm = new TlssjcxForm;
    jcxxForm = new TjcxxForm;
    MavoPreview = new TMavoPreview;
    spxxreportForm = new TspxxreportForm;
    spjthreportForm = new TspjthreportForm;
    ygxxreportForm = new TygxxreportForm;
    ceclForm = new TceclForm;
    spxsreportForm = new TspxsreportForm;
    xzywyForm = new TxzywyForm;
    spthxxForm = new TspthxxForm;
    khlsyyForm = new TkhlsyyForm;
    khzlreportForm = new TkhzlreportForm;
    khqkxxreportForm = new TkhqkxxreportForm;
    xshkreportForm = new TxshkreportForm;
    khflxxreportForm = new TkhflxxreportForm;
    khsjreportForm = new TkhsjreportForm;
    khlxrreportForm = new TkhlxrreportForm;
    xsdxxreportForm = new TxsdxxreportForm;
    lssjcxreportForm = new TlssjcxreportForm;
    spxsxxxxreportForm = new TspxsxxxxreportForm;
    khtxreportForm = new TkhtxreportForm;
    khhtreportForm = new TkhhtreportForm;
    khwhfyreportForm = new TkhwhfyreportForm;
    khlxfkreportForm = new TkhlxfkreportForm;
    khgjxxreportForm = new TkhgjxxreportForm;
    lskhreportForm = new TlskhreportForm;
    tdkhreportForm = new TtdkhreportForm;
    gzrcreportForm = new TgzrcreportForm;
    khjdreportForm = new TkhjdreportForm;
    spxshzreportForm = new TspxshzreportForm;
    spxsmxreportForm = new TspxsmxreportForm;
    spxsdjreportForm = new TspxsdjreportForm;
    lrgxywyreportForm = new TlrgxywyreportForm;
    lrgxkhreportForm = new TlrgxkhreportForm;
    lrgxcpreportForm = new TlrgxcpreportForm;
    lrgxbmreportForm = new TlrgxbmreportForm;
    changemmForm = new TchangemmForm;
    reloginForm = new TreloginForm;
    bqxxForm = new TbqxxForm;
    xtjsForm = new TxtjsForm;
    restoreForm = new TrestoreForm;
    backupForm = new TbackupForm;
    selctdirectoryForm = new TselctdirectoryForm;
    sjysForm = new TsjysForm;
    sjqlForm = new TsjqlForm;
    ysgcForm = new TysgcForm;
    qktxForm = new TqktxForm;
    ywyxstjreportForm = new TywyxstjreportForm;
    ywygztjreportForm = new TywygztjreportForm;
    ywygzqkreportForm = new TywygzqkreportForm;
    ywytcreportForm = new TywytcreportForm;
    zjlxkhForm = new TzjlxkhForm;
    zjxsjlreportForm = new TzjxsjlreportForm;
    zhcxForm = new TzhcxForm;
    zhcxreportForm = new TzhcxreportForm;
    czszForm = new TczszForm;
    gwzsForm = new TgwzsForm;
    gwzssForm = new TgwzssForm;
    photoForm = new TphotoForm;
    gcxxForm = new TgcxxForm;
    gcxxsForm = new TgcxxsForm;
    gcxxreportForm = new TgcxxreportForm;
    gwzsreportForm = new TgwzsreportForm;
    mrtxForm = new TmrtxForm;
    srfForm = new TsrfForm;
}

// Makes the other windows as soon as the login window has painted for the
// first time, once the event loop is back (the picture is then on screen).
class AfterFirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { FinishStartup(); });
            deleteLater();
        }
        return false;
    }
};

// The login window, handed the rest of start-up and the login's jobs.
void CreateLoginWindow() {
    loginForm = new TLoginForm;
    loginForm->WindowsReady = [] { return FinishStartup(); };
    loginForm->LoginJobs = LoginJobs();
}

}  // namespace

void CreateWindows() {
    // The login window first, so that it is the form whose closing ends the program.
    CreateLoginWindow();
    CreateOtherWindows();
}

void StartWithLoginWindow() {
    CreateLoginWindow();
    g_othersPending = true;
    loginForm->installEventFilter(new AfterFirstPaint(loginForm));
}

bool FinishStartup() {
    if (!g_othersPending) return true;
    g_othersPending = false;
    try {
        CreateOtherWindows();
    } catch (const DbError& e) {
        // As when connecting: said, and the program ends without a login.
        if (loginForm) loginForm->hide();
        if (splashForm) splashForm->hide();
        dialogs::error(e.message());
        QCoreApplication::exit(1);
        return false;
    }
    ApplyInputMethod(appsettings::readIni(QStringLiteral("Input")));
    return true;
}

void DestroyWindows() {
    // In the reverse order of creation.
    destroy(srfForm);
    destroy(mrtxForm);
    destroy(gwzsreportForm);
    destroy(gcxxreportForm);
    destroy(gcxxsForm);
    destroy(gcxxForm);
    destroy(photoForm);
    destroy(gwzssForm);
    destroy(gwzsForm);
    destroy(czszForm);
    destroy(zhcxreportForm);
    destroy(zhcxForm);
    destroy(zjxsjlreportForm);
    destroy(zjlxkhForm);
    destroy(ywytcreportForm);
    destroy(ywygzqkreportForm);
    destroy(ywygztjreportForm);
    destroy(ywyxstjreportForm);
    destroy(qktxForm);
    destroy(ysgcForm);
    destroy(sjqlForm);
    destroy(sjysForm);
    destroy(selctdirectoryForm);
    destroy(backupForm);
    destroy(restoreForm);
    destroy(xtjsForm);
    destroy(bqxxForm);
    destroy(reloginForm);
    destroy(changemmForm);
    destroy(lrgxbmreportForm);
    destroy(lrgxcpreportForm);
    destroy(lrgxkhreportForm);
    destroy(lrgxywyreportForm);
    destroy(spxsdjreportForm);
    destroy(spxsmxreportForm);
    destroy(spxshzreportForm);
    destroy(khjdreportForm);
    destroy(gzrcreportForm);
    destroy(tdkhreportForm);
    destroy(lskhreportForm);
    destroy(khgjxxreportForm);
    destroy(khlxfkreportForm);
    destroy(khwhfyreportForm);
    destroy(khhtreportForm);
    destroy(khtxreportForm);
    destroy(spxsxxxxreportForm);
    destroy(lssjcxreportForm);
    destroy(xsdxxreportForm);
    destroy(khlxrreportForm);
    destroy(khsjreportForm);
    destroy(khflxxreportForm);
    destroy(xshkreportForm);
    destroy(khqkxxreportForm);
    destroy(khzlreportForm);
    destroy(khlsyyForm);
    destroy(spthxxForm);
    destroy(xzywyForm);
    destroy(spxsreportForm);
    destroy(ceclForm);
    destroy(ygxxreportForm);
    destroy(spjthreportForm);
    destroy(spxxreportForm);
    destroy(MavoPreview);
    destroy(jcxxForm);
    destroy(lssjcxForm);
    destroy(jfdhspForm);
    destroy(khwhfyForm);
    destroy(lxrxxForm);
    destroy(lxfkhfForm);
    destroy(ygxxsForm);
    destroy(spjthForm);
    destroy(gzrcForm);
    destroy(htxxForm);
    destroy(lskhgjcxForm);
    destroy(xshkForm);
    destroy(khsjForm);
    destroy(khtxForm);
    destroy(editlbForm);
    destroy(spxxForm);
    destroy(spxsxxsForm);
    destroy(spxsxxForm);
    destroy(spxsForm);
    destroy(khzlgjcxForm);
    destroy(khxxForm);
    destroy(xtszForm);
    destroy(jczlszForm);
    destroy(ygxxForm);
    destroy(spglForm);
    destroy(lrgxfxForm);
    destroy(spxsxxxxForm);
    destroy(spxsfxForm);
    destroy(khtjfxForm);
    destroy(xsdjshForm);
    destroy(ywyywtjForm);
    destroy(khjdglForm);
    destroy(gzrcglForm);
    destroy(wdhtglForm);
    destroy(lskhglForm);
    destroy(xshkglForm);
    destroy(khsjglForm);
    destroy(khtxglForm);
    destroy(khgjglForm);
    destroy(khlxglForm);
    destroy(khzlglForm);
    destroy(mainForm);
    destroy(loginForm);
}

QList<QPair<QString, QString>> InputMethodControls() {
    // Window class, then its controls; "Edit1-15" stands for Edit1 to Edit15.
    static const char* const table[][2] = {
        {"TeditlbForm", "Edit1"},
        {"TgzrcForm", "Edit1 Edit2 Memo1"},
        {"TgzrcglForm", "Edit1"},
        {"ThtxxForm", "Edit1-5 Memo1"},
        {"TjcxxForm", "Edit1"},
        {"TkhgjglForm", "Edit1"},
        {"TkhlsyyForm", "Memo1"},
        {"TkhlxglForm", "Edit1 Edit2"},
        {"TkhsjForm", "Edit1 Edit2 Memo1"},
        {"TkhsjglForm", "Edit1"},
        {"TkhtxForm", "Edit1 Edit2 Memo1"},
        {"TkhtxglForm", "Edit1"},
        {"TkhwhfyForm", "Memo1"},
        {"TkhxxForm", "Edit1-15 Memo1-4"},
        {"TkhzlglForm", "Edit1 Edit2"},
        {"TlskhglForm", "Edit1"},
        {"TlssjcxForm", "Edit1"},
        {"TlxfkhfForm", "Edit1 Memo1"},
        {"TlxrxxForm", "Edit1-5 Memo1"},
        {"TmainForm", "Edit1 Edit2 Memo1"},
        {"TqktxForm", "Memo1"},
        {"TspglForm", "Edit1 Edit2"},
        {"TspjthForm", "Memo1"},
        {"TspxsForm", "Edit1-6"},
        {"TspxsfxForm", "Edit1-3"},
        {"TspxsxxForm", "Edit1"},
        {"TspxsxxxxForm", "Edit1"},
        {"TspxxForm", "Edit1-3 Memo1"},
        {"TwdhtglForm", "Edit1"},
        {"TxsdjshForm", "Edit1"},
        {"TxshkForm", "Edit1-3 Memo1"},
        {"TxshkglForm", "Edit1 Edit2"},
        {"TxtszForm", "Edit1 Edit2 Edit3 Edit4 Edit6"},
        {"TxzywyForm", "Edit1"},
        {"TygxxForm", "Edit1"},
        {"TygxxsForm", "Edit1 Edit2 Edit5 Edit6 Edit7 Edit8 Edit9 Memo1"},
        {"TywyywtjForm", "Edit1-4"},
        {"TgcxxsForm", "Edit1-9 Memo1"},
        {"TgwzssForm", "Edit1-11 Memo1"},
        {"TgcxxForm", "Edit1"},
        {"TgwzsForm", "Edit1"},
    };
    QList<QPair<QString, QString>> out;
    for (const auto& entry : table) {
        // The instance is the class name without its leading "T".
        const QString window = QString::fromLatin1(entry[0]).mid(1);
        for (const QString& item : QString::fromLatin1(entry[1]).split(QLatin1Char(' '))) {
            const int dash = item.indexOf(QLatin1Char('-'));
            if (dash < 0) {
                out.append({window, item});
                continue;
            }
            QString stem = item.left(dash);
            int digits = 0;
            while (digits < stem.size() && stem.at(stem.size() - 1 - digits).isDigit()) ++digits;
            const int from = stem.right(digits).toInt();
            const int to = item.mid(dash + 1).toInt();
            stem.chop(digits);
            for (int i = from; i <= to; ++i) out.append({window, stem + QString::number(i)});
        }
    }
    return out;
}

void ApplyInputMethod(const QString& name) {
    QHash<QString, QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->objectName().isEmpty() && !windows.contains(w->objectName())) windows.insert(w->objectName(), w);
    for (const auto& [window, control] : InputMethodControls()) {
        QWidget* w = windows.value(window);
        if (!w) continue;
        if (QWidget* c = w->findChild<QWidget*>(control)) applyInputMethodName(c, name);
    }
}

int RunProgram(int argc, char** argv) {
    QelvoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qelvo客户管理系统"));
    // The program ends when the login window closes, not with the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    inputmethod::install();
    installWindowConventions();
    useChineseLanguage();  // without it Qt's own dialogs follow the machine's language

    if (!CheckDataFolder()) return 1;
    // Held until the program ends: a second program on the same folder
    // could otherwise save into a file that a compaction is replacing.
    const std::unique_ptr<InstanceLock> lock = ClaimProgramFolder();
    if (!lock) return 0;

    // The check of the database file opens it; the data module takes that
    // connection over, so the key (slow to derive on purpose) is derived
    // once, and on a worker thread while the splash is made and shown. The
    // worker only opens the file and reads its schema; nothing else reads
    // the database before it is done. A missing or empty file is made first,
    // before the splash could cover the question for the built-in
    // operator's password.
    const QString path = appsettings::databasePath();
    Database checked;
    std::future<DatabaseFindings> examined;
    if (QFileInfo(path).size() > 0)
        examined = std::async(std::launch::async, [path, key = appsettings::databasePassword(), &checked] {
            return ExamineDatabase(path, key, checked);
        });
    else if (!EnsureDatabase(&checked))
        return 0;

    auto showSplash = [] {
        splashForm->show();
        splashForm->repaint();
        QApplication::processEvents();
    };
    splashForm = new TsplashForm;
    showSplash();
    mervantaDMForm = new TmervantaDMForm;
    if (examined.valid()) {
        const DatabaseFindings found = examined.get();
        // What is wrong with the file is said in front of the splash.
        if (!found.usable()) splashForm->hide();
        if (!EnsureDatabase(found, checked)) {
            delete splashForm;
            delete mervantaDMForm;
            return 0;
        }
        if (splashForm->isHidden()) showSplash();
    }

    int rc = 1;
    try {
        mervantaDMForm->connectDatabase(checked);
        StartWithLoginWindow();
    } catch (const DbError& e) {
        if (splashForm) splashForm->hide();
        dialogs::error(e.message());
        DestroyWindows();
        delete splashForm;
        delete mervantaDMForm;
        return rc;
    }

    QObject::connect(loginForm, &TLoginForm::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    KeepSplashBehind(loginForm);
    loginForm->show();
    loginForm->raise();
    loginForm->activateWindow();
    rc = app.exec();

    DestroyWindows();
    delete splashForm;
    delete mervantaDMForm;
    return rc;
}
