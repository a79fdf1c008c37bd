// Salesman statistics: the opener's empty start, the four runs against the
// per-employee statements they replace, the filters, pickers, the period of
// the result, a failed run and the four reports.
#include "analysis/salesmanstatistics.h"
#include "analysis/ywygzqkreport.h"
#include "analysis/ywygztjreport.h"
#include "analysis/ywytcreport.h"
#include "analysis/ywyxstjreport.h"
#include "analysis/ywyywtj.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "support/analysisfixture.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"
#include "support/salesrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Runs the four statistics from the window's buttons on data placed at the edges: times late on
// the last day, a contact just after it, an employee without business, a cost booked to another
// salesman. A run rewrites its result table, a dataset shows that table through the department and
// name filter, and a grid click fills the detail lists for the current row. Tests therefore use
// locate before they call a click handler. Expected values come partly from plain SQL over the
// source tables and partly from fixed figures, so a mistake shared by both statements would still
// show.
class TestYwyywtj : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    TywyywtjForm* w = nullptr;
    QList<QPointer<QWidget>> previews;

    // Gives an empty list for a closed dataset, so a list that was wrongly closed fails the
    // comparison instead of being read.
    QStringList column(Dataset* ds, const QString& field) {
        QStringList out;
        for (int r = 0; ds->active() && r < ds->recordCount(); ++r)
            out << ds->valueAt(r, ds->fieldIndex(field)).toString();
        return out;
    }
    // Null when nothing has been previewed yet, because QList::value accepts the index -1 and
    // returns a null QPointer.
    TMavoPreview* lastPreview() { return qobject_cast<TMavoPreview*>(previews.value(previews.size() - 1).data()); }
    // Bind values for one salesman over whole days. The end gets 23:59:59, so a record of
    // 2026-12-21 18:00:00 is inside the period and one of 2026-12-22 00:00:00 is outside.
    QVariantMap whole(const QString& from, const QString& to, const QString& ywy) {
        return {{QStringLiteral("time1"), from + QStringLiteral(" 00:00:00")},
                {QStringLiteral("time2"), to + QStringLiteral(" 23:59:59")},
                {QStringLiteral("ywy"), ywy}};
    }
    double sum(const char* sql, const QVariantMap& p) { return fx->scalar(QString::fromUtf8(sql), p).toDouble(); }

private slots:
    // All source rows are written before the windows open, and N17Click comes last, so the opener
    // already finds the departments for its combos and the leftover result rows it has to empty.
    void init() {
        fx = SalesMonthFixture();
        SalesRows rows(*fx);
        rows.employee(QStringLiteral("E05"), QStringLiteral("赵六"), QStringLiteral("销售一部"));  // no business
        // Commissions that leave a float residue (10 × 0.3 − 2 × 0.3).
        fx->exec(QStringLiteral("update [商品信息] set [商品提成]=0.3 where [商品编号]='P01'"));
        fx->exec(QStringLiteral("update [商品信息] set [商品提成]=0.5 where [商品编号]='P02'"));
        fx->exec(QStringLiteral("update [商品信息] set [商品提成]=1 where [商品编号]='P03'"));
        // A cost booked to 李四 for 张三's customer.
        rows.upkeep(QStringLiteral("2026-12-10"), QStringLiteral("K001"), 0.1, QStringLiteral("李四"));
        rows.upkeep(QStringLiteral("2026-12-11"), QStringLiteral("K001"), 0.2, QStringLiteral("李四"));
        for (const char* d : {"销售一部", "销售二部"})
            rows.insert(QStringLiteral("公司部门"), {{QStringLiteral("名称"), QString::fromUtf8(d)}});
        // Customers' current salesmen, statuses, last sale and last contact.
        const char* customers[][5] = {
            {"K001", "张三", "正常", "2026-12-01 10:30:00", "2026-12-21 18:00:00"},
            {"K002", "李四", "流失", "2026-12-21 18:00:00", "2026-11-30"},
            {"K003", "李四", "正常", "", "2026-12-22 00:00:00"},
            {"K004", "王五", "正常", "2026-12-02", ""},
        };
        // nullif stores NULL for an empty text, so a customer without a sale or contact has no
        // date instead of an empty string that would take part in comparisons.
        for (const auto& c : customers)
            fx->exec(QStringLiteral("update [客户信息] set [业务员]=:y,[状态]=:z,[最后销售日期]=nullif(:s,''),"
                                    "[最后联系日期]=nullif(:c,'') where [客户编号]=:k"),
                     {{QStringLiteral("y"), QString::fromUtf8(c[1])}, {QStringLiteral("z"), QString::fromUtf8(c[2])},
                      {QStringLiteral("s"), QString::fromUtf8(c[3])}, {QStringLiteral("c"), QString::fromUtf8(c[4])},
                      {QStringLiteral("k"), QString::fromUtf8(c[0])}});
        // Contact records; the first gets the [编号] of a document.
        const int docNo = fx->scalar(QStringLiteral("select [编号] from [客户销售信息] where [销售单号]='XS1'")).toInt();
        // Two contacts lie inside the period and the third, on 2026-12-22, is one day late. All
        // three belong to 李四, so his list must show two.
        const char* contacts[][5] = {
            {"2026-12-10 09:00:00", "乙公司", "业务联系", "报价", "李四"},
            {"2026-12-21 17:00:00", "丙公司", "客户回访", "回访", "李四"},
            {"2026-12-22 08:00:00", "丙公司", "客户回访", "回访后", "李四"},
        };
        int n = 0;
        for (const auto& c : contacts) {
            QVariantMap row{{QStringLiteral("添加日期"), QString::fromUtf8(c[0])},
                            {QStringLiteral("客户名称"), QString::fromUtf8(c[1])},
                            {QStringLiteral("联系类型"), QString::fromUtf8(c[2])},
                            {QStringLiteral("主题"), QString::fromUtf8(c[3])},
                            {QStringLiteral("内容描述"), QStringLiteral("内容")},
                            {QStringLiteral("业务员"), QString::fromUtf8(c[4])},
                            {QStringLiteral("所属部门"), QStringLiteral("外勤")}};
            // Documents and contacts are numbered separately, so the same [编号] can occur in both.
            // Forcing such a pair shows whether the work log keeps both rows.
            if (n++ == 0) row.insert(QStringLiteral("编号"), docNo);
            rows.insert(QStringLiteral("客户联系反馈"), row);
        }
        // At 18:00 on the last day, so it is found only if the period runs to the end of that day
        // and not to its midnight.
        rows.insert(QStringLiteral("客户工作日程"), {{QStringLiteral("事务日期"), QStringLiteral("2026-12-21 18:00:00")},
                                                 {QStringLiteral("事务主题"), QStringLiteral("拜访")},
                                                 {QStringLiteral("业务员"), QStringLiteral("李四")}});
        // One stale row in each result table, so that the opener's emptying can be seen.
        for (const char* t : {"业务员销售统计", "业务员工作统计", "业务员工作情况", "业务员提成统计"})
            fx->exec(QStringLiteral("insert into [") + QString::fromUtf8(t) + QStringLiteral("] ([业务员名称]) values ('上次')"));
        OpenAnalysisWindows(*fx, &previews);
        w = ywyywtjForm;
        mainForm->N17Click();
    }
    void cleanup() { CloseAnalysisWindows(fx, previews); }

    void openerStartsEmpty() {
        for (QComboBox* c : {w->ComboBox1, w->ComboBox2, w->ComboBox3, w->ComboBox4}) {
            // Index 0 is 所有部门, which stands for no restriction. The real departments therefore
            // start at 1, and later tests rely on 销售二部 being 6.
            QCOMPARE(c->count(), 7);  // the four seeded departments, then the fixture's two
            QCOMPARE(c->itemText(0), QStringLiteral("所有部门"));
            QCOMPARE(c->itemText(1), QStringLiteral("销售部"));
            QCOMPARE(c->itemText(6), QStringLiteral("销售二部"));
            QCOMPARE(c->currentIndex(), 0);
        }
        QCOMPARE(w->DateEdit5->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(w->DateEdit8->text(), QStringLiteral("2026-12-21"));
        for (const char* t : {"业务员销售统计", "业务员工作统计", "业务员工作情况", "业务员提成统计"})
            QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [") + QString::fromUtf8(t) + QLatin1Char(']')).toInt(), 0);
        TmervantaDMForm* dm = fx->dm;
        // Every list must be open with zero rows. The object name in the message tells which one
        // is not.
        for (Dataset* ds : {dm->ADODS_ywyxstj, dm->ADOQ_ywyxstjmx, dm->ADOQ_khxsmx, dm->ADODS_ywygztj, dm->ADOQ_ywygzkh,
                            dm->ADOQ_ywygzhf, dm->ADOQ_ywygzrc, dm->ADODS_ywygzqk, dm->ADODS_ywytctj, dm->ADOQ_ywytcmx1,
                            dm->ADOQ_wwcxsd})
            QVERIFY2(ds->active() && ds->isEmpty(), qPrintable(ds->objectName()));
        QCOMPARE(w->PageControl1->currentIndex(), 0);
        QVERIFY(w->DBGrid3->isColumnHidden(0));
    }

    // Sales and commission equal the per-employee statements, with
    // [欠款业绩] off and on: the residue, the empty employee, the non-employee's document and a cost booked to another.
    void salesAndCommissionRuns_data() {
        QTest::addColumn<bool>("noArrears");
        QTest::newRow("欠款业绩 off") << false;
        QTest::newRow("欠款业绩 on") << true;
    }
    void salesAndCommissionRuns() {
        QFETCH(bool, noArrears);
        // Set before the runs, because the commission run chooses its rule from this setting. The
        // statement has no condition, so it applies whichever user is logged in.
        fx->exec(QStringLiteral("update [用户信息] set [欠款业绩]=:q"), {{QStringLiteral("q"), noArrears}});
        w->SpeedButton13->click();
        w->SpeedButton17->click();
        // One row for each of the five employees, including 赵六, who has no business. 无名氏 has
        // documents but is no employee and gets no row.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [业务员销售统计]")).toInt(), 5);
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [业务员提成统计]")).toInt(), 5);
        QCOMPARE(fx->scalar(QStringLiteral("select group_concat([业务员名称]) from [业务员提成统计]")).toString(),
                 QStringLiteral("超级用户,张三,李四,王五,赵六"));
        // The rule in SQL form: with the setting on, only documents without arrears earn
        // commission. It is added to the commission query alone, since the other sums count all
        // documents either way.
        const QString arrears = noArrears ? QStringLiteral(" and [欠款金额]=0") : QString();
        for (const QString& name : {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"), QStringLiteral("赵六")}) {
            const QVariantMap p = whole(QStringLiteral("2026-11-21"), QStringLiteral("2026-12-21"), name);
            const QVariantMap got = fx->record(QStringLiteral("select * from [业务员提成统计] where [业务员名称]=:ywy"), p);
            const QVariantMap sales = fx->record(QStringLiteral("select * from [业务员销售统计] where [业务员名称]=:ywy"), p);
            // %1 takes the field name, so one statement serves all four sums. The last condition
            // leaves out documents with nothing receivable, such as a later payment.
            const char* docs = "select sum(%1) from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and [业务员]=:ywy and [应收金额]<>0";
            for (const char* f : {"应收金额", "实收金额", "欠款金额", "优惠金额"}) {
                const double want = fx->scalar(QString::fromUtf8(docs).arg(QLatin1Char('[') + QString::fromUtf8(f) + QLatin1Char(']')), p).toDouble();
                // An absolute tolerance, because QCOMPARE compares doubles relatively and would
                // reject a tiny residue against an expected 0.
                QVERIFY2(qAbs(got.value(QString::fromUtf8(f)).toDouble() - want) < 1e-9, f);
                // QByteArray makes this a comparison of text; two char pointers would be compared
                // by address. The arrears are checked in the commission table only.
                if (QByteArray(f) != "欠款金额") QVERIFY2(qAbs(sales.value(QString::fromUtf8(f)).toDouble() - want) < 1e-9, f);
            }
            // Selected by the salesman recorded on the cost itself, not by the customer's current
            // salesman.
            const double upkeep = sum("select sum([金额]) from [客户维护费用] where [发生日期]>=:time1 and [发生日期]<=:time2 and [业务员]=:ywy", p);
            QVERIFY(qAbs(got.value(QStringLiteral("维护费用")).toDouble() - upkeep) < 1e-9);
            QVERIFY(qAbs(sales.value(QStringLiteral("维护费用")).toDouble() - upkeep) < 1e-9);
            // The join on the product number supplies the commission rate per piece, and returns
            // enter with negative quantities and reduce the sum.
            const double commission = fx->scalar(
                QStringLiteral("select sum([数量]*[商品提成]) from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户销售明细].[商品编号]=[商品信息].[商品编号]\n"
                               " and [销售日期]>=:time1 and [销售日期]<=:time2 and [业务员]=:ywy and [应收金额]<>0") + arrears, p).toDouble();
            QVERIFY(qAbs(got.value(QStringLiteral("提成金额")).toDouble() - commission) < 1e-9);
        }
        // The figures themselves: returns negative, the other's cost, the residue read rounded.
        const QVariantMap zs = fx->record(QStringLiteral("select * from [业务员提成统计] where [业务员名称]='张三'"));
        // XS1 brings 100 and the return TH1 takes off 20.
        QCOMPARE(zs.value(QStringLiteral("应收金额")).toDouble(), 80.0);
        // Stays at 15 although 0.3 more was spent on his customer, because that cost is booked to
        // 李四.
        QCOMPARE(zs.value(QStringLiteral("维护费用")).toDouble(), 15.0);
        // With the setting off, 10 × 0.3 − 2 × 0.3 = 2.4. With it on, XS1 drops out because it
        // still has arrears, and only the return is left: −2 × 0.3 = −0.6.
        QVERIFY(qAbs(zs.value(QStringLiteral("提成金额")).toDouble() - (noArrears ? -0.6 : 2.4)) < 1e-9);
        QCOMPARE(fx->scalar(QStringLiteral("select [维护费用] from [业务员销售统计] where [业务员名称]='李四'")).toDouble(), 5.8);
        // The summary's commission is the rule for everyone: 无名氏's lines count there.
        const AnalysisPeriod period{QStringLiteral("2026-11-21"), QStringLiteral("2026-12-21")};
        // The two totals differ by 7, the commission on documents with arrears; 3 of it is XS1's
        // 10 × 0.3.
        QVERIFY(qAbs(CommissionAmount(fx->dm->mainADOC, period, noArrears) - (noArrears ? 2.43 : 9.43)) < 1e-9);
        // Details of a clicked salesman.
        fx->dm->ADODS_ywyxstj->locate(QStringLiteral("业务员名称"), QStringLiteral("张三"));
        // locate only moves the current row; the handler has to be called for the details to
        // follow.
        w->DBGrid1CellClick();
        fx->dm->ADODS_ywytctj->locate(QStringLiteral("业务员名称"), QStringLiteral("张三"));
        w->DBGrid9CellClick();
        QCOMPARE(column(fx->dm->ADOQ_ywyxstjmx, QStringLiteral("销售单号")), (QStringList{"TH1", "XS1"}));
        QCOMPARE(column(fx->dm->ADOQ_khxsmx, QStringLiteral("商品名称")), QStringList{"螺丝"});
        // Each rule has its own detail dataset, and CommissionLines must point to the one that
        // matches the run. For 张三 that is the return line alone, or both lines when arrears do not
        // matter.
        Dataset* lines = noArrears ? fx->dm->ADOQ_ywytcmx1 : fx->dm->ADOQ_ywytcmx2;
        QCOMPARE(w->CommissionLines, lines);
        QCOMPARE(lines->recordCount(), noArrears ? 1 : 2);
        QCOMPARE(column(fx->dm->ADOQ_wwcxsd, QStringLiteral("销售单号")), QStringList{"XS1"});
        // The grid click keeps the query of the run, whatever the setting says now.
        fx->exec(QStringLiteral("update [用户信息] set [欠款业绩]=:q"), {{QStringLiteral("q"), !noArrears}});
        fx->dm->ADODS_ywytctj->locate(QStringLiteral("业务员名称"), QStringLiteral("李四"));
        w->DBGrid9CellClick();
        QCOMPARE(w->CommissionLines, lines);
        QCOMPARE(lines->recordCount(), noArrears ? 0 : 2);
    }

    // Checks the counts per salesman first, then the detail lists and their two independent
    // filters, the box for lost customers and the menu for contact kinds.
    void workRun() {
        w->SpeedButton14->click();
        // Columns are name, customers added, lost, loss rate, sold to, contacted. 李四 lost 1 of 2,
        // so 50%; with none added the rate must read 0% and not divide by zero. His contacted
        // count is 1: K002's date of 2026-11-30 is inside, K003's midnight of 2026-12-22 is
        // outside. 王五 has a sale on 2026-12-02 but no contact date, so 1 and 0.
        const QStringList want[] = {
            {"张三", "0", "0", "0%", "1", "1"},
            {"李四", "2", "1", "50%", "1", "1"},
            {"王五", "1", "0", "0%", "1", "0"},
            {"赵六", "0", "0", "0%", "0", "0"},
        };
        QCOMPARE(fx->scalar(QStringLiteral("select [添加客户数] from [业务员工作统计] where [业务员名称]='超级用户'")).toInt(), 0);
        for (const QStringList& row : want) {
            const QVariantMap got = fx->record(QStringLiteral("select * from [业务员工作统计] where [业务员名称]=:n"),
                                               {{QStringLiteral("n"), row[0]}});
            const QStringList shown{got.value(QStringLiteral("业务员名称")).toString(),
                                    got.value(QStringLiteral("添加客户数")).toString(),
                                    got.value(QStringLiteral("流失客户数")).toString(),
                                    got.value(QStringLiteral("流失率")).toString(),
                                    got.value(QStringLiteral("销售客户数")).toString(),
                                    got.value(QStringLiteral("回访客户数")).toString()};
            QCOMPARE(shown, row);
        }
        // 李四's details: the item at 18:00 on the last day, the lost filter, the contact kinds.
        fx->dm->ADODS_ywygztj->locate(QStringLiteral("业务员名称"), QStringLiteral("李四"));
        w->DBGrid4CellClick();
        QCOMPARE(fx->dm->ADOQ_ywygzrc->recordCount(), 1);
        QCOMPARE(fx->dm->ADOQ_ywygzkh->recordCount(), 2);
        // Narrows 李四's two customers to K002, the one with status 流失.
        w->CheckBox1->click();
        QCOMPARE(column(fx->dm->ADOQ_ywygzkh, QStringLiteral("客户名称")), QStringList{"乙公司"});
        QCOMPARE(fx->dm->ADOQ_ywygzhf->recordCount(), 2);
        // Each menu action replaces the kind filter instead of adding to it: 回访 alone, then 报价
        // alone, then both again through N40, then a kind without records.
        w->N37->trigger();
        QCOMPARE(column(fx->dm->ADOQ_ywygzhf, QStringLiteral("主题")), QStringList{"回访"});
        w->N35->trigger();
        QCOMPARE(column(fx->dm->ADOQ_ywygzhf, QStringLiteral("主题")), QStringList{"报价"});
        w->N40->trigger();
        QCOMPARE(fx->dm->ADOQ_ywygzhf->recordCount(), 2);
        w->N38->trigger();
        QCOMPARE(fx->dm->ADOQ_ywygzhf->recordCount(), 0);
        // A click on the salesman switches the kind filter off; the lost box stays.
        w->DBGrid4CellClick();
        // The menu filter is gone, so both contacts are back, while the checked box still limits
        // the customers to one.
        QCOMPARE(fx->dm->ADOQ_ywygzhf->recordCount(), 2);
        QCOMPARE(fx->dm->ADOQ_ywygzkh->recordCount(), 1);
    }

    // Documents and contacts share one table whose columns carry two meanings: a document puts its
    // paid and receivable amounts where a contact puts its subject and content.
    void workLog() {
        w->SpeedButton16->click();
        Dataset* log = fx->dm->ADODS_ywygzqk;
        QCOMPARE(log->recordCount(), 6);  // XS1, TH1, XS3, XS2 (not its payment), two contact records
        // A document is keyed by customer name, a blank and its number; a contact has the customer
        // name alone. The two kinds can thus be located separately for the same customer.
        QVERIFY(log->locate(QStringLiteral("客户名称(销售单号)"), QStringLiteral("甲公司 XS1")));
        QCOMPARE(log->asString(QStringLiteral("事件主题/实收金额")), QStringLiteral("80"));
        QCOMPARE(log->asString(QStringLiteral("事件内容/应收金额")), QStringLiteral("100"));
        const qlonglong docNo = log->asInteger(QStringLiteral("编号"));
        // XS1 and the first contact have the same number, and both must be in the table. [编号]
        // alone therefore does not identify a row of this log.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [业务员工作情况] where [编号]=:b"), {{QStringLiteral("b"), docNo}}).toInt(), 2);
        QVERIFY(log->locate(QStringLiteral("客户名称(销售单号)"), QStringLiteral("乙公司")));
        QCOMPARE(log->asString(QStringLiteral("事件主题/实收金额")), QStringLiteral("报价"));
        QCOMPARE(log->asString(QStringLiteral("部门")), QStringLiteral("外勤"));
        QVERIFY(log->locate(QStringLiteral("客户名称(销售单号)"), QStringLiteral("乙公司 XS2")));
        QCOMPARE(log->asString(QStringLiteral("业务员名称")), QStringLiteral("李四"));
        // Contact records follow the documents, newest first.
        QCOMPARE(fx->scalar(QStringLiteral("select group_concat([事件主题/实收金额]) from (select * from [业务员工作情况] where rowid>4 order by rowid)")).toString(),
                 QStringLiteral("回访,报价"));
        // Filtered by salesman, the print heading is the run's period.
        w->Edit4->setText(QStringLiteral("  李  "));
        w->SpeedButton16->click();
        QCOMPARE(log->recordCount(), 3);
        w->DateEdit5->setText(QStringLiteral("2026-12-01"));
        w->SpeedButton8->click();
        QCOMPARE(ywygzqkreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
    }

    // Calls the filter builder directly, without the window. Index 0 means no department whatever
    // the text says, blanks count as no name, and a single quote is doubled so that it stays
    // inside the literal: O'Neil部 becomes 'O''Neil部'. The wildcard is *, so % and _ pass
    // unchanged.
    void salesmanFilter_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QString>("filter");
        QTest::newRow("neither") << 0 << "所有部门" << "" << "";
        QTest::newRow("blanks only") << 0 << "所有部门" << "   " << "";
        QTest::newRow("department") << 1 << "销售一部" << "" << "[部门]='销售一部'";
        QTest::newRow("name trimmed") << 0 << "所有部门" << " 张 " << "[业务员名称] like '*张*'";
        QTest::newRow("both") << 2 << "销售二部" << "李" << "[部门]='销售二部' and [业务员名称] like '*李*'";
        QTest::newRow("quotes") << 1 << "O'Neil部" << "d'x%_" << "[部门]='O''Neil部' and [业务员名称] like '*d''x%_*'";
    }
    void salesmanFilter() {
        QFETCH(int, index);
        QFETCH(QString, department);
        QFETCH(QString, salesman);
        QFETCH(QString, filter);
        QCOMPARE(SalesmanFilterText(index, department, salesman), filter);
    }

    // The view narrows by the combo and the edit; an empty result empties the details.
    void viewFilterAndEmptyDetails() {
        w->ComboBox1->setCurrentIndex(6);  // 销售二部
        w->SpeedButton13->click();
        QCOMPARE(column(fx->dm->ADODS_ywyxstj, QStringLiteral("业务员名称")), (QStringList{"李四", "王五"}));
        // The details follow the first row left by the filter, 李四, without a click.
        QCOMPARE(column(fx->dm->ADOQ_ywyxstjmx, QStringLiteral("销售单号")), QStringList{"XS2"});
        w->Edit1->setText(QStringLiteral("nobody"));
        w->SpeedButton13->click();
        QVERIFY(fx->dm->ADODS_ywyxstj->isEmpty());
        QVERIFY(fx->dm->ADOQ_ywyxstjmx->isEmpty() && fx->dm->ADOQ_khxsmx->isEmpty());
        // The filter works on the view only: the run still writes all five employees, and none of
        // them is removed when the grid shows nobody.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [业务员销售统计]")).toInt(), 5);
    }

    // button is the number in the tool button's object name and code the value by which the shared
    // picker knows its caller. The buttons run from 18 to 21, so subtracting 18 gives the matching
    // edit.
    void pickersFillTheirEdits_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("code");
        QTest::newRow("sales") << 18 << 7;
        QTest::newRow("work") << 19 << 8;
        QTest::newRow("commission") << 20 << 9;
        QTest::newRow("work log") << 21 << 10;
    }
    void pickersFillTheirEdits() {
        QFETCH(int, button);
        QFETCH(int, code);
        QLineEdit* edits[] = {w->Edit1, w->Edit2, w->Edit3, w->Edit4};
        QLineEdit* edit = edits[button - 18];
        edit->setText(QStringLiteral("old"));
        int seen = 0;
        bool cleared = false;
        // The hook stands in for the user while the dialog would be open, so cleared proves that
        // the old text goes before the choice is made. Any other dialog is rejected, which leaves
        // seen at 0 and fails the test.
        dialogs::setModalHook([&](QDialog* d) {
            if (d != xzywyForm) return int(QDialog::Rejected);
            seen = xzywyForm->CallerCode;
            cleared = edit->text().isEmpty();
            fx->dm->ADODS_xzywy->locate(QStringLiteral("姓名"), QStringLiteral("王五"));
            xzywyForm->BitBtn3Click();
            return int(QDialog::Accepted);
        });
        // Counts openings of the sales dataset after the windows are ready; a picker that started
        // a sales run would raise it.
        int opened = 0;
        connect(fx->dm->ADODS_ywyxstj, &Dataset::opened, this, [&] { ++opened; });
        w->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(button))->click();
        QCOMPARE(seen, code);
        QVERIFY(cleared);
        QCOMPARE(edit->text(), QStringLiteral("王五"));
        QCOMPARE(opened, 0);  // no run starts by itself
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [业务员销售统计]")).toInt(), 0);
    }

    // A run that fails keeps the previous rows and leaves the cursor normal.
    void failedRun() {
        // A complete run first, so there are rows and a period that the failure could damage.
        w->SpeedButton17->click();
        const QStringList before = column(fx->dm->ADODS_ywytctj, QStringLiteral("应收金额"));
        fx->failWrites(QStringLiteral("insert"), QStringLiteral("业务员提成统计"), 1);
        w->DateEdit7->setText(QStringLiteral("2026-12-06"));
        // Called directly and not through click(), since Qt does not support an exception leaving
        // a slot during signal delivery.
        QVERIFY_THROWS_EXCEPTION(DbError, w->SpeedButton17Click());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(fx->dm->ADODS_ywytctj->active());
        QCOMPARE(column(fx->dm->ADODS_ywytctj, QStringLiteral("应收金额")), before);
        // Printing after the failure must still use the period of the rows shown, not the
        // 2026-12-06 left in the edit.
        w->SpeedButton11->click();
        QCOMPARE(ywytcreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
    }

    // Some expected sums can be followed from the other tests: 20.8 is 张三's 15 plus 李四's 5.8, and
    // 3 is the customers added, 2 for 李四 and 1 for 王五.
    void reports_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("sales") << 0 << QStringList{"业务员销售统计", "部门名称", "合计栏：", "--------", "160", "20.8"};
        QTest::newRow("work") << 1 << QStringList{"业务员工作统计", "合计栏：", "------", "50%", "3"};
        QTest::newRow("work log") << 2 << QStringList{"业务员工作情况", "甲公司", "报价", "内容"};
        QTest::newRow("commission") << 3 << QStringList{"业务员提成统计", "合计栏：", "160", "6.4"};
    }
    void reports() {
        QFETCH(int, tab);
        QFETCH(QStringList, texts);
        // Both arrays are in tab order, so one index picks a run and the print that belongs to it.
        // The run must come first, as the opener leaves the tables empty.
        QToolButton* runs[] = {w->SpeedButton13, w->SpeedButton14, w->SpeedButton16, w->SpeedButton17};
        QToolButton* prints[] = {w->SpeedButton2, w->SpeedButton5, w->SpeedButton8, w->SpeedButton11};
        runs[tab]->click();
        prints[tab]->click();
        TMavoPreview* preview = lastPreview();
        QVERIFY(preview);
        const QString pdf = fx->folder() + QStringLiteral("/report.pdf");
        // Checked even where pdftotext is missing; only the search for the texts is skipped then.
        QVERIFY(preview->document()->writePdf(pdf));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        texts << QStringLiteral("日期：2026-11-21至2026-12-21");
        for (const QString& s : texts) QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
    }

    void exitClosesEverything() {
        // Selects a department so that the run leaves a filter on; otherwise the check that
        // leaving switches it off would prove nothing.
        w->ComboBox1->setCurrentIndex(1);
        w->SpeedButton13->click();
        w->SpeedButton12->click();
        TmervantaDMForm* dm = fx->dm;
        QVERIFY(!dm->ADODS_ywyxstj->filtered());
        for (Dataset* ds : {dm->ADODS_ywyxstj, dm->ADOQ_ywyxstjmx, dm->ADOQ_khxsmx, dm->ADODS_ywytctj, dm->ADOQ_ywytcmx1})
            QVERIFY(!ds->active());
        // The five result rows stay in the database after leaving; only the datasets over them are
        // closed.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [业务员销售统计]")).toInt(), 5);
    }
};

// The generated .moc include must follow the class, because Q_OBJECT is used in this .cpp file and
// not in a header.
QTEST_MAIN(TestYwyywtj)
#include "tst_ywyywtj.moc"
