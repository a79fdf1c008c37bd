/*
 * Turns a date range and four class combos into a filter text and puts it on the customer list, a
 * dataset held by the data module. TkhzlglForm::SpeedButton5Click prepares the window before
 * showing it: it loads three of the combos and sets the dates, while the status combo gets its
 * items here. "查询" replaces the list's filter, refreshes the sales pane and closes; "关闭" leaves
 * the list as it was.
 */
#include "customers/khzlgjcx.h"

#include "core/mervantadm.h"
#include "customers/khzlgl.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TkhzlgjcxForm* khzlgjcxForm = nullptr;

TkhzlgjcxForm::TkhzlgjcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khzlgjcxForm"));
    setWindowTitle(QStringLiteral("高级查询"));
    setWindowFlags(kCloseOnlyDialog);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    DateEdit1 = named(new DateEdit(group), "DateEdit1");
    DateEdit2 = named(new DateEdit(group), "DateEdit2");
    // Holds the addresses of the members, so the loop can create a combo and store it in its
    // member. The captions below follow the same order: i = 1 is ComboBox2 with "客户状态：" in grid
    // row 2, as row 0 holds the dates.
    QComboBox** boxes[] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QComboBox(group);
        c->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        c->setEditable(false);
        *boxes[i] = c;
    }
    auto* dates = new QHBoxLayout;
    dates->addWidget(DateEdit1, 1);
    dates->addWidget(new QLabel(QStringLiteral("至"), group));
    dates->addWidget(DateEdit2, 1);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("日    期："), group), 0, 0);
    grid->addLayout(dates, 0, 1);
    const char* const captions[] = {"客户类型：", "客户状态：", "客户阶段：", "客户来源："};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), group), i + 1, 0);
        grid->addWidget(*boxes[i], i + 1, 1);
    }
    BitBtn1 = button(QStringLiteral("查询"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("关闭"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    installEnterNavigation(this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

void TkhzlgjcxForm::FormCreate() {
    ComboBox2->clear();
    // FilterText compares these texts with [状态], so they must match the stored values; "全部" has to
    // stay first.
    ComboBox2->addItems({QStringLiteral("全部"), QStringLiteral("活跃"), QStringLiteral("停顿"), QStringLiteral("流失")});
}

QString TkhzlgjcxForm::FilterText() const {
    QString f = QStringLiteral("[加入日期]>=") + filterQuote(DateEdit1->text()) + QStringLiteral(" and [加入日期]<=") +
                filterQuote(DateEdit2->text());
    const std::pair<QComboBox*, const char*> terms[] = {
        {ComboBox1, "类型"}, {ComboBox2, "状态"}, {ComboBox3, "客户阶段"}, {ComboBox4, "客户来源"}};
    // Index 0 is "全部" and -1 an empty combo; neither adds a term. With only ComboBox2 on "活跃", "
    // and [状态]='活跃'" follows the two date bounds.
    for (const auto& [box, column] : terms)
        if (box->currentIndex() > 0)
            f += QStringLiteral(" and [") + QString::fromUtf8(column) + QStringLiteral("]=") + filterQuote(box->currentText());
    return f;
}

void TkhzlgjcxForm::BitBtn1Click() {
    Dataset* list = mervantaDMForm->ADODS_khxx;
    list->setFiltered(false);
    list->setFilter(FilterText());
    list->setFiltered(true);
    // The filter can change the current row, on which the sales pane depends.
    khzlglForm->RefreshSalesPane(0);
    accept();
}

void TkhzlgjcxForm::BitBtn2Click() { reject(); }
