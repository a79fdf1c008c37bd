/*
 * Builds the printed stage list from the shared data module's ADOQ_khjd: a title, a right-aligned
 * line that the stage dialog fills with its date window before each preview, and eight columns.
 */
#include "care/khjdreport.h"

#include "core/mervantadm.h"

TkhjdreportForm* khjdreportForm = nullptr;

TkhjdreportForm::TkhjdreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khjdreportForm"));
    setCaption(QStringLiteral("客户阶段统计"));
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户阶段统计"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    addColumn(QStringLiteral("加入日期"), QStringLiteral("加入日期"), 80);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 120);
    addColumn(QStringLiteral("类型"), QStringLiteral("类型"), 60);
    addColumn(QStringLiteral("状态"), QStringLiteral("状态"), 50);
    addColumn(QStringLiteral("客户阶段"), QStringLiteral("客户阶段"), 70);
    addColumn(QStringLiteral("最后联系日期"), QStringLiteral("最后联系日期"), 90);
    addColumn(QStringLiteral("电话"), QStringLiteral("电话"), 80);
    addColumn(QStringLiteral("联系地址"), QStringLiteral("联系地址"), 130);
    // This is the dataset behind the dialog's grid, so the stage filter set there applies to the
    // printout too.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khjd);
}
