/*
 * Defines the program's queries as named datasets over one SQLite connection, and opens and closes
 * that connection. The constructor only pairs names with SQL text; nothing is read until a
 * connection exists and a dataset is opened with its parameters set. Both ways of connecting first
 * drop the old connection, then fill mainADOC and add missing indexes. Disconnecting closes the
 * datasets before the connection but keeps the objects, so they can be opened again after a
 * reconnect. Most sales queries depend on one rule: sale and payment rows share [客户销售信息], and a
 * payment row has [应收金额] 0.
 */
#include "core/mervantadm.h"

#include "core/dbsetup.h"
#include "platform/appsettings.h"

// The constructor does not set this pointer; whoever creates the module assigns it. The destructor
// clears it again.
TmervantaDMForm* mervantaDMForm = nullptr;

// mainADOC is a member, so it is already constructed, though not open, when the body passes its
// address to the datasets.
TmervantaDMForm::TmervantaDMForm(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("mervantaDMForm"));
    // The parent argument matters twice: it makes QObject delete the dataset with the module, and
    // it lets disconnectDatabase() find it among the direct children. A dataset created with
    // another parent would stay open when the connection closes. All of them hold the address of
    // mainADOC, which stays the same across reconnects.
    auto make = [this](const QString& name, const QString& sql) { return new Dataset(&mainADOC, name, sql, this); };

    // Core and shared
    ADOQ_change = make(QStringLiteral("ADOQ_change"), QString());
    // Has no statement of its own, like ADOQ_change, ADODS_khxx, ADOQ_spjth and ADOQ_khtj; its
    // user has to supply the SQL before opening it.
    ADODS_list = make(QStringLiteral("ADODS_list"), QString());
    ADODS_gzqx = make(QStringLiteral("ADODS_gzqx"),
        QStringLiteral("select * from [操作权限集合表]"));
    // The user named 超级用户 is left out of the operator list. An employee whose name is NULL is left
    // out too, because a comparison with NULL is not true.
    ADODS_gzry = make(QStringLiteral("ADODS_gzry"),
        QStringLiteral("select [员工姓名] as [操作人员] from [员工信息] where [员工姓名]<>'超级用户'"));
    ADOQ_czqx = make(QStringLiteral("ADOQ_czqx"),
        QStringLiteral("select [操作人员],[系统功能类别],[系统功能名称],[操作权限] from [工作人员操作权限] where [操作人员]=:czry"));
    // Narrows ADOQ_czqx to one function. An operator with no entry for that function gives no row
    // at all, which a caller has to tell apart from a row holding a value.
    ADOQ_findgzqx = make(QStringLiteral("ADOQ_findgzqx"),
        QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:czry and [系统功能名称]=:gnmc"));
    ADODS_khly = make(QStringLiteral("ADODS_khly"),
        QStringLiteral("select * from [客户来源]"));
    ADODS_khlx = make(QStringLiteral("ADODS_khlx"),
        QStringLiteral("select * from [客户类型]"));
    ADODS_hylb = make(QStringLiteral("ADODS_hylb"),
        QStringLiteral("select * from [行业类别]"));
    ADODS_khjd = make(QStringLiteral("ADODS_khjd"),
        QStringLiteral("select * from [客户阶段]"));
    ADODS_gsbm = make(QStringLiteral("ADODS_gsbm"),
        QStringLiteral("select * from [公司部门]"));
    ADODS_zwlx = make(QStringLiteral("ADODS_zwlx"),
        QStringLiteral("select * from [职务类型]"));
    ADODS_khjb = make(QStringLiteral("ADODS_khjb"),
        QStringLiteral("select * from [客户级别]"));
    ADODS_sjlx = make(QStringLiteral("ADODS_sjlx"),
        QStringLiteral("select * from [事件类型]"));
    ADODS_spxh = make(QStringLiteral("ADODS_spxh"),
        QStringLiteral("select * from [商品型号]"));
    ADODS_spdw = make(QStringLiteral("ADODS_spdw"),
        QStringLiteral("select * from [商品单位]"));
    ADODS_ygxx = make(QStringLiteral("ADODS_ygxx"),
        QStringLiteral("select * from [员工信息] order by [员工编号]"));
    ADOQ_ygbhxx = make(QStringLiteral("ADOQ_ygbhxx"),
        QStringLiteral("select * from [员工信息] where [员工编号]=:ygbh"));
    ADOQ_ygxmxx = make(QStringLiteral("ADOQ_ygxmxx"),
        QStringLiteral("select * from [员工信息] where [员工姓名]=:ygxm"));
    // The aliases are the field names a reader of this dataset sees: [编号] and [姓名], not [员工编号] and
    // [员工姓名]. Renaming one here also changes grid headings and breaks lookups by field name.
    ADODS_xzywy = make(QStringLiteral("ADODS_xzywy"),
        QStringLiteral("select [员工编号] as [编号],[员工姓名] as [姓名],[所属部门],[职务] from [员工信息] order by [员工编号]"));
    ADODS_yhxx = make(QStringLiteral("ADODS_yhxx"),
        QStringLiteral("select * from [用户信息]"));
    ADODS_jfsp = make(QStringLiteral("ADODS_jfsp"),
        QStringLiteral("select [商品编号] as [编号],[商品名称],[预设单价] as [单价] from [商品信息] order by [商品编号]"));
    ADODS_spjf = make(QStringLiteral("ADODS_spjf"),
        QStringLiteral("select * from [商品积分]"));
    ADODS_jrtx = make(QStringLiteral("ADODS_jrtx"),
        QStringLiteral("select * from [今日提醒] order by [客户编号]"));
    // Both bounds are inclusive, here and in the other time1/time2 queries. The same value in both
    // therefore selects the rows stored with exactly that value, and a time1 later than time2
    // selects none.
    ADOQ_jrgz = make(QStringLiteral("ADOQ_jrgz"),
        QStringLiteral("select [事务主题],[事务内容],[业务员] from [客户工作日程] where [事务日期]>=:time1 and [事务日期]<=:time2"));

    // Customer records and contact work
    ADODS_khxx = make(QStringLiteral("ADODS_khxx"), QString());
    ADOQ_khbhxx = make(QStringLiteral("ADOQ_khbhxx"),
        QStringLiteral("select * from [客户信息] where [客户编号]=:khbh"));
    // Lists sales only. For a customer with one sale of 500 and a later payment of 200 on it, this
    // gives one row, while ADOQ_khxsqd1, which lacks the [应收金额] condition, gives two.
    ADOQ_khxsxx = make(QStringLiteral("ADOQ_khxsxx"),
        QStringLiteral("select [销售日期],[销售单号],[应收金额],[实收金额],[优惠金额],[欠款金额],[备注],[操作员] from [客户销售信息] where [客户编号]=:khbh and [应收金额]<>0 order by [销售单号]"));
    // Lists the additional contacts; the one marked as main contact is left out, unlike in
    // ADOQ_khlxr and ADOQ_khlxrxx.
    ADOQ_khlxrjd = make(QStringLiteral("ADOQ_khlxrjd"),
        QStringLiteral("select [编号],[联系人] as [姓名],[电话] as [联系电话],[其它信息] as [备注] from [客户联系人] where [客户编号]=:khbh and [主联系人]=0"));
    ADODS_khxxfl = make(QStringLiteral("ADODS_khxxfl"),
        QStringLiteral("select [加入日期] as [日期],[客户名称],[类型],[状态],[客户阶段],[消费总额],[欠款金额],[维护费用],[业务员],[客户编号],[最后销售产品名称] from [客户信息] order by [加入日期] DESC"));
    // Sales and payments together, hence the heading [销售/回款日期] for the one date column.
    ADOQ_khxsqd1 = make(QStringLiteral("ADOQ_khxsqd1"),
        QStringLiteral("select [销售单号],[客户名称],[销售日期] as [销售/回款日期],[应收金额],[实收金额],[优惠金额],[备注],[操作员] from [客户销售信息] where [客户编号]=:khbh order by [销售单号] DESC"));
    // Same statement as ADOQ_khxsqd1. As separate datasets the two can be open for different
    // customers at once, each with its own khbh and rows. The pairs ADODS_khcx and ADODS_khcx1,
    // ADODS_khtx and ADODS_khtx1, ADOQ_khxsmx and ADOQ_khxsmx1, ADOQ_khlxfkmain and ADOQ_khlxfk
    // work alike; a column added to one does not appear in its twin.
    ADOQ_khxsqd2 = make(QStringLiteral("ADOQ_khxsqd2"),
        QStringLiteral("select [销售单号],[客户名称],[销售日期] as [销售/回款日期],[应收金额],[实收金额],[优惠金额],[备注],[操作员] from [客户销售信息] where [客户编号]=:khbh order by [销售单号] DESC"));
    ADODS_khcx = make(QStringLiteral("ADODS_khcx"),
        QStringLiteral("select [客户编号],[客户名称],[电话],[详细地址],[客户来源],[客户阶段],[类型] from [客户信息] order by [客户编号]"));
    ADODS_khcx1 = make(QStringLiteral("ADODS_khcx1"),
        QStringLiteral("select [客户编号],[客户名称],[电话],[详细地址],[客户来源],[客户阶段],[类型] from [客户信息] order by [客户编号]"));
    ADOQ_khlxfkmain = make(QStringLiteral("ADOQ_khlxfkmain"),
        QStringLiteral("select * from [客户联系反馈] where [客户编号]=:khbh order by [添加日期] DESC"));
    ADOQ_khsjxx = make(QStringLiteral("ADOQ_khsjxx"),
        QStringLiteral("select * from [客户事件] where [客户编号]=:khbh order by [事件时间] DESC"));
    ADOQ_khlxr = make(QStringLiteral("ADOQ_khlxr"),
        QStringLiteral("select * from [客户联系人] where [客户编号]=:khbh and [联系人]<>''"));
    // Payment rows stay in this list, so a sale number can occur several times: once for the sale
    // and once for each payment on it. [编号] is selected as well, since [销售单号] alone does not tell
    // those rows apart.
    ADOQ_khxsxxmain = make(QStringLiteral("ADOQ_khxsxxmain"),
        QStringLiteral("select [编号],[销售日期] as [销售/回款日期],[销售单号],[客户名称],[应收金额],[实收金额],[优惠金额],[欠款金额],[审核状态],[备注],[操作员],[本次积分],[原始票据号],[业务员],[所属部门] from [客户销售信息] where [客户编号]=:khbh order by [销售日期] DESC"));
    ADOQ_khtxmain = make(QStringLiteral("ADOQ_khtxmain"),
        QStringLiteral("select * from [客户提醒] where [客户编号]=:khbh order by [添加日期] DESC"));
    ADOQ_khhtmain = make(QStringLiteral("ADOQ_khhtmain"),
        QStringLiteral("select * from [客户合同] where [客户编号]=:khbh order by [合同日期] DESC"));
    ADOQ_khwhfy = make(QStringLiteral("ADOQ_khwhfy"),
        QStringLiteral("select * from [客户维护费用] where [客户编号]=:khbh order by [发生日期] DESC"));
    ADOQ_khdhsp = make(QStringLiteral("ADOQ_khdhsp"),
        QStringLiteral("select * from [客户兑换商品] where [客户编号]=:khbh order by [兑换日期] DESC"));
    ADOQ_khsj = make(QStringLiteral("ADOQ_khsj"),
        QStringLiteral("select * from [客户事件] where [事件时间]>=:time1 and [事件时间]<=:time2 order by [事件时间] DESC"));
    ADOQ_khlxrxx = make(QStringLiteral("ADOQ_khlxrxx"),
        QStringLiteral("select [联系人] as [姓名],[部门职位],[电子邮箱],[地址邮编],[电话],[其它信息] from [客户联系人] where [客户编号]=:khbh and [联系人]<>''"));
    ADOQ_khlxfk = make(QStringLiteral("ADOQ_khlxfk"),
        QStringLiteral("select * from [客户联系反馈] where [客户编号]=:khbh order by [添加日期] DESC"));
    ADOQ_khlxfkrq = make(QStringLiteral("ADOQ_khlxfkrq"),
        QStringLiteral("select * from [客户联系反馈] where [添加日期]>=:time1 and [添加日期]<=:time2 order by [添加日期] DESC"));
    // A payment row carries the number of the sale it pays; without
    // "[应收金额]<>0" a paid sale's lines would be listed once more per payment.
    ADOQ_khxsmxxx = make(QStringLiteral("ADOQ_khxsmxxx"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户名称],[商品名称],[销售单价] as [单价],[数量],[销售总额] as [金额],[业务员] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户编号]=:khbh and [应收金额]<>0 order by [销售日期] DESC"));
    // The range tests the last contact date, so a customer whose [最后联系日期] is NULL is in no range
    // and never appears here.
    ADOQ_khgj = make(QStringLiteral("ADOQ_khgj"),
        QStringLiteral("select [客户编号],[客户名称],[客户阶段],[类型] as [客户类型],[客户级别],[状态] as [客户状态],[业务员],[最后联系日期],[最后销售日期] from [客户信息] where [最后联系日期]>=:time1 and [最后联系日期]<=:time2 order by [最后联系日期] DESC"));
    ADODS_tmpxsd = make(QStringLiteral("ADODS_tmpxsd"),
        QStringLiteral("select * from [临时销售单]"));
    ADOQ_khxsmx1 = make(QStringLiteral("ADOQ_khxsmx1"),
        QStringLiteral("select * from [客户销售明细] where [销售单号]=:xsdh"));

    // Reminders and customer care
    ADODS_khtx = make(QStringLiteral("ADODS_khtx"),
        QStringLiteral("select * from [客户提醒]"));
    ADODS_khtx1 = make(QStringLiteral("ADODS_khtx1"),
        QStringLiteral("select * from [客户提醒]"));
    ADODS_tmpkhtx = make(QStringLiteral("ADODS_tmpkhtx"),
        QStringLiteral("select * from [临时客户提醒]"));
    ADOQ_khht = make(QStringLiteral("ADOQ_khht"),
        QStringLiteral("select * from [客户合同] where [合同日期]>=:time1 and [合同日期]<=:time2 order by [合同日期] DESC"));
    // Both conditions must hold: a customer with a loss date inside the range but a status other
    // than zt is not listed. The status is a parameter, so the caller has to set three values
    // before opening.
    ADOQ_lskh = make(QStringLiteral("ADOQ_lskh"),
        QStringLiteral("select [客户流失日期],[加入日期] as [客户加入日期],[客户编号],[客户名称],[流失原因],[类型] as [客户类型],[客户阶段],[应收金额] as [销售额],[欠款金额] as [欠款额],[业务员],[最后联系日期],[最后销售日期] from [客户信息] where [客户流失日期]>=:time1 and [客户流失日期]<=:time2 and [状态]=:zt order by [客户流失日期] DESC"));
    // Covers customers of every status, latest contact first. SQLite sorts NULL below any value,
    // so in this descending order customers without a contact date come last.
    ADODS_tdkh = make(QStringLiteral("ADODS_tdkh"),
        QStringLiteral("select [加入日期],[客户编号],[客户名称],[状态] as [客户状态],[类型] as [客户类型],[客户阶段],[应收金额] as [销售额],[欠款金额] as [欠款额],[最后联系日期],[最后销售日期],[业务员] from [客户信息] order by [最后联系日期] DESC"));
    ADODS_khgzrc = make(QStringLiteral("ADODS_khgzrc"),
        QStringLiteral("select * from [客户工作日程] order by [事务日期] DESC"));
    ADOQ_khjd = make(QStringLiteral("ADOQ_khjd"),
        QStringLiteral("select [加入日期],[客户编号],[客户名称],[类型],[状态],[客户阶段],[最后联系日期],[电话],[详细地址] as [联系地址],[主联系人],[联系人手机],[业务员] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 order by [加入日期] DESC"));
    ADOQ_zjxsjl = make(QStringLiteral("ADOQ_zjxsjl"),
        QStringLiteral("select [销售日期],[客户编号],[客户名称],[销售单号],[应收金额],[实收金额],[备注] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0 order by [销售日期] DESC"));

    // Products, sales and payments
    ADODS_spxx = make(QStringLiteral("ADODS_spxx"),
        QStringLiteral("select * from [商品信息] order by [商品编号]"));
    ADODS_splx = make(QStringLiteral("ADODS_splx"),
        QStringLiteral("select * from [商品类型]"));
    // An aggregate without "group by" returns exactly one row even for an empty table, and the
    // value is then NULL, not 0. The column has no alias, so its name is just the expression text.
    ADODS_splxmaxid = make(QStringLiteral("ADODS_splxmaxid"),
        QStringLiteral("select max([编号]) from [商品类型]"));
    ADOQ_spbhxx = make(QStringLiteral("ADOQ_spbhxx"),
        QStringLiteral("select * from [商品信息] where [商品编号]=:spbh"));
    ADOQ_spjth = make(QStringLiteral("ADOQ_spjth"), QString());
    ADOQ_spjfxx = make(QStringLiteral("ADOQ_spjfxx"),
        QStringLiteral("select * from [商品积分] where [编号]=:bh"));
    ADODS_spqd = make(QStringLiteral("ADODS_spqd"),
        QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号],[预设单价] as [预售单价],[库存量],[拼音简码],[使用数量] from [商品信息] order by [商品编号]"));
    // Same columns as ADODS_spqd plus [类别编号], the product's category number.
    ADODS_splb = make(QStringLiteral("ADODS_splb"),
        QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号],[预设单价] as [预售单价],[库存量],[类别编号],[拼音简码],[使用数量] from [商品信息] order by [商品编号]"));
    ADODS_tmpxzxsd = make(QStringLiteral("ADODS_tmpxzxsd"),
        QStringLiteral("select * from [临时新增销售单]"));
    // Payment rows excluded for the same reason as in ADOQ_khxsmxxx.
    ADOQ_khspxsjl = make(QStringLiteral("ADOQ_khspxsjl"),
        QStringLiteral("select [客户销售明细].[销售单号],[销售日期],[销售单价],[数量] as [销售数量],[销售总额] as [总金额] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户编号]=:khbh and [商品编号]=:spbh and [应收金额]<>0 order by [销售日期] DESC"));
    // One total line per customer over sales and payments. Payment rows leave the [应收金额] sum
    // unchanged, but what they carry in the other amount columns is added. The customer name is
    // taken from the sales rows and is part of the grouping, so a customer whose sales were stored
    // under two names gets two lines. Sales whose customer number is missing from [客户信息] drop out
    // in the join.
    ADOQ_xshklb = make(QStringLiteral("ADOQ_xshklb"),
        QStringLiteral("select [客户销售信息].[客户编号],[客户销售信息].[客户名称],[类型] as [客户类型],sum([客户销售信息].[应收金额]) as [应收金额],sum([客户销售信息].[实收金额]) as [实收金额],sum([客户销售信息].[优惠金额]) as [优惠金额],sum([客户销售信息].[欠款金额]) as [欠款金额],[客户信息].[业务员],[电话] as [联系电话] from [客户销售信息],[客户信息] where [客户销售信息].[客户编号]=[客户信息].[客户编号] and [销售日期]>=:time1 and [销售日期]<=:time2 group by [客户销售信息].[客户编号],[客户销售信息].[客户名称],[类型],[客户信息].[业务员],[电话]"));
    // For the same time1 and time2 these are the rows that ADOQ_xshklb sums for the customer. A
    // filter added to only one of the two would make the detail disagree with the totals.
    ADOQ_xshkmx = make(QStringLiteral("ADOQ_xshkmx"),
        QStringLiteral("select [客户编号],[销售单号],[客户名称],[销售日期] as [销售/回款日期],[应收金额],[实收金额],[优惠金额],[备注],[操作员],[还款金额],[欠款金额] from [客户销售信息] where [客户编号]=:khbh and [销售日期]>=:time1 and [销售日期]<=:time2 order by [销售日期] DESC"));
    // Sales that still have an amount outstanding. The test is "not zero", so a negative balance
    // is listed as well as a positive one.
    ADOQ_khqklb = make(QStringLiteral("ADOQ_khqklb"),
        QStringLiteral("select [客户编号],[销售单号],[客户名称],[销售日期],[应收金额],[实收金额],[优惠金额],[备注],[操作员],[欠款金额] from [客户销售信息] where [欠款金额]<>0 and [应收金额]<>0 and [销售日期]>=:time1 and [销售日期]<=:time2 order by [销售单号] DESC"));
    ADOQ_lssjxx = make(QStringLiteral("ADOQ_lssjxx"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[商品名称],[销售单价],[数量],[销售总额],[业务员] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [客户编号]=:khbh and [应收金额]<>0 order by [销售日期] DESC"));
    ADOQ_spxsxxxx = make(QStringLiteral("ADOQ_spxsxxxx"),
        QStringLiteral("select [编号],[销售单号],[单据类型],[客户编号],[客户名称],[销售日期] as [日期],[应收金额],[实收金额],[优惠金额],[欠款金额],[审核状态],[原始票据号] as [原始单号],[业务员],[备注],[操作员],[还款金额],[所属部门] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 order by [销售日期] DESC"));
    ADOQ_khxsmx = make(QStringLiteral("ADOQ_khxsmx"),
        QStringLiteral("select * from [客户销售明细] where [销售单号]=:xsdh"));
    // The status is a literal in the statement and has to match the stored text exactly; there are
    // no parameters to set.
    ADODS_dshxsd = make(QStringLiteral("ADODS_dshxsd"),
        QStringLiteral("select [编号],[销售日期],[销售单号],[业务员],[所属部门],[客户编号],[客户名称],[应收金额],[实收金额],[优惠金额],[原始票据号],[审核状态] from [客户销售信息] where [审核状态]='待审核' and [应收金额]<>0 order by [销售日期] DESC"));

    // Statistics and analysis
    ADOQ_khtj = make(QStringLiteral("ADOQ_khtj"), QString());
    // Groups by the exact stored date. A day on which nobody was added gives no row rather than a
    // 0, so a chart over the range has gaps to handle. Without "order by" the sequence of the rows
    // is not guaranteed, unlike in ADOQ_khtjxstjar.
    ADOQ_khtjar = make(QStringLiteral("ADOQ_khtjar"),
        QStringLiteral("select [加入日期],count([客户编号]) as [数量] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 group by [加入日期]"));
    // time1 and time2 are compared with the month column here and with the year column in
    // ADOQ_khtjan, so they must have the form stored there, not that of a full date.
    ADOQ_khtjay = make(QStringLiteral("ADOQ_khtjay"),
        QStringLiteral("select [加入月份],count([客户编号]) as [数量] from [客户信息] where [加入月份]>=:time1 and [加入月份]<=:time2 group by [加入月份]"));
    ADOQ_khtjan = make(QStringLiteral("ADOQ_khtjan"),
        QStringLiteral("select [加入年份],count([客户编号]) as [数量] from [客户信息] where [加入年份]>=:time1 and [加入年份]<=:time2 group by [加入年份]"));
    ADOQ_khtjkhlx = make(QStringLiteral("ADOQ_khtjkhlx"),
        QStringLiteral("select [类型],count([客户编号]) as [数量] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 group by [类型]"));
    ADOQ_khtjkhly = make(QStringLiteral("ADOQ_khtjkhly"),
        QStringLiteral("select [客户来源],count([客户编号]) as [数量] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 group by [客户来源]"));
    ADOQ_khtjhylb = make(QStringLiteral("ADOQ_khtjhylb"),
        QStringLiteral("select [行业类别],count([客户编号]) as [数量] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 group by [行业类别]"));
    // The range selects customers by the day they were added, not by the day of a sale. The amount
    // is the figure kept in the customer record, so sales outside the range can count in it.
    // ADOQ_khtjqkph ranks the outstanding amounts the same way.
    ADOQ_khtjxsph = make(QStringLiteral("ADOQ_khtjxsph"),
        QStringLiteral("select [客户名称],[应收金额] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 order by [应收金额] DESC"));
    ADOQ_khtjqkph = make(QStringLiteral("ADOQ_khtjqkph"),
        QStringLiteral("select [客户名称],[欠款金额] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 order by [欠款金额] DESC"));
    ADOQ_khtjxstjar = make(QStringLiteral("ADOQ_khtjxstjar"),
        QStringLiteral("select [销售日期],sum([应收金额]) as [金额] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0 group by [销售日期] order by [销售日期]"));
    // As with the customer counts, the bounds are months here and years in ADOQ_khtjxstjan.
    ADOQ_khtjxstjay = make(QStringLiteral("ADOQ_khtjxstjay"),
        QStringLiteral("select [销售月份],sum([应收金额]) as [金额] from [客户销售信息] where [销售月份]>=:time1 and [销售月份]<=:time2 and [应收金额]<>0 group by [销售月份] order by [销售月份]"));
    ADOQ_khtjxstjan = make(QStringLiteral("ADOQ_khtjxstjan"),
        QStringLiteral("select [销售年份],sum([应收金额]) as [金额] from [客户销售信息] where [销售年份]>=:time1 and [销售年份]<=:time2 and [应收金额]<>0 group by [销售年份] order by [销售年份]"));
    // SQLite has no "top 20": these two take the 20 largest sums, largest first,
    // by "order by ... DESC limit 20" instead; the sums compare at four
    // decimals and a tie at the cut goes by [客户名称], so the cut is fixed.
    ADOQ_khtjxsje = make(QStringLiteral("ADOQ_khtjxsje"),
        QStringLiteral("select [客户名称],sum([应收金额]) as [金额] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 group by [客户名称] order by round(sum([应收金额]),4) DESC,[客户名称] limit 20"));
    // Here the payment rows must be excluded, whereas in ADOQ_khtjxsje they merely add 0. The join
    // matches detail lines by sale number: a sale of 5 pieces with two payments would match three
    // rows and count as 15.
    ADOQ_khtjxssl = make(QStringLiteral("ADOQ_khtjxssl"),
        QStringLiteral("select [客户名称],sum([数量]) as [数量] from [客户销售信息],[客户销售明细] where [客户销售信息].[销售单号]=[客户销售明细].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0 group by [客户名称] order by round(sum([数量]),4) DESC,[客户名称] limit 20"));
    // The industry comes from the customer record as it is when the query runs, so changing it
    // moves the customer's past sales to the new group too. [应收金额] exists in both tables and has
    // to be qualified, or the statement is ambiguous. The next two queries do the same by source
    // and by city.
    ADOQ_khtjxstjhylb = make(QStringLiteral("ADOQ_khtjxstjhylb"),
        QStringLiteral("select [行业类别],sum([客户销售信息].[应收金额]) as [金额] from [客户销售信息],[客户信息] where [客户销售信息].[客户编号]=[客户信息].[客户编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [客户销售信息].[应收金额]<>0 group by [行业类别]"));
    ADOQ_khtjxstjkhly = make(QStringLiteral("ADOQ_khtjxstjkhly"),
        QStringLiteral("select [客户来源],sum([客户销售信息].[应收金额]) as [金额] from [客户销售信息],[客户信息] where [客户销售信息].[客户编号]=[客户信息].[客户编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [客户销售信息].[应收金额]<>0 group by [客户来源]"));
    ADOQ_khtjxstjcs = make(QStringLiteral("ADOQ_khtjxstjcs"),
        QStringLiteral("select [城市],sum([客户销售信息].[应收金额]) as [金额] from [客户销售信息],[客户信息] where [客户销售信息].[客户编号]=[客户信息].[客户编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [客户销售信息].[应收金额]<>0 group by [城市]"));
    // Gross profit is worked out per line and then summed: 3 pieces sold for 300 at a cost of 80
    // each give 300 - 3*80 = 60. Lines whose product number is no longer in [商品信息] drop out of the
    // join, and so out of quantity and amount too. Name, model and unit come from the sale line,
    // so a product sold under two names gives two rows.
    ADOQ_spxshz = make(QStringLiteral("ADOQ_spxshz"),
        QStringLiteral("select [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],[客户销售明细].[单位],sum([数量]) as [销售数量],sum([销售总额]) as [销售金额],sum([销售总额]-[数量]*[成本价]) as [销售毛利] from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0 group by [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],[客户销售明细].[单位] order by [客户销售明细].[商品编号]"));
    ADOQ_spxshzmx = make(QStringLiteral("ADOQ_spxshzmx"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户名称],[销售单价],[数量] as [销售数量],[销售总额] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [商品编号]=:spbh and [应收金额]<>0 order by [销售日期] DESC"));
    ADOQ_spxsmx = make(QStringLiteral("ADOQ_spxsmx"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户编号],[客户名称],[商品编号],[商品名称],[单位],[规格型号],[销售单价],[数量],[销售总额],[业务员] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0 order by [销售日期] DESC"));
    ADOQ_spxsdj = make(QStringLiteral("ADOQ_spxsdj"),
        QStringLiteral("select [销售单号],[客户编号],[客户名称],[销售日期] as [销售/回款日期],[应收金额],[实收金额],[优惠金额],[备注],[操作员] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 order by [销售日期] DESC"));
    // This and the next three datasets take no date range; they show whatever their tables hold
    // when opened.
    ADODS_lrgxywy = make(QStringLiteral("ADODS_lrgxywy"),
        QStringLiteral("select * from [利润贡献业务员]"));
    ADODS_lrgxkh = make(QStringLiteral("ADODS_lrgxkh"),
        QStringLiteral("select * from [利润贡献客户]"));
    ADODS_lrgxcp = make(QStringLiteral("ADODS_lrgxcp"),
        QStringLiteral("select * from [利润贡献产品]"));
    ADODS_lrgxbm = make(QStringLiteral("ADODS_lrgxbm"),
        QStringLiteral("select * from [利润贡献部门]"));
    // This query and the next three return the same columns and differ only in the last filter:
    // salesperson, customer, product or department. A column changed in one needs the same change
    // in the others if they are to stay interchangeable.
    ADOQ_gxywy = make(QStringLiteral("ADOQ_gxywy"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户名称],[商品名称],[销售单价],[数量] as [销售数量],[销售总额] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [业务员]=:ywy and [应收金额]<>0 order by [销售日期] DESC"));
    ADOQ_gxkh = make(QStringLiteral("ADOQ_gxkh"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户名称],[商品名称],[销售单价],[数量] as [销售数量],[销售总额] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [客户编号]=:khbh and [应收金额]<>0 order by [销售日期] DESC"));
    ADOQ_gxcp = make(QStringLiteral("ADOQ_gxcp"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户名称],[商品名称],[销售单价],[数量] as [销售数量],[销售总额] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [商品编号]=:spbh and [应收金额]<>0 order by [销售日期] DESC"));
    ADOQ_gxbm = make(QStringLiteral("ADOQ_gxbm"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户名称],[商品名称],[销售单价],[数量] as [销售数量],[销售总额] from [客户销售明细],[客户销售信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [所属部门]=:ssbm and [应收金额]<>0 order by [销售日期] DESC"));
    // Selects and groups exactly as ADOQ_spxshz does; only the names of the amount and profit
    // columns differ, [销售总额] and [销售毛利润] here.
    ADOQ_spxscpfz = make(QStringLiteral("ADOQ_spxscpfz"),
        QStringLiteral("select [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],[客户销售明细].[单位],sum([数量]) as [销售数量],sum([销售总额]) as [销售总额],sum([销售总额]-[数量]*[成本价]) as [销售毛利润] from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0 group by [客户销售明细].[商品编号],[客户销售明细].[商品名称],[客户销售明细].[规格型号],[客户销售明细].[单位] order by [客户销售明细].[商品编号]"));
    // Adds up the same lines as ADOQ_spxscpfz by department, so for one range the totals of both
    // agree.
    ADOQ_spxsbmfz = make(QStringLiteral("ADOQ_spxsbmfz"),
        QStringLiteral("select [所属部门],sum([销售总额]) as [销售总额],sum([销售总额]-[数量]*[成本价]) as [销售毛利润] from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0 group by [所属部门]"));
    ADODS_ywyxstj = make(QStringLiteral("ADODS_ywyxstj"),
        QStringLiteral("select * from [业务员销售统计] order by [部门]"));
    ADOQ_ywyxstjmx = make(QStringLiteral("ADOQ_ywyxstjmx"),
        QStringLiteral("select [销售日期] as [日期],[客户名称],[销售单号],[应收金额],[实收金额] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and [业务员]=:ywy and [应收金额]<>0 order by [销售日期] DESC"));
    ADODS_ywygztj = make(QStringLiteral("ADODS_ywygztj"),
        QStringLiteral("select * from [业务员工作统计] order by [部门]"));
    ADOQ_ywygzkh = make(QStringLiteral("ADOQ_ywygzkh"),
        QStringLiteral("select [加入日期] as [添加日期],[客户名称],[类型] as [客户类型],[状态] as [客户状态],[客户阶段],[省份] as [区域],[消费总额],[最后销售日期] as [最近消费日期],[最后联系日期] as [最近联系日期] from [客户信息] where [加入日期]>=:time1 and [加入日期]<=:time2 and [业务员]=:ywy order by [加入日期] DESC"));
    ADOQ_ywygzhf = make(QStringLiteral("ADOQ_ywygzhf"),
        QStringLiteral("select [添加日期],[客户名称],[联系类型] as [类型],[主题],[内容描述] as [内容] from [客户联系反馈] where [添加日期]>=:time1 and [添加日期]<=:time2 and [业务员]=:ywy order by [添加日期] DESC"));
    ADOQ_ywygzrc = make(QStringLiteral("ADOQ_ywygzrc"),
        QStringLiteral("select * from [客户工作日程] where [事务日期]>=:time1 and [事务日期]<=:time2 and [业务员]=:ywy order by [事务日期] DESC"));
    ADODS_ywygzqk = make(QStringLiteral("ADODS_ywygzqk"),
        QStringLiteral("select * from [业务员工作情况] order by [日期]"));
    // Complete sale rows for a range, in no guaranteed order.
    ADOQ_khxsxxrq = make(QStringLiteral("ADOQ_khxsxxrq"),
        QStringLiteral("select * from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and [应收金额]<>0"));
    ADODS_ywytctj = make(QStringLiteral("ADODS_ywytctj"),
        QStringLiteral("select * from [业务员提成统计] order by [部门]"));
    // Commission is quantity times the rate per piece: 4 pieces at 2.5 give 10. Only sales with
    // nothing outstanding count, so the lines of a partly paid sale are missing until its [欠款金额]
    // is 0.
    ADOQ_ywytcmx1 = make(QStringLiteral("ADOQ_ywytcmx1"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户销售明细].[商品名称],[数量] as [销售数量],[销售单价],[销售总额] as [销售金额],[商品提成],([数量]*[商品提成]) as [提成金额] from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [业务员]=:ywy and [应收金额]<>0 and [欠款金额]=0"));
    // The counterpart of ADOQ_ywytcmx1: the salesperson's sales with an amount still outstanding,
    // one row per sale instead of one per product line.
    ADOQ_wwcxsd = make(QStringLiteral("ADOQ_wwcxsd"),
        QStringLiteral("select [销售单号],[客户名称],[销售日期],[应收金额],[实收金额],[优惠金额],[欠款金额],[备注] from [客户销售信息] where [销售日期]>=:time1 and [销售日期]<=:time2 and [业务员]=:ywy and [应收金额]<>0 and [欠款金额]<>0"));
    // ADOQ_ywytcmx1 without the condition on [欠款金额], so commission on unpaid sales is included.
    ADOQ_ywytcmx2 = make(QStringLiteral("ADOQ_ywytcmx2"),
        QStringLiteral("select [销售日期],[客户销售明细].[销售单号],[客户销售明细].[商品名称],[数量] as [销售数量],[销售单价],[销售总额] as [销售金额],[商品提成],([数量]*[商品提成]) as [提成金额] from [客户销售明细],[客户销售信息],[商品信息] where [客户销售明细].[销售单号]=[客户销售信息].[销售单号] and [客户销售明细].[商品编号]=[商品信息].[商品编号] and [销售日期]>=:time1 and [销售日期]<=:time2 and [业务员]=:ywy and [应收金额]<>0"));

    // Certificates and project records
    ADODS_gwzs = make(QStringLiteral("ADODS_gwzs"),
        QStringLiteral("select * from [岗位证书]"));
    ADOQ_gcxx = make(QStringLiteral("ADOQ_gcxx"),
        QStringLiteral("select * from [工程信息] where [登记日期]>=:time1 and [登记日期]<=:time2 order by [登记日期],[工程编号]"));
}

// Closing has to happen in this body. Afterwards the member mainADOC is destroyed first, and only
// then does the QObject base delete the child datasets, which still hold its address.
TmervantaDMForm::~TmervantaDMForm() {
    disconnectDatabase();
    // Clears the global only if it refers to this object, so destroying a second instance leaves
    // the pointer to the main one intact.
    if (mervantaDMForm == this) mervantaDMForm = nullptr;
}

// Can also be called while connected, and then reopens. If opening throws, the old connection is
// already gone, the datasets are closed and the index step is not reached.
void TmervantaDMForm::connectDatabase() {
    disconnectDatabase();
    // With create false a missing file is an error instead of a new, empty database without
    // tables.
    mainADOC.open(appsettings::databasePath(), appsettings::databasePassword(), /*create*/ false);
    // Needs the open connection, and is repeated in the other overload so that both routes end
    // with the same indexes.
    addMissingIndexes(mainADOC);
}

void TmervantaDMForm::connectDatabase(Database& opened) {
    // Tested before anything is dropped; the overload called here does its own disconnecting.
    if (!opened.isOpen()) {
        connectDatabase();
        return;
    }
    // The datasets must let go of the old connection before mainADOC receives the new one. They
    // need no rebinding afterwards, because the mainADOC object itself stays the same.
    disconnectDatabase();
    mainADOC.takeOver(opened);
    addMissingIndexes(mainADOC);
}

// The empty name in the search matches every direct child of type Dataset, so a new dataset made
// in the constructor is covered without being listed here.
void TmervantaDMForm::disconnectDatabase() {
    // Rows already loaded would otherwise outlive the connection they came from.
    for (Dataset* ds : findChildren<Dataset*>(QString(), Qt::FindDirectChildrenOnly)) ds->close();
    mainADOC.close();
}
