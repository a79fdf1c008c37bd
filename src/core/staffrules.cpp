/*
 * Checks staff input and writes it to [员工信息], along with the rows of [工作人员操作权限], which are tied to
 * a member by name and not by number. AddEmployee and ModifyEmployee both start with
 * CheckEmployee, whose Saved only means that nothing was refused. The inserts, the update and the
 * deletion of rights rows share the dataset ADOQ_change, so each resets it through prepare()
 * first. Every writing function opens its Transaction after its last refusal and commits as its
 * last database step.
 */
#include "core/staffrules.h"

#include "core/mervantadm.h"
#include "core/passwords.h"
#include "core/rights.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/values.h"

namespace {

struct Row {
    QString number, name, sex, password, birth, idCard, education, department, position, mobile, homePhone,
        address, state, remark;
};

// The values are matched to Row by position, and every field is a QString, so two swapped entries
// would compile and silently land in the wrong columns. Keep this order equal to the declaration
// in Row.
Row trimmed(const EmployeeInput& in) {
    return {in.number.trimmed(),     in.name.trimmed(),       in.sex.trimmed(),      in.password.trimmed(),
            in.birthDate.trimmed(),  in.idCard.trimmed(),     in.education.trimmed(), in.department.trimmed(),
            in.position.trimmed(),   in.mobile.trimmed(),     in.homePhone.trimmed(), in.address.trimmed(),
            in.state.trimmed(),      in.remark.trimmed()};
}

// The query is closed before the parameter changes and opened again, so the answer belongs to
// 'value' and not to an earlier lookup.
bool exists(Dataset* q, const QString& param, const QString& value) {
    q->close();
    q->setParam(param, value);
    q->open();
    const bool found = !q->isEmpty();
    q->close();
    return found;
}

// The stored [员工姓名] of the member numbered 'number'; false when there is none.
bool storedName(TmervantaDMForm* dm, const QString& number, QString* name) {
    // This is the same lookup by number that CheckEmployee uses for duplicates. *name is left
    // untouched when no row is found.
    Dataset* q = dm->ADOQ_ygbhxx;
    q->close();
    q->setParam(QStringLiteral("ygbh"), number);
    q->open();
    q->first();
    const bool found = !q->isEmpty();
    if (found) *name = q->asString(QStringLiteral("员工姓名"));
    q->close();
    return found;
}

// Binds the 13 parameters that the insert and the update have in common. The password parameter
// :mm is left to the callers, because the update names it only when a new password was typed.
void bindCommon(Dataset* q, const Row& r) {
    q->setParam(QStringLiteral("ygbh"), r.number);
    q->setParam(QStringLiteral("ygxm"), r.name);
    q->setParam(QStringLiteral("xb"), r.sex);
    // No birth date is bound as an empty QVariant rather than as empty text. A text that is
    // present has already passed isValidDateText in CheckEmployee.
    q->setParam(QStringLiteral("csrq"), r.birth.isEmpty() ? QVariant() : QVariant(values::canonicalDateTime(r.birth)));
    q->setParam(QStringLiteral("sfzh"), r.idCard);
    q->setParam(QStringLiteral("xl"), r.education);
    q->setParam(QStringLiteral("ssbm"), r.department);
    q->setParam(QStringLiteral("zw"), r.position);
    q->setParam(QStringLiteral("sj"), r.mobile);
    q->setParam(QStringLiteral("zzdh"), r.homePhone);
    q->setParam(QStringLiteral("jtzz"), r.address);
    q->setParam(QStringLiteral("ygzt"), r.state);
    q->setParam(QStringLiteral("bz"), r.remark);
}

void prepare(Dataset* q, const QString& sql) {
    q->close();
    q->setSql(sql);
    // Values bound for the previous statement must not carry over to the new one.
    q->clearParams();
}

}  // namespace

bool MayChangeEmployee(const QString& employeeName, const QString& operatorName) {
    return employeeName != kSuperUser || operatorName == kSuperUser;
}

// The first failing check decides the result, so a duplicate number is reported before an invalid
// birth date.
StaffResult CheckEmployee(TmervantaDMForm* dm, const EmployeeInput& in, bool addMode) {
    const Row r = trimmed(in);
    if (r.number.isEmpty()) return StaffResult::NumberMissing;
    if (r.name.isEmpty()) return StaffResult::NameMissing;
    // Both sides are trimmed: " abc" and "abc " agree, and so do two empty boxes.
    if (r.password != in.confirm.trimmed()) return StaffResult::PasswordMismatch;
    // On a modification the member's own row would be found under its number, so these lookups are
    // for adding only.
    if (addMode) {
        if (exists(dm->ADOQ_ygbhxx, QStringLiteral("ygbh"), r.number)) return StaffResult::DuplicateNumber;
        if (exists(dm->ADOQ_ygxmxx, QStringLiteral("ygxm"), r.name)) return StaffResult::DuplicateName;
    }
    if (!r.birth.isEmpty() && !values::isValidDateText(r.birth)) return StaffResult::InvalidBirthDate;
    return StaffResult::Saved;
}

StaffResult AddEmployee(TmervantaDMForm* dm, const EmployeeInput& in) {
    const StaffResult check = CheckEmployee(dm, in, true);
    if (check != StaffResult::Saved) return check;
    const Row r = trimmed(in);

    Transaction tx(dm->mainADOC);
    Dataset* q = dm->ADOQ_change;
    prepare(q, QStringLiteral(
                   "insert into [员工信息] ([员工编号],[员工姓名],[性别],[密码],[出生日期],[身份证号],[学历],[所属部门],"
                   "[职务],[手机],[住宅电话],[家庭住址],[员工状态],[备注]) "
                   "values(:ygbh,:ygxm,:xb,:mm,:csrq,:sfzh,:xl,:ssbm,:zw,:sj,:zzdh,:jtzz,:ygzt,:bz)"));
    bindCommon(q, r);
    // An empty password is a password too: its hash lets the member log in
    // with an empty box, and nothing readable is stored.
    q->setParam(QStringLiteral("mm"), hashPassword(r.password));
    q->execSQL();

    Dataset* catalogue = dm->ADODS_gzqx;
    catalogue->close();
    catalogue->open();
    const QString insertRight = QStringLiteral(
        "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
        "values(:czry,:gnlb,:gnmc,:czqx)");
    // With three catalogue rows this adds three rights rows, all false; with an empty catalogue
    // only the staff row is committed. The catalogue is a dataset of its own, so resetting q on
    // each pass does not disturb the loop's position.
    for (catalogue->first(); !catalogue->eof(); catalogue->next()) {
        prepare(q, insertRight);
        q->setParam(QStringLiteral("czry"), r.name);
        q->setParam(QStringLiteral("gnlb"), catalogue->asString(QStringLiteral("系统功能类别")));
        q->setParam(QStringLiteral("gnmc"), catalogue->asString(QStringLiteral("系统功能名称")));
        q->setParam(QStringLiteral("czqx"), false);
        q->execSQL();
    }
    catalogue->close();
    tx.commit();
    return StaffResult::Saved;
}

StaffResult ModifyEmployee(TmervantaDMForm* dm, const EmployeeInput& in, const QString& operatorName) {
    const StaffResult check = CheckEmployee(dm, in, false);
    if (check != StaffResult::Saved) return check;
    const Row r = trimmed(in);
    // The stored row decides whose row it is, not the text of the name box.
    QString name;
    if (!storedName(dm, r.number, &name)) return StaffResult::NotFound;
    if (!MayChangeEmployee(name, operatorName)) return StaffResult::SuperUserProtected;

    const bool newPassword = !r.password.isEmpty();
    Transaction tx(dm->mainADOC);
    Dataset* q = dm->ADOQ_change;
    // The [密码] clause and the binding of :mm below depend on the same flag and must stay in step.
    prepare(q, QStringLiteral("update [员工信息] set [员工姓名]=:ygxm,[性别]=:xb,") +
                   (newPassword ? QStringLiteral("[密码]=:mm,") : QString()) +
                   QStringLiteral("[出生日期]=:csrq,[身份证号]=:sfzh,[学历]=:xl,[所属部门]=:ssbm,[职务]=:zw,"
                                  "[手机]=:sj,[住宅电话]=:zzdh,[家庭住址]=:jtzz,[员工状态]=:ygzt,[备注]=:bz "
                                  "where [员工编号]=:ygbh"));
    bindCommon(q, r);
    if (newPassword) q->setParam(QStringLiteral("mm"), hashPassword(r.password));
    q->execSQL();
    tx.commit();
    return StaffResult::Saved;
}

StaffResult DeleteCurrentEmployee(TmervantaDMForm* dm) {
    Dataset* staff = dm->ADODS_ygxx;
    if (!staff->active() || staff->isEmpty() || staff->row() < 0) return StaffResult::NotFound;
    // Read before anything is deleted, since the rights rows are found by this name.
    const QString name = staff->asString(QStringLiteral("员工姓名"));
    if (name == kSuperUser) return StaffResult::SuperUserProtected;

    Transaction tx(dm->mainADOC);
    Dataset* q = dm->ADOQ_change;
    prepare(q, QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"));
    q->setParam(QStringLiteral("czry"), name);
    q->execSQL();
    staff->remove();
    tx.commit();
    return StaffResult::Saved;
}
