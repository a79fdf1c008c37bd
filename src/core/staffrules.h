#pragma once
#include <QString>

class TmervantaDMForm;

// One row of [员工信息] as the staff editor collects it (untrimmed; the
// rules trim every text).
struct EmployeeInput {
    QString number;      // [员工编号]
    QString name;        // [员工姓名]
    QString sex;         // [性别]
    QString password;    // [密码], as typed
    QString confirm;     // the confirmation, as typed
    QString birthDate;   // [出生日期] "yyyy-mm-dd", or "" for none
    QString idCard;      // [身份证号]
    QString education;   // [学历]
    QString department;  // [所属部门]
    QString position;    // [职务]
    QString mobile;      // [手机]
    QString homePhone;   // [住宅电话]
    QString address;     // [家庭住址]
    QString state;       // [员工状态]
    QString remark;      // [备注]
};

// The outcome of a save; anything but Saved means nothing was written.
enum class StaffResult {
    Saved,
    NumberMissing,       // "员工编号不能为空！"
    NameMissing,         // "员工姓名不能为空！"
    PasswordMismatch,    // "密码与确认密码不一致！"
    DuplicateNumber,     // "重复的员工编号！" (add only)
    DuplicateName,       // "重复的员工姓名！" (add only)
    InvalidBirthDate,    // a birth date text that is no date
    SuperUserProtected,  // the built-in operator's row, changed by someone else
    NotFound,            // no row with that number (modify, delete)
};

// The checks of a save in their order, without writing anything.
StaffResult CheckEmployee(TmervantaDMForm* dm, const EmployeeInput& in, bool addMode);

// Inserts the member of staff and one false rights row per row of the
// rights catalogue, in one transaction.
StaffResult AddEmployee(TmervantaDMForm* dm, const EmployeeInput& in);

// Updates the row whose [员工编号] is in.number. Empty password boxes keep
// the stored password; a typed one replaces it by its hash. The rights rows
// are not touched. Only the built-in operator may change its own row.
StaffResult ModifyEmployee(TmervantaDMForm* dm, const EmployeeInput& in, const QString& operatorName);

// May the operator change the row of the member named 'employeeName'?
bool MayChangeEmployee(const QString& employeeName, const QString& operatorName);

// Deletes the current row of ADODS_ygxx with its rights rows, in one
// transaction. The built-in operator is refused; NotFound when the set is
// closed or empty.
StaffResult DeleteCurrentEmployee(TmervantaDMForm* dm);
