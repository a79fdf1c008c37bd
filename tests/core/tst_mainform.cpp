// The main window's frame: navigation strip, launch button columns, the
// forwarding buttons, a launcher's item and buttons enabled together, help
// and leaving the program.
#include "core/autobackup.h"
#include "core/bqxx.h"
#include "core/login.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/srf.h"
#include "core/xtjs.h"
#include "platform/appsettings.h"
#include "platform/dialogs.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Each test starts with a new fixture and a main window already on screen. No operator is set
// here, so the tests about rights name their own.
class TestMainForm : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Gives null for an unknown name. Most callers use the result directly, so a renamed button
    // has to be renamed in the data rows as well.
    QToolButton* button(const QString& name) { return mainForm->findChild<QToolButton*>(name); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        mainForm->show();
    }

    void cleanup() { fx.reset(); }

    void navigation_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("page");  // page 2 is in front before the click
        // The rows fit bands that span x 10 to 176 and are 44 pixels high, 80 apart: band 0 is y
        // 51 to 94, band 1 is 131 to 174, band 2 is 211 to 254 and band 3 is 291 to 334. Both
        // edges are tested from inside and outside.
        QTest::newRow("first pixel of band 0") << 10 << 51 << 0;
        QTest::newRow("left of the bands") << 9 << 51 << 2;
        QTest::newRow("above band 0") << 10 << 50 << 2;
        QTest::newRow("below band 0") << 10 << 95 << 2;
        QTest::newRow("last pixel of band 0") << 176 << 94 << 0;
        QTest::newRow("right of the bands") << 177 << 60 << 2;
        QTest::newRow("band 1 top") << 100 << 131 << 1;
        QTest::newRow("band 1 bottom") << 100 << 174 << 1;
        QTest::newRow("between bands 1 and 2") << 100 << 190 << 2;
        QTest::newRow("band 3") << 100 << 334 << 3;
        QTest::newRow("below band 3") << 100 << 335 << 2;
    }

    void navigation() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, page);
        QCOMPARE(mainForm->PageControl2->currentIndex(), 0);
        // y 220 lies in band 2, so page 2 comes to the front first. A click that misses then
        // leaves 2, which cannot be mistaken for a hit on band 0.
        QTest::mouseClick(mainForm->Image5, Qt::LeftButton, {}, QPoint(100, 220));
        QCOMPARE(mainForm->PageControl2->currentIndex(), 2);
        QTest::mouseClick(mainForm->Image5, Qt::LeftButton, {}, QPoint(x, y));
        QCOMPARE(mainForm->PageControl2->currentIndex(), page);
        // Indexed by page: the strip must show the picture that belongs to the page in front.
        QLabel* bands[] = {mainForm->Image11, mainForm->Image12, mainForm->Image13, mainForm->Image14};
        QCOMPARE(mainForm->Image5->pixmap().toImage(), bands[page]->pixmap().toImage());
        // Guards the comparison above, which would prove nothing if the pictures were all alike.
        QVERIFY(mainForm->Image11->pixmap().toImage() != mainForm->Image12->pixmap().toImage());
    }

    void launchButtonColumns_data() {
        QTest::addColumn<int>("panelWidth");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // Left is half of what the panel has over three button widths, and right is two widths
        // further: (1200 - 3 * 162) / 2 = 357 and 357 + 324 = 681. For 1001 it is 515 / 2 = 257,
        // and for 401 it is -85 / 2 = -42.
        QTest::newRow("1200") << 1200 << 357 << 681;
        QTest::newRow("odd remainder") << 1001 << 257 << 581;
        QTest::newRow("narrower than three buttons") << 401 << -42 << 282;  // truncated towards zero
    }

    void launchButtonColumns() {
        QFETCH(int, panelWidth);
        QFETCH(int, left);
        QFETCH(int, right);
        // The expected positions are worked out from a width of 162, so a changed button size is
        // reported here first.
        QCOMPARE(mainForm->SpeedButton43->size(), QSize(162, 50));
        mainForm->Panel16->resize(panelWidth, mainForm->Panel16->height());
        // Called directly, so the positions do not depend on a resize event having been delivered.
        mainForm->LaunchButtonColumns();
        // Odd numbers stand on the left and even ones on the right, except for the last pair: 64
        // is left and 63 is right.
        const int leftColumn[] = {43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 64};
        const int rightColumn[] = {44, 46, 48, 50, 52, 54, 56, 58, 60, 62, 63};
        for (int n : leftColumn) QCOMPARE(button(QStringLiteral("SpeedButton%1").arg(n))->x(), left);
        for (int n : rightColumn) QCOMPARE(button(QStringLiteral("SpeedButton%1").arg(n))->x(), right);
    }

    void launchButtonPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("rightColumn");
        // Rows start at 56 and lie 100 apart, so 356 is the fourth row. On TabSheet13 the numbers
        // do not follow the rows: 63 stands above 62.
        QTest::newRow("first of page 1") << "SpeedButton43" << "客户资料管理" << "TabSheet11" << 56 << false;
        QTest::newRow("last of page 1") << "SpeedButton50" << "文档合同管理" << "TabSheet11" << 356 << true;
        QTest::newRow("page 2 row 2 left") << "SpeedButton53" << "业务员业务统计" << "TabSheet12" << 156 << false;
        QTest::newRow("page 3 first row") << "SpeedButton60" << "商品管理" << "TabSheet13" << 56 << true;
        QTest::newRow("certificates") << "SpeedButton63" << "岗位证书" << "TabSheet13" << 156 << true;
        QTest::newRow("projects") << "SpeedButton64" << "工程信息" << "TabSheet13" << 256 << false;
        QTest::newRow("settings") << "SpeedButton62" << "系统设置" << "TabSheet13" << 256 << true;
    }

    void launchButtonPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, page);
        QFETCH(int, top);
        QFETCH(bool, rightColumn);
        // The width of 1200 gives the columns 357 and 681 that the last check expects.
        mainForm->Panel16->resize(1200, mainForm->Panel16->height());
        mainForm->LaunchButtonColumns();
        QToolButton* b = button(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->parentWidget()->objectName(), page);
        QCOMPARE(b->y(), top);
        QCOMPARE(b->x(), rightColumn ? 681 : 357);
    }

    void forwardingRunsTheRightsCheck_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        // The refusal names the function behind the button. SpeedButton62 and SpeedButton39 must
        // give the same one, as both lead to the system settings.
        QTest::newRow("launch button") << "SpeedButton59" << "对不起，您无权进行基础资料操作！";
        QTest::newRow("launch button, settings") << "SpeedButton62" << "对不起，您无权进行系统设置操作！";
        QTest::newRow("toolbar button") << "SpeedButton39" << "对不起，您无权进行系统设置操作！";
    }

    void forwardingRunsTheRightsCheck() {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // An operator without any right row: refused, and nothing opens.
        setCurrentOperator(QStringLiteral("无权限者"));
        // Counts the dialogs that open. It must stay 0, since a refused operator gets the message
        // and nothing else.
        int modal = 0;
        rejectModals(&modal);
        // Brings the page with SpeedButton59 and SpeedButton62 to the front before the click.
        mainForm->PageControl2->setCurrentIndex(3);
        button(name)->click();
        QCOMPARE(fx->takeMessages(), QStringList{refusal});
        QCOMPARE(modal, 0);
    }

    void launcherItemAndButtonsTogether_data() {
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("forwarder");
        QTest::newRow("N7") << "N7" << "SpeedButton43";
        // N15 has two forwarding buttons, one on a page and one on the toolbar; a row for each
        // shows that both follow the item.
        QTest::newRow("N15 launch button") << "N15" << "SpeedButton51";
        QTest::newRow("N15 toolbar") << "N15" << "SpeedButton36";
        QTest::newRow("N23 toolbar") << "N23" << "SpeedButton39";
        QTest::newRow("N41") << "N41" << "SpeedButton63";
    }

    void launcherItemAndButtonsTogether() {
        QFETCH(QString, launcher);
        QFETCH(QString, forwarder);
        // Enabled at the start, so the disabled state found below comes from setLauncherEnabled.
        QVERIFY(button(forwarder)->isEnabled());
        mainForm->setLauncherEnabled(launcher, false);
        QVERIFY(!mainForm->findChild<QAction*>(launcher)->isEnabled());
        QVERIFY(!button(forwarder)->isEnabled());
        mainForm->setLauncherEnabled(launcher, true);
        QVERIFY(mainForm->findChild<QAction*>(launcher)->isEnabled());
        QVERIFY(button(forwarder)->isEnabled());
        // The unguarded items and the frame's own buttons are always there.
        for (QAction* a : {mainForm->N6, mainForm->N32, mainForm->N34}) QVERIFY(a->isEnabled());
        for (QToolButton* b : {mainForm->SpeedButton38, mainForm->SpeedButton40, mainForm->SpeedButton41,
                               mainForm->SpeedButton42})
            QVERIFY(b->isEnabled());
    }

    void unguardedItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("about") << "N32" << "bqxxForm";
        QTest::newRow("introduction") << "N34" << "xtjsForm";
        QTest::newRow("input method") << "N6" << "srfForm";
    }

    void unguardedItems() {
        QFETCH(QString, item);
        QFETCH(QString, window);
        // An operator without a single right still reaches these windows.
        setCurrentOperator(QStringLiteral("无权限者"));
        QStringList shown;
        // The comma notes the dialog's name first and then returns Rejected, so the window counts
        // as shown but does not block the test.
        dialogs::setModalHook([&](QDialog* d) { return shown << d->objectName(), int(QDialog::Rejected); });
        mainForm->findChild<QAction*>(item)->trigger();
        QVERIFY(fx->takeMessages().isEmpty());
        QCOMPARE(shown, QStringList{window});
    }

    void helpMissing() {
        // The test needs a folder without the manual; if one were there, the missing-file message
        // would not come.
        QVERIFY(!QFile::exists(QDir(fx->folder()).filePath(QStringLiteral("readme.htm"))));
        int modal = 0;
        rejectModals(&modal);
        mainForm->SpeedButton38->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("操作手册不存在！")});
        QCOMPARE(modal, 0);
    }

    void leaving_data() {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("ok");
        QTest::newRow("close box, cancel") << false << false;
        QTest::newRow("close box, OK") << false << true;
        QTest::newRow("toolbar button, cancel") << true << false;
        QTest::newRow("toolbar button, OK") << true << true;
    }

    void leaving() {
        QFETCH(bool, byButton);
        QFETCH(bool, ok);
        QTemporaryDir backups;
        // Has to be written before the window is left, because the exit backup takes its folder
        // from this setting. The temporary folder goes away with the test.
        appsettings::writeIni(QStringLiteral("ExitBackupFolder"), backups.path());
        // The name is made from a fixed day, so the program must take 2026-12-21 as its date under
        // the fixture for the copy to be found.
        const QString copy = QDir(backups.path()).filePath(ExitBackupFileName(QDate(2026, 12, 21)));
        QStringList asked;
        answerQuestions(ok ? dialogs::Ok : dialogs::Cancel, &asked);
        // The login window's closed signal is what this test takes as the end of the program.
        QSignalSpy ended(loginForm, &TLoginForm::closed);
        if (byButton)
            mainForm->SpeedButton42->click();
        else
            mainForm->close();
        // One question only, whichever way the window is left.
        QCOMPARE(asked, QStringList{QStringLiteral("您确定退出本系统吗？")});
        // Cancel leaves everything as it was: window shown, database open, no copy, no signal. OK
        // turns all four round, and the signal comes exactly once.
        QCOMPARE(mainForm->isVisible(), !ok);
        QCOMPARE(fx->dm->mainADOC.isOpen(), !ok);
        QCOMPARE(QFile::exists(copy), ok);
        QCOMPARE(ended.count(), ok ? 1 : 0);
    }
};

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
