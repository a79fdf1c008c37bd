// The sales journal on the generated database: its opening and refresh
// against the same select stepped bare, its search and kind filter over the
// open year against select count(*) with the same terms, and the delete of a
// 50-line sale with two payments against the same writes as set-based SQL in
// one transaction.
#include "bench_journal.h"

#include "benchsupport.h"
#include "figures.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "platform/values.h"
#include "sales/journalrules.h"
#include "sales/spxsxxxx.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Inside the generated years, where documents are dense.
const QDate kToday(2024, 12, 31);
const QStringList kSearched = {QStringLiteral("销售单号"), QStringLiteral("客户编号"), QStringLiteral("客户名称"),
                               QStringLiteral("原始单号"), QStringLiteral("备注")};

QVariantMap period(int days) {
    return {{QStringLiteral("time1"), values::storedDate(kToday.addDays(-days).toString(QStringLiteral("yyyy-MM-dd")))},
            {QStringLiteral("time2"), values::storedDate(kToday.toString(QStringLiteral("yyyy-MM-dd")))}};
}

// The journal window, made once; its statements are prepared at its first
// opening, once per session.
TspxsxxxxForm* journalWindow(const std::shared_ptr<std::unique_ptr<TspxsxxxxForm>>& held) {
    if (!*held) {
        *held = std::make_unique<TspxsxxxxForm>();
        (*held)->Prepare();
    }
    return held->get();
}

// The journal opened, then its start moved a year back: what "统计" then reads.
void prepareYear(TspxsxxxxForm* w) {
    w->Prepare();
    w->DateEdit1->setDate(kToday.addDays(-365));
}

void openYear(TspxsxxxxForm* w) {
    prepareYear(w);
    w->RefreshJournal();
}

// A sale of 50 lines, one per product, with two payments of 100.
void stageSale(Database& db, const QString& number, const QString& customer) {
    const QVariantMap p{{QStringLiteral("n"), number}, {QStringLiteral("k"), customer}};
    Transaction tx(db);
    db.execParams(QStringLiteral("insert into [客户销售明细] select :n,[商品编号],[商品名称],'个','标准',13,2,26 from "
                                 "(select [商品编号],[商品名称] from [商品信息] order by [商品编号] limit 50)"),
                  p);
    for (const char* row : {"(:k,'','2095-01-01 00:00:00',:n,1300,1100,0,'已审核','业务员01','','超级用户',0,'基准客户',130,'销售单',200,'','2095-01','2095')",
                            "(:k,'','2095-01-02 00:00:00',:n,0,0,0,'已审核','业务员01','','超级用户',100,'基准客户',0,'回款单',0,'','2095-01','2095')",
                            "(:k,'','2095-01-03 00:00:00',:n,0,0,0,'已审核','业务员01','','超级用户',100,'基准客户',0,'回款单',0,'','2095-01','2095')"})
        db.execParams(QStringLiteral("insert into [客户销售信息] ([客户编号],[原始票据号],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],"
                                     "[审核状态],[业务员],[备注],[操作员],[还款金额],[客户名称],[本次积分],[单据类型],[欠款金额],[所属部门],"
                                     "[销售月份],[销售年份]) values") + QString::fromUtf8(row),
                      p);
    tx.commit();
}

// The delete's writes as set-based statements: the customer, the stock of
// the lines' products, the lines, the rows of the number.
void setBasedDelete(Database& db, const QString& number, const QString& customer) {
    const QVariantMap p{{QStringLiteral("n"), number}, {QStringLiteral("k"), customer}};
    Transaction tx(db);
    db.execParams(QStringLiteral("update [客户信息] set [消费总额]=[消费总额]-1300,[应收金额]=[应收金额]-1300,[实收金额]=[实收金额]-1100,"
                                 "[欠款金额]=[欠款金额]-200,[优惠金额]=[优惠金额]-0,[客户积分]=[客户积分]-130 where [客户编号]=:k"),
                  p);
    db.execParams(QStringLiteral("update [商品信息] set [库存量]=[库存量]+(select sum([数量]) from [客户销售明细] m where m.[销售单号]=:n and "
                                 "m.[商品编号]=[商品信息].[商品编号]) where [使用数量]<>0 and [商品编号] in (select [商品编号] from "
                                 "[客户销售明细] where [销售单号]=:n)"),
                  p);
    db.execParams(QStringLiteral("delete from [客户销售明细] where [销售单号]=:n"), p);
    db.execParams(QStringLiteral("delete from [客户销售信息] where [销售单号]=:n"), p);
    tx.commit();
}

}  // namespace

void RegisterJournalBenchmarks(int n, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive, const QString& order) {
    auto held = std::make_shared<std::unique_ptr<TspxsxxxxForm>>();
    const auto rows = [dm] { return Counters{{"rows", double(dm->ADOQ_spxsxxxx->recordCount())}}; };
    const auto bareJournal = [dm](int days) {
        Database& db = dm->mainADOC;
        QVariantMap none{{QStringLiteral("xsdh"), QStringLiteral("XXXYYYZZZ")}};
        return timeMs([&] {
            stepBare(db, dm->ADOQ_spxsxxxx->sql(), period(days));
            stepBare(db, dm->ADOQ_khxsmx->sql(), none);
        });
    };

    // The opening as the launcher prepares it, on 30 days; on a year the
    // start moved back and "统计" pressed.
    addFigure(
        QStringLiteral("JournalOpen30Days") + order, n,
        [dm, held, keepAlive] {
            BenchStage stage(dm, kToday);
            TspxsxxxxForm* w = journalWindow(held);
            return timeMs([&] { w->Prepare(); });
        },
        [bareJournal] { return bareJournal(30); }, 5, rows);
    addFigure(
        QStringLiteral("JournalOpen365Days") + order, n,
        [dm, held] {
            BenchStage stage(dm, kToday);
            TspxsxxxxForm* w = journalWindow(held);
            prepareYear(w);
            return timeMs([&] { w->SpeedButton9Click(); });
        },
        [bareJournal] { return bareJournal(365); }, 5, rows);

    // RefreshJournal on the year with a kind filter in force; the first row
    // is a sale, so its lines are read too.
    addFigure(
        QStringLiteral("JournalRefresh365Days") + order, n,
        [dm, held] {
            BenchStage stage(dm, kToday);
            TspxsxxxxForm* w = journalWindow(held);
            openYear(w);
            w->N2Click();
            return timeMs([&] { w->RefreshJournal(); });
        },
        [dm] {
            Database& db = dm->mainADOC;
            const QVariantMap first{{QStringLiteral("xsdh"), dm->ADOQ_spxsxxxx->asString(QStringLiteral("销售单号"))}};
            return timeMs([&] {
                stepBare(db, dm->ADOQ_spxsxxxx->sql(), period(365));
                stepBare(db, dm->ADOQ_khxsmx->sql(), first);
            });
        },
        5, rows);

    // Over the open year: the five-column search and a kind filter.
    const QString text = QStringLiteral("公司12");
    const QString likeTerm = QStringLiteral(" like '%公司12%'");
    addFigure(
        QStringLiteral("JournalSearch365Days") + order, n,
        [dm, held, text] {
            BenchStage stage(dm, kToday);
            TspxsxxxxForm* w = journalWindow(held);
            openYear(w);
            return timeMs([&] { applySearch(dm->ADOQ_spxsxxxx, kSearched, text); });
        },
        [dm, likeTerm] {
            QStringList terms;
            for (const QString& c : {"[销售单号]", "[客户编号]", "[客户名称]", "[原始票据号]", "[备注]"}) terms << c + likeTerm;
            const QString sql = QStringLiteral("select count(*) from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and (") +
                                terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
            return timeMs([&] { stepBare(dm->mainADOC, sql, period(365)); });
        },
        5, rows);
    addFigure(
        QStringLiteral("JournalKindFilter365Days") + order, n,
        [dm, held] {
            BenchStage stage(dm, kToday);
            TspxsxxxxForm* w = journalWindow(held);
            openYear(w);
            return timeMs([&] { w->N2Click(); });
        },
        [dm] {
            return timeMs([&] {
                stepBare(dm->mainADOC,
                         QStringLiteral("select count(*) from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and "
                                        "[单据类型]='销售单'"),
                         period(365));
            });
        },
        5, [dm, held, rows] {
            Counters c = rows();
            if (*held) (*held)->FormClose();
            return c;
        });

    if (!order.isEmpty()) return;
    // Each round stages a sale of its own far after the generated years and
    // deletes it; the baseline stages another and deletes it set-based.
    auto round = std::make_shared<int>(0);
    addFigure(
        QStringLiteral("DeleteSale50LinesTwoPayments"), n,
        [dm, round] {
            Database& db = dm->mainADOC;
            JournalRow row;
            row.number = QStringLiteral("XS2095J%1").arg((*round)++);
            row.kind = QStringLiteral("销售单");
            row.customerNo = db.scalar(QStringLiteral("select min([客户编号]) from [客户信息]")).toString();
            row.receivable = 1300;
            stageSale(db, row.number, row.customerNo);
            return timeMs([&] { benchmark::DoNotOptimize(DeleteJournalDocument(dm, row, true, true)); });
        },
        [dm, round] {
            Database& db = dm->mainADOC;
            const QString number = QStringLiteral("XS2095B%1").arg(*round);
            const QString customer = db.scalar(QStringLiteral("select min([客户编号]) from [客户信息]")).toString();
            stageSale(db, number, customer);
            return timeMs([&] { setBasedDelete(db, number, customer); });
        },
        5, [] { return Counters{{"lines", 50}, {"payments", 2}}; });
}
