/*
 * Builds a modal dialog whose answer is applied straight to the shared lost list instead of being
 * returned to the caller. The list window calls Prepare before showing it, which reloads the
 * choices and resets the inputs. Confirming reopens ADOQ_lskh on a wide date window, narrows it
 * with a filter made from the inputs, and has lskhglForm redraw its grid and detail records before
 * the dialog closes. Cancelling leaves that list as it was.
 */
#include "care/lskhgjcx.h"

#include "care/carerecords.h"
#include "care/lskhgl.h"
#include "core/mervantadm.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TlskhgjcxForm* lskhgjcxForm = nullptr;

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

}  // namespace

TlskhgjcxForm::TlskhgjcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lskhgjcxForm"));
    setWindowTitle(QStringLiteral("高级查询"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(314, 276);

    GroupBox1 = named(new QGroupBox(QStringLiteral("高级查询条件"), this), "GroupBox1");
    // Both radio buttons have GroupBox1 as parent, which makes Qt treat them as exclusive;
    // BitBtn1Click relies on that and tests just RadioButton1.
    RadioButton1 = named(new QRadioButton(QStringLiteral("查询最近"), GroupBox1), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("查询最近"), GroupBox1), "RadioButton2");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Edit2 = named(new QLineEdit(GroupBox1), "Edit2");
    for (QLineEdit* e : {Edit1, Edit2}) {
        e->setMaxLength(kMaxDayDigits);
        e->setFixedWidth(50);
        installNumberFilter(e, NumberKind::Whole, QStringLiteral("0"));
    }
    ComboBox1 = named(new QComboBox(GroupBox1), "ComboBox1");
    ComboBox2 = named(new QComboBox(GroupBox1), "ComboBox2");
    ComboBox3 = named(new QComboBox(GroupBox1), "ComboBox3");
    auto* grid = new QGridLayout(GroupBox1);
    auto option = [&](int row, QRadioButton* r, QLineEdit* e, const QString& tail) {
        auto* h = new QHBoxLayout;
        h->addWidget(r);
        h->addWidget(e);
        h->addWidget(new QLabel(tail, GroupBox1));
        h->addStretch(1);
        grid->addLayout(h, row, 0, 1, 2);
    };
    option(0, RadioButton1, Edit1, QStringLiteral("天之内没有销售的客户"));
    option(1, RadioButton2, Edit2, QStringLiteral("天之内没有联系活动的客户"));
    grid->addWidget(new QLabel(QStringLiteral("业 务 员："), GroupBox1), 2, 0);
    grid->addWidget(ComboBox1, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("客户类型："), GroupBox1), 3, 0);
    grid->addWidget(ComboBox2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("客户阶段："), GroupBox1), 4, 0);
    grid->addWidget(ComboBox3, 4, 1);

    BitBtn1 = button(QStringLiteral("确定"), "BitBtn1", this);
    BitBtn2 = button(QStringLiteral("取消"), "BitBtn2", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttonRow({BitBtn1, BitBtn2}));
    installEnterNavigation(this);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TlskhgjcxForm::Prepare() {
    // One scratch dataset serves the three queries in turn, so each combo is filled before the
    // next query runs.
    Dataset* scratch = mervantaDMForm->ADODS_list;
    ComboBox1->clear();
    // The catch-all entry has to stay at index 0, ahead of the queried names, because BitBtn1Click
    // takes index 0 as no choice.
    ComboBox1->addItem(QStringLiteral("全体人员"));
    addQueryColumn(ComboBox1, scratch, QStringLiteral("select [员工姓名] from [员工信息]"));
    ComboBox2->clear();
    ComboBox2->addItem(QStringLiteral("全部"));
    addQueryColumn(ComboBox2, scratch, QStringLiteral("select [名称] from [客户类型]"));
    ComboBox3->clear();
    ComboBox3->addItem(QStringLiteral("全部"));
    addQueryColumn(ComboBox3, scratch, QStringLiteral("select [名称] from [客户阶段]"));
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) c->setCurrentIndex(0);
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    RadioButton1->setChecked(true);
}

void TlskhgjcxForm::BitBtn1Click() {
    const QDate today = appclock::today();
    // OpenLostList switches the filter off, so it has to run before the new filter is set. The
    // fixed start replaces the list window's own date boxes here; losses dated before 2000 stay
    // out.
    OpenLostList(QStringLiteral("2000-01-01"), today.toString(kDay));
    auto chosen = [](QComboBox* c) { return c->currentIndex() > 0 ? c->currentText() : QString(); };
    const bool bySale = RadioButton1->isChecked();
    // The count beside the chosen option is read, and empty text gives 0. With RadioButton2
    // checked, Edit2 at 60 and the combos at index 0, the filter is built from false, 60, today
    // and three empty strings.
    const int days = (bySale ? Edit1 : Edit2)->text().toInt();
    Dataset* lost = mervantaDMForm->ADOQ_lskh;
    lost->setFilter(LostQueryFilter(bySale, days, today, chosen(ComboBox1), chosen(ComboBox2), chosen(ComboBox3)));
    lost->setFiltered(true);
    lskhglForm->LayOutLostList();
    lskhglForm->ShowLostCustomerDetail(lost);
    accept();
}

void TlskhgjcxForm::BitBtn2Click() { reject(); }
