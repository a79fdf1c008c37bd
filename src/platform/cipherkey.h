#pragma once
#include <QByteArray>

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
