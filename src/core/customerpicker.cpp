/*
 * Lets an editor pick a customer from a panel laid over its fields. The editor calls OpenPicker,
 * then Search as the text changes, and ends with Take or Leave. The list is one dataset of the
 * data module that the pickers share, so leaving must hand it back unfiltered and closed.
 */
#include "core/customerpicker.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CustomerPicker::CustomerPicker(QWidget* parent, const char* searchName, const QString& searchCaption)
    : QFrame(parent) {
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    Grid = named(new DBGrid(this), "DBGrid1");
    Grid->setRowSelect(true);
    Grid->setDataset(mervantaDMForm->ADODS_khcx1);
    SearchLabel = new QLabel(searchCaption, this);
    SearchEdit = named(new QLineEdit(this), searchName);
    OkButton = button(QStringLiteral("确定"), "BitBtn3", this);
    CancelButton = button(QStringLiteral("取消"), "BitBtn4", this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(SearchLabel);
    bar->addWidget(SearchEdit, 1);
    bar->addWidget(OkButton);
    bar->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Grid, 1);
    layout->addLayout(bar);
    cancelOnEscape(this, CancelButton);
    hide();
}

// Closing before opening makes the list read its rows afresh. The panel was hidden at
// construction, and raise() puts it above the sibling fields it covers.
void CustomerPicker::OpenPicker(int numberWidth, int nameWidth, int typeWidth) {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    list->close();
    list->open();
    // 客户编号, 客户名称, 电话, 详细地址, 客户来源, 客户阶段, 类型
    Grid->layOut({numberWidth, nameWidth, -1, -1, -1, -1, typeWidth});
    SearchEdit->clear();
    show();
    raise();
}

// The old filter goes first, so clearing the box, or leaving only blanks in it, brings back the
// full list.
void CustomerPicker::Search() {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    list->setFiltered(false);
    const QString text = SearchEdit->text().trimmed();
    if (text.isEmpty()) return;
    list->setFilter(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                       QStringLiteral("详细地址"), QStringLiteral("客户来源"), QStringLiteral("客户阶段"),
                                       QStringLiteral("类型")},
                                      text));
    list->setFiltered(true);
}

// On false the two output strings are untouched and the panel stays open. A search that matches
// nothing is one way to get there.
bool CustomerPicker::Take(QString* customerNo, QString* customerName) {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    if (!list->active() || list->isEmpty() || list->row() < 0) return false;
    *customerNo = list->asString(QStringLiteral("客户编号"));
    *customerName = list->asString(QStringLiteral("客户名称"));
    // Comes after both values are read, since it closes the list they are read from.
    Leave();
    return true;
}

void CustomerPicker::Leave() {
    Dataset* list = mervantaDMForm->ADODS_khcx1;
    list->setFiltered(false);
    list->close();
    hide();
}
