#pragma once
#include "core/login.h"

// The jobs a login runs once the main window shows, in their order: the
// lost-customer rule, then today's reminders and their window.
QList<std::function<void(const LoginSettings&)>> LoginJobs();
