/*
 * Builds the contact-person report once, in its constructor, over the shared dataset ADOQ_khlxr,
 * leaving two labels empty for the customer name and the date.
 */
#include "customers/khlxrreport.h"

#include "core/mervantadm.h"

TkhlxrreportForm* khlxrreportForm = nullptr;

TkhlxrreportForm::TkhlxrreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khlxrreportForm"));
    setCaption(QStringLiteral("客户相关联系人"));
    setOrientation(QPageLayout::Portrait);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户相关联系人"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignLeft);
    // Passing the row of QRLabel2 puts this label on the same line, at the right edge, instead of
    // on a line of its own.
    QRLabel3 = addTitleLabel(QStringLiteral("QRLabel3"), QString(), Qt::AlignRight, QRLabel2->row());
    addColumn(QStringLiteral("姓名"), QStringLiteral("联系人"), 70);
    addColumn(QStringLiteral("职务"), QStringLiteral("部门职位"), 80);
    addColumn(QStringLiteral("联系电话"), QStringLiteral("电话"), 90);
    addColumn(QStringLiteral("电子邮箱"), QStringLiteral("电子邮箱"), 110);
    addColumn(QStringLiteral("联系地址"), QStringLiteral("地址邮编"), 170);
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khlxr);
}
