#pragma once
#include <QString>

class TmervantaDMForm;

// The customer list of the data module (ADODS_khxx), which the customer
// windows show and whose totals the sales windows change.

// Its text: 18 columns of [客户信息] by customer number.
QString CustomerListSql();
// Sets the text on ADODS_khxx and opens it; its filter stays in force. The
// management window lays its grid out whenever the list opens.
void ReloadCustomerList(TmervantaDMForm* dm);
