/*
 * Builds the printed contract list from the shared data module's ADOQ_khht: a title, a
 * right-aligned line left empty here, eight columns and a sum line over the two amount columns.
 */
#include "care/khhtreport.h"

#include "care/careforms.h"
#include "core/mervantadm.h"

TkhhtreportForm* khhtreportForm = nullptr;

TkhhtreportForm::TkhhtreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khhtreportForm"));
    setCaption(QStringLiteral("客户合同信息"));
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户合同信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    addColumn(QStringLiteral("合同日期"), QStringLiteral("合同日期"), 75);
    addColumn(QStringLiteral("合同名称"), QStringLiteral("合同名称"), 100);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 100);
    addColumn(QStringLiteral("存放路径"), QStringLiteral("存放路径"), 140);
    addColumn(QStringLiteral("合同金额"), QStringLiteral("合同金额"), 70);
    addColumn(QStringLiteral("已结金额"), QStringLiteral("已结金额"), 70);
    addColumn(QStringLiteral("完成情况"), QStringLiteral("完成情况"), 60);
    addColumn(QStringLiteral("业务员"), QStringLiteral("业务员"), 60);
    addSumLine(this, {QStringLiteral("合同金额"), QStringLiteral("已结金额")});
    // The set is bound once, here, so the data module must exist before this report is
    // constructed; otherwise the report is built with no dataset.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khht);
}
