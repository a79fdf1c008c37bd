/*
 * Checks and writes one project row, and reruns the project list for a date window. A save first
 * tests the name and dates, then loads one of two statements into the shared ADOQ_change query,
 * binds its parameters by name and executes it. The list has its own dataset, which a save does
 * not refresh, so a new row shows only after the list is opened again.
 */
#include "registers/projectrecords.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "platform/values.h"

#include <QVariant>

namespace {

// SaveProject binds these parameters by name, so a new column needs its place here, in kUpdate and
// among the bindings there.
const QString kInsert = QStringLiteral(
    "insert into [工程信息] ([工程编号],[工程名称],[施工地址],[工程简介],[建设单位],[客户名称],[主联系人],[重要程度],"
    "[来源],[工程类别],[工程性质],[工程范围],[工程渠道],[工程状态],[货币类别],[工程金额],[预期花费],[预期利润率],"
    "[实际花费],[实际利润率],\n"
    "[开始日期],[完成日期],[完成标志],[责任人],[登记日期],[审核标志]) values(:gcbh,:gcmc,:sgdz,:gcjj,:jsdw,:khmc,"
    ":zlxr,:zycd,:ly,:gclb,:gcxz,:gcfw,:gcqd,:gczt,:hblb,:gcje,:yqhf,:yqll,:sjhf,:sjll,:ksrq,:wcrq,:wcbz,:zrr,:djrq,"
    ":shbz)");

const QString kUpdate = QStringLiteral(
    "update [工程信息] set [工程编号]=:gcbh,[工程名称]=:gcmc,[施工地址]=:sgdz,[工程简介]=:gcjj,[建设单位]=:jsdw,"
    "[客户名称]=:khmc,[主联系人]=:zlxr,[重要程度]=:zycd,[来源]=:ly,[工程类别]=:gclb,[工程性质]=:gcxz,[工程范围]=:gcfw,"
    "[工程渠道]=:gcqd,[工程状态]=:gczt,\n"
    "[货币类别]=:hblb,[工程金额]=:gcje,[预期花费]=:yqhf,[预期利润率]=:yqll,[实际花费]=:sjhf,[实际利润率]=:sjll,"
    "[开始日期]=:ksrq,[完成日期]=:wcrq,[完成标志]=:wcbz,[责任人]=:zrr,[登记日期]=:djrq,[审核标志]=:shbz where [编号]=:bh");

}  // namespace

// The order of the checks decides which problem is reported when there are several. All of them
// come before ADOQ_change is touched, so a refused save leaves that query as it was.
ProjectResult SaveProject(TmervantaDMForm* dm, const ProjectInput& in, int addMode, qlonglong recordId) {
    if (in.name.trimmed().isEmpty()) return ProjectResult::NameMissing;
    const QString start = in.startDate.trimmed();
    const QString end = in.endDate.trimmed();
    const QString registered = in.registered.trimmed();
    if (registered.isEmpty()) return ProjectResult::RegistrationDateMissing;
    if (!values::isValidDateText(registered)) return ProjectResult::InvalidRegistrationDate;
    if (!start.isEmpty() && !values::isValidDateText(start)) return ProjectResult::InvalidStartDate;
    if (!end.isEmpty() && !values::isValidDateText(end)) return ProjectResult::InvalidEndDate;

    Dataset* q = dm->ADOQ_change;
    q->close();
    // Any addMode other than 1 updates, here and at the binding of the row number below.
    q->setSql(addMode == 1 ? kInsert : kUpdate);
    q->clearParams();
    // Pointers into the caller's input, used only within this call. Both profit rates are bound
    // here as text, while the three amounts are bound as numbers further down.
    const std::pair<const char*, const QString*> texts[] = {
        {"gcbh", &in.number},     {"gcmc", &in.name},        {"sgdz", &in.site},       {"gcjj", &in.summary},
        {"jsdw", &in.builder},    {"khmc", &in.customer},    {"zlxr", &in.contact},    {"zycd", &in.importance},
        {"ly", &in.source},       {"gclb", &in.category},    {"gcxz", &in.nature},     {"gcfw", &in.scope},
        {"gcqd", &in.channel},    {"gczt", &in.state},       {"hblb", &in.currency},   {"yqll", &in.expectedRate},
        {"sjll", &in.actualRate}, {"wcbz", &in.finished},    {"zrr", &in.responsible}, {"shbz", &in.approval},
    };
    for (const auto& [name, text] : texts) q->setParam(QString::fromLatin1(name), text->trimmed());
    q->setParam(QStringLiteral("gcje"), in.amount);
    q->setParam(QStringLiteral("yqhf"), in.expectedCost);
    q->setParam(QStringLiteral("sjhf"), in.actualCost);
    // The three dates are bound from the trimmed copies that were checked above, not from the raw
    // input.
    q->setParam(QStringLiteral("ksrq"), values::storedDate(start));
    q->setParam(QStringLiteral("wcrq"), values::storedDate(end));
    q->setParam(QStringLiteral("djrq"), values::storedDate(registered));
    // Only the update statement has this parameter.
    if (addMode != 1) q->setParam(QStringLiteral("bh"), recordId);
    q->execSQL();
    return ProjectResult::Saved;
}

void OpenProjectList(TmervantaDMForm* dm, const QString& time1, const QString& time2) {
    Dataset* list = dm->ADOQ_gcxx;
    // Closed first so that the reopening runs the query with the new dates.
    list->close();
    list->setParam(QStringLiteral("time1"), time1);
    list->setParam(QStringLiteral("time2"), time2);
    list->open();
}

// The 01 is literal text in the format, so 2024-03-17 gives "2024-03-01".
QString FirstOfMonth(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-01")); }

// Built on the first call and kept; every caller gets a reference to the same list.
const QStringList& ProjectSearchColumns() {
    static const QStringList columns = {
        QStringLiteral("工程编号"), QStringLiteral("工程名称"), QStringLiteral("施工地址"), QStringLiteral("工程简介"),
        QStringLiteral("建设单位"), QStringLiteral("客户名称"), QStringLiteral("主联系人"), QStringLiteral("责任人"),
    };
    return columns;
}
