#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// The settings our files are made with, stated to the library at every
// open rather than left to its defaults (which differ between its versions):
// 4096-byte pages, PBKDF2-HMAC-SHA1 with 64,000 rounds, a code on every page.
inline constexpr int kCipherPageSize = 4096;
inline constexpr int kCipherKdfRounds = 64000;
// The statements that state them for the database 'schema' ("main" or an
// attached one), the compatibility first: it resets the others.
QByteArray CipherSettingsSql(const char* schema = "main");

// Whether the library takes 'key' as a raw key rather than a passphrase:
// x'…' or X'…' around 64 hex digits (the key) or 96 (the key and the salt).
bool IsRawCipherKey(const QByteArray& key);

// Whether the library is one whose own derivation RawCipherKey repeats (its
// PRAGMA cipher_version is one of those the program was built for); read
// once. With another, the library is handed the passphrase and derives.
bool LibraryTakesDerivedKey();

// The key the encryption library derives from a passphrase for a file with
// the given 16-byte salt (the first bytes of every encrypted database file),
// in the library's raw-key form x'…'. Handing the library this form spares
// it its own derivation, which costs several times as much for the same
// bytes; the file stays one that the passphrase opens anywhere.
QByteArray RawCipherKey(const QByteArray& passphrase, const QByteArray& salt);

// The key to hand the library for a file that starts with 'fileStart': the
// raw key from its salt when 'key' is a passphrase, the salt is there and
// the library derives as RawCipherKey does; else 'key' as it is.
QByteArray KeyForFile(const QByteArray& key, const QByteArray& fileStart);

// Overwrites a buffer that held key material, and empties it. A buffer
// shared with another holder is left to that one.
void WipeKey(QByteArray& bytes);
void WipeKey(QString& text);

// The page codes of an encrypted database file of ours (kCipherPageSize-byte
// pages, the library's page code): a check beside the library's own, which
// reads only the pages a query reaches. It decrypts nothing.
class PageCodes {
public:
    // For the file that starts with 'fileStart', opened with 'key' (a
    // passphrase or a raw key); null when there is no salt.
    static std::unique_ptr<const PageCodes> forFile(const QByteArray& key, const QByteArray& fileStart);
    ~PageCodes();
    PageCodes(const PageCodes&) = delete;
    PageCodes& operator=(const PageCodes&) = delete;

    // Whether 'stored' (kCipherPageSize bytes) is what the key wrote as page
    // 'pgno' (from 1). A page of zeros is refused: inside a file the library
    // passes it as one never written, and a page of data would be lost.
    bool authentic(quint32 pgno, const unsigned char* stored) const;

private:
    PageCodes();
    struct Code;
    std::unique_ptr<Code> m_code;
};
