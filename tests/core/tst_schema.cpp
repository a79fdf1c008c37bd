// The database file a first start makes: schema, shipped rows, encryption
// and the built-in operator's password hash; and the password hashes.
#include "core/dbsetup.h"
#include "core/passwords.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlcipher/sqlite3.h>

namespace {

// createDatabase makes one encrypted file in a temporary directory, and the tests read it back
// through Database, through raw SQLite statements and with the stock sqlcipher shell. Most of them
// share the open connection m_db, so tests that insert rows do it in a transaction that is rolled
// back or in a copy of the file; the checks on shipped rows and empty tables depend on that. The
// password tests at the end need no file: they pass strings through hashPassword and
// verifyPassword and damage the stored form part by part.
const QString kKey = QStringLiteral("test-key-71");
const QString kSuperPassword = QStringLiteral("Start密码 1");

// Each declared column as "name:TYPE", in table order.
QStringList columnsOf(Database& db, const QString& table) {
    sqlite3_stmt* st = nullptr;
    // A table name cannot be bound as a parameter, so it is put into the statement in brackets,
    // which also lets names with special characters through.
    const QByteArray sql = (QStringLiteral("PRAGMA table_info([") + table + QStringLiteral("])")).toUtf8();
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), sql.size(), &st, nullptr) != SQLITE_OK) db.fail(table);
    QStringList cols;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // SQLite keeps the declared type as it was written, so words that are not types of its
        // own, such as MONEY or YESNO, come back unchanged.
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        cols << name + QLatin1Char(':') + type;
    }
    sqlite3_finalize(st);
    return cols;
}

// Counts on the given connection, so rows of a transaction still open on it are included.
qlonglong count(Database& db, const QString& table) {
    return db.scalar(QStringLiteral("select count(*) from [") + table + QStringLiteral("]")).toLongLong();
}

}  // namespace

class TestSchema : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("data/client.qxd"));  // the folder does not exist yet
        // The two secrets have separate uses: kKey opens the file, while kSuperPassword is stored
        // only as a hash in the built-in operator's row.
        createDatabase(m_path, kKey, kSuperPassword);
        m_db.open(m_path, kKey);
    }

    // One row per table, 46 in all. Each expected entry has the form that columnsOf builds, and a
    // changed, moved or added column in the schema needs the same change here.
    void tableColumns_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
    // SQLite gives MONEY, DATETIME, NUMBER and YESNO columns numeric affinity. Text that looks
    // like a number is converted there, while a date such as 2024-01-01 00:00:00 stays text.
    // Numbers with leading zeros therefore need TEXT, as 客户编号 has.
    QTest::newRow("客户信息") << QStringLiteral("客户信息") << QStringList{"客户编号:TEXT", "客户名称:TEXT", "电话:TEXT", "传真:TEXT", "主联系人:TEXT", "联系人手机:TEXT", "详细地址:TEXT", "电子邮箱:TEXT", "业务员:TEXT", "类型:TEXT", "客户阶段:TEXT", "状态:TEXT", "客户级别:TEXT", "备注信息:TEXT", "最后销售产品名称:TEXT", "客户来源:TEXT", "行业类别:TEXT", "省份:TEXT", "城市:TEXT", "网址:TEXT", "加入日期:DATETIME", "消费总额:MONEY", "维护费用:MONEY", "欠款金额:MONEY", "应收金额:MONEY", "实收金额:MONEY", "优惠金额:MONEY", "客户积分:INTEGER", "其它信息:TEXT", "对手信息:TEXT", "最后联系日期:DATETIME", "最后销售日期:DATETIME", "客户流失日期:DATETIME", "流失原因:TEXT", "加入月份:TEXT", "加入年份:TEXT"};
    QTest::newRow("客户联系人") << QStringLiteral("客户联系人") << QStringList{"编号:INTEGER", "客户编号:TEXT", "添加日期:DATETIME", "联系人:TEXT", "电话:TEXT", "地址邮编:TEXT", "部门职位:TEXT", "电子邮箱:TEXT", "其它信息:TEXT", "生日:DATETIME", "主联系人:YESNO"};
    QTest::newRow("客户联系反馈") << QStringLiteral("客户联系反馈") << QStringList{"编号:INTEGER", "添加日期:DATETIME", "客户编号:TEXT", "客户名称:TEXT", "主题:TEXT", "内容描述:TEXT", "联系类型:TEXT", "重要程度:TEXT", "完成:TEXT", "完成日期:DATETIME", "管理员:TEXT", "业务员:TEXT", "所属部门:TEXT"};
    QTest::newRow("客户事件") << QStringLiteral("客户事件") << QStringList{"编号:INTEGER", "客户编号:TEXT", "客户名称:TEXT", "事件时间:DATETIME", "事件类型:TEXT", "内容:TEXT", "操作员:TEXT"};
    QTest::newRow("客户提醒") << QStringLiteral("客户提醒") << QStringList{"编号:INTEGER", "提醒时间:TEXT", "提醒格式:TEXT", "客户编号:TEXT", "客户名称:TEXT", "提醒内容:TEXT", "添加日期:DATETIME", "提醒类型:INTEGER", "提醒对象:TEXT", "电话:TEXT", "管理员:TEXT"};
    QTest::newRow("客户工作日程") << QStringLiteral("客户工作日程") << QStringList{"编号:INTEGER", "事务日期:DATETIME", "事务主题:TEXT", "事务内容:TEXT", "是否完成:TEXT", "提醒对象:TEXT", "业务员:TEXT", "管理员:TEXT"};
    QTest::newRow("客户合同") << QStringLiteral("客户合同") << QStringList{"编号:INTEGER", "合同日期:DATETIME", "合同名称:TEXT", "说明:TEXT", "客户编号:TEXT", "客户名称:TEXT", "存放路径:TEXT", "合同金额:MONEY", "已结金额:MONEY", "业务员:TEXT", "完成情况:TEXT"};
    QTest::newRow("客户维护费用") << QStringLiteral("客户维护费用") << QStringList{"编号:INTEGER", "发生日期:DATETIME", "客户编号:TEXT", "客户名称:TEXT", "金额:MONEY", "业务员:TEXT", "备注:TEXT"};
    QTest::newRow("客户兑换商品") << QStringLiteral("客户兑换商品") << QStringList{"编号:INTEGER", "兑换日期:DATETIME", "客户编号:TEXT", "客户名称:TEXT", "商品名称:TEXT", "兑换积分:INTEGER"};
    QTest::newRow("客户销售信息") << QStringLiteral("客户销售信息") << QStringList{"编号:INTEGER", "客户编号:TEXT", "原始票据号:TEXT", "销售日期:DATETIME", "销售单号:TEXT", "应收金额:MONEY", "实收金额:MONEY", "优惠金额:MONEY", "审核状态:TEXT", "业务员:TEXT", "备注:TEXT", "操作员:TEXT", "还款金额:MONEY", "客户名称:TEXT", "本次积分:INTEGER", "单据类型:TEXT", "欠款金额:MONEY", "所属部门:TEXT", "销售月份:TEXT", "销售年份:TEXT"};
    QTest::newRow("客户销售明细") << QStringLiteral("客户销售明细") << QStringList{"销售单号:TEXT", "商品编号:TEXT", "商品名称:TEXT", "单位:TEXT", "规格型号:TEXT", "销售单价:MONEY", "数量:NUMBER", "销售总额:MONEY"};
    QTest::newRow("商品信息") << QStringLiteral("商品信息") << QStringList{"类别编号:INTEGER", "商品编号:TEXT", "商品名称:TEXT", "商品类型:TEXT", "规格型号:TEXT", "单位:TEXT", "库存量:NUMBER", "成本价:MONEY", "预设单价:MONEY", "备注:TEXT", "使用数量:YESNO", "拼音简码:TEXT", "商品提成:MONEY"};
    QTest::newRow("商品类型") << QStringLiteral("商品类型") << QStringList{"编号:INTEGER", "商品类型:TEXT", "父结点:INTEGER"};
    QTest::newRow("商品进退货") << QStringLiteral("商品进退货") << QStringList{"日期:DATETIME", "商品编号:TEXT", "单价:MONEY", "数量:NUMBER", "金额:MONEY", "备注:TEXT", "进货标记:YESNO"};
    QTest::newRow("商品积分") << QStringLiteral("商品积分") << QStringList{"编号:TEXT", "商品名称:TEXT", "积分:INTEGER"};
    QTest::newRow("员工信息") << QStringLiteral("员工信息") << QStringList{"员工编号:TEXT", "员工姓名:TEXT", "性别:TEXT", "密码:TEXT", "出生日期:DATETIME", "身份证号:TEXT", "学历:TEXT", "所属部门:TEXT", "职务:TEXT", "手机:TEXT", "住宅电话:TEXT", "家庭住址:TEXT", "员工状态:TEXT", "备注:TEXT"};
    QTest::newRow("工作人员操作权限") << QStringLiteral("工作人员操作权限") << QStringList{"操作人员:TEXT", "系统功能类别:TEXT", "系统功能名称:TEXT", "操作权限:YESNO"};
    QTest::newRow("操作权限集合表") << QStringLiteral("操作权限集合表") << QStringList{"系统功能类别:TEXT", "系统功能名称:TEXT"};
    QTest::newRow("用户信息") << QStringLiteral("用户信息") << QStringList{"公司名称:TEXT", "公司电话:TEXT", "公司网址:TEXT", "联系地址:TEXT", "启用积分:YESNO", "消费积分:NUMBER", "流失状态:YESNO", "流失天数:INTEGER", "销售审核:YESNO", "欠款业绩:YESNO", "每日提醒:YESNO"};
    QTest::newRow("岗位证书") << QStringLiteral("岗位证书") << QStringList{"编号:INTEGER", "机构名称:TEXT", "负责人姓名:TEXT", "持证人姓名:TEXT", "性别:TEXT", "身份证号:TEXT", "学历:TEXT", "联系方式:TEXT", "岗位证书名称:TEXT", "证书编号:TEXT", "证书有效期:TEXT", "发证机关:TEXT", "养老保险:TEXT", "备注:TEXT", "图片1:TEXT", "图片2:TEXT", "图片3:TEXT", "图片4:TEXT", "图片5:TEXT", "图片6:TEXT"};
    QTest::newRow("工程信息") << QStringLiteral("工程信息") << QStringList{"编号:INTEGER", "工程编号:TEXT", "工程名称:TEXT", "施工地址:TEXT", "工程简介:TEXT", "建设单位:TEXT", "客户名称:TEXT", "主联系人:TEXT", "重要程度:TEXT", "来源:TEXT", "工程类别:TEXT", "工程性质:TEXT", "工程范围:TEXT", "工程渠道:TEXT", "工程状态:TEXT", "货币类别:TEXT", "工程金额:MONEY", "预期花费:MONEY", "预期利润率:TEXT", "实际花费:MONEY", "实际利润率:TEXT", "开始日期:DATETIME", "完成日期:DATETIME", "完成标志:TEXT", "责任人:TEXT", "登记日期:DATETIME", "审核标志:TEXT"};
    // The ten tables from here to 商品单位 share one shape, a number and a name, and all ten are among
    // those that shippedRows allows to have rows.
    QTest::newRow("客户来源") << QStringLiteral("客户来源") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("客户类型") << QStringLiteral("客户类型") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("行业类别") << QStringLiteral("行业类别") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("客户阶段") << QStringLiteral("客户阶段") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("公司部门") << QStringLiteral("公司部门") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("职务类型") << QStringLiteral("职务类型") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("客户级别") << QStringLiteral("客户级别") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("事件类型") << QStringLiteral("事件类型") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("商品型号") << QStringLiteral("商品型号") << QStringList{"编号:INTEGER", "名称:TEXT"};
    QTest::newRow("商品单位") << QStringLiteral("商品单位") << QStringList{"编号:INTEGER", "名称:TEXT"};
    // The three number logs have the same two columns and differ only in the table name.
    QTest::newRow("销售单号") << QStringLiteral("销售单号") << QStringList{"销售日期:DATETIME", "销售单号:TEXT"};
    QTest::newRow("退货单号") << QStringLiteral("退货单号") << QStringList{"销售日期:DATETIME", "销售单号:TEXT"};
    QTest::newRow("还款单号") << QStringLiteral("还款单号") << QStringList{"销售日期:DATETIME", "销售单号:TEXT"};
    QTest::newRow("临时销售单") << QStringLiteral("临时销售单") << QStringList{"序号:INTEGER", "商品编号:TEXT", "商品名称:TEXT", "单位:TEXT", "规格型号:TEXT", "单价:MONEY", "数量:NUMBER", "总额:MONEY"};
    QTest::newRow("临时新增销售单") << QStringLiteral("临时新增销售单") << QStringList{"序号:INTEGER", "商品编号:TEXT", "商品名称:TEXT", "单位:TEXT", "规格型号:TEXT", "单价:MONEY", "数量:NUMBER", "总额:MONEY"};
    // Same columns in the same order as 客户提醒, so a row can be copied between the two by position.
    QTest::newRow("临时客户提醒") << QStringLiteral("临时客户提醒") << QStringList{"编号:INTEGER", "提醒时间:TEXT", "提醒格式:TEXT", "客户编号:TEXT", "客户名称:TEXT", "提醒内容:TEXT", "添加日期:DATETIME", "提醒类型:INTEGER", "提醒对象:TEXT", "电话:TEXT", "管理员:TEXT"};
    QTest::newRow("今日提醒") << QStringLiteral("今日提醒") << QStringList{"编号:INTEGER", "客户编号:TEXT", "客户名称:TEXT", "提醒时间:TEXT", "提醒内容:TEXT"};
    QTest::newRow("业务员销售统计") << QStringLiteral("业务员销售统计") << QStringList{"业务员名称:TEXT", "部门:TEXT", "应收金额:MONEY", "实收金额:MONEY", "优惠金额:MONEY", "维护费用:MONEY"};
    QTest::newRow("业务员工作统计") << QStringLiteral("业务员工作统计") << QStringList{"业务员名称:TEXT", "部门:TEXT", "添加客户数:INTEGER", "流失客户数:INTEGER", "流失率:TEXT", "销售客户数:INTEGER", "回访客户数:INTEGER"};
    // Two column names contain a slash and one contains parentheses, so statements that use them
    // have to put them in brackets.
    QTest::newRow("业务员工作情况") << QStringLiteral("业务员工作情况") << QStringList{"编号:INTEGER", "业务员名称:TEXT", "部门:TEXT", "日期:DATETIME", "客户名称(销售单号):TEXT", "事件主题/实收金额:TEXT", "事件内容/应收金额:TEXT"};
    QTest::newRow("业务员提成统计") << QStringLiteral("业务员提成统计") << QStringList{"业务员名称:TEXT", "部门:TEXT", "应收金额:MONEY", "实收金额:MONEY", "欠款金额:MONEY", "优惠金额:MONEY", "提成金额:MONEY", "维护费用:MONEY"};
    QTest::newRow("利润贡献业务员") << QStringLiteral("利润贡献业务员") << QStringList{"业务员名称:TEXT", "销售总额:MONEY", "销售毛利润:MONEY", "毛利率:TEXT", "用户欠款:MONEY", "维护费用:MONEY"};
    QTest::newRow("利润贡献客户") << QStringLiteral("利润贡献客户") << QStringList{"客户编号:TEXT", "客户名称:TEXT", "销售总额:MONEY", "销售毛利润:MONEY", "毛利率:TEXT", "用户欠款:MONEY", "维护费用:MONEY"};
    QTest::newRow("利润贡献产品") << QStringLiteral("利润贡献产品") << QStringList{"商品编号:TEXT", "商品名称:TEXT", "规格型号:TEXT", "单位:TEXT", "销售数量:NUMBER", "销售总额:MONEY", "销售毛利润:MONEY", "毛利率:TEXT"};
    QTest::newRow("利润贡献部门") << QStringLiteral("利润贡献部门") << QStringList{"部门名称:TEXT", "销售总额:MONEY", "销售毛利润:MONEY", "毛利率:TEXT"};
    }

    // Column order is binding: grids lay out "select *" results by position
    // and the working tables are filled by position.
    void tableColumns() {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        // The lists must agree in length and order as well as in content.
        QCOMPARE(columnsOf(m_db, table), columns);
    }

    void exactlyTheSchemaTables() {
        const QStringList tables = schemaTables();
        QCOMPARE(tables.size(), 46);
        // A name listed twice would make the set smaller than the list.
        QCOMPARE(QSet<QString>(tables.begin(), tables.end()).size(), 46);
        // In LIKE a bare underscore matches any character, so it is escaped to exclude just the
        // names that begin with sqlite_. One of these is sqlite_sequence, which SQLite adds by
        // itself for AUTOINCREMENT keys.
        const qlonglong inFile = m_db.scalar(QStringLiteral(
            "select count(*) from sqlite_master where type='table' and name not like 'sqlite\\_%' escape '\\'")).toLongLong();
        // Together with tableColumns, which finds each of its 46 tables, this leaves no room for
        // an extra one in the file.
        QCOMPARE(inFile, 46);
    }

    // Storage conventions the rest of the program relies on, checked inside a
    // transaction that is rolled back so the shipped content stays as made.
    void storageConventions() {
        // Nothing commits, so the rollback comes when tx leaves scope, also when a failing check
        // returns early.
        Transaction tx(m_db);
        // A memo keeps leading zeros (a numeric declared type would not).
        m_db.exec(QStringLiteral("insert into [客户事件] ([客户编号],[内容]) values ('KH1','00123')"));
        // The table ships empty, so the row just inserted is the only one and the queries need no
        // condition.
        QCOMPARE(m_db.scalar(QStringLiteral("select typeof([内容]) from [客户事件]")).toString(), QStringLiteral("text"));
        QCOMPARE(m_db.scalar(QStringLiteral("select [内容] from [客户事件]")).toString(), QStringLiteral("00123"));
        // Autonumber keys are filled by the database.
        QCOMPARE(m_db.scalar(QStringLiteral("select [编号] from [客户事件]")).toLongLong(), 1);
        // A date alone, bound as a parameter, matches the same day's midnight,
        // as the number logs are searched.
        m_db.exec(QStringLiteral("insert into [销售单号] values ('2024-03-05 00:00:00','XS202403050001')"));
        QCOMPARE(count(m_db, QStringLiteral("销售单号")), 1);
        // As plain text 2024-03-05 and 2024-03-05 00:00:00 are different, so a match means that
        // the bound date was brought to the stored form first.
        QCOMPARE(m_db.scalar(QStringLiteral("select count(*) from [销售单号] where [销售日期]=:rq"),
                             {{QStringLiteral("rq"), QStringLiteral("2024-03-05")}})
                     .toLongLong(),
                 1);
        // Typed text keys are unique without regard to Latin letter case.
        m_db.exec(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称]) values ('kh202403050001','甲')"));
        // The key differs from the one above only in kh against KH and still has to be refused.
        QVERIFY_THROWS_EXCEPTION(DbError, m_db.exec(QStringLiteral(
            "insert into [客户信息] ([客户编号],[客户名称]) values ('KH202403050001','乙')")));
        // The shipped data already has an employee named 超级用户, and this second one must be
        // refused.
        QVERIFY_THROWS_EXCEPTION(DbError, m_db.exec(QStringLiteral(
            "insert into [员工信息] ([员工编号],[员工姓名]) values ('0001','超级用户')")));
        // A yes/no left out of an insert is false, never NULL.
        m_db.exec(QStringLiteral("insert into [客户联系人] ([客户编号]) values ('KH1')"));
        QCOMPARE(m_db.scalar(QStringLiteral("select [主联系人] from [客户联系人]")).toLongLong(), 0);
    }

    void shippedRows() {
        QCOMPARE(m_db.scalar(QStringLiteral("select count(distinct [系统功能名称]) from [操作权限集合表]")).toLongLong(), 55);
        // As many rows as distinct names, so no function is listed twice.
        QCOMPARE(count(m_db, QStringLiteral("操作权限集合表")), 55);
        // coalesce turns NULL into an empty text, so a missing category and an empty one are both
        // counted.
        QCOMPARE(m_db.scalar(QStringLiteral(
            "select count(*) from [操作权限集合表] where coalesce([系统功能类别],'')=''")).toLongLong(), 0);
        for (const QString name : {QStringLiteral("客户资料管理"), QStringLiteral("操作权限"), QStringLiteral("修改备注"),
                                   QStringLiteral("综合查询"), QStringLiteral("添加积分兑换商品")})
            QVERIFY2(m_db.scalar(QStringLiteral("select count(*) from [操作权限集合表] where [系统功能名称]=:n"),
                                 {{QStringLiteral("n"), name}}).toLongLong() == 1, qPrintable(name));

        QCOMPARE(count(m_db, QStringLiteral("用户信息")), 1);
        QVERIFY(!m_db.scalar(QStringLiteral("select [公司名称] from [用户信息]")).toString().trimmed().isEmpty());
        QCOMPARE(m_db.scalar(QStringLiteral("select [消费积分] from [用户信息]")).toDouble(), 1.0);
        QCOMPARE(m_db.scalar(QStringLiteral("select [流失天数] from [用户信息]")).toLongLong(), 30);

        // The built-in operator is the only employee in a new file.
        QCOMPARE(count(m_db, QStringLiteral("员工信息")), 1);
        QCOMPARE(m_db.scalar(QStringLiteral("select [员工姓名] from [员工信息]")).toString(), QStringLiteral("超级用户"));
        QVERIFY(count(m_db, QStringLiteral("公司部门")) > 0);

        // Every table outside the shipped ones starts empty.
        const QSet<QString> seeded{QStringLiteral("员工信息"), QStringLiteral("操作权限集合表"), QStringLiteral("用户信息"),
                                   QStringLiteral("客户来源"), QStringLiteral("客户类型"), QStringLiteral("行业类别"),
                                   QStringLiteral("客户阶段"), QStringLiteral("公司部门"), QStringLiteral("职务类型"),
                                   QStringLiteral("客户级别"), QStringLiteral("事件类型"), QStringLiteral("商品型号"),
                                   QStringLiteral("商品单位")};
        // The 13 tables named above may have rows; the other 33 may not. Rows that another test
        // left behind through m_db would show up here.
        for (const QString& t : schemaTables())
            if (!seeded.contains(t)) QVERIFY2(count(m_db, t) == 0, qPrintable(t));
    }

    void superUserPassword() {
        const QString stored = m_db.scalar(QStringLiteral("select [密码] from [员工信息] where [员工姓名]='超级用户'")).toString();
        QVERIFY(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!stored.contains(kSuperPassword));
        QVERIFY(verifyPassword(kSuperPassword, stored));
        // The password has no blanks at its ends, so trimmed() changes nothing and the single
        // added letter is what must make the check fail.
        QVERIFY(!verifyPassword(kSuperPassword.trimmed() + QStringLiteral("x"), stored));
        QVERIFY(!verifyPassword(QString(), stored));
    }

    void fileIsEncrypted() {
        QFile f(m_path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An unencrypted SQLite file begins with a fixed 16-byte text, whereas SQLCipher by
        // default keeps its random salt in that place.
        const QByteArray head = f.read(16);
        QCOMPARE(head.size(), 16);
        // The length is given because the text ends in a zero byte. Without it the array would
        // have 15 bytes and would differ from the 16 read in any case.
        QVERIFY(head != QByteArray("SQLite format 3\0", 16));
        // Reads on from byte 16. The operator's name is in the database, so its UTF-8 bytes would
        // turn up here if the pages were not encrypted.
        QVERIFY(!f.readAll().contains(QStringLiteral("超级用户").toUtf8()));
    }

    // A shop whose program will not start can still read its data with the
    // stock SQLCipher shell and its password: nothing in the file needs a
    // collation or function of ours.
    void stockShellReadsTheFile() {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
        // A missing shell fails the test instead of skipping it.
        QVERIFY2(!shell.isEmpty(), "the sqlcipher shell is missing (scripts/setup.sh installs it)");
        const QString copy = m_dir.filePath(QStringLiteral("shell.qxd"));
        const QString plain = m_dir.filePath(QStringLiteral("plain.db"));
        // QFile::copy does not overwrite, so a file of that name has to be removed first.
        QFile::remove(copy);
        QFile::remove(plain);
        QVERIFY(QFile::copy(m_path, copy));
        {
            // The inner block closes this connection before the shell opens the copy. The row goes
            // into the copy and not into the shared file, which has to keep its shipped content.
            Database db;
            db.open(copy, kKey);
            // The date is bound without a time; the shell's query further down finds the row only
            // if midnight was stored with it.
            db.execParams(QStringLiteral("insert into [客户信息] ([客户编号],[客户名称],[加入日期]) values ('KH9','壳',:rq)"),
                          {{QStringLiteral("rq"), QStringLiteral("2024-03-05")}});
        }
        QStringList tables;
        {
            Dataset q(&m_db, QStringLiteral("q"),
                      QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%'"));
            for (q.open(); !q.eof(); q.next()) tables << q.asString(QStringLiteral("name"));
        }
        QCOMPARE(tables.size(), 46);

        // The key must be given before the first statement that reads the file. A quote inside it
        // is doubled, as in any SQL text, so that it cannot end the string early.
        QString script = QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\n").arg(QString(kKey).replace(QLatin1Char('\''), QStringLiteral("''")));
        script += QStringLiteral("PRAGMA integrity_check;\n");
        // For each table the shell prints its name with the row count and then its rows, which
        // makes it read every column of every table.
        for (const QString& t : tables)
            script += QStringLiteral("SELECT '%1', count(*) FROM [%1];\nSELECT * FROM [%1];\n").arg(t);
        // As text 2024-03-05 sorts before 2024-03-05 00:00:00, so KH9 appears only if its date was
        // stored with the time. The comparison and the sort also run without help from the
        // program.
        script += QStringLiteral("SELECT [客户编号] FROM [客户信息] WHERE [加入日期] >= '2024-03-05 00:00:00' ORDER BY [加入日期];\n");
        // VACUUM rebuilds the whole file, indexes included, and the second integrity check then
        // examines the result.
        script += QStringLiteral("VACUUM;\nPRAGMA integrity_check;\n");
        // sqlcipher_export copies the schema and the rows of the main database into the attached
        // one.
        script += QStringLiteral("ATTACH DATABASE '%1' AS plaintext KEY '';\nSELECT sqlcipher_export('plaintext');\n"
                                 "DETACH DATABASE plaintext;\n").arg(plain);
        QProcess p;
        // With -bail the shell stops at the first error and returns a non-zero exit code, which is
        // checked below.
        p.start(shell, {QStringLiteral("-bail"), copy});  // the key goes over stdin, never on the command line
        QVERIFY(p.waitForStarted());
        p.write(script.toUtf8());
        // The end of the input is what makes the shell quit; with the channel left open it would
        // wait for more until the 60 seconds ran out.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 0 && err.isEmpty(), qPrintable(err));
        // Each integrity check prints ok on a line of its own, and two are expected. When the
        // first is at the very start of the output it has no line break before it, so the second
        // term counts it.
        QCOMPARE(out.count(QStringLiteral("\nok\n")) + (out.startsWith(QLatin1String("ok\n")) ? 1 : 0), 2);
        // The shell separates columns with a bar, so the line printed for a table begins with its
        // name and a bar.
        for (const QString& t : tables) QVERIFY2(out.contains(t + QLatin1Char('|')), qPrintable(t));
        // Alone on its line, KH9 can only come from the query by date; the listing of 客户信息 prints
        // it followed by a bar and the other columns.
        QVERIFY(out.contains(QStringLiteral("\nKH9\n")));

        // The export is a plain SQLite file with the rows.
        sqlite3* exported = nullptr;
        // Opened without a key. Read-only mode does not create a file, so a failed export is an
        // error here and not an empty database.
        QCOMPARE(sqlite3_open_v2(plain.toUtf8().constData(), &exported, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        QCOMPARE(sqlite3_prepare_v2(exported, "select [客户名称] from [客户信息] where [客户编号]='KH9'", -1, &st, nullptr),
                 SQLITE_OK);
        const bool row = sqlite3_step(st) == SQLITE_ROW;
        // The text belongs to the statement and becomes invalid with sqlite3_finalize, so it is
        // copied into a QString first.
        const QString name = row ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) : QString();
        sqlite3_finalize(st);
        sqlite3_close(exported);
        // Compared last because a failing QCOMPARE returns at once, which would leave the
        // statement and the connection open.
        QCOMPARE(name, QStringLiteral("壳"));
    }

    void wrongPasswordIsAClearError() {
        Database other;
        try {
            other.open(m_path, QStringLiteral("not-the-key"));
            // Reached only if open did not throw, which is a failure in itself.
            QFAIL("opened with a wrong password");
        } catch (const DbError& e) {
            // The text must mention 密码, so that the user learns it is the password and not a
            // damaged file.
            QVERIFY2(e.message().contains(QStringLiteral("密码")), qPrintable(e.message()));
        }
        // A failed open must leave the object closed and not half open.
        QVERIFY(!other.isOpen());
    }

    void refusesToOverwrite() {
        // The size is taken before the attempt; the same size and a readable employee row
        // afterwards show that the existing file was left alone.
        const qint64 size = QFileInfo(m_path).size();
        QVERIFY_THROWS_EXCEPTION(DbError, createDatabase(m_path, kKey, kSuperPassword));
        QCOMPARE(QFileInfo(m_path).size(), size);
        QCOMPARE(count(m_db, QStringLiteral("员工信息")), 1);
    }

    void refusesEmptyPasswordAndLeavesNoFile_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    // Both data rows use the same path, so the second one also relies on the first having left no
    // file there.
    void refusesEmptyPasswordAndLeavesNoFile() {
        QFETCH(QString, password);
        const QString path = m_dir.filePath(QStringLiteral("other/client.qxd"));
        QVERIFY_THROWS_EXCEPTION(DbError, createDatabase(path, kKey, password));
        QVERIFY(!QFileInfo::exists(path));
    }

    // Password hashes on their own: format, salting and what verifies.
    void passwordStoredForm() {
        const QString stored = hashPassword(QStringLiteral("secret"));
        // The stored form is scheme, iteration count, salt and hash, joined by dollar signs. Salt
        // and hash are in hex, two characters to a byte.
        const QStringList parts = stored.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QStringLiteral("pbkdf2-sha256"));
        QVERIFY(parts[1].toInt() >= 100000);
        QCOMPARE(parts[2].size(), 32);  // 16 bytes of salt
        QCOMPARE(parts[3].size(), 64);  // 32 bytes of SHA-256
        QVERIFY(!stored.contains(QStringLiteral("secret")));
    }

    void passwordFreshSaltEachTime() {
        const QString a = hashPassword(QStringLiteral("secret"));
        const QString b = hashPassword(QStringLiteral("secret"));
        // The same password gives two different strings, so stored hashes cannot be compared with
        // each other; verifyPassword has to take the salt out of the stored form.
        QVERIFY(a != b);
        QVERIFY(verifyPassword(QStringLiteral("secret"), a));
        QVERIFY(verifyPassword(QStringLiteral("secret"), b));
    }

    void passwordVerify_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ok");
        const QString good = hashPassword(QStringLiteral("Ab1 口令"));
        // The parts are put together again below with one of them missing or replaced, so each bad
        // row differs from a valid hash in a single respect.
        const QStringList p = good.split(QLatin1Char('$'));
        QTest::newRow("right") << QStringLiteral("Ab1 口令") << good << true;
        QTest::newRow("letter case counts") << QStringLiteral("ab1 口令") << good << false;
        QTest::newRow("trailing blank counts") << QStringLiteral("Ab1 口令 ") << good << false;
        QTest::newRow("empty typed") << QString() << good << false;
        // Typed and stored are equal here and in the next row, yet both are refused: a plain
        // comparison must never count as a match.
        QTest::newRow("empty stored") << QString() << QString() << false;
        QTest::newRow("plain text stored") << QStringLiteral("secret") << QStringLiteral("secret") << false;
        // mid(13) cuts off the 13 characters of pbkdf2-sha256 and keeps everything from the first
        // dollar sign on, so only the scheme name changes.
        QTest::newRow("other scheme") << QStringLiteral("Ab1 口令") << QStringLiteral("md5") + good.mid(13) << false;
        QTest::newRow("missing part") << QStringLiteral("Ab1 口令") << QStringList{p[0], p[1], p[3]}.join(QLatin1Char('$')) << false;
        QTest::newRow("bad iterations") << QStringLiteral("Ab1 口令") << QStringList{p[0], QStringLiteral("x"), p[2], p[3]}.join(QLatin1Char('$')) << false;
        QTest::newRow("zero iterations") << QStringLiteral("Ab1 口令") << QStringList{p[0], QStringLiteral("0"), p[2], p[3]}.join(QLatin1Char('$')) << false;
        // 1000 is a well-formed number, but the hash was made with at least 100000 rounds, so it
        // cannot match.
        QTest::newRow("other iterations") << QStringLiteral("Ab1 口令") << QStringList{p[0], QStringLiteral("1000"), p[2], p[3]}.join(QLatin1Char('$')) << false;
        // Two hex digits less leave 31 bytes of hash. A comparison over just the shorter length
        // would accept this.
        QTest::newRow("cut hash") << QStringLiteral("Ab1 口令") << good.left(good.size() - 2) << false;
        // The length stays at 64 characters, so only the check for hex digits can catch the g.
        QTest::newRow("not hex") << QStringLiteral("Ab1 口令") << good.left(good.size() - 1) + QLatin1Char('g') << false;
        // A final 0 becomes 1 and any other digit becomes 0, so the last digit is certain to
        // change whatever the random salt produced.
        QTest::newRow("changed hash") << QStringLiteral("Ab1 口令")
                                      << good.left(good.size() - 1) + (good.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0'))
                                      << false;
        // Hashing accepts an empty password and verifies it; refusing one is left to
        // createDatabase, as refusesEmptyPasswordAndLeavesNoFile shows.
        QTest::newRow("empty password hashed") << QString() << hashPassword(QString()) << true;
    }
    void passwordVerify() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, ok);
        QCOMPARE(verifyPassword(typed, stored), ok);
    }
};

// Nothing here needs a window, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
