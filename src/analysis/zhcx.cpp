/*
 * Shows business figures for a period in a grid of labels and passes the same texts to a printed
 * report. Opening the window computes the figures for today, and the query button repeats that for
 * the dates typed in, both through ShowFigures. The captions, the value labels and the list from
 * SummaryTexts are matched by position alone, so a change to one order must be made in all of
 * them.
 */
#include "analysis/zhcx.h"

#include "analysis/analysisforms.h"
#include "analysis/businesssummary.h"
#include "analysis/zhcxreport.h"
#include "core/mainform.h"
#include "core/mervantadm.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/edits.h"
#include "platform/forms.h"
#include "platform/waitcursor.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TzhcxForm* zhcxForm = nullptr;

namespace {

// The fifteen captions in the window's arrangement: a header row of
// three, then four rows of three.
const char* const kCaptions[15] = {"统计日期：", "当前日期：", "当前管理员：", "添加客户数：", "回访客户数：",
                                   "流失客户数：", "产品销售额：", "应收货款额：", "实收货款额：", "欠款总金额：",
                                   "优惠总金额：", "维护总费用：", "利润总金额：", "销售利润率：", "业务员提成："};

}  // namespace

// The index must be 0 to 14; it is not checked.
QString SummaryCaption(int i) { return QString::fromUtf8(kCaptions[i]); }

TzhcxForm::TzhcxForm(QWidget* parent) : QDialog(parent, kCloseOnlyDialog) {
    setObjectName(QStringLiteral("zhcxForm"));
    setWindowTitle(QStringLiteral("综合查询"));
    SpeedButton1 = toolButton(QStringLiteral("打印"), "SpeedButton1", this);
    SpeedButton2 = toolButton(QStringLiteral("退出"), "SpeedButton2", this);
    auto* bar = toolRow({SpeedButton1, SpeedButton2});
    DateEdit1 = named(new DateEdit(this), "DateEdit1");
    DateEdit2 = named(new DateEdit(this), "DateEdit2");
    SpeedButton3 = toolButton(QStringLiteral("查询"), "SpeedButton3", this);
    auto* row = new QHBoxLayout;
    addPeriod(row, new QLabel(QStringLiteral("查询时间："), this), DateEdit1, new QLabel(QStringLiteral("至"), this),
              DateEdit2);
    row->addWidget(SpeedButton3);
    row->addStretch(1);

    auto* grid = new QGridLayout;
    // Addresses of the members, so the loop can store each label it creates. The order is that of
    // the captions.
    QLabel** values[15] = {&Label18, &Label19, &Label20, &Label21, &Label22, &Label23, &Label24, &Label25,
                           &Label26, &Label27, &Label28, &Label29, &Label30, &Label31, &Label32};
    for (int i = 0; i < 15; ++i) {
        // Each block takes two grid rows, the second for a dividing line, and each figure two
        // columns. For i = 7 the caption lands in row 4, column 2, and its value in column 3.
        const int r = (i / 3) * 2, c = (i % 3) * 2;
        auto* caption = named(new QLabel(SummaryCaption(i), this), QByteArray("Label" + QByteArray::number(i + 3)).constData());
        auto* value = named(new QLabel(this), QByteArray("Label" + QByteArray::number(i + 18)).constData());
        // The three header values keep the default colour, the customer counts are blue and the
        // rest red.
        if (i >= 3) colourText(value, i < 6 ? QStringLiteral("blue") : QStringLiteral("red"), true);
        *values[i] = value;
        grid->addWidget(caption, r, c, Qt::AlignRight);
        grid->addWidget(value, r, c + 1);
        // A line follows each full row but the last, across all six columns.
        if (i % 3 == 2 && i < 14) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            grid->addWidget(line, r + 1, 0, 1, 6);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(row);
    layout->addLayout(grid);
    layout->addStretch(1);
    setFixedSize(640, 330);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
}

QList<QLabel*> TzhcxForm::valueLabels() const {
    return {Label18, Label19, Label20, Label21, Label22, Label23, Label24, Label25,
            Label26, Label27, Label28, Label29, Label30, Label31, Label32};
}

void TzhcxForm::ShowFigures(const QString& start, const QString& end) {
    BusinessSummary s;
    {
        // The wait cursor ends with this scope. If the computation throws, no label has changed
        // yet, so the old period still stands beside its own figures.
        WaitCursor wait;
        s = ComputeBusinessSummary(mervantaDMForm->mainADOC, AnalysisPeriod{start, end});
    }
    Label18->setText(start + QStringLiteral(" 至 ") + end);
    const QStringList texts = SummaryTexts(s);
    const QList<QLabel*> labels = valueLabels();
    // The offset skips the three header labels: texts[0] goes to Label21. There is room for twelve
    // texts.
    for (int i = 0; i < texts.size(); ++i) labels[i + 3]->setText(texts[i]);
}

void TzhcxForm::SpeedButton3Click() { ShowFigures(DateEdit1->text(), DateEdit2->text()); }

void TzhcxForm::SpeedButton1Click() {
    QStringList texts;
    // Taken from the labels, so the print shows the last computed figures even if the date edits
    // have changed since.
    for (QLabel* l : valueLabels()) texts << l->text();
    zhcxreportForm->SetFigures(texts);
    zhcxreportForm->preview();
}

void TzhcxForm::SpeedButton2Click() { reject(); }

void ShowTodayOverview() {
    if (!CheckOperatorRight(QStringLiteral("综合查询"))) return;
    const QString today = DateText(appclock::today());
    zhcxForm->DateEdit1->setText(today);
    zhcxForm->DateEdit2->setText(today);
    zhcxForm->Label18->setText(today + QStringLiteral(" 至 ") + today);
    // ShowFigures does not touch this label or the next, so later queries leave the date and the
    // operator as they are.
    zhcxForm->Label19->setText(today);
    zhcxForm->Label20->setText(currentOperator());
    // Computed before the window opens, so an error here keeps it from being shown.
    zhcxForm->ShowFigures(today, today);
    dialogs::showModal(zhcxForm);
}

void TmainForm::SpeedButton37Click() { ShowTodayOverview(); }
