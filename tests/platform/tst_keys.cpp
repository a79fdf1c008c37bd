// Keyboard conventions of the editor windows and the small edits: Enter
// moves on except in a memo, number edits filter their keys and put their
// default back, the date, currency and spin edits hold their kind of value.
#include "platform/clock.h"
#include "platform/edits.h"
#include "platform/keys.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Types a sequence into the widget: "⌫" is backspace, "←" the left arrow,
// "⌦" Delete; every other character is typed as itself.
void typeInto(QWidget* w, const QString& keys) {
    // Walks UTF-16 units, so each listed mark and each Chinese character must be a single QChar,
    // as those in the tables below are.
    for (const QChar ch : keys) {
        if (ch == QChar(0x232B)) QTest::keyClick(w, Qt::Key_Backspace);
        else if (ch == QChar(0x2190)) QTest::keyClick(w, Qt::Key_Left);
        else if (ch == QChar(0x2326)) QTest::keyClick(w, Qt::Key_Delete);
        else {
            // QChar::isDigit also accepts wide digits such as １ (U+FF11), for which the
            // subtraction would give a meaningless key code. Only ASCII digits are mapped: '7'
            // becomes Key_0 + 7, which is Key_7. For the rest only the text says what was typed.
            const Qt::Key code = ch.isDigit() && ch.unicode() < 128 ? Qt::Key(Qt::Key_0 + (ch.unicode() - '0'))
                                                                    : Qt::Key_unknown;
            // Takes the text apart from the key code, which lets characters without a code, such
            // as 元 or １, be typed.
            QTest::sendKeyEvent(QTest::Click, w, code, QString(ch), Qt::NoModifier);
        }
    }
}

// A dialog with one control of each kind the Enter tests need. The pointers are not owned here:
// adding a control to the layout makes the dialog its parent, and the dialog deletes it.
struct Window {
    QDialog dialog;
    QLineEdit* edit1 = new QLineEdit;
    QLineEdit* edit2 = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QLineEdit* edit3 = new QLineEdit;
    QPushButton* ok = new QPushButton(QStringLiteral("确定"));
    Window() {
        auto* box = new QVBoxLayout(&dialog);
        // The order matters. Widgets join the tab chain as they are added, so Enter and Tab go
        // edit1, edit2, memo, edit3, ok, and the tests below count on that.
        for (QWidget* w : {static_cast<QWidget*>(edit1), static_cast<QWidget*>(edit2), static_cast<QWidget*>(memo),
                           static_cast<QWidget*>(edit3), static_cast<QWidget*>(ok)})
            box->addWidget(w);
        // With a default button, a Return that nobody handles in a line edit makes QDialog click
        // ok. Counting its clicks therefore tells whether a Return got through to the dialog.
        ok->setDefault(true);
    }
    // QApplication::focusWidget() is null while no window is active, so the focus checks mean
    // nothing until this has returned true. It returns false when the window does not become
    // active in time.
    bool show() {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }
};

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void enterMovesOnExceptInMemo() {
        Window w;
        installEnterNavigation(&w.dialog);
        installEnterNavigation(&w.dialog);  // twice must not skip a control
        QVERIFY(w.show());
        QSignalSpy pressed(w.ok, &QPushButton::clicked);

        w.edit1->setFocus();
        QTest::keyClick(w.edit1, Qt::Key_Return);
        // If each of the two installs moved the focus, a single Return would go from edit1 past
        // edit2 to the memo.
        QCOMPARE(QApplication::focusWidget(), w.edit2);
        // Key_Enter is the keypad's key and has a code of its own; it has to move on just as
        // Key_Return does.
        QTest::keyClick(w.edit2, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), w.memo);

        QTest::keyClicks(w.memo, QStringLiteral("a"));
        QTest::keyClick(w.memo, Qt::Key_Return);
        QTest::keyClicks(w.memo, QStringLiteral("b"));
        QCOMPARE(w.memo->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(QApplication::focusWidget(), w.memo);

        // Return cannot leave the memo, so the walk resumes here by setting the focus directly.
        w.edit3->setFocus();
        QTest::keyClick(w.edit3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.ok);
        QTest::keyClick(w.ok, Qt::Key_Return);  // Enter on a button presses it
        // One click in all: the Return in edit3 only moved the focus to ok and did not press it as
        // the default button as well.
        QCOMPARE(pressed.size(), 1);
    }

    void otherWindowsKeepEnter() {
        // Called without installEnterNavigation, so the dialog below has not asked for Enter to
        // move on.
        installWindowConventions();
        Window w;
        auto* other = new QPushButton(QStringLiteral("其它"));
        // A QPushButton in a dialog is auto-default and would answer Return by itself. With that
        // turned off, Qt normally hands the key on to the dialog, which clicks ok instead, so a
        // click on this button has to come from the convention.
        other->setAutoDefault(false);
        w.dialog.layout()->addWidget(other);
        QVERIFY(w.show());
        QSignalSpy pressed(w.ok, &QPushButton::clicked);
        QSignalSpy otherPressed(other, &QPushButton::clicked);
        w.edit1->setFocus();
        QTest::keyClick(w.edit1, Qt::Key_Return);
        QCOMPARE(pressed.size(), 1);  // the default button, as without the convention
        // A focused button that is not the default takes Enter itself.
        other->setFocus();
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(otherPressed.size(), 1);
        // Still one: the Return that pressed the other button must not go on to the dialog and
        // press ok too.
        QCOMPARE(pressed.size(), 1);
    }

    // The last column is the whole text expected in an edit that held 7. A paste is taken or
    // refused as a whole: "1.5" in a whole-number edit leaves "7" and not "715", whereas the same
    // characters typed one by one give "15" in numberKeys.
    void pastedTextIsFiltered_data() {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole digits") << false << QStringLiteral("123") << QStringLiteral("7123");
        QTest::newRow("whole sign") << false << QStringLiteral("-5") << QStringLiteral("7");
        QTest::newRow("whole point") << false << QStringLiteral("1.5") << QStringLiteral("7");
        QTest::newRow("whole wide digits") << false << QStringLiteral("１２") << QStringLiteral("7");
        QTest::newRow("amount point") << true << QStringLiteral("1.5") << QStringLiteral("71.5");
        // "1e5" would pass as a number in many parsers; the letter alone gets it refused.
        QTest::newRow("amount letters") << true << QStringLiteral("1e5") << QStringLiteral("7");
    }
    void pastedTextIsFiltered() {
        QFETCH(bool, amount);
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QLineEdit edit;
        installNumberFilter(&edit, amount ? NumberKind::Amount : NumberKind::Whole);
        // setText leaves the cursor at the end, so an accepted "123" gives "7123".
        edit.setText(QStringLiteral("7"));
        // Ctrl+V, Shift+Insert and the context menu's paste all paste.
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), text);
        edit.setText(QStringLiteral("7"));
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit.text(), text);
        // Dropping inserts the dropped text at the cursor.
        edit.setText(QStringLiteral("7"));
        edit.end(false);
        // insert() involves neither a key event nor the clipboard, so the filter has to judge the
        // text itself and not just the keys.
        edit.insert(pasted);
        QCOMPARE(edit.text(), text);
    }

    // Here each key is judged alone: a refused one is dropped and its neighbours stay, as "-3a b,"
    // shows by leaving "3".
    void numberKeys_data() {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole digits") << false << QStringLiteral("0123456789") << QStringLiteral("0123456789");
        QTest::newRow("whole refuses point") << false << QStringLiteral("1.5") << QStringLiteral("15");
        QTest::newRow("whole refuses sign and letters") << false << QStringLiteral("-3a b,") << QStringLiteral("3");
        QTest::newRow("whole refuses wide digits") << false << QStringLiteral("１２") << QString();
        QTest::newRow("backspace") << false << QStringLiteral("12⌫3") << QStringLiteral("13");
        // After "12" two left arrows put the cursor at 0, Delete removes the 1, and the 3 goes in
        // before the 2, giving "32".
        QTest::newRow("arrows and delete pass") << false << QStringLiteral("12←←⌦3") << QStringLiteral("32");
        QTest::newRow("amount point") << true << QStringLiteral("12.50") << QStringLiteral("12.50");
        // The filter checks characters, not the form of the number, so an amount edit can hold
        // text that is no number. Whoever reads it has to expect that.
        QTest::newRow("amount second point") << true << QStringLiteral("1.2.3") << QStringLiteral("1.2.3");
        QTest::newRow("amount refuses others") << true << QStringLiteral("-1,5e3元") << QStringLiteral("153");
    }
    void numberKeys() {
        QFETCH(bool, amount);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QLineEdit edit;
        installNumberFilter(&edit, amount ? NumberKind::Amount : NumberKind::Whole);
        typeInto(&edit, keys);
        QCOMPARE(edit.text(), text);
    }

    // afterRuns is how often the callback runs. It runs when a default is put in, but neither when
    // there is no default to put in nor when a typed value is kept.
    void defaultWhenLeftEmpty_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("afterRuns");
        QTest::newRow("empty becomes 1") << QString() << QStringLiteral("1") << QStringLiteral("1") << 1;
        QTest::newRow("empty stays empty") << QString() << QString() << QString() << 0;
        QTest::newRow("typed value kept") << QStringLiteral("7") << QStringLiteral("0") << QStringLiteral("7") << 0;
    }
    void defaultWhenLeftEmpty() {
        QFETCH(QString, typed);
        QFETCH(QString, fallback);
        QFETCH(QString, text);
        QFETCH(int, afterRuns);
        Window w;
        int runs = 0;
        installNumberFilter(w.edit1, NumberKind::Whole, fallback, [&] { ++runs; });
        QVERIFY(w.show());
        w.edit1->setFocus();
        typeInto(w.edit1, typed);
        // Leaving the edit is what puts the default in. In an active window the focus change is
        // delivered at once, so the checks need no waiting.
        w.edit2->setFocus();
        QCOMPARE(w.edit1->text(), text);
        QCOMPARE(runs, afterRuns);
    }

    void dateEdit() {
        // Stepping and typing below take missing parts from today, so the day has to be fixed for
        // the results to be known.
        appclock::fix(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
        DateEdit edit;
        QVERIFY(edit.calendarPopup());
        QCOMPARE(edit.text(), QString());  // holds no date until given one
        // Text with a midnight time is accepted and the time dropped; the leap day also shows that
        // real calendar days are checked.
        edit.setText(QStringLiteral("2024-02-29 00:00:00"));
        QCOMPARE(edit.text(), QStringLiteral("2024-02-29"));
        QCOMPARE(edit.date(), QDate(2024, 2, 29));
        // The cast reaches the base class's text(), which is what the edit displays. DateEdit has
        // a text() of its own, and the two differ when there is no date, as typedDate shows.
        QCOMPARE(static_cast<QAbstractSpinBox&>(edit).text(), QStringLiteral("2024-02-29"));  // as shown
        edit.setText(QStringLiteral("2023-12-01"));
        QCOMPARE(edit.text(), QStringLiteral("2023-12-01"));

        for (const QString& bad : {QString(), QStringLiteral("2023-02-30"), QStringLiteral("soon")}) {
            // Filled again in each round, so the empty result comes from the bad text and not from
            // the round before. Setting a bad text clears the edit, while typing one in typedDate
            // keeps the old date.
            edit.setText(QStringLiteral("2023-12-01"));
            edit.setText(bad);
            QCOMPARE(edit.text(), QString());
            QVERIFY(!edit.date().isValid());
        }

        // Stepping an empty edit starts from today.
        edit.stepBy(1);
        // The first step lands on today itself and not on the day after.
        QCOMPARE(edit.text(), QStringLiteral("2024-03-09"));
        // Deleting the whole text empties it.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QString());
        // Typing into an empty edit types the year of today's date.
        QTest::keyClicks(&edit, QStringLiteral("2025"));
        // The four digits fill the year alone; 03-09 is the month and day of the fixed clock.
        QCOMPARE(edit.text(), QStringLiteral("2025-03-09"));
        appclock::release();
    }

    // A date typed whole is that date, into an empty edit and over a filled
    // one's selected text; a text that is no date leaves the edit as it was.
    void typedDate_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        const QString day = QStringLiteral("1985-06-15");
        for (const QString& before : {QString(), QStringLiteral("2020-11-30")}) {
            const QByteArray kind = before.isEmpty() ? "empty, " : "filled, ";
            QTest::newRow((kind + "dashes").constData()) << before << day << day;
            QTest::newRow((kind + "digits").constData()) << before << QStringLiteral("19850615") << day;
            QTest::newRow((kind + "slashes").constData()) << before << QStringLiteral("1985/6/15") << day;
            QTest::newRow((kind + "no date").constData()) << before << QStringLiteral("1985-13-45") << before;
        }
    }
    void typedDate() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        // This day shares no year, month or day with 1985-06-15 or 2020-11-30, so any part wrongly
        // filled in from today would show in the result.
        appclock::fix(QDateTime(QDate(2027, 1, 3), QTime(10, 0)));
        QDialog dialog;
        auto* edit = new DateEdit;
        auto* next = new QLineEdit;
        auto* box = new QVBoxLayout(&dialog);
        box->addWidget(edit);
        box->addWidget(next);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setText(before);
        edit->setFocus();
        // Done after setFocus, so that nothing the edit selects on gaining focus can narrow the
        // selection; the typing has to replace the whole text.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(edit->text(), after);
        // An edit without a date displays one space, while its own text() returns an empty string.
        QCOMPARE(static_cast<QAbstractSpinBox*>(edit)->text(), after.isEmpty() ? QStringLiteral(" ") : after);  // shown in its own form
        appclock::release();
    }

    // Tab and Shift+Tab leave a date edit and a memo as any other edit;
    // the arrows move between a date's parts, Ctrl+Tab types a tab in a
    // memo, Enter still makes a new line there.
    void tabLeavesDateEditAndMemo() {
        installWindowConventions();
        QDialog dialog;
        auto* first = new QLineEdit;
        auto* date = new DateEdit;
        auto* memo = new QPlainTextEdit;
        auto* last = new QLineEdit;
        auto* box = new QVBoxLayout(&dialog);
        // The list's type is spelled out because the four pointers have different types and none
        // could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{first, date, memo, last}) box->addWidget(w);
        installEnterNavigation(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        date->setText(QStringLiteral("2024-05-06"));

        date->setFocus(Qt::TabFocusReason);
        // How many presses leave the year depends on where the cursor starts. Five are enough for
        // four digits and the dash, and the limit ends the loop if the arrows do nothing.
        for (int i = 0; i < 5 && date->currentSection() == QDateTimeEdit::YearSection; ++i)
            QTest::keyClick(date, Qt::Key_Right);
        QCOMPARE(date->currentSection(), QDateTimeEdit::MonthSection);
        QCOMPARE(QApplication::focusWidget(), date);
        // Pressed from the month on purpose: a plain QDateTimeEdit would go on to the day section
        // instead of leaving.
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keyClick(memo, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), date);
        // Shift+Tab can arrive as Key_Tab with Shift, as above, or as Key_Backtab; both have to go
        // back.
        QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(date->text(), QStringLiteral("2024-05-06"));

        memo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(memo, QStringLiteral("a"));
        QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("b"));
        QCOMPARE(QApplication::focusWidget(), memo);
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), last);
        QCOMPARE(memo->toPlainText(), QStringLiteral("a\t\nb"));
    }

    // Enter in a search box presses its search button, in a window that
    // moves on with Enter and in one that does not; Escape while a pick
    // list shows closes the list, not the window.
    void searchBoxAndPickList() {
        for (const bool navigates : {true, false}) {
            Window w;
            auto* search = new QPushButton(QStringLiteral("查询"));
            auto* panel = new QWidget;
            auto* cancel = new QPushButton(QStringLiteral("取消"), panel);
            w.dialog.layout()->addWidget(search);
            w.dialog.layout()->addWidget(panel);
            // In the first round both this and the Enter navigation want Return in edit1. The
            // search has to win, although the navigation is installed after it.
            searchOnEnter(w.edit1, search);
            cancelOnEscape(panel, cancel);
            // The hiding is wired up here, so the panel vanishing below stands for a press of its
            // cancel button.
            QObject::connect(cancel, &QPushButton::clicked, panel, &QWidget::hide);
            if (navigates) installEnterNavigation(&w.dialog);
            QVERIFY(w.show());
            QSignalSpy searched(search, &QPushButton::clicked);
            QSignalSpy pressed(w.ok, &QPushButton::clicked);
            w.edit1->setFocus();
            QTest::keyClick(w.edit1, Qt::Key_Return);
            QCOMPARE(searched.size(), 1);
            QCOMPARE(pressed.size(), 0);
            QCOMPARE(QApplication::focusWidget(), w.edit1);

            QVERIFY(panel->isVisible());
            // Sent to edit2, outside the panel: the list has to close wherever in the window the
            // focus is. With the panel hidden, the second Escape reaches QDialog, which closes the
            // window.
            QTest::keyClick(w.edit2, Qt::Key_Escape);
            QVERIFY(!panel->isVisible());
            QVERIFY(w.dialog.isVisible());
            QTest::keyClick(w.edit2, Qt::Key_Escape);
            QVERIFY(!w.dialog.isVisible());
        }
    }

    // Halves go away from zero by the decimal value as written. In binary 2.675 and 1.005 lie
    // slightly below the half, so rounding the stored value directly would give 2.67 and 1.00.
    void currencyRounding_data() {
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.675") << 2.675 << 2.68 << QStringLiteral("2.68");
        QTest::newRow("-2.675") << -2.675 << -2.68 << QStringLiteral("-2.68");
        QTest::newRow("1.005") << 1.005 << 1.01 << QStringLiteral("1.01");
        QTest::newRow("1.234") << 1.234 << 1.23 << QStringLiteral("1.23");
        QTest::newRow("large") << 1234567.5 << 1234567.5 << QStringLiteral("1234567.50");
    }
    void currencyRounding() {
        QFETCH(double, in);
        QFETCH(double, out);
        QFETCH(QString, shown);
        CurrencyEdit edit;
        edit.setValue(in);
        // The value itself is rounded, not just its display, so what is read back agrees with what
        // is shown.
        QCOMPARE(edit.value(), out);
        QCOMPARE(edit.text(), shown);
    }

    void spinEditTakesLargeValues() {
        SpinEdit edit;
        edit.setValue(100000);
        // A plain QSpinBox ranges from 0 to 99 unless told otherwise and would cut this down to
        // 99.
        QCOMPARE(edit.value(), 100000);
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
