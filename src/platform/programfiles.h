#pragma once
#include <QString>
#include <memory>

class QLockFile;

// Files and folders the program makes are its owner's alone (0600, folders
// 0700): the database holds the whole customer base under a key that ships
// with the program, so on a shared machine no other local user reads it.
namespace programfiles {

// Makes 'path' and any missing parents; the folders made here are 0700,
// folders that already exist keep their mode. False when it cannot.
bool makeFolder(const QString& path);

// Makes an existing file readable and writable by its owner only.
void makePrivate(const QString& file);

// Writes what the system still holds of 'file' to the disk; false when it
// cannot. A copy is flushed before it is renamed into place, else a power
// cut can leave the new name on a file whose bytes never reached the disk.
bool flushToDisk(const QString& file);

// Makes the renames done in 'folder' durable.
void syncFolder(const QString& folder);

// Reads 'length' bytes at 'offset' of the open file 'fd' into 'buffer',
// however many reads it takes; false when they are not all there.
bool readAt(int fd, char* buffer, qint64 length, qint64 offset);

// What the system error 'err' means to an operator, in a few Chinese words
// ("磁盘已满"); the system's own text goes to the standard error output.
QString systemError(int err);

}  // namespace programfiles

// One program per program folder: a lock file in the data folder, held for
// the whole run. A lock left behind by a program that has died is taken over;
// one held by a running program, however long it has run, is not.
class InstanceLock {
public:
    explicit InstanceLock(const QString& dataFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool tryLock();
    QString path() const { return m_path; }
    static QString fileName() { return QStringLiteral("qelvo.lock"); }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
