#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <functional>

class TmervantaDMForm;

// Schedule values of a reminder. Which of them count depends on the type:
// 1 once (dateText), 2 weekly (weekdays), 3 monthly (day), 4 yearly (month,
// day), 5 daily; every type carries a timeText.
struct ReminderSchedule {
    int type = 0;
    QString dateText;               // "yyyy-mm-dd"
    QString timeText;               // "hh:nn:ss"
    std::array<bool, 7> weekdays{}; // Monday first, Sunday last
    int day = 0;                    // 1..31
    int month = 0;                  // 1..12
};

// The two stored texts of a schedule: [提醒时间] for people, [提醒格式] for
// the due rules, which read it by character position.
struct ReminderTexts {
    QString display;
    QString match;
};

ReminderTexts BuildReminderTexts(const ReminderSchedule& schedule);

// Reads a match text back into its values. Values are taken by position as
// far as the text reaches; 'valid' is false when the text is too short for
// its type or a day or month is not two digits (such a text is never due).
struct DecodedReminderSchedule {
    ReminderSchedule schedule;
    bool valid = false;
};
DecodedReminderSchedule DecodeReminderSchedule(int type, const QString& match);

// Due on 'today' (the time of day is never compared). A short or malformed
// match text is simply not due.
bool IsReminderDue(int type, const QString& match, QDate today);
// Due on some day from today to today + 7, both included.
bool IsReminderDueInSevenDays(int type, const QString& match, QDate today);

using ReminderRule = bool (*)(int type, const QString& match, QDate today);

// Empties [临时客户提醒] and refills it, by position, with every reminder of
// [客户提醒] that passes 'rule' on 'today', in the table's own order; leaves
// ADODS_tmpkhtx open on its first row. 'afterReopen' runs right after the
// emptied working set is opened again (the manager lays out its grid there).
void RebuildTempReminders(TmervantaDMForm* dm, ReminderRule rule, QDate today,
                          const std::function<void()>& afterReopen = {});

// Empties [今日提醒] and fills it with the reminders due today, opens
// ADOQ_jrgz on today's work-schedule items, and tells whether either of the
// two has a row (the daily reminder window is shown only then).
bool RebuildTodayReminders(TmervantaDMForm* dm, QDate today);
