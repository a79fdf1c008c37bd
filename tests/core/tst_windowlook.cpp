// What a newcomer meets first: Qt's own texts and locale in Chinese, the
// splash kept behind the login window, the main window that stays maximised
// and fits a small screen, buttons that look like buttons, narrow fields and
// printed figures shown whole, drop-down lists of about ten rows, "*" in
// password boxes, the settings grids' three columns, and the folder chooser
// that opens at home.
#include "analysis/lrgxfx.h"
#include "analysis/zhcxreport.h"
#include "care/gzrc.h"
#include "core/backup.h"
#include "customers/khsjgl.h"
#include "platform/report.h"
#include "sales/spgl.h"
#include <QGroupBox>
#include <QPdfWriter>
#include <QSplitter>
#include <QToolButton>
#include "core/login.h"
#include "core/mainform.h"
#include "core/selctdirectory.h"
#include "core/splash.h"
#include "core/xtsz.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "support/fixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <memory>

class TestWindowLook : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
    }
    void cleanup() {
        // The splash comes from a plain new in splashStaysBehindTheLogin, so it is deleted here,
        // ahead of the fixture.
        delete splashForm;
        fx.reset();
    }

    void qtSpeaksChinese() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // a machine set up in English
        QVERIFY(useChineseLanguage());
        QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
        QCalendarWidget calendar;
        QCOMPARE(calendar.locale().name(), QStringLiteral("zh_CN"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("复制(&C)"));
        // The date edit's calendar is Chinese, its text stays yyyy-mm-dd.
        DateEdit edit;
        edit.setText(QStringLiteral("2026-03-09"));
        QCOMPARE(edit.calendarWidget()->locale().language(), QLocale::Chinese);
        QCOMPARE(edit.text(), QStringLiteral("2026-03-09"));
        QCOMPARE(static_cast<QAbstractSpinBox&>(edit).text(), QStringLiteral("2026-03-09"));
    }

    void splashStaysBehindTheLogin() {
        splashForm = new TsplashForm;
        splashForm->show();
        KeepSplashBehind(loginForm);
        loginForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(loginForm));
        // Raising and activating the splash tries to bring it to the front. The transient parent
        // is what tells the window system to keep the login window above it, and that link has to
        // survive the attempt.
        splashForm->raise();
        splashForm->activateWindow();
        QCOMPARE(loginForm->windowHandle()->transientParent(), splashForm->windowHandle());
        QVERIFY(splashForm->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        loginForm->hide();
    }

    void mainWindowStaysMaximised() {
        QVERIFY(!(mainForm->windowFlags() & Qt::WindowMaximizeButtonHint));
        mainForm->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(mainForm));
        mainForm->showNormal();
        // The window goes back to maximised by itself after showNormal(). The change may need a
        // few turns of the event loop, hence the retrying check.
        QTRY_VERIFY(mainForm->windowState() & Qt::WindowMaximized);
        mainForm->hide();
    }

    // Seen from a screen of 768 pixels with a 40-pixel panel, the main
    // window and its title bar fit, so the window manager can maximise it.
    void mainWindowFitsASmallScreen() {
        QVERIFY2(mainForm->minimumSizeHint().height() <= 768 - 40 - 30,
                 qPrintable(QString::number(mainForm->minimumSizeHint().height())));
    }

    // The toolbar's white labels stay readable on the box the mouse raises.
    void toolbarHoverKeepsItsLabel() {
        mainForm->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(mainForm));
        QToolButton* b = mainForm->SpeedButton42;
        b->setAttribute(Qt::WA_UnderMouse, true);
        const QImage img = b->grab().toImage();
        b->setAttribute(Qt::WA_UnderMouse, false);
        mainForm->hide();
        // Inside the box, clear of the picture and the label.
        const QColor box = img.pixelColor(4, img.height() / 2);
        QVERIFY2(qGray(box.rgb()) < 140, qPrintable(box.name()));
    }

    // The list windows' buttons look like buttons at rest, with the standard
    // picture of their command where there is one.
    void toolButtonsHaveAFace() {
        for (QToolButton* b : {lrgxfxForm->SpeedButton4, lrgxfxForm->SpeedButton3, khsjglForm->SpeedButton1})
            QVERIFY2(!b->autoRaise(), qPrintable(b->text()));
        QCOMPARE(lrgxfxForm->SpeedButton4->text(), QStringLiteral("分析"));
        for (QToolButton* b : {lrgxfxForm->SpeedButton1, lrgxfxForm->SpeedButton2, lrgxfxForm->SpeedButton3,
                               khsjglForm->SpeedButton1, khsjglForm->SpeedButton2, khsjglForm->SpeedButton3,
                               khsjglForm->SpeedButton9}) {
            QVERIFY2(!b->icon().isNull(), qPrintable(b->text()));
            QCOMPARE(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        }
    }

    // Narrow fields show their value in the fonts in use.
    void scheduleShowsTheSalesman() {
        gzrcForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(gzrcForm));
        const int name = gzrcForm->Edit2->fontMetrics().horizontalAdvance(QStringLiteral("欧阳建国"));
        QVERIFY2(gzrcForm->Edit2->width() >= name + 8, qPrintable(QString::number(gzrcForm->Edit2->width())));
        QVERIFY(gzrcForm->GroupBox1->geometry().right() < gzrcForm->width());
        gzrcForm->hide();
    }

    void productListStandsBesideItsTree() {
        spglForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(spglForm));
        QCOMPARE(spglForm->Splitter1->sizes().value(0), spglForm->GroupBox1->width());
        spglForm->hide();
    }

    void businessSummaryPrintsItsPeriodWhole() {
        QTemporaryDir dir;
        QPdfWriter pdf(dir.filePath(QStringLiteral("m.pdf")));
        const QFontMetricsF fm(reportFont(9), &pdf);
        const qreal periodMm = fm.horizontalAdvance(QStringLiteral("2027-01-01 至 2027-01-31")) * 25.4 / pdf.resolution();
        QVERIFY2(periodMm + 2 <= zhcxreportForm->QRLabels.value(0)->geometryMm().width(), qPrintable(QString::number(periodMm)));
    }

    void dropDownsAndPasswordBoxes() {
        QComboBox box;
        // Sixty items are far more than the ten-row limit, so the list can't fit without
        // scrolling.
        for (int i = 0; i < 60; ++i) box.addItem(QString::number(i));
        QStyleOptionComboBox option;
        option.initFrom(&box);
        QCOMPARE(box.style()->styleHint(QStyle::SH_ComboBox_Popup, &option, &box), 0);  // scrolls, not a tall menu
        QVERIFY(box.maxVisibleItems() <= 10);
        QLineEdit* password = passwordEdit("Edit1");
        password->setText(QStringLiteral("abc"));
        QCOMPARE(password->displayText(), QStringLiteral("***"));
        QCOMPARE(loginForm->Edit1->echoMode(), QLineEdit::Password);
        // passwordEdit() is called without a parent here, so the test deletes the edit itself.
        delete password;
    }

    void settingsGridsShowTheirColumns() {
        xtszForm->Prepare();
        xtszForm->PageControl1->setCurrentIndex(1);
        xtszForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(xtszForm));
        for (DBGrid* g : {xtszForm->DBGrid1, xtszForm->DBGrid2}) {
            QCOMPARE(g->specifiedWidth(0), 50);
            QCOMPARE(g->specifiedWidth(1), 145);
            QCOMPARE(g->specifiedWidth(2), 50);
            QVERIFY(!g->horizontalScrollBar()->isVisible());
            QVERIFY(g->viewport()->width() >= 245);
        }
        xtszForm->hide();
    }

    void folderChooserOpensAtHome() {
        TselctdirectoryForm* chooser = selctdirectoryForm;
        QVERIFY(!(chooser->ShellModel->filter() & QDir::Files));
        QVERIFY(!(chooser->ShellModel->filter() & QDir::Hidden));
        const QString home = QDir::cleanPath(QDir::homePath());
        chooser->Prepare(QString());
        // An empty path makes the home folder the root of the tree.
        QCOMPARE(chooser->ShellModel->filePath(chooser->ShellTreeView1->rootIndex()), home);

        // The folder in the path box is where it opens; outside home the tree
        // starts at "/".
        QTemporaryDir outside(QStringLiteral("/tmp/chooser-XXXXXX"));
        // The last part of this path does not exist, so the chooser has to go up one level, from
        // ".../not-yet" to the temporary folder itself.
        backupForm->Edit1->setText(QDir::toNativeSeparators(outside.path() + QStringLiteral("/not-yet")));
        QDialog* shown = nullptr;
        QString selected;
        QString root;
        // Path and root are read inside the hook, at the moment the chooser would be on screen,
        // and then compared after the click handler returns. Rejected ends it like a cancel.
        dialogs::setModalHook([&](QDialog* d) {
            shown = d;
            selected = chooser->SelectedPath();
            root = chooser->ShellModel->filePath(chooser->ShellTreeView1->rootIndex());
            return int(QDialog::Rejected);
        });
        backupForm->BitBtn2Click();
        QCOMPARE(shown, chooser);
        QCOMPARE(selected, outside.path());  // the nearest folder that exists
        QCOMPARE(root, QStringLiteral("/"));
    }
};

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
