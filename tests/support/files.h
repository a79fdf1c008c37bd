#pragma once
#include <QByteArray>
#include <QString>

// Writes 'bytes' as the whole file; a file that cannot be opened fails the test.
void writeFile(const QString& path, const QByteArray& bytes);

// Makes 'folder' refuse new files, even to root where the file system allows
// (the immutable attribute); false when this machine cannot, and the test
// then skips. makeWritable() undoes it.
bool makeUnwritable(const QString& folder);
void makeWritable(const QString& folder);
