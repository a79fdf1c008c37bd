// The arrears reminder dialog without any sales window, the loss-reason
// dialog from both callers, the time box and the care filter texts.
#include "care/carerecords.h"
#include "care/khlsyy.h"
#include "care/qktx.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "support/fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Tests the arrears reminder dialog, the loss-reason dialog, the time edit and the functions that
// build care filters. The dialogs are not shown: a test calls Prepare with the values a caller
// would pass, changes the fields and clicks a button, then reads the form's members or the stored
// row. init fixes the clock at 2026-12-21 09:05:07 and stores one employee and one lost customer,
// from which the expected dates, names and phone number come.
class TestCareRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    int reminders() { return fx->scalar(QStringLiteral("select count(*) from [客户提醒]")).toInt(); }
    // Reads one column of the newest reminder, the one with the highest [编号]. The name is joined
    // into the statement because SQL cannot bind a column name as a parameter, so callers pass
    // fixed names.
    QVariant reminderColumn(const QString& col) {
        return fx->scalar(QStringLiteral("select [") + col + QStringLiteral("] from [客户提醒] order by [编号] desc limit 1"));
    }

private slots:
    void init() {
        // The seconds are set as well, since the reminder stores its due time down to the second.
        fx = std::make_unique<AppFixture>(QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7)));
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E01','张三')"));
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[电话],[状态],[客户流失日期]) "
                                "values ('KH01','甲公司','010-1234','流失','2026-12-01 00:00:00')"));
    }
    void cleanup() { fx.reset(); }

    void timeBoxReadsEightCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // Six digits fill eight places because the typing steps over the colons. Places not typed
        // keep their zero, so 12 becomes 12:00:00.
        QTest::newRow("full") << "093000" << "09:30:00";
        QTest::newRow("partly typed") << "12" << "12:00:00";
        QTest::newRow("nothing") << "" << "00:00:00";
        // The box limits the shape, not the value: 99:99:99 comes back as typed, so a caller that
        // needs a real time has to check it.
        QTest::newRow("not a time") << "999999" << "99:99:99";
    }
    void timeBoxReadsEightCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        TimeEdit edit;
        edit.setText(QString());
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), text);
        QCOMPARE(edit.text().size(), 8);
    }

    void arrearsMemo_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("memo");
        QTest::newRow("whole") << 1300.0 << "客户：甲公司的销售单：XS0001欠款1300元.";
        QTest::newRow("fraction") << 12.5 << "客户：甲公司的销售单：XS0001欠款12.5元.";
        // In binary 0.1 + 0.2 is 0.30000000000000004; the memo must show the rounded 0.3. Whole
        // amounts appear without decimals.
        QTest::newRow("float residue") << 0.1 + 0.2 << "客户：甲公司的销售单：XS0001欠款0.3元.";
    }
    void arrearsMemo() {
        QFETCH(double, amount);
        QFETCH(QString, memo);
        // The name comes with blanks around it, and the memo has to show it trimmed.
        qktxForm->Prepare(QStringLiteral("KH01"), QStringLiteral(" 甲公司 "), QStringLiteral("XS0001"), amount);
        QCOMPARE(qktxForm->Memo1->toPlainText(), memo);
    }

    void arrearsConfirmStoresReminderDueToday() {
        qktxForm->Prepare(QStringLiteral("KH01"), QStringLiteral(" 甲公司 "), QStringLiteral("XS0001"), 1300);
        // The entry for everyone, the built-in operator and 张三, in that order; the first is
        // preselected.
        QCOMPARE(qktxForm->ComboBox1->count(), 3);  // with the built-in operator
        QCOMPARE(qktxForm->ComboBox1->itemText(2), QStringLiteral("张三"));
        QCOMPARE(qktxForm->ComboBox1->currentText(), QStringLiteral("全体人员"));
        QCOMPARE(qktxForm->DateEdit1->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(qktxForm->MaskEdit1->text(), QStringLiteral("09:05:07"));
        QCOMPARE(qktxForm->CustomerName, QStringLiteral("甲公司"));
        qktxForm->BitBtn1->click();
        QCOMPARE(reminders(), 1);
        // Date and time come from two separate edits and are joined into one value. Left
        // untouched, they hold the moment of Prepare, so the reminder is due at once.
        QCOMPARE(reminderColumn(QStringLiteral("提醒时间")).toString(), QStringLiteral("2026-12-21 09:05:07"));
        QCOMPARE(reminderColumn(QStringLiteral("提醒格式")).toString(), QStringLiteral("2026-12-21 09:05:07"));
        QCOMPARE(reminderColumn(QStringLiteral("客户名称")).toString(), QStringLiteral("甲公司"));
        QCOMPARE(reminderColumn(QStringLiteral("提醒内容")).toString(), QStringLiteral("客户：甲公司的销售单：XS0001欠款1300元."));
        QCOMPARE(reminderColumn(QStringLiteral("添加日期")).toString(), QStringLiteral("2026-12-21 00:00:00"));
        QCOMPARE(reminderColumn(QStringLiteral("提醒类型")).toInt(), 1);
        QCOMPARE(reminderColumn(QStringLiteral("提醒对象")).toString(), QStringLiteral("全体人员"));
        // Prepare was not given a phone number; it is looked up in the customer's record by the
        // number KH01.
        QCOMPARE(reminderColumn(QStringLiteral("电话")).toString(), QStringLiteral("010-1234"));
        QCOMPARE(reminderColumn(QStringLiteral("管理员")).toString(), QStringLiteral("超级用户"));
    }

    void arrearsUnknownCustomerAndCancel() {
        qktxForm->Prepare(QStringLiteral("KH99"), QStringLiteral("无名"), QStringLiteral("XS2"), 5);
        // Cancelling must leave the table empty. The count of 1 further down depends on this, as
        // the second half works in the same database.
        qktxForm->BitBtn2->click();
        QCOMPARE(reminders(), 0);
        qktxForm->Prepare(QStringLiteral("KH99"), QStringLiteral("无名"), QStringLiteral("XS2"), 5);
        qktxForm->ComboBox1->setCurrentIndex(2);
        qktxForm->BitBtn1->click();
        QCOMPARE(reminders(), 1);
        // A customer number without a record does not stop the reminder from being stored; the
        // phone is left empty.
        QCOMPARE(reminderColumn(QStringLiteral("电话")).toString(), QString());
        QCOMPARE(reminderColumn(QStringLiteral("提醒对象")).toString(), QStringLiteral("张三"));
    }

    void lossReasonFromTheEditorWritesNothing() {
        khlsyyForm->PrepareForCustomerEditor(QStringLiteral("KH01"), QStringLiteral("甲公司"), QStringLiteral("旧"));
        QCOMPARE(khlsyyForm->CallerCode, 1);
        khlsyyForm->Memo1->setPlainText(QStringLiteral("  价格太高  "));
        khlsyyForm->BitBtn1->click();
        QCOMPARE(khlsyyForm->result(), int(QDialog::Accepted));
        // Called from the editor, the dialog hands the trimmed reason back in HandedReason and
        // leaves the customer's row alone, so storing it is up to the caller.
        QCOMPARE(khlsyyForm->HandedReason, QStringLiteral("价格太高"));
        QVERIFY(fx->scalar(QStringLiteral("select [流失原因] from [客户信息]")).toString().isEmpty());
    }

    void lossReasonFromTheListShowsAtOnce() {
        Dataset* list = fx->dm->ADOQ_lskh;
        // The query needs its three parameters before it is opened. KH01, lost on 2026-12-01, lies
        // within the period and is the row the test looks at.
        list->setParam(QStringLiteral("time1"), QStringLiteral("2026-11-01"));
        list->setParam(QStringLiteral("time2"), QStringLiteral("2026-12-21"));
        list->setParam(QStringLiteral("zt"), QStringLiteral("流失"));
        list->open();
        khlsyyForm->Prepare(QStringLiteral("KH01"), QStringLiteral("甲公司"), QString(), 2);
        khlsyyForm->Memo1->setPlainText(QStringLiteral(" 搬迁 "));
        khlsyyForm->BitBtn1->click();
        QCOMPARE(fx->scalar(QStringLiteral("select [流失原因] from [客户信息]")).toString(), QStringLiteral("搬迁"));
        // Code 2 is the call from the list: the reason is written to the table directly, and the
        // open list has to show it without being queried again by the caller.
        QVERIFY(list->active());
        QCOMPARE(list->asString(QStringLiteral("流失原因")), QStringLiteral("搬迁"));
        list->close();
    }

    void filterTexts() {
        const QDate today(2026, 12, 21);
        // Thirty days before 2026-12-21 is 2026-11-21. The contact limit is written with a time
        // and the sale limit as a date alone, and both conditions must hold.
        QCOMPARE(StalledFilter(30, today),
                 QStringLiteral("[最后联系日期]<='2026-11-21 00:00:00' and [最后销售日期]<='2026-11-21'"));
        // True filters by the last sale, false by the last contact, each with its own number of
        // days: 0 gives today and 7 gives 2026-12-14. Empty criteria add no condition, and a quote
        // inside a value is doubled.
        QCOMPARE(LostQueryFilter(true, 0, today, QString(), QStringLiteral("V'IP"), QString()),
                 QStringLiteral("[最后销售日期]<='2026-12-21' and [客户类型]='V''IP'"));
        QCOMPARE(LostQueryFilter(false, 7, today, QStringLiteral("张三"), QString(), QStringLiteral("成交")),
                 QStringLiteral("[最后联系日期]<='2026-12-14 00:00:00' and [业务员]='张三' and [客户阶段]='成交'"));
    }
};

QTEST_MAIN(TestCareRecords)
#include "tst_carerecords.moc"
