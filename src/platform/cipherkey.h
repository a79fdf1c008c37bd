#pragma once
#include <QByteArray>
#include <memory>

// The key the encryption library derives from a passphrase for a file with
// the given 16-byte salt (the first bytes of every encrypted database file),
// in the library's raw-key form x'…'. Handing the library this form spares
// it its own derivation, which costs several times as much for the same
// bytes; the file stays one that the passphrase opens anywhere.
QByteArray RawCipherKey(const QByteArray& passphrase, const QByteArray& salt);

// The key to hand the library for a file that starts with 'fileStart': the
// raw key from its salt when 'key' is a passphrase and the salt is there,
// else 'key' as it is (empty, already raw, or no salt to derive from).
QByteArray KeyForFile(const QByteArray& key, const QByteArray& fileStart);

// The pages of an encrypted database file of ours (4096-byte pages, the
// library's default cipher and page codes), authenticated and decrypted
// exactly as the library does it, on any number of threads at once: the
// library does the same work for one connection on one thread, with a
// costly set-up per page.
class CipherPages {
public:
    static constexpr int kPageSize = 4096;

    // For the file that starts with 'fileStart', opened with 'key' (a
    // passphrase or a raw key x'…' of 32 bytes); null when there is no salt
    // or the key has another form.
    static std::shared_ptr<const CipherPages> forFile(const QByteArray& key, const QByteArray& fileStart);
    ~CipherPages();
    CipherPages(const CipherPages&) = delete;
    CipherPages& operator=(const CipherPages&) = delete;

    // Whether 'stored' (kPageSize bytes) is what the key wrote as page
    // 'pgno' (from 1). A page of zeros passes, as with the library: it is
    // one not written yet.
    bool authentic(quint32 pgno, const unsigned char* stored) const;
    // Decrypts page 'pgno' into 'plain' (kPageSize bytes) as the library
    // shows it to the database engine; false when the cipher fails.
    bool decrypt(quint32 pgno, const unsigned char* stored, unsigned char* plain) const;

private:
    CipherPages(const QByteArray& key, const QByteArray& salt);
    struct Keys;
    std::unique_ptr<Keys> m_keys;
};
