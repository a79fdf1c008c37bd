#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class TmervantaDMForm;

// One row of [工程信息] as the project editor collects it (untrimmed; the
// save trims every text).
struct ProjectInput {
    QString number;        // [工程编号]
    QString name;          // [工程名称]
    QString site;          // [施工地址]
    QString summary;       // [工程简介]
    QString builder;       // [建设单位]
    QString customer;      // [客户名称]
    QString contact;       // [主联系人]
    QString importance;    // [重要程度]
    QString source;        // [来源]
    QString category;      // [工程类别]
    QString nature;        // [工程性质]
    QString scope;         // [工程范围]
    QString channel;       // [工程渠道]
    QString state;         // [工程状态]
    QString currency;      // [货币类别]
    double amount = 0;     // [工程金额]
    double expectedCost = 0;  // [预期花费]
    QString expectedRate;  // [预期利润率], a free text
    double actualCost = 0;    // [实际花费]
    QString actualRate;    // [实际利润率], a free text
    QString startDate;     // [开始日期] "yyyy-mm-dd", "" for none
    QString endDate;       // [完成日期] "yyyy-mm-dd", "" for none
    QString finished;      // [完成标志]
    QString responsible;   // [责任人]
    QString registered;    // [登记日期] "yyyy-mm-dd", required
    QString approval;      // [审核标志]
};

// The outcome of a save; anything but Saved means nothing was written.
enum class ProjectResult {
    Saved,
    NameMissing,              // "工程名称不能为空！"
    RegistrationDateMissing,  // a project without one is in no date window
    InvalidStartDate,
    InvalidEndDate,
    InvalidRegistrationDate,
};

// Inserts (addMode 1) or updates the row [编号] = recordId (addMode 0).
ProjectResult SaveProject(TmervantaDMForm* dm, const ProjectInput& in, int addMode, qlonglong recordId);

// Re-runs ADOQ_gcxx for the registration dates time1..time2 ("yyyy-mm-dd"),
// its client-side filter left as it is.
void OpenProjectList(TmervantaDMForm* dm, const QString& time1, const QString& time2);

// "yyyy-mm-01" of the day's month, the list's default start.
QString FirstOfMonth(const QDate& day);

// The columns the project search looks in, [工程简介] among them although
// the list hides it.
const QStringList& ProjectSearchColumns();
