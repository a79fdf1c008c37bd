#pragma once
#include <QByteArray>

// The key the encryption library derives from a passphrase for a file with
// the given 16-byte salt (the first bytes of every encrypted database file),
// in the library's raw-key form x'…'. Handing the library this form spares
// it its own derivation, which costs several times as much for the same
// bytes; the file stays one that the passphrase opens anywhere.
QByteArray RawCipherKey(const QByteArray& passphrase, const QByteArray& salt);
