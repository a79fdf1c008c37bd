// Sales approval: the period, department and salesman filters, the check
// box, the caption strip and approving down to an empty list.
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "sales/xsdjsh.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Drives the approval window through its own controls and checks both what it lists and what
// reaches the database. Before each test init builds a fresh database, fills it and opens the
// window through the main form's menu handler; the modal hook closes it at once, yet the form
// stays loaded, so the tests go on working with its controls. The list is read back through
// shown(), the stored rows through fx. Data must be in place before the window is opened, because
// the lists are checked without a further reload.
class TestApproval : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    // Counts the windows run modally. It is 1 after init, so a test that expects a refusal checks
    // that it is still 1.
    int modals = 0;

    Dataset* pending() { return fx->dm->ADODS_dshxsd; }
    // Gives the document numbers in row order, so a comparison checks the sorting as well as the
    // selection.
    QStringList shown() {
        QStringList out;
        for (int r = 0; r < pending()->recordCount(); ++r)
            out << pending()->valueAt(r, pending()->fieldIndex(QStringLiteral("销售单号"))).toString();
        return out;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        fx->createWindows();
        setCurrentOperator(QStringLiteral("超级用户"));
        fx->exec(QStringLiteral("delete from [公司部门]"));
        // The doubled quote is SQL escaping; the stored name is O'Neil部, which would break a
        // filter that pasted it in unescaped.
        fx->exec(QStringLiteral("insert into [公司部门] ([名称]) values('销售一部'),('O''Neil部')"));
        // XS1 and XS2 are pending inside the opening period, XS3 is pending but too old, and XS4
        // is approved already. The last row shares the number XS1 with nothing receivable and 10
        // received, so the number alone does not identify a row.
        fx->exec(QStringLiteral(
            "insert into [客户销售信息] ([客户编号],[客户名称],[销售日期],[销售单号],[应收金额],[实收金额],[欠款金额],[审核状态],[业务员],[所属部门]) values "
            "('K1','甲','2026-12-20 00:00:00','XS1',100,100,0,'待审核','张三丰','销售一部'),"
            "('K1','甲','2026-12-19 00:00:00','XS2',50,50,0,'待审核','李四','O''Neil部'),"
            "('K1','甲','2026-10-01 00:00:00','XS3',70,70,0,'待审核','张三','销售一部'),"
            "('K1','甲','2026-12-18 00:00:00','XS4',30,30,0,'已审核','张三','销售一部'),"
            "('K1','甲','2026-12-18 00:00:00','XS1',0,10,0,'已审核','张三','销售一部')"));
        fx->exec(QStringLiteral("insert into [客户销售明细] ([销售单号],[商品编号],[商品名称],[数量],[销售单价],[销售总额]) values('XS1','P1','螺丝',2,50,100),('XS2','P2','螺母',1,50,50)"));
        modals = 0;
        // Stands in for running a dialog: it counts the call and answers Rejected, so N18Click
        // returns without waiting for a user.
        dialogs::setModalHook([this](QDialog* d) {
            ++modals;
            return int(QDialog::Rejected);
        });
        mainForm->N18Click();
        QCOMPARE(modals, 1);
    }
    void cleanup() { fx.reset(); }

    void filters() {
        // The two departments plus the entry for all departments, which comes first.
        QCOMPARE(xsdjshForm->ComboBox1->count(), 3);
        QCOMPARE(xsdjshForm->ComboBox1->currentText(), QStringLiteral("所有部门"));
        QCOMPARE(shown(), (QStringList{"XS1", "XS2"}));
        QCOMPARE(xsdjshForm->Panel3->text(), QStringLiteral("    甲  XS1  销售单详细信息"));
        QCOMPARE(fx->dm->ADOQ_khxsmx->recordCount(), 1);

        // Index 2 is O'Neil部. The change handler is called directly, so the step does not depend
        // on a signal following an index set from code.
        xsdjshForm->ComboBox1->setCurrentIndex(2);  // a department with a quote
        xsdjshForm->ComboBox1Change();
        QCOMPARE(shown(), QStringList{"XS2"});
        xsdjshForm->ComboBox1->setCurrentIndex(0);
        // Matches 张三丰 of XS1 in the middle of the name. XS3's 张三 matches too but lies outside the
        // period, and XS4 is not pending.
        xsdjshForm->Edit1->setText(QStringLiteral("三"));  // anywhere in the name
        xsdjshForm->SpeedButton3->click();
        QCOMPARE(shown(), QStringList{"XS1"});

        // Ticking lifts the salesman filter along with the period: XS2 of 李四 is listed although
        // Edit1 still holds 三.
        xsdjshForm->CheckBox1->click();  // every pending document
        QCOMPARE(shown(), (QStringList{"XS1", "XS2", "XS3"}));
        xsdjshForm->SpeedButton3->click();  // the period back while ticked
        QCOMPARE(shown(), QStringList{"XS1"});
        // Unticking applies the period and the name again, hence the same single row.
        xsdjshForm->CheckBox1->click();
        QCOMPARE(shown(), QStringList{"XS1"});
    }

    void approveToTheLast() {
        QStringList asked;
        dialogs::setMessageHook([&](const QString& t, dialogs::Icon, dialogs::Buttons) {
            asked << t;
            // Cancel must leave both documents pending.
            return int(dialogs::Cancel);
        });
        xsdjshForm->SpeedButton1->click();
        QCOMPARE(asked, QStringList{QStringLiteral("您确定要通过所选的销售单的审核吗？")});
        QCOMPARE(shown().size(), 2);
        dialogs::setMessageHook([](const QString&, dialogs::Icon, dialogs::Buttons) { return int(dialogs::Ok); });
        // Two clicks approve two documents without a selection in between, so after the first one
        // the list has to stand on the next.
        xsdjshForm->SpeedButton1->click();
        xsdjshForm->SpeedButton1->click();
        QVERIFY(shown().isEmpty());
        QCOMPARE(xsdjshForm->Panel3->text(), QStringLiteral("    相关销售单据的详细销售信息"));
        QCOMPARE(fx->dm->ADOQ_khxsmx->recordCount(), 0);
        xsdjshForm->SpeedButton1->click();  // nothing left: silent
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [客户销售信息] where [审核状态]='待审核'")).toInt(), 1);  // XS3, outside the period
        // Approving XS1 must leave the other row of that number alone; its zero receivable singles
        // it out, and its 10 received is unchanged.
        QCOMPARE(fx->scalar(QStringLiteral("select [实收金额] from [客户销售信息] where [销售单号]='XS1' and [应收金额]=0")).toDouble(), 10.0);
    }

    void rightRefused() {
        fx->exec(QStringLiteral("insert into [员工信息] ([员工编号],[员工姓名]) values('E2','李四')"));
        setCurrentOperator(QStringLiteral("李四"));
        // Empties the messages collected so far, so the comparison below sees only the refusal.
        // The employee has no entry in the rights table.
        fx->takeMessages();
        mainForm->N18Click();
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行销售单据审核！")});
        QCOMPARE(modals, 1);
    }
};

QTEST_MAIN(TestApproval)
#include "tst_approval.moc"
