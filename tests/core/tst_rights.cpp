// Operator rights: the refusal texts of the 55 guarded functions and the
// look-up that grants or refuses them.
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <QtTest>
#include <memory>

// The wording of refusals is checked through RefusalText alone, and the decision through
// HasOperatorRight and CheckOperatorRight on rows the tests insert into the rights table. init
// empties that table and closes the look-up dataset before each test, so a result depends on the
// rows granted in that test. HasOperatorRight is given the operator as an argument;
// CheckOperatorRight goes by the one set with setCurrentOperator and reports a refusal through the
// message hook, which collects it in m_messages.
class TestRights : public QObject {
    Q_OBJECT
    std::unique_ptr<AppFixture> fx;
    QStringList m_messages;

    Database& db() { return fx->dm->mainADOC; }

    // Adds one row and replaces none, so granting the same function to an operator twice in one
    // test would leave two rows.
    void grant(const QString& op, const QString& fn, bool right) {
        db().execParams(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                       "values (:czry,'类别',:gnmc,:qx)"),
                        {{QStringLiteral("czry"), op}, {QStringLiteral("gnmc"), fn}, {QStringLiteral("qx"), right}});
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<AppFixture>();
        dialogs::setMessageHook([this](const QString& text, dialogs::Icon icon, dialogs::Buttons) {
            // The prefix puts icon and text into one string, so a single comparison checks both
            // the wording and that it was shown as an error.
            m_messages << (icon == dialogs::Icon::Error ? QStringLiteral("error:") : QStringLiteral("other:")) + text;
            return int(dialogs::Ok);
        });
    }

    void cleanupTestCase() { fx.reset(); }

    void init() {
        db().exec(QStringLiteral("delete from [工作人员操作权限]"));
        // Closed here so that active() afterwards tells whether the check under test opened it.
        fx->dm->ADOQ_findgzqx->close();
        m_messages.clear();
    }

    void refusalTexts_data() {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        const QString head = QStringLiteral("对不起，您无权进行");
        const char* plain[] = {"客户资料管理", "客户联系管理", "客户跟进管理", "客户提醒管理", "客户事件管理",
                               "销售回款管理", "流失客户管理", "文档合同管理", "工作日程管理", "客户阶段管理",
                               "业务员业务统计", "销售单据审核", "客户统计分析", "商品销售分析", "商品销售详细",
                               "利润贡献分析"};
        const char* withOp[] = {"商品管理", "员工信息", "基础资料", "系统设置", "岗位证书", "工程信息",
                                "数据备份", "数据恢复", "数据压缩", "数据清理", "客户管理", "添加客户",
                                "综合查询", "添加联系反馈回访", "修改联系反馈回访", "删除联系反馈回访",
                                "添加客户事件", "修改客户事件", "删除客户事件", "添加相关联系人",
                                "修改相关联系人", "删除相关联系人", "添加产品销售", "修改产品销售",
                                "销售详细信息", "历史售价信息", "添加客户提醒", "修改客户提醒",
                                "删除客户提醒", "添加合同文档", "修改合同文档", "删除合同文档",
                                "添加维护费用", "修改维护费用", "删除维护费用", "添加积分兑换商品",
                                "删除积分兑换商品", "修改备注"};
        int count = 0;
        for (const char* n : plain) {
            const QString name = QString::fromUtf8(n);
            // 客户资料管理 gives 对不起，您无权进行客户资料管理！ with nothing between the name and the mark.
            QTest::newRow(n) << name << head + name + QStringLiteral("！");
            ++count;
        }
        for (const char* n : withOp) {
            const QString name = QString::fromUtf8(n);
            // These names take 操作 before the mark: 商品管理 gives 对不起，您无权进行商品管理操作！
            QTest::newRow(n) << name << head + name + QStringLiteral("操作！");
            ++count;
        }
        // The one function whose text ends in 设置.
        QTest::newRow("操作权限") << QStringLiteral("操作权限") << QStringLiteral("对不起，您无权进行操作权限设置！");
        ++count;
        // 16 plain names, 38 with 操作 and this single one make 55; a name dropped from a list or
        // added to it fails here.
        QCOMPARE(count, 55);
    }

    void refusalTexts() {
        QFETCH(QString, function);
        QFETCH(QString, text);
        QCOMPARE(RefusalText(function), text);
    }

    void hasOperatorRight_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("stored");  // -1 no row, 0 false row, 1 true row (for op and 客户资料管理)
        QTest::addColumn<bool>("granted");
        QTest::newRow("superuser, no rows") << QStringLiteral("超级用户") << -1 << true;
        // The superuser is recognised by name, so even a stored refusal does not count.
        QTest::newRow("superuser, false row") << QStringLiteral("超级用户") << 0 << true;
        QTest::newRow("false row") << QStringLiteral("李四") << 0 << false;
        QTest::newRow("missing row") << QStringLiteral("李四") << -1 << false;
        QTest::newRow("true row") << QStringLiteral("李四") << 1 << true;
        // An empty operator is refused although a row with an empty name and a true right exists.
        QTest::newRow("empty operator, true row") << QString() << 1 << false;
    }

    void hasOperatorRight() {
        QFETCH(QString, op);
        QFETCH(int, stored);
        QFETCH(bool, granted);
        const QString fn = QStringLiteral("客户资料管理");
        // With -1 no row is written, which tests the missing row as distinct from a row that says
        // no.
        if (stored >= 0) grant(op, fn, stored == 1);
        // A right for another function or another operator grants nothing.
        grant(op, QStringLiteral("商品管理"), true);
        grant(QStringLiteral("王五"), fn, true);

        QCOMPARE(HasOperatorRight(fx->dm, op, fn), granted);
        if (op == QStringLiteral("超级用户")) QVERIFY(!fx->dm->ADOQ_findgzqx->active());  // never looked up
    }

    void checkShowsRefusalAndStops() {
        grant(QStringLiteral("李四"), QStringLiteral("商品管理"), false);
        grant(QStringLiteral("李四"), QStringLiteral("客户资料管理"), true);
        setCurrentOperator(QStringLiteral("李四"));

        QVERIFY(!CheckOperatorRight(QStringLiteral("商品管理")));
        QCOMPARE(m_messages, QStringList{QStringLiteral("error:对不起，您无权进行商品管理操作！")});

        m_messages.clear();
        QVERIFY(CheckOperatorRight(QStringLiteral("客户资料管理")));
        QVERIFY(m_messages.isEmpty());

        // A right granted meanwhile applies to the next check.
        db().exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=1 where [系统功能名称]='商品管理'"));
        QVERIFY(CheckOperatorRight(QStringLiteral("商品管理")));

        setCurrentOperator(QStringLiteral("超级用户"));
        // No row for this operator or function exists in this test; the name alone grants the
        // right.
        QVERIFY(CheckOperatorRight(QStringLiteral("操作权限")));
        setCurrentOperator(QString());
        QVERIFY(!CheckOperatorRight(QStringLiteral("操作权限")));
        // The list was last emptied before three granted checks, so a single entry also shows that
        // none of those displayed a message.
        QCOMPARE(m_messages, QStringList{QStringLiteral("error:对不起，您无权进行操作权限设置！")});
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
