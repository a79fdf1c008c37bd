/*
 * Builds the fixed layout of the reminder report once; the rows come from the dataset bound before
 * each preview.
 */
#include "care/khtxreport.h"

TkhtxreportForm* khtxreportForm = nullptr;

TkhtxreportForm::TkhtxreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khtxreportForm"));
    setCaption(QStringLiteral("客户提醒信息"));
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户提醒信息"));
    QRLabel1->setFont(16, true);
    // Both labels start empty: TkhtxglForm::SpeedButton4Click writes the view and the date into
    // them before the preview.
    QRLabel8 = addTitleLabel(QStringLiteral("QRLabel8"), QString(), Qt::AlignLeft, 1);
    QRLabel9 = addTitleLabel(QStringLiteral("QRLabel9"), QString(), Qt::AlignRight, 1);
    addColumn(QStringLiteral("提醒时间"), QStringLiteral("提醒时间"), 135);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 135);
    addColumn(QStringLiteral("提醒内容"), QStringLiteral("提醒内容"), 200);
    addColumn(QStringLiteral("提醒对象"), QStringLiteral("提醒对象"), 70);
    addColumn(QStringLiteral("电话"), QStringLiteral("电话"), 100);
    addColumn(QStringLiteral("管理员"), QStringLiteral("管理员"), 70);
}
