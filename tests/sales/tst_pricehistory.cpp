// A customer's price history from the customer page, its search and print,
// and the printed documents of the page's sales tab; clock at 2026-12-21.
#include "core/mainform.h"
#include "core/mavopreview.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/report.h"
#include "sales/lssjcx.h"
#include "sales/lssjcxreport.h"
#include "sales/xsdxxreport.h"
#include "support/answers.h"
#include "support/fixture.h"
#include "support/pdftext.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

// Drives the price history window of the customer page, with its search and print, and the print
// of the sales tab. init fills a new fixture and installs two hooks: the modal one counts dialogs
// and runs inWindow in place of the history window's own run, the modeless one keeps the preview.
// A test therefore sets inWindow first and clicks afterwards, and the checks inside run before the
// click returns. printed() then turns the kept preview into a PDF, whose text is compared with
// sums worked out from the rows in init.
class TestPriceHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    std::function<void()> inWindow;
    int shown = 0;
    QStringList texts;
    QPointer<QWidget> preview;

    Dataset* list() { return fx->dm->ADOQ_lssjxx; }
    // The preview just opened, written to a PDF; its text (empty when pdftotext is missing).
    QString printed(const QString& name, int rows) {
        auto* p = qobject_cast<TMavoPreview*>(preview.data());
        if (!p) return QStringLiteral("no preview");
        // QCOMPARE and QVERIFY leave the enclosing function with a plain return, which a function
        // returning QString cannot contain. Inside a lambda a failure is still recorded, but
        // printed() goes on and returns its text.
        [&] { QCOMPARE(p->document()->rowCount(), rows); }();
        const QString pdf = fx->folder() + QLatin1Char('/') + name;
        [&] { QVERIFY(p->document()->writePdf(pdf)); }();
        delete p;
        return havePdfToText() ? pdfText(pdf) : QString();
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        // The doubled quotes store K'1 and 甲'公司, so number and name carry a quote through the
        // queries, titles and prints below.
        fx->exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称]) values('K''1','甲''公司'),('K2','乙公司')"));
        // K'1: a sale paid in two payments, a return, an old sale; K2: a sale of the same product.
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额],[还款金额],[审核状态],[单据类型],[业务员]) values "
            "('K''1','甲''公司','2026-12-10 00:00:00','XS202612100001',100,60,0,40,0,'已审核','销售单','张三'),"
            "('K''1','甲''公司','2026-12-11 00:00:00','XS202612100001',0,0,0,0,20,'已审核','回款单','张三'),"
            "('K''1','甲''公司','2026-12-12 00:00:00','XS202612100001',0,0,0,0,20,'已审核','回款单','张三'),"
            "('K''1','甲''公司','2026-12-21 00:00:00','TH202612210001',-30,-30,0,0,0,'已审核','退货单','张三'),"
            "('K''1','甲''公司','2026-10-01 00:00:00','XS202610010001',70,70,5,0,0,'已审核','销售单','李四'),"
            "('K2','乙公司','2026-12-15 00:00:00','XS202612150001',9,9,0,0,0,'已审核','销售单','李四')"));
        // K'1 has four lines here, two of the December sale, one of the return and one of the
        // October sale. The fifth belongs to K2 and shares product P1, so a search by product
        // alone would find it.
        fx->exec(QStringLiteral(
            "insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[销售单价],[数量],[销售总额]) values "
            "('XS202612100001','P1','螺丝',10,7,70),('XS202612100001','P2','螺母',15,2,30),"
            "('TH202612210001','P1','螺丝',10,-3,-30),('XS202610010001','P1','螺丝',10,7,70),"
            "('XS202612150001','P1','螺丝',9,1,9)"));
        shown = 0;
        inWindow = [] {};
        texts.clear();
        // Message boxes are answered here and collected in texts. They do not reach the modal
        // hook, which is why refusals expects shown to stay 0.
        answerMessages(dialogs::Ok, &texts);
        dialogs::setModalHook([this](QDialog* d) {
            ++shown;
            d->setResult(QDialog::Rejected);
            if (d == lssjcxForm) inWindow();
            return d->result();
        });
        dialogs::setModelessHook([this](QWidget* w) { preview = w; });
    }
    void cleanup() { fx.reset(); }

    void historyFromTheCustomerPage() {
        QVERIFY(mainForm->SpeedButton20->isEnabled());
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K'1")));
        QString pdf;
        // A failing check leaves only this lambda; the test itself goes on after the click.
        inWindow = [&] {
            QCOMPARE(lssjcxForm->windowTitle(), QStringLiteral("[甲'公司]的产品历史售价信息"));
            // The period offered on opening is the last 30 days: 2026-12-21 minus 30 days is
            // 2026-11-21, which leaves out the sale of 2026-10-01.
            QCOMPARE(lssjcxForm->DateEdit1->text(), QStringLiteral("2026-11-21"));
            QCOMPARE(lssjcxForm->DateEdit2->text(), QStringLiteral("2026-12-21"));
            QCOMPARE(lssjcxForm->CustomerNo, QStringLiteral("K'1"));
            // Each line once despite two payments; the return of the last day, latest first.
            QCOMPARE(list()->recordCount(), 3);
            list()->first();
            QCOMPARE(list()->asString(QStringLiteral("销售单号")), QStringLiteral("TH202612210001"));
            QCOMPARE(list()->asFloat(QStringLiteral("数量")), -3.0);

            // The text takes effect only with "查询"; another customer's line never shows.
            lssjcxForm->Edit1->setText(QStringLiteral("螺丝"));
            QCOMPARE(list()->recordCount(), 3);
            lssjcxForm->SpeedButton9->click();
            // P1 stands in the December sale and in the return, giving 2.
            QCOMPARE(list()->recordCount(), 2);
            // The beginning of K2's document number: the restriction to the customer holds, so
            // nothing matches.
            lssjcxForm->Edit1->setText(QStringLiteral("XS20261215"));
            lssjcxForm->SpeedButton9->click();
            QCOMPARE(list()->recordCount(), 0);
            // A quote in the search text must stay data. It matches no row and, as the empty texts
            // show later, raises no message.
            lssjcxForm->Edit1->setText(QStringLiteral("螺'"));
            lssjcxForm->SpeedButton9->click();
            QCOMPARE(list()->recordCount(), 0);
            // A longer period reaches the old sale.
            lssjcxForm->Edit1->clear();
            lssjcxForm->DateEdit1->setText(QStringLiteral("2026-01-01"));
            lssjcxForm->SpeedButton9->click();
            QCOMPARE(list()->recordCount(), 4);
            QVERIFY(!list()->filtered());

            lssjcxForm->SpeedButton4->click();
            QCOMPARE(lssjcxreportForm->QRLabel1->text(), QStringLiteral("[甲'公司]的产品历史售价信息"));
            QCOMPARE(lssjcxreportForm->QRLabel2->text(), QStringLiteral("日期：2026-01-01 至 2026-12-21  "));
            QCOMPARE(lssjcxreportForm->QRLabel10->text(), QStringLiteral("记录数：4"));
            pdf = printed(QStringLiteral("history.pdf"), 4);
            lssjcxForm->SpeedButton8->click();
        };
        mainForm->SpeedButton20->click();
        QCOMPARE(shown, 1);
        QVERIFY(texts.isEmpty());
        // Leaving the window closes the shared query and drops its filter, so the next opening
        // does not inherit them.
        QVERIFY(!list()->active() && !list()->filtered());
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        // Sums net the return against the sales: 70 + 30 − 30 + 70 and 7 + 2 − 3 + 7.
        for (const QString& s : {QStringLiteral("甲'公司"), QStringLiteral("记录数：4"), QStringLiteral("2026-01-01"), QStringLiteral("140"),
                                 QStringLiteral("13")})
            QVERIFY2(pdfHas(pdf, s), qPrintable(s));

        // The opening again starts from the last 30 days, unfiltered.
        inWindow = [this] {
            QCOMPARE(lssjcxForm->DateEdit1->text(), QStringLiteral("2026-11-21"));
            QVERIFY(lssjcxForm->Edit1->text().isEmpty());
            QCOMPARE(list()->recordCount(), 3);
        };
        mainForm->SpeedButton20->click();
        QCOMPARE(shown, 2);
    }

    // Two clicks, two different reasons: first no customer is shown, then K2 is shown but the
    // operator lacks the right. Both stop before the window opens.
    void refusals() {
        mainForm->SpeedButton20->click();  // no customer shown
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E2','李四')"));
        setCurrentOperator(QStringLiteral("李四"));
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K2")));
        mainForm->SpeedButton20->click();
        QCOMPARE(texts, (QStringList{QStringLiteral("请先选择客户！"), QStringLiteral("对不起，您无权进行历史售价信息操作！")}));
        QCOMPARE(shown, 0);
        // The page's print needs no right.
        texts.clear();
        mainForm->SpeedButton21->click();
        QVERIFY(texts.isEmpty());
        QVERIFY(preview);
        delete preview.data();
    }

    void documentsOfTheSalesTab() {
        QVERIFY(mainForm->SpeedButton21->isEnabled());
        QVERIFY(mainForm->SelectHubCustomer(QStringLiteral("K'1")));
        mainForm->SpeedButton21->click();
        QCOMPARE(xsdxxreportForm->QRLabel2->text(), QStringLiteral("打印日期：2026-12-21  "));
        // Two sales, two payments and one return of K'1 make five rows; K2's sale stays out.
        QCOMPARE(xsdxxreportForm->QRLabel11->text(), QStringLiteral("记录数：5"));
        const QString pdf = printed(QStringLiteral("documents.pdf"), 5);
        if (!havePdfToText()) QSKIP("pdftotext is missing");
        // Sales, payments and the return alike: 应收 140, 实收 100, 优惠 5.
        for (const QString& s : {QStringLiteral("产品销售单信息"), QStringLiteral("打印日期：2026-12-21"), QStringLiteral("记录数：5"),
                                 QStringLiteral("已审核"), QStringLiteral("140"), QStringLiteral("100")})
            QVERIFY2(pdfHas(pdf, s), qPrintable(s));
    }
};

QTEST_MAIN(TestPriceHistory)
#include "tst_pricehistory.moc"
