// The reminder schedule texts, the two due rules, and the rebuilds of the
// working tables [临时客户提醒] and [今日提醒].
#include "care/reminderrules.h"
#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "support/fixture.h"

#include <QtTest>
#include <memory>

namespace {

// Parses a date strictly as yyyy-MM-dd. A day that does not exist gives an invalid QDate instead
// of rolling over, so the dates passed in must be real ones.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

// Builds a type 2 schedule. Index 0 of the array is Monday and index 6 is Sunday, the same order
// as the seven flags in the match text. Passing {} leaves the seven days false.
ReminderSchedule weekly(std::array<bool, 7> days) {
    ReminderSchedule s;
    s.type = 2;
    s.weekdays = days;
    s.timeText = QStringLiteral("09:30:00");
    return s;
}

}  // namespace

// QTest::addColumn and QFETCH carry their values through the meta-type system, so the struct must
// be declared here, at global scope and before the first test that uses it as a column.
Q_DECLARE_METATYPE(ReminderSchedule)

class TestReminderRules : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    Database& db() { return fx->dm->mainADOC; }

    // Inserts a source reminder directly, without going through BuildReminderTexts, so that
    // malformed match texts can be stored too. The display text is the match text with 显示 in
    // front, which lets a test tell which of the two columns was copied. [编号] is left to the
    // database; the rebuild tests count on it rising in the order of the calls.
    void addReminder(int type, const QString& match, const QString& customer, const QString& content) {
        QVariantMap p;
        p[QStringLiteral("sj")] = QStringLiteral("显示") + match;
        p[QStringLiteral("gs")] = match;
        p[QStringLiteral("khbh")] = customer;
        p[QStringLiteral("khmc")] = QStringLiteral("客户") + customer;
        p[QStringLiteral("nr")] = content;
        p[QStringLiteral("lx")] = type;
        db().execParams(QStringLiteral("insert into [客户提醒] ([提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],"
                                       "[添加日期],[提醒类型],[提醒对象],[电话],[管理员]) values "
                                       "(:sj,:gs,:khbh,:khmc,:nr,'2024-01-02 00:00:00',:lx,'全体人员','123','张三')"),
                        p);
    }

    // Reads a query through a dataset of its own, so looking at a table does not move the cursor
    // or change the state of the data module's datasets that the tests check. Values are kept by
    // column position, and an empty result gives an empty list.
    QList<QVariantList> rowsOf(const QString& sql) {
        Dataset q(&db(), QStringLiteral("probe"), sql);
        q.open();
        QList<QVariantList> rows;
        for (q.first(); !q.eof(); q.next()) {
            QVariantList r;
            for (int i = 0; i < q.fieldCount(); ++i) r << q.value(i);
            rows << r;
        }
        return rows;
    }

private slots:
    // One fixture serves the whole class. The tests therefore share a database, and init() has to
    // empty the tables before each test and each data row.
    void initTestCase() { fx = std::make_unique<AppFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // Clears the source table, both working tables and the work schedule. A row left over here
    // would change the counts and the order that the rebuild tests compare.
    void init() {
        db().exec(QStringLiteral("delete from [客户提醒]; delete from [今日提醒]; delete from [临时客户提醒]; "
                                 "delete from [客户工作日程];"));
    }

    void buildAndDecodeTexts_data() {
        QTest::addColumn<ReminderSchedule>("schedule");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("match");
        const QString t = QStringLiteral("09:30:00");
        ReminderSchedule once;
        once.type = 1;
        once.dateText = QStringLiteral("2024-03-08");
        once.timeText = t;
        QTest::newRow("once") << once << "2024-03-08 09:30:00" << "2024-03-08 09:30:00";
        // The flags stand for Monday to Sunday from left to right, so Monday, Wednesday and Friday
        // set positions 1, 3 and 5 and give 1010100. The display text joins the day characters
        // after 每周 instead.
        QTest::newRow("weekly mon wed fri") << weekly({true, false, true, false, true, false, false})
                                            << "每周一三五 09:30:00" << "1010100 09:30:00";
        QTest::newRow("weekly mon sun") << weekly({true, false, false, false, false, false, true})
                                        << "每周一日 09:30:00" << "1000001 09:30:00";
        // With no day ticked the display text has no day characters, but the match text still has
        // its seven flags, so the time stays at the same position.
        QTest::newRow("weekly none") << weekly({}) << "每周 09:30:00" << "0000000 09:30:00";
        ReminderSchedule monthly;
        monthly.type = 3;
        monthly.day = 5;
        monthly.timeText = t;
        // The display text shows the day as 5, while the match text pads it to 05. The reading
        // side takes a fixed width of two characters, so the padding must stay.
        QTest::newRow("monthly 5th") << monthly << "每月5日 09:30:00" << "05 09:30:00";
        ReminderSchedule yearly;
        yearly.type = 4;
        yearly.month = 3;
        yearly.day = 8;
        yearly.timeText = t;
        // The match text puts the month before the day, each with two digits: March 8 becomes
        // 0308.
        QTest::newRow("yearly 8 March") << yearly << "每年3月8日 09:30:00" << "0308 09:30:00";
        ReminderSchedule daily;
        daily.type = 5;
        daily.timeText = t;
        // The daily display text has no blank between 每日 and the time, unlike the other types, and
        // its match text is the time alone.
        QTest::newRow("daily") << daily << "每日09:30:00" << "09:30:00";
    }

    void buildAndDecodeTexts() {
        QFETCH(ReminderSchedule, schedule);
        QFETCH(QString, display);
        QFETCH(QString, match);
        const ReminderTexts texts = BuildReminderTexts(schedule);
        QCOMPARE(texts.display, display);
        QCOMPARE(texts.match, match);

        // The match text reads back into the values it was built from.
        const DecodedReminderSchedule back = DecodeReminderSchedule(schedule.type, texts.match);
        // An invalid result is caught first, as its fields would say nothing about the schedule.
        QVERIFY(back.valid);
        QCOMPARE(back.schedule.timeText, schedule.timeText);
        // The fields are compared for each type, also those the type does not use. For a monthly
        // schedule, for instance, dateText and month must come back with the same default values
        // that an untouched ReminderSchedule has.
        QCOMPARE(back.schedule.dateText, schedule.dateText);
        QCOMPARE(back.schedule.weekdays, schedule.weekdays);
        QCOMPARE(back.schedule.day, schedule.day);
        QCOMPARE(back.schedule.month, schedule.month);
    }

    // Each text breaks one rule of its type. The first two lack the time after a complete date or
    // a complete set of flags; "5  09:30:00" has a blank as the second character of the
    // two-character day; "03x8" has a letter where a digit belongs. The last row is a good daily
    // text under a type that does not exist.
    void decodeMalformed_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("match");
        QTest::newRow("once too short") << 1 << "2024-03-08";
        QTest::newRow("weekly too short") << 2 << "1010100";
        QTest::newRow("monthly blank in day") << 3 << "5  09:30:00";
        QTest::newRow("monthly empty") << 3 << "";
        QTest::newRow("yearly letters") << 4 << "03x8 09:30:00";
        QTest::newRow("unknown type") << 7 << "09:30:00";
    }

    void decodeMalformed() {
        QFETCH(int, type);
        QFETCH(QString, match);
        QVERIFY(!DecodeReminderSchedule(type, match).valid);
    }

    void isReminderDue_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("match");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("due");
        // once: date part only, whatever the time
        QTest::newRow("once today, early time") << 1 << "2024-03-08 00:00:01" << d("2024-03-08") << true;
        QTest::newRow("once yesterday") << 1 << "2024-03-07 09:30:00" << d("2024-03-08") << false;
        QTest::newRow("once 31 Dec") << 1 << "2024-12-31 09:30:00" << d("2024-12-31") << true;
        QTest::newRow("once 29 Feb leap") << 1 << "2024-02-29 09:30:00" << d("2024-02-29") << true;
        // An emptied date leaves only the blank and the time, so the first ten characters hold no
        // date. The rule must answer false here and not fail.
        QTest::newRow("once emptied date") << 1 << " 09:30:00" << d("2024-03-08") << false;
        QTest::newRow("once too short") << 1 << "2024-03" << d("2024-03-08") << false;
        // 29 February 2023 does not exist. It must not roll over to 1 March, the day tested here.
        QTest::newRow("once impossible date") << 1 << "2023-02-29 09:30:00" << d("2023-03-01") << false;
        QTest::newRow("once other separators") << 1 << "2024/03/08 09:30:00" << d("2024-03-08") << false;
        // weekly: Monday is position 1
        QTest::newRow("weekly mon on Monday") << 2 << "1000001 09:30:00" << d("2024-03-04") << true;
        // 10 March 2024 is a Sunday and reads position 7, the last flag. A week counted from
        // Sunday would look at the wrong end of the text.
        QTest::newRow("weekly sun on Sunday") << 2 << "1000001 09:30:00" << d("2024-03-10") << true;
        QTest::newRow("weekly mon+sun on Tuesday") << 2 << "1000001 09:30:00" << d("2024-03-05") << false;
        QTest::newRow("weekly none ticked") << 2 << "0000000 09:30:00" << d("2024-03-04") << false;
        QTest::newRow("weekly Wed on 1 Jan 2025") << 2 << "0010000 09:30:00" << d("2025-01-01") << true;
        QTest::newRow("weekly Thu on 29 Feb 2024") << 2 << "0001000 09:30:00" << d("2024-02-29") << true;
        // Six flags reach only to Saturday. Sunday needs a seventh, and its absence means not due,
        // even though the flags present are set.
        QTest::newRow("weekly too short for Sunday") << 2 << "111111" << d("2024-03-10") << false;
        // monthly
        QTest::newRow("monthly 31 on 31 Jan") << 3 << "31 09:30:00" << d("2024-01-31") << true;
        // A month without a 31st has no due day for this reminder; it is not moved to the last day
        // of the month.
        QTest::newRow("monthly 31 on 30 Apr") << 3 << "31 09:30:00" << d("2024-04-30") << false;
        QTest::newRow("monthly 01 on 1 Jan") << 3 << "01 09:30:00" << d("2025-01-01") << true;
        QTest::newRow("monthly 29 on 29 Feb leap") << 3 << "29 09:30:00" << d("2024-02-29") << true;
        QTest::newRow("monthly 29 on 28 Feb") << 3 << "29 09:30:00" << d("2023-02-28") << false;
        // The day is compared as two characters, so "5 " does not match the 05 of the fifth. A
        // text without the leading zero counts as malformed, not as day 5.
        QTest::newRow("monthly one digit") << 3 << "5 09:30:00" << d("2024-03-05") << false;
        QTest::newRow("monthly empty") << 3 << "" << d("2024-03-05") << false;
        // yearly
        QTest::newRow("yearly 0308") << 4 << "0308 09:30:00" << d("2024-03-08") << true;
        QTest::newRow("yearly 1231 on 31 Dec") << 4 << "1231 09:30:00" << d("2024-12-31") << true;
        QTest::newRow("yearly 0101 on 1 Jan") << 4 << "0101 09:30:00" << d("2025-01-01") << true;
        QTest::newRow("yearly 0229 leap") << 4 << "0229 09:30:00" << d("2024-02-29") << true;
        QTest::newRow("yearly 0229 on 28 Feb") << 4 << "0229 09:30:00" << d("2023-02-28") << false;
        QTest::newRow("yearly 0229 on 1 Mar") << 4 << "0229 09:30:00" << d("2023-03-01") << false;
        // In a leap year 30 February would roll over to 1 March, which is the day tested here. The
        // expected false rules out such date arithmetic.
        QTest::newRow("yearly 0230 on 1 Mar leap") << 4 << "0230 09:30:00" << d("2024-03-01") << false;
        QTest::newRow("yearly too short") << 4 << "03" << d("2024-03-08") << false;
        QTest::newRow("yearly blank in the day") << 4 << "03 8 09:30:00" << d("2024-03-08") << false;
        // daily, and types outside 1..5
        QTest::newRow("daily") << 5 << "09:30:00" << d("2024-12-31") << true;
        // For type 5 the text plays no part, so even an empty one is due. The types on either side
        // of 1 to 5 are not due, whatever their text says.
        QTest::newRow("daily empty text") << 5 << "" << d("2024-02-29") << true;
        QTest::newRow("type 0") << 0 << "2024-03-08 09:30:00" << d("2024-03-08") << false;
        QTest::newRow("type 6") << 6 << "09:30:00" << d("2024-03-08") << false;
    }

    void isReminderDue() {
        QFETCH(int, type);
        QFETCH(QString, match);
        QFETCH(QDate, today);
        QFETCH(bool, due);
        QCOMPARE(IsReminderDue(type, match, today), due);
    }

    // The window includes both ends and so spans eight days: from 8 March it reaches 15 March, and
    // the 16th is out. From 28 December 2024 it reaches 4 January 2025, which the rows over the
    // year end use.
    void isReminderDueInSevenDays_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("match");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("listed");
        // once: today .. today + 7
        QTest::newRow("once today") << 1 << "2024-03-08 09:30:00" << d("2024-03-08") << true;
        QTest::newRow("once today+7") << 1 << "2024-03-15 09:30:00" << d("2024-03-08") << true;
        QTest::newRow("once today+8") << 1 << "2024-03-16 09:30:00" << d("2024-03-08") << false;
        QTest::newRow("once yesterday") << 1 << "2024-03-07 09:30:00" << d("2024-03-08") << false;
        QTest::newRow("once over year end") << 1 << "2025-01-04 09:30:00" << d("2024-12-28") << true;
        QTest::newRow("once past window over year end") << 1 << "2025-01-05 09:30:00" << d("2024-12-28") << false;
        QTest::newRow("once 29 Feb leap") << 1 << "2024-02-29 09:30:00" << d("2024-02-25") << true;
        QTest::newRow("once impossible date") << 1 << "2023-02-29 09:30:00" << d("2023-02-25") << false;
        QTest::newRow("once emptied date") << 1 << " 09:30:00" << d("2024-03-08") << false;
        // weekly and daily: always
        QTest::newRow("weekly none ticked") << 2 << "0000000 09:30:00" << d("2024-03-08") << true;
        // A span of seven days meets each weekday, so types 2 and 5 are listed without a look at
        // the text. That is why a weekly reminder with no day ticked is listed here, although the
        // today rule does not find it due.
        QTest::newRow("daily") << 5 << "09:30:00" << d("2024-03-08") << true;
        // monthly across a month end and the year end
        QTest::newRow("monthly 02 from 28 Dec") << 3 << "02 09:30:00" << d("2024-12-28") << true;
        QTest::newRow("monthly 30 from 28 Dec") << 3 << "30 09:30:00" << d("2024-12-28") << true;
        // The window from 28 December ends on 4 January. Day 02 is found in the new month and day
        // 30 in the old one, while 05 lies one day beyond the end and 27 one day before the start.
        QTest::newRow("monthly 05 from 28 Dec") << 3 << "05 09:30:00" << d("2024-12-28") << false;
        QTest::newRow("monthly 27 from 28 Dec") << 3 << "27 09:30:00" << d("2024-12-28") << false;
        QTest::newRow("monthly 02 from 28 Jan") << 3 << "02 09:30:00" << d("2024-01-28") << true;
        QTest::newRow("monthly 30 from 28 Jan") << 3 << "30 09:30:00" << d("2024-01-28") << true;
        // From 25 February 2023 the window runs to 4 March and contains no 29th, 30th or 31st, so
        // those days are not listed. Day 04 is its last day and is listed.
        QTest::newRow("monthly 29 from 25 Feb non-leap") << 3 << "29 09:30:00" << d("2023-02-25") << false;
        QTest::newRow("monthly 31 from 25 Feb non-leap") << 3 << "31 09:30:00" << d("2023-02-25") << false;
        QTest::newRow("monthly 04 from 25 Feb non-leap") << 3 << "04 09:30:00" << d("2023-02-25") << true;
        QTest::newRow("monthly 29 from 25 Feb leap") << 3 << "29 09:30:00" << d("2024-02-25") << true;
        QTest::newRow("monthly 30 from 25 Feb leap") << 3 << "30 09:30:00" << d("2024-02-25") << false;
        // 2 January lies in this window, so the false comes from the missing leading zero and not
        // from the date.
        QTest::newRow("monthly malformed") << 3 << "2 09:30:00" << d("2024-12-28") << false;
        // yearly across the year end and 29 February
        QTest::newRow("yearly 0102 from 28 Dec") << 4 << "0102 09:30:00" << d("2024-12-28") << true;
        QTest::newRow("yearly 1231 from 28 Dec") << 4 << "1231 09:30:00" << d("2024-12-28") << true;
        QTest::newRow("yearly 0105 from 28 Dec") << 4 << "0105 09:30:00" << d("2024-12-28") << false;
        QTest::newRow("yearly 0229 non-leap") << 4 << "0229 09:30:00" << d("2023-02-25") << false;
        QTest::newRow("yearly 0229 leap") << 4 << "0229 09:30:00" << d("2024-02-25") << true;
        QTest::newRow("yearly 0230 leap") << 4 << "0230 09:30:00" << d("2024-02-25") << false;
        // From 25 April the window reaches 2 May. If 31 April rolled over to 1 May it would be
        // listed, so the expected false shows that impossible days are dropped.
        QTest::newRow("yearly 0431") << 4 << "0431 09:30:00" << d("2024-04-25") << false;
        QTest::newRow("yearly too short") << 4 << "010" << d("2024-12-28") << false;
        QTest::newRow("type 9") << 9 << "09:30:00" << d("2024-03-08") << false;
    }

    void isReminderDueInSevenDays() {
        QFETCH(int, type);
        QFETCH(QString, match);
        QFETCH(QDate, today);
        QFETCH(bool, listed);
        QCOMPARE(IsReminderDueInSevenDays(type, match, today), listed);
    }

    // A rebuild for Friday 8 March 2024. Three of six reminders are due; the others are
    // yesterday's, one whose day lacks its leading zero, and one whose flags end before Friday.
    // The old row numbered 99 must vanish.
    void rebuildTodayFillsByPosition() {
        // Source order deliberately not by customer number: the rows must
        // stand in the order they were appended.
        db().exec(QStringLiteral("insert into [今日提醒] values (99,'OLD','旧','旧','旧')"));
        addReminder(3, QStringLiteral("08 09:30:00"), QStringLiteral("KH3"), QStringLiteral("月度"));
        addReminder(1, QStringLiteral("2024-03-07 09:30:00"), QStringLiteral("KH9"), QStringLiteral("昨天"));
        addReminder(5, QStringLiteral("18:00:00"), QStringLiteral("KH1"), QStringLiteral("每日"));
        addReminder(3, QStringLiteral("8 09:30:00"), QStringLiteral("KH8"), QStringLiteral("损坏"));
        addReminder(2, QStringLiteral("1111"), QStringLiteral("KH7"), QStringLiteral("太短"));  // no flag for Friday
        addReminder(1, QStringLiteral("2024-03-08 23:00:00"), QStringLiteral("KH2"), QStringLiteral("今天"));

        QVERIFY(RebuildTodayReminders(fx->dm, d("2024-03-08")));

        const QList<QVariantList> src = rowsOf(QStringLiteral("select [编号],[提醒时间] from [客户提醒] order by [编号]"));
        Dataset* jrtx = fx->dm->ADODS_jrtx;
        QVERIFY(jrtx->active());
        QCOMPARE(jrtx->recordCount(), 3);
        // After the rebuild the dataset is open and stands on its first row, ready for a window to
        // show it.
        QCOMPARE(jrtx->row(), 0);
        const QStringList customers = {QStringLiteral("KH3"), QStringLiteral("KH1"), QStringLiteral("KH2")};
        // Indexes into the source rows in the order they were added. Rows 1, 3 and 4 are the ones
        // not due, which leaves 0, 2 and 5.
        const QList<int> sourceRows = {0, 2, 5};
        const QStringList contents = {QStringLiteral("月度"), QStringLiteral("每日"), QStringLiteral("今天")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(jrtx->valueAt(i, 0).toLongLong(), src[sourceRows[i]][0].toLongLong());
            QCOMPARE(jrtx->valueAt(i, 1).toString(), customers[i]);
            QCOMPARE(jrtx->valueAt(i, 2).toString(), QStringLiteral("客户") + customers[i]);
            // The columns of [今日提醒] are filled by position: number, customer number, customer
            // name, time, content. Position 3 takes the display text [提醒时间], not the match text,
            // so a swap of the two would show here by the missing 显示.
            QCOMPARE(jrtx->valueAt(i, 3).toString(), src[sourceRows[i]][1].toString());
            QCOMPARE(jrtx->valueAt(i, 4).toString(), contents[i]);
        }
        // The table holds exactly those rows; the old content is gone.
        QCOMPARE(rowsOf(QStringLiteral("select [客户编号] from [今日提醒] order by rowid")).size(), 3);
        // The rebuild leaves today's work items open for the caller and closes ADODS_khtx1 again.
        QVERIFY(fx->dm->ADOQ_jrgz->active());
        QVERIFY(!fx->dm->ADODS_khtx1->active());
    }

    // The result is true when at least one reminder is due or one work item falls on today. The
    // dates test the edges of the day: 23:59:59 and a date without a time both count, while
    // midnight of the next day does not.
    void rebuildTodayTellsWhetherToShow_data() {
        QTest::addColumn<QString>("scheduleDate");  // empty: no work-schedule item
        QTest::addColumn<bool>("reminderDue");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("show");
        QTest::newRow("nothing") << QString() << false << 0 << false;
        QTest::newRow("reminder only") << QString() << true << 0 << true;
        QTest::newRow("item at end of today") << "2024-03-08 23:59:59" << false << 1 << true;
        QTest::newRow("item at start of today") << "2024-03-08" << false << 1 << true;
        QTest::newRow("item tomorrow") << "2024-03-09 00:00:00" << false << 0 << false;
    }

    void rebuildTodayTellsWhetherToShow() {
        QFETCH(QString, scheduleDate);
        QFETCH(bool, reminderDue);
        QFETCH(int, items);
        QFETCH(bool, show);
        // This old row stands in the table before the rebuild. If it were counted, the "nothing"
        // case would return true.
        db().exec(QStringLiteral("insert into [今日提醒] values (99,'OLD','旧','旧','旧')"));
        // A reminder is added in either case; when it should not be due it is dated tomorrow. The
        // source table is thus not empty, and the rule has to do the filtering.
        addReminder(1, reminderDue ? QStringLiteral("2024-03-08 09:00:00") : QStringLiteral("2024-03-09 09:00:00"),
                    QStringLiteral("KH1"), QStringLiteral("内容"));
        if (!scheduleDate.isEmpty())
            db().execParams(QStringLiteral("insert into [客户工作日程] ([事务日期],[事务主题],[事务内容],[是否完成]) "
                                           "values (:rq,'主题','内容','否')"),
                            {{QStringLiteral("rq"), scheduleDate}});
        QCOMPARE(RebuildTodayReminders(fx->dm, d("2024-03-08")), show);
        QCOMPARE(fx->dm->ADOQ_jrgz->recordCount(), items);
        QCOMPARE(rowsOf(QStringLiteral("select * from [今日提醒]")).size(), reminderDue ? 1 : 0);
    }

    // Copies with the seven-day rule from 28 December 2024, whose window ends on 4 January. 0102
    // is inside, 0105 one day outside, the weekly one is listed in any case and "x" is malformed,
    // so source rows 0 and 2 remain, in that order.
    void rebuildTempCopiesAllColumnsInSourceOrder() {
        addReminder(4, QStringLiteral("0102 09:30:00"), QStringLiteral("KH5"), QStringLiteral("新年"));
        addReminder(4, QStringLiteral("0105 09:30:00"), QStringLiteral("KH4"), QStringLiteral("太远"));
        addReminder(2, QStringLiteral("0000000 09:30:00"), QStringLiteral("KH3"), QStringLiteral("每周"));
        addReminder(3, QStringLiteral("x"), QStringLiteral("KH2"), QStringLiteral("损坏"));
        db().exec(QStringLiteral("insert into [临时客户提醒] ([编号]) values (77)"));

        int reopenedEmpty = 0;
        // The callback lets a caller act during the rebuild. Exactly one call must find the
        // dataset open and already empty, that is, after the old row 77 is gone and before the
        // first copy arrives.
        RebuildTempReminders(fx->dm, IsReminderDueInSevenDays, d("2024-12-28"), [&] {
            if (fx->dm->ADODS_tmpkhtx->active() && fx->dm->ADODS_tmpkhtx->isEmpty()) ++reopenedEmpty;
        });
        QCOMPARE(reopenedEmpty, 1);

        const QList<QVariantList> src = rowsOf(QStringLiteral("select * from [客户提醒] order by [编号]"));
        const QList<QVariantList> tmp = rowsOf(QStringLiteral("select * from [临时客户提醒] order by rowid"));
        QCOMPARE(tmp.size(), 2);
        // Whole rows are compared, so both tables must have the same columns in the same order. A
        // column added to [客户提醒] alone makes this fail.
        QCOMPARE(tmp[0], src[0]);
        QCOMPARE(tmp[1], src[2]);
        QVERIFY(fx->dm->ADODS_tmpkhtx->active());
        QCOMPARE(fx->dm->ADODS_tmpkhtx->row(), 0);

        // The today rule on the same rows: only the weekly one would need a
        // ticked day, so nothing is due on 28 December.
        RebuildTempReminders(fx->dm, IsReminderDue, d("2024-12-28"));
        // The second run passes no callback, which is optional. It must remove the two rows of the
        // first run even though it has none to put in their place.
        QVERIFY(rowsOf(QStringLiteral("select * from [临时客户提醒]")).isEmpty());
        QVERIFY(fx->dm->ADODS_tmpkhtx->isEmpty());
    }
};

// These tests open no windows, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestReminderRules)
#include "tst_reminderrules.moc"
