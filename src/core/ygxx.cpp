/*
 * Shows the staff list and works on it through one dataset, ADODS_ygxx, whose current row decides
 * who is changed or deleted. The main window's menu handler checks the operator's right, opens the
 * list and runs the window modally. Adding and changing are passed to ygxxsForm, while deleting,
 * printing and exporting start from here. Searching sets a filter on the dataset, which is removed
 * again on closing.
 */
#include "core/ygxx.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/staffrules.h"
#include "core/ygxxreport.h"
#include "core/ygxxs.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TygxxForm* ygxxForm = nullptr;

namespace {

const QString kSuperUserChange = QStringLiteral("只有超级用户本人才能修改超级用户的信息！");

}  // namespace

TygxxForm::TygxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ygxxForm"));
    setWindowTitle(QStringLiteral("员工信息"));

    using W = TygxxForm;
    // Each entry ties a button member to its caption, object name and handler, so these six need
    // no connect call below.
    auto* toolbar = listToolBar<W>(this, this, {
        {SpeedButton1, "添加", "SpeedButton1", &W::SpeedButton1Click}, {SpeedButton2, "修改", "SpeedButton2", &W::SpeedButton2Click},
        {SpeedButton3, "删除", "SpeedButton3", &W::SpeedButton3Click}, {SpeedButton4, "打印", "SpeedButton4", &W::SpeedButton4Click},
        {SpeedButton6, "导出", "SpeedButton6", &W::SpeedButton6Click}, {SpeedButton8, "退出", "SpeedButton8", &W::SpeedButton8Click}});

    Label1 = named(new QLabel(QStringLiteral("请输入员工相关信息进行查询："), this), "Label1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    SpeedButton9 = toolButton(QStringLiteral("查询"), "SpeedButton9", this);
    searchOnEnter(Edit1, SpeedButton9);
    auto* search = fieldRow(Label1, Edit1, {SpeedButton9});

    DBGrid1 = named(new DBGrid(this), "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(mervantaDMForm->ADODS_ygxx);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    resize(800, 500);

    connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

void TmainForm::N26Click() {
    if (!CheckOperatorRight(QStringLiteral("员工信息"))) return;
    ygxxForm->OpenList();
    // Nothing listens to this box's text changes, so clearing it leaves the dataset's filter
    // alone; FormClose has already removed that.
    ygxxForm->Edit1->clear();
    dialogs::showModal(ygxxForm);
}

// Closing before opening makes the list read its rows anew; the column layout is applied again
// after each opening.
void TygxxForm::OpenList() {
    Dataset* staff = mervantaDMForm->ADODS_ygxx;
    staff->close();
    staff->open();
    LayOutGrid();
}

void TygxxForm::LayOutGrid() {
    // 员工编号, 员工姓名, 性别, 密码 (never shown), 出生日期, 身份证号, 学历, 所属部门,
    // 职务, 手机, 住宅电话, 家庭住址, 员工状态, 备注
    DBGrid1->layOut({80, 80, 50, -1, 80, 120, 80, 80, 80, 90, 90, 120, 80, 200});
    // The -1 above hides the fourth column by position; hiding it by name as well keeps passwords
    // out of sight should the column order change.
    DBGrid1->hideColumnByName(QStringLiteral("密码"));
}

void TygxxForm::SpeedButton1Click() {
    ygxxsForm->PrepareAdd(1);
    dialogs::showModal(ygxxsForm);
}

void TygxxForm::SpeedButton2Click() {
    Dataset* staff = mervantaDMForm->ADODS_ygxx;
    if (!staff->active() || staff->isEmpty()) return;
    // The selected row's name and the logged-in operator are compared before the editor is filled,
    // so a refusal leaves the editor untouched.
    if (!MayChangeEmployee(staff->asString(QStringLiteral("员工姓名")), currentOperator())) {
        dialogs::warning(kSuperUserChange);
        return;
    }
    // False means there was no row to load, and the editor is not shown.
    if (!ygxxsForm->PrepareModify()) return;
    dialogs::showModal(ygxxsForm);
}

// Goes through the button's handler so that a double click meets the same super-user check.
void TygxxForm::DBGrid1DblClick() { SpeedButton2Click(); }

void TygxxForm::SpeedButton3Click() {
    Dataset* staff = mervantaDMForm->ADODS_ygxx;
    if (!staff->active() || staff->isEmpty()) return;
    // The super user's row is refused before the confirmation question, whoever is logged in.
    if (staff->asString(QStringLiteral("员工姓名")) == kSuperUser) {
        dialogs::warning(QStringLiteral("超级用户是系统保留名称，不能删除！"));
        return;
    }
    if (!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？"))) return;
    DeleteCurrentEmployee(mervantaDMForm);
}

void TygxxForm::SpeedButton4Click() {
    if (!mervantaDMForm->ADODS_ygxx->active()) return;
    ygxxreportForm->preview();
}

void TygxxForm::SpeedButton6Click() { exportGrid(this, mervantaDMForm->ADODS_ygxx); }

void TygxxForm::SpeedButton8Click() { reject(); }

// One text is looked for in seven columns. Unlike the salesman picker, this window does not
// refilter on each keystroke.
void TygxxForm::SpeedButton9Click() {
    applySearch(mervantaDMForm->ADODS_ygxx,
                {QStringLiteral("员工编号"), QStringLiteral("员工姓名"), QStringLiteral("身份证号"), QStringLiteral("所属部门"),
                 QStringLiteral("手机"), QStringLiteral("住宅电话"), QStringLiteral("家庭住址")},
                Edit1->text());
}

// OpenList keeps whatever filter is set, so without this the next opening would show the last
// search's rows beside an empty search box.
void TygxxForm::FormClose() {
    Dataset* staff = mervantaDMForm->ADODS_ygxx;
    staff->setFiltered(false);
    staff->close();
}
