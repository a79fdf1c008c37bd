/*
 * Shared steps for list windows: filling and choosing in a combo box, and putting a date range on
 * a report just before its preview. The data module must exist before a box is filled.
 */
#include "core/listforms.h"

#include "core/mervantadm.h"
#include "platform/forms.h"
#include "platform/report.h"

#include <QComboBox>

void fillTargetBox(QComboBox* box) {
    box->clear();
    box->addItem(QStringLiteral("全体人员"));
    addQueryColumn(box, mervantaDMForm->ADODS_list, QStringLiteral("select [员工姓名] from [员工信息]"));
    box->setCurrentIndex(-1);
}

void chooseExact(QComboBox* box, const QString& text) {
    // findText gives -1 for no match, which clears the choice.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString dateHeading(const QString& from, const QString& to) {
    return QStringLiteral("日期：") + from + QStringLiteral(" 至 ") + to + QStringLiteral("  ");
}

void previewWithDates(Report* report, ReportLabel* dateLine, const QString& from, const QString& to) {
    dateLine->setText(dateHeading(from, to));
    report->preview();
}
