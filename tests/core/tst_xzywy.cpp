// The salesman picker: its list and search, choosing and cancelling, and
// adding a member of staff from it.
#include "core/mervantadm.h"
#include "core/session.h"
#include "core/xzywy.h"
#include "core/ygxxs.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "support/answers.h"
#include "support/fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Runs the salesman picker over a small staff table. init() signs in the built-in operator,
// creates the picker and the staff editor and inserts three members beside the built-in one. A
// test opens the list with Prepare(caller code), narrows it through Edit1 and presses a button;
// afterwards it looks at the dialog result and at whether the shared dataset is still open and
// filtered. Leaving the picker has to close that dataset and switch its filter off, since it
// outlives a single visit.
class TestXzywy : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    TxzywyForm* picker = nullptr;
    TygxxsForm* editor = nullptr;

    Dataset* list() const { return mervantaDMForm->ADODS_xzywy; }
    // Column 1 is 姓名, as the field order checked in prepareListsEveryone shows. recordCount()
    // covers the rows the filter lets through, so the names are those the user would see.
    QStringList shownNames() const {
        QStringList names;
        for (int r = 0; r < list()->recordCount(); ++r) names << list()->valueAt(r, 1).toString();
        return names;
    }

private slots:
    void init() {
        fx = std::make_unique<AppFixture>();
        setCurrentOperator(QStringLiteral("超级用户"));
        picker = fx->makeWindow(xzywyForm);
        editor = fx->makeWindow(ygxxsForm);
        fx->exec(QStringLiteral(
            "insert into [员工信息] ([员工编号],[员工姓名],[所属部门],[职务],[员工状态]) values "
            "('E01','张三','销售部','业务员','正常'),('E02','李四','客服部','客服专员','停用'),"
            "('X9','O''Neil','销售部','业务员','正常')"));
    }

    void cleanup() { fx.reset(); }

    void prepareListsEveryone() {
        // Leaves a search text behind and closes, so that the next Prepare() has something to
        // clear.
        picker->Edit1->setText(QStringLiteral("张"));
        picker->FormClose();
        picker->Prepare(7);
        QCOMPARE(picker->CallerCode, 7);
        QVERIFY(picker->Edit1->text().isEmpty());
        QVERIFY(!list()->filtered());
        // The built-in operator and members marked 停用 are listed too.
        QCOMPARE(shownNames(), (QStringList{"超级用户", "张三", "李四", "O'Neil"}));
        QCOMPARE(list()->fieldNames(), (QStringList{"编号", "姓名", "所属部门", "职务"}));
        for (int c = 0; c < 4; ++c) QCOMPARE(picker->DBGrid1->specifiedWidth(c), QList<int>({95, 100, 100, 95})[c]);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("blank shows all") << " " << false << QStringList{"超级用户", "张三", "李四", "O'Neil"};
        // e0 is part of E01 and E02, but not of X9 or 0000.
        QTest::newRow("number, other case") << "e0" << false << QStringList{"张三", "李四"};
        QTest::newRow("name") << " 李 " << false << QStringList{"李四"};
        // The quote must be escaped in the filter expression; otherwise it would end the string in
        // the middle of the text.
        QTest::newRow("quote literally") << "o'n" << false << QStringList{"O'Neil"};
        // 销售部 is the department of two members, yet neither number nor name contains the text.
        QTest::newRow("department is not searched") << "销售" << false << QStringList{};
        QTest::newRow("by the button") << "x9" << true << QStringList{"O'Neil"};
    }

    void search() {
        QFETCH(QString, text);
        QFETCH(bool, button);
        QFETCH(QStringList, names);
        picker->Prepare(1);
        if (button) {
            // Keeps Edit1 from signalling the change, which would search at once. The filter is
            // therefore still off before the click, and the result is the button's own work.
            const QSignalBlocker quiet(picker->Edit1);
            picker->Edit1->setText(text);
            QVERIFY(!list()->filtered());
            picker->BitBtn1->click();
        } else {
            picker->Edit1->setText(text);  // every change searches
        }
        QCOMPARE(shownNames(), names);
    }

    void chooseCloses_data() {
        QTest::addColumn<int>("callerCode");
        for (int code = 1; code <= 10; ++code) QTest::newRow(qPrintable(QString::number(code))) << code;
    }

    // The caller code must not change how the picker closes. The search beforehand leaves a filter
    // on for the choice to clear.
    void chooseCloses() {
        QFETCH(int, callerCode);
        picker->Prepare(callerCode);
        picker->Edit1->setText(QStringLiteral("李"));
        picker->BitBtn3->click();
        QCOMPARE(picker->result(), int(QDialog::Accepted));
        QVERIFY(!list()->active());
        QVERIFY(!list()->filtered());
    }

    void chooseOnEmptyListStays() {
        picker->Prepare(2);
        picker->Edit1->setText(QStringLiteral("nobody"));
        QCOMPARE(list()->recordCount(), 0);
        // Neither Accepted (1) nor Rejected (0), so if the dialog closed in either way the value
        // would change.
        picker->setResult(-1);
        picker->BitBtn3->click();
        picker->DBGrid1DblClick();
        QCOMPARE(picker->result(), -1);
        QVERIFY(list()->active());
    }

    void cancel() {
        picker->Prepare(3);
        picker->Edit1->setText(QStringLiteral("张"));
        picker->BitBtn4->click();
        QCOMPARE(picker->result(), int(QDialog::Rejected));
        QVERIFY(!list()->active());
        QVERIFY(!list()->filtered());
    }

    void addSalesmanChecksRight() {
        // An explicit rights row with 0 must refuse just as a missing one does.
        fx->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) "
                                "values ('李四','员工信息',0)"));
        int shown = 0;
        rejectModals(&shown);
        setCurrentOperator(QStringLiteral("李四"));
        picker->Prepare(1);
        picker->BitBtn2->click();
        QCOMPARE(shown, 0);
        QCOMPARE(fx->takeMessages(), QStringList{QStringLiteral("对不起，您无权进行员工信息操作！")});
    }

    void addSalesmanReloadsList() {
        picker->Prepare(1);
        // The text also matches the E03 added below, which is why the new member appears although
        // the filter stays on.
        picker->Edit1->setText(QStringLiteral("E0"));
        // Runs in place of the modal editor. It fills in the form, presses save and hands back the
        // editor's result, as if a user had done so.
        dialogs::setModalHook([&](QDialog* d) {
            if (d != editor) return int(QDialog::Rejected);
            // On failure the test macros return without a value, which a lambda returning int does
            // not allow; hence the inner one returning nothing.
            [&] {
                QCOMPARE(editor->CallerCode, 2);
                QVERIFY(editor->AddMode);
                QCOMPARE(editor->windowTitle(), QStringLiteral("添加员工信息"));
            }();
            editor->Edit1->setText(QStringLiteral("E03"));
            editor->Edit2->setText(QStringLiteral("王五"));
            editor->BitBtn1->click();
            return editor->result();
        });
        picker->BitBtn2->click();
        QVERIFY(fx->takeMessages().isEmpty());
        // The new member is listed under the search still in force, and not chosen.
        QVERIFY(list()->active());
        QVERIFY(list()->filtered());
        QCOMPARE(shownNames(), (QStringList{"张三", "李四", "王五"}));
        // Reloading must lay out the grid again, or the column would lose its width.
        QCOMPARE(picker->DBGrid1->specifiedWidth(0), 95);
        // The member added from here gets the full set of rights rows too, one for each of the 55
        // catalogue rows.
        QCOMPARE(fx->scalar(QStringLiteral("select count(*) from [工作人员操作权限] where [操作人员]='王五'")).toInt(), 55);
    }
};

QTEST_MAIN(TestXzywy)
#include "tst_xzywy.moc"
