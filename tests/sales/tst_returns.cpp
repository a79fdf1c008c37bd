// Returns against a sale: staging what is not yet returned, moving lines,
// the save with its negation, stock, points and customer totals, refusals
// and a database error leaving nothing; driven through the return window
// with the clock fixed at 2026-12-21.
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "sales/returnrules.h"
#include "sales/spthxx.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

// Each test opens the return window for a seeded sale and plays the operator from inside the modal
// hook, then checks documents, lines, stock and customer. Opening stages the lines not yet
// returned in one temporary list; moving a line to the second list raises the amount due, and
// saving writes the second list as a negative document. The two lists are open only while the
// window is, so their contents have to be checked from inWindow.
class TestReturns : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Must be set before openFor, which returns only after the window is done. Lambdas that
    // capture locals by reference are fine for that reason, as long as the window is not opened
    // again after the test's locals are gone.
    std::function<void()> inWindow;  // what the operator does in the return window
    int shown = 0;

    // The lines still with the sale. The list below it holds the lines chosen for return, and a
    // line is in one or the other.
    Dataset* kept() { return fx->dm->ADODS_tmpxsd; }
    Dataset* back() { return fx->dm->ADODS_tmpxzxsd; }
    QVariantMap customer() { return fx->record(QStringLiteral("select * from [客户信息] where [客户编号]='K1'")); }
    double stock(const QString& p) {
        return fx->scalar(QStringLiteral("select [库存量] from [商品信息] where [商品编号]=:p"), {{QStringLiteral("p"), p}}).toDouble();
    }
    qlonglong count(const QString& sql) { return fx->scalar(sql).toLongLong(); }
    // Stands the sale's list on its line of this product and moves it.
    void returnLine(const QString& product) {
        QVERIFY(kept()->locate(QStringLiteral("商品编号"), product));
        spthxxForm->SpeedButton1->click();
    }
    // True means that the window was opened, not that a return was saved; a cancelled window gives
    // true as well.
    bool openFor(const QString& sale) { return spthxxForm->PrepareForSale(sale); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[消费总额],[应收金额],[实收金额],[优惠金额],[欠款金额],[客户积分]) "
                                "values('K1','甲公司',500,500,400,0,100,50)"));
        // P1 counted in stock, P2 not, P3 a special-points product.
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[库存量],[使用数量]) "
                                "values('P1','螺丝',10,1),('P2','螺母',5,0),('P3','垫片',7,1)"));
        fx->exec(QStringLiteral("insert into [商品积分] ([编号],[商品名称],[积分]) values('P3','垫片',3)"));
        // Points are on at one per 10 spent, and sales need no approval, so a return is approved
        // as it is saved.
        fx->exec(QStringLiteral("update [用户信息] set [启用积分]=1,[消费积分]=10,[销售审核]=0"));
        // A sale of 4 lines worth 100, 80 received, with a payment row of the same number.
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额],[还款金额],[审核状态],[单据类型],[备注],[本次积分],[业务员],[所属部门]) values "
            "('K1','甲公司','2026-12-10 00:00:00','XS202612100001',100,80,0,20,0,'已审核','销售单','',11,'张三','销售一部'),"
            "('K1','甲公司','2026-12-12 00:00:00','XS202612100001',0,0,0,0,10,'已审核','回款单','还款',0,'张三','')"));
        // The lines add up to the sale: 45 + 50 + 2 + 3 = 100. P1 appears at 5 and at 3, so a
        // product number does not identify a line.
        fx->exec(QStringLiteral(
            "insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[单位],[规格型号],[销售单价],[数量],[销售总额]) values "
            "('XS202612100001','P1','螺丝','个','M6',5,9,45),"
            "('XS202612100001','P2','螺母','个','M6',25,2,50),"
            "('XS202612100001','P3','垫片','片','',1,2,2),"
            "('XS202612100001','P1','螺丝','个','M6',3,1,3)"));
        // A sale day's number does not count for returns.
        fx->exec(QStringLiteral("insert into [销售单号] ([销售日期],[销售单号]) values('2026-12-21 00:00:00','XS202612210005')"));
        shown = 0;
        inWindow = [] {};
        dialogs::setModalHook([this](QDialog* d) {
            ++shown;
            // The result is set to rejected before the action runs, so it can only read as
            // accepted if the window's own save accepted it, and not because of an earlier
            // showing.
            d->setResult(QDialog::Rejected);
            if (d == spthxxForm) inWindow();
            return d->result();
        });
    }
    void cleanup() { fx.reset(); }

    void stagingAndMoving() {
        inWindow = [this] {
            QCOMPARE(kept()->recordCount(), 4);
            QCOMPARE(back()->recordCount(), 0);
            QCOMPARE(spthxxForm->OrderNo, QStringLiteral("XS202612100001"));
            QCOMPARE(spthxxForm->SalesmanName, QStringLiteral("张三"));
            QCOMPARE(spthxxForm->SalesmanDept, QStringLiteral("销售一部"));
            // The points settings are read when the window opens, so a test has to change them
            // before openFor.
            QVERIFY(spthxxForm->PointsOn);
            QCOMPARE(spthxxForm->PointsRate, 10.0);
            kept()->first();
            QCOMPARE(kept()->asInteger(QStringLiteral("序号")), 1);
            QCOMPARE(kept()->asFloat(QStringLiteral("单价")), 5.0);
            returnLine(QStringLiteral("P2"));
            // The first field is the amount due and the second the refund actually paid; a move
            // sets both to the sum of the return list.
            QCOMPARE(spthxxForm->CurrencyEdit1->value(), 50.0);
            QCOMPARE(spthxxForm->CurrencyEdit2->value(), 50.0);
            spthxxForm->CurrencyEdit2->setValue(30);
            returnLine(QStringLiteral("P3"));  // a typed refund is overwritten by the next move
            // 50 + 2 = 52, and not 30 + 2: the refund is set again from the lines, so the operator
            // has to type a different refund after the last move.
            QCOMPARE(spthxxForm->CurrencyEdit2->value(), 52.0);
            QCOMPARE(back()->recordCount(), 2);
            QCOMPARE(kept()->recordCount(), 2);
            // And back again: nothing due, both lists as before.
            back()->first();
            // Moves the current line of the return list back to the sale's list, which is why the
            // list is put on a row first.
            spthxxForm->SpeedButton2->click();
            back()->first();
            spthxxForm->SpeedButton2->click();
            QCOMPARE(spthxxForm->CurrencyEdit1->value(), 0.0);
            QCOMPARE(kept()->recordCount(), 4);
            QCOMPARE(back()->recordCount(), 0);
            spthxxForm->SpeedButton2->click();  // an empty list moves nothing
            QCOMPARE(kept()->recordCount(), 4);
            spthxxForm->BitBtn2->click();
        };
        QVERIFY(openFor(QStringLiteral("XS202612100001")));
        QCOMPARE(shown, 1);
        // Both temporary lists are closed with the window, and leaving without a save logs no
        // number and writes no document.
        QVERIFY(!kept()->active() && !back()->active());
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息]")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from [退货单号]")), 0);
    }

    // Escape or the close box with lines on the return list asks first;
    // Cancel keeps the window. With an empty return list it closes at once.
    void discardAsksFirst() {
        QStringList asked;
        // Whether the window is still visible after each try to leave it, in the order of the
        // tries over both openings.
        QList<bool> openAfter;
        bool withLine = true;
        inWindow = [&] {
            // The hook takes the place of the real modal run, so the window is not on screen by
            // itself. It has to be shown and active, or there is no focus widget to receive the
            // key.
            spthxxForm->show();
            QVERIFY(QTest::qWaitForWindowActive(spthxxForm));
            answerQuestions(dialogs::Cancel, &asked);
            if (withLine) {
                returnLine(QStringLiteral("P2"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                openAfter << spthxxForm->isVisible();
                spthxxForm->close();
                openAfter << spthxxForm->isVisible();
                answerQuestions(dialogs::Ok, &asked);
                spthxxForm->close();
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            openAfter << spthxxForm->isVisible();
            // Leaves the window hidden whatever happened above, so a failed close does not carry
            // over into the next opening.
            spthxxForm->hide();
        };
        QVERIFY(openFor(QStringLiteral("XS202612100001")));
        withLine = false;
        QVERIFY(openFor(QStringLiteral("XS202612100001")));
        // The hooks set by answerQuestions still refer to the local list of questions and have to
        // go before it does.
        clearDialogHooks();
        // Escape and close, both answered with Cancel, keep the window; close answered with OK
        // shuts it. The second opening has no lines and shuts at once, which is why only three
        // questions were asked.
        QCOMPARE(openAfter, (QList<bool>{true, true, false, false}));
        QCOMPARE(asked, QStringList(3, QStringLiteral("是否放弃未保存的内容？")));
        QCOMPARE(count(QStringLiteral("select count(*) from [退货单号]")), 0);
    }

    // Returning part of the sale, then the rest; then nothing is left.
    void twoReturnsThenNothingLeft() {
        // Puts the customer on the main page first, so that the labels checked further down can
        // show whether the save refreshed it.
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K1")));
        inWindow = [this] {
            returnLine(QStringLiteral("P2"));
            returnLine(QStringLiteral("P3"));
            QVERIFY(kept()->locate(QStringLiteral("单价"), 3.0));
            spthxxForm->SpeedButton1->click();  // the second P1 line, at 3
            // 50 + 2 + 3 = 55. The refund is then set to 40, so 15 is not paid out but taken off
            // the customer's arrears.
            QCOMPARE(spthxxForm->CurrencyEdit1->value(), 55.0);
            spthxxForm->CurrencyEdit2->setValue(40);
            spthxxForm->BitBtn1->click();
        };
        QVERIFY(openFor(QStringLiteral("XS202612100001")));
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("确定保存退货吗？")});
        QCOMPARE(spthxxForm->result(), int(QDialog::Accepted));

        const QVariantMap ret = fx->record(QStringLiteral("select * from [客户销售信息] where [销售单号]='TH202612210001'"));
        QCOMPARE(ret.value(QStringLiteral("单据类型")).toString(), QStringLiteral("退货单"));
        // The return is stored negated: due -55, refunded -40, and the difference of -15 as
        // arrears.
        QCOMPARE(ret.value(QStringLiteral("应收金额")).toDouble(), -55.0);
        QCOMPARE(ret.value(QStringLiteral("实收金额")).toDouble(), -40.0);
        QCOMPARE(ret.value(QStringLiteral("欠款金额")).toDouble(), -15.0);
        QCOMPARE(ret.value(QStringLiteral("优惠金额")).toDouble(), 0.0);
        QCOMPARE(ret.value(QStringLiteral("备注")).toString(), QStringLiteral("对销售单XS202612100001进行退货"));
        QCOMPARE(ret.value(QStringLiteral("审核状态")).toString(), QStringLiteral("已审核"));
        QCOMPARE(ret.value(QStringLiteral("销售日期")).toString(), QStringLiteral("2026-12-21 00:00:00"));
        QCOMPARE(ret.value(QStringLiteral("销售年份")).toString(), QStringLiteral("2026"));
        QCOMPARE(ret.value(QStringLiteral("所属部门")).toString(), QStringLiteral("销售一部"));
        QCOMPARE(ret.value(QStringLiteral("操作员")).toString(), QStringLiteral("超级用户"));
        // Points: base 50 + 3 = 53 → 5, special 3 × 2 = 6.
        QCOMPARE(ret.value(QStringLiteral("本次积分")).toLongLong(), -11);
        // Quantity and total are negative while the unit price stays positive, so quantity times
        // price still gives the total.
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售明细] where [销售单号]='TH202612210001' and [数量]<0 and [销售总额]<0 and [销售单价]>0")), 3);
        QCOMPARE(count(QStringLiteral("select count(*) from [退货单号] where [销售单号]='TH202612210001'")), 1);
        // One P1 comes back, 10 + 1 = 11, and two P3 make 7 + 2 = 9.
        QCOMPARE(stock(QStringLiteral("P1")), 11.0);
        QCOMPARE(stock(QStringLiteral("P2")), 5.0);  // not counted
        QCOMPARE(stock(QStringLiteral("P3")), 9.0);
        const QVariantMap c = customer();
        // The customer's totals follow the negative document: 500 - 55 = 445, 400 - 40 = 360, 100
        // - 15 = 85, and 50 - 11 = 39 points.
        QCOMPARE(c.value(QStringLiteral("消费总额")).toDouble(), 445.0);
        QCOMPARE(c.value(QStringLiteral("应收金额")).toDouble(), 445.0);
        QCOMPARE(c.value(QStringLiteral("实收金额")).toDouble(), 360.0);
        QCOMPARE(c.value(QStringLiteral("欠款金额")).toDouble(), 85.0);
        QCOMPARE(c.value(QStringLiteral("客户积分")).toLongLong(), 39);
        // The sale stays as it was; the customer page shows the return.
        QCOMPARE(fx->scalar(QStringLiteral("select [欠款金额] from [客户销售信息] where [销售单号]='XS202612100001' and [应收金额]<>0")).toDouble(), 20.0);
        QCOMPARE(mainForm->Label29->text(), QStringLiteral("￥85"));
        QCOMPARE(mainForm->Label30->text(), QStringLiteral("39"));
        QVERIFY(fx->dm->ADOQ_khxsxxmain->locate(QStringLiteral("销售单号"), QStringLiteral("TH202612210001")));

        // The second return stages only the line not yet returned (P1 at 5).
        fx->exec(QStringLiteral("update [用户信息] set [销售审核]=1,[消费积分]=0"));
        inWindow = [this] {
            QCOMPARE(kept()->recordCount(), 1);
            QCOMPARE(kept()->asFloat(QStringLiteral("单价")), 5.0);
            // The staged lines are numbered anew from 1, whatever place they had on the sale.
            QCOMPARE(kept()->asInteger(QStringLiteral("序号")), 1);
            spthxxForm->SpeedButton1->click();
            spthxxForm->BitBtn1->click();
        };
        QVERIFY(openFor(QStringLiteral("XS202612100001")));
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("确定保存退货吗？")});
        const QVariantMap second = fx->record(QStringLiteral("select * from [客户销售信息] where [销售单号]='TH202612210002'"));
        QCOMPARE(second.value(QStringLiteral("应收金额")).toDouble(), -45.0);
        // With approval switched on the return waits for it, but stock is already put back: 11 + 9
        // = 20.
        QCOMPARE(second.value(QStringLiteral("审核状态")).toString(), QStringLiteral("待审核"));
        QCOMPARE(second.value(QStringLiteral("本次积分")).toLongLong(), 0);  // a rate of 0 gives no base points
        QCOMPARE(stock(QStringLiteral("P1")), 20.0);
        QCOMPARE(customer().value(QStringLiteral("客户积分")).toLongLong(), 39);

        // Nothing left: refused before the window opens.
        shown = 0;
        QVERIFY(!openFor(QStringLiteral("XS202612100001")));
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("该销售单已全部退货！")});
    }

    // One returned line takes away one sold line, and only one of the same
    // price to the cent.
    void stagingTakesAwayOneLineOfThePrice_data() {
        QTest::addColumn<QList<double>>("sold");
        QTest::addColumn<QList<double>>("returned");
        QTest::addColumn<QList<double>>("left");
        QTest::newRow("two alike, one back") << QList<double>{10, 10} << QList<double>{10} << QList<double>{10};
        QTest::newRow("the dearer one back") << QList<double>{10, 12} << QList<double>{12} << QList<double>{10};
        QTest::newRow("a cent apart") << QList<double>{10, 10.01} << QList<double>{10.01} << QList<double>{10};
    }
    void stagingTakesAwayOneLineOfThePrice() {
        QFETCH(QList<double>, sold);
        QFETCH(QList<double>, returned);
        QFETCH(QList<double>, left);
        const QString sale = QStringLiteral("XS202612150001");
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[销售日期],[销售单号],[应收金额],[单据类型]) values "
                                "('K1','2026-12-15 00:00:00',:s,20,'销售单'),('K1','2026-12-16 00:00:00','TH202612160001',-10,'退货单')"),
                 {{QStringLiteral("s"), sale}});
        // The remark is the link between a return and its sale, so the test builds it with the
        // same function the rules use. With other wording the returned line would not be found and
        // nothing would be taken away.
        fx->exec(QStringLiteral("update [客户销售信息] set [备注]=:bz where [销售单号]='TH202612160001'"),
                 {{QStringLiteral("bz"), ReturnRemark(sale)}});
        const QString line = QStringLiteral("insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[销售单价],[数量],[销售总额]) "
                                            "values(:d,'A','甲',:p,:q,:t)");
        for (double p : sold)
            fx->exec(line, {{QStringLiteral("d"), sale}, {QStringLiteral("p"), p}, {QStringLiteral("q"), 1}, {QStringLiteral("t"), p}});
        // Returned lines are written as a save would write them, with quantity and total negative
        // and the price positive.
        for (double p : returned)
            fx->exec(line, {{QStringLiteral("d"), QStringLiteral("TH202612160001")}, {QStringLiteral("p"), p},
                            {QStringLiteral("q"), -1}, {QStringLiteral("t"), -p}});
        QList<double> prices;
        for (const SaleLine& l : LinesNotYetReturned(fx->dm, sale, QStringLiteral("K1"))) prices << l.price;
        // The whole list is compared, so this checks how many lines are left as well as which
        // price. In the last case 10.01 must take its own line away and not the one at 10.
        QCOMPARE(prices, left);
    }

    // The lines returned are P2 for 50 and P3 twice at 3 special points. A rate of 10 gives 5 + 6
    // = 11, a negative rate gives no base points and leaves 6, and with points off nothing is
    // taken.
    void pointsOffAndRateBelowZero_data() {
        QTest::addColumn<bool>("pointsOn");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qlonglong>("points");
        QTest::newRow("points off") << false << 10.0 << 0LL;
        QTest::newRow("negative rate: special points only") << true << -5.0 << 6LL;
        QTest::newRow("rate 10") << true << 10.0 << 11LL;  // 50 ÷ 10 + 3 × 2
    }
    void pointsOffAndRateBelowZero() {
        QFETCH(bool, pointsOn);
        QFETCH(double, rate);
        QFETCH(qlonglong, points);
        fx->exec(QStringLiteral("update [用户信息] set [启用积分]=:on,[消费积分]=:r"), {{QStringLiteral("on"), pointsOn}, {QStringLiteral("r"), rate}});
        inWindow = [this] {
            returnLine(QStringLiteral("P3"));
            returnLine(QStringLiteral("P2"));
            spthxxForm->BitBtn1->click();
        };
        QVERIFY(openFor(QStringLiteral("XS202612100001")));
        QCOMPARE(fx->scalar(QStringLiteral("select [本次积分] from [客户销售信息] where [销售单号]='TH202612210001'")).toLongLong(), -points);
        // The customer starts with 50 points, and what the document carries must be exactly what
        // the customer loses, for example 50 - 11 = 39.
        QCOMPARE(customer().value(QStringLiteral("客户积分")).toLongLong(), 50 - points);
    }

    void refusals() {
        // No lines, a zero amount due, the question cancelled: nothing written, the window open.
        fx->exec(QStringLiteral("update [客户销售明细] set [销售总额]=0 where [商品编号]='P3'"));
        QStringList texts;
        answerQuestions(dialogs::Cancel, &texts);
        // Three saves in a row reach one refusal each: no lines, then a due amount of 0, then the
        // question answered with Cancel. Each needs the window to have stayed open after the one
        // before.
        inWindow = [&] {
            spthxxForm->BitBtn1->click();
            returnLine(QStringLiteral("P3"));
            spthxxForm->BitBtn1->click();
            returnLine(QStringLiteral("P2"));
            spthxxForm->BitBtn1->click();
            QVERIFY(spthxxForm->result() != QDialog::Accepted);
        };
        QVERIFY(openFor(QStringLiteral("XS202612100001")));
        QCOMPARE(texts, (QStringList{QStringLiteral("请您添加退货商品！"), QStringLiteral("应退金额不能为0！"), QStringLiteral("确定保存退货吗？")}));
        QCOMPARE(count(QStringLiteral("select count(*) from [退货单号]")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [单据类型]='退货单'")), 0);
        texts.clear();

        // Not a sale, or no such document: nothing opens.
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[销售日期],[销售单号],[应收金额],[单据类型]) values('K1','2026-12-11 00:00:00','TH202612110001',-5,'退货单')"));
        shown = 0;
        QVERIFY(!openFor(QStringLiteral("TH202612110001")));
        QVERIFY(!openFor(QStringLiteral("XS209901010001")));
        QCOMPARE(shown, 0);

        // The right, checked by the opening itself.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E2','李四')"));
        setCurrentOperator(QStringLiteral("李四"));
        QVERIFY(!openFor(QStringLiteral("XS202612100001")));
        // The texts were cleared before the two refusals above, so this single entry also shows
        // that those gave no message.
        QCOMPARE(texts, QStringList{QStringLiteral("对不起，您无权进行添加产品销售操作！")});
        QCOMPARE(shown, 0);
    }

    void errorMidwayLeavesNothing() {
        // The return is built by hand and saved through the rule, with the customer update made to
        // fail. Number, lines, document and stock must all be as before, which holds only if they
        // are written as one transaction.
        fx->failWrites(QStringLiteral("update"), QStringLiteral("客户信息"));
        SaleReturn r;
        r.orderNo = QStringLiteral("XS202612100001");
        r.customerNo = QStringLiteral("K1");
        r.dateText = QStringLiteral("2026-12-21");
        // The value of the one line kept below, the first of the sale: 9 of P1 at 5.
        r.refundDue = r.refunded = 45;
        r.lines = LinesNotYetReturned(fx->dm, r.orderNo, r.customerNo);
        r.lines.resize(1);
        QVERIFY_THROWS_EXCEPTION(DbError, SaveSaleReturn(fx->dm, r));
        QCOMPARE(count(QStringLiteral("select count(*) from [退货单号]")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售明细] where [销售单号] like 'TH%'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [单据类型]='退货单'")), 0);
        QCOMPARE(stock(QStringLiteral("P1")), 10.0);
    }
};

QTEST_MAIN(TestReturns)
#include "tst_returns.moc"
