#pragma once
#include <QString>

class TmervantaDMForm;

// The built-in operator, who holds every right and is never looked up.
inline const QString kSuperUser = QStringLiteral("超级用户");

// Text of the error box that refuses the guarded function 'functionName'.
QString RefusalText(const QString& functionName);

// True when 'op' may use 'fn': always for the built-in operator (no query),
// otherwise only when [工作人员操作权限] holds a true row for the pair; a false
// value, a missing row or an empty operator refuses.
bool HasOperatorRight(TmervantaDMForm* dm, const QString& op, const QString& fn);

// The first step of every guarded handler: checks the current operator's
// right on the data module and, on refusal, shows the refusal and returns
// false, so the caller stops: `if (!CheckOperatorRight("客户资料管理")) return;`
bool CheckOperatorRight(const QString& functionName);
