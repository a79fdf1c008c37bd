// Work schedule: the tree's quick filters around a fixed today, the query,
// the editor's checks and saves (a failed one keeps the list), the
// salesman picker and the printed list.
#include "care/gzrc.h"
#include "care/gzrcgl.h"
#include "care/gzrcreport.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

// Drives the schedule list, its editor, the salesman picker and the report against a fixture
// rebuilt for each test. init fixes the clock, seeds eight rows and opens the list through the
// main window, so a test starts with the window already filled. Tests then press tree nodes or
// buttons and read the outcome from the shared dataset ADODS_khgzrc, the table itself or the
// collected messages.
class TestSchedule : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    QStringList messages;

    // Inserts directly into the table and so bypasses the editor's checks; the done flag is stored
    // as the text 是 or 否.
    void item(const QString& topic, const QString& when, bool done = false) {
        fx->exec(QStringLiteral("insert into [客户工作日程] ([事务日期],[事务主题],[是否完成]) values (:d,:t,:f)"),
                 {{QStringLiteral("d"), when}, {QStringLiteral("t"), topic},
                  {QStringLiteral("f"), done ? QStringLiteral("是") : QStringLiteral("否")}});
    }
    // Reads by row index and sorts the topics, so comparisons check which rows are listed and not
    // their order. Latin topics sort before Chinese ones, hence I4 before 拜访.
    QStringList listed() {
        Dataset* ds = fx->dm->ADODS_khgzrc;
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) out << ds->valueAt(r, ds->fieldIndex(QStringLiteral("事务主题"))).toString();
        out.sort();
        return out;
    }
    void press(int index) { gzrcglForm->TreeView1MouseDown(gzrcglForm->TreeView1->topLevelItem(index)); }

private slots:
    // The operator, the dialog answers and the rows must be in place before N15Click, because the
    // tests expect the opening list to hold these rows already.
    void init() {
        // Monday 21 December 2026.
        fx = std::make_unique<AppFixture>(QDateTime(QDate(2026, 12, 21), QTime(10, 11, 12)));
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        rejectModals();
        messages.clear();
        answerMessages(dialogs::Ok, &messages);
        // The times sit right at the filter edges: I8 is one second before I1, and I7 one second
        // after I6. I4 is the one finished item.
        item(QStringLiteral("I1"), QStringLiteral("2026-12-20 00:00:00"));
        item(QStringLiteral("I2"), QStringLiteral("2026-12-21 00:00:00"));
        item(QStringLiteral("I3"), QStringLiteral("2026-12-21 23:59:59"));
        item(QStringLiteral("I4"), QStringLiteral("2026-12-21 12:00:00"), true);
        item(QStringLiteral("I5"), QStringLiteral("2026-12-22 08:00:00"));
        item(QStringLiteral("I6"), QStringLiteral("2026-12-27 23:59:59"));
        item(QStringLiteral("I7"), QStringLiteral("2026-12-28 00:00:00"));
        item(QStringLiteral("I8"), QStringLiteral("2026-12-19 23:59:59"));
        mainForm->N15Click();
    }
    void cleanup() { fx.reset(); }

    void quickFilters_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The date boxes show a range ending on 2026-12-21, yet I5, I6 and I7 lie after it and are
        // expected: this node filters on the done flag, not on the dates shown.
        QTest::newRow("所有事务") << 0 << QStringList{"I1", "I2", "I3", "I5", "I6", "I7", "I8"} << "2026-11-21" << "2026-12-21";
        // The whole day counts, from I2 at 00:00:00 to I3 at 23:59:59. I4 is on the same day but
        // done, so it stays out.
        QTest::newRow("今日事务") << 1 << QStringList{"I2", "I3"} << "2026-12-21" << "2026-12-21";
        QTest::newRow("明日事务") << 2 << QStringList{"I5"} << "2026-12-22" << "2026-12-22";
        // The 20th to the 27th, both included, makes eight days. I8 misses the start by one second
        // and I7 the end by one second.
        QTest::newRow("本周事务: eight days from yesterday")
            << 3 << QStringList{"I1", "I2", "I3", "I5", "I6"} << "2026-12-20" << "2026-12-27";
        QTest::newRow("历史事务") << 4 << QStringList{"I4"} << "2026-11-21" << "2026-12-21";
    }
    void quickFilters() {
        QFETCH(int, index);
        QFETCH(QStringList, topics);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The first four characters of the row's tag are the node's label, so text after them, as
        // in the 本周事务 row, is free for notes. Decoding from UTF-8 first makes left(4) count
        // characters, not bytes.
        QCOMPARE(gzrcglForm->TreeView1->topLevelItem(index)->text(0), QString::fromUtf8(QTest::currentDataTag()).left(4));
        press(index);
        QCOMPARE(listed(), topics);
        QCOMPARE(gzrcglForm->DateEdit1->text(), from);
        QCOMPARE(gzrcglForm->DateEdit2->text(), to);
    }

    void openingAndQuery() {
        QCOMPARE(listed().size(), 7);
        // The current row after opening is the one with the latest date.
        QCOMPARE(fx->dm->ADODS_khgzrc->asString(QStringLiteral("事务主题")), QStringLiteral("I7"));
        QCOMPARE(gzrcglForm->DBGrid1->specifiedWidth(3), 190);
        gzrcglForm->DateEdit1->setText(QStringLiteral("2026-12-21"));
        gzrcglForm->DateEdit2->setText(QStringLiteral("2026-12-22"));
        gzrcglForm->SpeedButton13->click();
        QCOMPARE(listed(), (QStringList{QStringLiteral("I2"), QStringLiteral("I3"), QStringLiteral("I5")}));
        // The lower-case text must find I5, so the search ignores case; the two dates set above
        // still apply.
        gzrcglForm->Edit1->setText(QStringLiteral("i5"));
        gzrcglForm->SpeedButton13->click();
        QCOMPARE(listed(), QStringList{QStringLiteral("I5")});
    }

    void editorSaves() {
        gzrcglForm->SpeedButton1->click();
        TgzrcForm* e = gzrcForm;
        QCOMPARE(e->windowTitle(), QStringLiteral("添加工作日程"));
        QCOMPARE(e->MaskEdit1->text(), QStringLiteral("10:11:12"));
        QCOMPARE(e->DateEdit1->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(e->ComboBox1->currentText(), QStringLiteral("全体人员"));
        // Three refused saves, each with one field wrong: first the empty topic, then the time
        // 99:99:99, then the cleared date. The message list proves the order, and the count of 8
        // that nothing was written.
        e->BitBtn1->click();
        e->Edit1->setText(QStringLiteral(" 拜访 "));
        e->MaskEdit1->setText(QStringLiteral("99:99:99"));
        e->BitBtn1->click();
        e->MaskEdit1->setText(QStringLiteral("08:30:00"));
        e->DateEdit1->clear();
        e->BitBtn1->click();
        QCOMPARE(messages, (QStringList{QStringLiteral("事务主题不能为空！"), QStringLiteral("事务时间不是有效的时间！"),
                                        QStringLiteral("事务日期不能为空！")}));
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户工作日程]")).toInt(), 8);

        // Date and time come from separate boxes and are stored as one value, 2026-12-23 08:30:00.
        // The topic is found without the blanks typed around it.
        e->DateEdit1->setText(QStringLiteral("2026-12-23"));
        e->BitBtn1->click();
        QCOMPARE(fx->scalar(QStringLiteral("select [事务日期] from [客户工作日程] where [事务主题]='拜访'")).toString(),
                 QStringLiteral("2026-12-23 08:30:00"));
        QCOMPARE(listed().size(), 8);

        // Saved as done, it leaves the open-items view; the filter stays.
        QVERIFY(fx->dm->ADODS_khgzrc->locate(QStringLiteral("事务主题"), QStringLiteral("拜访")));
        gzrcglForm->SpeedButton2->click();
        QCOMPARE(e->MaskEdit1->text(), QStringLiteral("08:30:00"));
        // Eight seeded rows come first, so the row just added has number 9.
        QCOMPARE(e->RecordId, 9);
        e->CheckBox1->setChecked(true);
        e->BitBtn1->click();
        QCOMPARE(listed().size(), 7);
        press(4);
        QCOMPARE(listed(), (QStringList{QStringLiteral("I4"), QStringLiteral("拜访")}));
    }

    void failedSaveKeepsTheList() {
        press(1);
        fx->failWrites(QStringLiteral("insert"), QStringLiteral("客户工作日程"));
        gzrcglForm->SpeedButton1->click();
        gzrcForm->Edit1->setText(QStringLiteral("失败"));
        // The handler is called directly, not through click(), because Qt does not support
        // exceptions thrown through its signal and slot calls.
        QVERIFY_THROWS_EXCEPTION(DbError, gzrcForm->BitBtn1Click());
        QVERIFY(fx->dm->ADODS_khgzrc->active());
        QCOMPARE(listed(), (QStringList{QStringLiteral("I2"), QStringLiteral("I3")}));
        fx->stopFailing();
    }

    void salesmanPickerAndDelete() {
        // Replaces the rejecting hook from init: the picker gets a press on its own button, other
        // dialogs just hand back their current result.
        dialogs::setModalHook([](QDialog* d) {
            if (d == xzywyForm) xzywyForm->BitBtn3->click();
            return d->result();
        });
        gzrcForm->SpeedButton1->click();
        QCOMPARE(xzywyForm->CallerCode, 5);
        QCOMPARE(gzrcForm->Edit2->text(), QStringLiteral("超级用户"));

        // This filter leaves I5 alone in the list, so the delete hits it and empties the view,
        // with 7 of 8 rows left in the table. The OK answer set in init confirms the question.
        press(2);
        gzrcglForm->SpeedButton3->click();
        QCOMPARE(messages, QStringList{QStringLiteral("删除后将不能恢复，确定删除吗？")});
        QVERIFY(listed().isEmpty());
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户工作日程]")).toInt(), 7);
    }

    void printedList() {
        press(4);
        dialogs::setModelessHook([](QWidget* w) { delete w; });
        gzrcglForm->SpeedButton4->click();
        QCOMPARE(gzrcreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
        const QString pdf = fx->folder() + QStringLiteral("/schedule.pdf");
        // The PDF has to be written before SpeedButton6 is pressed, since that closes the dataset
        // and drops its filter.
        QVERIFY(gzrcreportForm->printToPdf(pdf));
        gzrcglForm->SpeedButton6->click();
        QVERIFY(!fx->dm->ADODS_khgzrc->active());
        QVERIFY(!fx->dm->ADODS_khgzrc->filtered());
        // The skip comes after the checks that need no text extraction, so those still run without
        // the tool.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        // The expected texts carry no blanks: 2026-12-2112:00:00 is I4's date followed by its
        // time.
        for (const QString& s : {QStringLiteral("工作日程安排"), QStringLiteral("日期：2026-11-21至2026-12-21"),
                                 QStringLiteral("2026-12-2112:00:00"), QStringLiteral("管理员")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
        // I5 is not done, so its time must be missing from a printout of the finished items.
        QVERIFY(!pdfHas(text, QStringLiteral("2026-12-2208:00:00")));
    }
};

QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
