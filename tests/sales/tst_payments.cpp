// Payments: the payment dialog and its save in both kinds, payment
// management with its lists, deletes and reports, driven through their
// controls with the clock fixed at 2026-12-21.
#include "core/mainform.h"
#include "customers/khzlgl.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "sales/khqkxxreport.h"
#include "sales/paymentrules.h"
#include "sales/xshk.h"
#include "sales/xshkgl.h"
#include "sales/xshkreport.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

// Each slot gets its own database and windows from init, then works the forms as an operator would
// and reads the result back from the tables. Control runs through nested dialogs: a click on the
// management window opens the payment dialog, and the action stored for that form in act plays the
// operator inside it. So an action has to be stored before the click that opens its dialog. The
// lists checked are the data module's own datasets, the same ones the window works on, so a row
// chosen by a test is the row the window acts on.
class TestPayments : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Maps a form to what is done while it is shown. Entries stay until replaced, erased or
    // cleared by init, so a test that opens the same form twice for different purposes must store
    // a new action in between.
    ModalActions act;
    int modals = 0;

    Dataset* summary() { return fx->dm->ADOQ_xshklb; }
    Dataset* detail() { return fx->dm->ADOQ_xshkmx; }
    Dataset* arrears() { return fx->dm->ADOQ_khqklb; }
    double num(const QString& sql) { return fx->scalar(sql).toDouble(); }
    qlonglong count(const QString& sql) { return fx->scalar(sql).toLongLong(); }
    // Reads the record again on each call, so a check after a save or delete sees the stored
    // totals and not a copy taken earlier.
    QVariantMap customer() { return fx->record(QStringLiteral("select * from [客户信息] where [客户编号]='K1'")); }
    QVariantMap document(const QString& no) {
        // A payment against a document is stored under the document's own number with a receivable
        // of 0. The <>0 condition therefore picks the sale itself; without it the query could
        // return one of its payments.
        return fx->record(QStringLiteral("select * from [客户销售信息] where [销售单号]=:n and [应收金额]<>0"), {{QStringLiteral("n"), no}});
    }
    void openManagement() {
        // The empty action lets the window open and return at once. The tests then go on using its
        // controls and lists after the call.
        act[xshkglForm] = [] {};
        mainForm->N12Click();
        act.erase(xshkglForm);
        QCOMPARE(modals, 1);
        // Set back to zero so that later counts cover only the dialogs a test opens itself, not
        // the management window.
        modals = 0;
    }
    // Stands the detail list on the row of this number and kind.
    void selectDetail(const QString& number, bool payment, int nth = 0) {
        for (int r = 0; r < detail()->recordCount(); ++r) {
            detail()->moveTo(r);
            // The decrement stands last in the && chain, so it runs only for a row that already
            // matches. With nth = 1 the first match compares 1 with 0 and is passed over, and the
            // second compares 0 with 0 and is taken.
            if (detail()->asString(QStringLiteral("销售单号")) == number && (detail()->asFloat(QStringLiteral("应收金额")) == 0) == payment &&
                nth-- == 0) {
                // Moving the dataset alone is not a click. The handler is called as the grid would
                // call it, so that the buttons are set for the new row before the test uses them.
                xshkglForm->DBGrid2CellClick();
                return;
            }
        }
        // QFAIL returns from this helper only. The test is marked as failed, but its remaining
        // lines still run on whatever row the list stands on.
        QFAIL("no such detail row");
    }
    // The payment dialog answered with this amount (and date) and saved.
    void payWith(double amount, const QString& date = QString(), const QString& memo = QString()) {
        // Captures by value, because the action runs later, when the dialog opens and the
        // arguments of payWith are long gone. An empty date leaves the one the dialog chose
        // itself.
        act[xshkForm] = [=] {
            if (!date.isEmpty()) xshkForm->DateEdit1->setText(date);
            xshkForm->CurrencyEdit1->setValue(amount);
            xshkForm->Memo1->setPlainText(memo);
            xshkForm->BitBtn1->click();
        };
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        // The totals of K1 agree with its two documents below: receivable 100 + 200 = 300,
        // received 40 + 200 = 240, arrears 60 + 0 = 60, points 10 + 20 = 30. Change one and the
        // other must follow. The second customer carries a quote in both number and name, so SQL
        // text built without escaping would break on it.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[类型],[业务员],[电话],[消费总额],[应收金额],[实收金额],[优惠金额],[欠款金额],[客户积分]) values "
                                "('K1','甲公司','批发','张三','123',300,300,240,0,60,30),('K''2','乙''公司','零售','李四','',50,50,50,0,0,5)"));
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额],[还款金额],[审核状态],[单据类型],[备注],[本次积分]) values "
            "('K1','甲公司','2026-12-10 00:00:00','XS202612100001',100,40,0,60,0,'已审核','销售单','',10),"
            "('K1','甲公司','2026-12-11 00:00:00','XS202612110001',200,200,0,0,0,'已审核','销售单','',20),"
            "('K''2','乙''公司','2026-12-12 00:00:00','XS202612120001',50,50,0,0,0,'已审核','销售单','',5)"));
        modals = 0;
        act.clear();
        // Hands over the addresses of both members, so actions stored afterwards are still found.
        // Both are reset first, so that nothing left by the previous test runs here.
        actInModals(&act, &modals);
    }
    void cleanup() { fx.reset(); }

    void opening() {
        openManagement();
        // The period starts one month before the fixed day and ends on it, which takes in all
        // three seeded documents.
        QCOMPARE(xshkglForm->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(xshkglForm->DateEdit4->text(), QStringLiteral("2026-12-21"));
        QCOMPARE(summary()->recordCount(), 2);
        // Compared with whatever customer the summary stands on, so the check does not depend on
        // the order of the list.
        QCOMPARE(xshkglForm->Label1->text(), QStringLiteral("[") + summary()->asString(QStringLiteral("客户名称")) + QStringLiteral("]销售单信息"));
        // Only K1 is listed, with arrears of 60; the other customer has paid its 50 in full.
        QCOMPARE(arrears()->recordCount(), 1);
        QCOMPARE(xshkglForm->PageControl1->currentIndex(), 0);

        // The pay and delete buttons follow the detail row's kind.
        summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1"));
        // Choosing a customer loads that customer's documents into the detail list, so this has to
        // come before any selectDetail.
        xshkglForm->DBGrid1CellClick();
        QCOMPARE(xshkglForm->Label1->text(), QStringLiteral("[甲公司]销售单信息"));
        QCOMPARE(detail()->recordCount(), 2);
        selectDetail(QStringLiteral("XS202612100001"), false);
        QCOMPARE(xshkglForm->BitBtn2->text(), QStringLiteral("为XS202612100001还款"));
        QVERIFY(xshkglForm->BitBtn2->isEnabled());
        QVERIFY(!xshkglForm->BitBtn3->isEnabled());
        selectDetail(QStringLiteral("XS202612110001"), false);  // paid in full
        QVERIFY(!xshkglForm->BitBtn2->isEnabled());

        // A search over names matching nobody; an empty period.
        xshkglForm->Edit1->setText(QStringLiteral("丙"));
        xshkglForm->SpeedButton13->click();
        QCOMPARE(summary()->recordCount(), 0);
        QCOMPARE(xshkglForm->Label1->text(), QStringLiteral("销售单信息"));
        // With no summary row the detail query is given a number that neither seeded customer has.
        // The list then comes up empty instead of keeping the documents of the customer shown
        // before.
        QCOMPARE(detail()->param(QStringLiteral("khbh")).toString(), QStringLiteral("XXXYYYZZZ"));
        // The handler is called directly, so it runs whether or not the button is enabled. Without
        // a customer it must open no payment dialog.
        xshkglForm->BitBtn1Click();
        QCOMPARE(modals, 0);
        // The quote is part of the search text and must be matched as a plain character; it finds
        // the one customer whose name holds it.
        xshkglForm->Edit1->setText(QStringLiteral("乙'"));
        xshkglForm->SpeedButton13->click();
        QCOMPARE(summary()->recordCount(), 1);
        // Closing the window through its button must close all three lists and take the filter off
        // the summary, so that the next opening does not start with the old search.
        xshkglForm->SpeedButton12->click();
        QVERIFY(!summary()->active() && !detail()->active() && !arrears()->active());
        QVERIFY(!summary()->filtered());
    }

    // The arrears to pay are 60. So 25.5 leaves 34.5, 80 leaves the customer 20 in credit, and -10
    // raises the debt to 70. Amounts above the arrears and below zero are accepted; zero is the
    // one refused, in dialogRules.
    void paymentKinds_data() {
        QTest::addColumn<bool>("onAccount");
        QTest::addColumn<double>("amount");
        QTest::newRow("against the document") << false << 25.5;
        QTest::newRow("more than the arrears") << false << 80.0;
        QTest::newRow("negative") << false << -10.0;
        QTest::newRow("on account") << true << 30.0;
    }
    void paymentKinds() {
        QFETCH(bool, onAccount);
        QFETCH(double, amount);
        // A number already logged for the day makes the next payment on account RP202612210004. A
        // payment against a document must leave this log alone.
        fx->exec(QStringLiteral("insert into [还款单号] ([销售日期],[销售单号]) values('2026-12-21 00:00:00','RP202612210003')"));
        openManagement();
        summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1"));
        xshkglForm->DBGrid1CellClick();
        // The blanks around the memo are there to be trimmed: the remark checked below ends in "元.
        // 现金", with one space that belongs to the fixed text.
        payWith(amount, QString(), onAccount ? QString() : QStringLiteral(" 现金 "));
        if (onAccount) {
            xshkglForm->BitBtn1->click();
        } else {
            selectDetail(QStringLiteral("XS202612100001"), false);
            xshkglForm->BitBtn2->click();
        }
        QCOMPARE(modals, 1);
        QVERIFY(fx->takeMessages().isEmpty());
        QCOMPARE(xshkForm->PaymentMode, onAccount ? 2 : 1);

        const QString number = onAccount ? QStringLiteral("RP202612210004") : QStringLiteral("XS202612100001");
        // In mode 1 the sale and its payment share one number, and the receivable of 0 is what
        // singles out the payment.
        const QVariantMap row = fx->record(QStringLiteral("select * from [客户销售信息] where [销售单号]=:n and [应收金额]=0"), {{QStringLiteral("n"), number}});
        QCOMPARE(row.value(QStringLiteral("单据类型")).toString(), QStringLiteral("回款单"));
        QCOMPARE(row.value(QStringLiteral("审核状态")).toString(), QStringLiteral("已审核"));
        // The amount goes into one of two columns by kind: 还款金额 for a payment against a document,
        // 实收金额 for one on account. The other column stays 0.
        QCOMPARE(row.value(QStringLiteral("还款金额")).toDouble(), onAccount ? 0.0 : amount);
        QCOMPARE(row.value(QStringLiteral("实收金额")).toDouble(), onAccount ? amount : 0.0);
        QCOMPARE(row.value(QStringLiteral("销售日期")).toString(), QStringLiteral("2026-12-21 00:00:00"));
        QCOMPARE(row.value(QStringLiteral("销售月份")).toString(), QStringLiteral("2026-12"));
        QCOMPARE(row.value(QStringLiteral("操作员")).toString(), QStringLiteral("超级用户"));
        // With 25.5 the remark reads 销售单XS202612100001还款25.5元. 现金. A payment on account with an
        // empty memo gets the fixed text alone.
        QCOMPARE(row.value(QStringLiteral("备注")).toString(),
                 onAccount ? QStringLiteral("客户还款.")
                           : QStringLiteral("销售单XS202612100001还款") + QString::number(amount) + QStringLiteral("元. 现金"));
        const QVariantMap doc = document(QStringLiteral("XS202612100001"));
        // A payment against the document moves the sale row too: 25.5 gives 65.5 received and 34.5
        // owed. A payment on account leaves the sale at 40 and 60.
        QCOMPARE(doc.value(QStringLiteral("实收金额")).toDouble(), onAccount ? 40.0 : 40 + amount);
        QCOMPARE(doc.value(QStringLiteral("欠款金额")).toDouble(), onAccount ? 60.0 : 60 - amount);
        // The customer's totals move in both kinds, for example to 265.5 received and 34.5 owed.
        // The total spent stays at 300, since a payment is not a sale.
        QCOMPARE(customer().value(QStringLiteral("实收金额")).toDouble(), 240 + amount);
        QCOMPARE(customer().value(QStringLiteral("欠款金额")).toDouble(), 60 - amount);
        QCOMPARE(customer().value(QStringLiteral("消费总额")).toDouble(), 300.0);
        // The seeded number is 1; only the payment on account logs another.
        QCOMPARE(count(QStringLiteral("select count(*) from [还款单号]")), onAccount ? 2 : 1);
        // The lists show the payment at once.
        QCOMPARE(arrears()->recordCount(), (!onAccount && amount >= 60) ? 1 - (amount == 60) : 1);
    }

    void dialogRules() {
        openManagement();
        summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1"));
        // Mode 2 follows the date; a day without numbers starts at 0001.
        fx->exec(QStringLiteral("insert into [还款单号] ([销售日期],[销售单号]) values('2026-12-01 00:00:00','RP202612010007')"));
        // Numbers run per day. Today has none logged and starts at 0001, while 2026-12-01 has 0007
        // and so continues with 0008 as soon as the date is changed.
        act[xshkForm] = [] {
            QCOMPARE(xshkForm->Edit1->text(), QStringLiteral("RP202612210001"));
            xshkForm->DateEdit1->setText(QStringLiteral("2026-12-01"));
            QCOMPARE(xshkForm->Edit1->text(), QStringLiteral("RP202612010008"));
            xshkForm->CurrencyEdit1->setValue(0);
            xshkForm->BitBtn1->click();  // refused, stays open
            QVERIFY(xshkForm->result() != QDialog::Accepted);
            xshkForm->BitBtn2->click();
        };
        xshkglForm->BitBtn1->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("回款金额不能为零！")});
        // The number shown in the dialog is only a proposal. It is logged with the save, so a
        // refused and cancelled payment leaves just the seeded one.
        QCOMPARE(count(QStringLiteral("select count(*) from [还款单号]")), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息]")), 3);

        // Mode 1 keeps the document's number whatever the date.
        xshkglForm->DBGrid1CellClick();
        selectDetail(QStringLiteral("XS202612100001"), false);
        act[xshkForm] = [] {
            // Mode 1 opens with the document's arrears already entered as the amount, 60 here.
            QCOMPARE(xshkForm->Label8->text(), QStringLiteral("￥60"));
            QCOMPARE(xshkForm->CurrencyEdit1->value(), 60.0);
            xshkForm->DateEdit1->setText(QStringLiteral("2026-12-01"));
            QCOMPARE(xshkForm->Edit1->text(), QStringLiteral("XS202612100001"));
        };
        xshkglForm->BitBtn2->click();
        // One dialog for each mode; the refused zero amount did not open a second one.
        QCOMPARE(modals, 2);
    }

    void staleOpenerAndFailure() {
        openManagement();
        summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1"));
        xshkglForm->DBGrid1CellClick();
        selectDetail(QStringLiteral("XS202612100001"), false);
        // Another payment lands after the list was read: both count.
        act[xshkForm] = [this] {
            Payment other;
            other.againstDocument = true;
            other.customerNo = QStringLiteral("K1");
            other.documentNo = QStringLiteral("XS202612100001");
            other.dateText = QStringLiteral("2026-12-21");
            other.amount = 10;
            // Saved through the rule itself while the dialog is still open, so what the dialog
            // read at opening, arrears of 60, is out of date by the time it saves.
            QVERIFY(SavePayment(fx->dm, other).saved);
            xshkForm->CurrencyEdit1->setValue(20);
            xshkForm->BitBtn1->click();
        };
        xshkglForm->BitBtn2->click();
        // 60 - 10 - 20 = 30. A save that worked from the figures read at opening would give 40 and
        // lose the other payment.
        QCOMPARE(document(QStringLiteral("XS202612100001")).value(QStringLiteral("欠款金额")).toDouble(), 30.0);
        QCOMPARE(customer().value(QStringLiteral("欠款金额")).toDouble(), 30.0);

        // A failing customer update leaves nothing written, the dialog open.
        fx->failWrites(QStringLiteral("update"), QStringLiteral("客户信息"));
        Payment p;
        p.customerNo = QStringLiteral("K1");
        p.dateText = QStringLiteral("2026-12-21");
        p.amount = 5;
        QVERIFY_THROWS_EXCEPTION(DbError, SavePayment(fx->dm, p));
        p.dateText = QStringLiteral("2026-13-01");
        QVERIFY_THROWS_EXCEPTION(DbError, SavePayment(fx->dm, p));
        // Both payments saved above were against a document and logged no number, so a count of 0
        // shows that the failed saves left none behind. The 5 rows are the 3 seeded ones and those
        // 2 payments.
        QCOMPARE(count(QStringLiteral("select count(*) from [还款单号]")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息]")), 5);
    }

    void deletes() {
        openManagement();
        summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1"));
        xshkglForm->DBGrid1CellClick();
        // Two identical payments against the document and one on account.
        for (int i = 0; i < 2; ++i) {
            selectDetail(QStringLiteral("XS202612100001"), false);
            payWith(15);
            xshkglForm->BitBtn2->click();
            // The save reads the lists again, so the customer is chosen and the details loaded
            // afresh before the next payment is picked.
            summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1"));
            xshkglForm->DBGrid1CellClick();
        }
        payWith(50);
        xshkglForm->BitBtn1->click();
        summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1"));
        xshkglForm->DBGrid1CellClick();
        // Two sales, two payments of 15 and one of 50 on account. The customer's arrears are 60 -
        // 30 - 50 = -20.
        QCOMPARE(detail()->recordCount(), 5);
        QCOMPARE(customer().value(QStringLiteral("欠款金额")).toDouble(), -20.0);

        // A sale is never deleted here.
        selectDetail(QStringLiteral("XS202612100001"), false);
        // Called directly because the button is disabled on a sale row; the handler has to refuse
        // by itself.
        xshkglForm->BitBtn3Click();
        QCOMPARE(detail()->recordCount(), 5);

        QStringList asked;
        // This hook refers to the local list asked. It is replaced further down by one that
        // captures nothing, so no reference to the list outlives the test.
        dialogs::setMessageHook([&](const QString& t, dialogs::Icon, dialogs::Buttons b) {
            asked << t;
            return b == dialogs::Buttons::OkCancel ? int(dialogs::Cancel) : int(dialogs::Ok);
        });
        selectDetail(QStringLiteral("XS202612100001"), true);
        xshkglForm->BitBtn3->click();
        QCOMPARE(asked, QStringList{QStringLiteral("确定删除还款吗？")});
        QCOMPARE(detail()->recordCount(), 5);
        dialogs::setMessageHook([](const QString&, dialogs::Icon, dialogs::Buttons) { return int(dialogs::Ok); });

        // Takes the second of the two identical payments. The delete must remove this one row and
        // not both rows that share number, amount and date.
        selectDetail(QStringLiteral("XS202612100001"), true, 1);
        QVERIFY(xshkglForm->BitBtn3->isEnabled());
        xshkglForm->BitBtn3->click();
        QCOMPARE(count(QStringLiteral("select count(*) from [客户销售信息] where [销售单号]='XS202612100001' and [应收金额]=0")), 1);
        // One payment of 15 is taken back: the document goes from 30 to 45, the customer from -20
        // to -5.
        QCOMPARE(document(QStringLiteral("XS202612100001")).value(QStringLiteral("欠款金额")).toDouble(), 45.0);
        QCOMPARE(customer().value(QStringLiteral("欠款金额")).toDouble(), -5.0);
        // The summary is read again with its customer kept.
        QCOMPARE(summary()->asString(QStringLiteral("客户编号")), QStringLiteral("K1"));
        // The summary gives what the documents still owe, 45 + 0. The customer record stands at -5
        // because the 50 on account counts there and not on any document.
        QCOMPARE(summary()->asFloat(QStringLiteral("欠款金额")), 45.0);
        QCOMPARE(detail()->recordCount(), 4);

        const QString rp = fx->scalar(QStringLiteral("select [销售单号] from [客户销售信息] where [销售单号] like 'RP%'")).toString();
        selectDetail(rp, true);
        xshkglForm->BitBtn3->click();
        // Received is 240 + 15 = 255 once the 50 on account is taken back, and the arrears are 60
        // - 15 = 45. The document did not take part in that payment and stays at 45.
        QCOMPARE(customer().value(QStringLiteral("实收金额")).toDouble(), 255.0);
        QCOMPARE(customer().value(QStringLiteral("欠款金额")).toDouble(), 45.0);
        QCOMPARE(document(QStringLiteral("XS202612100001")).value(QStringLiteral("欠款金额")).toDouble(), 45.0);
        QCOMPARE(count(QStringLiteral("select count(*) from [还款单号]")), 1);  // the number stays logged
        QCOMPARE(arrears()->recordCount(), 1);
    }

    // The rule itself refuses a sale or a return row, whoever calls it.
    void deleteRefusesDocumentRows() {
        // A return carries a negative receivable, so it is neither a sale nor a payment by sign
        // alone. It must be refused like the sales because its receivable is not 0.
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额],[还款金额],[审核状态],[单据类型],[备注],[本次积分]) values "
            "('K1','甲公司','2026-12-13 00:00:00','TH202612130001',-30,-30,0,0,0,'已审核','退货单','对销售单XS202612110001进行退货',-3)"));
        // Puts the figures of all documents and both customers into one sorted string, so a single
        // comparison shows a change in any row, even one the test did not expect.
        const auto state = [this] {
            return fx->scalar(QStringLiteral("select group_concat(v,';') from (select [销售单号]||'/'||[应收金额]||'/'||[实收金额]||'/'||"
                                             "[欠款金额]||'/'||[还款金额] as v from [客户销售信息] union all select [客户编号]||'/'||"
                                             "[实收金额]||'/'||[欠款金额] from [客户信息] order by 1)"))
                .toString();
        };
        const QString before = state();
        openManagement();
        QVERIFY(summary()->locate(QStringLiteral("客户编号"), QStringLiteral("K1")));
        xshkglForm->DBGrid1CellClick();
        QCOMPARE(detail()->recordCount(), 3);
        for (int r = 0; r < 3; ++r) {
            detail()->moveTo(r);
            // Read before the delete is tried, so that a failure message can still name the row.
            const QString number = detail()->asString(QStringLiteral("销售单号"));
            QVERIFY2(!DeletePayment(fx->dm, detail()), qPrintable(number));
            QCOMPARE(state(), before);
        }
        QCOMPARE(detail()->recordCount(), 3);
    }

    void customerListButton() {
        // The customer list is a second way into the same management window and must load the same
        // two customers.
        QVERIFY(khzlglForm->SpeedButton7->isEnabled());
        act[xshkglForm] = [] {};
        khzlglForm->SpeedButton7->click();
        QCOMPARE(modals, 1);
        QCOMPARE(summary()->recordCount(), 2);
    }

    void rightRefused() {
        // The new employee is given no rights. Both ways in must refuse with their message before
        // any window opens, hence the count of 0.
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E2','李四')"));
        setCurrentOperator(QStringLiteral("李四"));
        mainForm->N12Click();
        khzlglForm->SpeedButton7->click();
        QCOMPARE(fx->takeMessages(), (QStringList{QStringLiteral("对不起，您无权进行销售回款管理！"),
                                                  QStringLiteral("对不起，您无权进行销售回款管理！")}));
        QCOMPARE(modals, 0);
    }

    void reports() {
        // A QPointer turns null when the preview is deleted. If the second report opened nothing,
        // the check after it would fail and not find the old preview.
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        openManagement();
        xshkglForm->SpeedButton11->click();
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        QCOMPARE(xshkreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-21  "));
        QCOMPARE(xshkreportForm->QRLabel3->text(), QStringLiteral("记录数：2"));
        QCOMPARE(p->document()->rowCount(), 2);
        const QString pdf1 = fx->folder() + QStringLiteral("/payments.pdf");
        QVERIFY(p->document()->writePdf(pdf1));
        delete p;
        xshkglForm->SpeedButton3->click();
        p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        QCOMPARE(khqkxxreportForm->QRLabel3->text(), QStringLiteral("记录数：1"));
        const QString pdf2 = fx->folder() + QStringLiteral("/arrears.pdf");
        QVERIFY(p->document()->writePdf(pdf2));
        delete p;
        // The skip comes late on purpose of order: labels, row counts and the writing of both PDF
        // files are checked even where pdftotext is not installed.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString t1 = pdfText(pdf1);
        // The totals over both customers: receivable 300 + 50 = 350, received 240 + 50 = 290.
        for (const QString& s : {QStringLiteral("销售回款信息"), QStringLiteral("记录数：2"), QStringLiteral("350"), QStringLiteral("290")})
            QVERIFY2(pdfHas(t1, s), qPrintable(s));
        const QString t2 = pdfText(pdf2);
        for (const QString& s : {QStringLiteral("客户欠款信息"), QStringLiteral("记录数：1"), QStringLiteral("甲公司"), QStringLiteral("100")})
            QVERIFY2(pdfHas(t2, s), qPrintable(s));
    }
};

QTEST_MAIN(TestPayments)
#include "tst_payments.moc"
