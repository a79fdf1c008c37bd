// The keyboard route through the core's dialogs: each opens with the focus
// in its first input, Enter in an edit moves on, Enter on the focused OK
// button completes the dialog, and all of it again the second time. Enter
// in a list's search box runs the search button beside it, in every kind of
// window that has one; Escape closes a pick list over a window.
#include "care/gzrcgl.h"
#include "care/khtx.h"
#include "care/khtxgl.h"
#include "care/lskhgl.h"
#include "care/wdhtgl.h"
#include "core/changemm.h"
#include "core/customerpicker.h"
#include "core/jczlsz.h"
#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/relogin.h"
#include "core/session.h"
#include "core/splash.h"
#include "core/xzywy.h"
#include "core/ygxx.h"
#include "core/ygxxs.h"
#include "customers/khgjgl.h"
#include "customers/khlxgl.h"
#include "customers/khsjgl.h"
#include "customers/khzlgl.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "registers/gcxx.h"
#include "registers/gwzs.h"
#include "sales/lssjcx.h"
#include "sales/spgl.h"
#include "sales/spxsxx.h"
#include "sales/spxsxxxx.h"
#include "sales/xsdjsh.h"
#include "sales/xshkgl.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One Enter press of a route. enterRoute types only while the focused widget is the one named by
// control, so a wrong tab order ends the steps early and shows as a trace shorter than expected,
// not as text in a wrong box. An empty text presses Enter alone, which leaves a combo box's choice
// as it is.
struct Step {
    const char* control;  // has the focus; typed into, then Enter
    QString text;
    const char* focusAfter;
};

struct Route {
    const char* name;
    // The dialog has to run and close inside this call, because enterRoute compares the trace as
    // soon as it returns.
    std::function<void(int round)> open;  // shows the dialog through its opener
    const char* firstInput;
    // Called twice in a round, once in the modal hook and once to build the expected trace, so it
    // must give the same list both times and change nothing.
    std::function<QList<Step>(int round)> steps;
    const char* okButton;
    // Runs after the dialog has closed and without a message; it looks at the database or the
    // session, not at the widgets.
    std::function<bool(AppFixture*, int round)> done;  // what completing it wrote
};

// Gives an empty string when nothing has the focus, so a lost focus appears in the trace as an
// empty entry.
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Types each character as a key press (Chinese text included).
void type(QWidget* w, const QString& text) {
    // The character travels as the event's text under Key_unknown, since a Chinese character has
    // no key code of its own. An empty text sends nothing.
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Built afresh on each call. The data function hands out positions in this list and enterRoute
// looks them up again, so the order must not depend on anything that changes between the two
// calls.
QList<Route> routes() {
    return {
        {"change of shift", [](int) { mainForm->SpeedButton41Click(); }, "ComboBox1",
         [](int) {
             return QList<Step>{{"ComboBox1", QString(), "ComboBox2"},
                                {"ComboBox2", QString(), "Edit1"},
                                {"Edit1", AppFixture::superPassword(), "BitBtn1"}};
         },
         "BitBtn1",
         [](AppFixture*, int) { return currentOperator() == QStringLiteral("超级用户"); }},
        {"change of password", [](int) { mainForm->SpeedButton40Click(); }, "Edit1",
         [](int round) {
             // The rounds build on each other: round 0 changes the fixture's password to new0, and
             // round 1 must give new0 as the old one and sets new1.
             const QString old = round == 0 ? AppFixture::superPassword() : QStringLiteral("new0");
             return QList<Step>{{"Edit1", old, "Edit2"}, {"Edit2", QStringLiteral("new%1").arg(round), "BitBtn1"}};
         },
         "BitBtn1",
         [](AppFixture* fx, int round) {
             // One row shows that the change altered the operator's record and added no second
             // one; the check after it shows that the new password is accepted.
             return fx->scalar(QStringLiteral("select count(*) from [员工信息] where [员工姓名]='超级用户'")).toInt() == 1 &&
                    CheckOperatorPassword(fx->dm, QStringLiteral("超级用户"), QStringLiteral("new%1").arg(round)) ==
                        PasswordCheck::Accepted;
         }},
        {"lookup value",
         [](int) {
             // Prepare comes before the click because it sets which list the window works on; done
             // looks for the new value in [客户来源].
             jczlszForm->Prepare(1);
             jczlszForm->BitBtn1Click();
         },
         "Edit1", [](int round) { return QList<Step>{{"Edit1", QStringLiteral("展会%1").arg(round), "BitBtn1"}}; },
         "BitBtn1",
         [](AppFixture* fx, int round) {
             return fx->scalar(QStringLiteral("select count(*) from [客户来源] where [名称]=:n"),
                               {{QStringLiteral("n"), QStringLiteral("展会%1").arg(round)}})
                        .toInt() == 1;
         }},
        {"staff editor", [](int) { ygxxForm->SpeedButton1Click(); }, "Edit1",
         [](int round) {
             // The last Enter lands in ComboBox1, not on the OK button. enterRoute then puts the
             // focus on BitBtn1 itself before it presses Enter there.
             return QList<Step>{{"Edit1", QStringLiteral("E%1").arg(round), "Edit2"},
                                {"Edit2", QStringLiteral("员工%1").arg(round), "ComboBox1"}};
         },
         "BitBtn1",
         [](AppFixture* fx, int round) {
             return fx->scalar(QStringLiteral("select [员工姓名] from [员工信息] where [员工编号]=:n"),
                               {{QStringLiteral("n"), QStringLiteral("E%1").arg(round)}})
                        .toString() == QStringLiteral("员工%1").arg(round);
         }},
    };
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() {
        // The windows need the fixture, and the operator is set last. The super user is chosen so
        // that the openers' rights checks let the routes through.
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
    }

    void cleanup() {
        delete splashForm;
        fx.reset();
    }

    void enterRoute_data() {
        QTest::addColumn<int>("index");
        const QList<Route> all = routes();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << i;
    }

    void enterRoute() {
        QFETCH(int, index);
        const Route route = routes().at(index);
        // Runs for all routes, though only the staff editor is opened from ygxxForm.
        ygxxForm->OpenList();
        // Whatever the first round leaves behind in a dialog, such as text or focus, would show in
        // the second round's trace or in what it writes.
        for (int round = 0; round < 2; ++round) {
            QStringList trace;
            QStringList expected;
            int result = -1;
            bool keyboardFrame = false;
            // Takes the place of the modal loop: it shows the dialog, works it by keyboard and
            // returns its result to the opener. It is set again in each round because it captures
            // that round's variables.
            dialogs::setModalHook([&](QDialog* d) {
                d->show();
                // Focus is reliable only in an active window. Giving up here leaves the trace
                // empty, so the comparison after open fails.
                if (!QTest::qWaitForWindowActive(d)) return int(QDialog::Rejected);
                trace << focusName();
                for (const Step& step : route.steps(round)) {
                    QWidget* control = QApplication::focusWidget();
                    if (!control || control->objectName() != QLatin1String(step.control)) break;
                    type(control, step.text);
                    QTest::keyClick(control, Qt::Key_Return);
                    trace << focusName();
                    // Qt sets this attribute on a window when the focus moves by keyboard. The
                    // value after the last step is the one checked below.
                    keyboardFrame = d->testAttribute(Qt::WA_KeyboardFocusChange);
                }
                auto* ok = d->findChild<QPushButton*>(QLatin1String(route.okButton));
                if (!ok) return int(QDialog::Rejected);
                if (!ok->hasFocus()) ok->setFocus(Qt::TabFocusReason);
                QTest::keyClick(ok, Qt::Key_Return);
                result = d->result();
                if (d->isVisible()) d->reject();  // not completed: leave the test going
                return result;
            });
            // For the change of password this gives Edit1, Edit2, BitBtn1: the focus on opening,
            // then the focus after each Enter.
            expected << QLatin1String(route.firstInput);
            for (const Step& step : route.steps(round)) expected << QLatin1String(step.focusAfter);
            route.open(round);
            QCOMPARE(trace, expected);
            QVERIFY(keyboardFrame);  // the control moved to shows the focus frame
            // The result is still -1 if the hook was not reached or left before pressing OK, so
            // this also proves that the dialog was worked to its end.
            QCOMPARE(result, int(QDialog::Accepted));
            QVERIFY(fx->takeMessages().isEmpty());
            QVERIFY(route.done(fx.get(), round));
        }
    }

    void loginIsPasswordThenEnter() {
        // With both fields at 0 the login is expected to raise no message, which the takeMessages
        // check below relies on.
        fx->exec(QStringLiteral("update [用户信息] set [流失状态]=0,[每日提醒]=0"));
        for (int round = 0; round < 2; ++round) {
            loginForm->show();
            QVERIFY(QTest::qWaitForWindowActive(loginForm));
            QCOMPARE(focusName(), QStringLiteral("Edit1"));
            QCOMPARE(loginForm->ComboBox2->currentText(), QStringLiteral("超级用户"));
            // The name is already chosen in ComboBox2, so the password is all that is typed, and
            // Enter in the edit itself logs in.
            type(loginForm->Edit1, AppFixture::superPassword());
            QTest::keyClick(loginForm->Edit1, Qt::Key_Return);
            QVERIFY(fx->takeMessages().isEmpty());
            QCOMPARE(loginForm->CurrentOperator, QStringLiteral("超级用户"));
            QVERIFY(!loginForm->isVisible());
            mainForm->hide();
            // Cleared so that the next round's comparison cannot pass on the name left by this
            // one.
            loginForm->CurrentOperator.clear();
        }
    }

    void enterSearches_data() {
        // The column holds a function, not a window: QtTest runs the data function before init
        // makes the windows, so the global pointers may be read only when the test itself runs.
        QTest::addColumn<std::function<QWidget*()>>("window");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("button");
        auto row = [](const char* name, std::function<QWidget*()> w, const char* edit, const char* button) {
            QTest::newRow(name) << w << QString::fromLatin1(edit) << QString::fromLatin1(button);
        };
        row("customer page", [] { return mainForm; }, "Edit1", "SpeedButton1");
        row("customer list", [] { return khzlglForm; }, "Edit1", "SpeedButton9");
        row("customer list, query page", [] { return khzlglForm; }, "Edit2", "SpeedButton13");
        row("contact records", [] { return khlxglForm; }, "Edit1", "SpeedButton13");
        // Two edits of this window share one search button, whereas the second rows of the
        // customer list, product list and payments name a different button.
        row("contact records, subject", [] { return khlxglForm; }, "Edit2", "SpeedButton13");
        row("follow-ups", [] { return khgjglForm; }, "Edit1", "SpeedButton13");
        row("events", [] { return khsjglForm; }, "Edit1", "SpeedButton9");
        row("product list", [] { return spglForm; }, "Edit1", "SpeedButton9");
        row("product list, movements", [] { return spglForm; }, "Edit2", "SpeedButton15");
        row("product picker", [] { return spxsxxForm; }, "Edit1", "BitBtn2");
        row("journal", [] { return spxsxxxxForm; }, "Edit1", "SpeedButton9");
        row("payments", [] { return xshkglForm; }, "Edit1", "SpeedButton13");
        row("payments, detail", [] { return xshkglForm; }, "Edit2", "SpeedButton5");
        row("price history", [] { return lssjcxForm; }, "Edit1", "SpeedButton9");
        row("approval", [] { return xsdjshForm; }, "Edit1", "SpeedButton3");
        row("project register", [] { return gcxxForm; }, "Edit1", "SpeedButton9");
        row("certificate register", [] { return gwzsForm; }, "Edit1", "SpeedButton9");
        row("reminders", [] { return khtxglForm; }, "Edit1", "SpeedButton9");
        row("schedules", [] { return gzrcglForm; }, "Edit1", "SpeedButton13");
        row("contracts", [] { return wdhtglForm; }, "Edit1", "SpeedButton7");
        row("lost customers", [] { return lskhglForm; }, "Edit1", "SpeedButton6");
        row("staff", [] { return ygxxForm; }, "Edit1", "SpeedButton9");
        row("salesman picker", [] { return xzywyForm; }, "Edit1", "BitBtn1");
    }
    void enterSearches() {
        QFETCH(std::function<QWidget*()>, window);
        QFETCH(QString, edit);
        QFETCH(QString, button);
        QWidget* w = window();
        QVERIFY(w);
        auto* box = w->findChild<QLineEdit*>(edit);
        auto* search = w->findChild<QAbstractButton*>(button);
        QVERIFY(box && search);
        // The period of a window as its opener sets it.
        for (DateEdit* d : w->findChildren<DateEdit*>()) d->setDate(QDate(2026, 12, 21));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The window must be shown and active first, or the focus would not really be in the box.
        box->setFocus(Qt::TabFocusReason);
        // Starts counting just before the key press. Exactly one click is wanted: none means that
        // Enter did not reach the button, two that the search ran twice.
        QSignalSpy searched(search, &QAbstractButton::clicked);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(searched.size(), 1);
        // The focus stays in the box, so the operator can type the next search at once.
        QCOMPARE(QApplication::focusWidget(), box);
        w->hide();
    }

    // The customer page's pick list and an editor's customer picker.
    void escapeClosesPickList() {
        mainForm->show();
        QVERIFY(QTest::qWaitForWindowActive(mainForm));
        // The search brings up Panel14. Checking that it is visible gives the later check for
        // hidden its meaning.
        mainForm->SpeedButton1Click();
        QVERIFY(mainForm->Panel14->isVisible());
        QTest::keyClick(mainForm->Edit1, Qt::Key_Escape);
        QVERIFY(!mainForm->Panel14->isVisible());
        mainForm->hide();

        khtxForm->show();
        QVERIFY(QTest::qWaitForWindowActive(khtxForm));
        khtxForm->Panel1->OpenPicker(90, 120, 70);
        // The focus goes to the search box as when an operator types there; the Escape sent to it
        // must close the picker alone.
        khtxForm->Panel1->SearchEdit->setFocus();
        QTest::keyClick(khtxForm->Panel1->SearchEdit, Qt::Key_Escape);
        QVERIFY(!khtxForm->Panel1->isVisible());
        QVERIFY(khtxForm->isVisible());  // the window stays
        khtxForm->hide();
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
