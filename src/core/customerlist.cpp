/*
 * Supplies the customer list's query and reloads the list with it, closing the dataset first so
 * that the new text applies to the next opening.
 */
#include "core/customerlist.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"

QString CustomerListSql() {
    return QStringLiteral(
        "select [加入日期],[客户编号],[客户名称],[类型],[状态],[客户级别],[客户阶段],[消费总额],[欠款金额],[维护费用],"
        "[电话],[详细地址],[主联系人],[联系人手机],[业务员],[客户来源],[最后销售产品名称],[客户积分] from [客户信息] "
        "order by [客户编号]");
}

void ReloadCustomerList(TmervantaDMForm* dm) {
    Dataset* list = dm->ADODS_khxx;
    list->close();
    list->setSql(CustomerListSql());
    list->open();
}
