/*
 * Marks long-silent customers as lost with a single update statement.
 */
#include "care/lostrule.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"

void ApplyLostCustomerRule(TmervantaDMForm* dm, int days, QDate today) {
    const QString lostStatus = QStringLiteral("流失");
    Dataset* q = dm->ADOQ_change;
    q->close();
    // A NULL in either compared column makes its test fail, so such rows stay unchanged.
    q->setSql(QStringLiteral("update [客户信息] set [客户流失日期]=:lsrq,[状态]=:zt1 "
                             "where [最后联系日期]<=:lxrq and [状态]<>:zt2"));
    q->setParam(QStringLiteral("lsrq"), today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    q->setParam(QStringLiteral("zt1"), lostStatus);
    // With 30 days on 31 March the limit is 1 March 23:59:59, so that whole day counts.
    q->setParam(QStringLiteral("lxrq"),
                today.addDays(-days).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
    q->setParam(QStringLiteral("zt2"), lostStatus);
    q->execSQL();
}
