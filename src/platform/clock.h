#pragma once
#include <QDate>
#include <QDateTime>

// The program's one clock. Tests fix it; nothing else reads the system time.
namespace appclock {
QDate today();
QDateTime now();
void fix(const QDateTime& at);  // tests: the clock stands still at 'at'
void release();                 // back to the system time
}  // namespace appclock
