// What a user waits for stays flat however many customers, sales and lines
// the shop has: every per-customer dataset of the catalogue starts from the
// customer, no statement that runs while a user waits scans a table that
// grows with the shop (a list that shows a whole table aside), the number
// look-ups search their log by the number, the approval list reads only
// the pending documents, and the period statements find a period's
// documents, customers and amounts in one index.
#include "analysis/customerstatistics.h"
#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "sales/documentrules.h"
#include "support/fixture.h"

#include <QRegularExpression>
#include <functional>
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

// The tables that grow with the shop: customers, their records and
// documents, the number logs, the product moves and the registers.
const QStringList kGrowing = {
    QStringLiteral("客户信息"), QStringLiteral("客户联系人"), QStringLiteral("客户联系反馈"), QStringLiteral("客户事件"),
    QStringLiteral("客户提醒"), QStringLiteral("客户工作日程"), QStringLiteral("客户合同"), QStringLiteral("客户维护费用"),
    QStringLiteral("客户兑换商品"), QStringLiteral("客户销售信息"), QStringLiteral("客户销售明细"), QStringLiteral("销售单号"),
    QStringLiteral("退货单号"), QStringLiteral("还款单号"), QStringLiteral("商品进退货"), QStringLiteral("岗位证书"),
    QStringLiteral("工程信息")};

// The plan's line that scans a growing table, empty when none does.
QString scanOfGrowingTable(const QStringList& plan) {
    static const QRegularExpression scan(QStringLiteral("^SCAN (TABLE )?(\\S+)"));
    for (const QString& line : plan) {
        const QRegularExpressionMatch m = scan.match(line);
        if (m.hasMatch() && kGrowing.contains(m.captured(2))) return line;
    }
    return QString();
}

// Every statement text the connection prepares while 'f' runs.
QStringList statementsOf(Database& db, const std::function<void()>& f) {
    QStringList texts;
    auto trace = [](unsigned, void* ctx, void* p, void*) -> int {
        static_cast<QStringList*>(ctx)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))));
        return 0;
    };
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, trace, &texts);
    f();
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    texts.removeDuplicates();
    return texts;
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

    // The lists whose window shows every row of a table read it whole by
    // their purpose; every other statement finds its rows by an index.
    void noWaitingStatementScansAGrowingTable() {
        AppFixture fx;
        generate(fx);
        const QStringList wholeLists = {
            QStringLiteral("ADODS_khxxfl"), QStringLiteral("ADODS_khcx"), QStringLiteral("ADODS_khcx1"),
            QStringLiteral("ADODS_khtx"),   QStringLiteral("ADODS_khtx1"), QStringLiteral("ADODS_tdkh"),
            QStringLiteral("ADODS_khgzrc"), QStringLiteral("ADODS_gwzs")};
        for (Dataset* ds : fx.dm->findChildren<Dataset*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (ds->sql().isEmpty() || wholeLists.contains(ds->objectName())) continue;
            const QStringList plan = planOf(fx.dm->mainADOC, ds->sql());
            QVERIFY2(scanOfGrowingTable(plan).isEmpty(),
                     qPrintable(ds->objectName() + QStringLiteral(": ") + plan.join(QStringLiteral(" / "))));
        }
        // The customer statistics' lists are built outside the catalogue.
        for (const CustomerStatistic& e : CustomerStatisticTable()) {
            const QStringList plan = planOf(fx.dm->mainADOC, StatisticListStatement(e.list));
            QVERIFY2(scanOfGrowingTable(plan).isEmpty(), qPrintable(e.caption + QStringLiteral(": ") + plan.join(QStringLiteral(" / "))));
        }
    }

    // Each number found free is looked up in its log and among the
    // documents: both by the number, never by reading the log through.
    void numberLookUpsSearchByTheNumber() {
        AppFixture fx;
        generate(fx);
        for (NumberLog log : {NumberLog::Sale, NumberLog::Return, NumberLog::Payment}) {
            const QStringList texts = statementsOf(fx.dm->mainADOC, [&] {
                QVERIFY(!NextDocumentNumber(fx.dm, QStringLiteral("XS"), log, QStringLiteral("2026-12-21")).isEmpty());
            });
            const QStringList lookUps = texts.filter(QStringLiteral("[销售单号]=:xsdh"));
            QVERIFY2(lookUps.size() == 2, qPrintable(texts.join(QStringLiteral("\n"))));
            for (const QString& sql : texts) {
                const QStringList plan = planOf(fx.dm->mainADOC, sql);
                const QString shown = sql + QStringLiteral(": ") + plan.join(QStringLiteral(" / "));
                QVERIFY2(scanOfGrowingTable(plan).isEmpty(), qPrintable(shown));
                if (lookUps.contains(sql)) QVERIFY2(plan.join(' ').contains(QStringLiteral("(销售单号=?)")), qPrintable(shown));
            }
        }
    }

    // The approval list finds the pending documents, in date order, by its
    // index; the period statements that need no other column of a document
    // read it from the covering index alone.
    void approvalListAndPeriodStatementsUseTheirIndexes() {
        AppFixture fx;
        generate(fx);
        const QStringList approval = planOf(fx.dm->mainADOC, fx.dm->ADODS_dshxsd->sql());
        QVERIFY2(approval.join(' ').contains(QStringLiteral("ix_客户销售信息_审核状态_销售日期 (审核状态=?)")),
                 qPrintable(approval.join(QStringLiteral(" / "))));
        QVERIFY2(!approval.join(' ').contains(QStringLiteral("TEMP B-TREE FOR ORDER BY")), qPrintable(approval.join(QStringLiteral(" / "))));
        const QString covering = QStringLiteral("COVERING INDEX ix_客户销售信息_销售日期_客户编号_金额 (销售日期>? AND 销售日期<?)");
        for (Dataset* ds : {fx.dm->ADOQ_xshklb, fx.dm->ADOQ_khtjxstjar, fx.dm->ADOQ_khtjxsje,
                            fx.dm->ADOQ_khtjxstjhylb, fx.dm->ADOQ_khtjxstjkhly, fx.dm->ADOQ_khtjxstjcs, fx.dm->ADOQ_spxshz,
                            fx.dm->ADOQ_spxscpfz}) {
            const QStringList plan = planOf(fx.dm->mainADOC, ds->sql());
            QVERIFY2(plan.join(' ').contains(covering), qPrintable(ds->objectName() + QStringLiteral(": ") + plan.join(QStringLiteral(" / "))));
        }
        const QStringList list = planOf(fx.dm->mainADOC, StatisticListStatement(StatisticList::CustomerSalesList));
        QVERIFY2(list.join(' ').contains(covering), qPrintable(list.join(QStringLiteral(" / "))));
    }
};

QTEST_MAIN(TestQueryPlans)
#include "tst_queryplans.moc"
