/*
 * Runs the modal follow-up window: N9Click checks the right, loads customers into the shared
 * dataset ADOQ_khgj and shows the window; a search reloads that list by date, then filters it by
 * text. When the list signals changed rows, CountOverdueDays turns the last contact dates into day
 * counts in m_days, and the grid's colour hook compares these with Edit2 while painting. The
 * list's current row picks the customer for the pane, the memos and the sales grid. FormClose
 * switches the filter off and closes the list, because the next opening reuses the same dataset.
 */
#include "customers/khgjgl.h"

#include "core/customerdetail.h"
#include "core/listforms.h"
#include "customers/contactforms.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "customers/contactrules.h"
#include "customers/khgjxxreport.h"
#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/export.h"
#include "platform/filter.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/keys.h"
#include "platform/values.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

TkhgjglForm* khgjglForm = nullptr;

namespace {

// Stands both for a text without a date and for a row without a day count. CountOverdueDays tests
// for it before subtracting, as taking it from a real time would overflow.
const qint64 kNever = std::numeric_limits<qint64>::min();

// Seconds of a wall-clock time counted from the start of the Julian days,
// read from the stored "yyyy-mm-dd hh:nn:ss" by position (the list holds
// many thousands of rows); other forms go through the general parser.
// kNever when the text is no date.
qint64 wallSeconds(const QString& text) {
    // Writes *out only when all n characters are ASCII digits. It does not check the length, so
    // the size test must come first in the condition below.
    auto digits = [&text](int at, int n, int* out) {
        int v = 0;
        for (int i = at; i < at + n; ++i) {
            const QChar c = text.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            v = v * 10 + (c.unicode() - '0');
        }
        *out = v;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    // The && chain stops at the first failure, so at(4) is reached only with 10 or 19 characters,
    // and y, mo and d are used only once all three are read. A bare date keeps the zeros and
    // counts from midnight. The separators after the date are not looked at, so
    // "2024-05-01T08:30:00" takes this path too.
    const bool fixed = (text.size() == 19 || text.size() == 10) && text.at(4) == QLatin1Char('-') &&
                       text.at(7) == QLatin1Char('-') && digits(0, 4, &y) && digits(5, 2, &mo) && digits(8, 2, &d) &&
                       (text.size() == 10 || (digits(11, 2, &h) && digits(14, 2, &mi) && digits(17, 2, &se)));
    QDate date;
    if (fixed) {
        date = QDate(y, mo, d);
    } else {
        const QDateTime dt = values::parseDateTime(text);
        if (!dt.isValid()) return kNever;
        date = dt.date();
        h = dt.time().hour();
        mi = dt.time().minute();
        se = dt.time().second();
    }
    // Digits can still form no real day, as in 2024-02-30.
    if (!date.isValid()) return kNever;
    // toJulianDay gives a 64-bit number, which the product needs: a day number near 2.46 million
    // times 86400 is about 212 billion. No time zone enters, so a clock change cannot shift a day
    // count.
    return date.toJulianDay() * 86400 + h * 3600 + mi * 60 + se;
}

void layOutMain(DBGrid* g) { g->layOut({-1, 170, 90, 90, 90, 90, 90, 120, 90}); }

}  // namespace

// Builds and wires the widgets but loads no rows; N9Click does that. mervantaDMForm must exist by
// now, as the grids are bound to its datasets here.
TkhgjglForm::TkhgjglForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("khgjglForm"));
    setWindowTitle(QStringLiteral("客户跟进管理"));
    TmervantaDMForm* dm = mervantaDMForm;

    SpeedButton11 = toolButton(QStringLiteral("导出"), "SpeedButton11", this);
    SpeedButton12 = toolButton(QStringLiteral("打印"), "SpeedButton12", this);
    SpeedButton1 = toolButton(QStringLiteral("退出"), "SpeedButton1", this);

    Label1 = named(new QLabel(QStringLiteral("客户信息模糊查询：")), "Label1");
    Edit1 = named(new QLineEdit, "Edit1");
    Edit1->setToolTip(QStringLiteral("根据客户编号、名称、阶段、\r\n类型、业务员等进行查询"));
    Label2 = named(new QLabel(QStringLiteral("日期：")), "Label2");
    DateEdit1 = named(new DateEdit, "DateEdit1");
    Label3 = named(new QLabel(QStringLiteral("至")), "Label3");
    DateEdit2 = named(new DateEdit, "DateEdit2");
    Label4 = named(new QLabel(QStringLiteral("最后联系日期超过")), "Label4");
    Edit2 = named(new QLineEdit(QStringLiteral("30")), "Edit2");
    Edit2->setMaximumWidth(40);
    // Five characters keep the number at 99999 or less, so toInt in OverdueLimit cannot overflow.
    Edit2->setMaxLength(5);
    Label5 = named(new QLabel(QStringLiteral("天,用红色显示")), "Label5");
    SpeedButton13 = toolButton(QStringLiteral("查询"), "SpeedButton13", this);
    searchOnEnter(Edit1, SpeedButton13);
    installNumberFilter(Edit2, NumberKind::Whole, QStringLiteral("1"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(Label1);
    filters->addWidget(Edit1, 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label2, DateEdit1, Label3, DateEdit2, Label4, Edit2, Label5, SpeedButton13})
        filters->addWidget(w);

    DBGrid1 = named(new DBGrid, "DBGrid1");
    DBGrid1->setDataset(dm->ADOQ_khgj);
    DBGrid1->setRowColorHook([this](int row) { return IsOverdue(row); });
    // The days are counted once per loading; a repaint only compares.
    connect(dm->ADOQ_khgj, &Dataset::rowsChanged, this, [this] { CountOverdueDays(appclock::now()); });

    // The shared pane without its contact-person tab, with the sales and
    // the notes after its contact records.
    Detail = new CustomerDetailPane(this);
    PageControl1 = Detail->PageControl1;
    // removeTab takes the page out of the tab bar but does not delete it, hence the hide that
    // follows.
    PageControl1->removeTab(PageControl1->indexOf(Detail->TabSheet2));
    Detail->TabSheet2->hide();
    Detail->PersonGrid->setObjectName(QString());
    TabSheet1 = Detail->TabSheet1;
    // The numbering shifts here: the pane's TabSheet3 becomes this window's TabSheet2, while the
    // pane's own TabSheet2 is the page just removed.
    TabSheet2 = Detail->TabSheet3;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid2 = Detail->RecordGrid;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    TabSheet3 = named(new QWidget, "TabSheet3");
    TabSheet4 = named(new QWidget, "TabSheet4");
    DBGrid3 = named(new DBGrid(TabSheet3), "DBGrid3");
    DBGrid3->setDataset(dm->ADOQ_khxsxx);
    (new QVBoxLayout(TabSheet3))->addWidget(DBGrid3);
    auto* other = named(new QGroupBox(QStringLiteral("客户其它信息"), TabSheet4), "GroupBox2");
    Memo1 = named(new QPlainTextEdit(other), "Memo1");
    Memo1->setReadOnly(true);
    (new QVBoxLayout(other))->addWidget(Memo1);
    auto* rival = named(new QGroupBox(QStringLiteral("竞争对手信息"), TabSheet4), "GroupBox3");
    Memo2 = named(new QPlainTextEdit(rival), "Memo2");
    Memo2->setReadOnly(true);
    (new QVBoxLayout(rival))->addWidget(Memo2);
    auto* notes = new QHBoxLayout(TabSheet4);
    notes->addWidget(other);
    notes->addWidget(rival);
    // addTab also gives the two pages their parent; they were created without one.
    PageControl1->addTab(TabSheet3, QStringLiteral("销售记录"));
    PageControl1->addTab(TabSheet4, QStringLiteral("备注文档"));

    Splitter1 =
        frameListWindow(this, toolRow({SpeedButton11, SpeedButton12, SpeedButton1}), filters, DBGrid1, PageControl1, 892, 566);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(DBGrid1, &DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    // A new number re-colours the rows at once.
    connect(Edit2, &QLineEdit::textChanged, DBGrid1->viewport(), [this] { DBGrid1->viewport()->update(); });
    // finished comes after any way of ending the dialog, so the clean-up does not hang on the exit
    // button alone.
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
}

// Resets the inputs on each opening, since the window object outlives its showing. khgjglForm must
// have been created before. The list is opened before the details, which follow its current row.
void TmainForm::N9Click() {
    if (!CheckOperatorRight(QStringLiteral("客户跟进管理"))) return;
    TkhgjglForm* w = khgjglForm;
    const QDate today = appclock::today();
    w->DateEdit1->setDate(QDate(today.year(), 1, 1));
    w->DateEdit2->setDate(today);
    w->Edit1->clear();
    w->Edit2->setText(QStringLiteral("30"));
    w->ClearDetail();
    // The first view is wider than the edits: every contact since 2000.
    w->OpenCustomers(QStringLiteral("2000-01-01 00:00:00"),
                     today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
    w->ShowCustomerDetail();
    w->PageControl1->setCurrentIndex(0);
    dialogs::showModal(w);
}

// The bounds are set while the dataset is closed and take effect with open().
void TkhgjglForm::OpenCustomers(const QString& time1, const QString& time2) {
    Dataset* list = mervantaDMForm->ADOQ_khgj;
    list->close();
    list->setParam(QStringLiteral("time1"), values::storedDate(time1));
    list->setParam(QStringLiteral("time2"), values::storedDate(time2));
    list->open();
    layOutMain(DBGrid1);
}

// Adds one entry per row, unknown ones included, so that the index in m_days equals the row number
// the colour hook passes in. A closed list leaves m_days empty and no row red.
void TkhgjglForm::CountOverdueDays(const QDateTime& now) {
    Dataset* list = mervantaDMForm->ADOQ_khgj;
    m_days.clear();
    if (!list->active()) return;
    const int column = list->fieldIndex(QStringLiteral("最后联系日期"));
    // Must use the same scale as wallSeconds, or the difference below means nothing.
    const qint64 at = now.date().toJulianDay() * 86400 + now.time().msecsSinceStartOfDay() / 1000;
    m_days.reserve(list->recordCount());
    for (int r = 0; r < list->recordCount(); ++r) {
        const QVariant v = column < 0 ? QVariant() : list->valueAt(r, column);
        const qint64 last = v.isNull() ? kNever : wallSeconds(v.toString());
        // Whole days, the fraction cut off toward zero.
        m_days.append(last == kNever ? kNever : (at - last) / 86400);
    }
}

// Read afresh for each comparison, so a repaint is enough to apply a new number.
int TkhgjglForm::OverdueLimit() const {
    const QString text = Edit2->text().trimmed();
    return text.isEmpty() ? 1 : text.toInt();
}

// The limit itself is not yet overdue: with 30 in Edit2, a row at 30 days stays plain and one at
// 31 turns red. Rows outside m_days are never red.
bool TkhgjglForm::IsOverdue(int row) const {
    if (row < 0 || row >= m_days.size() || m_days[row] == kNever) return false;
    return m_days[row] > OverdueLimit();
}

// Call this before ShowCustomerDetail, which writes the memos only when it finds a customer
// record; otherwise the previous customer's notes would stay.
void TkhgjglForm::ClearDetail() {
    Detail->ClearLabels();
    Memo1->clear();
    Memo2->clear();
}

void TkhgjglForm::ShowCustomerDetail() {
    TmervantaDMForm* dm = mervantaDMForm;
    Dataset* list = dm->ADOQ_khgj;
    const bool rows = list->active() && !list->isEmpty() && list->row() >= 0;
    // Without a current row kSentinel replaces the customer number, so the pane and the sales
    // query below are still refreshed instead of keeping the last customer.
    const QString key = rows ? list->asString(QStringLiteral("客户编号")) : kSentinel;
    Detail->ShowCustomer(key, rows);
    dm->ADOQ_khlxrxx->close();  // the pane's contact persons are not shown here
    if (rows && !dm->ADOQ_khbhxx->isEmpty()) {
        Memo1->setPlainText(dm->ADOQ_khbhxx->asString(QStringLiteral("其它信息")));
        Memo2->setPlainText(dm->ADOQ_khbhxx->asString(QStringLiteral("对手信息")));
    }
    ReopenForCustomer(dm->ADOQ_khxsxx, key);
    DBGrid3->layOut({90, 100, 85, 85, 85, 85, 205, 90});
}

// The order matters: the date window is loaded first, the text filter then narrows those rows, and
// the details come last because filtering can change the current row.
void TkhgjglForm::SpeedButton13Click() {
    ClearDetail();
    Dataset* list = mervantaDMForm->ADOQ_khgj;
    // The added times stretch the window from the start of the first day to the end of the last.
    OpenCustomers(DateEdit1->text() + QStringLiteral(" 00:00:00"), DateEdit2->text() + QStringLiteral(" 23:59:59"));
    list->setFiltered(false);
    const QString text = Edit1->text().trimmed();
    // A blank or all-space search leaves the filter off and shows the whole date window.
    if (!text.isEmpty()) {
        list->setFilter(buildSearchFilter({QStringLiteral("客户编号"), QStringLiteral("客户名称"),
                                           QStringLiteral("客户阶段"), QStringLiteral("客户类型"),
                                           QStringLiteral("业务员")},
                                          text));
        list->setFiltered(true);
    }
    layOutMain(DBGrid1);
    ShowCustomerDetail();
}

void TkhgjglForm::DBGrid1CellClick() {
    ClearDetail();
    ShowCustomerDetail();
}

void TkhgjglForm::SpeedButton12Click() {
    previewWithDates(khgjxxreportForm, khgjxxreportForm->QRLabel2, DateEdit1->text(), DateEdit2->text());
}

void TkhgjglForm::SpeedButton11Click() { exportGrid(this, mervantaDMForm->ADOQ_khgj); }

// reject() ends the dialog and so reaches FormClose through finished.
void TkhgjglForm::SpeedButton1Click() { reject(); }

// N9Click does not touch the filter, so a search left on here would still narrow the list at the
// next opening.
void TkhgjglForm::FormClose() {
    TmervantaDMForm* dm = mervantaDMForm;
    dm->ADOQ_khgj->setFiltered(false);
    dm->ADOQ_khgj->close();
    dm->ADOQ_khlxfk->close();
    dm->ADOQ_khxsxx->close();
}
