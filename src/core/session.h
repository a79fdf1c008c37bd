#pragma once
#include <QString>

// The logged-in operator ([员工姓名]). The login window owns the value and
// keeps it here so that rights checks and writers of operator columns can
// read it without reaching into a window. Empty until the login window sets
// it, so nothing is granted before then.
QString currentOperator();
void setCurrentOperator(const QString& name);
