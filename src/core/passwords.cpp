/*
 * Turns operator passwords into salted PBKDF2 strings and checks a typed password against such a
 * string. Both directions go through derive, so a check repeats the computation made when the
 * password was stored. Salt and iteration count travel inside the stored text, and verifyPassword
 * takes them from there.
 */
#include "core/passwords.h"

#include "platform/dberror.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// Applies to new hashes only: a stored count within the bounds below is used as found, so changing
// this leaves older rows verifiable.
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
// Changing this makes stored hashes of the old length fail the size test in verifyPassword.
constexpr int kHashBytes = 32;
// Bounds for stored values read back, so a damaged row cannot make a
// login spin for minutes.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;

bool derive(const QString& password, const QByteArray& salt, int iterations, QByteArray* out) {
    const QByteArray pw = password.toUtf8();
    out->resize(kHashBytes);
    return PKCS5_PBKDF2_HMAC(pw.constData(), pw.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                             salt.size(), iterations, EVP_sha256(), out->size(),
                             reinterpret_cast<unsigned char*>(out->data())) == 1;
}

// QByteArray::fromHex skips characters that are not hex digits, so damaged text is refused before
// decoding: "0a" passes, "0A", "abc" and "" do not.
bool isLowerHex(const QString& s) {
    if (s.isEmpty() || s.size() % 2 != 0) return false;
    for (const QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

}  // namespace

QString hashPassword(const QString& password) {
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt.size()) != 1)
        throw DbError(QStringLiteral("无法生成密码的随机盐值。"));
    QByteArray hash;
    if (!derive(password, salt, kIterations, &hash)) throw DbError(QStringLiteral("无法计算密码的散列值。"));
    // 16 salt bytes give 32 hex digits and 32 hash bytes give 64, so with a six-digit count the
    // text is 118 characters long.
    return kScheme + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + QString::fromLatin1(hash.toHex());
}

bool verifyPassword(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations) return false;
    if (!isLowerHex(parts[2]) || !isLowerHex(parts[3])) return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[3].toLatin1());
    // Exactly 64 hash digits are required, which also keeps the comparison below inside both
    // buffers.
    if (salt.size() < 8 || expected.size() != kHashBytes) return false;
    QByteArray actual;
    if (!derive(password, salt, iterations, &actual)) return false;
    return CRYPTO_memcmp(actual.constData(), expected.constData(), kHashBytes) == 0;
}
