// Contact work: contact records and the last-contact rule, contact persons
// with the birthday reminder, cost totals, the points exchange, events with
// their editor and list, the contact management and follow-up lists, and
// one printed report per family.
#include "care/reminderrules.h"
#include "core/customerpicker.h"
#include "core/jczlsz.h"
#include "core/khlxfkreport.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "customers/contactrules.h"
#include "customers/khgjgl.h"
#include "customers/khgjxxreport.h"
#include "customers/khlxgl.h"
#include "customers/khlxrreport.h"
#include "customers/khsj.h"
#include "customers/khsjgl.h"
#include "customers/khsjreport.h"
#include "customers/khwhfyreport.h"
#include "customers/lxrxx.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The operator under which the guarded windows open freely here; the refusals in eventList appear
// only after the operator is switched to 钱七.
const QString kSuper = QStringLiteral("超级用户");
const QString kCustomer = QStringLiteral("KH202612010001");

// Builds the named bind values for fx->exec and fx->scalar. Keys are written without the colon
// that the SQL uses, so {"n", no} fills :n. A key given twice keeps its last value.
QVariantMap p(std::initializer_list<std::pair<QString, QVariant>> list) {
    QVariantMap m;
    for (const auto& [k, v] : list) m.insert(k, v);
    return m;
}

}  // namespace

// Qt Test calls init and cleanup around every test function and every data row, so fx is a new
// fixture each time. The tests lean on that: they look up records by fixed numbers such as [编号]=1
// and count whole tables.
class TestContactWork : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    // Adds one customer with fixed salesman 王五 and note 备注甲, both of which
    // followUpWindowsAndColours looks for later. Leaving out lastContact binds an invalid
    // QVariant, which is stored as null and stands for a customer never contacted.
    void addCustomer(const QString& no, const QString& name, const QVariant& lastContact = QVariant(),
                     double costs = 0, int points = 0) {
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[业务员],[类型],[客户阶段],[状态],"
                                "[最后联系日期],[维护费用],[客户积分],[其它信息]) values(:n,:m,'王五','普通','初次接触','活跃',:l,:c,:p,'备注甲')"),
                 p({{"n", no}, {"m", name}, {"l", lastContact}, {"c", costs}, {"p", points}}));
    }
    // Reads one column of one customer. A column name cannot be a bind value, so it is joined into
    // the SQL text, and only the customer number is bound.
    QVariant customerColumn(const QString& col, const QString& no = kCustomer) {
        return fx->scalar(QStringLiteral("select [") + col + QStringLiteral("] from [客户信息] where [客户编号]=:n"),
                          p({{"n", no}}));
    }
    // Counts the whole table without a filter, so the expected figures must include every row the
    // test or init has put there.
    int count(const QString& table) {
        return fx->scalar(QStringLiteral("select count(*) from [") + table + QStringLiteral("]")).toInt();
    }
    // A valid input for a new record, which each test then bends in one place. The subject carries
    // spaces on both sides on purpose: the stored value is expected to be 报价 without them. addMode
    // is left at its default, which adds; changing a record needs addMode = false and a recordId.
    ContactRecordInput record(const QString& date) {
        ContactRecordInput in;
        in.customerNo = kCustomer;
        in.customerName = QStringLiteral("甲公司");
        in.kind = QStringLiteral("业务联系");
        in.subject = QStringLiteral("  报价  ");
        in.dateText = date;
        in.importance = QStringLiteral("普通");
        in.salesman = QStringLiteral("王五");
        return in;
    }

private slots:
    void init() {
        // The fixture must exist before anything is inserted. The seeded figures are the baselines
        // for later sums: costs 250, points 50 and a last contact at 15:00, which is later in the
        // day than the test clock's 10:00.
        fx = std::make_unique<AppFixture>();
        setCurrentOperator(kSuper);
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[所属部门]) values('E1','王五','销售部'),"
                                "('E2','赵六','服务部')"));
        addCustomer(kCustomer, QStringLiteral("甲公司"), QStringLiteral("2026-12-10 15:00:00"), 250, 50);
    }
    // Qt Test runs this after a failed test as well, so the fixture is gone before the next init
    // builds another.
    void cleanup() { fx.reset(); }

    // ---- contact record ----

    void contactRecordSave() {
        // A subject of spaces alone counts as missing, just like an empty one. Each refusal is
        // tried with the other fields valid, so the result names exactly one cause.
        ContactRecordInput in = record(QStringLiteral("2026-12-20"));
        in.subject = QStringLiteral("   ");
        QCOMPARE(SaveContactRecord(fx->dm, in, kSuper, appclock::now()), ContactSave::SubjectMissing);
        in = record(QString());
        QCOMPARE(SaveContactRecord(fx->dm, in, kSuper, appclock::now()), ContactSave::DateMissing);
        // Both refusals must come before any write, so the table is still empty and the next
        // record gets number 1.
        QCOMPARE(count(QStringLiteral("客户联系反馈")), 0);

        // "是" without a date and "否" with one both store no completion date;
        // an unknown kind is a quotation; the department follows the salesman.
        in = record(QStringLiteral("2026-12-20"));
        in.kind = QStringLiteral("其它");
        in.completed = true;
        // The operator here is 赵六 of 服务部 while the salesman is 王五 of 销售部. That difference lets the
        // check below tell which of the two decides the department.
        QCOMPARE(SaveContactRecord(fx->dm, in, QStringLiteral("赵六"), appclock::now()), ContactSave::Saved);
        in.completed = false;
        in.completionDate = QStringLiteral("2026-12-21");
        // A salesman who is not among the employees does not stop the save; the record just ends
        // up without a department.
        in.salesman = QStringLiteral("无此人");
        QCOMPARE(SaveContactRecord(fx->dm, in, kSuper, appclock::now()), ContactSave::Saved);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户联系反馈] where [完成日期] is null")).toInt(), 2);
        QCOMPARE(fx->scalar(QStringLiteral("select [联系类型] from [客户联系反馈] where [编号]=1")).toString(),
                 QStringLiteral("客户报价"));
        // Joining with || checks several columns in one comparison. In SQL a null operand makes
        // the whole result null, so a column that was never filled fails the check too.
        QCOMPARE(fx->scalar(QStringLiteral("select [主题]||'|'||[管理员]||'|'||[所属部门]||'|'||[完成] from [客户联系反馈] where [编号]=1")).toString(),
                 QStringLiteral("报价|赵六|销售部|是"));
        QCOMPARE(fx->scalar(QStringLiteral("select [所属部门] from [客户联系反馈] where [编号]=2")).toString(), QString());
    }

    // The chosen date is given the clock's time of day, and the result replaces the stored value
    // only if it is later. Each row supplies the stored value, the date typed in and the value
    // expected after saving.
    void lastContactRule_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        // The clock stands at 10:00:00 on 2026-12-21.
        QTest::newRow("earlier") << QVariant(QStringLiteral("2026-12-10 15:00:00")) << "2026-12-01"
                                 << "2026-12-10 15:00:00";
        // 2026-12-20 becomes 2026-12-20 10:00:00, which is later than 2026-12-10 15:00:00 and so
        // replaces it.
        QTest::newRow("later") << QVariant(QStringLiteral("2026-12-10 15:00:00")) << "2026-12-20"
                               << "2026-12-20 10:00:00";
        // The two same-day rows show that the time counts, not just the date: 10:00:00 beats a
        // stored 09:30:00 but loses to a stored 15:00:00.
        QTest::newRow("same day, later time") << QVariant(QStringLiteral("2026-12-10 09:30:00")) << "2026-12-10"
                                              << "2026-12-10 10:00:00";
        QTest::newRow("same day, earlier time") << QVariant(QStringLiteral("2026-12-10 15:00:00")) << "2026-12-10"
                                                << "2026-12-10 15:00:00";
        // With nothing stored there is nothing to compare against, so even a date well before
        // today is taken.
        QTest::newRow("none stored") << QVariant() << "2026-11-02" << "2026-11-02 10:00:00";
    }
    void lastContactRule() {
        QFETCH(QVariant, stored);
        QFETCH(QString, date);
        QFETCH(QString, expected);
        // No where clause is needed, as init has created just one customer. Binding the invalid
        // QVariant of the last row sets the column to null.
        fx->exec(QStringLiteral("update [客户信息] set [最后联系日期]=:l"), p({{"l", stored}}));
        QCOMPARE(SaveContactRecord(fx->dm, record(date), kSuper, appclock::now()), ContactSave::Saved);
        QCOMPARE(customerColumn(QStringLiteral("最后联系日期")).toString(), expected);
        // Changing the record, even to a later date, leaves the value alone.
        ContactRecordInput change = record(QStringLiteral("2026-12-21"));
        // Record 1 is the one added a few lines above. Its new date would give 2026-12-21
        // 10:00:00, later than every expected value in the table, so an update made by mistake in
        // change mode would show.
        change.addMode = false;
        change.recordId = 1;
        QCOMPARE(SaveContactRecord(fx->dm, change, kSuper, appclock::now()), ContactSave::Saved);
        QCOMPARE(customerColumn(QStringLiteral("最后联系日期")).toString(), expected);
    }

    // ---- contact person ----

    void birthdayTexts_data() {
        // Each row gives a birthday and a lead in days. The expected texts hold month, day and
        // time but no year, which is what lets a reminder come round every year.
        QTest::addColumn<QDate>("birthday");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("match");
        QTest::newRow("worked example") << QDate(1985, 3, 10) << 3 << "每年3月7日 09:15:02" << "0307 09:15:02";
        QTest::newRow("on the day") << QDate(1985, 3, 10) << 0 << "每年3月10日 09:15:02" << "0310 09:15:02";
        // The days are subtracted in the year of birth. One day before 1 March 1985 is 28
        // February, while the next row, born in the leap year 1984, lands on 29 February.
        QTest::newRow("month boundary") << QDate(1985, 3, 1) << 1 << "每年2月28日 09:15:02" << "0228 09:15:02";
        QTest::newRow("leap year of birth") << QDate(1984, 3, 1) << 1 << "每年2月29日 09:15:02" << "0229 09:15:02";
        // Five days before 2 January 1990 is 28 December 1989. Only 1228 is kept, so crossing into
        // the previous year leaves no trace in the texts.
        QTest::newRow("year boundary") << QDate(1990, 1, 2) << 5 << "每年12月28日 09:15:02" << "1228 09:15:02";
    }
    void birthdayTexts() {
        QFETCH(QDate, birthday);
        QFETCH(int, days);
        QFETCH(QString, display);
        QFETCH(QString, match);
        // The name is passed with spaces and must come back trimmed inside content. The time
        // argument appears unchanged in both display and match.
        const BirthdayReminderTexts t = MakeBirthdayReminder(QStringLiteral(" 李四 "), birthday, days, QTime(9, 15, 2));
        QCOMPARE(t.display, display);
        QCOMPARE(t.match, match);
        // The content names the full birthday with its year, not the earlier day on which the
        // reminder falls.
        QCOMPARE(t.content, QStringLiteral("李四") + birthday.toString(QStringLiteral("yyyy-MM-dd")) +
                                QStringLiteral("生日提醒"));
    }

    void contactPersonSave() {
        ContactPersonInput in;
        in.customerNo = kCustomer;
        in.customerName = QStringLiteral("甲公司");
        in.name = QStringLiteral(" 李四 ");
        in.phone = QStringLiteral(" 138 ");
        // The reminder is asked for but birthday is still unset, so the first save has no day to
        // count back from.
        in.remind = true;
        in.daysBefore = 3;
        in.target = QStringLiteral("全体人员");
        // Ticked without a birthday: the person, no reminder.
        QCOMPARE(SaveContactPerson(fx->dm, in, kSuper, appclock::now()), PersonSave::Saved);
        QCOMPARE(count(QStringLiteral("客户提醒")), 0);
        // This reads the table without a where clause, so it has to run while the first person is
        // still the only row. An unset birthday must be stored as null, not as empty text.
        QVERIFY(fx->scalar(QStringLiteral("select [生日] from [客户联系人]")).isNull());

        in.birthday = QStringLiteral("1985-12-24");
        QCOMPARE(SaveContactPerson(fx->dm, in, kSuper, appclock::now()), PersonSave::Saved);
        QCOMPARE(count(QStringLiteral("客户提醒")), 1);
        // The leading 4 is the reminder type, the same number that is passed to IsReminderDue
        // below. The phone was entered as " 138 " and is stored trimmed.
        QCOMPARE(fx->scalar(QStringLiteral("select [提醒类型]||'|'||[提醒内容]||'|'||[电话]||'|'||[客户名称]||'|'||[管理员] from [客户提醒]")).toString(),
                 QStringLiteral("4|李四1985-12-24生日提醒|138|甲公司|超级用户"));
        const QString match = fx->scalar(QStringLiteral("select [提醒格式] from [客户提醒]")).toString();
        // Three days before 24 December is 21 December, so the reminder is due on that day even in
        // 2027, a year after it was saved. It is not due on the birthday itself.
        QVERIFY(IsReminderDue(4, match, QDate(2027, 12, 21)));
        QVERIFY(!IsReminderDue(4, match, QDate(2027, 12, 24)));
        // The second person is number 2. The add date is stored as the whole day, with zero time
        // although the clock stands at 10:00, and a new person does not become the main contact.
        QCOMPARE(fx->scalar(QStringLiteral("select [添加日期]||'|'||[主联系人] from [客户联系人] where [编号]=2")).toString(),
                 QStringLiteral("2026-12-21 00:00:00|0"));

        // Changing writes no reminder and keeps the add date and the main flag.
        fx->exec(QStringLiteral("update [客户联系人] set [主联系人]=1,[添加日期]='2020-01-01 00:00:00' where [编号]=2"));
        // remind, birthday and daysBefore still hold the values that produced a reminder before,
        // so an unchanged count below shows that change mode skips that step.
        in.addMode = false;
        in.recordId = 2;
        in.name = QStringLiteral("李四四");
        QCOMPARE(SaveContactPerson(fx->dm, in, kSuper, appclock::now()), PersonSave::Saved);
        QCOMPARE(count(QStringLiteral("客户提醒")), 1);
        QCOMPARE(fx->scalar(QStringLiteral("select [联系人]||'|'||[添加日期]||'|'||[主联系人] from [客户联系人] where [编号]=2")).toString(),
                 QStringLiteral("李四四|2020-01-01 00:00:00|1"));

        in.addMode = true;
        // One day over the limit is refused as a whole: the person is not saved without the
        // reminder, and the table stays at the two rows from before.
        in.daysBefore = kMaxBirthdayDays + 1;
        QCOMPARE(SaveContactPerson(fx->dm, in, kSuper, appclock::now()), PersonSave::DaysOutOfRange);
        QCOMPARE(count(QStringLiteral("客户联系人")), 2);
    }

    void contactPersonMessages() {
        fx->createWindows();
        setCurrentOperator(kSuper);
        QStringList texts;
        // Message boxes are answered with Ok and their texts collected in order, so the list shows
        // which checks fired and in which sequence.
        answerMessages(dialogs::Ok, &texts);
        lxrxxForm->AddMode = 1;
        lxrxxForm->CustomerNo = kCustomer;
        // The first click has a phone but no name, the second a name but a phone of spaces only.
        // Each click must therefore raise exactly one message and write nothing.
        lxrxxForm->Edit1->clear();
        lxrxxForm->Edit2->setText(QStringLiteral("138"));
        lxrxxForm->BitBtn1->click();
        lxrxxForm->Edit1->setText(QStringLiteral("李四"));
        lxrxxForm->Edit2->setText(QStringLiteral("  "));
        lxrxxForm->BitBtn1->click();
        QCOMPARE(texts, QStringList({QStringLiteral("联系人姓名不能为空！"), QStringLiteral("联系人电话不能为空！")}));
        QCOMPARE(count(QStringLiteral("客户联系人")), 0);
    }

    // ---- costs and exchanges ----

    void costTotals() {
        MaintenanceCostInput in;
        in.customerNo = kCustomer;
        in.customerName = QStringLiteral("甲公司");
        in.amount = 100;
        in.dateText = QStringLiteral("2026-12-20");
        // Saving a cost also moves the total held on the customer: the seeded 250 plus 100 gives
        // 350.
        QCOMPARE(SaveMaintenanceCost(fx->dm, in), CostSave::Saved);
        QCOMPARE(customerColumn(QStringLiteral("维护费用")).toDouble(), 350.0);
        in.addMode = false;
        in.recordId = 1;
        // A change moves the total by the difference between new and old amount: 350 - 100 + 80 =
        // 330. The old amount comes from the caller, so it has to match what the row held before.
        in.oldAmount = 100;
        in.amount = 80;
        QCOMPARE(SaveMaintenanceCost(fx->dm, in), CostSave::Saved);
        QCOMPARE(customerColumn(QStringLiteral("维护费用")).toDouble(), 330.0);
        in.oldAmount = 80;
        QCOMPARE(SaveMaintenanceCost(fx->dm, in), CostSave::Saved);  // unchanged amount
        QCOMPARE(customerColumn(QStringLiteral("维护费用")).toDouble(), 330.0);
        // The date is still checked in change mode, and the refusal leaves the total at 330, as
        // the deletion below relies on.
        in.dateText.clear();
        QCOMPARE(SaveMaintenanceCost(fx->dm, in), CostSave::DateMissing);

        // Deleting works on the current row of this dataset, so it must be opened for the customer
        // first. Taking the 80 back out of 330 returns the total to the seeded 250.
        ReopenForCustomer(fx->dm->ADOQ_khwhfy, kCustomer);
        QVERIFY(DeleteCurrentCost(fx->dm, kCustomer));
        QCOMPARE(customerColumn(QStringLiteral("维护费用")).toDouble(), 250.0);
        QCOMPARE(count(QStringLiteral("客户维护费用")), 0);
        QVERIFY(!DeleteCurrentCost(fx->dm, kCustomer));  // the tab is empty now
    }

    void costFailureBetweenWrites() {
        // The total cannot be written: neither the cost row nor the total stays.
        fx->failWrites(QStringLiteral("update of [维护费用]"), QStringLiteral("客户信息"));
        MaintenanceCostInput in;
        in.customerNo = kCustomer;
        in.amount = 100;
        in.dateText = QStringLiteral("2026-12-20");
        // Amount and date are valid, so the save gets past its input checks and the exception
        // comes from the blocked write. The two checks that follow show that the writes are undone
        // together.
        QVERIFY_THROWS_EXCEPTION(DbError, SaveMaintenanceCost(fx->dm, in));
        QCOMPARE(count(QStringLiteral("客户维护费用")), 0);
        QCOMPARE(customerColumn(QStringLiteral("维护费用")).toDouble(), 250.0);
    }

    void pointsExchange() {
        fx->exec(QStringLiteral("insert into [商品积分] ([编号],[商品名称],[积分]) values('P1','茶杯',50),('P2','贴纸',0)"));
        QCOMPARE(ExchangePointsOf(fx->dm, QStringLiteral("茶杯")), 50);
        // An unknown product gives -1, which cannot be mistaken for a product that costs 0 points.
        QCOMPARE(ExchangePointsOf(fx->dm, QStringLiteral("无此物")), -1);
        ExchangeInput in;
        in.customerNo = kCustomer;
        in.customerName = QStringLiteral("甲公司");
        in.dateText = QStringLiteral("2026-12-21");
        // Starts at -1 so that the 0 expected after the exchange can only have been written by the
        // call.
        int left = -1;
        QCOMPARE(ExchangePoints(fx->dm, in, &left), ExchangeResult::ProductMissing);
        in.product = QStringLiteral("茶杯");
        in.points = 50;
        // 49 points against a price of 50 is one short and must write no exchange row. Exactly 50
        // is enough and leaves 0, so the limit itself is allowed.
        fx->exec(QStringLiteral("update [客户信息] set [客户积分]=49"));
        QCOMPARE(ExchangePoints(fx->dm, in, &left), ExchangeResult::TooFewPoints);
        QCOMPARE(count(QStringLiteral("客户兑换商品")), 0);
        fx->exec(QStringLiteral("update [客户信息] set [客户积分]=50"));
        QCOMPARE(ExchangePoints(fx->dm, in, &left), ExchangeResult::Exchanged);
        QCOMPARE(left, 0);
        QCOMPARE(customerColumn(QStringLiteral("客户积分")).toInt(), 0);

        // Deleting gives the points back on top of the present balance.
        fx->exec(QStringLiteral("update [客户信息] set [客户积分]=40"));
        // The exchange to delete must be the current row. The balance was set to 40 after the
        // exchange, so returning 50 gives 90; restoring the earlier balance of 50 would fail here.
        ReopenForCustomer(fx->dm->ADOQ_khdhsp, kCustomer);
        QVERIFY(DeleteCurrentExchange(fx->dm, kCustomer, &left));
        QCOMPARE(left, 90);
        QCOMPARE(customerColumn(QStringLiteral("客户积分")).toInt(), 90);
        QCOMPARE(count(QStringLiteral("客户兑换商品")), 0);
    }

    // ---- events ----

    void eventEditor() {
        fx->createWindows();
        setCurrentOperator(kSuper);
        QStringList texts;
        answerMessages(dialogs::Ok, &texts);
        // The first argument tells the editor who opened it, and so what to re-read after saving:
        // 2 is the event list, 1 the customer page. A new event starts with a preset type and
        // today's date.
        khsjForm->PrepareAdd(2, QString(), QString());
        QCOMPARE(khsjForm->ComboBox1->currentText(), QStringLiteral("电话沟通"));
        QCOMPARE(khsjForm->DateEdit1->text(), QStringLiteral("2026-12-21"));
        // The content is filled but there is no customer, so the first click stops at the name.
        // The second click has a name and blank content. Both leave the table empty.
        khsjForm->Memo1->setPlainText(QStringLiteral("回访"));
        khsjForm->BitBtn1->click();
        khsjForm->Edit1->setText(QStringLiteral("甲公司"));
        khsjForm->Memo1->setPlainText(QStringLiteral("  "));
        khsjForm->BitBtn1->click();
        QCOMPARE(texts, QStringList({QStringLiteral("客户名称不能为空！"), QStringLiteral("事件内容不能为空！")}));
        QCOMPARE(count(QStringLiteral("客户事件")), 0);

        // The picker searches seven columns on every change and sets both the
        // number and the name.
        addCustomer(QStringLiteral("KH202612010002"), QStringLiteral("乙商行"));
        khsjForm->SpeedButton1Click();
        // The editor window itself is never shown, so isVisible would be false for any child.
        // isVisibleTo asks whether the panel would show along with its window.
        QVERIFY(khsjForm->Panel1->isVisibleTo(khsjForm));
        // Setting the text alone runs the search; no button is pressed. 乙 fits only the customer
        // just added.
        khsjForm->Edit2->setText(QStringLiteral("乙"));
        QCOMPARE(fx->dm->ADODS_khcx1->recordCount(), 1);
        // Taking the picked row also closes the search dataset, as checked below.
        khsjForm->BitBtn3->click();
        QCOMPARE(khsjForm->CustomerNo, QStringLiteral("KH202612010002"));
        QCOMPARE(khsjForm->Edit1->text(), QStringLiteral("乙商行"));
        QVERIFY(!fx->dm->ADODS_khcx1->active());

        // Saved from the list: the list is re-read for its window.
        khsjglForm->DateEdit1->setText(QStringLiteral("2026-12-01"));
        khsjglForm->DateEdit2->setText(QStringLiteral("2026-12-21"));
        khsjForm->Memo1->setPlainText(QStringLiteral(" 回访 "));
        // The list's dates were set just before because the re-read after saving uses them. The
        // event is dated 2026-12-21, the last day of that range, and is still found.
        khsjForm->BitBtn1->click();
        QCOMPARE(fx->dm->ADOQ_khsj->recordCount(), 1);
        QCOMPARE(fx->scalar(QStringLiteral("select [客户编号]||'|'||[客户名称]||'|'||[内容]||'|'||[操作员]||'|'||[事件时间] from [客户事件]")).toString(),
                 QStringLiteral("KH202612010002|乙商行|回访|超级用户|2026-12-21 00:00:00"));

        // A modify rewrites the operator; a type gone from the list is kept.
        fx->exec(QStringLiteral("update [客户事件] set [事件类型]='旧类型'"));
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E3','钱七')"));
        // Opened after the type was overwritten, so that the editor loads 旧类型 from the current
        // row.
        ReopenForCustomer(fx->dm->ADOQ_khsjxx, QStringLiteral("KH202612010002"));
        khsjForm->PrepareModify(1, QStringLiteral("KH202612010002"), QStringLiteral("乙商行"), fx->dm->ADOQ_khsjxx);
        QCOMPARE(khsjForm->ComboBox1->currentText(), QStringLiteral("旧类型"));
        // The operator changes while the editor is already filled. The stored name must be the one
        // in force at the moment of saving, not the one when the editor was opened.
        setCurrentOperator(QStringLiteral("钱七"));
        khsjForm->BitBtn1->click();
        QCOMPARE(fx->scalar(QStringLiteral("select [操作员]||'|'||[事件类型] from [客户事件]")).toString(),
                 QStringLiteral("钱七|旧类型"));
        // Caller 1 re-opened the page's event tab.
        QVERIFY(fx->dm->ADOQ_khsjxx->active());
        QCOMPARE(fx->dm->ADOQ_khsjxx->asString(QStringLiteral("操作员")), QStringLiteral("钱七"));
    }

    void eventTypeRefill() {
        fx->createWindows();
        setCurrentOperator(kSuper);
        khsjForm->PrepareAdd(2, QString(), QString());
        // Moves away from the first entry so that index 0 at the end proves the refill has reset
        // the selection.
        khsjForm->ComboBox1->setCurrentIndex(2);
        // The hook stands in for the user inside the modal window: it adds a type through the
        // window's dataset, presses its button and reports acceptance. Any other dialog is
        // rejected.
        dialogs::setModalHook([this](QDialog* d) {
            if (d != jczlszForm) return int(QDialog::Rejected);
            Dataset* types = fx->dm->ADODS_sjlx;
            types->append();
            types->setField(QStringLiteral("名称"), QStringLiteral("新类型"));
            types->post();
            jczlszForm->BitBtn4Click();
            return int(QDialog::Accepted);
        });
        khsjForm->SpeedButton2Click();
        QCOMPARE(jczlszForm->CallerCode, 7);
        // The new type must come last. findText gives -1 when nothing matches, which would equal
        // count() - 1 for an empty combo box; the index check that follows rules that case out.
        QCOMPARE(khsjForm->ComboBox1->findText(QStringLiteral("新类型")), khsjForm->ComboBox1->count() - 1);
        QCOMPARE(khsjForm->ComboBox1->currentIndex(), 0);
    }

    void eventList() {
        fx->createWindows();
        setCurrentOperator(kSuper);
        addCustomer(QStringLiteral("KH202612010002"), QStringLiteral("乙商行"));
        // The default range runs from 2026-11-21 to 2026-12-21. The rows 太早 and 太晚 lie one day
        // outside at either end, which leaves three of the five.
        fx->exec(QStringLiteral("insert into [客户事件] ([客户编号],[客户名称],[事件时间],[事件类型],[内容],[操作员]) values "
                                "(:a,'甲公司','2026-12-21 00:00:00','会议','年度计划','x'),"
                                "(:b,'乙商行','2026-12-20 00:00:00','会议','投诉甲公司','x'),"
                                "(:b,'乙商行','2026-12-15 00:00:00','会议','其它','x'),"
                                "(:a,'甲公司','2026-11-20 00:00:00','会议','太早','x'),"
                                "(:a,'甲公司','2026-12-22 00:00:00','会议','太晚','x')"),
                 p({{"a", kCustomer}, {"b", "KH202612010002"}}));
        // The menu handler returns at once instead of waiting for a user, yet its datasets stay
        // open, so the test can go on to call the window's handlers directly.
        rejectModals();
        mainForm->N11Click();
        QCOMPARE(fx->dm->ADOQ_khsj->recordCount(), 3);
        // The first row is the newest, 2026-12-21 of 甲公司. Both the label and the linked contact
        // query follow the current row.
        QCOMPARE(khsjglForm->Label17->text(), QStringLiteral("甲公司"));
        QCOMPARE(fx->dm->ADOQ_khlxfk->param(QStringLiteral("khbh")).toString(), kCustomer);

        // Customer number, name and content are searched.
        khsjglForm->Edit1->setText(QStringLiteral("甲公司"));
        khsjglForm->SpeedButton9Click();
        QCOMPARE(fx->dm->ADOQ_khsj->recordCount(), 2);
        khsjglForm->Edit1->setText(QStringLiteral("0002"));
        khsjglForm->SpeedButton9Click();
        QCOMPARE(fx->dm->ADOQ_khsj->recordCount(), 2);
        QCOMPARE(khsjglForm->Label17->text(), QStringLiteral("乙商行"));

        // Delete asks once and removes the current row only.
        QStringList texts;
        answerQuestions(dialogs::Ok, &texts);
        // The search for 0002 is still in force, so the list drops from two rows to one while the
        // table drops from five to four.
        khsjglForm->SpeedButton3Click();
        QCOMPARE(texts, QStringList{QStringLiteral("删除后将不能恢复，确定删除吗？")});
        QCOMPARE(count(QStringLiteral("客户事件")), 4);
        QCOMPARE(fx->dm->ADOQ_khsj->recordCount(), 1);

        // The list's own add, modify and delete are guarded like the page's.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E3','钱七')"));
        setCurrentOperator(QStringLiteral("钱七"));
        texts.clear();
        int shown = 0;
        // Counts modal windows only; message boxes are collected separately. A count of 0 beside
        // three messages shows that the refusal comes before the editor opens or the delete
        // question is asked.
        rejectModals(&shown);
        answerMessages(dialogs::Ok, &texts);
        khsjglForm->SpeedButton1Click();
        khsjglForm->DBGrid1DblClick();
        khsjglForm->SpeedButton3Click();
        QCOMPARE(texts, QStringList({QStringLiteral("对不起，您无权进行添加客户事件操作！"),
                                     QStringLiteral("对不起，您无权进行修改客户事件操作！"),
                                     QStringLiteral("对不起，您无权进行删除客户事件操作！")}));
        QCOMPARE(shown, 0);
        QCOMPARE(count(QStringLiteral("客户事件")), 4);

        // Closing must also remove the filter, because the datasets belong to the shared data
        // module and not to the window.
        khsjglForm->SpeedButton8Click();
        QVERIFY(!fx->dm->ADOQ_khsj->active());
        QVERIFY(!fx->dm->ADOQ_khsj->filtered());
        QVERIFY(!fx->dm->ADOQ_khlxfk->active());
    }

    // ---- lists ----

    void contactManagementFilters() {
        fx->createWindows();
        setCurrentOperator(kSuper);
        // Who entered the record and who the salesman is are set crosswise in the rows, so a
        // filter on the wrong column gives other counts. The doubled quote in 乙''s is SQL for a
        // single one.
        fx->exec(QStringLiteral("insert into [客户联系反馈] ([添加日期],[客户编号],[客户名称],[主题],[管理员],[业务员]) values "
                                "('2026-12-21 00:00:00',:a,'甲公司','报价单','赵六','王五'),"
                                "('2026-12-20 00:00:00',:a,'甲公司','回访','王五','赵六'),"
                                "('2026-12-19 00:00:00',:a,'乙''s 店','报价单','赵六','王五'),"
                                "('2026-11-20 00:00:00',:a,'甲公司','报价单','赵六','王五')"),
                 p({{"a", kCustomer}}));
        rejectModals();
        mainForm->N8Click();
        QCOMPARE(fx->dm->ADOQ_khlxfkrq->recordCount(), 3);  // 31 days ago is outside
        QCOMPARE(khlxglForm->ComboBox1->itemText(0), QStringLiteral("全体人员"));
        QCOMPARE(khlxglForm->Panel2->text(), QStringLiteral("    [甲公司]销售商品详细信息"));

        struct Case {
            QString who, name, subject;
            int rows;
        };
        // Worked through: 赵六 entered the rows of 21 and 19 December, so 2. Adding 甲 and 报价 leaves
        // only the first. 王五 entered just 回访, so 报价 gives 0. The last case, all empty, must bring
        // back 3 and so shows that earlier conditions do not linger.
        const Case cases[] = {
            {QStringLiteral("赵六"), {}, {}, 2},             // who entered it, not the salesman
            {QStringLiteral("王五"), {}, {}, 1},
            {{}, QStringLiteral("乙's"), {}, 1},              // a quote is plain text
            {QStringLiteral("赵六"), QStringLiteral("甲"), QStringLiteral("报价"), 1},
            {QStringLiteral("王五"), {}, QStringLiteral("报价"), 0},
            {{}, {}, {}, 3},
        };
        for (const Case& c : cases) {
            // Index 0 is 全体人员, which puts no limit on the person.
            khlxglForm->ComboBox1->setCurrentIndex(c.who.isEmpty() ? 0 : khlxglForm->ComboBox1->findText(c.who));
            khlxglForm->Edit1->setText(c.name);
            khlxglForm->Edit2->setText(c.subject);
            khlxglForm->SpeedButton13Click();
            QCOMPARE(fx->dm->ADOQ_khlxfkrq->recordCount(), c.rows);
        }
        // Empties the list on purpose. The name edit is already blank from the last case above.
        khlxglForm->ComboBox1->setCurrentIndex(khlxglForm->ComboBox1->findText(QStringLiteral("王五")));
        khlxglForm->Edit2->setText(QStringLiteral("报价"));
        khlxglForm->SpeedButton13Click();
        QCOMPARE(khlxglForm->Panel2->text(), QStringLiteral("    客户销售商品详细信息"));
        // With no current row the sales query gets a number that none of the customers here has,
        // so the details of the customer shown before do not remain.
        QCOMPARE(fx->dm->ADOQ_khxsmxxx->param(QStringLiteral("khbh")).toString(), QStringLiteral("XXXYYYZZZ"));
        khlxglForm->reject();
        QVERIFY(!fx->dm->ADOQ_khlxfkrq->active());
        QVERIFY(!fx->dm->ADOQ_khlxfkrq->filtered());
    }

    void followUpWindowsAndColours() {
        fx->createWindows();
        setCurrentOperator(kSuper);
        // The clock stands at 2026-12-21 10:00:00.
        fx->exec(QStringLiteral("delete from [客户信息]"));
        // K1 and K2 sit on either side of the limit of 30 days, K3 lies in the future, K4 in the
        // previous year, K5 later today, and K6 has no date.
        addCustomer(QStringLiteral("K1"), QStringLiteral("三十一天"), QStringLiteral("2026-11-20 10:00:00"));
        addCustomer(QStringLiteral("K2"), QStringLiteral("三十天"), QStringLiteral("2026-11-21 10:00:00"));
        addCustomer(QStringLiteral("K3"), QStringLiteral("将来"), QStringLiteral("2026-12-25 10:00:00"));
        addCustomer(QStringLiteral("K4"), QStringLiteral("去年"), QStringLiteral("2025-06-01 00:00:00"));
        addCustomer(QStringLiteral("K5"), QStringLiteral("今晚"), QStringLiteral("2026-12-21 23:00:00"));
        addCustomer(QStringLiteral("K6"), QStringLiteral("从未"));
        rejectModals();
        mainForm->N9Click();
        Dataset* list = fx->dm->ADOQ_khgj;
        // The edit already shows the start of the year, but the first list reaches further back:
        // the four rows are K1, K2, K4 and K5, and K4 dates from 2025.
        QCOMPARE(khgjglForm->DateEdit1->text(), QStringLiteral("2026-01-01"));
        QCOMPARE(khgjglForm->Edit2->text(), QStringLiteral("30"));
        QCOMPARE(list->recordCount(), 4);  // since 2000 up to tonight; never contacted is left out

        // Finds the row by the customer number in column 0 and asks the window about it. A number
        // that is not in the list also gives false, so a negated check means something only while
        // the row is listed; the record counts nearby establish that.
        auto overdue = [&](const QString& no) {
            for (int r = 0; r < list->recordCount(); ++r)
                if (list->valueAt(r, 0).toString() == no) return khgjglForm->IsOverdue(r);
            return false;
        };
        // 31 days is over the limit of 30, while exactly 30 is not: a customer turns overdue only
        // when the limit is exceeded.
        QVERIFY(overdue(QStringLiteral("K1")));
        QVERIFY(!overdue(QStringLiteral("K2")));
        QVERIFY(overdue(QStringLiteral("K4")));
        QVERIFY(!overdue(QStringLiteral("K5")));
        // An emptied limit counts as 1; the paint follows the edit at once.
        khgjglForm->Edit2->clear();
        // With the limit at 1, K2 with its 30 days becomes overdue without the query being run
        // again.
        QCOMPARE(khgjglForm->OverdueLimit(), 1);
        QVERIFY(overdue(QStringLiteral("K2")));
        khgjglForm->Edit2->setText(QStringLiteral("0"));
        // K5's contact is later today, so not even a limit of 0 makes it overdue.
        QVERIFY(!overdue(QStringLiteral("K5")));

        // The query uses the edits, whole days, and the five-column search.
        khgjglForm->SpeedButton13Click();
        // Now the edits apply, and K4 from 2025 drops out. K5 at 23:00 stays in because the end
        // date covers its whole day.
        QCOMPARE(list->recordCount(), 3);  // this year up to tonight: K1, K2, K5
        khgjglForm->DateEdit1->setText(QStringLiteral("2026-11-21"));
        khgjglForm->DateEdit2->setText(QStringLiteral("2026-12-25"));
        // Both 三十天 and 三十一天 contain this character, but K1 was contacted on 20 November, one day
        // before the new start, so only K2 is left.
        khgjglForm->Edit1->setText(QStringLiteral("天"));
        khgjglForm->SpeedButton13Click();
        QCOMPARE(list->recordCount(), 1);
        QCOMPARE(list->asString(QStringLiteral("客户编号")), QStringLiteral("K2"));
        QCOMPARE(khgjglForm->Memo1->toPlainText(), QStringLiteral("备注甲"));
        khgjglForm->Edit1->setText(QStringLiteral("王五"));  // the salesman column
        khgjglForm->SpeedButton13Click();
        QCOMPARE(list->recordCount(), 3);  // K2, K5 and the future K3
        // The limit is still 0 from above. A contact in the future must not count as overdue even
        // then.
        QVERIFY(!overdue(QStringLiteral("K3")));
        khgjglForm->reject();
        QVERIFY(!list->active());
        QVERIFY(!fx->dm->ADOQ_khxsxx->active());
    }

    // ---- reports ----

    void printedReports() {
        fx->createWindows();
        setCurrentOperator(kSuper);
        // The amounts 100.5 and 20 add up to 120.5, a figure found in neither row, so finding it
        // in the printed text proves the total line.
        fx->exec(QStringLiteral("insert into [客户维护费用] ([发生日期],[客户编号],[客户名称],[金额],[业务员],[备注]) values "
                                "('2026-12-20 00:00:00',:a,'甲公司',100.5,'王五','礼品'),"
                                "('2026-12-19 00:00:00',:a,'甲公司',20,'王五','餐费')"),
                 p({{"a", kCustomer}}));
        ReopenForCustomer(fx->dm->ADOQ_khwhfy, kCustomer);
        // The report is printed directly here, not through a window's print button, so the test
        // has to fill the count label itself.
        khwhfyreportForm->QRLabel7->setText(QStringLiteral("记录数：") +
                                            QString::number(fx->dm->ADOQ_khwhfy->recordCount()));
        const QString pdf = fx->folder() + QStringLiteral("/costs.pdf");
        // The PDF is produced before the check for pdftotext, so printing is still tested on a
        // machine without that tool; only the reading of the text is skipped.
        QVERIFY(khwhfyreportForm->printToPdf(pdf));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("客户维护费用"), QStringLiteral("记录数：2"), QStringLiteral("120.5"),
                                 QStringLiteral("礼品"), QStringLiteral("备注信息")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
    }

    void printedListsCarryTheirLines() {
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        fx->createWindows();
        setCurrentOperator(kSuper);
        fx->exec(QStringLiteral("insert into [客户联系反馈] ([添加日期],[客户编号],[客户名称],[主题],[联系类型],[完成]) values "
                                "('2026-12-20 00:00:00',:a,'甲公司','年终报价','客户报价','否')"),
                 p({{"a", kCustomer}}));
        fx->exec(QStringLiteral("insert into [客户事件] ([客户编号],[客户名称],[事件时间],[事件类型],[内容],[操作员]) values "
                                "(:a,'甲公司','2026-12-19 00:00:00','会议','年度总结会','超级用户')"),
                 p({{"a", kCustomer}}));
        fx->exec(QStringLiteral("insert into [客户联系人] ([客户编号],[联系人],[电话],[部门职位]) values (:a,'李四','138','经理')"),
                 p({{"a", kCustomer}}));
        int previews = 0;
        // Takes the place of showing the preview windows. The hook must dispose of each one
        // itself, and uses deleteLater because the caller may still be working with the window
        // when the hook returns.
        dialogs::setModelessHook([&previews](QWidget* w) {
            ++previews;
            w->deleteLater();
        });
        rejectModals();
        // One printed list: print runs the route a user would take, layout is the report that
        // route fills, and phrases are the texts its PDF must contain.
        struct Family {
            std::function<void()> print;
            Report* layout;
            QStringList phrases;
        };
        // The layout pointers are copied when this array is built, so it has to come after
        // createWindows.
        const Family families[] = {
            {[] {
                 mainForm->N8Click();
                 khlxglForm->SpeedButton11Click();
             },
             khlxfkreportForm,
             {QStringLiteral("客户联系回访反馈信息"), QStringLiteral("日期：2026-11-21 至 2026-12-21"), QStringLiteral("年终报价")}},
            {[] {
                 mainForm->N11Click();
                 khsjglForm->SpeedButton4Click();
             },
             khsjreportForm,
             {QStringLiteral("客户事件信息"), QStringLiteral("日期：2026-11-21 至 2026-12-21"), QStringLiteral("年度总结会")}},
            {[] {
                 mainForm->N9Click();
                 khgjglForm->SpeedButton12Click();
             },
             khgjxxreportForm,
             {QStringLiteral("客户跟进信息"), QStringLiteral("日期：2026-01-01 至 2026-12-21"), QStringLiteral("甲公司")}},
            {[] {
                 // Inside a lambda QVERIFY returns from the lambda only. If the selection fails,
                 // the test is marked as failed but the loop below still goes on to print this
                 // layout.
                 QVERIFY(mainForm->SelectHubCustomer(kCustomer));
                 mainForm->SpeedButton16Click();
             },
             khlxrreportForm,
             {QStringLiteral("客户相关联系人"), QStringLiteral("客户名称：甲公司"), QStringLiteral("日期：2026-12-21"),
              QStringLiteral("李四")}},
        };
        int n = 0;
        for (const Family& f : families) {
            // print must come first, since it opens the data and sets the date or customer line;
            // printToPdf then writes the same layout to a file.
            f.print();
            // The running number gives each family its own file, so a phrase cannot be found in
            // the output of an earlier one.
            const QString pdf = fx->folder() + QStringLiteral("/list%1.pdf").arg(++n);
            QVERIFY(f.layout->printToPdf(pdf));
            const QString text = pdfText(pdf);
            for (const QString& s : f.phrases) QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
        }
        // Each of the four print routes must open exactly one preview.
        QCOMPARE(previews, 4);
    }
};

// Provides main with an application object, which the windows need. The moc output is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestContactWork)
#include "tst_contactwork.moc"
