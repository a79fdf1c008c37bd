/*
 * Shows the day's reminders and work-schedule items on two tabs beside a blinking bell, and lets
 * an entitled operator change the daily reminder setting. The constructor builds the widgets and
 * starts the blinking. Prepare then needs both datasets already open, because it picks the front
 * tab from their contents. The close button stores the setting first; each way out ends in
 * FormClose, which shuts the two datasets reached through the data module.
 */
#include "care/mrtx.h"

#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/dataset.h"
#include "platform/forms.h"
#include "platform/grid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

TmrtxForm* mrtxForm = nullptr;

namespace {

// A small bell, the picture that blinks on the strip.
QPixmap bellPicture() {
    QPixmap pm(43, 63);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 90, 0), 1.5));
    p.setBrush(QColor(255, 196, 40));
    QPainterPath bell;
    bell.moveTo(21.5, 8);
    bell.cubicTo(8, 10, 10, 30, 5, 44);
    bell.lineTo(38, 44);
    bell.cubicTo(33, 30, 35, 10, 21.5, 8);
    p.drawPath(bell);
    p.drawEllipse(QPointF(21.5, 49), 5, 5);
    p.drawEllipse(QPointF(21.5, 6), 3, 3);
    return pm;
}

}  // namespace

TmrtxForm::TmrtxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("mrtxForm"));
    setWindowTitle(QStringLiteral("每日提醒"));
    setWindowFlags(kCloseOnlyDialog);
    setFixedSize(546, 398);

    Panel1 = named(new QFrame(this), "Panel1");
    Panel1->setFixedWidth(80);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    Panel1->setPalette(pal);
    Image1 = named(new QLabel(Panel1), "Image1");
    Image1->setPixmap(bellPicture());
    Image1->setGeometry(18, 16, 43, 63);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // Each page is one grid, nearly edge to edge.
    auto gridPage = [this](QWidget*& page, const char* pageName, DBGrid*& grid, const char* gridName,
                           const QString& caption) {
        // Both parameters are references to members, so the first call fills TabSheet1 and
        // DBGrid1, the second TabSheet2 and DBGrid2; addTab gives the parentless page its owner.
        page = named(new QWidget, pageName);
        grid = named(new DBGrid(page), gridName);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(grid);
        PageControl1->addTab(page, caption);
    };
    gridPage(TabSheet1, "TabSheet1", DBGrid1, "DBGrid1", QStringLiteral("今日提醒"));
    gridPage(TabSheet2, "TabSheet2", DBGrid2, "DBGrid2", QStringLiteral("今日工作日程"));

    CheckBox1 = named(new QCheckBox(QStringLiteral("系统运行时显示每日提醒窗口"), this), "CheckBox1");
    BitBtn1 = named(new QPushButton(QStringLiteral("关闭"), this), "BitBtn1");

    auto* bottom = toolRow({CheckBox1});
    bottom->addWidget(BitBtn1);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(6, 6, 6, 6);
    right->addWidget(PageControl1, 1);
    right->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addLayout(right, 1);

    if (mervantaDMForm) {
        DBGrid1->setDataset(mervantaDMForm->ADODS_jrtx);
        DBGrid2->setDataset(mervantaDMForm->ADOQ_jrgz);
    }

    Timer1 = named(new QTimer(this), "Timer1");
    // Toggling every 600 ms makes a full blink last 1.2 seconds; the timer runs from construction
    // on, whether or not the window is shown.
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

TmrtxForm::~TmrtxForm() {
    if (mrtxForm == this) mrtxForm = nullptr;
}

void TmrtxForm::Prepare() {
    // Widths go by column position: 编号 and 客户编号 take -1, then name, time and content take 120, 120
    // and 150.
    DBGrid1->layOut({-1, -1, 120, 120, 150});
    DBGrid2->layOut({120, 190, 80});
    CheckBox1->setChecked(true);
    // The switch is a setting that "系统设置" guards: only its holders may change it here.
    CheckBox1->setEnabled(HasOperatorRight(mervantaDMForm, currentOperator(), QStringLiteral("系统设置")));
    // Reminders win when both sets have rows; the schedule page comes forward only if there are no
    // reminders.
    PageControl1->setCurrentWidget(mervantaDMForm->ADODS_jrtx->isEmpty() ? TabSheet2 : TabSheet1);
}

// isHidden reads the label's own flag, unlike isVisible, which is also false while the window is
// not shown, so the toggle keeps alternating.
void TmrtxForm::Timer1Timer() { Image1->setHidden(!Image1->isHidden()); }

void TmrtxForm::BitBtn1Click() {
    // Prepare ticks the box, so pressing the button without touching it stores true; Esc and the
    // close box bypass this write.
    if (CheckBox1->isEnabled()) {
        Dataset* q = mervantaDMForm->ADOQ_change;
        q->close();
        // The settings table has exactly one row, so the statement needs no condition.
        q->setSql(QStringLiteral("update [用户信息] set [每日提醒]=:mrtx"));
        q->setParam(QStringLiteral("mrtx"), CheckBox1->isChecked());
        q->execSQL();
    }
    FormClose();
    accept();
}

void TmrtxForm::FormClose() {
    mervantaDMForm->ADODS_jrtx->close();
    mervantaDMForm->ADOQ_jrgz->close();
}

// accept and reject both arrive here, which covers Esc. After the button, FormClose runs a second
// time, so it must stay repeatable.
void TmrtxForm::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TmrtxForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}
