// Start-up pieces: the first-start dialog that makes the database, the
// login window shown before the other windows, the input-method setting on
// the listed controls and the focus hook.
#include "core/dbsetup.h"
#include "core/firststart.h"
#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/passwords.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/appsettings.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/inputmethod.h"
#include "core/srf.h"
#include "customers/khxx.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The windows made while it watches, in the order they were made, by name.
class CreationOrder : public QObject {
public:
    // A filter on the application object sees the events of every widget, so windows need not be
    // known beforehand. QObject's destructor takes the filter out again, which ends the watch with
    // the scope.
    CreationOrder() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        // QWidget's constructor sends Create, when the parent is already known but the derived
        // form's constructor has not run. The object name is therefore not set yet, and only the
        // pointer is kept here. Widgets constructed with a parent are passed over.
        if (e->type() == QEvent::Create && o->isWidgetType() && !static_cast<QWidget*>(o)->parentWidget())
            m_made << static_cast<QWidget*>(o);
        return false;
    }
    // Reads the names late, when the forms have set them. Windows deleted in the meantime have
    // become null and drop out, so call this before the windows are destroyed.
    QStringList names() const {
        QStringList out;
        for (const QPointer<QWidget>& w : m_made)
            if (w) out << w->objectName();
        return out;
    }

private:
    QList<QPointer<QWidget>> m_made;
};

}  // namespace

// Runs the start-up steps without a user: hooks stand in for modal dialogs, message boxes are
// answered with OK and their texts collected in m_messages. The hooks, the input-method switcher
// and the program folder outlive a single test, so cleanup() resets them after each row, a failed
// one included.
class TestStartup : public QObject {
    Q_OBJECT
    QStringList m_messages;

private slots:
    void init() {
        m_messages.clear();
        answerMessages(dialogs::Ok, &m_messages);
    }

    void cleanup() {
        clearDialogHooks();
        inputmethod::setSwitcher({});
        appsettings::setProgramFolder(QString());
    }

    // An empty message column means that no message box may appear. The first row's passwords end
    // in a space to show the trimming: "Pw#9 " is typed and "Pw#9" must log in. The blank row
    // types the same three spaces twice, so its refusal cannot come from the comparison of the two
    // entries.
    void firstStart_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("made");
        QTest::newRow("made") << "Pw#9 " << "Pw#9 " << true << QString() << true;
        QTest::newRow("mismatch") << "Pw#9" << "Pw#8" << true << "两次输入的密码不一致，请重新输入！" << false;
        QTest::newRow("blank") << "   " << "   " << true << "密码不能为空！" << false;
        QTest::newRow("cancelled") << "Pw#9" << "Pw#9" << false << QString() << false;
    }

    void firstStart() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, confirm);
        QFETCH(QString, message);
        QFETCH(bool, made);
        QTemporaryDir dir;
        appsettings::setProgramFolder(dir.path());
        dialogs::setModalHook([&](QDialog* d) {
            auto* f = qobject_cast<TfirststartForm*>(d);
            if (!f) return int(QDialog::Rejected);
            // The hook cannot fail the test by itself, so visible password text is reported as -1,
            // which is neither Rejected (0) nor Accepted (1).
            if (f->Edit1->echoMode() != QLineEdit::Password || f->Edit2->echoMode() != QLineEdit::Password)
                return -1;
            f->Edit1->setText(first);
            f->Edit2->setText(second);
            (confirm ? f->BitBtn1 : f->BitBtn2)->click();
            // A new dialog's result is 0, the value of Rejected. A confirmation that the form
            // refuses therefore ends here like a cancel instead of waiting for another try.
            return f->result();
        });
        QCOMPARE(EnsureDatabase(), made);
        // Comparing whole lists checks the number of messages as well as the text.
        QCOMPARE(m_messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(QFile::exists(appsettings::databasePath()), made);
        if (!made) return;
        // The built-in operator's password, trimmed, is the one that logs in.
        Database db;
        db.open(appsettings::databasePath(), appsettings::databasePassword());
        const QString hash = db.scalar(QStringLiteral("select [密码] from [员工信息] where [员工姓名]='超级用户'")).toString();
        QVERIFY(verifyPassword(QStringLiteral("Pw#9"), hash));
    }

    void existingDatabaseIsKept() {
        QTemporaryDir dir;
        appsettings::setProgramFolder(dir.path());
        createDatabase(appsettings::databasePath(), appsettings::databasePassword(), QStringLiteral("old"));
        QFile f(appsettings::databasePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        // Closed so that the second open() reads from the first byte again, and so that
        // EnsureDatabase() meets a file nobody else holds.
        f.close();
        int asked = 0;
        // Counts the dialogs and accepts them, so an unwanted first-start question shows up in the
        // count below.
        dialogs::setModalHook([&](QDialog*) { return ++asked, int(QDialog::Accepted); });
        QVERIFY(EnsureDatabase());
        QCOMPARE(asked, 0);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();

        // The connection the check opened is the one the data module goes on with.
        Database checked;
        QVERIFY(EnsureDatabase(&checked));
        QVERIFY(checked.isOpen());
        TmervantaDMForm dm;
        dm.connectDatabase(checked);
        // connectDatabase() takes the connection over: the caller's object ends up closed while
        // dm.mainADOC answers queries. The one row counted next is the built-in operator of the
        // new database.
        QVERIFY(!checked.isOpen());
        QCOMPARE(dm.mainADOC.scalar(QStringLiteral("select count(*) from [员工信息]")).toInt(), 1);
    }

    void otherWindowsBeforeAnyoneLogsIn_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("after the login window's first paint") << "painted";
        QTest::newRow("login confirmed before it painted") << "confirmed";
        QTest::newRow("database error on the way") << "error";
    }
    // A full CreateWindows() run first records the reference order; the staged start must then
    // give the same list by either route. In the error row a table is missing, and the login must
    // not go through.
    void otherWindowsBeforeAnyoneLogsIn() {
        QFETCH(QString, how);
        AppFixture fx;
        fx.exec(QStringLiteral("update [用户信息] set [流失状态]=0,[每日提醒]=0"));
        appsettings::writeIni(QStringLiteral("Input"), QStringLiteral("pinyin"));
        QStringList everyWindow;
        {
            CreationOrder order;
            CreateWindows();
            // Taken before DestroyWindows(), after which the deleted windows would be missing from
            // the list.
            everyWindow = order.names();
            DestroyWindows();
        }
        QVERIFY(everyWindow.size() > 100);
        QCOMPARE(everyWindow.first(), QStringLiteral("loginForm"));
        // Dropped only after the reference run, so that just the staged start meets the missing
        // table.
        if (how == QLatin1String("error")) fx.exec(QStringLiteral("drop table [客户兑换商品]"));

        CreationOrder order;
        StartWithLoginWindow();
        QCOMPARE(order.names(), QStringList{QStringLiteral("loginForm")});
        QVERIFY(!mainForm);
        if (how == QLatin1String("painted")) {
            loginForm->show();
            // Keeps the event loop running until the other windows appear. The other two rows
            // never show the login window, so there the click on BitBtn1 has to bring the rest
            // about.
            QTRY_VERIFY(srfForm);
        }
        loginForm->Edit1->setText(AppFixture::superPassword());
        // SQLite's words name the table, on the standard error output.
        if (how == QLatin1String("error"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no such table: 客户兑换商品")));
        loginForm->BitBtn1Click();
        if (how == QLatin1String("error")) {
            // Said, and no login: the program ends as when connecting fails.
            const QStringList m = fx.takeMessages();
            QCOMPARE(m.size(), 1);
            QVERIFY2(m[0].startsWith(QStringLiteral("数据库操作没有完成")), qPrintable(m[0]));
            // Either state is accepted, since the error may come before or after the main window
            // is made.
            QVERIFY(!mainForm || !mainForm->isVisible());
            QVERIFY(!loginForm->isVisible());
        } else {
            // The same windows in the same order, all made before the login went on.
            QCOMPARE(order.names(), everyWindow);
            QVERIFY(mainForm && mainForm->isVisible());
            QCOMPARE(inputMethodName(khxxForm->findChild<QWidget*>(QStringLiteral("Edit15"))),
                     QStringLiteral("pinyin"));
        }
        DestroyWindows();
    }

    void inputMethodTable() {
        const auto controls = InputMethodControls();
        // The two totals pin the table: a control added or removed needs a new number here, and a
        // window's first or last control changes the 41 as well.
        QCOMPARE(controls.size(), 129);
        QSet<QString> windows;
        for (const auto& c : controls) windows.insert(c.first);
        QCOMPARE(windows.size(), 41);
        QVERIFY(controls.contains({QStringLiteral("khxxForm"), QStringLiteral("Edit15")}));
        QVERIFY(controls.contains({QStringLiteral("khxxForm"), QStringLiteral("Memo4")}));
        QVERIFY(controls.contains({QStringLiteral("gwzssForm"), QStringLiteral("Edit11")}));
        QVERIFY(!controls.contains({QStringLiteral("xtszForm"), QStringLiteral("Edit5")}));
        QVERIFY(!controls.contains({QStringLiteral("ygxxsForm"), QStringLiteral("Edit3")}));
    }

    void inputMethodOnFocus() {
        // A window of the table with one listed and one unlisted edit, and
        // a memo of another listed window.
        QDialog settings;
        // A plain dialog passes for the settings window because controls are matched by object
        // names, not by class. The names have to be in place before ApplyInputMethod(), which is
        // given nothing but the method.
        settings.setObjectName(QStringLiteral("xtszForm"));
        auto* listed = new QLineEdit(&settings);
        listed->setObjectName(QStringLiteral("Edit1"));
        auto* unlisted = new QLineEdit(&settings);
        unlisted->setObjectName(QStringLiteral("Edit5"));
        auto* memo = new QPlainTextEdit(&settings);
        memo->setObjectName(QStringLiteral("Memo1"));
        auto* layout = new QVBoxLayout(&settings);
        layout->addWidget(listed);
        layout->addWidget(unlisted);
        layout->addWidget(memo);

        ApplyInputMethod(QStringLiteral("pinyin"));
        QCOMPARE(inputMethodName(listed), QStringLiteral("pinyin"));
        QVERIFY(inputMethodName(unlisted).isEmpty());
        QVERIFY(inputMethodName(memo).isEmpty());  // no memo of this window is listed

        QStringList switched;
        inputmethod::setSwitcher([&](const QString& name) { switched << name; });
        inputmethod::install();
        settings.show();
        QApplication::setActiveWindow(&settings);
        QVERIFY(QTest::qWaitForWindowActive(&settings));
        // Focus starts on the unlisted edit because setFocus() on a widget that already has it
        // changes nothing, and the listed edit would then report no switch.
        unlisted->setFocus();
        QCoreApplication::processEvents();
        switched.clear();  // the window's first focus went to the listed edit
        listed->setFocus();
        QCoreApplication::processEvents();
        unlisted->setFocus();
        QCoreApplication::processEvents();
        // One entry for three focus changes, the first of them cleared away: entering the listed
        // edit switches, and going back to the unlisted one adds nothing, not even an empty name.
        QCOMPARE(switched, QStringList{QStringLiteral("pinyin")});
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
