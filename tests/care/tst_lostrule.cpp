// The automatic lost status at login, around its day boundary.
#include "care/lostrule.h"
#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "support/fixture.h"

#include <QtTest>
#include <memory>

// Runs the rule on one prepared customer per data row, with today passed in as 2026-12-15, so the
// result does not depend on the real clock. The database is created once for the class and the
// customer table is emptied before each row. A second customer, contacted this morning, shows
// whether the rule reaches too far.
class TestLostRule : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;

    Database& db() { return fx->dm->mainADOC; }

private slots:
    void initTestCase() { fx = std::make_unique<AppFixture>(); }
    void cleanupTestCase() { fx.reset(); }

    // The fixture is shared by all rows, so KH1 and KH2 of the previous row must go before they
    // are inserted again.
    void init() { db().exec(QStringLiteral("delete from [客户信息]")); }

    // For 30 days the boundary day is 2026-11-15, and all of it counts as passed: 23:59:59 is
    // marked, 00:00:00 of the 16th is not. A date without a time must behave like the rest of that
    // day.
    void boundary_data() {
        QTest::addColumn<QString>("lastContact");  // empty: NULL
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("lostOn");       // loss date before the run; empty: NULL
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("lost");            // marked by this run
        QTest::newRow("23:00 of the boundary day") << "2026-11-15 23:00:00" << "活跃" << "" << 30 << true;
        QTest::newRow("last second of the boundary day") << "2026-11-15 23:59:59" << "活跃" << "" << 30 << true;
        QTest::newRow("boundary day as a date alone") << "2026-11-15" << "活跃" << "" << 30 << true;
        QTest::newRow("midnight of the next day") << "2026-11-16 00:00:00" << "活跃" << "" << 30 << false;
        QTest::newRow("long ago, stalled") << "2025-01-01 08:00:00" << "停顿" << "" << 30 << true;
        QTest::newRow("any other status") << "2025-01-01 08:00:00" << "其它" << "" << 30 << true;
        // Without a last contact there is nothing to measure from, so the customer keeps its
        // status.
        QTest::newRow("no last contact") << "" << "活跃" << "" << 30 << false;
        // With 0 days the boundary day is today itself, so a contact at 18:00 today is already
        // marked while tomorrow's midnight is not.
        QTest::newRow("days 0, earlier today") << "2026-12-15 18:00:00" << "活跃" << "" << 0 << true;
        QTest::newRow("days 0, tomorrow") << "2026-12-16 00:00:00" << "活跃" << "" << 0 << false;
        // An already lost customer is left out although the contact is old enough; otherwise each
        // login would move the loss date to the current day.
        QTest::newRow("lost already keeps its date") << "2025-01-01 08:00:00" << "流失" << "2025-02-01 00:00:00" << 30
                                                      << false;
    }

    void boundary() {
        QFETCH(QString, lastContact);
        QFETCH(QString, status);
        QFETCH(QString, lostOn);
        QFETCH(int, days);
        QFETCH(bool, lost);
        QVariantMap p;
        // Empty text in the data table stands for NULL and has to be turned into a null value; an
        // empty string in the column would be a different case.
        p[QStringLiteral("lx")] = lastContact.isEmpty() ? QVariant() : QVariant(lastContact);
        p[QStringLiteral("zt")] = status;
        p[QStringLiteral("ls")] = lostOn.isEmpty() ? QVariant() : QVariant(lostOn);
        db().execParams(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[状态],[最后联系日期],[客户流失日期],"
                                       "[流失原因]) values ('KH1','甲',:zt,:lx,:ls,'价格太高')"),
                        p);
        db().execParams(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[状态],[最后联系日期]) "
                                       "values ('KH2','乙','活跃','2026-12-15 08:00:00')"),
                        {});

        ApplyLostCustomerRule(fx->dm, days, QDate(2026, 12, 15));

        Dataset q(&db(), QStringLiteral("probe"),
                  QStringLiteral("select [状态],[客户流失日期],[流失原因] from [客户信息] where [客户编号]='KH1'"));
        q.open();
        QCOMPARE(q.asString(QStringLiteral("状态")), lost ? QStringLiteral("流失") : status);
        // A NULL loss date reads back as empty text, so it matches the empty lostOn of the
        // unmarked rows. A marked row gets the passed day at midnight.
        QCOMPARE(q.value(QStringLiteral("客户流失日期")).toString(), lost ? QStringLiteral("2026-12-15 00:00:00") : lostOn);
        // The reason is compared in every row: marking a customer must not overwrite a reason
        // entered earlier.
        QCOMPARE(q.asString(QStringLiteral("流失原因")), QStringLiteral("价格太高"));

        // A customer contacted this morning is never lost with days > 0.
        const QVariant other = db().scalar(QStringLiteral("select [状态] from [客户信息] where [客户编号]='KH2'"));
        // At 0 days this morning's contact lies on the boundary day, so KH2 is marked too.
        QCOMPARE(other.toString(), days == 0 ? QStringLiteral("流失") : QStringLiteral("活跃"));
    }
};

QTEST_GUILESS_MAIN(TestLostRule)
#include "tst_lostrule.moc"
