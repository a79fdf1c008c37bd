#pragma once
#include <QDate>

class TmervantaDMForm;

// Marks as lost ([状态] "流失", [客户流失日期] today) every customer not yet
// lost whose last contact lies on or before the end of the day 'days' days
// before 'today'. Customers without a last contact are left alone.
void ApplyLostCustomerRule(TmervantaDMForm* dm, int days, QDate today);
