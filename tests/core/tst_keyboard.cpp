// The keyboard route through the core's dialogs: each opens with the focus
// in its first input, Enter in an edit moves on, Enter on the focused OK
// button completes the dialog, and all of it again the second time.
#include "core/jczlsz.h"
#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/changemm.h"
#include "core/relogin.h"
#include "core/session.h"
#include "core/splash.h"
#include "core/ygxx.h"
#include "core/ygxxs.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One stop on the route. An empty text types nothing, so Enter alone leaves the control with the
// value it opened with, as for both combo boxes of the change of shift.
struct Step {
    const char* control;  // has the focus; typed into, then Enter
    QString text;
    const char* focusAfter;
};

// The callbacks take the round, 0 or 1, so that the second pass can enter other values and expect
// them, such as E0 first and E1 then.
struct Route {
    const char* name;
    std::function<void(int round)> open;  // shows the dialog through its opener
    const char* firstInput;
    std::function<QList<Step>(int round)> steps;
    const char* okButton;
    std::function<bool(AppFixture*, int round)> done;  // what completing it wrote
};

// Gives an empty name when nothing has the focus, so a lost focus shows up as a mismatch in the
// trace instead of a null access.
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Types each character as a key press (Chinese text included).
void type(QWidget* w, const QString& text) {
    // The key code is unknown on purpose: the edit inserts the event's text, which lets characters
    // without a key of their own be typed.
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Built anew at each call in a fixed order, so an index taken from one call is valid in another.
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
             // round 1 must give new0 as the old one to reach new1.
             const QString old = round == 0 ? AppFixture::superPassword() : QStringLiteral("new0");
             return QList<Step>{{"Edit1", old, "Edit2"}, {"Edit2", QStringLiteral("new%1").arg(round), "BitBtn1"}};
         },
         "BitBtn1",
         [](AppFixture* fx, int round) {
             // The count shows that the change updated the operator's row and did not add a second
             // one.
             return fx->scalar(QStringLiteral("select count(*) from [员工信息] where [员工姓名]='超级用户'")).toInt() == 1 &&
                    CheckOperatorPassword(fx->dm, QStringLiteral("超级用户"), QStringLiteral("new%1").arg(round)) ==
                        PasswordCheck::Accepted;
         }},
        {"lookup value",
         [](int) {
             // Prepare comes before the button that opens the dialog; with 1 the value is looked
             // for in [客户来源] afterwards.
             jczlszForm->Prepare(1);
             jczlszForm->BitBtn1Click();
         },
         "Edit1", [](int round) { return QList<Step>{{"Edit1", QStringLiteral("展会%1").arg(round), "BitBtn1"}}; },
         "BitBtn1",
         [](AppFixture* fx, int round) {
             // Exactly one row, so an Enter that saved the value twice would fail here.
             return fx->scalar(QStringLiteral("select count(*) from [客户来源] where [名称]=:n"),
                               {{QStringLiteral("n"), QStringLiteral("展会%1").arg(round)}})
                        .toInt() == 1;
         }},
        {"staff editor", [](int) { ygxxForm->SpeedButton1Click(); }, "Edit1",
         [](int round) {
             // The steps stop at ComboBox1 and do not reach the OK button, so the test itself
             // moves the focus there for this route.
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

// Runs each route as a data row on a fixture of its own; the login has a separate test because it
// is a plain window without a modal hook.
class TestKeyboard : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
    }

    void cleanup() {
        // Deleting a null pointer does nothing, so this also holds when no splash was made.
        delete splashForm;
        fx.reset();
    }

    void enterRoute_data() {
        QTest::addColumn<int>("index");
        const QList<Route> all = routes();
        // The row carries just an index, because a Route holds std::function members and is no
        // registered meta type.
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << i;
    }

    void enterRoute() {
        QFETCH(int, index);
        const Route route = routes().at(index);
        // The staff editor is opened from this window, so its list must be open first; the other
        // routes do not go through it.
        ygxxForm->OpenList();
        // Both rounds share one fixture, so the second meets whatever the first left in the
        // windows and tables.
        for (int round = 0; round < 2; ++round) {
            QStringList trace;
            QStringList expected;
            int result = -1;
            bool keyboardFrame = false;
            // Stands in for the modal loop and is set again in each round, as it captures that
            // round's locals by reference.
            dialogs::setModalHook([&](QDialog* d) {
                d->show();
                // Focus means nothing in an inactive window. Leaving here keeps the trace empty
                // and result at -1, so the checks below fail.
                if (!QTest::qWaitForWindowActive(d)) return int(QDialog::Rejected);
                trace << focusName();
                for (const Step& step : route.steps(round)) {
                    QWidget* control = QApplication::focusWidget();
                    // With the focus in the wrong place the typing stops; the trace stays short
                    // and its last entry names the control that had it.
                    if (!control || control->objectName() != QLatin1String(step.control)) break;
                    type(control, step.text);
                    QTest::keyClick(control, Qt::Key_Return);
                    trace << focusName();
                    // Overwritten at each step, so the value after the last Enter counts. Qt sets
                    // this attribute on a window whose focus was moved by keyboard.
                    keyboardFrame = d->testAttribute(Qt::WA_KeyboardFocusChange);
                }
                auto* ok = d->findChild<QPushButton*>(QLatin1String(route.okButton));
                if (!ok) return int(QDialog::Rejected);
                // Needed when the steps end elsewhere, as in the staff editor; the tab reason
                // makes it count as a keyboard move.
                if (!ok->hasFocus()) ok->setFocus(Qt::TabFocusReason);
                QTest::keyClick(ok, Qt::Key_Return);
                // Read before reject(), which would replace it with Rejected.
                result = d->result();
                if (d->isVisible()) d->reject();  // not completed: leave the test going
                return result;
            });
            // One entry more than there are steps: the change of password expects Edit1, Edit2,
            // BitBtn1.
            expected << QLatin1String(route.firstInput);
            for (const Step& step : route.steps(round)) expected << QLatin1String(step.focusAfter);
            route.open(round);
            QCOMPARE(trace, expected);
            QVERIFY(keyboardFrame);  // the control moved to shows the focus frame
            QCOMPARE(result, int(QDialog::Accepted));
            QVERIFY(fx->takeMessages().isEmpty());
            QVERIFY(route.done(fx.get(), round));
        }
    }

    void loginIsPasswordThenEnter() {
        // With both switches off the login marks no lost customers and opens no reminder window,
        // which would come between the rounds.
        fx->exec(QStringLiteral("update [用户信息] set [流失状态]=0,[每日提醒]=0"));
        for (int round = 0; round < 2; ++round) {
            loginForm->show();
            QVERIFY(QTest::qWaitForWindowActive(loginForm));
            QCOMPARE(focusName(), QStringLiteral("Edit1"));
            QCOMPARE(loginForm->ComboBox2->currentText(), QStringLiteral("超级用户"));
            type(loginForm->Edit1, AppFixture::superPassword());
            QTest::keyClick(loginForm->Edit1, Qt::Key_Return);
            QVERIFY(fx->takeMessages().isEmpty());
            QCOMPARE(loginForm->CurrentOperator, QStringLiteral("超级用户"));
            QVERIFY(!loginForm->isVisible());
            // Takes back what the login did: the main window makes way for the login window, and
            // the cleared operator keeps round 1 from passing on the name left by round 0.
            mainForm->hide();
            loginForm->CurrentOperator.clear();
        }
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
