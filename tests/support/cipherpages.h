#pragma once
#include <QByteArray>

// The pages of a database file as the library encrypts them, for tests that
// read or forge a page the way an attacker who knows the password could:
// 4096-byte pages, AES-256-CBC under the key derived from the passphrase,
// an IV and an HMAC-SHA1 code in the 48 reserved bytes of each page.
class TestPages {
public:
    TestPages(const QByteArray& passphrase, const QByteArray& fileBytes);

    // Page 'pgno' (from 1) of 'file' decrypted (page 1 with the format's
    // name where the salt is stored).
    QByteArray decrypt(const QByteArray& file, quint32 pgno) const;
    // Puts 'plain' (a whole page as decrypt gives it) into 'file' as page
    // 'pgno', encrypted and with its code, as the library would have written it.
    void encrypt(QByteArray& file, quint32 pgno, const QByteArray& plain) const;

private:
    QByteArray m_key, m_codeKey;
};
