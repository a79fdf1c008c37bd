#include "platform/edits.h"

#include "platform/clock.h"
#include "platform/values.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// The day that stands for "no date", shown blank (the zero date of the
// stored format's origin, never a real date in this program's data).
const QDate kNoDate(1899, 12, 30);

bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }
bool isDateSeparator(QChar ch) { return ch == QLatin1Char('-') || ch == QLatin1Char('/'); }

// The date a typed text stands for: year, month and day, each ended by a
// separator or by its full width (4, 2, 2 digits), so "1985-06-15",
// "19850615" and "1985/6/15" are the same day. Parts not typed yet come
// from 'base' (the day kept within the month). Invalid when the text is no
// date of this edit.
QDate typedDate(const QString& typed, const QDate& base) {
    static constexpr int kWidths[] = {4, 2, 2};
    QStringList parts;
    QString part;
    for (const QChar ch : typed) {
        if (isDateSeparator(ch)) {
            if (part.isEmpty() || parts.size() == 2) return {};
            parts << part;
            part.clear();
            continue;
        }
        if (part.size() == kWidths[parts.size()]) {
            if (parts.size() == 2) return {};
            parts << part;
            part.clear();
        }
        part += ch;
    }
    if (!part.isEmpty()) parts << part;
    if (parts.isEmpty()) return {};
    const int year = parts[0].toInt();
    const int month = parts.size() > 1 ? parts[1].toInt() : base.month();
    if (parts.size() > 2) return QDate(year, month, parts[2].toInt());
    if (month < 1 || month > 12) return {};
    return QDate(year, month, std::min(base.day(), QDate(year, month, 1).daysInMonth()));
}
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

void DateEdit::setDate(const QDate& date) {
    m_typing = false;
    QDateEdit::setDate(date.isValid() && date > kNoDate ? date : kNoDate);
}

QString DateEdit::text() const { return isEmpty() ? QString() : QDateEdit::date().toString(QStringLiteral("yyyy-MM-dd")); }

void DateEdit::setText(const QString& text) { setDate(values::parseDateTime(text).date()); }

void DateEdit::clear() {
    m_typing = false;
    QDateEdit::setDate(kNoDate);
}

void DateEdit::startFromToday() {
    m_typing = false;
    QDateEdit::setDate(appclock::today());
    setSelectedSection(QDateTimeEdit::YearSection);
}

// Typing a whole date begins in an empty edit, over the whole text, or at
// the year; elsewhere a digit types into the part it stands in.
bool DateEdit::typingStartsHere() const {
    if (isReadOnly()) return false;
    if (isEmpty()) return true;
    const QLineEdit* line = lineEdit();
    if (line->hasSelectedText()) return line->selectionStart() == 0;
    return line->cursorPosition() == 0;
}

void DateEdit::type(QChar ch) {
    if (m_typed.size() >= 10) return;  // longer than any date: refused
    m_typed += ch;
    holdTyped();
}

// While the text is no date (yet) the edit holds what it held before; it
// shows the text as typed until the typing ends.
void DateEdit::holdTyped() {
    const QDate typed = typedDate(m_typed, m_before.isValid() ? m_before : appclock::today());
    const QDate held = typed.isValid() && typed > kNoDate && typed <= maximumDate() ? typed : m_before;
    QDateEdit::setDate(held.isValid() ? held : kNoDate);
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(m_typed);
}

void DateEdit::finishTyping() {
    if (!m_typing) return;
    m_typing = false;
    m_typed.clear();
    // The date held stands; the edit shows it in its own form again.
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(isEmpty() ? specialValueText() : textFromDateTime(dateTime()));
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QChar ch = plain && text.size() == 1 ? text.at(0) : QChar();
    if (m_typing) {
        if (key == Qt::Key_Backspace) {
            m_typed.chop(1);
            holdTyped();
            event->accept();
            return;
        }
        if (isDigit(ch) || isDateSeparator(ch)) {
            type(ch);
            event->accept();
            return;
        }
        if (!ch.isNull() && ch.isPrint()) {  // no character of a date: refused
            event->accept();
            return;
        }
        finishTyping();
    } else if (isDigit(ch) && typingStartsHere()) {
        m_typing = true;
        m_typed.clear();
        m_before = date();
        type(ch);
        event->accept();
        return;
    }
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        // Emptying the whole text empties the date.
        QLineEdit* line = lineEdit();
        if (isEmpty() || (line->hasSelectedText() && line->selectedText() == line->text())) {
            clear();
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

void DateEdit::wheelEvent(QWheelEvent* event) {
    finishTyping();
    QDateEdit::wheelEvent(event);
}

// Tab leaves the edit as it leaves any other; the date edit's own Tab would
// walk its parts, which the arrow keys do.
bool DateEdit::focusNextPrevChild(bool next) {
    finishTyping();
    return QWidget::focusNextPrevChild(next);
}

void DateEdit::mousePressEvent(QMouseEvent* event) {
    finishTyping();
    // The calendar of an empty edit opens on today rather than the zero date.
    if (isEmpty()) startFromToday();
    calendarWidget();  // a click on the arrow drops it down
    QDateEdit::mousePressEvent(event);
}

void DateEdit::stepBy(int steps) {
    finishTyping();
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
