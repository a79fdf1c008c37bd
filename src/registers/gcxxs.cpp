/*
 * Fills one reusable dialog with a project, new or existing, and hands its contents to
 * SaveProject. An opener calls PrepareAdd or PrepareModify first; these load the controls and set
 * AddMode and RecordId, which later tell the save whether to insert or update. Saving gathers the
 * controls through input(), then either reports a rejected field and keeps the dialog open, or
 * refreshes the project list and closes. The ten editable boxes are handled in one fixed order,
 * given by boxes(), that the suggestion and column tables share.
 */
#include "registers/gcxxs.h"

#include "core/mervantadm.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"
#include "registers/gcxx.h"
#include "registers/projectrecords.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

TgcxxsForm* gcxxsForm = nullptr;

TgcxxsForm::TgcxxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("gcxxsForm"));
    setWindowTitle(QStringLiteral("工程信息"));

    Edit1 = named(new QLineEdit, "Edit1");
    Edit2 = named(new QLineEdit, "Edit2");
    Edit3 = named(new QLineEdit, "Edit3");
    Memo1 = named(new QPlainTextEdit, "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFixedHeight(70);
    Edit4 = named(new QLineEdit, "Edit4");
    Edit5 = named(new QLineEdit, "Edit5");
    Edit6 = named(new QLineEdit, "Edit6");
    QComboBox** combos[] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5,
                            &ComboBox6, &ComboBox7, &ComboBox8, &ComboBox9, &ComboBox10};
    for (size_t i = 0; i < std::size(combos); ++i) {
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        *combos[i] = box;
    }
    CurrencyEdit1 = named(new CurrencyEdit, "CurrencyEdit1");
    CurrencyEdit2 = named(new CurrencyEdit, "CurrencyEdit2");
    Edit7 = named(new QLineEdit, "Edit7");
    CurrencyEdit3 = named(new CurrencyEdit, "CurrencyEdit3");
    Edit8 = named(new QLineEdit, "Edit8");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    DateEdit2 = named(new DateEdit, "DateEdit2");
    Edit9 = named(new QLineEdit, "Edit9");
    DateEdit3 = named(new DateEdit, "DateEdit3");

    // The fields in the order of the form, each after its label.
    const std::pair<const char*, QWidget*> fields[] = {
        {"工程编号：", Edit1},         {"工程名称：", Edit2},         {"施工地址：", Edit3},
        {"工程简介：", Memo1},         {"建设单位：", Edit4},         {"客户名称：", Edit5},
        {"主联系人：", Edit6},         {"重要程度：", ComboBox1},     {"来    源：", ComboBox2},
        {"工程类别：", ComboBox3},     {"工程性质：", ComboBox4},     {"工程范围：", ComboBox5},
        {"工程渠道：", ComboBox6},     {"工程状态：", ComboBox7},     {"货币类别：", ComboBox8},
        {"工程金额：", CurrencyEdit1}, {"预期花费：", CurrencyEdit2}, {"预期利润率：", Edit7},
        {"实际花费：", CurrencyEdit3}, {"实际利润率：", Edit8},       {"开始日期：", DateEdit1},
        {"完成日期：", DateEdit2},     {"完成标志：", ComboBox9},     {"责 任 人：", Edit9},
        {"登记日期：", DateEdit3},     {"审核标志：", ComboBox10},
    };
    // Three pairs to a row, the description across a row of its own.
    auto* grid = new QGridLayout;
    // Traced through the table: the first three fields fill row 0, the description takes row 1,
    // and the other 22 fill rows 2 to 9, the last of them alone on row 9. The labels are numbered
    // separately, Label1 to Label26, since rows and fields do not match one to one.
    int row = 0, col = 0, label = 1;
    for (const auto& [caption, field] : fields) {
        auto* l = new QLabel(QString::fromUtf8(caption));
        l->setObjectName(QStringLiteral("Label%1").arg(label++));
        if (field == Memo1) {
            if (col != 0) ++row;
            grid->addWidget(l, row, 0, Qt::AlignTop);
            grid->addWidget(field, row, 1, 1, 5);
            ++row;
            col = 0;
            continue;
        }
        grid->addWidget(l, row, col * 2);
        grid->addWidget(field, row, col * 2 + 1);
        if (++col == 3) {
            col = 0;
            ++row;
        }
    }
    // Pair col puts its field in column col * 2 + 1, so 1, 3 and 5 are the field columns; they
    // share the spare width while the labels keep theirs.
    for (int c : {1, 3, 5}) grid->setColumnStretch(c, 1);

    BitBtn1 = button(QStringLiteral("保存"), "BitBtn1");
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    resize(720, 420);

    // Tab order (and so Enter) follows the form, then the two buttons.
    for (size_t i = 1; i < std::size(fields); ++i) setTabOrder(fields[i - 1].second, fields[i].second);
    // ComboBox10 is the last entry of the field table; a field added after it would have to start
    // this link instead.
    setTabOrder(ComboBox10, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    installEnterNavigation(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    FormCreate();
}

QList<QComboBox*> TgcxxsForm::boxes() const {
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5,
            ComboBox6, ComboBox7, ComboBox8, ComboBox9, ComboBox10};
}

// Puts the form in add mode and gives the boxes their suggestions. List i belongs to box i of
// boxes(), so the two must keep the same order and length: index 6 is ComboBox7 with the seven
// states from 筹备 to 废弃.
void TgcxxsForm::FormCreate() {
    AddMode = 1;
    RecordId = 0;
    const QStringList suggestions[] = {
        {QStringLiteral("不重要"), QStringLiteral("普通"), QStringLiteral("重要"), QStringLiteral("最重要")},
        {QStringLiteral("展会"), QStringLiteral("互联网"), QStringLiteral("朋友介绍"), QStringLiteral("广告")},
        {QStringLiteral("基础设施类"), QStringLiteral("应用开发类")},
        {QStringLiteral("新建项目"), QStringLiteral("续建项目"), QStringLiteral("优化改造")},
        {QStringLiteral("公司"), QStringLiteral("部门")},
        {QStringLiteral("渠道开发"), QStringLiteral("业务支持"), QStringLiteral("管理信息"), QStringLiteral("后台支持"),
         QStringLiteral("基础建设")},
        {QStringLiteral("筹备"), QStringLiteral("立项"), QStringLiteral("开始"), QStringLiteral("执行"),
         QStringLiteral("结束"), QStringLiteral("中止"), QStringLiteral("废弃")},
        {QStringLiteral("人民币"), QStringLiteral("美元"), QStringLiteral("英镑")},
        {QStringLiteral("未完成"), QStringLiteral("已完成")},
        {QStringLiteral("未审核"), QStringLiteral("已审核")},
    };
    const QList<QComboBox*> all = boxes();
    for (int i = 0; i < all.size(); ++i) {
        all[i]->clear();
        all[i]->addItems(suggestions[i]);
        // Filling an empty combo box selects its first item; -1 takes that back, so no suggestion
        // is stored unless it is picked.
        all[i]->setCurrentIndex(-1);
    }
}

void TgcxxsForm::PrepareAdd() {
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9}) e->clear();
    Memo1->clear();
    for (QComboBox* box : boxes()) {
        // input() reads the edit text of an editable box, so the text is emptied along with the
        // selection.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    for (CurrencyEdit* e : {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3}) e->setValue(0);
    DateEdit1->clear();
    DateEdit2->clear();
    DateEdit3->setDate(appclock::today());
    // Marks the next save as an insert; without this, the mode and row number of an earlier change
    // would still be in force.
    AddMode = 1;
    RecordId = 0;
    Edit1->setFocus();
}

// The test comes before anything is written, so on false the controls, AddMode and RecordId remain
// as they were. On true the controls hold a copy of the current row and RecordId its key, so the
// save is told which row to update even if the list moves on.
bool TgcxxsForm::PrepareModify() {
    Dataset* list = mervantaDMForm->ADOQ_gcxx;
    if (!list->active() || list->isEmpty()) return false;
    const std::pair<QLineEdit*, const char*> edits[] = {
        {Edit1, "工程编号"}, {Edit2, "工程名称"}, {Edit3, "施工地址"},   {Edit4, "建设单位"}, {Edit5, "客户名称"},
        {Edit6, "主联系人"}, {Edit7, "预期利润率"}, {Edit8, "实际利润率"}, {Edit9, "责任人"},
    };
    for (const auto& [edit, column] : edits) edit->setText(list->asString(QString::fromUtf8(column)));
    Memo1->setPlainText(list->asString(QStringLiteral("工程简介")));
    const char* const boxColumns[] = {"重要程度", "来源",     "工程类别", "工程性质", "工程范围",
                                      "工程渠道", "工程状态", "货币类别", "完成标志", "审核标志"};
    const QList<QComboBox*> all = boxes();
    for (int i = 0; i < all.size(); ++i) {
        // Whatever was stored, a suggestion or not, stands in the box.
        const QString text = list->asString(QString::fromUtf8(boxColumns[i]));
        // An exact match also marks the suggestion: 部门 selects index 1 of ComboBox5. Other text
        // gives -1, which would leave the line blank, so the next call writes it in.
        all[i]->setCurrentIndex(all[i]->findText(text, Qt::MatchExactly));
        all[i]->setEditText(text);
    }
    CurrencyEdit1->setValue(list->asFloat(QStringLiteral("工程金额")));
    CurrencyEdit2->setValue(list->asFloat(QStringLiteral("预期花费")));
    CurrencyEdit3->setValue(list->asFloat(QStringLiteral("实际花费")));
    // Dates travel as text here and in input(); whether they are valid is settled by the result of
    // SaveProject.
    DateEdit1->setText(list->asString(QStringLiteral("开始日期")));
    DateEdit2->setText(list->asString(QStringLiteral("完成日期")));
    DateEdit3->setText(list->asString(QStringLiteral("登记日期")));
    AddMode = 0;
    RecordId = list->asInteger(QStringLiteral("编号"));
    Edit1->setFocus();
    return true;
}

// Copies the controls as they stand, with no trimming or checks; amounts are taken as numbers, the
// two profit rates as the text typed.
ProjectInput TgcxxsForm::input() const {
    ProjectInput in;
    in.number = Edit1->text();
    in.name = Edit2->text();
    in.site = Edit3->text();
    in.summary = Memo1->toPlainText();
    in.builder = Edit4->text();
    in.customer = Edit5->text();
    in.contact = Edit6->text();
    in.importance = ComboBox1->currentText();
    in.source = ComboBox2->currentText();
    in.category = ComboBox3->currentText();
    in.nature = ComboBox4->currentText();
    in.scope = ComboBox5->currentText();
    in.channel = ComboBox6->currentText();
    in.state = ComboBox7->currentText();
    in.currency = ComboBox8->currentText();
    in.amount = CurrencyEdit1->value();
    in.expectedCost = CurrencyEdit2->value();
    in.expectedRate = Edit7->text();
    in.actualCost = CurrencyEdit3->value();
    in.actualRate = Edit8->text();
    in.startDate = DateEdit1->text();
    in.endDate = DateEdit2->text();
    in.finished = ComboBox9->currentText();
    in.responsible = Edit9->text();
    in.registered = DateEdit3->text();
    in.approval = ComboBox10->currentText();
    return in;
}

// Saved is the one result that goes on past the switch. Each other case returns after its message
// with the focus on the field concerned, so the dialog stays open with the entries kept.
void TgcxxsForm::BitBtn1Click() {
    switch (SaveProject(mervantaDMForm, input(), AddMode, RecordId)) {
    case ProjectResult::Saved: break;
    case ProjectResult::NameMissing:
        dialogs::error(QStringLiteral("工程名称不能为空！"));
        Edit2->setFocus();
        return;
    case ProjectResult::RegistrationDateMissing:
        dialogs::error(QStringLiteral("登记日期不能为空！"));
        DateEdit3->setFocus();
        return;
    case ProjectResult::InvalidRegistrationDate:
        dialogs::error(QStringLiteral("登记日期不是有效的日期！"));
        DateEdit3->setFocus();
        return;
    case ProjectResult::InvalidStartDate:
        dialogs::error(QStringLiteral("开始日期不是有效的日期！"));
        DateEdit1->setFocus();
        return;
    case ProjectResult::InvalidEndDate:
        dialogs::error(QStringLiteral("完成日期不是有效的日期！"));
        DateEdit2->setFocus();
        return;
    }
    if (gcxxForm) {
        // These are the date boxes of the list window, not this dialog's boxes of the same names.
        // The list is reopened and its grid laid out before the dialog closes.
        OpenProjectList(mervantaDMForm, gcxxForm->DateEdit1->text(), gcxxForm->DateEdit2->text());
        gcxxForm->LayOutGrid();
    }
    accept();
}

void TgcxxsForm::BitBtn2Click() { reject(); }
