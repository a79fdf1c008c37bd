// Every per-customer dataset of the catalogue starts from the customer: on a
// generated database its plan searches by the customer number first and
// never scans a table, so the page switch stays flat however many
// customers, sales and lines the shop has.
#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "support/fixture.h"

#include <QRegularExpression>
#include <QtTest>
#include <sqlcipher/sqlite3.h>

namespace {

// A shop of 3000 customers with contacts, records, events, reminders,
// contracts, costs, exchanges, 9000 sales and their lines over 40 products.
void generate(AppFixture& fx) {
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) ");
    const QStringList fill = {
        n.arg(3000) + "INSERT INTO [客户信息]([客户编号],[客户名称],[加入日期]) SELECT 'KH'||i,'客户'||i,'2024-01-01 00:00:00' FROM n",
        n.arg(6000) + "INSERT INTO [客户联系人]([客户编号],[联系人]) SELECT 'KH'||(i%3000),'联系人'||i FROM n",
        n.arg(6000) + "INSERT INTO [客户联系反馈]([客户编号],[添加日期]) SELECT 'KH'||(i%3000),'2024-02-01 00:00:00' FROM n",
        n.arg(6000) + "INSERT INTO [客户事件]([客户编号],[事件时间]) SELECT 'KH'||(i%3000),'2024-02-01 00:00:00' FROM n",
        n.arg(3000) + "INSERT INTO [客户提醒]([客户编号],[添加日期]) SELECT 'KH'||i,'2024-02-01 00:00:00' FROM n",
        n.arg(3000) + "INSERT INTO [客户合同]([客户编号],[合同日期]) SELECT 'KH'||i,'2024-02-01 00:00:00' FROM n",
        n.arg(3000) + "INSERT INTO [客户维护费用]([客户编号],[发生日期]) SELECT 'KH'||i,'2024-02-01 00:00:00' FROM n",
        n.arg(3000) + "INSERT INTO [客户兑换商品]([客户编号],[兑换日期]) SELECT 'KH'||i,'2024-02-01 00:00:00' FROM n",
        n.arg(9000) + "INSERT INTO [客户销售信息]([客户编号],[销售单号],[销售日期],[应收金额]) "
                      "SELECT 'KH'||(i%3000),'XS'||i,'2024-03-01 00:00:00',10 FROM n",
        n.arg(27000) + "INSERT INTO [客户销售明细]([销售单号],[商品编号],[数量]) SELECT 'XS'||(i%9000),'SP'||(i%40),1 FROM n",
    };
    for (const QString& sql : fill) fx.exec(sql);
}

// The plan's lines: "SEARCH TABLE t USING INDEX i (客户编号=?)" and the like.
QStringList planOf(Database& db, const QString& sql) {
    const QByteArray text = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), text.constData(), text.size(), &st, nullptr) != SQLITE_OK) db.fail(sql);
    QStringList lines;
    while (sqlite3_step(st) == SQLITE_ROW)
        lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return lines;
}

}  // namespace

class TestQueryPlans : public QObject {
    Q_OBJECT

private slots:
    void perCustomerDatasetsStartFromTheCustomer() {
        AppFixture fx;
        generate(fx);
        static const QRegularExpression customerParam(QStringLiteral(":khbh\\b"), QRegularExpression::CaseInsensitiveOption);
        int checked = 0;
        for (Dataset* ds : fx.dm->findChildren<Dataset*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!customerParam.match(ds->sql()).hasMatch()) continue;
            ++checked;
            const QStringList plan = planOf(fx.dm->mainADOC, ds->sql());
            const QString shown = ds->objectName() + QStringLiteral(": ") + plan.join(QStringLiteral(" / "));
            const QStringList tables = plan.filter(QRegularExpression(QStringLiteral("^(SEARCH|SCAN) ")));
            QVERIFY2(!tables.isEmpty(), qPrintable(shown));
            QVERIFY2(tables.first().contains(QStringLiteral("(客户编号=?")), qPrintable(shown));
            for (const QString& line : tables) QVERIFY2(!line.startsWith(QLatin1String("SCAN ")), qPrintable(shown));
        }
        QVERIFY(checked >= 20);
    }
};

QTEST_MAIN(TestQueryPlans)
#include "tst_queryplans.moc"
