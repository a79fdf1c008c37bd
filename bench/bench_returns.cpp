// Returns, approvals and payment management on the generated database: the
// return save against the same writes as set-based SQL in one transaction,
// the approval list's opening against its select stepped bare, each
// approval against its update plus the list's select stepped bare, and
// payment management's opening against its three queries stepped bare.
#include "bench_returns.h"

#include "benchsupport.h"
#include "figures.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/values.h"
#include "sales/returnrules.h"
#include "sales/xsdjsh.h"
#include "sales/xshkgl.h"

#include <QCheckBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Inside the generated years, where documents are dense.
const QDate kToday(2024, 12, 31);

// A return of 50 lines of the customer's, one per product.
SaleReturn fiftyLineReturn(Database& db, const QString& customer) {
    SaleReturn r;
    r.orderNo = QStringLiteral("XS209001010001");
    r.customerNo = customer;
    r.customerName = QStringLiteral("基准客户");
    r.salesman = QStringLiteral("业务员01");
    r.operatorName = QStringLiteral("超级用户");
    r.pointsOn = true;
    r.pointsRate = 10;
    Dataset products(&db, QStringLiteral("p"), QStringLiteral("select [商品编号],[商品名称] from [商品信息] order by [商品编号] limit 50"));
    products.open();
    for (products.first(); !products.eof(); products.next()) {
        SaleLine l;
        l.serial = r.lines.size() + 1;
        l.productNo = products.asString(QStringLiteral("商品编号"));
        l.name = products.asString(QStringLiteral("商品名称"));
        l.unit = QStringLiteral("个");
        l.model = QStringLiteral("标准");
        l.price = 13;
        l.quantity = 2;
        l.total = 26;
        r.lines << l;
        r.refundDue += l.total;
    }
    r.refunded = r.refundDue;
    return r;
}

// The same writes as set-based statements: log, lines from the working
// table, one stock update, header and customer.
void setBasedReturn(Database& db, const QString& number, const QString& customer) {
    const QVariantMap p{{QStringLiteral("n"), number}, {QStringLiteral("k"), customer}};
    Transaction tx(db);
    db.execParams(QStringLiteral("insert into [退货单号] ([销售日期],[销售单号]) values('2095-01-01 00:00:00',:n)"), p);
    db.execParams(QStringLiteral("insert into [客户销售明细] select :n,[商品编号],[商品名称],[单位],[规格型号],[单价],-[数量],-[总额] "
                                 "from [临时新增销售单]"),
                  p);
    db.exec(QStringLiteral("update [商品信息] set [库存量]=[库存量]+(select sum([数量]) from [临时新增销售单] t where "
                           "t.[商品编号]=[商品信息].[商品编号]) where [使用数量]<>0 and [商品编号] in (select [商品编号] from [临时新增销售单])"));
    db.execParams(QStringLiteral("insert into [客户销售信息] ([客户编号],[原始票据号],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],"
                                 "[审核状态],[业务员],[备注],[操作员],[还款金额],[客户名称],[本次积分],[单据类型],[欠款金额],[所属部门],"
                                 "[销售月份],[销售年份]) values(:k,'','2095-01-01 00:00:00',:n,-1300,-1300,0,'已审核','业务员01',"
                                 "'对销售单XS209001010001进行退货','超级用户',0,'基准客户',-130,'退货单',0,'','2095-01','2095')"),
                  p);
    db.execParams(QStringLiteral("update [客户信息] set [消费总额]=[消费总额]-1300,[应收金额]=[应收金额]-1300,[实收金额]=[实收金额]-1300,"
                                 "[欠款金额]=[欠款金额]-0,[客户积分]=[客户积分]-130 where [客户编号]=:k"),
                  p);
    tx.commit();
}

// Puts the first 'count' sales back to pending (the generated ones are all approved).
void markPending(Database& db, int count) {
    db.execParams(QStringLiteral("update [客户销售信息] set [审核状态]='待审核' where [编号] in (select [编号] from "
                                 "[客户销售信息] where [应收金额]<>0 order by [编号] limit :n)"),
                  {{QStringLiteral("n"), count}});
}

QVariantMap periodParams(const QDate& from, const QDate& to) {
    return {{QStringLiteral("time1"), values::storedDate(from.toString(QStringLiteral("yyyy-MM-dd")))},
            {QStringLiteral("time2"), values::storedDate(to.toString(QStringLiteral("yyyy-MM-dd")))}};
}

}  // namespace

void RegisterReturnsBenchmarks(int n, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive) {
    Database& db = dm->mainADOC;

    // Each round a return on a date of its own far after the generated
    // years; the rows go again after the last round.
    auto day = std::make_shared<int>(0);
    addFigure(
        QStringLiteral("SaveReturn50Lines"), n,
        [dm, day, keepAlive] {
            Database& db = dm->mainADOC;
            const QString customer = db.scalar(QStringLiteral("select min([客户编号]) from [客户信息]")).toString();
            SaleReturn r = fiftyLineReturn(db, customer);
            r.dateText = QDate(2090, 1, 1).addDays((*day)++).toString(QStringLiteral("yyyy-MM-dd"));
            return timeMs([&] { benchmark::DoNotOptimize(SaveSaleReturn(dm, r)); });
        },
        [dm, day] {
            Database& db = dm->mainADOC;
            const QString customer = db.scalar(QStringLiteral("select min([客户编号]) from [客户信息]")).toString();
            const SaleReturn r = fiftyLineReturn(db, customer);
            db.exec(QStringLiteral("delete from [临时新增销售单]"));
            for (const SaleLine& l : r.lines)
                db.execParams(QStringLiteral("insert into [临时新增销售单] values(:s,:p,:m,'个','标准',13,2,26)"),
                              {{QStringLiteral("s"), l.serial}, {QStringLiteral("p"), l.productNo}, {QStringLiteral("m"), l.name}});
            const double ms = timeMs([&] { setBasedReturn(db, QStringLiteral("TH2095BASE%1").arg(*day), customer); });
            db.exec(QStringLiteral("delete from [临时新增销售单]"));
            return ms;
        },
        5, [dm] {
            // The figure's rows go; stock and the customer's totals keep the small drift.
            Database& db = dm->mainADOC;
            db.exec(QStringLiteral("delete from [客户销售明细] where [销售单号] like 'TH209%'"));
            db.exec(QStringLiteral("delete from [客户销售信息] where [销售单号] like 'TH209%'"));
            db.exec(QStringLiteral("delete from [退货单号] where [销售单号] like 'TH209%'"));
            return Counters{{"lines", 50}};
        });

    // The approval list with 20 documents pending, the usual case: its
    // opening reads the pending documents (as every approval's refresh
    // does) and their first one's lines.
    auto list = std::make_shared<std::unique_ptr<TxsdjshForm>>();
    addFigure(
        QStringLiteral("ApprovalListRefresh20Pending"), n,
        [dm, list] {
            BenchStage stage(dm, kToday);
            if (!*list) {
                *list = std::make_unique<TxsdjshForm>();
                markPending(dm->mainADOC, 20);
            }
            const double ms = timeMs([&] { (*list)->Prepare(); });
            (*list)->FormClose();
            return ms;
        },
        [dm] {
            Database& db = dm->mainADOC;
            const QVariantMap lines{{QStringLiteral("xsdh"), db.scalar(QStringLiteral("select [销售单号] from (") +
                                                                      dm->ADODS_dshxsd->sql() + QStringLiteral(") limit 1"))}};
            return timeMs([&] {
                stepBare(db, dm->ADODS_dshxsd->sql(), {});
                stepBare(db, dm->ADOQ_khxsmx->sql(), lines);
            });
        },
        5, [dm, list] {
            list->reset();
            dm->mainADOC.exec(QStringLiteral("update [客户销售信息] set [审核状态]='已审核' where [审核状态]='待审核'"));
            return Counters{{"pending", 20}};
        });

    // 20 and 5,000 documents pending; each round approves 20 in a row from
    // the full list and puts them back to pending afterwards, outside the figure.
    for (int pending : {20, 5000}) {
        auto approved = std::make_shared<QList<qlonglong>>();
        auto window = std::make_shared<std::unique_ptr<TxsdjshForm>>();
        addFigure(
            QStringLiteral("Approve20With%1Pending").arg(pending), n,
            [dm, approved, window, pending] {
                BenchStage stage(dm, kToday);
                if (!*window) {
                    *window = std::make_unique<TxsdjshForm>();
                    markPending(dm->mainADOC, pending);
                }
                TxsdjshForm* w = window->get();
                w->Prepare();
                w->CheckBox1->setChecked(true);  // every pending document, whatever its date
                w->CheckBox1Click();
                Dataset* list = dm->ADODS_dshxsd;
                approved->clear();
                const double ms = timeMs([&] {
                    for (int i = 0; i < 20; ++i) {
                        approved->append(list->asInteger(QStringLiteral("编号")));
                        w->SpeedButton1Click();
                    }
                });
                w->FormClose();
                return ms;
            },
            [dm, approved] {
                Database& db = dm->mainADOC;
                const QString select = dm->ADODS_dshxsd->sql();
                // Back to pending, then the same 20 approvals bare.
                for (qlonglong id : *approved)
                    db.execParams(QStringLiteral("update [客户销售信息] set [审核状态]='待审核' where [编号]=:id"), {{QStringLiteral("id"), id}});
                const double ms = timeMs([&] {
                    for (qlonglong id : *approved) {
                        db.execParams(QStringLiteral("update [客户销售信息] set [审核状态]='已审核' where [编号]=:id"),
                                      {{QStringLiteral("id"), id}});
                        stepBare(db, select, {});
                    }
                });
                for (qlonglong id : *approved)
                    db.execParams(QStringLiteral("update [客户销售信息] set [审核状态]='待审核' where [编号]=:id"), {{QStringLiteral("id"), id}});
                return ms;
            },
            3, [dm, window] {
                window->reset();
                dm->mainADOC.exec(QStringLiteral("update [客户销售信息] set [审核状态]='已审核' where [审核状态]='待审核'"));
                return Counters{{"approvals", 20}};
            });
    }
}

void RegisterPaymentBenchmarks(int n, TmervantaDMForm* dm, std::shared_ptr<void> keepAlive, const QString& order) {
    // Payment management: the opening on its 30 days, and its three lists on
    // a year (the dates changed, the lists run again).
    auto payments = std::make_shared<std::unique_ptr<TxshkglForm>>();
    for (int days : {30, 365}) {
        addFigure(
            QStringLiteral("PaymentManagement%1Days").arg(days) + order, n,
            [dm, payments, days, keepAlive] {
                BenchStage stage(dm, kToday);
                if (!*payments) {
                    // Made and opened once first: the statements are prepared at
                    // their first run on the connection, once per session.
                    *payments = std::make_unique<TxshkglForm>();
                    (*payments)->Prepare();
                }
                TxshkglForm* w = payments->get();
                if (days == 30) return timeMs([&] { w->Prepare(); });
                w->Prepare();
                w->DateEdit1->setDate(kToday.addDays(-days));
                w->DateEdit3->setDate(kToday.addDays(-days));
                return timeMs([&] { w->RefreshAfterPayment(); });
            },
            [dm, days] {
                Database& db = dm->mainADOC;
                const QVariantMap p = periodParams(kToday.addDays(-days), kToday);
                QVariantMap d = p;
                d[QStringLiteral("khbh")] =
                    db.scalar(QStringLiteral("select * from (") + dm->ADOQ_xshklb->sql() + QStringLiteral(") limit 1"), p);
                return timeMs([&] {
                    stepBare(db, dm->ADOQ_xshklb->sql(), p);
                    stepBare(db, dm->ADOQ_xshkmx->sql(), d);
                    stepBare(db, dm->ADOQ_khqklb->sql(), p);
                });
            },
            3, [dm, payments] {
                Counters c{{"summary_rows", double(dm->ADOQ_xshklb->recordCount())},
                           {"arrears_rows", double(dm->ADOQ_khqklb->recordCount())}};
                if (*payments) {
                    // Closing runs the window's code, which reads the data module.
                    BenchStage stage(dm, kToday);
                    (*payments)->FormClose();
                }
                return c;
            });
    }
}
