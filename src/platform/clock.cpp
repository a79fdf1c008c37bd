/*
 * Serves the current date and time, from one shared override while it is set.
 */
#include "platform/clock.h"

#include <optional>

namespace {
// Empty means each call reads the system clock.
std::optional<QDateTime> g_fixed;
}

namespace appclock {
QDate today() { return now().date(); }
QDateTime now() { return g_fixed ? *g_fixed : QDateTime::currentDateTime(); }
void fix(const QDateTime& at) { g_fixed = at; }
void release() { g_fixed.reset(); }
}  // namespace appclock
