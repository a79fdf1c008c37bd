// What a newcomer meets first: Qt's own texts in Chinese, the splash kept
// behind the login window, the main window that stays maximised, drop-down
// lists of about ten rows, "*" in password boxes, the settings grids' three
// columns, and the folder chooser that opens at home.
#include "core/backup.h"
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
        delete splashForm;
        fx.reset();
    }

    void qtSpeaksChinese() {
        QVERIFY(loadQtTranslation());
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
        QTRY_VERIFY(mainForm->windowState() & Qt::WindowMaximized);
        mainForm->hide();
    }

    void dropDownsAndPasswordBoxes() {
        QComboBox box;
        for (int i = 0; i < 60; ++i) box.addItem(QString::number(i));
        QStyleOptionComboBox option;
        option.initFrom(&box);
        QCOMPARE(box.style()->styleHint(QStyle::SH_ComboBox_Popup, &option, &box), 0);  // scrolls, not a tall menu
        QVERIFY(box.maxVisibleItems() <= 10);
        QLineEdit* password = passwordEdit("Edit1");
        password->setText(QStringLiteral("abc"));
        QCOMPARE(password->displayText(), QStringLiteral("***"));
        QCOMPARE(loginForm->Edit1->echoMode(), QLineEdit::Password);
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
        QCOMPARE(chooser->ShellModel->filePath(chooser->ShellTreeView1->rootIndex()), home);

        // The folder in the path box is where it opens; outside home the tree
        // starts at "/".
        QTemporaryDir outside(QStringLiteral("/tmp/chooser-XXXXXX"));
        backupForm->Edit1->setText(QDir::toNativeSeparators(outside.path() + QStringLiteral("/not-yet")));
        QDialog* shown = nullptr;
        QString selected;
        QString root;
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
