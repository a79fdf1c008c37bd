/*
 * Sets up the printed staff list once: title, page direction, eight columns and the dataset. The
 * rows are those of ADODS_ygxx, which ygxxForm opens and checks before it calls preview.
 */
#include "core/ygxxreport.h"

#include "core/mervantadm.h"

TygxxreportForm* ygxxreportForm = nullptr;

TygxxreportForm::TygxxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("ygxxreportForm"));
    setCaption(QStringLiteral("员工信息"));
    setOrientation(QPageLayout::Portrait);
    setFramed(true);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("员工信息"));
    QRLabel1->setFont(16, true);

    addColumn(QStringLiteral("员工编号"), QStringLiteral("员工编号"), 70);
    addColumn(QStringLiteral("员工姓名"), QStringLiteral("员工姓名"), 70);
    addColumn(QStringLiteral("性别"), QStringLiteral("性别"), 40);
    addColumn(QStringLiteral("所属部门"), QStringLiteral("所属部门"), 70);
    addColumn(QStringLiteral("职务"), QStringLiteral("职务"), 70);
    addColumn(QStringLiteral("学历"), QStringLiteral("学历"), 60);
    // The heading differs from the field here: 手机号码 is printed above the values of 手机.
    addColumn(QStringLiteral("手机号码"), QStringLiteral("手机"), 90);
    addColumn(QStringLiteral("家庭住址"), QStringLiteral("家庭住址"), 160);

    // The report can be built without a data module, but it then has no dataset and a later
    // creation of the module doesn't supply one.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_ygxx);
}
