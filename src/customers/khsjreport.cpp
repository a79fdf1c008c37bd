/*
 * Lays out the customer event list in the constructor, title and columns first, and then binds it
 * to ADOQ_khsj.
 */
#include "customers/khsjreport.h"

#include "core/mervantadm.h"

TkhsjreportForm* khsjreportForm = nullptr;

TkhsjreportForm::TkhsjreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khsjreportForm"));
    setCaption(QStringLiteral("客户事件信息"));
    setOrientation(QPageLayout::Portrait);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户事件信息"));
    QRLabel1->setFont(16, true);
    // Created without text because the date window is not known yet; it has to be filled in before
    // printing.
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignLeft);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 120);
    addColumn(QStringLiteral("事件时间"), QStringLiteral("事件时间"), 80);
    addColumn(QStringLiteral("事件类型"), QStringLiteral("事件类型"), 80);
    addColumn(QStringLiteral("事件内容"), QStringLiteral("内容"), 220);
    addColumn(QStringLiteral("操作员"), QStringLiteral("操作员"), 70);
    // Without the data module the layout is still built, but no dataset is bound.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khsj);
}
