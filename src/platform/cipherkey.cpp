#include "platform/cipherkey.h"

// The block function of SHA-1 alone: the library's generic message
// authentication sets up and tears down a context in every one of the
// derivation's tens of thousands of rounds.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// What the library uses for its files: PBKDF2 with HMAC-SHA1, this many
// rounds, a 32-byte key.
constexpr int kRounds = 64000;
constexpr int kKeyBytes = 32;
constexpr int kBlock = 64;

// HMAC-SHA1 with the key's inner and outer states worked out once.
struct Hmac {
    SHA_CTX inner, outer;
    explicit Hmac(const QByteArray& key) {
        unsigned char k[kBlock] = {};
        if (key.size() > kBlock) SHA1(reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()), k);
        else std::memcpy(k, key.constData(), size_t(key.size()));
        unsigned char pad[kBlock];
        for (int i = 0; i < kBlock; ++i) pad[i] = k[i] ^ 0x36;
        SHA1_Init(&inner);
        SHA1_Update(&inner, pad, kBlock);
        for (int i = 0; i < kBlock; ++i) pad[i] = k[i] ^ 0x5c;
        SHA1_Init(&outer);
        SHA1_Update(&outer, pad, kBlock);
        OPENSSL_cleanse(k, sizeof k);
        OPENSSL_cleanse(pad, sizeof pad);
    }
    ~Hmac() {
        OPENSSL_cleanse(&inner, sizeof inner);
        OPENSSL_cleanse(&outer, sizeof outer);
    }
    // The code of 'data' followed by 'more' (of 'moreSize' bytes).
    void mac(const unsigned char* data, size_t n, unsigned char* out, const unsigned char* more = nullptr,
             size_t moreSize = 0) const {
        SHA_CTX c = inner;
        SHA1_Update(&c, data, n);
        if (moreSize) SHA1_Update(&c, more, moreSize);
        SHA1_Final(out, &c);
        c = outer;
        SHA1_Update(&c, out, SHA_DIGEST_LENGTH);
        SHA1_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }
};

// Block 'index' (from 1) of the key PBKDF2 derives in 'rounds' rounds.
void deriveBlock(const Hmac& hmac, const QByteArray& salt, quint32 index, unsigned char* out, int rounds) {
    QByteArray first = salt;
    const char be[4] = {char(index >> 24), char(index >> 16), char(index >> 8), char(index)};
    first.append(be, 4);
    unsigned char u[SHA_DIGEST_LENGTH];
    hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u);
    std::memcpy(out, u, SHA_DIGEST_LENGTH);
    for (int r = 1; r < rounds; ++r) {
        hmac.mac(u, SHA_DIGEST_LENGTH, u);
        for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) out[i] ^= u[i];
    }
    OPENSSL_cleanse(u, sizeof u);
}

// The 32 bytes PBKDF2-HMAC-SHA1 derives from 'password' and 'salt' in
// 'rounds' rounds. Its two blocks do not depend on each other: with many
// rounds the second is derived on a thread of its own.
QByteArray derive(const QByteArray& password, const QByteArray& salt, int rounds) {
    const Hmac hmac(password);
    unsigned char blocks[2][SHA_DIGEST_LENGTH];
    if (rounds > 1000) {
        std::thread second([&] { deriveBlock(hmac, salt, 2, blocks[1], rounds); });
        deriveBlock(hmac, salt, 1, blocks[0], rounds);
        second.join();
    } else {
        deriveBlock(hmac, salt, 1, blocks[0], rounds);
        deriveBlock(hmac, salt, 2, blocks[1], rounds);
    }
    const QByteArray key(reinterpret_cast<const char*>(blocks), kKeyBytes);
    OPENSSL_cleanse(blocks, sizeof blocks);
    return key;
}

}  // namespace

QByteArray RawCipherKey(const QByteArray& passphrase, const QByteArray& salt) {
    return "x'" + derive(passphrase, salt, kRounds).toHex() + "'";
}

QByteArray KeyForFile(const QByteArray& key, const QByteArray& fileStart) {
    constexpr int kSalt = 16;
    if (key.isEmpty() || key.startsWith("x'") || fileStart.size() < kSalt) return key;
    return RawCipherKey(key, fileStart.left(kSalt));
}

namespace {

// The library's page layout with our page size: the page's own bytes
// (after the salt on page 1), then a 16-byte IV and a 20-byte code in 48
// reserved bytes.
constexpr int kSaltBytes = 16;
constexpr int kIvBytes = 16;
constexpr int kReserved = 48;
constexpr int kContent = CipherPages::kPageSize - kReserved;
constexpr int kCodeKeyRounds = 2;
constexpr unsigned char kCodeSaltMask = 0x3a;

bool allZero(const unsigned char* p, int n) {
    unsigned char any = 0;
    for (int i = 0; i < n; ++i) any |= p[i];
    return any == 0;
}

}  // namespace

struct CipherPages::Keys {
    QByteArray key;
    Hmac code;
    EVP_CIPHER* cipher;
    // Cipher contexts with the key set, one per thread at work: setting up a
    // context costs more than decrypting a page with it.
    std::mutex mutex;
    std::vector<EVP_CIPHER_CTX*> idle;

    Keys(const QByteArray& k, const QByteArray& codeKey)
        : key(k), code(codeKey), cipher(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)) {}
    ~Keys() {
        for (EVP_CIPHER_CTX* ctx : idle) EVP_CIPHER_CTX_free(ctx);
        OPENSSL_cleanse(key.data(), size_t(key.size()));
        EVP_CIPHER_free(cipher);
    }
    EVP_CIPHER_CTX* take() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!idle.empty()) {
                EVP_CIPHER_CTX* ctx = idle.back();
                idle.pop_back();
                return ctx;
            }
        }
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        if (ctx && (EVP_DecryptInit_ex2(ctx, cipher, reinterpret_cast<const unsigned char*>(key.constData()), nullptr,
                                        nullptr) != 1 ||
                    EVP_CIPHER_CTX_set_padding(ctx, 0) != 1)) {
            EVP_CIPHER_CTX_free(ctx);
            ctx = nullptr;
        }
        return ctx;
    }
    void give(EVP_CIPHER_CTX* ctx) {
        std::lock_guard<std::mutex> lock(mutex);
        idle.push_back(ctx);
    }
};

namespace {

// The key of the page codes: derived from the key in two rounds over the
// salt with each byte masked.
QByteArray codeKey(const QByteArray& key, const QByteArray& salt) {
    QByteArray masked = salt;
    for (char& c : masked) c = char(c ^ kCodeSaltMask);
    return derive(key, masked, kCodeKeyRounds);
}

}  // namespace

CipherPages::CipherPages(const QByteArray& key, const QByteArray& salt) {
    QByteArray code = codeKey(key, salt);
    m_keys = std::make_unique<Keys>(key, code);
    OPENSSL_cleanse(code.data(), size_t(code.size()));
}

CipherPages::~CipherPages() = default;

std::shared_ptr<const CipherPages> CipherPages::forFile(const QByteArray& key, const QByteArray& fileStart) {
    if (key.isEmpty() || fileStart.size() < kSaltBytes) return {};
    const QByteArray salt = fileStart.left(kSaltBytes);
    QByteArray bytes;
    if (!key.startsWith("x'")) bytes = derive(key, salt, kRounds);
    else if (key.size() == 2 + 2 * kKeyBytes + 1 && key.endsWith('\''))
        bytes = QByteArray::fromHex(key.mid(2, 2 * kKeyBytes));
    if (bytes.size() != kKeyBytes) return {};
    auto pages = std::shared_ptr<const CipherPages>(new CipherPages(bytes, salt));
    OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    if (!pages->m_keys->cipher) return {};
    return pages;
}

bool CipherPages::authentic(quint32 pgno, const unsigned char* stored) const {
    // A page never written reads as zeros; the library lets it through.
    if (allZero(stored, kPageSize)) return true;
    const int from = pgno == 1 ? kSaltBytes : 0;
    const unsigned char number[4] = {uchar(pgno), uchar(pgno >> 8), uchar(pgno >> 16), uchar(pgno >> 24)};
    unsigned char code[SHA_DIGEST_LENGTH];
    m_keys->code.mac(stored + from, size_t(kContent + kIvBytes - from), code, number, sizeof number);
    const bool same = CRYPTO_memcmp(code, stored + kContent + kIvBytes, sizeof code) == 0;
    OPENSSL_cleanse(code, sizeof code);
    return same;
}

bool CipherPages::decrypt(quint32 pgno, const unsigned char* stored, unsigned char* plain) const {
    if (allZero(stored, kPageSize)) {
        std::memset(plain, 0, kPageSize);
        return true;
    }
    const int from = pgno == 1 ? kSaltBytes : 0;
    EVP_CIPHER_CTX* ctx = m_keys->take();
    if (!ctx) return false;
    int n = 0;
    const bool ok = EVP_DecryptInit_ex2(ctx, nullptr, nullptr, stored + kContent, nullptr) == 1 &&
                    EVP_DecryptUpdate(ctx, plain + from, &n, stored + from, kContent - from) == 1 && n == kContent - from;
    if (!ok) {
        EVP_CIPHER_CTX_free(ctx);
        return false;
    }
    m_keys->give(ctx);
    // The reserved bytes as they stand; page 1 begins with the format's name where the salt is.
    std::memcpy(plain + kContent, stored + kContent, kReserved);
    if (pgno == 1) std::memcpy(plain, "SQLite format 3", kSaltBytes);
    return true;
}
