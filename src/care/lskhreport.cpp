/*
 * Sets up the printed lost list through lostListReport, bound to the dataset the list window
 * filters.
 */
#include "care/lskhreport.h"

#include "care/careforms.h"
#include "core/mervantadm.h"

TlskhreportForm* lskhreportForm = nullptr;

TlskhreportForm::TlskhreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("lskhreportForm"));
    lostListReport(this, QRLabel1, QRLabel2, QStringLiteral("流失客户信息"),
                   {QStringLiteral("客户流失日期"), QStringLiteral("客户加入日期"), QStringLiteral("客户名称"), QStringLiteral("流失原因"),
                    QStringLiteral("客户类型"), QStringLiteral("客户阶段"), QStringLiteral("销售额"), QStringLiteral("欠款额")});
    // A report constructed before the data module gets no dataset here.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_lskh);
}
