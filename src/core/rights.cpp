/*
 * Decides whether an operator may use a named function and words the refusal. CheckOperatorRight
 * passes the session's operator and the global data module to HasOperatorRight, and shows
 * RefusalText when the answer is no.
 */
#include "core/rights.h"

#include "core/mervantadm.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"

#include <QSet>

namespace {

// The functions of the menu groups 客户管理 and 统计管理 are refused without
// the word "操作".
const QSet<QString>& plainRefusals() {
    static const QSet<QString> names = {
        QStringLiteral("客户资料管理"), QStringLiteral("客户联系管理"), QStringLiteral("客户跟进管理"),
        QStringLiteral("客户提醒管理"), QStringLiteral("客户事件管理"), QStringLiteral("销售回款管理"),
        QStringLiteral("流失客户管理"), QStringLiteral("文档合同管理"), QStringLiteral("工作日程管理"),
        QStringLiteral("客户阶段管理"), QStringLiteral("业务员业务统计"), QStringLiteral("销售单据审核"),
        QStringLiteral("客户统计分析"), QStringLiteral("商品销售分析"), QStringLiteral("商品销售详细"),
        QStringLiteral("利润贡献分析"),
    };
    return names;
}

}  // namespace

// Three wordings share one head: "操作权限" ends in "操作权限设置！", a listed name such as "客户资料管理" in
// "客户资料管理！", and another name such as "数据恢复" in "数据恢复操作！".
QString RefusalText(const QString& functionName) {
    const QString head = QStringLiteral("对不起，您无权进行");
    if (functionName == QStringLiteral("操作权限")) return head + QStringLiteral("操作权限设置！");
    if (plainRefusals().contains(functionName)) return head + functionName + QStringLiteral("！");
    return head + functionName + QStringLiteral("操作！");
}

bool HasOperatorRight(TmervantaDMForm* dm, const QString& op, const QString& fn) {
    // Tested before the data module, so the built-in operator passes even when dm is null.
    if (op == kSuperUser) return true;
    if (op.isEmpty() || !dm) return false;
    Dataset* q = dm->ADOQ_findgzqx;
    // The query is shared and keeps its last result, so it is closed and given both parameters
    // before it is opened again. Only the first row is read.
    q->close();
    q->setParam(QStringLiteral("czry"), op);
    q->setParam(QStringLiteral("gnmc"), fn);
    q->open();
    q->first();
    return !q->eof() && q->asBool(QStringLiteral("操作权限"));
}

bool CheckOperatorRight(const QString& functionName) {
    if (HasOperatorRight(mervantaDMForm, currentOperator(), functionName)) return true;
    dialogs::message(RefusalText(functionName), dialogs::Icon::Error);
    return false;
}
