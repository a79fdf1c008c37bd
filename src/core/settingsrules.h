#pragma once
#include <QString>

class TmervantaDMForm;

// The settings row of [用户信息] as the settings window edits it.
struct SettingsRow {
    QString companyName;   // [公司名称]
    QString phone;         // [公司电话]
    QString web;           // [公司网址]
    QString address;       // [联系地址]
    bool pointsOn = false;        // [启用积分]
    double moneyPerPoint = 1;     // [消费积分]
    bool lostOn = false;          // [流失状态]
    int lostDays = 1;             // [流失天数]
    bool approvalOn = false;      // [销售审核]
    bool debtExcluded = false;    // [欠款业绩]
    bool dailyReminder = false;   // [每日提醒]
};

// The money that earns one point: a number greater than 0 once rounded to
// the four decimals stored, since the sales save divides by it. False for
// "", "0", "0.00001" or "1.2.3"; the value is the rounded one.
bool ParseMoneyPerPoint(const QString& text, double* value);
// A whole number within the integer range.
bool ParseWholeNumber(const QString& text, int* value);

// The ranges of the whole-number settings: days (the lost-customer days)
// from 0 to 100 years, points per unit what [商品积分].[积分] holds as a
// whole number the rules can add up.
inline constexpr int kMaxSettingDays = 36500;
inline constexpr int kMaxPoints = 2147483647;
// A whole number from 'min' to 'max'; false for anything else.
bool ParseWholeNumber(const QString& text, int min, int max, int* value);

// Writes the single settings row (one update without a condition).
void SaveSettingsRow(TmervantaDMForm* dm, const SettingsRow& row);

// Sets [客户积分] to 0 for every customer; nothing else changes.
void ResetAllCustomerPoints(TmervantaDMForm* dm);

// Adds the current product of ADODS_jfsp to the open ADODS_spjf with the
// points per unit in 'pointsText', unless it is there already. The product
// is looked for before the points are converted, so a product already in
// the list is reported as such whatever the points box holds.
enum class AddPointsResult { Added, AlreadyThere, NoProduct, BadPoints };
AddPointsResult AddSpecialPointsProduct(TmervantaDMForm* dm, const QString& pointsText);
