/*
 * Builds a portrait report: a bold title, a second left-aligned line that starts empty, and seven
 * columns. The dataset is bound in the constructor alone, so the data module has to exist before
 * this object is made.
 */
#include "core/khlxfkreport.h"

#include "core/mervantadm.h"

TkhlxfkreportForm* khlxfkreportForm = nullptr;

TkhlxfkreportForm::TkhlxfkreportForm(QObject* parent) : Report(parent) {
    setObjectName(QStringLiteral("khlxfkreportForm"));
    setCaption(QStringLiteral("客户联系回访反馈信息"));
    setOrientation(QPageLayout::Portrait);
    QRLabel1 = addTitleLabel(QStringLiteral("QRLabel1"), QStringLiteral("客户联系回访反馈信息"));
    QRLabel1->setFont(16, true);
    QRLabel2 = addTitleLabel(QStringLiteral("QRLabel2"), QString(), Qt::AlignLeft);
    addColumn(QStringLiteral("添加日期"), QStringLiteral("添加日期"), 70);
    addColumn(QStringLiteral("主    题"), QStringLiteral("主题"), 100);
    addColumn(QStringLiteral("类型"), QStringLiteral("联系类型"), 60);
    addColumn(QStringLiteral("客户名称"), QStringLiteral("客户名称"), 100);
    addColumn(QStringLiteral("是否完成"), QStringLiteral("完成"), 50);
    addColumn(QStringLiteral("完成日期"), QStringLiteral("完成日期"), 70);
    addColumn(QStringLiteral("内    容"), QStringLiteral("内容描述"), 160);
    // Without a data module the report still gets its labels and columns.
    if (mervantaDMForm) setDataset(mervantaDMForm->ADOQ_khlxfkrq);
}
