#pragma once
#include <QString>

// Operator passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes,
// stored as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".

// Hashes with a fresh random 16-byte salt; throws DbError when the system
// cannot provide random bytes.
QString hashPassword(const QString& password);
// True only when 'stored' is a well-formed hash of 'password'; an empty or
// malformed stored value verifies nothing.
bool verifyPassword(const QString& password, const QString& stored);
