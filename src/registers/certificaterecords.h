#pragma once
#include <QString>
#include <QStringList>
#include <array>

class TmervantaDMForm;

// One row of [岗位证书] as the certificate editor collects it. The texts are
// untrimmed (the save trims them); the picture paths are kept as held.
struct CertificateInput {
    QString organisation;  // [机构名称]
    QString manager;       // [负责人姓名]
    QString holder;        // [持证人姓名]
    QString sex;           // [性别]
    QString idCard;        // [身份证号]
    QString education;     // [学历]
    QString contact;       // [联系方式]
    QString certificate;   // [岗位证书名称]
    QString number;        // [证书编号]
    QString validity;      // [证书有效期]
    QString authority;     // [发证机关]
    QString pension;       // [养老保险]
    QString remark;        // [备注]
    std::array<QString, 6> photos;  // [图片1] … [图片6]
};

// The outcome of a save; anything but Saved means nothing was written.
enum class CertificateResult {
    Saved,
    OrganisationMissing,  // "机构名称不能为空！"
    HolderMissing,        // "持证人姓名不能为空！"
};

// Inserts (addMode 1) or updates the row [编号] = recordId (addMode 0). An
// empty slot is written as the marker "123", a set one as its path.
CertificateResult SaveCertificate(TmervantaDMForm* dm, const CertificateInput& in, int addMode, qlonglong recordId);

// The columns the certificate search looks in.
const QStringList& CertificateSearchColumns();
