/*
 * Adds rows to the certificate and project registers of a database the caller has already opened.
 * Each pass of the loop writes one certificate and one project, both numbered from the loop index,
 * and one transaction encloses all passes. The varying values come from a generator with its own
 * fixed seed, so the order of the draws decides the content.
 */
#include "datagen.h"

#include "platform/database.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <random>

void GenerateRegisters(Database& db, int rows) {
    std::mt19937 rng(4242);
    auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const QStringList orgs = {"市建设集团", "华东电力", "城南物业", "新港物流", "北辰安装"};
    const QStringList certs = {"电工证", "焊工证", "安全员证", "施工员证", "质检员证"};
    const QStringList surnames = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴"};
    const QStringList states = {"筹备", "立项", "开始", "执行", "结束"};
    const QDate start(2020, 1, 1);
    Transaction tx(db);
    for (int i = 0; i < rows; ++i) {
        // A braced list is evaluated from top to bottom, so the draws follow the written order of
        // the pairs; reordering them changes the data. The keys carry no colon although the SQL
        // names do. The organisation's suffix repeats after 97 rows: i = 100 gives 3 again.
        db.execParams(QStringLiteral("insert into [岗位证书] ([机构名称],[负责人姓名],[持证人姓名],[性别],[身份证号],[学历],"
                                     "[联系方式],[岗位证书名称],[证书编号],[证书有效期],[发证机关],[养老保险],[备注],[图片1],"
                                     "[图片2],[图片3],[图片4],[图片5],[图片6]) values (:a,:b,:c,:d,:e,'本科',:f,:g,:h,'三年',"
                                     "'市劳动局','已缴','','123','123','123','123','123','123')"),
                      {{QStringLiteral("a"), orgs[pick(5)] + QString::number(i % 97)},
                       {QStringLiteral("b"), surnames[pick(10)] + QStringLiteral("经理")},
                       {QStringLiteral("c"), surnames[pick(10)] + QStringLiteral("工%1").arg(i)},
                       {QStringLiteral("d"), pick(2) ? QStringLiteral("男") : QStringLiteral("女")},
                       {QStringLiteral("e"), QStringLiteral("4401%1").arg(19700101 + pick(300000))},
                       {QStringLiteral("f"), QStringLiteral("139%1").arg(10000000 + pick(89999999))},
                       {QStringLiteral("g"), certs[pick(5)]},
                       {QStringLiteral("h"), QStringLiteral("ZS%1").arg(i, 6, 10, QLatin1Char('0'))}});
        // The largest offset, 2499 days, still falls in November 2026, which keeps the
        // registration dates within the promised years.
        const QDate day = start.addDays(pick(2500));
        // Amount (100000 to 999999) and expected cost (50000 to 449999) are drawn independently,
        // so the cost can be the higher one, and the profit rate is a fixed text not computed from
        // them. The zeros in the date format are literal and put each registration at midnight.
        db.execParams(QStringLiteral("insert into [工程信息] ([工程编号],[工程名称],[施工地址],[工程简介],[建设单位],[客户名称],"
                                     "[主联系人],[重要程度],[来源],[工程类别],[工程性质],[工程范围],[工程渠道],[工程状态],"
                                     "[货币类别],[工程金额],[预期花费],[预期利润率],[实际花费],[实际利润率],[开始日期],"
                                     "[完成日期],[完成标志],[责任人],[登记日期],[审核标志]) values (:a,:b,:c,:d,:e,:f,:g,"
                                     "'普通','展会','应用开发类','新建项目','公司','业务支持',:h,'人民币',:m,:n,'10%',0,'',"
                                     "NULL,NULL,'未完成',:r,:day,'未审核')"),
                      {{QStringLiteral("a"), QStringLiteral("GC%1").arg(i, 6, 10, QLatin1Char('0'))},
                       {QStringLiteral("b"), orgs[pick(5)] + QStringLiteral("%1号工程").arg(i)},
                       {QStringLiteral("c"), QStringLiteral("人民路%1号").arg(pick(999))},
                       {QStringLiteral("d"), QStringLiteral("地上%1层，地下%2层。").arg(1 + pick(30)).arg(pick(4))},
                       {QStringLiteral("e"), orgs[pick(5)]},
                       {QStringLiteral("f"), orgs[pick(5)] + QStringLiteral("客户")},
                       {QStringLiteral("g"), surnames[pick(10)] + QStringLiteral("工")},
                       {QStringLiteral("h"), states[pick(5)]},
                       {QStringLiteral("m"), double(100000 + pick(900000))},
                       {QStringLiteral("n"), double(50000 + pick(400000))},
                       {QStringLiteral("r"), surnames[pick(10)] + QStringLiteral("总")},
                       {QStringLiteral("day"), day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))}});
    }
    tx.commit();
}
