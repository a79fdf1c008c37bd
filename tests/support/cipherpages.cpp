/*
 * Decrypts and re-encrypts single pages of an encrypted SQLite file with OpenSSL. The constructor
 * derives both keys from the passphrase and the salt at the start of the file, and the page
 * methods then use only those keys. A page can therefore be decrypted, changed and put back under
 * a matching code.
 */
#include "support/cipherpages.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>

namespace {

// The content part is 4096 - 48 = 4048 bytes. The reserved tail starts with the 16-byte IV,
// followed by the 20-byte code.
constexpr int kPage = 4096, kSalt = 16, kIv = 16, kReserved = 48, kContent = kPage - kReserved;

QByteArray pbkdf2(const QByteArray& pass, const QByteArray& salt, int rounds) {
    QByteArray out(32, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                           int(salt.size()), rounds, 32, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

QByteArray crypt(const QByteArray& key, const unsigned char* iv, const unsigned char* in, int n, bool encrypt) {
    QByteArray out(n, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int done = 0;
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()), iv,
                      encrypt ? 1 : 0);
    // The input is whole 16-byte blocks (4048 bytes, or 4032 on page 1), so no padding is wanted.
    // With padding on, decryption would hold back the last block.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &done, in, n);
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

}  // namespace

TestPages::TestPages(const QByteArray& passphrase, const QByteArray& fileBytes) {
    const QByteArray salt = fileBytes.left(kSalt);
    m_key = pbkdf2(passphrase, salt, 64000);
    // The code key is derived from the page key, not the passphrase, with every salt byte XORed,
    // so m_key must be ready first.
    QByteArray masked = salt;
    for (char& c : masked) c = char(c ^ 0x3a);
    m_codeKey = pbkdf2(m_key, masked, 2);
}

QByteArray TestPages::decrypt(const QByteArray& file, quint32 pgno) const {
    const auto* page = reinterpret_cast<const unsigned char*>(file.constData()) + qint64(pgno - 1) * kPage;
    const int from = pgno == 1 ? kSalt : 0;
    QByteArray plain(kPage, '\0');
    const QByteArray body = crypt(m_key, page + kContent, page + from, kContent - from, false);
    std::memcpy(plain.data() + from, body.constData(), size_t(body.size()));
    std::memcpy(plain.data() + kContent, page + kContent, kReserved);
    // The 15 characters and their closing zero fill exactly the 16 bytes of the salt.
    if (pgno == 1) std::memcpy(plain.data(), "SQLite format 3", kSalt);
    return plain;
}

// The IV already in the file's page is used again, and the reserved bytes of 'plain' are ignored.
void TestPages::encrypt(QByteArray& file, quint32 pgno, const QByteArray& plain) const {
    auto* page = reinterpret_cast<unsigned char*>(file.data()) + qint64(pgno - 1) * kPage;
    const int from = pgno == 1 ? kSalt : 0;
    const QByteArray body =
        crypt(m_key, page + kContent, reinterpret_cast<const unsigned char*>(plain.constData()) + from, kContent - from, true);
    std::memcpy(page + from, body.constData(), size_t(body.size()));
    // The code covers the page's bytes and its IV, then the page number.
    unsigned char code[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    const unsigned char number[4] = {uchar(pgno), uchar(pgno >> 8), uchar(pgno >> 16), uchar(pgno >> 24)};
    // Taken after the new ciphertext is in place, because the code is computed over encrypted
    // bytes. On page 1 the salt is left out.
    QByteArray data(reinterpret_cast<const char*>(page + from), kContent + kIv - from);
    data.append(reinterpret_cast<const char*>(number), 4);
    HMAC(EVP_sha1(), m_codeKey.constData(), int(m_codeKey.size()), reinterpret_cast<const unsigned char*>(data.constData()),
         size_t(data.size()), code, &n);
    std::memcpy(page + kContent + kIv, code, n);
}
