#pragma once
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>

// A date edit with a calendar drop-down. It may hold no date (a NULL in the
// database); then text() is "" and date() is invalid.
// A date typed into an empty edit, or over its whole text or its year, is
// taken as one text ("1985-06-15", "19850615", "1985/6/15"), not part by
// part: the edit holds the date typed as soon as the text is one, and the
// date it held before while it is not (so a text that is no date leaves the
// edit as it was). Tab and Shift+Tab leave the edit; the arrow keys move
// between its parts.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // "yyyy-mm-dd", or "" when the edit holds no date.
    QString text() const;
    // Takes "yyyy-mm-dd" or a stored "yyyy-mm-dd hh:nn:ss"; an empty text or
    // one that is no date empties the edit.
    void setText(const QString& text);
    QDate date() const;
    void setDate(const QDate& date);  // an invalid date empties the edit
    bool isEmpty() const;
    void clear() override;
    void stepBy(int steps) override;  // an empty edit starts from today
    // The drop-down calendar, made on first use (a click on the edit makes it).
    QCalendarWidget* calendarWidget() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void startFromToday();
    bool typingStartsHere() const;
    void type(QChar ch);
    void holdTyped();
    void finishTyping();

    bool m_typing = false;  // a date is being typed as one text
    QString m_typed;
    QDate m_before;  // what the edit held when the typing began
};

// A money edit: a plain number with two decimals, rounded half away from zero.
class CurrencyEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);
    void setValue(double value);
    // Half away from zero at two decimals, without the float residue of
    // values such as 2.675.
    static double roundTwo(double value);
};

// A whole-number edit with up and down buttons.
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);
};

// A time box with the edit mask "!99:99:99;1;0": two digits, colon, two
// digits, colon, two digits. The colons are kept and a position left empty
// reads "0", so text() is always eight characters; what it holds is not
// tested to be a time.
class TimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);
};
