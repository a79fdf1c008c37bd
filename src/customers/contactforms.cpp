#include "customers/contactforms.h"

#include "core/mervantadm.h"
#include "customers/contactrules.h"
#include "platform/dataset.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QComboBox>
#include <QDialog>
#include <QSplitter>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QToolButton* barTool(const QString& text, const char* objectName, QWidget* parent) {
    auto* b = named(new QToolButton(parent), objectName);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

QSplitter* frameListWindow(QDialog* window, std::initializer_list<QWidget*> bar, QLayout* filters, QWidget* list,
                           QWidget* lower, int width, int height) {
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : bar) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* splitter = named(new QSplitter(Qt::Vertical), "Splitter1");
    splitter->addWidget(list);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(buttons);
    layout->addLayout(filters);
    layout->addWidget(splitter, 1);
    window->setFixedSize(width, height);
    return splitter;
}

QString periodHeading(const QString& from, const QString& to) {
    return QStringLiteral("日期：") + from + QStringLiteral(" 至 ") + to + QStringLiteral("  ");
}

void chooseItem(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text, Qt::MatchExactly)); }

void fillBox(QComboBox* box, const QString& sql) {
    box->clear();
    addQueryColumn(box, mervantaDMForm->ADODS_list, sql);
}

void fillStaffBox(QComboBox* box) {
    box->clear();
    box->addItem(QStringLiteral("全体人员"));
    addQueryColumn(box, mervantaDMForm->ADODS_list, QStringLiteral("select [员工姓名] from [员工信息]"));
}

// ---- customer picker ----

void CustomerPicker::build(QWidget* parent, const char* panelName, const char* gridName, const char* labelName,
                           const char* editName, const char* okName, const char* cancelName) {
    panel = named(new QFrame(parent), panelName);
    panel->setFrameShape(QFrame::StyledPanel);
    grid = named(new DBGrid(panel), gridName);
    grid->setRowSelect(true);
    grid->setDataset(mervantaDMForm->ADODS_khcx1);
    label = named(new QLabel(QStringLiteral("查询客户："), panel), labelName);
    edit = named(new QLineEdit(panel), editName);
    ok = button(QStringLiteral("确定"), okName, panel);
    cancel = button(QStringLiteral("取消"), cancelName, panel);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(grid, 1);
    v->addLayout(fieldRow(label, edit, {ok, cancel}));
    panel->hide();
}

void CustomerPicker::open() {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    if (!list->active()) list->open();
    grid->layOut(widths);
    edit->clear();
    search();
    panel->show();
    panel->raise();
}

void CustomerPicker::search() {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    list->setFiltered(false);
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return;
    list->setFilter(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                       QStringLiteral("详细地址"), QStringLiteral("客户来源"), QStringLiteral("客户阶段"),
                                       QStringLiteral("类型")},
                                      text));
    list->setFiltered(true);
}

bool CustomerPicker::take(QString* customerNo, QString* customerName) {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    *customerNo = list->asString(QStringLiteral("客户编号"));
    *customerName = list->asString(QStringLiteral("客户名称"));
    close();
    return true;
}

void CustomerPicker::close() {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    list->setFiltered(false);
    list->close();
    panel->hide();
}

// ---- customer detail pane ----

namespace {

const char* const kDetailCaptions[11] = {"客户名称：", "客户类型：", "客户状态：", "客户阶段：",
                                         "主联系人：", "联系手机：", "联系电话：", "联系传真：",
                                         "电子邮箱：", "公司网址：", "地址邮编："};
const char* const kDetailColumns[11] = {"客户名称", "类型",     "状态", "客户阶段", "主联系人", "联系人手机",
                                        "电话",     "传真",     "电子邮箱", "网址", "详细地址"};

}  // namespace

QGroupBox* CustomerDetail::build(QWidget* parent, const char* groupName, int firstLabel) {
    auto* group = named(new QGroupBox(QStringLiteral("客户详细信息"), parent), groupName);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 11; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(kDetailCaptions[i]), group);
        values[i] = new QLabel(group);
        values[i]->setObjectName(QStringLiteral("Label") + QString::number(firstLabel + i));
        values[i]->setStyleSheet(QStringLiteral("color: blue;"));
        values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Two columns of pairs; the address stands across the whole width.
        const int row = i / 2;
        const int col = (i % 2) * 2;
        if (i == 10) {
            grid->addWidget(caption, row, 0);
            grid->addWidget(values[i], row, 1, 1, 3);
        } else {
            grid->addWidget(caption, row, col);
            grid->addWidget(values[i], row, col + 1);
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

void CustomerDetail::clear() {
    for (QLabel* l : values) l->clear();
}

bool CustomerDetail::show(const QString& customerNo) {
    Dataset* q = mervantaDMForm->ADOQ_khbhxx;
    ReopenForCustomer(q, customerNo);
    q->first();
    if (q->isEmpty()) return false;
    for (int i = 0; i < 11; ++i) values[i]->setText(q->asString(QString::fromUtf8(kDetailColumns[i])));
    return true;
}

void RefreshPageTab(int tab, const QString& customerNo) {
    TmervantaDMForm* dm = mervantaDMForm;
    Dataset* const queries[8] = {dm->ADOQ_khlxfkmain, dm->ADOQ_khsjxx,  dm->ADOQ_khlxr,  dm->ADOQ_khxsxxmain,
                                 dm->ADOQ_khtxmain,   dm->ADOQ_khhtmain, dm->ADOQ_khwhfy, dm->ADOQ_khdhsp};
    if (tab < 1 || tab > 8) return;
    ReopenForCustomer(queries[tab - 1], customerNo);
}

void SetPagePoints(int points) { (void)points; }

QString PageCustomer(const QString& fallback) { return fallback; }
