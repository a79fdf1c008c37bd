#include "platform/cipherkey.h"

// The block function of SHA-1 alone: the library's generic message
// authentication sets up and tears down a context in every one of the
// derivation's tens of thousands of rounds.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <sqlcipher/sqlite3.h>

#include <cctype>
#include <cstring>
#include <thread>

namespace {

// What the library uses for its files: PBKDF2 with HMAC-SHA1, this many
// rounds, a 32-byte key.
constexpr int kRounds = kCipherKdfRounds;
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
    QByteArray key(reinterpret_cast<const char*>(blocks), kKeyBytes);
    OPENSSL_cleanse(blocks, sizeof blocks);
    return key;
}

}  // namespace

void WipeKey(QByteArray& bytes) {
    // data() would copy a shared buffer first and wipe the copy alone.
    if (!bytes.isEmpty() && !bytes.isDetached()) {
        bytes.clear();
        return;
    }
    if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void WipeKey(QString& text) {
    if (!text.isEmpty() && text.isDetached()) OPENSSL_cleanse(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

QByteArray CipherSettingsSql(const char* schema) {
    const QByteArray s = QByteArray("PRAGMA ") + schema + '.';
    return s + "cipher_compatibility = 3; " + s + "cipher_page_size = " + QByteArray::number(kCipherPageSize) + "; " + s +
           "kdf_iter = " + QByteArray::number(kCipherKdfRounds) + "; " + s + "cipher_use_hmac = ON;";
}

bool IsRawCipherKey(const QByteArray& key) {
    // As the library tells them: the length, the quotes and hex digits of either case.
    const qsizetype digits = key.size() - 3;
    if ((digits != 2 * kKeyBytes && digits != 2 * kKeyBytes + 32) || (key[0] != 'x' && key[0] != 'X') ||
        key[1] != '\'' || !key.endsWith('\''))
        return false;
    for (qsizetype i = 2; i < key.size() - 1; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
    return true;
}

bool LibraryTakesDerivedKey() {
    // The derivation above is that of the library's versions 3 and 4 (the
    // latter told cipher_compatibility = 3 at every open).
    static const bool known = [] {
        sqlite3* db = nullptr;
        QByteArray version;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                version = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return version.startsWith("3.") || version.startsWith("4.");
    }();
    return known;
}

QByteArray RawCipherKey(const QByteArray& passphrase, const QByteArray& salt) {
    QByteArray key = derive(passphrase, salt, kRounds);
    // Built in one buffer, so no copy of the key's text is left unwiped.
    QByteArray raw(2 + 2 * kKeyBytes + 1, '\0');
    static const char digits[] = "0123456789abcdef";
    raw[0] = 'x';
    raw[1] = '\'';
    for (int i = 0; i < kKeyBytes; ++i) {
        raw[2 + 2 * i] = digits[uchar(key[i]) >> 4];
        raw[3 + 2 * i] = digits[uchar(key[i]) & 15];
    }
    raw[raw.size() - 1] = '\'';
    WipeKey(key);
    return raw;
}

QByteArray KeyForFile(const QByteArray& key, const QByteArray& fileStart) {
    constexpr int kSalt = 16;
    if (key.isEmpty() || IsRawCipherKey(key) || fileStart.size() < kSalt || !LibraryTakesDerivedKey()) return key;
    return RawCipherKey(key, fileStart.left(kSalt));
}

namespace {

// The library's page layout: the page's own bytes (after the salt on page
// 1), then a 16-byte IV and a 20-byte code in 48 reserved bytes.
constexpr int kSaltBytes = 16;
constexpr int kIvBytes = 16;
constexpr int kReserved = 48;
constexpr int kContent = kCipherPageSize - kReserved;
constexpr int kCodeKeyRounds = 2;
constexpr unsigned char kCodeSaltMask = 0x3a;

bool allZero(const unsigned char* p, int n) {
    unsigned char any = 0;
    for (int i = 0; i < n; ++i) any |= p[i];
    return any == 0;
}

}  // namespace

struct PageCodes::Code {
    Hmac hmac;
    explicit Code(const QByteArray& codeKey) : hmac(codeKey) {}
};

PageCodes::PageCodes() = default;
PageCodes::~PageCodes() = default;

std::unique_ptr<const PageCodes> PageCodes::forFile(const QByteArray& key, const QByteArray& fileStart) {
    if (key.isEmpty() || fileStart.size() < kSaltBytes) return {};
    const QByteArray salt = fileStart.left(kSaltBytes);
    QByteArray bytes;
    if (!IsRawCipherKey(key)) {
        bytes = derive(key, salt, kRounds);
    } else {
        // Read in place: a copy of the hex text would be left unwiped.
        const auto nibble = [](char c) { return std::isdigit(uchar(c)) ? c - '0' : (std::tolower(uchar(c)) - 'a' + 10); };
        bytes.resize(kKeyBytes);
        for (int i = 0; i < kKeyBytes; ++i) bytes[i] = char(nibble(key[2 + 2 * i]) << 4 | nibble(key[3 + 2 * i]));
    }
    if (bytes.size() != kKeyBytes) return {};
    // The key of the page codes: derived from the key in two rounds over
    // the salt with each byte masked.
    QByteArray masked = salt;
    for (char& c : masked) c = char(c ^ kCodeSaltMask);
    QByteArray codeKey = derive(bytes, masked, kCodeKeyRounds);
    WipeKey(bytes);
    std::unique_ptr<PageCodes> codes(new PageCodes);
    codes->m_code = std::make_unique<Code>(codeKey);
    WipeKey(codeKey);
    return codes;
}

bool PageCodes::authentic(quint32 pgno, const unsigned char* stored) const {
    if (allZero(stored, kCipherPageSize)) return false;
    const int from = pgno == 1 ? kSaltBytes : 0;
    const unsigned char number[4] = {uchar(pgno), uchar(pgno >> 8), uchar(pgno >> 16), uchar(pgno >> 24)};
    unsigned char code[SHA_DIGEST_LENGTH];
    m_code->hmac.mac(stored + from, size_t(kContent + kIvBytes - from), code, number, sizeof number);
    const bool same = CRYPTO_memcmp(code, stored + kContent + kIvBytes, sizeof code) == 0;
    OPENSSL_cleanse(code, sizeof code);
    return same;
}
