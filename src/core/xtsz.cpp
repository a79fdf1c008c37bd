/*
 * Fills and saves the system settings dialog, and edits the special-points product list beside it.
 * TmainForm::N23Click checks the operator's right, calls Prepare and then shows the dialog
 * modally. Prepare copies the settings row into the boxes and opens two shared datasets,
 * ADODS_jfsp for the product choice and ADODS_spjf for the special products. Saving checks the
 * boxes, packs them into a SettingsRow and hands it to SaveSettingsRow, while adding, deleting and
 * resetting points act without waiting for the save button. Whichever way the dialog ends,
 * closeDatasets drops the search filter and closes both lists.
 */
#include "core/xtsz.h"

#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/settingsrules.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TxtszForm* xtszForm = nullptr;

// Builds the widgets once and binds the grids to datasets of mervantaDMForm, so the data module
// must exist before this dialog. No data is read here; that is left to Prepare, which runs for
// each showing.
TxtszForm::TxtszForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xtszForm"));
    setWindowTitle(QStringLiteral("系统设置"));

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget, "TabSheet1");
    TabSheet2 = named(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("公司信息设置"));
    PageControl1->addTab(TabSheet2, QStringLiteral("其它基本设置"));

    // Company page
    Label1 = named(new QLabel(QStringLiteral("公司名称：")), "Label1");
    Label2 = named(new QLabel(QStringLiteral("公司电话：")), "Label2");
    Label3 = named(new QLabel(QStringLiteral("公司网址：")), "Label3");
    Label4 = named(new QLabel(QStringLiteral("联系地址：")), "Label4");
    Edit1 = named(new QLineEdit, "Edit1");
    Edit2 = named(new QLineEdit, "Edit2");
    Edit3 = named(new QLineEdit, "Edit3");
    Edit4 = named(new QLineEdit, "Edit4");
    auto* company = fieldGrid({{Label1, Edit1}, {Label2, Edit2}, {Label3, Edit3}, {Label4, Edit4}});
    company->setRowStretch(4, 1);
    TabSheet1->setLayout(company);

    // Other settings page
    CheckBox1 = named(new QCheckBox(QStringLiteral("启用客户积分功能")), "CheckBox1");
    Label5 = named(new QLabel(QStringLiteral("客户积分设置：")), "Label5");
    Edit5 = named(new QLineEdit, "Edit5");
    Edit5->setMaximumWidth(80);
    Label6 = named(new QLabel(QStringLiteral("元积1分。")), "Label6");
    SpeedButton3 = named(new QToolButton, "SpeedButton3");
    SpeedButton3->setText(QStringLiteral("手动积分清零"));

    GroupBox1 = named(new QGroupBox(QStringLiteral("特殊积分商品设置")), "GroupBox1");
    Label7 = named(new QLabel(QStringLiteral("商品编号或名称查询：")), "Label7");
    Edit6 = named(new QLineEdit, "Edit6");
    DBGrid1 = named(new DBGrid, "DBGrid1");
    Label8 = named(new QLabel(QStringLiteral("消费1件积")), "Label8");
    Edit7 = named(new QLineEdit, "Edit7");
    Edit7->setMaximumWidth(50);
    Label9 = named(new QLabel(QStringLiteral("分")), "Label9");
    SpeedButton1 = named(new QToolButton, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("添加"));
    SpeedButton2 = named(new QToolButton, "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("删除"));
    DBGrid2 = named(new DBGrid, "DBGrid2");
    // Both grids show their three columns (50, 145, 50) whole, without a
    // horizontal scroll bar.
    for (DBGrid* g : {DBGrid1, DBGrid2}) {
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The column widths give 245; the frame on both sides, room for a vertical scroll bar and
        // 2 spare pixels are added. With a frame of 1 and a bar of 16 the minimum is 245 + 2 + 16
        // + 2 = 265.
        g->setMinimumWidth(50 + 145 + 50 + 2 * g->frameWidth() +
                           g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g) + 2);
    }

    CheckBox2 = named(new QCheckBox(QStringLiteral("最后联系日期超过")), "CheckBox2");
    Edit8 = named(new QLineEdit, "Edit8");
    Edit8->setMaximumWidth(60);
    Label10 = named(new QLabel(QStringLiteral("天的客户状态自动转换为“流失”")), "Label10");
    CheckBox3 = named(new QCheckBox(QStringLiteral("启用销售单审核功能")), "CheckBox3");
    CheckBox4 = named(new QCheckBox(QStringLiteral("计算业务员销售业绩时，存在欠款的销售单不计入其中")), "CheckBox4");
    CheckBox5 = named(new QCheckBox(QStringLiteral("系统运行时显示每日提醒")), "CheckBox5");

    auto* points = new QHBoxLayout;
    points->addWidget(CheckBox1);
    points->addSpacing(12);
    points->addWidget(Label5);
    points->addWidget(Edit5);
    points->addWidget(Label6);
    points->addStretch(1);
    points->addWidget(SpeedButton3);

    auto* left = new QVBoxLayout;
    left->addWidget(Label7);
    left->addWidget(Edit6);
    left->addWidget(DBGrid1);
    auto* middle = new QVBoxLayout;
    auto* perUnit = new QHBoxLayout;
    perUnit->addWidget(Label8);
    perUnit->addWidget(Edit7);
    perUnit->addWidget(Label9);
    middle->addStretch(1);
    middle->addLayout(perUnit);
    middle->addWidget(SpeedButton1);
    middle->addWidget(SpeedButton2);
    middle->addStretch(1);
    auto* special = new QHBoxLayout(GroupBox1);
    special->addLayout(left, 1);
    special->addLayout(middle);
    special->addWidget(DBGrid2, 1);

    auto* lost = toolRow({CheckBox2, Edit8, Label10});

    auto* other = new QVBoxLayout(TabSheet2);
    other->addLayout(points);
    other->addWidget(GroupBox1, 1);
    other->addLayout(lost);
    other->addWidget(CheckBox3);
    other->addWidget(CheckBox4);
    other->addWidget(CheckBox5);

    BitBtn1 = button(QStringLiteral("保存"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");
    auto* buttons = buttonRow({BitBtn1, BitBtn2});

    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);
    resize(640, 520);

    // The filters restrict what can be typed, but an emptied box is still possible, so
    // BitBtn1Click and SpeedButton1Click put "1" back before they use the text.
    installNumberFilter(Edit5, NumberKind::Amount, QStringLiteral("1"));
    installNumberFilter(Edit7, NumberKind::Whole, QStringLiteral("1"));
    installNumberFilter(Edit8, NumberKind::Whole, QStringLiteral("1"));

    // The binding outlasts each showing: Prepare and closeDatasets open and close the same two
    // datasets under the grids.
    DBGrid1->setDataset(mervantaDMForm->ADODS_jfsp);
    DBGrid2->setDataset(mervantaDMForm->ADODS_spjf);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(Edit6, &QLineEdit::textChanged, this, [this] { Edit6Change(); });
    // toggled also fires when Prepare sets the box from code, but only if the state really
    // changes.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    // finished follows accept and reject alike, and closing the window by its frame ends in
    // reject, so this one connection covers every way out.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// A main window handler kept beside the dialog it opens. The right is checked before anything is
// read, and Prepare must come before showModal or the boxes would show what the last showing left
// in them.
void TmainForm::N23Click() {
    if (!CheckOperatorRight(QStringLiteral("系统设置"))) return;
    xtszForm->Prepare();
    dialogs::showModal(xtszForm);
}

void TxtszForm::Prepare() {
    Dataset* row = mervantaDMForm->ADODS_yhxx;
    // Closing before opening makes the dataset read the row again, so edits abandoned by an
    // earlier cancel are replaced by the stored values.
    row->close();
    row->open();
    row->first();
    Edit1->setText(row->asString(QStringLiteral("公司名称")));
    Edit2->setText(row->asString(QStringLiteral("公司电话")));
    Edit3->setText(row->asString(QStringLiteral("公司网址")));
    Edit4->setText(row->asString(QStringLiteral("联系地址")));
    Edit5->setText(values::generalNumber(row->asFloat(QStringLiteral("消费积分"))));
    Edit8->setText(QString::number(row->asInteger(QStringLiteral("流失天数"))));
    CheckBox1->setChecked(row->asBool(QStringLiteral("启用积分")));
    CheckBox2->setChecked(row->asBool(QStringLiteral("流失状态")));
    CheckBox3->setChecked(row->asBool(QStringLiteral("销售审核")));
    CheckBox4->setChecked(row->asBool(QStringLiteral("欠款业绩")));
    CheckBox5->setChecked(row->asBool(QStringLiteral("每日提醒")));
    // If the box still held a search, this fires Edit6Change, which takes the filter off
    // ADODS_jfsp before the list is opened below.
    Edit6->clear();
    Edit7->setText(QStringLiteral("1"));
    // Called directly because toggled stays silent when the stored value equals the box's present
    // state. Without these two calls, a box that was off and stays off would leave its dependent
    // controls enabled on the first showing.
    CheckBox1Click();
    CheckBox2Click();
    // The settings row is needed only to fill the boxes; saving goes through SaveSettingsRow and
    // not through this open dataset.
    row->close();

    Dataset* products = mervantaDMForm->ADODS_jfsp;
    products->close();
    products->open();
    // The columns are laid out after opening, with the same widths the constructor used for the
    // minimum grid width.
    DBGrid1->layOut({50, 145, 50});
    Dataset* special = mervantaDMForm->ADODS_spjf;
    special->close();
    special->open();
    DBGrid2->layOut({50, 145, 50});

    PageControl1->setCurrentIndex(0);
}

// Checks everything before it writes anything, so a refused value leaves the stored row and the
// main window as they were and the dialog open. Each refusal brings the page with the wrong box to
// the front before setting the focus, since a box on a hidden page can't show it.
void TxtszForm::BitBtn1Click() {
    const QString company = Edit1->text().trimmed();
    if (company.isEmpty()) {
        dialogs::error(QStringLiteral("公司名称不能为空！"));
        PageControl1->setCurrentIndex(0);
        Edit1->setFocus();
        return;
    }
    // An empty box counts as 1 and is no error. Both numbers are filled in and checked even when
    // their check boxes are off, because the whole row is saved each time.
    if (Edit5->text().isEmpty()) Edit5->setText(QStringLiteral("1"));
    if (Edit8->text().isEmpty()) Edit8->setText(QStringLiteral("1"));

    SettingsRow s;
    // The sales save divides by the money per point, so only a number above 0 is taken.
    if (!ParseMoneyPerPoint(Edit5->text(), &s.moneyPerPoint)) {
        dialogs::error(QStringLiteral("消费积分金额必须是大于0的数字！"));
        PageControl1->setCurrentIndex(1);
        Edit5->setFocus();
        return;
    }
    // A huge number of days would mark every customer lost at the next login.
    if (!ParseWholeNumber(Edit8->text(), 0, kMaxSettingDays, &s.lostDays)) {
        dialogs::error(QStringLiteral("流失天数必须是0到36500之间的整数！"));
        PageControl1->setCurrentIndex(1);
        Edit8->setFocus();
        return;
    }
    // The trimmed name is used, the same text that was tested for being empty, so "  ABC " is
    // stored and shown as "ABC".
    s.companyName = company;
    s.phone = Edit2->text().trimmed();
    s.web = Edit3->text().trimmed();
    s.address = Edit4->text().trimmed();
    s.pointsOn = CheckBox1->isChecked();
    s.lostOn = CheckBox2->isChecked();
    s.approvalOn = CheckBox3->isChecked();
    s.debtExcluded = CheckBox4->isChecked();
    s.dailyReminder = CheckBox5->isChecked();
    SaveSettingsRow(mervantaDMForm, s);

    // The main window shows the company name in its title and status panel, so both are renewed
    // now instead of at the next start. The null test lets the dialog save without a main window.
    if (mainForm) {
        mainForm->setWindowTitle(QStringLiteral("Qelvo客户管理系统6.4版     用户名称：") + company);
        mainForm->StatusPanel2->setText(QStringLiteral(" 本软件使用单位：") + company);
    }
    dialogs::warning(QStringLiteral("系统设置保存成功！"));
    // accept also leads to FormClose, so closeDatasets runs a second time after a save or a
    // cancel; it has to stay harmless when repeated.
    closeDatasets();
    accept();
}

// Leaves the settings row untouched. Products added or deleted and points reset while the dialog
// was open are not taken back.
void TxtszForm::BitBtn2Click() {
    closeDatasets();
    reject();
}

void TxtszForm::FormClose() { closeDatasets(); }

void TxtszForm::closeDatasets() {
    // The filter goes off as well as the dataset, so the next user of ADODS_jfsp doesn't start
    // with the last search still applied.
    mervantaDMForm->ADODS_jfsp->setFiltered(false);
    mervantaDMForm->ADODS_jfsp->close();
    mervantaDMForm->ADODS_spjf->close();
}

// Adds a product with the points typed in Edit7. Only the data module and the text are passed, so
// the range check is done by AddSpecialPointsProduct, and its result decides the message.
void TxtszForm::SpeedButton1Click() {
    Dataset* products = mervantaDMForm->ADODS_jfsp;
    if (!products->active() || products->isEmpty()) return;
    if (Edit7->text().isEmpty()) Edit7->setText(QStringLiteral("1"));
    switch (AddSpecialPointsProduct(mervantaDMForm, Edit7->text())) {
    case AddPointsResult::AlreadyThere: dialogs::warning(QStringLiteral("此特殊商品的积分已存在！")); break;
    case AddPointsResult::BadPoints:
        dialogs::error(QStringLiteral("积分数必须是0到2147483647之间的整数！"));
        Edit7->setFocus();
        break;
    // Neither result needs a message, and the dialog stays open for the next product.
    case AddPointsResult::Added:
    case AddPointsResult::NoProduct: break;
    }
}

void TxtszForm::DBGrid1DblClick() { SpeedButton1Click(); }

void TxtszForm::SpeedButton2Click() {
    Dataset* special = mervantaDMForm->ADODS_spjf;
    // A closed or empty list has no row to remove, so the question isn't asked.
    if (!special->active() || special->isEmpty()) return;
    if (!dialogs::confirm(QStringLiteral("删除后将不能恢复，确定删除吗？"))) return;
    special->remove();
}

// The reset reaches all customers, whatever the search or the selected row, and cancelling the
// dialog later doesn't undo it.
void TxtszForm::SpeedButton3Click() {
    if (!dialogs::confirm(QStringLiteral("确定要把所有客户的积分清零吗？"))) return;
    ResetAllCustomerPoints(mervantaDMForm);
}

void TxtszForm::Edit6Change() {
    Dataset* products = mervantaDMForm->ADODS_jfsp;
    // The old filter goes off first, so an empty box or one with only blanks returns here with the
    // full list showing. Otherwise the text is looked for in both the number and the name.
    products->setFiltered(false);
    const QString text = Edit6->text().trimmed();
    if (text.isEmpty()) return;
    products->setFilter(buildSearchFilter({QStringLiteral("编号"), QStringLiteral("商品名称")}, text));
    products->setFiltered(true);
}

// Follows the box as it stands on screen, saved or not, so the reset button becomes usable as soon
// as points are ticked.
void TxtszForm::CheckBox1Click() {
    Edit5->setEnabled(CheckBox1->isChecked());
    SpeedButton3->setEnabled(CheckBox1->isChecked());
}

// Disabling only blocks typing; the number of days stays in the box and is still saved.
void TxtszForm::CheckBox2Click() { Edit8->setEnabled(CheckBox2->isChecked()); }
