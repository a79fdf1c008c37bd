#include "platform/edits.h"

#include "platform/clock.h"
#include "platform/values.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <climits>
#include <cmath>

namespace {
// The day that stands for "no date", shown blank (the zero date of the
// stored format's origin, never a real date in this program's data).
const QDate kNoDate(1899, 12, 30);
}  // namespace

// ---------------------------------------------------------------- DateEdit

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) {
    // Empty first: every later step lays out the edit's text again, and a
    // blank costs less to lay out than a date.
    setSpecialValueText(QStringLiteral(" "));
    setMinimumDate(kNoDate);
    QDateEdit::setDate(kNoDate);
    setLocale(QLocale::c());
    // The calendar itself is made when it first drops down: windows hold
    // many date edits, and a calendar costs more than the rest of the edit.
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
}

QCalendarWidget* DateEdit::calendarWidget() const {
    // The text keeps its fixed form; only the calendar speaks Chinese.
    QCalendarWidget* calendar = QDateEdit::calendarWidget();
    if (calendar && calendar->locale().language() != QLocale::Chinese)
        calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    return calendar;
}

bool DateEdit::isEmpty() const { return QDateEdit::date() == kNoDate; }

QDate DateEdit::date() const { return isEmpty() ? QDate() : QDateEdit::date(); }

void DateEdit::setDate(const QDate& date) { QDateEdit::setDate(date.isValid() && date > kNoDate ? date : kNoDate); }

QString DateEdit::text() const { return isEmpty() ? QString() : QDateEdit::date().toString(QStringLiteral("yyyy-MM-dd")); }

void DateEdit::setText(const QString& text) { setDate(values::parseDateTime(text).date()); }

void DateEdit::clear() { QDateEdit::setDate(kNoDate); }

void DateEdit::startFromToday() {
    QDateEdit::setDate(appclock::today());
    setSelectedSection(QDateTimeEdit::YearSection);
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        // Emptying the whole text empties the date.
        QLineEdit* line = lineEdit();
        if (isEmpty() || (line->hasSelectedText() && line->selectedText() == line->text())) {
            clear();
            event->accept();
            return;
        }
    } else if (isEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit()) {
        // Typing into an empty edit starts from today's date.
        startFromToday();
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent* event) {
    // The calendar of an empty edit opens on today rather than the zero date.
    if (isEmpty()) startFromToday();
    calendarWidget();  // a click on the arrow drops it down
    QDateEdit::mousePressEvent(event);
}

void DateEdit::stepBy(int steps) {
    if (isEmpty()) {
        startFromToday();
        return;
    }
    QDateEdit::stepBy(steps);
}

// ---------------------------------------------------------------- CurrencyEdit

CurrencyEdit::CurrencyEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(c);
    setDecimals(2);
    setRange(-999999999999.99, 999999999999.99);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0.0);
}

double CurrencyEdit::roundTwo(double value) {
    if (!std::isfinite(value)) return 0.0;
    // Money carries four exact decimals; nudging by far less than a cent
    // makes the binary neighbours of ...5 round away from zero.
    const double cents = values::roundMoney(value) * 100.0;
    const double r = std::round(cents + std::copysign(1e-7, cents)) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

void CurrencyEdit::setValue(double value) { QDoubleSpinBox::setValue(roundTwo(value)); }

// ---------------------------------------------------------------- SpinEdit

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(c);
    setRange(INT_MIN + 1, INT_MAX);
    setValue(0);
}

// ---------------------------------------------------------------- TimeEdit

TimeEdit::TimeEdit(QWidget* parent) : QLineEdit(parent) {
    // '0' as the mask's blank character: an unfilled position shows and reads "0".
    setInputMask(QStringLiteral("99:99:99;0"));
    setMaxLength(8);
}

QString TimeEdit::text() const { return displayText(); }

void TimeEdit::setText(const QString& text) { QLineEdit::setText(text); }
