#include "care/reminderrules.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/dberror.h"

#include <sqlcipher/sqlite3.h>

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Two ASCII digits at 'pos' as a number, or -1. Stricter than a general
// integer read on purpose: a blank or sign there means the text is damaged.
int twoDigits(const QString& text, int pos) {
    if (text.size() < pos + 2) return -1;
    const QChar a = text.at(pos);
    const QChar b = text.at(pos + 1);
    if (a < QLatin1Char('0') || a > QLatin1Char('9') || b < QLatin1Char('0') || b > QLatin1Char('9')) return -1;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

// "yyyy-mm-dd" at the start of the text as a calendar date (invalid otherwise).
// Read in place: every reminder passes through here on every rebuild.
QDate leadingDate(const QString& text) {
    if (text.size() < 10) return {};
    int parts[3] = {0, 0, 0};
    for (int i = 0, k = 0; i < 10; ++i) {
        const QChar c = text.at(i);
        if (i == 4 || i == 7) {
            if (c != QLatin1Char('-')) return {};
            ++k;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return {};
        } else {
            parts[k] = parts[k] * 10 + (c.unicode() - '0');
        }
    }
    return QDate(parts[0], parts[1], parts[2]);
}

const int kWindowDays = 7;  // today and the seven days after it

// Closes 'working' if the rebuild fails, so it never shows rows that the
// rollback took back out of the table.
template <typename F>
void rebuildGuarded(Database& db, Dataset* working, F&& body) {
    try {
        Transaction tx(db);
        body();
        tx.commit();
    } catch (...) {
        working->close();
        throw;
    }
}

// A value as the data module hands it on, so the rules read each stored
// value exactly as they would from a loaded row.
QVariant valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)));
    }
}

// The due rules, each callable in SQL as name(type, match text, today as a
// Julian day), so a rebuild copies the rows in one statement and the rule
// still lives only here.
struct SqlRule {
    ReminderRule rule;
    const char* name;
};
const SqlRule kSqlRules[] = {{IsReminderDue, "qelvo_reminder_due"},
                             {IsReminderDueInSevenDays, "qelvo_reminder_due_in_seven_days"}};

void sqlRule(sqlite3_context* ctx, int, sqlite3_value** v) {
    const ReminderRule rule = static_cast<const SqlRule*>(sqlite3_user_data(ctx))->rule;
    // The usual stored forms are read directly, others as a loaded row holds them.
    const int type = sqlite3_value_type(v[0]) == SQLITE_INTEGER ? int(sqlite3_value_int64(v[0]))
                                                                : int(valueOf(v[0]).toLongLong());
    const QString match =
        sqlite3_value_type(v[1]) == SQLITE_TEXT
            ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[1])), sqlite3_value_bytes(v[1]))
            : valueOf(v[1]).toString();
    const bool due = rule(type, match, QDate::fromJulianDay(sqlite3_value_int64(v[2])));
    sqlite3_result_int(ctx, due ? 1 : 0);
}

const char* sqlRuleName(Database& db, ReminderRule rule) {
    for (const SqlRule& r : kSqlRules)
        if (r.rule == rule) {
            db.defineFunction(r.name, 3, sqlRule, const_cast<SqlRule*>(&r));
            return r.name;
        }
    throw DbError(QStringLiteral("未知的提醒规则"));
}

// Empties 'table', opens 'working' on it (then 'afterReopen' runs) and
// appends the 'columns' of every reminder of [客户提醒] that passes 'rule'
// on 'today', in the table's own order; leaves 'working' on its first row.
void rebuildWorkingSet(TmervantaDMForm* dm, Dataset* working, const QString& table, const QString& columns,
                       ReminderRule rule, QDate today, const std::function<void()>& afterReopen) {
    working->close();
    rebuildGuarded(dm->mainADOC, working, [&] {
        dm->ADOQ_change->close();
        dm->ADOQ_change->setSql(QStringLiteral("delete from [") + table + QLatin1Char(']'));
        dm->ADOQ_change->execSQL();
        working->open();
        if (afterReopen) afterReopen();
        working->appendSelected(QStringLiteral("select ") + columns + QStringLiteral(" from [客户提醒] where ") +
                                    QString::fromLatin1(sqlRuleName(dm->mainADOC, rule)) +
                                    QStringLiteral("([提醒类型],[提醒格式],:today)"),
                                {{QStringLiteral("today"), qlonglong(today.toJulianDay())}});
    });
    working->first();
}

}  // namespace

ReminderTexts BuildReminderTexts(const ReminderSchedule& s) {
    static const QString signs[7] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                     QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                     QStringLiteral("日")};
    ReminderTexts t;
    switch (s.type) {
    case 1:
        t.display = s.dateText + QLatin1Char(' ') + s.timeText;
        t.match = t.display;
        break;
    case 2: {
        QString days;
        QString flags;
        for (int i = 0; i < 7; ++i) {
            if (s.weekdays[i]) days += signs[i];
            flags += s.weekdays[i] ? QLatin1Char('1') : QLatin1Char('0');
        }
        t.display = QStringLiteral("每周") + days + QLatin1Char(' ') + s.timeText;
        t.match = flags + QLatin1Char(' ') + s.timeText;
        break;
    }
    case 3:
        t.display = QStringLiteral("每月") + QString::number(s.day) + QStringLiteral("日 ") + s.timeText;
        t.match = QString::asprintf("%.2d", s.day) + QLatin1Char(' ') + s.timeText;
        break;
    case 4:
        t.display = QStringLiteral("每年") + QString::number(s.month) + QStringLiteral("月") + QString::number(s.day) +
                    QStringLiteral("日 ") + s.timeText;
        t.match = QString::asprintf("%.2d%.2d", s.month, s.day) + QLatin1Char(' ') + s.timeText;
        break;
    case 5:
        t.display = QStringLiteral("每日") + s.timeText;
        t.match = s.timeText;
        break;
    default:
        break;
    }
    return t;
}

DecodedReminderSchedule DecodeReminderSchedule(int type, const QString& match) {
    DecodedReminderSchedule d;
    ReminderSchedule& s = d.schedule;
    s.type = type;
    switch (type) {
    case 1:
        s.dateText = match.left(10);
        s.timeText = match.mid(11, 8);
        d.valid = match.size() >= 19;
        break;
    case 2:
        for (int i = 0; i < 7; ++i) s.weekdays[i] = match.size() > i && match.at(i) == QLatin1Char('1');
        s.timeText = match.mid(8, 8);
        d.valid = match.size() >= 16;
        break;
    case 3: {
        const int day = twoDigits(match, 0);
        s.day = qMax(day, 0);
        s.timeText = match.mid(3, 8);
        d.valid = day >= 0 && match.size() >= 11;
        break;
    }
    case 4: {
        const int month = twoDigits(match, 0);
        const int day = twoDigits(match, 2);
        s.month = qMax(month, 0);
        s.day = qMax(day, 0);
        s.timeText = match.mid(5, 8);
        d.valid = month >= 0 && day >= 0 && match.size() >= 13;
        break;
    }
    case 5:
        s.timeText = match;
        d.valid = true;
        break;
    default:
        break;
    }
    return d;
}

bool IsReminderDue(int type, const QString& match, QDate today) {
    switch (type) {
    case 1:
        // The first ten characters are today as "yyyy-mm-dd" exactly when
        // they read as today's date (fixed widths, digits only).
        return leadingDate(match) == today;
    case 2: {
        const int n = today.dayOfWeek();  // Monday 1 .. Sunday 7
        return n >= 1 && match.size() >= n && match.at(n - 1) == QLatin1Char('1');
    }
    case 3:
        return twoDigits(match, 0) == today.day();
    case 4:
        return twoDigits(match, 0) == today.month() && twoDigits(match, 2) == today.day();
    case 5:
        return true;
    default:
        return false;
    }
}

bool IsReminderDueInSevenDays(int type, const QString& match, QDate today) {
    switch (type) {
    case 1: {
        // A date that cannot be read (an emptied date box) is not listed,
        // as it is never due today either.
        const QDate d = leadingDate(match);
        return d.isValid() && d >= today && d <= today.addDays(kWindowDays);
    }
    case 2:
    case 5:
        return true;
    case 3: {
        const int day = twoDigits(match, 0);
        if (day < 1) return false;
        for (int i = 0; i <= kWindowDays; ++i)
            if (today.addDays(i).day() == day) return true;
        return false;
    }
    case 4: {
        const int month = twoDigits(match, 0);
        const int day = twoDigits(match, 2);
        if (month < 1 || day < 1) return false;
        for (int i = 0; i <= kWindowDays; ++i) {
            const QDate d = today.addDays(i);
            if (d.month() == month && d.day() == day) return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void RebuildTempReminders(TmervantaDMForm* dm, ReminderRule rule, QDate today,
                          const std::function<void()>& afterReopen) {
    rebuildWorkingSet(dm, dm->ADODS_tmpkhtx, QStringLiteral("临时客户提醒"),
                      QStringLiteral("[编号],[提醒时间],[提醒格式],[客户编号],[客户名称],[提醒内容],[添加日期],[提醒类型],"
                                     "[提醒对象],[电话],[管理员]"),
                      rule, today, afterReopen);
}

bool RebuildTodayReminders(TmervantaDMForm* dm, QDate today) {
    Dataset* jrtx = dm->ADODS_jrtx;
    // By position: key, customer, name, display time, content.
    rebuildWorkingSet(dm, jrtx, QStringLiteral("今日提醒"), QStringLiteral("[编号],[客户编号],[客户名称],[提醒时间],[提醒内容]"),
                      IsReminderDue, today, {});

    Dataset* jrgz = dm->ADOQ_jrgz;
    jrgz->close();
    const QString day = today.toString(kDateFormat);
    jrgz->setParam(QStringLiteral("time1"), day + QStringLiteral(" 00:00:00"));
    jrgz->setParam(QStringLiteral("time2"), day + QStringLiteral(" 23:59:59"));
    jrgz->open();
    return !jrtx->isEmpty() || !jrgz->isEmpty();
}
