#pragma once
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>

// A date edit with a calendar drop-down. It may hold no date (a NULL in the
// database); then text() is "" and date() is invalid.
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

private:
    void startFromToday();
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
