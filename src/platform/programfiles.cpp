/*
 * Creates owner-only folders, flushes files and folders to disk, reads at given offsets and turns
 * errno values into short operator messages. The functions keep no state between calls.
 * InstanceLock builds on them: tryLock() creates the lock file in the data folder, which must
 * exist by then, and narrows its mode with makePrivate().
 */
#include "platform/programfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace programfiles {

bool makeFolder(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo fi(path);
    if (fi.exists()) return fi.isDir();
    const QString parent = fi.absolutePath();
    // Parents come first: for /a/b/c with only /a present, the calls climb to /a, then make b and
    // c on the way back. The root is its own parent, which ends the climb.
    if (parent != fi.absoluteFilePath() && !makeFolder(parent)) return false;
    if (!QDir().mkdir(fi.absoluteFilePath())) return false;
    QFile::setPermissions(fi.absoluteFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

void makePrivate(const QString& file) {
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

namespace {

bool syncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool flushToDisk(const QString& file) { return syncPath(file, O_RDONLY); }

void syncFolder(const QString& folder) { syncPath(folder, O_RDONLY | O_DIRECTORY); }

bool readAt(int fd, char* buffer, qint64 length, qint64 offset) {
    while (length > 0) {
        const ssize_t got = ::pread(fd, buffer, size_t(length), offset);
        // A signal can interrupt the read before any byte arrives; nothing has advanced, so the
        // same read is repeated.
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ends before the requested range does.
        if (got <= 0) return false;
        buffer += got;
        length -= got;
        offset += got;
    }
    return true;
}

QString systemError(int err) {
    qWarning().noquote() << QString::fromLocal8Bit(std::strerror(err)) << QStringLiteral("(errno %1)").arg(err);
    switch (err) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘已满");
    case EACCES:
    case EPERM: return QStringLiteral("没有读写权限");
    case EROFS: return QStringLiteral("磁盘是只读的");
    case ENOENT: return QStringLiteral("文件或文件夹不存在");
    case EIO: return QStringLiteral("磁盘读写出错");
    case ENOMEM: return QStringLiteral("内存不足");
    default: return QStringLiteral("系统错误 %1").arg(err);
    }
}

}  // namespace programfiles

InstanceLock::InstanceLock(const QString& dataFolder)
    : m_path(QDir(dataFolder).filePath(fileName())), m_lock(std::make_unique<QLockFile>(m_path)) {
    // By age alone a lock would count as stale after 30 seconds while its
    // program still runs; only a dead holder makes it stale.
    m_lock->setStaleLockTime(0);
}

// Defined here because QLockFile is only forward-declared in the header; destroying it releases a
// held lock.
InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock() {
    // A timeout of 0 makes one attempt without waiting.
    if (!m_lock->tryLock(0)) return false;
    programfiles::makePrivate(m_path);
    return true;
}
