/*
 * Writes one certificate record through the data module's ADOQ_change query and names the columns
 * a search covers. SaveCertificate checks the required texts before it touches the query, then
 * picks the insert or update statement and binds the input to it by parameter name.
 */
#include "registers/certificaterecords.h"

#include "core/mervantadm.h"
#include "platform/dataset.h"
#include "registers/pictures.h"

namespace {

// Shares its parameter names with kUpdate, so one binding routine fills both; a new column has to
// be added to both statements and to the bindings.
const QString kInsert = QStringLiteral(
    "insert into [岗位证书] ([机构名称],[负责人姓名],[持证人姓名],[性别],[身份证号],[学历],[联系方式],[岗位证书名称],"
    "[证书编号],[证书有效期],[发证机关],[养老保险],[备注],[图片1],[图片2],[图片3],[图片4],[图片5],[图片6])\n"
    " values(:jgmc,:fzr,:czr,:xb,:sfzh,:xl,:lxfs,:gwzs,:zsbh,:yxq,:fzjg,:ylbx,:bz,:tp1,:tp2,:tp3,:tp4,:tp5,:tp6)");

const QString kUpdate = QStringLiteral(
    "update [岗位证书] set [机构名称]=:jgmc,[负责人姓名]=:fzr,[持证人姓名]=:czr,[性别]=:xb,[身份证号]=:sfzh,[学历]=:xl,"
    "[联系方式]=:lxfs,[岗位证书名称]=:gwzs,[证书编号]=:zsbh,[证书有效期]=:yxq,[发证机关]=:fzjg,[养老保险]=:ylbx,[备注]=:bz,\n"
    "[图片1]=:tp1,[图片2]=:tp2,[图片3]=:tp3,[图片4]=:tp4,[图片5]=:tp5,[图片6]=:tp6 where [编号]=:bh");

}  // namespace

CertificateResult SaveCertificate(TmervantaDMForm* dm, const CertificateInput& in, int addMode, qlonglong recordId) {
    // Only the first missing text is reported, and one of nothing but spaces counts as missing.
    if (in.organisation.trimmed().isEmpty()) return CertificateResult::OrganisationMissing;
    if (in.holder.trimmed().isEmpty()) return CertificateResult::HolderMissing;

    Dataset* q = dm->ADOQ_change;
    q->close();
    // Any addMode other than 1 updates, here and at the binding of :bh below.
    q->setSql(addMode == 1 ? kInsert : kUpdate);
    q->clearParams();
    const std::pair<const char*, const QString*> texts[] = {
        {"jgmc", &in.organisation}, {"fzr", &in.manager},   {"czr", &in.holder},        {"xb", &in.sex},
        {"sfzh", &in.idCard},       {"xl", &in.education},  {"lxfs", &in.contact},      {"gwzs", &in.certificate},
        {"zsbh", &in.number},       {"yxq", &in.validity},  {"fzjg", &in.authority},    {"ylbx", &in.pension},
        {"bz", &in.remark},
    };
    for (const auto& [name, text] : texts) q->setParam(QString::fromLatin1(name), text->trimmed());
    for (int i = 0; i < 6; ++i) {
        const QString& path = in.photos[size_t(i)];
        // Parameter names count from 1 and the array from 0, so photos[0] fills :tp1.
        q->setParam(QStringLiteral("tp%1").arg(i + 1), pictures::isEmptySlot(path) ? pictures::kEmptySlot : path);
    }
    // Only the update statement contains :bh.
    if (addMode != 1) q->setParam(QStringLiteral("bh"), recordId);
    q->execSQL();
    return CertificateResult::Saved;
}

// The list is built on the first call, and the returned reference stays valid afterwards.
const QStringList& CertificateSearchColumns() {
    static const QStringList columns = {
        QStringLiteral("机构名称"), QStringLiteral("负责人姓名"),   QStringLiteral("持证人姓名"), QStringLiteral("身份证号"),
        QStringLiteral("联系方式"), QStringLiteral("岗位证书名称"), QStringLiteral("发证机关"),
    };
    return columns;
}
