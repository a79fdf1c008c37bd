// The customer page of the main window (TabSheet10): the search row, the
// summary of the current customer, the nine tabs of its rows and the pick
// list. Tab buttons are added by the contact-work files through HubTabRow.
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "customers/customerrecords.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Ties a tab's caption to its query and column widths. The query is a pointer to member, so the
// table can be built before the data module exists and is resolved later through mervantaDMForm.
struct HubTab {
    const char* caption;
    Dataset* TmervantaDMForm::*query;
    // By column position: width, or -1 for a hidden column.
    QList<int> widths;
};

// The position in this list is the tab's index: entry 0 belongs to TabSheet1 and DBGrid1, entry 7
// to TabSheet8 and DBGrid8. Reordering entries therefore moves queries to other grids. The ninth
// tab holds free notes and has no query, so it is not listed. Each width list follows the column
// order of its query, and a column added in the middle of a query shifts the widths after it.
const QList<HubTab>& hubTabs() {
    static const QList<HubTab> tabs = {
        {"联系反馈回访", &TmervantaDMForm::ADOQ_khlxfkmain, {-1, 80, -1, -1, 150, 180, 80, 80, 50, 80, -1, 80, -1}},
        {"客户事件", &TmervantaDMForm::ADOQ_khsjxx, {-1, -1, -1, 120, 140, 404, 120}},
        {"相关联系人", &TmervantaDMForm::ADOQ_khlxr, {-1, -1, 80, 80, 90, 160, 80, 100, 120, 70, -1}},
        {"产品销售", &TmervantaDMForm::ADOQ_khxsxxmain, {-1, 90, 90, 120, 70, 70, 70, 70, 70, 190, 70, -1, -1, -1, -1}},
        {"客户提醒", &TmervantaDMForm::ADOQ_khtxmain, {-1, 170, -1, -1, -1, 272, 80, -1, 80, 100, 80}},
        {"合同文档", &TmervantaDMForm::ADOQ_khhtmain, {-1, 70, 90, 100, -1, 100, 159, 65, 65, 65, 65}},
        {"维护费用", &TmervantaDMForm::ADOQ_khwhfy, {-1, 100, -1, 160, 100, 100, 323}},
        {"积分管理", &TmervantaDMForm::ADOQ_khdhsp, {-1, 130, -1, 262, 262, 130}},
    };
    return tabs;
}

// The columns the pick list is searched in, by name; the search box's tooltip lists the same ones.
const QStringList& pickListColumns() {
    static const QStringList columns = {QStringLiteral("客户编号"), QStringLiteral("客户名称"), QStringLiteral("电话"),
                                        QStringLiteral("详细地址"), QStringLiteral("客户来源"), QStringLiteral("客户阶段"),
                                        QStringLiteral("类型")};
    return columns;
}

// Lets FormCreate run without a data module or with the database closed; the page then comes up
// empty.
bool connected() { return mervantaDMForm && mervantaDMForm->mainADOC.isOpen(); }

QString money(double v) { return QStringLiteral("￥") + values::generalNumber(v); }

}  // namespace

// Creates the page's widgets and connects them but opens no query. It must run before FormCreate,
// HubTabRow and the other page methods, which use the members set here.
void TmainForm::BuildCustomerPage() {
    QWidget* page = TabSheet10;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);

    // Search row
    Label21 = named(new QLabel(QStringLiteral("请输入客户名称编号查询："), page), "Label21");
    Edit1 = named(new QLineEdit(page), "Edit1");
    Edit1->setToolTip(QStringLiteral("按客户编号、名称、电话、地址、\n来源、阶段、类型等查询"));
    Edit1->setFixedWidth(200);
    auto tool = [page](const QString& text, const char* name) { return toolButton(text, name, page); };
    SpeedButton1 = tool(QString(), "SpeedButton1");
    searchOnEnter(Edit1, SpeedButton1);
    SpeedButton1->setIcon(styleIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SpeedButton2 = tool(QStringLiteral("浏览客户"), "SpeedButton2");
    SpeedButton3 = tool(QStringLiteral("最近联系"), "SpeedButton3");
    SpeedButton4 = tool(QStringLiteral("客户管理"), "SpeedButton4");
    SpeedButton5 = tool(QStringLiteral("添加客户"), "SpeedButton5");
    auto* search = toolRow({Label21, Edit1, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5});
    layout->addLayout(search);

    // Summary: seven rows of three captioned values, read row by row.
    const char* const captions[] = {"客户编号：", "客户名称：", "客户类型：", "客户级别：", "客户状态：",
                                    "客户阶段：", "消费总额：", "欠款总额：", "客户积分：", "主联系人：",
                                    "联系手机：", "电子信箱：", "联系电话：", "联系传真：", "客户网址：",
                                    "业 务 员：", "添加日期：", "客户来源：", "联系地址："};
    // Must stay in step with the captions above: entry i receives the value label named Label(22 +
    // i), so the ninth caption, 客户积分, belongs to Label30.
    QLabel** values[] = {&Label22, &Label23, &Label24, &Label25, &Label26, &Label27, &Label28,
                         &Label29, &Label30, &Label31, &Label32, &Label33, &Label34, &Label35,
                         &Label36, &Label37, &Label38, &Label39, &Label40};
    auto* summary = new QGridLayout;
    summary->setHorizontalSpacing(8);
    for (int i = 0; i < 19; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), page);
        auto* value = new QLabel(page);
        value->setObjectName(QStringLiteral("Label%1").arg(22 + i));
        // Indexes 6 to 8 are the spent total, the debt total and the points, Label28 to Label30;
        // they stand out in red.
        const bool total = i >= 6 && i <= 8;
        colourText(value, total ? QStringLiteral("red") : QStringLiteral("blue"), total);
        value->setMinimumWidth(120);
        // Each caption and value pair takes two grid columns. For i = 8 the row is 8 / 3 = 2 and
        // the columns are 4 and 5.
        summary->addWidget(caption, i / 3, (i % 3) * 2);
        // The address, i = 18, is alone in row 6, so its value spans columns 1 to 5.
        summary->addWidget(value, i / 3, (i % 3) * 2 + 1, 1, i == 18 ? 5 : 1);
        *values[i] = value;
    }
    // Only the value columns 1, 3 and 5 grow with the window; the captions keep their width.
    for (int c = 1; c < 6; c += 2) summary->setColumnStretch(c, 1);
    layout->addLayout(summary);

    // Tabs
    PageControl1 = named(new QTabWidget(page), "PageControl1");
    PageControl1->setDocumentMode(true);
    // Addresses of the members, so that the loop below can fill them by index.
    QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5,
                          &TabSheet6, &TabSheet7, &TabSheet8, &TabSheet9};
    DBGrid** grids[] = {&DBGrid1, &DBGrid2, &DBGrid3, &DBGrid4, &DBGrid5, &DBGrid6, &DBGrid7, &DBGrid8};
    for (int i = 0; i < 9; ++i) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        auto* v = new QVBoxLayout(sheet);
        v->setContentsMargins(2, 2, 2, 2);
        // The button row must remain the first item of the sheet's layout, because HubTabRow finds
        // it as item 0.
        auto* row = new QHBoxLayout;
        row->setObjectName(QStringLiteral("HubTabRow%1").arg(i));
        v->addLayout(row);
        *sheets[i] = sheet;
        // The first eight sheets get a grid bound to their query; the ninth gets its notes box
        // after the loop.
        if (i < 8) {
            auto* grid = new DBGrid(sheet);
            grid->setObjectName(QStringLiteral("DBGrid%1").arg(i + 1));
            grid->setRowSelect(true);
            // Without a data module the grid is still created, only with no dataset, so later code
            // can rely on the pointer.
            if (mervantaDMForm) grid->setDataset(mervantaDMForm->*(hubTabs()[i].query));
            v->addWidget(grid, 1);
            *grids[i] = grid;
            PageControl1->addTab(sheet, QString::fromUtf8(hubTabs()[i].caption));
        } else {
            PageControl1->addTab(sheet, QStringLiteral("备注信息"));
        }
    }
    Label41 = named(new QLabel(QStringLiteral("事件类型："), TabSheet2), "Label41");
    ComboBox1 = named(new QComboBox(TabSheet2), "ComboBox1");
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(140);
    // HubTabRow counts from 0, so 1 is the events tab, TabSheet2. The stretch pushes the type
    // filter to the right.
    HubTabRow(1)->addStretch(1);
    HubTabRow(1)->addWidget(Label41);
    HubTabRow(1)->addWidget(ComboBox1);

    Label42 = named(new QLabel(QStringLiteral("在下面框中可以自由输入客户的其它信息"), TabSheet9), "Label42");
    SpeedButton34 = named(new QToolButton(TabSheet9), "SpeedButton34");
    SpeedButton34->setText(QStringLiteral("保存"));
    HubTabRow(8)->addWidget(Label42);
    HubTabRow(8)->addStretch(1);
    HubTabRow(8)->addWidget(SpeedButton34);
    Memo1 = named(new QPlainTextEdit(TabSheet9), "Memo1");
    // The cast holds because the loop above gave each sheet a QVBoxLayout. The notes box takes the
    // space a grid has on the other tabs.
    static_cast<QVBoxLayout*>(TabSheet9->layout())->addWidget(Memo1, 1);
    layout->addWidget(PageControl1, 1);

    // Pick list, laid over the page just below the search box.
    Panel14 = named(new QFrame(page), "Panel14");
    Panel14->setFrameShape(QFrame::Box);
    Panel14->setAutoFillBackground(true);
    // The panel is in no layout, so it keeps this fixed place and floats over the page; the filled
    // background stops the page from showing through.
    Panel14->setGeometry(8, 34, 480, 340);
    auto* pick = new QVBoxLayout(Panel14);
    pick->setContentsMargins(2, 2, 2, 2);
    DBGrid9 = named(new DBGrid(Panel14), "DBGrid9");
    DBGrid9->setRowSelect(true);
    if (mervantaDMForm) DBGrid9->setDataset(mervantaDMForm->ADODS_khcx);
    pick->addWidget(DBGrid9, 1);
    Label20 = named(new QLabel(QStringLiteral("客户信息模糊查询："), Panel14), "Label20");
    Edit2 = named(new QLineEdit(Panel14), "Edit2");
    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", Panel14);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", Panel14);
    auto* strip = new QHBoxLayout;
    strip->addWidget(Label20);
    strip->addWidget(Edit2, 1);
    strip->addWidget(BitBtn1);
    strip->addWidget(BitBtn2);
    pick->addLayout(strip);
    Panel14->hide();
    cancelOnEscape(Panel14, BitBtn2);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(DBGrid9, &QAbstractItemView::doubleClicked, this, [this] { DBGrid9DblClick(); });
    connect(SpeedButton34, &QToolButton::clicked, this, [this] { SpeedButton34Click(); });
}

// Gives other code the row to put a tab's buttons in. Tabs run from 0 to 8, and any other number
// yields null, so a caller with a computed index has to test the result.
QHBoxLayout* TmainForm::HubTabRow(int tab) const {
    QWidget* sheets[] = {TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5,
                         TabSheet6, TabSheet7, TabSheet8, TabSheet9};
    if (tab < 0 || tab > 8) return nullptr;
    return static_cast<QHBoxLayout*>(sheets[tab]->layout()->itemAt(0)->layout());
}

// Finds a tab's query by comparing grid pointers. The pick list's DBGrid9 belongs to no tab and
// gives null, which RefreshHubTab takes as nothing to do.
Dataset* TmainForm::HubTabQuery(DBGrid* grid) const {
    const DBGrid* grids[] = {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7, DBGrid8};
    for (int i = 0; i < 8; ++i)
        if (grids[i] == grid) return mervantaDMForm->*(hubTabs()[i].query);
    return nullptr;
}

// Puts the page into its state without a customer. An empty Label22 is what the other methods read
// as no customer chosen.
void TmainForm::FormCreate() {
    for (QLabel* l : {Label22, Label23, Label24, Label25, Label26, Label27, Label28, Label29, Label30, Label31,
                      Label32, Label33, Label34, Label35, Label36, Label37, Label38, Label39, Label40})
        l->clear();
    ComboBox1->clear();
    // Added ahead of the names from the database, so index 0 means all types even when the query
    // is not run; ClearHubCustomer relies on that when it resets the box.
    ComboBox1->addItem(QStringLiteral("所有类型"));
    if (connected())
        addQueryColumn(ComboBox1, mervantaDMForm->ADODS_list, QStringLiteral("select [名称] from [事件类型]"));
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    Edit2->clear();
    Memo1->clear();
    Panel14->hide();
    // kSentinel takes the place of a customer number while none is chosen, so the eight queries
    // are open and their grids can be laid out.
    if (connected()) OpenHubTabs(kSentinel);
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
}

// Opens all eight queries for one key, a customer number or kSentinel. The data module must exist.
// Each grid is laid out after its query is opened.
void TmainForm::OpenHubTabs(const QString& key) {
    DBGrid* grids[] = {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7, DBGrid8};
    for (int i = 0; i < 8; ++i) {
        Dataset* q = mervantaDMForm->*(hubTabs()[i].query);
        OpenForCustomer(q, key);
        LayOutHubGrid(grids[i]);
    }
}

void TmainForm::LayOutHubGrid(DBGrid* grid) {
    DBGrid* grids[] = {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5, DBGrid6, DBGrid7, DBGrid8};
    for (int i = 0; i < 8; ++i)
        if (grids[i] == grid) grid->layOut(hubTabs()[i].widths);
}

// Reloads a single tab after its rows have changed, leaving the summary and the other tabs as they
// are.
void TmainForm::RefreshHubTab(DBGrid* grid, const QString& customerNo) {
    Dataset* q = HubTabQuery(grid);
    if (!q) return;
    OpenForCustomer(q, customerNo);
    LayOutHubGrid(grid);
}

// The bits of 'which' choose the labels: HubSpent | HubDebt rewrites Label28 and Label29 and
// leaves the points in Label30 alone. When the customer is not found, the old figures stay.
void TmainForm::RefreshHubTotals(const QString& customerNo, int which) {
    Dataset* q = mervantaDMForm->ADOQ_khbhxx;
    OpenForCustomer(q, customerNo);
    if (q->isEmpty()) return;
    if (which & HubSpent) Label28->setText(money(q->asFloat(QStringLiteral("消费总额"))));
    if (which & HubDebt) Label29->setText(money(q->asFloat(QStringLiteral("欠款金额"))));
    if (which & HubPoints) Label30->setText(QString::number(q->asInteger(QStringLiteral("客户积分"))));
}

// Makes a customer the page's current one. The row is looked up before any label is touched, so a
// false result leaves the page showing the previous customer.
bool TmainForm::SelectHubCustomer(const QString& customerNo) {
    Dataset* q = mervantaDMForm->ADOQ_khbhxx;
    OpenForCustomer(q, customerNo);
    if (q->isEmpty()) return false;
    auto text = [q](const char* column) { return q->asString(QString::fromUtf8(column)); };
    // Label22 doubles as the page's record of the current customer: reselecting, saving notes and
    // PageCustomer read the number back from it.
    Label22->setText(customerNo);
    Label23->setText(text("客户名称"));
    Label24->setText(text("类型"));
    Label25->setText(text("客户级别"));
    Label26->setText(text("状态"));
    Label27->setText(text("客户阶段"));
    Label28->setText(money(q->asFloat(QStringLiteral("消费总额"))));
    Label29->setText(money(q->asFloat(QStringLiteral("欠款金额"))));
    Label30->setText(QString::number(q->asInteger(QStringLiteral("客户积分"))));
    Label31->setText(text("主联系人"));
    Label32->setText(text("联系人手机"));
    Label33->setText(text("电子邮箱"));
    Label34->setText(text("电话"));
    Label35->setText(text("传真"));
    Label36->setText(text("网址"));
    Label37->setText(text("业务员"));
    Label38->setText(values::displayDateTime(text("加入日期")));
    Label39->setText(text("客户来源"));
    Label40->setText(text("详细地址"));
    // Replaces whatever the notes box holds, including typing that SpeedButton34Click has not
    // stored yet.
    Memo1->setPlainText(text("备注信息"));
    OpenHubTabs(customerNo);
    return true;
}

// Reloads the page after the customer's data may have changed. If the row no longer exists, the
// page is emptied instead of keeping outdated values.
void TmainForm::ReselectHubCustomer() {
    if (Label22->text().isEmpty()) return;
    if (!SelectHubCustomer(Label22->text())) ClearHubCustomer();
}

void TmainForm::ClearHubCustomer() {
    for (QLabel* l : {Label22, Label23, Label24, Label25, Label26, Label27, Label28, Label29, Label30, Label31,
                      Label32, Label33, Label34, Label35, Label36, Label37, Label38, Label39, Label40})
        l->clear();
    ComboBox1->setCurrentIndex(0);
    // Goes together with resetting the type box: a filter left on the events would still hide rows
    // while the box says all types.
    mervantaDMForm->ADOQ_khsjxx->setFiltered(false);
    Edit1->clear();
    Edit2->clear();
    Memo1->clear();
    // Also closes the pick list, so no panel stays open over the emptied page.
    BitBtn2Click();
    OpenHubTabs(kSentinel);
}

// Serves both search boxes. The filter is switched off first, so blank text ends with the full
// list, and new text replaces the old filter instead of narrowing it.
void TmainForm::FilterCustomerList(const QString& text) {
    Dataset* list = mervantaDMForm->ADODS_khcx;
    list->setFiltered(false);
    const QString t = text.trimmed();
    if (t.isEmpty()) return;
    list->setFilter(buildSearchFilter(pickListColumns(), t));
    list->setFiltered(true);
}

// Shows the first four columns and hides the last three. Searching goes by column name, so it does
// not depend on which ones are visible.
void TmainForm::LayOutPickList() { DBGrid9->layOut({90, 100, 90, 150, -1, -1, -1}); }

void TmainForm::ShowPickList() {
    // The panel shares its parent with the widgets it covers, so it is brought to the front before
    // it appears.
    Panel14->raise();
    Panel14->show();
}

void TmainForm::SpeedButton1Click() {
    Dataset* list = mervantaDMForm->ADODS_khcx;
    // Reopened only when closed. BitBtn2Click closes the list along with the panel, so a search
    // started after that reads the customers afresh, while a repeated search with the panel open
    // reuses the loaded rows.
    if (!list->active()) list->open();
    // Emptying the box filters too; the search text then sets the filter.
    const QSignalBlocker quiet(Edit2);
    Edit2->clear();
    FilterCustomerList(Edit1->text());
    LayOutPickList();
    ShowPickList();
}

// Browses all customers: any search filter is dropped and the text in Edit1 is not used.
void TmainForm::SpeedButton2Click() {
    Dataset* list = mervantaDMForm->ADODS_khcx;
    if (!list->active()) list->open();
    list->setFiltered(false);
    LayOutPickList();
    const QSignalBlocker quiet(Edit2);
    Edit2->clear();
    ShowPickList();
}

void TmainForm::Edit2Change() {
    // The box is also cleared by code at times when the list is closed; there is nothing to filter
    // then.
    if (!mervantaDMForm->ADODS_khcx->active()) return;
    FilterCustomerList(Edit2->text());
}

void TmainForm::BitBtn1Click() {
    Dataset* list = mervantaDMForm->ADODS_khcx;
    // Without a current row, for example after a search with no match, the panel stays open for
    // another try.
    if (!list->active() || list->isEmpty() || list->row() < 0) return;
    // The number is read while the list is still open. If the customer can no longer be found, the
    // list stays up and the page keeps its old contents.
    if (!SelectHubCustomer(list->asString(QStringLiteral("客户编号")))) return;
    BitBtn2Click();
}

void TmainForm::DBGrid9DblClick() { BitBtn1Click(); }

// Serves as cancel and as the common clean-up: a successful choice and ClearHubCustomer end here
// too. The filter is removed so that the next opening starts with all rows.
void TmainForm::BitBtn2Click() {
    Dataset* list = mervantaDMForm->ADODS_khcx;
    list->setFiltered(false);
    list->close();
    Panel14->hide();
}

void TmainForm::SpeedButton34Click() {
    // The right is asked for before the customer is checked, so an operator without it never gets
    // as far as the hint to choose one.
    if (!CheckOperatorRight(QStringLiteral("修改备注"))) return;
    if (Label22->text().isEmpty()) {
        dialogs::warning(QStringLiteral("请先选择客户！"));
        return;
    }
    // The notes are stored under the number shown in Label22, whatever row the pick list is on.
    SaveCustomerNotes(mervantaDMForm, Label22->text(), Memo1->toPlainText());
    dialogs::warning(QStringLiteral("客户信息保存成功！"));
}

// Forwards to the handler of SpeedButton35, so both buttons add a customer by the same steps.
void TmainForm::SpeedButton5Click() { SpeedButton35Click(); }
