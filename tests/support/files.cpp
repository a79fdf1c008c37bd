/*
 * Writes test files and switches a folder's write permission off and on, finding out whether a
 * folder refuses files by trying to create one.
 */
#include "support/files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failing QVERIFY returns from this function only; the calling test is marked failed but
    // runs on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

namespace {
bool acceptsNewFiles(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe-XXXXXX")));
    return probe.open();
}
}  // namespace

bool makeUnwritable(const QString& folder) {
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!acceptsNewFiles(folder)) return true;
    // Root passes the mode bits by.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    if (!acceptsNewFiles(folder)) return true;
    makeWritable(folder);
    return false;
}

void makeWritable(const QString& folder) {
    // The immutable attribute must go first, as the mode bits cannot be changed while it is set.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
