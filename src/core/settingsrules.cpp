/*
 * Checks the typed values of the settings window and writes the settings, the customer points and
 * the special-points list through the data module. The parsers report failure by returning false
 * and leave the caller's value untouched. SaveSettingsRow and ResetAllCustomerPoints share one
 * query object, so each replaces its statement and parameters before running it.
 */
#include "core/settingsrules.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/values.h"

#include <cmath>

bool ParseMoneyPerPoint(const QString& text, double* value) {
    bool ok = false;
    // Checked as stored: 0.00001 would be written as 0.
    const double v = values::roundMoney(values::parseNumber(text.trimmed(), &ok));
    // The finite test is needed beside the comparison, because NaN <= 0 is false and would pass.
    if (!ok || !std::isfinite(v) || v <= 0) return false;
    if (value) *value = v;
    return true;
}

// Surrounding spaces are allowed, but "12.0", "" and "2147483648" fail. A null 'value' only tests
// the text.
bool ParseWholeNumber(const QString& text, int* value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return false;
    if (value) *value = v;
    return true;
}

bool ParseWholeNumber(const QString& text, int min, int max, int* value) {
    int v = 0;
    // Both ends belong to the range: with 0 and 36500, "36500" is accepted and "36501" refused.
    // Parsing into a local keeps an out-of-range number from reaching the caller.
    if (!ParseWholeNumber(text, &v) || v < min || v > max) return false;
    if (value) *value = v;
    return true;
}

void SaveSettingsRow(TmervantaDMForm* dm, const SettingsRow& row) {
    Dataset* q = dm->ADOQ_change;
    q->close();
    q->setSql(QStringLiteral(
        "update [用户信息] set [公司名称]=:gsmc,[公司电话]=:gsdh,[公司网址]=:gswz,[联系地址]=:lxdz,"
        "[启用积分]=:qyjf,[消费积分]=:xfjf,[流失状态]=:lszt,[流失天数]=:lsts,[销售审核]=:xssh,"
        "[欠款业绩]=:qkyj,[每日提醒]=:mrtx"));
    // Cleared after the statement is set, so the parameters bound are the eleven named in it.
    q->clearParams();
    q->setParam(QStringLiteral("gsmc"), row.companyName);
    q->setParam(QStringLiteral("gsdh"), row.phone);
    q->setParam(QStringLiteral("gswz"), row.web);
    q->setParam(QStringLiteral("lxdz"), row.address);
    q->setParam(QStringLiteral("qyjf"), row.pointsOn);
    q->setParam(QStringLiteral("xfjf"), row.moneyPerPoint);
    q->setParam(QStringLiteral("lszt"), row.lostOn);
    q->setParam(QStringLiteral("lsts"), row.lostDays);
    q->setParam(QStringLiteral("xssh"), row.approvalOn);
    q->setParam(QStringLiteral("qkyj"), row.debtExcluded);
    q->setParam(QStringLiteral("mrtx"), row.dailyReminder);
    q->execSQL();
}

void ResetAllCustomerPoints(TmervantaDMForm* dm) {
    Dataset* q = dm->ADOQ_change;
    q->close();
    q->setSql(QStringLiteral("update [客户信息] set [客户积分]=0"));
    q->clearParams();
    q->execSQL();
}

AddPointsResult AddSpecialPointsProduct(TmervantaDMForm* dm, const QString& pointsText) {
    Dataset* products = dm->ADODS_jfsp;
    Dataset* special = dm->ADODS_spjf;
    // Needs a current row in the product list and an open special list; otherwise nothing is read
    // or added.
    if (!products->active() || products->isEmpty() || products->row() < 0 || !special->active())
        return AddPointsResult::NoProduct;
    const QString number = products->asString(QStringLiteral("编号"));
    const int col = special->fieldIndex(QStringLiteral("编号"));
    // Product numbers compare without regard to letter case, as keys do.
    for (int r = 0; r < special->recordCount(); ++r)
        if (special->valueAt(r, col).toString().compare(number, Qt::CaseInsensitive) == 0)
            return AddPointsResult::AlreadyThere;
    int points = 0;
    if (!ParseWholeNumber(pointsText, 0, kMaxPoints, &points)) return AddPointsResult::BadPoints;
    special->append();
    // Fields are set by position, so the column order of ADODS_spjf must stay number, name,
    // points.
    special->setField(0, number);
    special->setField(1, products->asString(QStringLiteral("商品名称")));
    special->setField(2, points);
    special->post();
    return AddPointsResult::Added;
}
