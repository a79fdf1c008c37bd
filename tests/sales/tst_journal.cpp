// The sales journal: its openers, kind filters, search, panel and row
// colours, the delete of a document with its reversal, the payment and
// return commands, the rights on each way and the printout, with the clock
// fixed at 2026-12-21.
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "sales/journalrules.h"
#include "sales/spthxx.h"
#include "sales/spxs.h"
#include "sales/spxsxxxx.h"
#include "sales/spxsxxxxreport.h"
#include "sales/xshk.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

// Runs the sales journal window against a database filled afresh before each test, by pressing its
// buttons and menu actions and comparing the rows, captions, messages and table contents that
// result. The data from init() is shared by the expected numbers everywhere, so a changed amount
// or date there shifts counts and sums in several tests. Modal windows are answered by callbacks
// in act, which must be registered before the step that opens the window. The helpers read the
// datasets of the fixture's data module directly, so checks on the list see the filter and period
// the window has set.
class TestJournal : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Keyed by form: the callback runs while that form is open as a modal window. An entry stays
    // until it is replaced or erased, so a later opening of the same form would run it again.
    ModalActions act;
    // Counts the modal windows that were opened. The rights and missing-customer tests expect it
    // to stay 0, which shows that a refusal came before the window.
    int modals = 0;

    Dataset* journal() { return fx->dm->ADOQ_spxsxxxx; }
    Dataset* lines() { return fx->dm->ADOQ_khxsmx; }
    double num(const QString& sql) { return fx->scalar(sql).toDouble(); }
    qlonglong count(const QString& sql) { return fx->scalar(sql).toLongLong(); }
    // Returns the whole record, so tests can take a copy before a step and compare it afterwards,
    // either as one map or column by column.
    QVariantMap customer(const QString& no = QStringLiteral("K1")) {
        return fx->record(QStringLiteral("select * from [客户信息] where [客户编号]=:k"), {{QStringLiteral("k"), no}});
    }
    double stock(const char* product) {
        return fx->scalar(QStringLiteral("select [库存量] from [商品信息] where [商品编号]=:p"), {{QStringLiteral("p"), QString::fromUtf8(product)}})
            .toDouble();
    }
    // Reads by row index without moving the current row, and counts just the rows that pass the
    // active filter. The order is that of the list, so comparisons with it also check the sorting.
    QStringList numbers() {
        QStringList out;
        for (int r = 0; r < journal()->recordCount(); ++r)
            out << journal()->valueAt(r, journal()->fieldIndex(QStringLiteral("销售单号"))).toString();
        return out;
    }
    // Stands the journal on the row of this number and kind, as a click does.
    void select(const QString& number, bool payment = false) {
        // The number alone is not enough: XS10 is both a sale of 105 and a payment row with 0
        // receivable. A receivable of 0 marks the payment, so select("XS10") stops at the 105 row
        // and select("XS10", true) at the other. Where several rows fit, the first from the top
        // wins.
        for (int r = 0; r < journal()->recordCount(); ++r) {
            journal()->moveTo(r);
            if (journal()->asString(QStringLiteral("销售单号")) == number &&
                (journal()->asFloat(QStringLiteral("应收金额")) == 0) == payment) {
                // Moving the dataset is followed by the grid's click handler, since the panel text
                // and the detail lines are expected to follow a click.
                spxsxxxxForm->DBGrid1CellClick();
                return;
            }
        }
        // QFAIL marks the test as failed and returns from this helper only; the calling test
        // function continues with the journal on the last row it tried.
        QFAIL(qPrintable(QStringLiteral("no journal row ") + number));
    }
    // Opens the journal through the main menu with a callback that does nothing, so the window's
    // datasets are still open when the call returns and the tests can go on pressing its controls.
    // The callback is erased and the counter set back to 0, so callers count only the windows they
    // open themselves.
    void openJournal() {
        act[spxsxxxxForm] = [] {};
        mainForm->N21Click();
        act.erase(spxsxxxxForm);
        QCOMPARE(modals, 1);
        modals = 0;
    }

private slots:
    void init() {
        // Qt Test calls init() before each test function and each data row, so every case starts
        // from a new fixture and no case sees the writes of another.
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[所属部门]) values('E1','张三','销售部')"));
        // The second customer is K'2, the quote being doubled for the SQL literal. Its number and
        // name carry a quote to show that searches and openers treat it as plain text.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[消费总额],[应收金额],[实收金额],[优惠金额],[欠款金额],[客户积分]) values "
                                "('K1','甲公司',1000,1000,700,5,300,100),('K''2','乙''公司',50,50,50,0,0,5)"));
        // P1 has 使用数量 1 and P2 has 0. This difference is what the delete tests rely on: stock
        // moves for P1 and stays at 5 for P2, although XS10 sold both.
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[库存量],[使用数量]) values('P1','电视机',10,1),('P2','学生桌',5,0)"));
        // Seven rows, six of them inside the month shown. XS0 from October lies outside it. XS10
        // appears twice, as a sale and as its payment; its received 30 already includes that
        // payment, as 105 - 5 - 30 leaves the debt of 70. TH12 has negative amounts, and
        // RP202612130001 is a payment tied to no sale.
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额],[还款金额],"
            "[审核状态],[单据类型],[原始票据号],[备注],[本次积分],[业务员],[所属部门]) values "
            "('K1','甲公司','2026-10-01 00:00:00','XS0',10,10,0,0,0,'已审核','销售单','','',1,'张三',''),"
            "('K1','甲公司','2026-12-10 00:00:00','XS10',105,30,5,70,0,'已审核','销售单','R-9','首批',10,'张三','销售部'),"
            "('K1','甲公司','2026-12-15 00:00:00','XS10',0,0,0,0,30,'已审核','回款单','','销售单XS10还款30元.',0,'',''),"
            "('K1','甲公司','2026-12-11 00:00:00','XS11',200,200,0,0,0,'待审核','销售单','','',20,'张三',''),"
            "('K1','甲公司','2026-12-12 00:00:00','TH12',-100,-80,0,-20,0,'已审核','退货单','','',-5,'张三',''),"
            "('K1','甲公司','2026-12-13 00:00:00','RP202612130001',0,50,0,0,0,'已审核','回款单','','客户还款.',0,'',''),"
            "('K''2','乙''公司','2026-12-21 00:00:00','XS21',50,50,0,0,0,'已审核','销售单','','it''s',5,'','')"));
        // A return keeps negative quantities: TH12 has -4 at 25, which makes -100. Undoing it
        // therefore takes 4 from the stock. XS0 and the RP payment have no lines.
        fx->exec(QStringLiteral("insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[销售单价],[数量],[销售总额]) values "
                                "('XS10','P1','电视机',20,2,40),('XS10','P2','学生桌',20,3,60),('XS11','P1','电视机',200,1,200),"
                                "('TH12','P1','电视机',25,-4,-100),('XS21','P1','电视机',50,1,50)"));
        // The same test object serves all cases, so the counter and callbacks of the previous case
        // are cleared before the new fixture's windows are used.
        modals = 0;
        act.clear();
        actInModals(&act, &modals);
    }
    void cleanup() { fx.reset(); }

    void openingFiltersAndSearch() {
        openJournal();
        // The period opens at one month up to the fixed date, both days included, which is why
        // XS21 of 2026-12-21 is listed.
        QCOMPARE(spxsxxxxForm->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(spxsxxxxForm->DateEdit2->text(), QStringLiteral("2026-12-21"));
        QVERIFY(spxsxxxxForm->CheckBox1->isChecked() && spxsxxxxForm->CheckBox2->isChecked());
        QCOMPARE(spxsxxxxForm->Panel4->text(), QStringLiteral("    相关销售单据的详细销售信息"));
        // Newest first; the last day is inside, the document before the month is not.
        QCOMPARE(numbers(), (QStringList{"XS21", "XS10", "RP202612130001", "TH12", "XS11", "XS10"}));
        // Before any row is clicked, the query for the lines is bound to a number that no document
        // here has, so it finds nothing.
        QCOMPARE(lines()->param(QStringLiteral("xsdh")).toString(), QStringLiteral("XXXYYYZZZ"));
        QVERIFY(spxsxxxxForm->DBGrid1->isColumnHidden(0) && spxsxxxxForm->DBGrid1->isColumnHidden(3));
        QCOMPARE(spxsxxxxForm->DBGrid1->specifiedWidth(13), 200);

        // Red rows are those still carrying a debt: the sale not fully paid and the return.
        const auto& red = spxsxxxxForm->DBGrid1->rowColorHook();
        QVERIFY(red);
        QList<bool> marked;
        // The hook takes a row index and is asked for each row in list order. Index 3 is TH12 with
        // a debt of -20 and index 5 the sale XS10 with 70, so any debt other than 0 colours the
        // row, a negative one too.
        for (int r = 0; r < journal()->recordCount(); ++r) marked << red(r);
        QCOMPARE(marked, (QList<bool>{false, false, false, true, false, true}));

        // The panel and the lines follow a click; a payment has no lines of its own.
        select(QStringLiteral("XS10"));
        QCOMPARE(spxsxxxxForm->Panel4->text(), QStringLiteral("    [甲公司]的XS10销售单信息  备注：首批"));
        QCOMPARE(lines()->recordCount(), 2);
        select(QStringLiteral("XS10"), true);
        QCOMPARE(spxsxxxxForm->Panel4->text(), QStringLiteral("    [甲公司]的XS10回款单信息  备注：销售单XS10还款30元."));
        QCOMPARE(lines()->recordCount(), 0);

        // Kind filters leave the panel as it is.
        const struct {
            QAction* item;
            int rows;
        } kinds[] = {{spxsxxxxForm->N2, 3}, {spxsxxxxForm->N3, 1}, {spxsxxxxForm->N4, 2}, {spxsxxxxForm->N5, 2}, {spxsxxxxForm->N1, 6}};
        for (const auto& k : kinds) {
            k.item->trigger();
            QCOMPARE(journal()->recordCount(), k.rows);
        }
        QCOMPARE(spxsxxxxForm->Panel4->text(), QStringLiteral("    [甲公司]的XS10回款单信息  备注：销售单XS10还款30元."));

        // The search over number, customer number and name, receipt number and remark.
        const struct {
            const char* text;
            int rows;
        } searches[] = {{"R-9", 1}, {" 首批 ", 1}, {"xs1", 3}, {"甲", 5}, {"it's", 1}, {"K'2", 1}, {"   ", 6}, {"*", 0}};
        // The sales filter is set first to show that a search replaces it: "xs1" would give 2 rows
        // among the sales but gives 3, as the payment of XS10 is found too.
        spxsxxxxForm->N2->trigger();
        for (const auto& s : searches) {
            spxsxxxxForm->Edit1->setText(QString::fromUtf8(s.text));
            spxsxxxxForm->SpeedButton9->click();
            QVERIFY2(journal()->recordCount() == s.rows, s.text);
        }
        // The last search above found nothing, so a search with one hit shows that the panel and
        // the lines are filled from the first row found without a click.
        spxsxxxxForm->Edit1->setText(QStringLiteral("R-9"));
        spxsxxxxForm->SpeedButton9->click();
        QCOMPARE(spxsxxxxForm->Panel4->text(), QStringLiteral("    [甲公司]的XS10销售单信息  备注：首批"));
        QCOMPARE(lines()->recordCount(), 2);

        // A start after the end: nothing, the resting caption, no lines.
        spxsxxxxForm->Edit1->clear();
        spxsxxxxForm->DateEdit1->setText(QStringLiteral("2026-12-22"));
        spxsxxxxForm->SpeedButton9->click();
        QCOMPARE(journal()->recordCount(), 0);
        QCOMPARE(spxsxxxxForm->Panel4->text(), QStringLiteral("    相关销售单据的详细销售信息"));
        QCOMPARE(lines()->param(QStringLiteral("xsdh")).toString(), QStringLiteral("XXXYYYZZZ"));
        // With an empty list there is no row to act on, so each command answers with its own
        // message.
        spxsxxxxForm->SpeedButton1->click();
        spxsxxxxForm->SpeedButton2->click();
        QCOMPARE(fx->takeMessages(), (QStringList{"您没有选择要还款的单据！", "您没有选择要退货的单据！"}));

        // Sets a filter so that leaving through SpeedButton8 has one to remove; a filter that
        // stayed would hide rows at the next opening.
        spxsxxxxForm->N5->trigger();
        spxsxxxxForm->SpeedButton8->click();
        QVERIFY(!journal()->active() && !lines()->active() && !journal()->filtered());
    }

    void customerPageOpener() {
        // Without a chosen customer the opener shows a message and opens no window, and the button
        // must be usable again afterwards.
        mainForm->ClearHubCustomer();
        mainForm->SpeedButton19Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("请先选择客户！")});
        QCOMPARE(modals, 0);
        QVERIFY(mainForm->SpeedButton19->isEnabled());

        // A customer number with a quote stays one value.
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K'2")));
        // The checks run inside the modal window because SpeedButton8 closes the datasets at its
        // end. The opening list holds one customer's documents; N1 lifts that limit and shows all
        // 6 rows of the period.
        act[spxsxxxxForm] = [this] {
            QCOMPARE(numbers(), QStringList{QStringLiteral("XS21")});
            QVERIFY(spxsxxxxForm->CheckBox2->isChecked());
            spxsxxxxForm->N1->trigger();
            QCOMPARE(journal()->recordCount(), 6);
            spxsxxxxForm->SpeedButton8->click();
        };
        mainForm->SpeedButton19->click();
        QCOMPARE(modals, 1);
        QVERIFY(!journal()->filtered() && !journal()->active());
    }

    void deleteKinds_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("payment");
        QTest::addColumn<bool>("stockBox");
        QTest::addColumn<bool>("debtBox");
        // Changes of the customer's totals and of P1's and P2's stock.
        QTest::addColumn<QList<double>>("spentReceivedDebtDiscount");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("p1");
        QTest::addColumn<qlonglong>("rowsLeft");
        const QList<double> sale = {-105, -30, -70, -5};
        // Removing XS10 takes back 105, 30, 70 and 5, returns 2 pieces of P1 and drops two of the
        // seven rows, the sale and its payment.
        QTest::newRow("sale, both") << "XS10" << false << true << true << sale << -10 << 2.0 << 5LL;
        // Without the debt box the debt stays as it is, and without the stock box the stock does.
        // The other totals and the points are reversed in any case.
        QTest::newRow("sale, neither") << "XS10" << false << false << false << QList<double>{-105, -30, 0, -5} << -10 << 0.0 << 5LL;
        // Deleting from the payment row removes the whole document, so the expected values equal
        // those for the sale.
        QTest::newRow("payment of the sale") << "XS10" << true << true << true << sale << -10 << 2.0 << 5LL;
        QTest::newRow("return, both") << "TH12" << false << true << true << QList<double>{100, 80, 20, 0} << 5 << -4.0 << 6LL;
        QTest::newRow("return, stock only") << "TH12" << false << true << false << QList<double>{100, 80, 0, 0} << 5 << -4.0 << 6LL;
        // A payment on account of 50 gives received -50 and debt +50. The next row expects the
        // same with both boxes off, so the boxes have no influence on this kind.
        QTest::newRow("on account") << "RP202612130001" << true << true << true << QList<double>{0, -50, 50, 0} << 0 << 0.0 << 6LL;
        QTest::newRow("on account, neither") << "RP202612130001" << true << false << false << QList<double>{0, -50, 50, 0} << 0 << 0.0 << 6LL;
    }
    void deleteKinds() {
        QFETCH(QString, number);
        QFETCH(bool, payment);
        QFETCH(bool, stockBox);
        QFETCH(bool, debtBox);
        QFETCH(QList<double>, spentReceivedDebtDiscount);
        QFETCH(int, points);
        QFETCH(double, p1);
        QFETCH(qlonglong, rowsLeft);
        const QVariantMap before = customer();
        // Gives the number log one row for XS10, so the count at the end can show that the delete
        // leaves it alone.
        fx->exec(QStringLiteral("insert into [销售单号] ([销售日期],[销售单号]) values('2026-12-10 00:00:00','XS10')"));
        openJournal();
        QStringList asked;
        // Records each question and answers Ok, so the delete goes ahead. The list must then hold
        // exactly one question.
        dialogs::setMessageHook([&](const QString& t, dialogs::Icon, dialogs::Buttons) {
            asked << t;
            return int(dialogs::Ok);
        });
        spxsxxxxForm->CheckBox1->setChecked(stockBox);
        spxsxxxxForm->CheckBox2->setChecked(debtBox);
        select(number, payment);
        spxsxxxxForm->SpeedButton3->click();
        QCOMPARE(asked, QStringList{QStringLiteral("您是否确定要删除与此销售单相关的所有单据吗？")});

        const QVariantMap after = customer();
        // The names must match the columns exactly: a missing key in a QVariantMap reads as 0 on
        // both sides and would give a change of 0.
        auto delta = [&](const char* c) { return after.value(QString::fromUtf8(c)).toDouble() - before.value(QString::fromUtf8(c)).toDouble(); };
        QCOMPARE(delta("消费总额"), spentReceivedDebtDiscount[0]);
        QCOMPARE(delta("应收金额"), spentReceivedDebtDiscount[0]);
        QCOMPARE(delta("实收金额"), spentReceivedDebtDiscount[1]);
        QCOMPARE(delta("欠款金额"), spentReceivedDebtDiscount[2]);
        QCOMPARE(delta("优惠金额"), spentReceivedDebtDiscount[3]);
        QCOMPARE(int(delta("客户积分")), points);
        QCOMPARE(stock("P1"), 10 + p1);
        QCOMPARE(stock("P2"), 5.0);  // not counted
        // The helper count() takes plain SQL only, so the number is put into the text in quotes.
        // This works because none of the numbers used here contains a quote.
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [销售单号]=:n").replace(":n", "'" + number + "'")), 0LL);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售明细] where [销售单号]=:n").replace(":n", "'" + number + "'")), 0LL);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息]")), rowsLeft);
        QCOMPARE(count(QStringLiteral("select count(*) from [销售单号]")), 1LL);  // the log stays
        // The list is read again with the first row described.
        QCOMPARE(journal()->recordCount(), int(rowsLeft) - 1);
        QCOMPARE(spxsxxxxForm->Panel4->text(), QStringLiteral("    [乙'公司]的XS21销售单信息  备注：it's"));
        QCOMPARE(lines()->recordCount(), 1);
    }

    void deleteRefusedAndUndone() {
        // A return against XS10: the sale and its payment row are refused.
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额],[还款金额],"
                                "[审核状态],[单据类型],[备注],[本次积分]) values ('K1','甲公司','2026-12-16 00:00:00','TH16',-20,-20,0,0,0,"
                                "'已审核','退货单','对销售单XS10进行退货',-2)"));
        fx->exec(QStringLiteral("insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[销售单价],[数量],[销售总额]) values ('TH16','P1','电视机',20,-1,-20)"));
        const QVariantMap before = customer();
        // The customer page is put on K'2 while the deleted documents belong to K1, so the end of
        // the test can tell whether a delete switches the page.
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K'2")));
        openJournal();
        QStringList asked;
        int answer = dialogs::Ok;
        dialogs::setMessageHook([&](const QString& t, dialogs::Icon, dialogs::Buttons) {
            asked << t;
            return answer;
        });
        for (bool payment : {false, true}) {
            select(QStringLiteral("XS10"), payment);
            spxsxxxxForm->SpeedButton3->click();
        }
        QCOMPARE(asked, (QStringList{"该销售单已有退货单，请先删除退货单！", "该销售单已有退货单，请先删除退货单！"}));
        // Calls the delete function without the window: the refusal is made there as well and does
        // not depend on the button's own check.
        QVERIFY(DeleteJournalDocument(fx->dm, JournalRow{QStringLiteral("XS10"), {}, QStringLiteral("K1")}, true, true) ==
                JournalDeleteOutcome::HasReturns);
        QCOMPARE(customer(), before);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [销售单号]='XS10'")), 2LL);

        // Cancel at the question writes nothing.
        asked.clear();
        answer = dialogs::Cancel;
        select(QStringLiteral("TH16"));
        spxsxxxxForm->SpeedButton3->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [销售单号]='TH16'")), 1LL);

        // A failure after the totals and the stock were written leaves nothing.
        answer = dialogs::Ok;
        // Makes deletes on the detail table fail, which breaks off the operation partway. The
        // customer record, the stock and the lines must then read as before, so the writes stand
        // or fall together.
        fx->failWrites(QStringLiteral("delete"), QStringLiteral("客户销售明细"));
        select(QStringLiteral("TH16"));
        // The handler is called directly instead of through click(), so the exception reaches the
        // macro and does not have to pass through Qt's signal delivery.
        QVERIFY_THROWS_EXCEPTION(DbError, spxsxxxxForm->SpeedButton3Click());
        QCOMPARE(customer(), before);
        QCOMPARE(stock("P1"), 10.0);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售明细] where [销售单号]='TH16'")), 1LL);
        // Must come before the next deletes, which need the same table.
        fx->stopFailing();

        // The return deleted first, then the sale goes; the kind filter stays
        // and the page keeps its own customer.
        select(QStringLiteral("TH16"));
        spxsxxxxForm->SpeedButton3->click();
        spxsxxxxForm->N2->trigger();
        select(QStringLiteral("XS10"));
        spxsxxxxForm->SpeedButton3->click();
        QVERIFY(journal()->filtered());
        QCOMPARE(numbers(), (QStringList{"XS21", "XS11"}));
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [销售单号] in ('XS10','TH16')")), 0LL);
        // Only the sale changes the debt: 300 - 70 = 230, as TH16 carried none.
        QCOMPARE(customer().value(QStringLiteral("欠款金额")).toDouble(), 300.0 - 70);
        QCOMPARE(fx->dm->ADOQ_khxsxxmain->param(QStringLiteral("khbh")).toString(), QStringLiteral("K'2"));
        QVERIFY(fx->dm->ADOQ_khxsxxmain->active());
        QCOMPARE(mainForm->Label29->text(), QStringLiteral("￥0"));
    }

    void paymentAndReturnCommands() {
        openJournal();
        const struct {
            const char* number;
            bool payment;
            bool payable;
        } rows[] = {{"XS10", false, true}, {"XS10", true, false}, {"XS11", false, false},
                    {"RP202612130001", true, false}, {"TH12", false, true}};
        for (const auto& r : rows) {
            select(QString::fromUtf8(r.number), r.payment);
            spxsxxxxForm->SpeedButton1->click();
            // Pressing the button opens the menu and sets its items for the current row; the menu
            // is hidden again before the texts and states are read.
            spxsxxxxForm->PopupMenu2->hide();
            QCOMPARE(spxsxxxxForm->N6->text(), QStringLiteral("为") + QString::fromUtf8(r.number) + QStringLiteral("还款"));
            QVERIFY2(spxsxxxxForm->N6->isEnabled() == r.payable, r.number);
            QVERIFY(spxsxxxxForm->N7->isEnabled());
        }
        for (const auto& r : rows) {
            select(QString::fromUtf8(r.number), r.payment);
            spxsxxxxForm->SpeedButton2->click();
            spxsxxxxForm->PopupMenu3->hide();
            QCOMPARE(spxsxxxxForm->N8->text(), QStringLiteral("销售单") + QString::fromUtf8(r.number) + QStringLiteral("退货"));
            // A return is offered for sales only. The X at the start of the number leaves out
            // TH12, and the payment flag leaves out the XS10 payment, which shares the sale's
            // number.
            QVERIFY2(spxsxxxxForm->N8->isEnabled() == (!r.payment && r.number[0] == 'X'), r.number);
            QVERIFY(spxsxxxxForm->N9->isEnabled());
        }

        // Against the sale: mode 3, the journal read again after the save.
        select(QStringLiteral("XS10"));
        act[xshkForm] = [] {
            QCOMPARE(xshkForm->PaymentMode, 3);
            QCOMPARE(xshkForm->Edit1->text(), QStringLiteral("XS10"));
            QCOMPARE(xshkForm->Label8->text(), QStringLiteral("￥70"));
            QCOMPARE(xshkForm->CustomerNo, QStringLiteral("K1"));
            xshkForm->CurrencyEdit1->setValue(20);
            xshkForm->BitBtn1->click();
        };
        spxsxxxxForm->N6->trigger();
        // The payment rows carry the same number, so the condition on 应收金额 picks the sale itself:
        // 70 - 20 = 50. The new payment is dated inside the period, hence 7 rows.
        QCOMPARE(num("select [欠款金额] from [客户销售信息] where [销售单号]='XS10' and [应收金额]<>0"), 50.0);
        QCOMPARE(journal()->recordCount(), 7);
        // On account for the customer of a payment row: mode 4 with today's RP number.
        select(QStringLiteral("XS10"), true);
        act[xshkForm] = [] {
            QCOMPARE(xshkForm->PaymentMode, 4);
            // The earlier RP number belongs to 2026-12-13, so counting starts at 0001 for the
            // fixed day.
            QCOMPARE(xshkForm->Edit1->text(), QStringLiteral("RP202612210001"));
            QCOMPARE(xshkForm->Label8->text(), QStringLiteral("￥0"));
            xshkForm->CurrencyEdit1->setValue(10);
            xshkForm->BitBtn1->click();
        };
        spxsxxxxForm->N7->trigger();
        QCOMPARE(journal()->recordCount(), 8);
        // Both payments lower the customer's debt: 300 - 20 - 10 = 270.
        QCOMPARE(customer().value(QStringLiteral("欠款金额")).toDouble(), 270.0);

        // Against the sale: the return window with its lines, the journal read
        // again after the save, and the sale no longer deletable.
        select(QStringLiteral("XS10"));
        // The loop above ended on TH12 with N8 disabled, and a disabled QAction ignores trigger().
        // Opening the menu on the sale enables it first.
        spxsxxxxForm->SpeedButton2->click();
        spxsxxxxForm->PopupMenu3->hide();
        act[spthxxForm] = [this] {
            QCOMPARE(spthxxForm->OrderNo, QStringLiteral("XS10"));
            QCOMPARE(spthxxForm->CustomerNo, QStringLiteral("K1"));
            QCOMPARE(fx->dm->ADODS_tmpxsd->recordCount(), 2);
            QVERIFY(fx->dm->ADODS_tmpxsd->locate(QStringLiteral("商品编号"), QStringLiteral("P1")));
            spthxxForm->SpeedButton1->click();
            spthxxForm->BitBtn1->click();
        };
        spxsxxxxForm->N8->trigger();
        QCOMPARE(spthxxForm->result(), int(QDialog::Accepted));
        QCOMPARE(journal()->recordCount(), 9);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [备注]='对销售单XS10进行退货'")), 1LL);
        // Drops the messages of the payments and the return, so the next comparison sees only the
        // refusal of the delete.
        fx->takeMessages();
        select(QStringLiteral("XS10"));
        spxsxxxxForm->SpeedButton3->click();
        QCOMPARE(fx->takeMessages(), QStringList{kSaleHasReturns});

        // A free return from the journal refreshes it when saved.
        act[spxsForm] = [this] {
            QCOMPARE(spxsForm->CallerCode, 3);
            QCOMPARE(spxsForm->windowTitle(), QStringLiteral("商品退货信息"));
            spxsForm->CustomerNo = QStringLiteral("K1");
            spxsForm->Edit5->setText(QStringLiteral("甲公司"));
            // The line is written straight into the dataset behind the window, as if it had been
            // entered there: 1 piece at 10 gives 10, and the same 10 goes into both amount fields.
            Dataset* l = fx->dm->ADODS_tmpxsd;
            l->append();
            l->setField(QStringLiteral("序号"), 1);
            l->setField(QStringLiteral("商品编号"), QStringLiteral("P1"));
            l->setField(QStringLiteral("商品名称"), QStringLiteral("电视机"));
            l->setField(QStringLiteral("单价"), 10);
            l->setField(QStringLiteral("数量"), 1);
            l->setField(QStringLiteral("总额"), 10);
            l->post();
            spxsForm->CurrencyEdit1->setValue(10);
            spxsForm->CurrencyEdit2->setValue(10);
            spxsForm->Edit2->setText(QStringLiteral("张三"));
            spxsForm->BitBtn5->click();
        };
        spxsxxxxForm->N9->trigger();
        QCOMPARE(spxsForm->result(), int(QDialog::Accepted));
        QCOMPARE(journal()->recordCount(), 10);
    }

    // Pairs each way into or out of the journal with the one right it needs. Deletes depend on the
    // kind of document: a sale or return needs another right than a payment on account.
    void rightsOnEveryWay_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("right");
        QTest::newRow("menu") << "N21" << "商品销售详细";
        QTest::newRow("customer page") << "SpeedButton19" << "销售详细信息";
        QTest::newRow("delete a sale") << "delete XS11" << "修改产品销售";
        QTest::newRow("delete a return") << "delete TH12" << "修改产品销售";
        QTest::newRow("delete on account") << "delete RP202612130001" << "销售回款管理";
        QTest::newRow("pay the document") << "N6" << "销售回款管理";
        QTest::newRow("pay on account") << "N7" << "销售回款管理";
        QTest::newRow("return against the sale") << "N8" << "添加产品销售";
        QTest::newRow("free return") << "N9" << "添加产品销售";
    }
    void rightsOnEveryWay() {
        QFETCH(QString, way);
        QFETCH(QString, right);
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E2','李四')"));
        // Grants the operator all five rights except the one under test. A way that checked a
        // different right would pass without the expected message, so the test also shows that the
        // correct right is asked for.
        for (const char* r : {"商品销售详细", "销售详细信息", "修改产品销售", "销售回款管理", "添加产品销售"})
            fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values('李四',:r,:on)"),
                     {{QStringLiteral("r"), QString::fromUtf8(r)}, {QStringLiteral("on"), right == QString::fromUtf8(r) ? 0 : 1}});
        setCurrentOperator(QStringLiteral("李四"));
        // A customer has to be chosen, or SpeedButton19 would stop at the missing customer and not
        // at the right.
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K1")));
        const qlonglong rows = count(QStringLiteral("select count(*) from [客户销售信息]"));
        if (way == QLatin1String("N21")) {
            mainForm->N21->trigger();
        } else if (way == QLatin1String("SpeedButton19")) {
            mainForm->SpeedButton19->click();
        } else {
            // Fills the journal without opening its window, so the modal counter can still prove
            // that nothing was opened.
            spxsxxxxForm->Prepare();
            // mid(7) cuts off "delete " and leaves the number. The other ways use the sale XS10,
            // and only a name with RP in it selects a payment row.
            select(way.startsWith(QLatin1String("delete")) ? way.mid(7) : QStringLiteral("XS10"), way.contains(QLatin1String("RP")));
            if (way.startsWith(QLatin1String("delete"))) spxsxxxxForm->SpeedButton3->click();
            else if (way == QLatin1String("N6")) spxsxxxxForm->N6->trigger();
            else if (way == QLatin1String("N7")) spxsxxxxForm->N7->trigger();
            else if (way == QLatin1String("N8")) spxsxxxxForm->N8->trigger();
            else spxsxxxxForm->N9->trigger();
        }
        QCOMPARE(fx->takeMessages(), QStringList{RefusalText(right)});
        QCOMPARE(modals, 0);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息]")), rows);
    }

    void printAndExport() {
        QPointer<QWidget> preview;
        // The preview is not modal, so it does not pass through act; the hook catches the widget.
        // QPointer becomes null by itself once the preview is deleted.
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        openJournal();
        // The printout and the export both follow the kind filter, so they hold the 3 sales and
        // not all 6 rows.
        spxsxxxxForm->N2->trigger();
        spxsxxxxForm->SpeedButton4->click();
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        QCOMPARE(spxsxxxxreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
        QCOMPARE(spxsxxxxreportForm->QRLabel15->text(), QStringLiteral("记录数：3"));
        QCOMPARE(p->document()->rowCount(), 3);
        QCOMPARE(p->document()->pageLayout().orientation(), QPageLayout::Landscape);
        const QString pdf = fx->folder() + QStringLiteral("/journal.pdf");
        QVERIFY(p->document()->writePdf(pdf));
        delete p;

        const QString csv = fx->folder() + QStringLiteral("/journal.csv");
        dialogs::setFileHook([&](const QString&, const QString&, const QString&) { return csv; });
        spxsxxxxForm->SpeedButton6->click();
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count('\n'), 4);  // the titles and the three sales

        // Placed after the checks that need no external tool, so these still run where pdftotext
        // is absent.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString t = pdfText(pdf);
        // The sums cover the three printed sales: 105 + 200 + 50 = 355 receivable, 30 + 200 + 50 =
        // 280 received and 70 owed.
        for (const QString& s : {QStringLiteral("产品销售单信息"), QStringLiteral("日期：2026-11-21至2026-12-21"), QStringLiteral("记录数：3"),
                                 QStringLiteral("355"), QStringLiteral("280"), QStringLiteral("70"), QStringLiteral("首批")})
            QVERIFY2(pdfHas(t, s), qPrintable(s));
    }
};

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
