#include "platform/cipherkey.h"

// The block function of SHA-1 alone: the library's generic message
// authentication sets up and tears down a context in every one of the
// derivation's tens of thousands of rounds.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <thread>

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
    void mac(const unsigned char* data, size_t n, unsigned char* out) const {
        SHA_CTX c = inner;
        SHA1_Update(&c, data, n);
        SHA1_Final(out, &c);
        c = outer;
        SHA1_Update(&c, out, SHA_DIGEST_LENGTH);
        SHA1_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }
};

// Block 'index' (from 1) of the derived key.
void deriveBlock(const Hmac& hmac, const QByteArray& salt, quint32 index, unsigned char* out) {
    QByteArray first = salt;
    const char be[4] = {char(index >> 24), char(index >> 16), char(index >> 8), char(index)};
    first.append(be, 4);
    unsigned char u[SHA_DIGEST_LENGTH];
    hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u);
    std::memcpy(out, u, SHA_DIGEST_LENGTH);
    for (int r = 1; r < kRounds; ++r) {
        hmac.mac(u, SHA_DIGEST_LENGTH, u);
        for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) out[i] ^= u[i];
    }
    OPENSSL_cleanse(u, sizeof u);
}

}  // namespace

QByteArray RawCipherKey(const QByteArray& passphrase, const QByteArray& salt) {
    const Hmac hmac(passphrase);
    // Two blocks make the 32 bytes; they do not depend on each other.
    unsigned char blocks[2][SHA_DIGEST_LENGTH];
    std::thread second([&] { deriveBlock(hmac, salt, 2, blocks[1]); });
    deriveBlock(hmac, salt, 1, blocks[0]);
    second.join();
    const QByteArray key(reinterpret_cast<const char*>(blocks), kKeyBytes);
    OPENSSL_cleanse(blocks, sizeof blocks);
    QByteArray raw = "x'" + key.toHex() + "'";
    return raw;
}

QByteArray KeyForFile(const QByteArray& key, const QByteArray& fileStart) {
    constexpr int kSalt = 16;
    if (key.isEmpty() || key.startsWith("x'") || fileStart.size() < kSalt) return key;
    return RawCipherKey(key, fileStart.left(kSalt));
}
