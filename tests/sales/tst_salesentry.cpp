// The sales editor with its picker, line dialog, shortfall choice and
// arrears reminder, driven through their controls: new sales, edits, free
// returns, cancelled saves, refused rights and the printed document.
#include "care/qktx.h"
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "customers/khxx.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "sales/cecl.h"
#include "sales/salessave.h"
#include "sales/spxs.h"
#include "sales/spxsreport.h"
#include "sales/spxsxx.h"
#include "sales/spxsxxs.h"
#include "sales/spxx.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

// Drives the sales editor and the windows it opens by queuing an action per window in act and then
// opening the editor. The modal hook runs the action in place of a user, so a click inside one
// action that opens another window enters the hook again, and the actions nest as the windows
// would. A test therefore fills act before the call that opens the first window, and checks the
// stored tables once that call returns. The fixture, the windows and both hook records are set up
// afresh before a test runs. QCOMPARE and QVERIFY inside an action leave that action alone, so the
// test function itself carries on after such a failure.
class TestSalesEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // What each modal window does when it is shown; a window without an
    // entry is rejected. The hook returns the window's own result.
    std::map<QDialog*, std::function<void()>> act;
    // Object names in the order the windows were shown, nested ones included. Tests use it to
    // prove that a window did not open, which a result code alone could not show.
    QStringList shownModals;

    // The working lines of the document being edited. The editor and the line dialog share this
    // table, so tests read it to see what a dialog wrote back.
    Dataset* lines() { return fx->dm->ADODS_tmpxsd; }
    // The table name is pasted into the SQL text between brackets, so pass plain literal names.
    qlonglong count(const QString& table) {
        return fx->scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toLongLong();
    }
    // A NULL or a text that is no number also comes back as 0, so an expected 0 here cannot tell
    // an empty value from a real zero.
    double num(const QString& sql) { return fx->scalar(sql).toDouble(); }
    // Puts a line into the document without going through the picker and the line dialog. The name
    // is the same whatever the product number, so tests using P2 must not check the name.
    void addLine(const QString& product, double price, double qty) {
        // Counted before append, so the first line gets 1 and the next one 2.
        const int serial = lines()->recordCount() + 1;
        lines()->append();
        lines()->setField(QStringLiteral("序号"), serial);
        lines()->setField(QStringLiteral("商品编号"), product);
        lines()->setField(QStringLiteral("商品名称"), QStringLiteral("电视机"));
        lines()->setField(QStringLiteral("单价"), price);
        lines()->setField(QStringLiteral("数量"), qty);
        lines()->setField(QStringLiteral("总额"), price * qty);
        lines()->post();
        // The row went straight into the table, so the amount due is raised here by hand. P1 at 50
        // × 2 raises it by 100; without this the total would not match the lines.
        spxsForm->CurrencyEdit1->setValue(spxsForm->CurrencyEdit1->value() + price * qty);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. The windows
    // need the fixture, and the tests need the rows below, so the order matters.
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        // Both customers start with zero in their sums, so a later check can read a stored total
        // as the effect of the test's own documents.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[消费总额],[应收金额],[实收金额],[优惠金额],[欠款金额],[客户积分]) "
                                "values('K1','甲公司',0,0,0,0,0,0),('K2','乙商行',0,0,0,0,0,0)"));
        // The two products differ in 使用数量: P1 has 1 and the line dialog shows its stock of 10,
        // while P2 has 0 and the dialog says that no stock is used.
        fx->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[库存量],[使用数量],[预设单价],[拼音简码]) "
                                "values('P1','电视机',10,1,20,'DSJ'),('P2','学生桌',5,0,30,'XSZ')"));
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名],[所属部门]) values('E1','张三','销售部')"));
        // With 10 here a sale of 40 earns 4 points, which newSaleThroughTheWindows checks.
        fx->exec(QStringLiteral("update [用户信息] set [启用积分]=1,[消费积分]=10"));
        // Entries left from the previous test hold references to its finished local variables and
        // are keyed by windows of its fixture, so they must go before a window is shown.
        act.clear();
        shownModals.clear();
        // The result is set to Rejected before the action runs, because the same window object is
        // shown again and could still carry its last result. It is read after the action, so a
        // button that accepts the dialog decides what the caller sees.
        dialogs::setModalHook([this](QDialog* d) {
            shownModals << d->objectName();
            d->setResult(QDialog::Rejected);
            auto it = act.find(d);
            if (it != act.end()) it->second();
            return d->result();
        });
    }
    // Also runs after a failed test, so the next one never meets a leftover fixture.
    void cleanup() { fx.reset(); }

    // One sale from the customer page to the stored document. The click on SpeedButton17 near the
    // end starts it: editor, picker with the line dialog inside it, salesman list, shortfall
    // choice, then the reminder. The local variables are captured by reference, which holds
    // because the whole chain finishes within that click.
    void newSaleThroughTheWindows() {
        QString memo;
        act[spxsForm] = [&] {
            QCOMPARE(spxsForm->Label6->text(), QStringLiteral("XS202612210001"));
            QCOMPARE(spxsForm->Edit5->text(), QStringLiteral("甲公司"));
            // The hook does not show the window, so isVisible is false for its children anyway.
            // isVisibleTo is the half that tells whether the button would appear together with the
            // window.
            QVERIFY(!spxsForm->SpeedButton2->isVisible() && !spxsForm->SpeedButton2->isVisibleTo(spxsForm));
            QVERIFY(spxsForm->Edit3->isEnabled());
            spxsForm->BitBtn1->click();  // the picker
            // The picker ended at 40, which becomes the amount due, and the amount paid follows it
            // until the user types another one.
            QCOMPARE(spxsForm->CurrencyEdit1->value(), 40.0);
            QCOMPARE(spxsForm->CurrencyEdit2->value(), 40.0);
            QCOMPARE(lines()->recordCount(), 1);
            spxsForm->SpeedButton1->click();  // the salesman
            QCOMPARE(spxsForm->Edit2->text(), QStringLiteral("张三"));
            QCOMPARE(spxsForm->SalesmanDept, QStringLiteral("销售部"));
            // Paying 30 of 40 leaves 10 open, and that is what makes the save ask through
            // ceclForm.
            spxsForm->CurrencyEdit2->setValue(30);
            spxsForm->BitBtn5->click();
        };
        // The running total goes 40, then 60 with the second pick, 20 once the first is removed,
        // and 40 again when the remaining one is changed to 2 × 20.
        act[spxsxxForm] = [&] {
            spxsxxForm->BitBtn3->click();  // nothing picked yet
            QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("请点击选择销售商品！")});
            spxsxxForm->Edit1->setText(QStringLiteral("dsj"));  // the short code, both lists
            QCOMPARE(fx->dm->ADODS_spqd->recordCount(), 1);
            QCOMPARE(fx->dm->ADODS_splb->recordCount(), 1);
            spxsxxForm->DBGrid1CellClick();
            QCOMPARE(spxsxxForm->PickedProductNo, QStringLiteral("P1"));
            spxsxxForm->BitBtn3->click();  // staged at 2 × 20
            spxsxxForm->BitBtn3->click();  // and once more at 1 × 20
            QCOMPARE(spxsxxForm->PickedTotal, 60.0);
            Dataset* picks = fx->dm->ADODS_tmpxzxsd;
            // Removal works on the current row, so the cursor is moved to the 2 × 20 pick first.
            // The row that stays had number 2 and must become 1.
            picks->first();
            spxsxxForm->BitBtn4->click();  // the first pick goes, the other is renumbered
            QCOMPARE(picks->recordCount(), 1);
            QCOMPARE(picks->asInteger(QStringLiteral("序号")), 1LL);
            QCOMPARE(spxsxxForm->PickedTotal, 20.0);
            spxsxxForm->BitBtn5->click();  // changed to 2 × 20
            QCOMPARE(spxsxxForm->PickedTotal, 40.0);
            spxsxxForm->BitBtn6->click();
        };
        // Tells the three openings of the line dialog apart: first pick with quantity 2, second
        // pick with quantity 1, then the change of the remaining pick back to 2.
        int lineDialogs = 0;
        act[spxsxxsForm] = [&] {
            ++lineDialogs;
            QCOMPARE(spxsxxsForm->Label10->text(), QStringLiteral("P1"));
            QCOMPARE(spxsxxsForm->Label14->text(), QStringLiteral("10"));
            QCOMPARE(spxsxxsForm->CurrencyEdit1->value(), 20.0);
            spxsxxsForm->Edit1->setText(lineDialogs == 2 ? QStringLiteral("1") : QStringLiteral("2"));
            // The dialog is not on screen and its field has no focus to lose, so the handler that
            // works out the line total is called directly.
            spxsxxsForm->Edit1Exit();
            spxsxxsForm->BitBtn1->click();
        };
        act[xzywyForm] = [&] {
            fx->dm->ADODS_xzywy->locate(QStringLiteral("姓名"), QStringLiteral("张三"));
            xzywyForm->BitBtn3->click();
        };
        act[ceclForm] = [&] {
            QCOMPARE(ceclForm->RadioButton1->text(), QStringLiteral("该销售单客户欠款10.0000元"));
            QCOMPARE(ceclForm->RadioButton2->text(), QStringLiteral("该销售单客户优惠10.0000元"));
            // The choice is left as it stands, so the 10 must be stored as arrears and not as a
            // discount.
            QVERIFY(ceclForm->RadioButton1->isChecked());
            ceclForm->BitBtn1->click();
        };
        act[qktxForm] = [&] {
            memo = qktxForm->Memo1->toPlainText();
            QCOMPARE(count(QStringLiteral("客户销售信息")), 1LL);  // the document stands first
            qktxForm->BitBtn2->click();
        };
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K1")));
        QVERIFY(mainForm->SpeedButton17->isEnabled());
        mainForm->SpeedButton17->click();
        // The code tells the editor who opened it: 2 from the customer page here, 1 in the tests
        // that stand in for the customer editor.
        QCOMPARE(spxsForm->CallerCode, 2);
        QCOMPARE(spxsForm->result(), int(QDialog::Accepted));
        QCOMPARE(fx->dm->ADOQ_khxsxxmain->recordCount(), 1);  // the page's sales tab shows it
        QCOMPARE(memo, QStringLiteral("客户：甲公司的销售单：XS202612210001欠款10元."));
        QCOMPARE(num("select [欠款金额] from [客户销售信息]"), 10.0);
        // Points come from the 40 due, not from the 30 paid: 40 / 10 is 4, where the payment would
        // have given 3.
        QCOMPARE(num("select [本次积分] from [客户销售信息]"), 4.0);
        QCOMPARE(fx->scalar(QStringLiteral("select [所属部门] from [客户销售信息]")).toString(), QStringLiteral("销售部"));
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 8.0);
        QCOMPARE(num("select [欠款金额] from [客户信息] where [客户编号]='K1'"), 10.0);
        QCOMPARE(mainForm->Label28->text(), QStringLiteral("￥40"));
        QCOMPARE(mainForm->Label29->text(), QStringLiteral("￥10"));
        QCOMPARE(mainForm->Label30->text(), QStringLiteral("4"));
        // The working lines are closed once the editor is done, so a following document cannot
        // pick them up.
        QVERIFY(!lines()->active());
    }

    // Walks the save through its refusals in order: no lines, no salesman, then 80 paid of 100
    // with the shortfall choice left twice. The editor must survive each of them, since the same
    // instance is used for the next attempt.
    void cancelledShortfallWritesNothing() {
        int shortfalls = 0;
        act[spxsForm] = [&] {
            spxsForm->BitBtn5->click();
            QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("请您添加销售商品！")});
            addLine(QStringLiteral("P1"), 50, 2);
            spxsForm->BitBtn5->click();
            QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("业务员名称不能为空！")});
            spxsForm->Edit2->setText(QStringLiteral("张三"));
            spxsForm->CurrencyEdit2->setValue(80);
            spxsForm->BitBtn5->click();  // 取消
            spxsForm->BitBtn5->click();  // the close box
            QCOMPARE(shortfalls, 2);
            QCOMPARE(spxsForm->result(), int(QDialog::Rejected));
            spxsForm->BitBtn6->click();
        };
        // Leaves once by the cancel button and once by reject, as the close box does. Both must
        // end with choice 0, which the editor takes as a reason not to save.
        act[ceclForm] = [&] {
            ++shortfalls;
            if (shortfalls == 1) ceclForm->BitBtn2->click();
            else ceclForm->reject();
            QCOMPARE(ceclForm->ShortfallChoice, 0);
        };
        spxsForm->OpenNewSale(2, QStringLiteral("K1"), QStringLiteral("甲公司"));
        // The number table is checked as well: a cancelled save must not use up a document number.
        for (const char* t : {"销售单号", "客户销售信息", "客户销售明细"}) QCOMPARE(count(QString::fromUtf8(t)), 0LL);
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 10.0);
        QVERIFY(!shownModals.contains(QStringLiteral("qktxForm")));
    }

    // Stores a sale of 2 × 50, adds a payment under the same number, then edits the sale to 3 ×
    // 50. The edit must replace the old figures and leave the payment alone.
    void editKeepsPaymentAndNumber() {
        SalesDocument d;
        d.customerNo = QStringLiteral("K1");
        d.customerName = QStringLiteral("甲公司");
        d.dateText = QStringLiteral("2026-12-20");
        d.salesman = QStringLiteral("张三");
        d.receivable = 100;
        d.received = 100;
        SaleLine l;
        l.productNo = QStringLiteral("P1");
        l.name = QStringLiteral("电视机");
        l.price = 50;
        l.quantity = 2;
        l.total = 100;
        d.lines = {l};
        const QString number = SaveSalesDocument(fx->dm, d, 0).number;
        // The payment shares the sale's number and has nothing due, so queries below tell the two
        // rows apart by 应收金额 being zero or not.
        fx->exec(QStringLiteral("insert into [客户销售信息] ([客户编号],[销售单号],[应收金额],[实收金额],[还款金额],[单据类型]) "
                                "values('K1',:n,0,0,5,'回款单')"),
                 {{QStringLiteral("n"), number}});
        // The customer page's sales tab, newest first: the payment row, then the sale.
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K1")));
        Dataset* tab = fx->dm->ADOQ_khxsxxmain;
        QVERIFY(tab->locate(QStringLiteral("应收金额"), 0));
        mainForm->SpeedButton18->click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("该单据不是销售单，不能修改！")});
        QVERIFY(shownModals.isEmpty());
        QVERIFY(tab->locate(QStringLiteral("应收金额"), 100));

        act[spxsForm] = [&] {
            QCOMPARE(spxsForm->Label6->text(), number);
            QCOMPARE(spxsForm->DateEdit1->text(), QStringLiteral("2026-12-20"));
            // The editor remembers the amount due before the edit. The customer's total must end
            // at 150, and would be 250 if the old 100 were not taken off.
            QCOMPARE(spxsForm->OldReceivable, 100.0);
            QCOMPARE(lines()->recordCount(), 1);
            QCOMPARE(lines()->asFloat(QStringLiteral("总额")), 100.0);
            spxsForm->DateEdit1->setText(QStringLiteral("2026-12-21"));  // the number stays
            QCOMPARE(spxsForm->Label6->text(), number);
            spxsForm->BitBtn2->click();  // the line: 2 × 50 becomes 3 × 50
            QCOMPARE(spxsForm->CurrencyEdit1->value(), 150.0);
            QCOMPARE(spxsForm->CurrencyEdit2->value(), 150.0);
            spxsForm->BitBtn5->click();
        };
        act[spxsxxsForm] = [&] {
            QCOMPARE(spxsxxsForm->CallerCode, 2);
            // The old line total works the same way inside the document: 100 comes off and 150
            // goes on, so the editor shows 150.
            QCOMPARE(spxsxxsForm->OldLineTotal, 100.0);
            QCOMPARE(spxsxxsForm->DBGrid1->dataset()->recordCount(), 1);  // the payment repeats no line
            spxsxxsForm->Edit1->setText(QStringLiteral("3"));
            spxsxxsForm->Edit1Exit();
            spxsxxsForm->BitBtn1->click();
        };
        QVERIFY(mainForm->SpeedButton18->isEnabled());
        mainForm->SpeedButton18->click();
        QCOMPARE(spxsForm->result(), int(QDialog::Accepted));
        QCOMPARE(tab->recordCount(), 2);  // the tab shows the stored document again
        // Still one row, so the edit kept its number and did not draw a second one.
        QCOMPARE(count(QStringLiteral("销售单号")), 1LL);
        QCOMPARE(fx->scalar(QStringLiteral("select [销售单号] from [客户销售信息] where [应收金额]<>0")).toString(), number);
        QCOMPARE(num("select [还款金额] from [客户销售信息] where [应收金额]=0"), 5.0);
        // The first save took 2 from 10. The edit gives those back and takes 3, leaving 7;
        // subtracting 3 from the 8 would leave 5.
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 7.0);
        QCOMPARE(num("select [消费总额] from [客户信息] where [客户编号]='K1'"), 150.0);
    }

    // A return opened without a customer, who is picked in the panel inside the editor. Amounts
    // are typed as positive numbers and stored with a minus sign, and the goods go back into
    // stock.
    void freeReturnChoosesItsCustomer() {
        act[spxsForm] = [&] {
            QCOMPARE(spxsForm->Label6->text(), QStringLiteral("TH202612210001"));
            spxsForm->DateEdit1->setText(QStringLiteral("2026-12-25"));  // the preview follows the date
            QCOMPARE(spxsForm->Label6->text(), QStringLiteral("TH202612250001"));
            // Set back because the number checked in the reminder text further down depends on
            // this day.
            spxsForm->DateEdit1->setText(QStringLiteral("2026-12-21"));
            QCOMPARE(spxsForm->windowTitle(), QStringLiteral("商品退货信息"));
            QCOMPARE(spxsForm->Label8->text(), QStringLiteral("应退金额："));
            QVERIFY(spxsForm->SpeedButton2->isVisibleTo(spxsForm));
            QVERIFY(spxsForm->Edit5->text().isEmpty());
            spxsForm->SpeedButton2->click();
            QVERIFY(spxsForm->Panel3->isVisibleTo(spxsForm));
            spxsForm->Edit6->setText(QStringLiteral("乙"));
            QCOMPARE(fx->dm->ADODS_khcx1->recordCount(), 1);
            spxsForm->BitBtn7->click();
            QCOMPARE(spxsForm->CustomerNo, QStringLiteral("K2"));
            QCOMPARE(spxsForm->Edit5->text(), QStringLiteral("乙商行"));
            QVERIFY(!spxsForm->Panel3->isVisibleTo(spxsForm));
            addLine(QStringLiteral("P1"), 25, 2);
            spxsForm->CurrencyEdit2->setValue(30);
            spxsForm->Edit2->setText(QStringLiteral("张三"));
            spxsForm->BitBtn5->click();
        };
        QString memo;
        act[qktxForm] = [&] {
            memo = qktxForm->Memo1->toPlainText();
            qktxForm->BitBtn2->click();
        };
        spxsForm->OpenFreeReturn();
        QCOMPARE(spxsForm->result(), int(QDialog::Accepted));
        // Paying back 30 of 50 is no shortfall to choose about, so the choice window stays away;
        // the difference goes to the customer's arrears directly.
        QVERIFY(!shownModals.contains(QStringLiteral("ceclForm")));
        QCOMPARE(memo, QStringLiteral("客户：乙商行的销售单：TH202612210001欠款20元."));
        // The 50 is stored as -50 and the 30 paid back counts as -30, so the arrears are -50 + 30
        // = -20. Stock rises from 10 to 12.
        QCOMPARE(num("select [应收金额] from [客户销售信息]"), -50.0);
        QCOMPARE(num("select [库存量] from [商品信息] where [商品编号]='P1'"), 12.0);
        QCOMPARE(num("select [欠款金额] from [客户信息] where [客户编号]='K2'"), -20.0);

        // A sale keeps its customer: the pick panel does not open.
        act[spxsForm] = [&] {
            // Both handlers are called directly, so the refusal has to come from the handlers and
            // not merely from a hidden button.
            spxsForm->Edit5DblClick();
            spxsForm->SpeedButton2Click();
            QVERIFY(!spxsForm->Panel3->isVisibleTo(spxsForm));
        };
        // The blanks around the number and name check that the editor trims what its caller
        // passes.
        spxsForm->OpenNewSale(1, QStringLiteral(" K1 "), QStringLiteral(" 甲公司 "));
        QCOMPARE(spxsForm->CustomerNo, QStringLiteral("K1"));
        QCOMPARE(spxsForm->CallerCode, 1);
    }

    // Nothing is typed as paid, so it equals the 50 due and the save runs through. Had the
    // shortfall window opened, it would have been rejected for want of an entry and the editor
    // would not end as Accepted.
    void saveFromTheCustomerEditorRefreshesIt() {
        act[spxsForm] = [&] {
            addLine(QStringLiteral("P1"), 25, 2);
            spxsForm->Edit2->setText(QStringLiteral("张三"));
            spxsForm->BitBtn5->click();
        };
        spxsForm->OpenNewSale(1, QStringLiteral("K1"), QStringLiteral("甲公司"));
        QCOMPARE(spxsForm->result(), int(QDialog::Accepted));
        QCOMPARE(fx->dm->ADOQ_khxsxx->recordCount(), 1);
        QCOMPARE(fx->dm->ADOQ_khxsxx->param(QStringLiteral("khbh")).toString(), QStringLiteral("K1"));
        QVERIFY(khxxForm->DBGrid1->isColumnHidden(5));  // [欠款金额]
        QCOMPARE(khxxForm->DBGrid1->specifiedWidth(1), 90);
        QVERIFY(fx->dm->ADODS_khxx->active());  // the customer list reloaded
    }

    void lineDialogTotals() {
        act[spxsForm] = [&] {
            addLine(QStringLiteral("P2"), 10, 3);
            lines()->first();
            spxsForm->BitBtn2->click();
            QCOMPARE(spxsForm->CurrencyEdit1->value(), 45.0);  // 30 became 45
            QCOMPARE(spxsForm->CurrencyEdit2->value(), 45.0);
            spxsForm->BitBtn6->click();
        };
        act[spxsxxsForm] = [&] {
            QCOMPARE(spxsxxsForm->Label14->text(), QStringLiteral("没有使用库存"));
            // An emptied quantity turns into 1 when the field is left, giving 1 × 10.
            spxsxxsForm->Edit1->clear();
            spxsxxsForm->Edit1Exit();
            QCOMPARE(spxsxxsForm->Edit1->text(), QStringLiteral("1"));
            QCOMPARE(spxsxxsForm->CurrencyEdit2->value(), 10.0);
            spxsxxsForm->CurrencyEdit1->setValue(1.235);  // held as 1.24
            // With the price held as 1.24 the product is 1.531276, and the total is kept to two
            // places as 1.53.
            spxsxxsForm->Edit1->setText(QStringLiteral("1.2349"));
            spxsxxsForm->Edit1Exit();
            QCOMPARE(spxsxxsForm->CurrencyEdit2->value(), 1.53);
            // The confirm button checks the quantity itself, even when the leave handler has not
            // run. The line keeps its 3 and the dialog can still be used, as the valid second
            // attempt shows.
            spxsxxsForm->Edit1->setText(QStringLiteral("1..2"));
            spxsxxsForm->BitBtn1->click();
            QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("销售数量不是有效的数值！")});
            QCOMPARE(lines()->asFloat(QStringLiteral("数量")), 3.0);
            spxsxxsForm->CurrencyEdit1->setValue(15);
            spxsxxsForm->Edit1->setText(QStringLiteral("3"));
            spxsxxsForm->Edit1Exit();
            spxsxxsForm->BitBtn1->click();
        };
        spxsForm->OpenNewSale(2, QStringLiteral("K1"), QStringLiteral("甲公司"));
    }

    // The line dialog moves on with Enter as every dialog does: the price
    // typed stays the price, the quantity typed after it the quantity.
    void lineDialogEnterMovesOn() {
        act[spxsForm] = [&] {
            addLine(QStringLiteral("P2"), 10, 3);
            lines()->first();
            spxsForm->BitBtn2->click();
            QCOMPARE(lines()->asFloat(QStringLiteral("单价")), 1150.0);
            QCOMPARE(lines()->asFloat(QStringLiteral("数量")), 5.0);
            QCOMPARE(lines()->asFloat(QStringLiteral("总额")), 5750.0);
        };
        QStringList focus;
        act[spxsxxsForm] = [&] {
            // Key presses need real focus, so unlike most actions here this one shows the window
            // and waits until it is active.
            spxsxxsForm->show();
            QVERIFY(QTest::qWaitForWindowActive(spxsxxsForm));
            // Nothing is cleared before typing, so the old price 10 and quantity 3 must be
            // replaced by what is typed, not extended. 1150 × 5 then gives 5750.
            for (const QString& typed : {QStringLiteral("1150"), QStringLiteral("5")}) {
                QWidget* w = QApplication::focusWidget();
                focus << (w ? w->objectName() : QString());
                QTest::keyClicks(w, typed);
                QTest::keyClick(w, Qt::Key_Return);
            }
            // On over the total (read-only) to 确定, which Enter presses.
            for (int i = 0; i < 2 && spxsxxsForm->isVisible(); ++i) {
                QWidget* w = QApplication::focusWidget();
                focus << (w ? w->objectName() : QString());
                QTest::keyClick(w, Qt::Key_Return);
            }
            spxsxxsForm->hide();
        };
        spxsForm->OpenNewSale(2, QStringLiteral("K1"), QStringLiteral("甲公司"));
        QCOMPARE(focus, (QStringList{QStringLiteral("CurrencyEdit1"), QStringLiteral("Edit1"), QStringLiteral("CurrencyEdit2"),
                                     QStringLiteral("BitBtn1")}));
    }

    // Closing the editor by Escape or its close box with lines not saved
    // asks first; Cancel keeps it open. With no lines it closes at once.
    void discardAsksFirst_data() {
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Escape, a line") << true << false;
        QTest::newRow("close box, a line") << true << true;
        QTest::newRow("Escape, no lines") << false << false;
        QTest::newRow("close box, no lines") << false << true;
    }
    void discardAsksFirst() {
        QFETCH(bool, withLine);
        QFETCH(bool, closeBox);
        QStringList asked;
        QList<bool> openAfter;
        act[spxsForm] = [&] {
            spxsForm->show();
            QVERIFY(QTest::qWaitForWindowActive(spxsForm));
            if (withLine) addLine(QStringLiteral("P2"), 10, 3);
            // Cancel comes first because it keeps the editor open for the second round with Ok.
            // Without lines the editor closes in the first round, so openAfter then holds a single
            // false.
            for (const int answer : {int(dialogs::Cancel), int(dialogs::Ok)}) {
                answerQuestions(answer, &asked);
                if (closeBox) spxsForm->close();
                else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                openAfter << spxsForm->isVisible();
                if (!spxsForm->isVisible()) break;
            }
            spxsForm->hide();
        };
        spxsForm->OpenNewSale(2, QStringLiteral("K1"), QStringLiteral("甲公司"));
        // The answers were given the address of asked, which ends with this function, so they are
        // taken down here.
        clearDialogHooks();
        if (withLine) {
            QCOMPARE(asked, (QStringList{QStringLiteral("是否放弃未保存的内容？"), QStringLiteral("是否放弃未保存的内容？")}));
            QCOMPARE(openAfter, (QList<bool>{true, false}));
        } else {
            QVERIFY(asked.isEmpty());
            QCOMPARE(openAfter, QList<bool>{false});
        }
        QCOMPARE(spxsForm->result(), int(QDialog::Rejected));
    }

    // Calls the handlers as an operator with no rights set up. The messages are compared in call
    // order, so a new call must be added at the same place in the expected list.
    void rightsOnEveryWay() {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E2','李四')"));
        setCurrentOperator(QStringLiteral("李四"));
        spxsForm->OpenNewSale(1, QStringLiteral("K1"), QStringLiteral("甲公司"));
        spxsForm->OpenSaleEdit(QStringLiteral("K1"), fx->dm->ADOQ_khxsxxmain);
        mainForm->N25Click();
        spxsxxForm->BitBtn1Click();
        spxxForm->SpeedButton2Click();
        spxxForm->SpeedButton3Click();
        QCOMPARE(fx->takeMessages(),
                 (QStringList{QStringLiteral("对不起，您无权进行添加产品销售操作！"), QStringLiteral("对不起，您无权进行修改产品销售操作！"),
                              QStringLiteral("对不起，您无权进行商品管理操作！"), QStringLiteral("对不起，您无权进行商品管理操作！"),
                              QStringLiteral("对不起，您无权进行基础资料操作！"), QStringLiteral("对不起，您无权进行基础资料操作！")}));
        QVERIFY(shownModals.isEmpty());
        // Back to an operator with rights, so that the check for a chosen customer is reached
        // instead of the refusal.
        setCurrentOperator(QStringLiteral("超级用户"));
        mainForm->SpeedButton17->click();  // the page shows no customer
        mainForm->SpeedButton18->click();
        QCOMPARE(fx->takeMessages(), (QStringList{QStringLiteral("请先选择客户！"), QStringLiteral("请先选择客户！")}));
    }

    // Prints from the editor before anything is saved. The preview is a modeless window that
    // outlives the editor, so the hook keeps hold of it in a QPointer, which turns null if the
    // window is destroyed.
    void printsTheDocument() {
        QPointer<QWidget> preview;
        dialogs::setModelessHook([&](QWidget* w) { preview = w; });
        act[spxsForm] = [&] {
            addLine(QStringLiteral("P1"), 25, 2);
            spxsForm->Edit1->setText(QStringLiteral(" R-7 "));
            spxsForm->BitBtn4->click();
        };
        spxsForm->OpenNewSale(2, QStringLiteral("K1"), QStringLiteral("甲公司"));
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        QVERIFY(p);
        QCOMPARE(p->document()->rowCount(), 1);
        QCOMPARE(spxsreportForm->QRLabel5->text(), QStringLiteral("原始票据号：R-7"));
        QCOMPARE(spxsreportForm->QRLabel17->text(), QStringLiteral("￥50"));
        const QString pdf = fx->folder() + QStringLiteral("/sale.pdf");
        QVERIFY(p->document()->writePdf(pdf));
        // The test owns the preview from here and deletes it once the PDF is written, before the
        // skip below can end the function.
        delete p;
        // The label, row count and PDF writing checks have already run by now; only the reading of
        // the printed text depends on the tool.
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString printed = pdfText(pdf);
        for (const QString& s : {QStringLiteral("商品销售信息"), QStringLiteral("单号："),
                                 QStringLiteral("客户名称：甲公司"), QStringLiteral("电视机"), QStringLiteral("￥50")})
            QVERIFY2(pdfHas(printed, s), qPrintable(printed));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSalesEntry)
#include "tst_salesentry.moc"
