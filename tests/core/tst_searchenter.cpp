// Enter in a list's search box runs the search button beside it, in every
// kind of window that has one; Escape closes a pick list over a window.
#include "care/gzrcgl.h"
#include "care/khtx.h"
#include "care/khtxgl.h"
#include "care/lskhgl.h"
#include "care/wdhtgl.h"
#include "core/customerpicker.h"
#include "core/mainform.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "core/ygxx.h"
#include "customers/khgjgl.h"
#include "customers/khlxgl.h"
#include "customers/khsjgl.h"
#include "customers/khzlgl.h"
#include "registers/gcxx.h"
#include "registers/gwzs.h"
#include "sales/lssjcx.h"
#include "sales/spgl.h"
#include "sales/spxsxx.h"
#include "sales/spxsxxxx.h"
#include "sales/xsdjsh.h"
#include "sales/xshkgl.h"
#include "platform/edits.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

// Drives real windows with simulated keys and watches what they do. The Enter test is one body run
// over a table of window, box and button names, so one more searchable window needs one more row.
class TestSearchEnter : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    // The fixture comes first because the windows are made through it. QtTest runs this before
    // each row too, so every row gets its own windows.
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
    }
    void cleanup() { fx.reset(); }

    void enterSearches_data() {
        QTest::addColumn<std::function<QWidget*()>>("window");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("button");
        // The window is given as a function because QtTest builds this table before init() has run
        // for the first row, and each row makes the windows anew. The test body calls it and so
        // reads the global at that moment; a pointer stored here would be out of date.
        auto row = [](const char* name, std::function<QWidget*()> w, const char* edit, const char* button) {
            QTest::newRow(name) << w << QString::fromLatin1(edit) << QString::fromLatin1(button);
        };
        row("customer page", [] { return mainForm; }, "Edit1", "SpeedButton1");
        row("customer list", [] { return khzlglForm; }, "Edit1", "SpeedButton9");
        row("customer list, query page", [] { return khzlglForm; }, "Edit2", "SpeedButton13");
        row("contact records", [] { return khlxglForm; }, "Edit1", "SpeedButton13");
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
        // QAbstractButton is the common base, so the SpeedButton and the BitBtn names are both
        // found. A wrong name or type gives null and stops at the next check.
        auto* search = w->findChild<QAbstractButton*>(button);
        QVERIFY(box && search);
        // The period of a window as its opener sets it.
        for (DateEdit* d : w->findChildren<DateEdit*>()) d->setDate(QDate(2026, 12, 21));
        w->show();
        // The focus check below depends on this, as QApplication::focusWidget() answers for the
        // active window only.
        QVERIFY(QTest::qWaitForWindowActive(w));
        box->setFocus(Qt::TabFocusReason);
        QSignalSpy searched(search, &QAbstractButton::clicked);
        QTest::keyClick(box, Qt::Key_Return);
        // Exactly one click: 0 means that Enter does not reach the button, 2 that it gets there by
        // two ways at once.
        QCOMPARE(searched.size(), 1);
        // The search must leave the cursor in the box, ready for the next words.
        QCOMPARE(QApplication::focusWidget(), box);
        w->hide();
    }

    // The customer page's pick list and an editor's customer picker.
    void escapeClosesPickList() {
        mainForm->show();
        QVERIFY(QTest::qWaitForWindowActive(mainForm));
        mainForm->SpeedButton1Click();
        // isVisible() also needs the window itself shown. Without this check the one after Escape
        // would pass for a list that had never opened.
        QVERIFY(mainForm->Panel14->isVisible());
        QTest::keyClick(mainForm->Edit1, Qt::Key_Escape);
        QVERIFY(!mainForm->Panel14->isVisible());
        mainForm->hide();

        khtxForm->show();
        QVERIFY(QTest::qWaitForWindowActive(khtxForm));
        khtxForm->Panel1->OpenPicker(90, 120, 70);
        khtxForm->Panel1->SearchEdit->setFocus();
        // A key that a widget ignores goes on to its parent, so the picker has to use up this
        // Escape or the window around it receives it as well.
        QTest::keyClick(khtxForm->Panel1->SearchEdit, Qt::Key_Escape);
        QVERIFY(!khtxForm->Panel1->isVisible());
        QVERIFY(khtxForm->isVisible());  // the window stays
        khtxForm->hide();
    }
};

QTEST_MAIN(TestSearchEnter)
#include "tst_searchenter.moc"
