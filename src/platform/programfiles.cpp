#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace programfiles {

bool makeFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    if (fi.exists()) return fi.isDir();
    const QString parent = fi.absolutePath();
    if (parent != fi.absoluteFilePath() && !makeFolder(parent)) return false;
    if (!QDir().mkdir(fi.absoluteFilePath())) return false;
    QFile::setPermissions(fi.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

void makePrivate(const QString& file) {
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace programfiles

InstanceLock::InstanceLock(const QString& dataFolder)
    : m_path(QDir(dataFolder).filePath(fileName())), m_lock(std::make_unique<QLockFile>(m_path)) {
    // By age alone a lock would count as stale after 30 seconds while its
    // program still runs; only a dead holder makes it stale.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock() {
    if (!m_lock->tryLock(0)) return false;
    programfiles::makePrivate(m_path);
    return true;
}
