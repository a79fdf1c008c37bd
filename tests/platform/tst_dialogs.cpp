// Message boxes, modal and modeless showing and file dialogs, with and
// without the hooks tests use; and the application object that turns a
// failing handler into an error box.
#include "platform/application.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "support/answers.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <new>
#include <stdexcept>
#include <system_error>

namespace {

// Acts on the message box once it is up.
void whenBoxShows(std::function<void(QMessageBox*)> act) {
    // The zero timer fires only when an event loop runs, and the loop that matters is the one
    // inside the modal box. So this has to be called before the call that opens the box. act is
    // copied into the timer's lambda because the parameter is gone by then; whatever act holds by
    // reference must outlive the box.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // On failure this returns from the lambda alone, so act does not run on a null box while
        // the test function itself goes on.
        QVERIFY(box);
        act(box);
    });
}

// Compares the whole text, and gives null when no button matches.
QPushButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// Turns QEvent::User into an exception picked by kind and leaves other events to QObject. A kind
// not listed falls through to the runtime_error, which is how the "std" row gets "disk full".
class Throwing : public QObject {
public:
    QString kind;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (kind == QLatin1String("db")) throw DbError(QStringLiteral("数据库写入失败"));
        if (kind == QLatin1String("alloc")) throw std::bad_alloc();
        // The same exception type and code that std::thread reports when the system cannot start
        // another thread.
        if (kind == QLatin1String("thread"))
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        throw std::runtime_error("disk full");
    }
};

}  // namespace

// Checks the dialog functions along two routes: hooks that answer in place of a window, and real
// windows worked from a zero timer while their modal loop runs. Messages that reach the hook of
// answerWith pile up in m_seen in call order, and the tests read them back by index.
class TestDialogs : public QObject {
    Q_OBJECT
    struct Seen {
        QString text;
        dialogs::Icon icon;
        dialogs::Buttons buttons;
    };
    QList<Seen> m_seen;

    void answerWith(int answer) {
        // Setting the hook again replaces the answer but keeps m_seen, so one test can give
        // different answers and still see its whole list of messages.
        dialogs::setMessageHook([this, answer](const QString& t, dialogs::Icon i, dialogs::Buttons b) {
            m_seen.push_back({t, i, b});
            return answer;
        });
    }

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed check, so
    // the next one can count m_seen from zero.
    void cleanup() {
        clearDialogHooks();
        m_seen.clear();
    }

    void hookAnswersMessages() {
        answerWith(dialogs::Cancel);
        QVERIFY(!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？")));
        answerWith(dialogs::Ok);
        QVERIFY(dialogs::confirm(QStringLiteral("确定吗？")));
        dialogs::error(QStringLiteral("请输入客户名称！"));
        // Two questions and one error: index 0 is the refused question, index 2 the error.
        QCOMPARE(m_seen.size(), 3);
        QCOMPARE(m_seen[0].text, QStringLiteral("删除后将不能恢复，确定删除吗？"));
        QCOMPARE(m_seen[0].icon, dialogs::Icon::Question);
        QCOMPARE(m_seen[0].buttons, dialogs::Buttons::OkCancel);
        QCOMPARE(m_seen[2].icon, dialogs::Icon::Error);
        QCOMPARE(m_seen[2].buttons, dialogs::Buttons::Ok);
    }

    void realMessageBox_data() {
        // The enums travel as int, which QTest can store without a metatype declaration;
        // realMessageBox casts the value back.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("press");  // a button's text, or "Esc"
        QTest::addColumn<int>("result");
        QTest::newRow("ok of question") << int(dialogs::Buttons::OkCancel) << QStringLiteral("确定") << int(dialogs::Ok);
        QTest::newRow("cancel of question") << int(dialogs::Buttons::OkCancel) << QStringLiteral("取消")
                                            << int(dialogs::Cancel);
        QTest::newRow("escape of question") << int(dialogs::Buttons::OkCancel) << QStringLiteral("Esc")
                                            << int(dialogs::Cancel);
        // With a single button there is nothing to cancel, so Escape counts as Ok here, but as
        // Cancel when both buttons are present.
        QTest::newRow("escape of note") << int(dialogs::Buttons::Ok) << QStringLiteral("Esc") << int(dialogs::Ok);
    }
    void realMessageBox() {
        QFETCH(int, buttons);
        QFETCH(QString, press);
        QFETCH(int, result);
        const auto kind = dialogs::Buttons(buttons);
        QString title;
        QStringList texts;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Everything is copied out of the box before a button is pressed, since pressing ends the
        // box. The comparisons wait until message() has returned, where a failed check leaves the
        // test function and not just this lambda.
        whenBoxShows([&](QMessageBox* box) {
            title = box->windowTitle();
            icon = box->icon();
            for (QAbstractButton* b : box->buttons()) texts << b->text();
            if (press == QLatin1String("Esc")) QTest::keyClick(box, Qt::Key_Escape);
            else buttonNamed(box, press)->click();
        });
        const int got = dialogs::message(QStringLiteral("文字"), dialogs::Icon::Question, kind);
        QCOMPARE(got, result);
        QCOMPARE(title, QStringLiteral("提示信息"));
        QCOMPARE(icon, QMessageBox::Question);
        // The order of buttons depends on the platform's style, so both lists are sorted and only
        // their contents count.
        texts.sort();
        QStringList expected{QStringLiteral("确定")};
        if (kind == dialogs::Buttons::OkCancel) expected << QStringLiteral("取消");
        expected.sort();
        QCOMPARE(texts, expected);
    }

    void modalWindows() {
        QDialog dialog;
        QDialog* seen = nullptr;
        // With a hook set, showModal returns the hook's result and the dialog stays hidden.
        dialogs::setModalHook([&](QDialog* d) {
            seen = d;
            return int(QDialog::Accepted);
        });
        QCOMPARE(dialogs::showModal(&dialog), int(QDialog::Accepted));
        QCOMPARE(seen, &dialog);
        QVERIFY(!dialog.isVisible());

        // An empty function removes the hook, so the next call runs a real modal loop. The timer
        // must be set before it and must end the dialog, or showModal would not return.
        dialogs::setModalHook({});
        QTimer::singleShot(0, &dialog, [&] {
            QVERIFY(dialog.isVisible());
            dialog.reject();
        });
        QCOMPARE(dialogs::showModal(&dialog), int(QDialog::Rejected));
    }

    void fileAndModelessHooks() {
        QStringList calls;
        // One hook serves the open, save and folder dialogs. Joining with bars keeps missing parts
        // visible: the folder call has no filter and gives "备份|/d|".
        dialogs::setFileHook([&](const QString& caption, const QString& dir, const QString& filter) {
            calls << caption + QLatin1Char('|') + dir + QLatin1Char('|') + filter;
            return QStringLiteral("/tmp/x.qxb");
        });
        QCOMPARE(dialogs::getOpenFileName(nullptr, QStringLiteral("恢复"), QStringLiteral("/b"), QStringLiteral("*.qxb")),
                 QStringLiteral("/tmp/x.qxb"));
        dialogs::getSaveFileName(nullptr, QStringLiteral("导出"), QString(), QStringLiteral("*.csv"));
        dialogs::getExistingDirectory(nullptr, QStringLiteral("备份"), QStringLiteral("/d"));
        QCOMPARE(calls, (QStringList{QStringLiteral("恢复|/b|*.qxb"), QStringLiteral("导出||*.csv"),
                                     QStringLiteral("备份|/d|")}));

        QWidget preview;
        QWidget* taken = nullptr;
        dialogs::setModelessHook([&](QWidget* w) { taken = w; });
        dialogs::showModeless(&preview);
        QCOMPARE(taken, &preview);
        QVERIFY(!preview.isVisible());
        dialogs::setModelessHook({});
        dialogs::showModeless(&preview);
        QVERIFY(preview.isVisible());
    }

    void failingHandlerShowsErrorBox_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // The first two rows expect the exception's own text; the two about resources expect a
        // fixed message instead.
        QTest::newRow("data layer") << QStringLiteral("db") << QStringLiteral("数据库写入失败");
        QTest::newRow("other") << QStringLiteral("std") << QStringLiteral("disk full");
        QTest::newRow("out of memory") << QStringLiteral("alloc") << QStringLiteral("内存不足，操作没有完成。请关闭其他程序后再试。");
        QTest::newRow("no thread") << QStringLiteral("thread") << QStringLiteral("系统资源不足，操作没有完成。请关闭其他程序后再试。");
    }
    void failingHandlerShowsErrorBox() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // The conversion to an error box belongs to this application class, so the test means
        // nothing under a stock QApplication.
        QVERIFY(qobject_cast<QelvoApplication*>(qApp));
        answerWith(dialogs::Ok);
        Throwing target;
        target.kind = kind;
        QEvent e(QEvent::User);
        // sendEvent hands back the result of the application's notify; after an exception the
        // event must count as not handled.
        QVERIFY(!QCoreApplication::sendEvent(&target, &e));
        QCOMPARE(m_seen.size(), 1);
        QCOMPARE(m_seen[0].text, text);
        QCOMPARE(m_seen[0].icon, dialogs::Icon::Error);
    }

    void failingClickLeavesProgramWorking() {
        answerWith(dialogs::Ok);
        QPushButton button(QStringLiteral("保存"));
        int runs = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++runs;
            throw DbError(QStringLiteral("写入失败"));
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // The second click shows that the exception of the first left the button able to take
        // events: two runs, two messages.
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(runs, 2);
        QCOMPARE(m_seen.size(), 2);
        QCOMPARE(m_seen[1].text, QStringLiteral("写入失败"));
    }
};

// Written out because QTEST_MAIN would create a stock application object. app is declared first so
// that it exists before any widget and outlives test.
int main(int argc, char** argv) {
    QelvoApplication app(argc, argv);
    TestDialogs test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dialogs.moc"
