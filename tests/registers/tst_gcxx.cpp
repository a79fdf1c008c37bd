// Project register: the launcher and its date window, the editor's checks
// and round trip, the search within the window, deletion and the print.
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "app/startup.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "registers/gcxx.h"
#include "registers/gcxxreport.h"
#include "registers/gcxxs.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Every test gets a new fixture, windows and main form from init, and cleanup takes them down
// again, so no test depends on another's records.
class TestGcxx : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Plain pointers to windows made through fx. This class never deletes them, and they are not
    // to be used once cleanup has reset fx.
    TgcxxForm* list = nullptr;
    TgcxxsForm* editor = nullptr;
    TgcxxreportForm* report = nullptr;
    std::unique_ptr<TmainForm> main;

    // Writes straight to the table, past the editor's checks. The date is given as a day and
    // stored with a midnight time, "2026-12-02 00:00:00", the same form roundTrip finds after a
    // save.
    void addProject(const QString& number, const QString& name, const QString& registered,
                    const QString& summary = QString(), const QString& importance = QString()) {
        fx->exec(QStringLiteral("insert into [工程信息] ([工程编号],[工程名称],[工程简介],[重要程度],[登记日期]) "
                                "values (:n,:m,:s,:i,:d)"),
                 {{QStringLiteral("n"), number},
                  {QStringLiteral("m"), name},
                  {QStringLiteral("s"), summary},
                  {QStringLiteral("i"), importance},
                  {QStringLiteral("d"), registered + QStringLiteral(" 00:00:00")}});
    }

    // Lists the names the shared dataset holds at this moment, in its order. The walk moves the
    // current record to the end, so a test that then acts on a certain row has to locate it first,
    // as deletion does.
    QStringList shownNames() {
        Dataset* ds = mervantaDMForm->ADOQ_gcxx;
        QStringList names;
        for (ds->first(); !ds->eof(); ds->next()) names << ds->asString(QStringLiteral("工程名称"));
        return names;
    }

    // Opens the list through the main menu's launcher, as the operator does.
    void openList() { main->N42Click(); }

    QVariantMap row(qlonglong id) {
        return fx->record(QStringLiteral("select * from [工程信息] where [编号]=:b"), {{QStringLiteral("b"), id}});
    }

private slots:
    void init() {
        // Comes first because the windows below are made through it.
        fx = std::make_unique<AppFixture>();
        // An operator who may open the register. launcher shows that one without the right gets a
        // message and no window.
        setCurrentOperator(QStringLiteral("超级用户"));
        list = fx->makeWindow(gcxxForm);
        editor = fx->makeWindow(gcxxsForm);
        report = fx->makeWindow(gcxxreportForm);
        main = std::make_unique<TmainForm>();
        mainForm = main.get();
        // Modal windows now return Rejected at once instead of waiting for a user. That is why
        // openList comes back and a test can go on working with the list; tests that need another
        // answer put their own hook in place.
        rejectModals();
    }

    void cleanup() {
        // The global pointer is cleared before the form it points to is destroyed, and the form
        // goes before the fixture it was created under.
        mainForm = nullptr;
        main.reset();
        fx.reset();
    }

    // The date window runs from the first of the month to today, both included. On the 21st that
    // leaves out 11-30 and 12-22; on the first it is a single day.
    void launcher_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("late in the month") << QDate(2026, 12, 21) << "2026-12-01" << QStringList{"月初A", "月初B", "今天"};
        QTest::newRow("on the first") << QDate(2026, 12, 1) << "2026-12-01" << QStringList{"月初A", "月初B"};
    }

    void launcher() {
        QFETCH(QDate, today);
        QFETCH(QString, from);
        QFETCH(QStringList, names);
        // Has to precede openList, which takes both ends of the window from the clock. roundTrip
        // and search do not fix the clock themselves and count on the day being 2026-12-21 after
        // init.
        appclock::fix(QDateTime(today, QTime(9, 0)));
        // P2 is stored before p1, and by character code a capital P also sorts before a small p.
        // Expecting 月初A first therefore shows that the list sorts the numbers without regard to
        // case and not in order of entry.
        addProject(QStringLiteral("P2"), QStringLiteral("月初B"), QStringLiteral("2026-12-01"));
        addProject(QStringLiteral("p1"), QStringLiteral("月初A"), QStringLiteral("2026-12-01"));
        addProject(QStringLiteral("P0"), QStringLiteral("上月末"), QStringLiteral("2026-11-30"));
        addProject(QStringLiteral("P3"), QStringLiteral("今天"), QStringLiteral("2026-12-21"));
        addProject(QStringLiteral("P4"), QStringLiteral("明天"), QStringLiteral("2026-12-22"));
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E09','李四')"));

        int shown = 0;
        QStringList seen;
        // Runs in place of the modal window, while the list is open, which makes it the moment to
        // look at the freshly set controls.
        dialogs::setModalHook([&](QDialog* d) {
            ++shown;
            if (d == list) {
                seen = shownNames();
                // A failing QCOMPARE executes a bare return, which a lambda returning int cannot
                // contain, so the checks sit in a void one. A failure leaves only this inner
                // lambda, and the hook still returns its result.
                [&] {
                    QCOMPARE(list->DateEdit1->text(), from);
                    QCOMPARE(list->DateEdit2->text(), today.toString(QStringLiteral("yyyy-MM-dd")));
                    QVERIFY(list->Edit1->text().isEmpty());
                    QVERIFY(list->DBGrid1->isColumnHidden(0));
                    QVERIFY(list->DBGrid1->isColumnHidden(4));
                    QCOMPARE(list->DBGrid1->specifiedWidth(3), 150);
                    QCOMPARE(list->DBGrid1->specifiedWidth(20), 80);
                }();
            }
            return int(QDialog::Rejected);
        });
        // Left over as if from an earlier search; opening the list has to clear it, as the hook
        // checks.
        list->Edit1->setText(QStringLiteral("old"));

        setCurrentOperator(QStringLiteral("李四"));
        openList();
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行工程信息操作！")});

        setCurrentOperator(QStringLiteral("超级用户"));
        main->SpeedButton64->click();  // the launch button forwards to the same launcher
        // Exactly one window over both attempts, so the refused operator never got as far as the
        // list.
        QCOMPARE(shown, 1);
        // By registration date, then by project number as text.
        QCOMPARE(seen, names);
    }

    // The last column is the object name of the control that should have the focus after the
    // refusal.
    void saveChecks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("registered");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Two blanks count as no name, so the check looks at the trimmed text. The date is valid
        // here, which leaves the name as the only reason to refuse.
        QTest::newRow("name blank") << "  " << "2026-12-21" << "工程名称不能为空！" << "Edit2";
        QTest::newRow("registration date emptied") << "工程" << "" << "登记日期不能为空！" << "DateEdit3";
    }

    void saveChecks() {
        QFETCH(QString, name);
        QFETCH(QString, registered);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        editor->PrepareAdd();
        // Shown without being modal, so the test keeps control and can look at the focus.
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->Edit2->setText(name);
        editor->DateEdit3->setText(registered);
        // Puts the focus on the save button first; finding it in the faulty field afterwards is
        // then the work of the check and not a leftover.
        editor->BitBtn1->setFocus();
        editor->BitBtn1->click();
        QCOMPARE(fx->takeMessages(), QStringList{message});
        // The climb stops at the wanted name or at a direct child of the editor, so a wrong field
        // is reported under its own name. With no focus at all the comparison gets an empty
        // string.
        QWidget* f = QApplication::focusWidget();
        // A date edit's focus sits on its inner line edit.
        while (f && f->objectName() != focus && f->parentWidget() != editor) f = f->parentWidget();
        QCOMPARE(f ? f->objectName() : QString(), focus);
        // A refused save writes nothing and leaves the window open for correction.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工程信息]")).toInt(), 0);
        QVERIFY(editor->isVisible());
        editor->hide();
    }

    // The test installs no Enter navigation, so the editor has to come with it.
    void enterMovesOn() {
        editor->PrepareAdd();
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        editor->Edit3->setFocus();
        QTest::keyClick(editor->Edit3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor->Memo1);
        // QTest turns a bare Key_A into a small a, hence the "a\n" below.
        QTest::keyClick(editor->Memo1, Qt::Key_A);
        QTest::keyClick(editor->Memo1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), editor->Memo1);  // a new line, not the next field
        QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("a\n"));
        editor->Edit6->setFocus();
        QTest::keyClick(editor->Edit6, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), editor->ComboBox1);
        editor->hide();
    }

    void inputMethodNames() {
        // The windows were already made in init, so the name has to reach existing controls, in
        // the list and the editor alike.
        ApplyInputMethod(QStringLiteral("pinyin"));
        QCOMPARE(inputMethodName(list->Edit1), QStringLiteral("pinyin"));
        for (QWidget* w : {static_cast<QWidget*>(editor->Edit1), static_cast<QWidget*>(editor->Edit9),
                           static_cast<QWidget*>(editor->Memo1)})
            QCOMPARE(inputMethodName(w), QStringLiteral("pinyin"));
        // Date edits are left without an input method.
        QVERIFY(inputMethodName(list->DateEdit1).isEmpty());
    }

    void roundTrip() {
        openList();  // the window is 2026-12-01 .. 2026-12-21

        // The modal editor is rejected at once but stays filled in, so the test can go on to set
        // its controls and press save itself. The list's handler has returned by then, so the
        // later refresh of the list has to come from the save.
        list->SpeedButton1Click();
        QCOMPARE(editor->AddMode, 1);
        QCOMPARE(editor->RecordId, 0);
        QCOMPARE(editor->DateEdit3->text(), QStringLiteral("2026-12-21"));
        QVERIFY(editor->DateEdit1->text().isEmpty() && editor->DateEdit2->text().isEmpty());
        QCOMPARE(editor->CurrencyEdit1->value(), 0.0);
        QVERIFY(editor->ComboBox1->currentText().isEmpty());
        QCOMPARE(editor->ComboBox8->count(), 3);

        // Runs in step with texts, and the loop takes its length from this array, so an entry
        // added to one needs its partner in the other. Each text is different, which would reveal
        // two swapped columns, and each has blanks around it, which saving must trim.
        QLineEdit* edits[] = {editor->Edit1, editor->Edit2, editor->Edit3, editor->Edit4, editor->Edit5,
                              editor->Edit6, editor->Edit7, editor->Edit8, editor->Edit9};
        const char* texts[] = {" GC-01 ", " 大桥 ", " 江边路 ", " 建设局 ", " 甲公司 ", " 王工 ", " 12% ", " 约10% ", " 赵六 "};
        for (size_t i = 0; i < std::size(edits); ++i) edits[i]->setText(QString::fromUtf8(texts[i]));
        // Only the outer blanks go; the line break inside has to survive the save and the reload.
        editor->Memo1->setPlainText(QStringLiteral(" 第一行\n第二行 "));
        editor->ComboBox1->setCurrentIndex(2);                 // 重要
        editor->ComboBox8->setEditText(QStringLiteral(" 欧元 "));  // not a suggestion
        editor->ComboBox10->setCurrentIndex(0);                // 未审核
        // CurrencyEdit1 is left alone and so saved as 0.0; a value in the wrong money column would
        // be noticed.
        editor->CurrencyEdit2->setValue(1234.5);
        editor->BitBtn1->click();
        QVERIFY(fx->takeMessages().isEmpty());
        QCOMPARE(editor->result(), int(QDialog::Accepted));

        // The record just saved is the only one, so the highest number is its own.
        const qlonglong id = fx->scalar(QStringLiteral("select max([编号]) from [工程信息]")).toLongLong();
        QVariantMap r = row(id);
        // What the row must hold after trimming: " GC-01 " becomes "GC-01". The profit rates are
        // kept as text, so "12%" and "约10%" stay as typed.
        const QVariantMap expected = {
            {"工程编号", "GC-01"}, {"工程名称", "大桥"},     {"施工地址", "江边路"},   {"工程简介", "第一行\n第二行"},
            {"建设单位", "建设局"}, {"客户名称", "甲公司"},   {"主联系人", "王工"},     {"重要程度", "重要"},
            {"来源", ""},          {"工程类别", ""},         {"工程性质", ""},         {"工程范围", ""},
            {"工程渠道", ""},      {"工程状态", ""},         {"货币类别", "欧元"},     {"工程金额", 0.0},
            {"预期花费", 1234.5},  {"预期利润率", "12%"},    {"实际花费", 0.0},        {"实际利润率", "约10%"},
            {"完成标志", ""},      {"责任人", "赵六"},       {"登记日期", "2026-12-21 00:00:00"},
            {"审核标志", "未审核"},
        };
        // QVERIFY2 is used for its message: it names the column and the value found, which a bare
        // comparison in a loop would not.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QVERIFY2(r.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + r.value(it.key()).toString()));
        // An empty date is stored as null and not as some text.
        QVERIFY(r.value(QStringLiteral("开始日期")).isNull());
        QVERIFY(r.value(QStringLiteral("完成日期")).isNull());

        // The list was re-run and shows it; changing it loads every control.
        QCOMPARE(shownNames(), QStringList{QStringLiteral("大桥")});
        list->SpeedButton2Click();
        QCOMPARE(editor->AddMode, 0);
        QCOMPARE(editor->RecordId, id);
        QCOMPARE(editor->ComboBox8->currentText(), QStringLiteral("欧元"));
        QCOMPARE(editor->ComboBox1->currentText(), QStringLiteral("重要"));
        QVERIFY(editor->ComboBox2->currentText().isEmpty());
        QVERIFY(editor->DateEdit1->text().isEmpty() && editor->DateEdit2->text().isEmpty());
        QCOMPARE(editor->CurrencyEdit2->value(), 1234.5);
        QCOMPARE(editor->Memo1->toPlainText(), QStringLiteral("第一行\n第二行"));

        editor->DateEdit1->setText(QStringLiteral("2026-12-02"));
        editor->DateEdit2->setText(QStringLiteral("2027-03-31"));
        editor->ComboBox9->setEditText(QStringLiteral("已完成"));
        editor->CurrencyEdit3->setValue(99.99);
        // Moves the record out of the shown window while everything else about it stays valid, to
        // tell a stored record from a listed one.
        editor->DateEdit3->setText(QStringLiteral("2026-11-30"));  // before the window
        editor->BitBtn1->click();
        QVERIFY(fx->takeMessages().isEmpty());
        r = row(id);
        QCOMPARE(r.value(QStringLiteral("开始日期")).toString(), QStringLiteral("2026-12-02 00:00:00"));
        QCOMPARE(r.value(QStringLiteral("完成日期")).toString(), QStringLiteral("2027-03-31 00:00:00"));
        QCOMPARE(r.value(QStringLiteral("完成标志")).toString(), QStringLiteral("已完成"));
        QCOMPARE(r.value(QStringLiteral("实际花费")).toDouble(), 99.99);
        QCOMPARE(r.value(QStringLiteral("货币类别")).toString(), QStringLiteral("欧元"));
        // Still one record: saving with AddMode 0 updates the row and does not add a second.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工程信息]")).toInt(), 1);
        // Stored, but outside the window the list shows.
        QVERIFY(shownNames().isEmpty());
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("blank shows all") << "  " << QStringList{"码头", "O'Brien楼", "学校"};
        // Both A1 and A4 have this text in their description, but A4 is registered on 2026-10-04,
        // so the search stays within the window.
        QTest::newRow("hidden description") << "地下三层" << QStringList{"码头"};
        // A3 has these words as its importance, a column the search does not look at.
        QTest::newRow("classification only") << "最重要" << QStringList{};
        // The quote must not break the query, and a small b has to find the capital one in
        // O'Brien楼.
        QTest::newRow("quote") << "o'b" << QStringList{"O'Brien楼"};
        // No name or description contains an asterisk. Taken as a wildcard it would match
        // everything, so an empty list shows it is taken as a character.
        QTest::newRow("wildcard literally") << "*" << QStringList{};
    }

    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        addProject(QStringLiteral("A1"), QStringLiteral("码头"), QStringLiteral("2026-12-02"), QStringLiteral("含地下三层车库"));
        addProject(QStringLiteral("A2"), QStringLiteral("O'Brien楼"), QStringLiteral("2026-12-03"));
        addProject(QStringLiteral("A3"), QStringLiteral("学校"), QStringLiteral("2026-12-04"), QString(), QStringLiteral("最重要"));
        addProject(QStringLiteral("A4"), QStringLiteral("码头二期"), QStringLiteral("2026-10-04"), QStringLiteral("地下三层"));
        openList();
        list->Edit1->setText(text);
        list->SpeedButton9->click();
        QCOMPARE(shownNames(), names);
        // The search runs the query again, and the column hidden on opening must stay hidden.
        QVERIFY(list->DBGrid1->isColumnHidden(4));

        // The print shows what the list shows, with the window and the count.
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        list->SpeedButton4->click();
        // Null if no window was opened or if it is of another class; the next line then ends the
        // test.
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        // Holds for an empty result too: with "*" the report still opens, with no rows and a count
        // of 0.
        QCOMPARE(p->document()->rowCount(), names.size());
        QCOMPARE(report->QRLabel11->text(), QStringLiteral("记录数：%1").arg(names.size()));
        QCOMPARE(report->QRLabel2->text(), QStringLiteral("日期：2026-12-01 至 2026-12-21  "));
        // One row is enough for reading the printed file; the others stop at the document and its
        // labels.
        if (QTest::currentDataTag() == QLatin1String("hidden description")) {
            const QString pdf = fx->folder() + QStringLiteral("/projects.pdf");
            QVERIFY(p->document()->writePdf(pdf));
            if (!havePdfToText()) QSKIP("pdftotext is missing");
            const QString printed = pdfText(pdf);
            // The date line is written without the blanks the label has around 至, so finding it
            // must not depend on the spacing in the extracted text.
            for (const QString& s : {QStringLiteral("工程信息报表"), QStringLiteral("日期：2026-12-01至2026-12-21"),
                                     QStringLiteral("码头"), QStringLiteral("记录数：1"),
                                     QStringLiteral("2026-12-02")})
                QVERIFY2(pdfHas(printed, s), qPrintable(printed));
            // 学校 lies within the window but does not match the search, so the print follows the
            // list and not just the dates.
            QVERIFY(!pdfHas(printed, QStringLiteral("学校")));
        }
        delete preview.data();
    }

    void emptyWindowPrints() {
        addProject(QStringLiteral("A1"), QStringLiteral("码头"), QStringLiteral("2026-12-02"));
        openList();
        // The start now lies after the end. That is no error: the list is simply empty and can
        // still be printed.
        list->DateEdit1->setText(QStringLiteral("2026-12-21"));
        list->DateEdit2->setText(QStringLiteral("2026-12-01"));
        list->SpeedButton9Click();
        QVERIFY(shownNames().isEmpty());
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        list->SpeedButton4Click();
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        const QString pdf = fx->folder() + QStringLiteral("/empty.pdf");
        QVERIFY(p->document()->writePdf(pdf));
        // The file is written by now and the preview not needed again, so it goes before the test
        // can be skipped.
        delete p;
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        QVERIFY(pdfHas(pdfText(pdf), QStringLiteral("记录数：0")));
    }

    void deletion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("confirmed") << int(dialogs::Ok) << 1;
        QTest::newRow("cancelled") << int(dialogs::Cancel) << 2;
    }

    void deletion() {
        QFETCH(int, answer);
        QFETCH(int, left);
        addProject(QStringLiteral("A1"), QStringLiteral("码头"), QStringLiteral("2026-12-02"));
        addProject(QStringLiteral("A2"), QStringLiteral("学校"), QStringLiteral("2026-12-03"));
        openList();
        // Deletion acts on the dataset's current record. 码头 comes first by date, so moving to 学校
        // shows that the selected row goes and not the first one.
        QVERIFY(mervantaDMForm->ADOQ_gcxx->locate(QStringLiteral("工程名称"), QStringLiteral("学校")));
        QStringList asked;
        // Answers the question with the row's button and records its text, so that the next check
        // can see it was asked exactly once.
        answerMessages(answer, &asked);
        list->SpeedButton3Click();
        QCOMPARE(asked, QStringList{QStringLiteral("确定删除该工程信息吗？")});
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工程信息]")).toInt(), left);
        // The dataset has to agree with the table, so the list is up to date after the deletion
        // without being opened again.
        QCOMPARE(mervantaDMForm->ADOQ_gcxx->recordCount(), left);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工程信息] where [工程名称]='码头'")).toInt(), 1);
    }

    void emptyListDoesNothing() {
        openList();
        int shown = 0;
        // Set again after openList, so the counter starts at zero and the list's own window is not
        // counted.
        rejectModals(&shown);
        list->SpeedButton2Click();
        list->SpeedButton3Click();
        // The same two buttons are tried again after closing, when their handlers must be just as
        // quiet: no window, question or message.
        list->FormClose();
        list->SpeedButton2Click();
        list->SpeedButton3Click();
        QCOMPARE(shown, 0);
        QVERIFY(fx->takeMessages().isEmpty());
    }
};

QTEST_MAIN(TestGcxx)
#include "tst_gcxx.moc"
