// Contracts and documents: the editor's checks and saves, the list's date
// window and search, the refreshes of both callers, the salesman and path
// pickers, the rights of the list's buttons and the printed list.
#include "care/htxx.h"
#include "care/khhtreport.h"
#include "care/wdhtgl.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "platform/appsettings.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Exercises the contract list, the contract editor and the printed list against a small table of
// three contracts, with the clock fixed at 2026-12-21. Dialogs are answered by hooks, so a click
// that would wait for a user returns at once and the test then works on the form's controls
// directly. Most checks compare two counts: contracts() reads the table, listed() reads the
// dataset behind the list, and a gap between them means rows hidden by the date window or the
// search. Each test starts from a fresh fixture.
class TestContracts : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Collects every message box text since init() through the pointer given to answerMessages().
    // It isn't emptied within a test, so a comparison covers all messages shown up to that point.
    QStringList messages;

    int contracts() { return fx->scalar(QStringLiteral("select count(*) from [客户合同]")).toInt(); }
    // Inserts straight into the table, past the editor's checks. Any number other than KH01 gets
    // the name 乙公司, and every row shares the description 年度框架, which the search test relies on.
    void contract(const QString& date, const QString& name, const QString& no, double amount, double settled) {
        fx->exec(QStringLiteral("insert into [客户合同] ([合同日期],[合同名称],[客户编号],[客户名称],[合同金额],[已结金额],[完成情况],[说明]) "
                                "values (:d,:n,:k,:m,:a,:s,'没有完成','年度框架')"),
                 {{QStringLiteral("d"), date}, {QStringLiteral("n"), name}, {QStringLiteral("k"), no},
                  {QStringLiteral("m"), no == QStringLiteral("KH01") ? QStringLiteral("甲公司") : QStringLiteral("乙公司")},
                  {QStringLiteral("a"), amount}, {QStringLiteral("s"), settled}});
    }
    int listed() { return fx->dm->ADOQ_khht->recordCount(); }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>(QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0)));
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        // Without this a click that opens a modal dialog would block the test. The rejected form
        // keeps the values it was prepared with and can still be filled in and saved.
        rejectModals();
        messages.clear();
        // Answers every question with OK, so the delete confirmation is accepted too.
        answerMessages(dialogs::Ok, &messages);
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称]) values ('KH01','甲公司'),('KH02','乙公司')"));
        // The dates sit on the edges of the default window, which starts on 2026-11-21: this row
        // is just inside, the one of 2026-11-20 is a day too early, and the one of 2026-12-21 is
        // today.
        contract(QStringLiteral("2026-11-21 00:00:00"), QStringLiteral("维护合同"), QStringLiteral("KH01"), 1000, 250.5);
        contract(QStringLiteral("2026-12-21 00:00:00"), QStringLiteral("采购合同"), QStringLiteral("KH02"), 300.25, 0);
        contract(QStringLiteral("2026-11-20 00:00:00"), QStringLiteral("旧合同"), QStringLiteral("KH01"), 5, 5);
    }
    // Destroys the fixture before the next init(). Assigning a new one over it would build the
    // second while the first still existed.
    void cleanup() { fx.reset(); }

    void listWindowAndSearch() {
        mainForm->N14Click();
        TwdhtglForm* w = wdhtglForm;
        QCOMPARE(w->DateEdit1->text(), QStringLiteral("2026-11-21"));
        QCOMPARE(listed(), 2);
        // The current row after opening is the contract of 2026-12-21, ahead of the older one of
        // 2026-11-21.
        QCOMPARE(fx->dm->ADOQ_khht->asString(QStringLiteral("合同名称")), QStringLiteral("采购合同"));
        QCOMPARE(w->DBGrid1->specifiedWidth(6), 160);
        w->Edit1->setText(QStringLiteral("维护"));
        w->SpeedButton7->click();
        QCOMPARE(listed(), 1);
        // 框架 occurs in the description and in no contract name, so the search must cover that
        // column. It finds 2 rows, not 3, as the date window still applies.
        w->Edit1->setText(QStringLiteral("框架"));
        w->SpeedButton7->click();
        QCOMPARE(listed(), 2);
        w->Edit1->clear();
        // An empty search with an earlier start date brings in the contract of 2026-11-20 as well,
        // and the filter must be off again.
        w->DateEdit1->setText(QStringLiteral("2026-01-01"));
        w->SpeedButton7->click();
        QCOMPARE(listed(), 3);
        QVERIFY(!fx->dm->ADOQ_khht->filtered());

        // Deleting under a search deletes the highlighted row only; the list stays filtered.
        w->Edit1->setText(QStringLiteral("乙"));
        w->SpeedButton7->click();
        w->SpeedButton3->click();
        QCOMPARE(messages, QStringList{QStringLiteral("删除后将不能恢复，确定删除吗？")});
        QCOMPARE(contracts(), 2);
        QVERIFY(fx->dm->ADOQ_khht->filtered());
        // Leaving the list must also close its dataset.
        w->SpeedButton6->click();
        QVERIFY(!fx->dm->ADOQ_khht->active());
    }

    void editorChecksAndSaves() {
        mainForm->N14Click();
        ThtxxForm* e = htxxForm;
        // The editor is rejected at once by the hook, but it has been prepared for adding with
        // caller code 2, which shows the customer button and keeps Edit1 at 360.
        wdhtglForm->SpeedButton1->click();
        QCOMPARE(e->CallerCode, 2);
        QCOMPARE(e->Edit1->width(), 360);
        QVERIFY(e->SpeedButton1->isVisibleTo(e));
        // Three saves, each with one more field filled in, meet the checks in their order:
        // customer, name, date. None of them may write a row, so the table stays at 3.
        e->BitBtn1->click();
        e->Edit1->setText(QStringLiteral("甲公司"));
        // The name box and CustomerNo are separate; the picker fills both, so a test that skips
        // the picker sets both by hand.
        e->CustomerNo = QStringLiteral("KH01");
        e->BitBtn1->click();
        e->Edit2->setText(QStringLiteral("服务合同"));
        e->DateEdit1->clear();
        e->BitBtn1->click();
        QCOMPARE(messages, (QStringList{QStringLiteral("请先选择客户！"), QStringLiteral("请填写合同名称！"),
                                        QStringLiteral("请填写合同日期！")}));
        QCOMPARE(contracts(), 3);

        e->DateEdit1->setText(QStringLiteral("2026-12-01"));
        e->CurrencyEdit1->setValue(88.5);
        // The blanks around the path must be trimmed before it is stored.
        e->Edit4->setText(QStringLiteral("  /srv/合同/a.pdf  "));
        e->BitBtn1->click();
        QCOMPARE(contracts(), 4);
        // 2026-12-01 lies inside the window, so the refreshed list grows from 2 to 3 without a new
        // search.
        QCOMPARE(listed(), 3);
        QCOMPARE(fx->scalar(QStringLiteral("select [存放路径] from [客户合同] where [合同名称]='服务合同'")).toString(),
                 QStringLiteral("/srv/合同/a.pdf"));
        QCOMPARE(fx->scalar(QStringLiteral("select [合同日期] from [客户合同] where [合同名称]='服务合同'")).toString(),
                 QStringLiteral("2026-12-01 00:00:00"));

        // Modified to a date outside the window: it leaves the list.
        QVERIFY(fx->dm->ADOQ_khht->locate(QStringLiteral("合同名称"), QStringLiteral("服务合同")));
        wdhtglForm->SpeedButton2->click();
        QCOMPARE(e->CurrencyEdit1->value(), 88.5);
        // The test never chose a state, so this is the value the editor gave the new contract.
        QCOMPARE(e->ComboBox1->currentText(), QStringLiteral("没有完成"));
        e->DateEdit1->setText(QStringLiteral("2026-10-01"));
        e->BitBtn1->click();
        // The table still holds 4 rows, which shows that the save updated the contract instead of
        // adding another. Only the list shrinks, from 3 to 2.
        QCOMPARE(listed(), 2);
        QCOMPARE(contracts(), 4);
    }

    void pickers() {
        ThtxxForm* e = htxxForm;
        e->PrepareAdd(2);
        // Salesman picker with code 4 writes into the salesman box.
        dialogs::setModalHook([](QDialog* d) {
            if (d == xzywyForm) {
                xzywyForm->Edit1->setText(QStringLiteral("超级"));
                xzywyForm->BitBtn3->click();
            }
            return d->result();
        });
        e->SpeedButton2->click();
        QCOMPARE(xzywyForm->CallerCode, 4);
        QCOMPARE(e->Edit3->text(), QStringLiteral("超级用户"));

        QString asked;
        // An empty string stands for a cancelled file dialog, which must leave a path typed by
        // hand alone. The hook also records the folder the dialog was asked to start in.
        dialogs::setFileHook([&](const QString&, const QString& dir, const QString&) {
            asked = dir;
            return QString();
        });
        e->Edit4->setText(QStringLiteral("手写路径"));
        e->SpeedButton3->click();
        QCOMPARE(e->Edit4->text(), QStringLiteral("手写路径"));
        QCOMPARE(asked, QDir(appsettings::programFolder()).filePath(QStringLiteral("contract")));
        // Offering the contract folder as a starting point must not create it.
        QVERIFY(!QDir(asked).exists());
        // Replaces the hook that refers to the local variable asked, so no reference to it remains
        // after the test returns.
        dialogs::setFileHook([](const QString&, const QString&, const QString&) { return QStringLiteral("/x/y.doc"); });
        e->SpeedButton3->click();
        QCOMPARE(e->Edit4->text(), QStringLiteral("/x/y.doc"));

        e->SpeedButton1->click();
        e->Edit5->setText(QStringLiteral("乙"));
        e->BitBtn3->click();
        QCOMPARE(e->CustomerNo, QStringLiteral("KH02"));
        QCOMPARE(e->Edit1->text(), QStringLiteral("乙公司"));
    }

    void pageTabRefreshedForItsOwnCustomer() {
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("KH01")));
        Dataset* tab = fx->dm->ADOQ_khhtmain;
        // The customer page has no date window: KH01 shows both its contracts, including the one
        // of 2026-11-20 that the list hides.
        QCOMPARE(tab->recordCount(), 2);
        ThtxxForm* e = htxxForm;
        // With caller code 1 the customer is given, so the customer button is hidden and Edit1
        // takes the wider 388. The date is also filled in, as the save below passes without one
        // being typed.
        e->PrepareAdd(1, QStringLiteral("KH01"), QStringLiteral("甲公司"));
        QVERIFY(!e->SpeedButton1->isVisibleTo(e));
        QCOMPARE(e->Edit1->width(), 388);
        e->Edit2->setText(QStringLiteral("新合同"));
        e->BitBtn1->click();
        QCOMPARE(tab->recordCount(), 3);
        QCOMPARE(mainForm->DBGrid6->specifiedWidth(6), 159);

        // A customer taken in the picker owns the contract, yet the page's tab stays on its customer.
        e->PrepareAdd(1, QStringLiteral("KH01"), QStringLiteral("甲公司"));
        e->SpeedButton1Click();
        e->Edit5->setText(QStringLiteral("KH02"));
        e->BitBtn3->click();
        e->Edit2->setText(QStringLiteral("别家合同"));
        e->BitBtn1->click();
        QCOMPARE(fx->scalar(QStringLiteral("select [客户编号] from [客户合同] where [合同名称]='别家合同'")).toString(),
                 QStringLiteral("KH02"));
        // The refresh must keep the page's own customer as its parameter. With KH02 there, the tab
        // would show another customer's contracts; with KH01 the count stays at 3.
        QCOMPARE(tab->param(QStringLiteral("khbh")).toString(), QStringLiteral("KH01"));
        QCOMPARE(tab->recordCount(), 3);
    }

    void buttonsCheckTheirRights() {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values ('E1','李四')"));
        // This one right opens the list but covers none of its add, modify and delete buttons.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('李四','文档合同管理',1)"));
        setCurrentOperator(QStringLiteral("李四"));
        mainForm->N14Click();
        int shown = 0;
        // Counts how often the editor is shown; a refused add or modify must not open it.
        rejectModals(&shown, htxxForm);
        wdhtglForm->SpeedButton1->click();
        wdhtglForm->SpeedButton2->click();
        wdhtglForm->SpeedButton3->click();
        QCOMPARE(shown, 0);
        // The delete button yields its refusal and no confirmation question, so the right is
        // checked before the user is asked.
        QCOMPARE(messages, (QStringList{QStringLiteral("对不起，您无权进行添加合同文档操作！"),
                                        QStringLiteral("对不起，您无权进行修改合同文档操作！"),
                                        QStringLiteral("对不起，您无权进行删除合同文档操作！")}));
        QCOMPARE(contracts(), 3);
    }

    void printedList() {
        mainForm->N14Click();
        // Deletes the window handed to the hook; the report form itself stays and is printed
        // below.
        dialogs::setModelessHook([](QWidget* w) { delete w; });
        // No search follows this change, so the report's heading must come from the date boxes as
        // they stand when printing.
        wdhtglForm->DateEdit2->setText(QStringLiteral("2026-12-31"));
        wdhtglForm->SpeedButton4->click();
        QCOMPARE(khhtreportForm->QRLabel2->text(), QStringLiteral("日期：2026-11-21 至 2026-12-31  "));
        const QString pdf = fx->folder() + QStringLiteral("/contracts.pdf");
        QVERIFY(khhtreportForm->printToPdf(pdf));
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        const QString text = pdfText(pdf);
        // The totals show which rows were added up: 1000 + 300.25 gives 1300.25, while the
        // contract of 2026-11-20 would have made it 1305.25.
        for (const QString& s : {QStringLiteral("客户合同信息"), QStringLiteral("合计："), QStringLiteral("1300.25"),
                                 QStringLiteral("250.5"), QStringLiteral("维护合同")})
            QVERIFY2(pdfHas(text, pdfSpelling(s)), qPrintable(s));
        QVERIFY(!pdfHas(text, pdfSpelling(QStringLiteral("旧合同"))));
    }
};

// Supplies main() for this test program. The class is declared in a .cpp file, so its moc output
// has to be included below.
QTEST_MAIN(TestContracts)
#include "tst_contracts.moc"
