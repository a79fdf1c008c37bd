/*
 * Lays out the printed work schedule with a bold title and six columns over ADODS_khgzrc; the date
 * line starts empty and is written by the schedule window before each preview.
 */
#include "care/gzrcreport.h"

#include "core/mervantadm.h"

TgzrcreportForm* gzrcreportForm = nullptr;

TgzrcreportForm::TgzrcreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("gzrcreportForm"));
    setCaption(QStringLiteral("工作日程安排"));
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("工作日程安排"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignRight);
    addColumn(QStringLiteral("事务日期"), QStringLiteral("事务日期"), 110);
    addColumn(QStringLiteral("事务主题"), QStringLiteral("事务主题"), 110);
    addColumn(QStringLiteral("事务内容"), QStringLiteral("事务内容"), 200);
    addColumn(QStringLiteral("是否完成"), QStringLiteral("是否完成"), 60);
    addColumn(QStringLiteral("业务员"), QStringLiteral("业务员"), 70);
    addColumn(QStringLiteral("管理员"), QStringLiteral("管理员"), 70);
    // With no data module yet, the report is built without a dataset.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADODS_khgzrc);
}
