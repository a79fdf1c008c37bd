#pragma once
#include <QByteArray>
#include <QString>

// Writes 'bytes' as the whole file; a file that cannot be opened fails the test.
void writeFile(const QString& path, const QByteArray& bytes);
