#include "care/reminderrules.h"

#include "core/mervantadm.h"
#include "platform/database.h"
#include "platform/dataset.h"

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
QDate leadingDate(const QString& text) {
    if (text.size() < 10) return {};
    const QString s = text.left(10);
    for (int i = 0; i < 10; ++i) {
        const bool dash = (i == 4 || i == 7);
        const QChar c = s.at(i);
        if (dash ? c != QLatin1Char('-') : (c < QLatin1Char('0') || c > QLatin1Char('9'))) return {};
    }
    return QDate(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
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
        return match.size() >= 10 && match.left(10) == today.toString(kDateFormat);
    case 2: {
        const int n = today.dayOfWeek();  // Monday 1 .. Sunday 7
        return n >= 1 && match.size() >= n && match.at(n - 1) == QLatin1Char('1');
    }
    case 3:
        return twoDigits(match, 0) == today.day();
    case 4:
        return match.size() >= 4 && match.left(4) == today.toString(QStringLiteral("MMdd"));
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
    static const char* const columns[11] = {"编号", "提醒时间", "提醒格式", "客户编号", "客户名称", "提醒内容",
                                            "添加日期", "提醒类型", "提醒对象", "电话",     "管理员"};
    Dataset* tmp = dm->ADODS_tmpkhtx;
    Dataset* src = dm->ADODS_khtx1;
    tmp->close();
    rebuildGuarded(dm->mainADOC, tmp, [&] {
        dm->ADOQ_change->close();
        dm->ADOQ_change->setSql(QStringLiteral("delete from [临时客户提醒]"));
        dm->ADOQ_change->execSQL();
        tmp->open();
        if (afterReopen) afterReopen();
        src->close();
        src->open();
        QVector<int> cols;
        for (const char* c : columns) cols << src->fieldIndex(QString::fromUtf8(c));
        const int type = src->fieldIndex(QStringLiteral("提醒类型"));
        const int match = src->fieldIndex(QStringLiteral("提醒格式"));
        QVector<QVector<QVariant>> rows;
        for (int r = 0; r < src->recordCount(); ++r) {
            if (!rule(int(src->valueAt(r, type).toLongLong()), src->valueAt(r, match).toString(), today)) continue;
            QVector<QVariant> row;
            row.reserve(11);
            for (int c : cols) row << src->valueAt(r, c);
            rows << row;
        }
        src->close();
        // One prepared insert for all rows; the working set has no order of
        // its own, so reading it again gives them in the order written.
        dm->mainADOC.execBatch(QStringLiteral("insert into [临时客户提醒] values (?,?,?,?,?,?,?,?,?,?,?)"), rows);
        tmp->close();
        tmp->open();
    });
    tmp->first();
}

bool RebuildTodayReminders(TmervantaDMForm* dm, QDate today) {
    Dataset* jrtx = dm->ADODS_jrtx;
    Dataset* src = dm->ADODS_khtx1;
    jrtx->close();
    rebuildGuarded(dm->mainADOC, jrtx, [&] {
        dm->ADOQ_change->close();
        dm->ADOQ_change->setSql(QStringLiteral("delete from [今日提醒]"));
        dm->ADOQ_change->execSQL();
        jrtx->open();
        src->close();
        src->open();
        // By position: 0 key, 1 customer, 2 name, 3 display time, 4 content;
        // appended to the open set, so they stand in the order of the source.
        QVector<int> cols;
        for (const char* c : {"编号", "客户编号", "客户名称", "提醒时间", "提醒内容"}) cols << src->fieldIndex(QString::fromUtf8(c));
        const int type = src->fieldIndex(QStringLiteral("提醒类型"));
        const int match = src->fieldIndex(QStringLiteral("提醒格式"));
        QVector<QVector<QVariant>> rows;
        for (int r = 0; r < src->recordCount(); ++r) {
            if (!IsReminderDue(int(src->valueAt(r, type).toLongLong()), src->valueAt(r, match).toString(), today)) continue;
            QVector<QVariant> row;
            for (int c : cols) row << src->valueAt(r, c);
            rows << row;
        }
        src->close();
        jrtx->appendRows(rows);
    });
    jrtx->first();

    Dataset* jrgz = dm->ADOQ_jrgz;
    jrgz->close();
    const QString day = today.toString(kDateFormat);
    jrgz->setParam(QStringLiteral("time1"), day + QStringLiteral(" 00:00:00"));
    jrgz->setParam(QStringLiteral("time2"), day + QStringLiteral(" 23:59:59"));
    jrgz->open();
    return !jrtx->isEmpty() || !jrgz->isEmpty();
}
