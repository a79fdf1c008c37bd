/*
 * Builds the three tabs of details, contact persons and contact records, and fills them for one
 * customer. The field table and the Values array share one order, so the constructor and
 * ShowCustomer walk both with the same index. The data comes from three datasets of the data
 * module, each reopened with the customer number as its parameter.
 */
#include "core/customerdetail.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct DetailField {
    const char* caption;
    const char* column;
};
// A further field needs the 11 raised here, in the Values array and in both loops. The texts are
// read as UTF-8 wherever they are used.
const DetailField kFields[11] = {{"客户名称：", "客户名称"}, {"客户类型：", "类型"},     {"客户状态：", "状态"},
                                 {"客户阶段：", "客户阶段"}, {"主联系人：", "主联系人"}, {"联系手机：", "联系人手机"},
                                 {"联系电话：", "电话"},     {"联系传真：", "传真"},     {"电子邮箱：", "电子邮箱"},
                                 {"公司网址：", "网址"},     {"地址邮编：", "详细地址"}};

void reopen(Dataset* ds, const QString& customerNo) {
    ds->close();
    ds->setParam(QStringLiteral("khbh"), customerNo);
    ds->open();
}

}  // namespace

// The data module must exist already, as its datasets are bound here. The pane is no widget
// itself: PageControl1 becomes a child of the owner but is put into no layout here, so placing it
// is left to the owner.
CustomerDetailPane::CustomerDetailPane(QWidget* owner) : QObject(owner) {
    PageControl1 = named(new QTabWidget(owner), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    TabSheet3 = named(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("详细信息"));
    PageControl1->addTab(TabSheet2, QStringLiteral("联系人列表"));
    PageControl1->addTab(TabSheet3, QStringLiteral("联系记录"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("客户详细信息"), TabSheet1), "GroupBox1");
    auto* grid = new QGridLayout(GroupBox1);
    for (int i = 0; i < 11; ++i) {
        Values[i] = new QLabel(GroupBox1);
        // Gives Label17 for i = 0 up to Label27 for i = 10.
        Values[i]->setObjectName(QStringLiteral("Label%1").arg(17 + i));
        colourText(Values[i], QStringLiteral("blue"));
        // Three pairs of columns, read row by row.
        const int r = i / 3, c = (i % 3) * 2;
        // The fax field, i = 7, gets r = 2 and c = 2: its caption stands in column 2 and its value
        // in column 3. The value columns alone take the spare width.
        grid->addWidget(new QLabel(QString::fromUtf8(kFields[i].caption), GroupBox1), r, c);
        grid->addWidget(Values[i], r, c + 1);
        grid->setColumnStretch(c + 1, 1);
    }
    (new QVBoxLayout(TabSheet1))->addWidget(GroupBox1);

    PersonGrid = named(new DBGrid(TabSheet2), "DBGrid2");
    PersonGrid->setDataset(mervantaDMForm->ADOQ_khlxrxx);
    (new QVBoxLayout(TabSheet2))->addWidget(PersonGrid);
    RecordGrid = named(new DBGrid(TabSheet3), "DBGrid3");
    RecordGrid->setDataset(mervantaDMForm->ADOQ_khlxfk);
    (new QVBoxLayout(TabSheet3))->addWidget(RecordGrid);
}

void CustomerDetailPane::ClearLabels() {
    for (QLabel* l : Values) l->clear();
}

// The labels are written only when the customer's row is found. Otherwise they keep their text, so
// a caller that wants them empty calls ClearLabels first.
void CustomerDetailPane::ShowCustomer(const QString& customerNo, bool hasRow) {
    TmervantaDMForm* dm = mervantaDMForm;
    if (hasRow) {
        reopen(dm->ADOQ_khbhxx, customerNo);
        if (!dm->ADOQ_khbhxx->isEmpty())
            for (int i = 0; i < 11; ++i)
                Values[i]->setText(dm->ADOQ_khbhxx->asString(QString::fromUtf8(kFields[i].column)));
    }
    // The grids are reopened even without a row; skipping that would leave the previous customer's
    // persons and records on show.
    const QString key = hasRow ? customerNo : kSentinel;
    reopen(dm->ADOQ_khlxrxx, key);
    reopen(dm->ADOQ_khlxfk, key);
    LayOutGrids();
}

void CustomerDetailPane::LayOutGrids() {
    // 姓名, 部门职位, 电子邮箱, 地址邮编, 电话, 其它信息
    PersonGrid->layOut({97, 100, 130, 160, 120, 220});
    // 编号, 添加日期, 客户编号, 客户名称, 主题, 内容描述, 联系类型, 重要程度, 完成, 完成日期, 管理员, 业务员, 所属部门
    RecordGrid->layOut({-1, 90, -1, -1, 120, 180, 90, 90, 75, 90, -1, 90, -1});
}
