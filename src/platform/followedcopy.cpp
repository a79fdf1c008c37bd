#include "platform/followedcopy.h"

#include "platform/cipherkey.h"

#include <QFile>
#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

// The parts of the copy, shared by the copying thread and the reader.
struct FollowedCopy::State {
    static constexpr qint64 kPart = 256 * 1024;
    enum Part : unsigned char { Waiting, Copying, Copied };

    std::mutex mutex;
    std::condition_variable changed;
    qint64 size = 0;
    CopyRange copy;
    std::vector<Part> parts;
    bool failed = false;
    bool ended = false;

    // Makes sure part 'i' is copied: copies it here unless another thread
    // is at it, then waits for that one. False when copying failed.
    bool ensure(size_t i) {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (ended || failed) return !failed;
            if (parts[i] == Copied) return true;
            if (parts[i] == Waiting) break;
            changed.wait(lock);
        }
        parts[i] = Copying;
        lock.unlock();
        const qint64 offset = qint64(i) * kPart;
        const bool ok = copy(offset, qMin(kPart, size - offset));
        lock.lock();
        parts[i] = ok ? Copied : Waiting;
        if (!ok) failed = true;
        lock.unlock();
        changed.notify_all();
        return ok;
    }
    void ensureRange(qint64 offset, qint64 length) {
        if (length <= 0 || offset >= size) return;
        const qint64 last = qMin(size, offset + length) - 1;
        for (qint64 i = offset / kPart; i <= last / kPart; ++i)
            if (!ensure(size_t(i))) return;
    }

    // The decrypted view (showDecrypted): which pages are known authentic,
    // and whether one was found that is not.
    static constexpr qint64 kPage = CipherPages::kPageSize;
    std::shared_ptr<const CipherPages> pages;
    std::unique_ptr<std::atomic<bool>[]> authentic;
    qint64 pageCount = 0;
    std::atomic<bool> forged{false};
    std::atomic<size_t> nextPart{0};
    std::atomic<bool> unread{false};
    std::vector<std::thread> helpers;
    int readBack = -1;

    // Whether page 'index' (from 0), as 'stored' holds it, is authentic;
    // each page is worked out once.
    bool check(qint64 index, const unsigned char* stored) {
        if (authentic[size_t(index)].load(std::memory_order_acquire)) return true;
        if (!pages->authentic(quint32(index + 1), stored)) {
            forged = true;
            return false;
        }
        authentic[size_t(index)].store(true, std::memory_order_release);
        return true;
    }
    // A helper: reads back the parts in turn, each once the copy has it,
    // and authenticates their pages.
    void help() {
        std::vector<unsigned char> buffer(static_cast<size_t>(kPart));
        for (size_t i; (i = nextPart++) < parts.size() && !forged;) {
            if (!ensure(i)) return unread.store(true);
            const qint64 offset = qint64(i) * kPart, length = qMin(kPart, size - offset);
            qint64 got = 0;
            while (got < length) {
                const ssize_t n = ::pread(readBack, buffer.data() + got, size_t(length - got), offset + got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return unread.store(true);
                got += n;
            }
            // A last page cut short reads as the rest in zeros, as for the reader.
            std::memset(buffer.data() + length, 0, size_t(kPart - length));
            for (qint64 at = 0; at < length; at += kPage)
                if (!check((offset + at) / kPage, buffer.data() + at)) return;
        }
    }
    void joinHelpers() {
        for (std::thread& t : helpers)
            if (t.joinable()) t.join();
        helpers.clear();
        if (readBack >= 0) ::close(readBack);
        readBack = -1;
    }
};

namespace {

std::mutex followedMutex;
std::shared_ptr<FollowedCopy::State> followed;  // the copy being followed, if any

// The file of a connection opened here: our methods in front of the system's file.
struct File {
    sqlite3_file base;
    std::shared_ptr<FollowedCopy::State>* state;  // null for files that are not the copy
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(File) % 8 == 0);

File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return file(f)->real(); }
sqlite3_vfs* system() { return sqlite3_vfs_find(nullptr); }

FollowedCopy::State* viewOf(sqlite3_file* f) {
    FollowedCopy::State* s = file(f)->state ? file(f)->state->get() : nullptr;
    return s && s->pages ? s : nullptr;
}

// A read of the decrypted view: the pages it covers read as stored,
// authenticated and decrypted, and the part asked for given.
int readDecrypted(FollowedCopy::State& s, sqlite3_file* f, unsigned char* out, int amount, sqlite3_int64 offset) {
    constexpr qint64 kPage = FollowedCopy::State::kPage;
    thread_local std::vector<unsigned char> stored(kPage), plain(kPage);
    int result = SQLITE_OK;
    for (qint64 page = offset / kPage; page * kPage < offset + amount; ++page) {
        const int rc = real(f)->pMethods->xRead(real(f), stored.data(), int(kPage), page * kPage);
        // A short read leaves the rest in zeros, as a page never written.
        if (rc == SQLITE_IOERR_SHORT_READ) result = rc;
        else if (rc != SQLITE_OK) return rc;
        if (!s.check(page, stored.data())) return page == 0 ? SQLITE_NOTADB : SQLITE_CORRUPT;
        const qint64 from = qMax<qint64>(offset, page * kPage), to = qMin<qint64>(offset + amount, (page + 1) * kPage);
        // A whole page goes straight to the reader; a part of one (the
        // header) passes a buffer that is wiped right after.
        const bool whole = to - from == kPage;
        unsigned char* target = whole ? out + (from - offset) : plain.data();
        const bool decrypted = s.pages->decrypt(quint32(page + 1), stored.data(), target);
        if (!whole) {
            if (decrypted) std::memcpy(out + (from - offset), plain.data() + (from - page * kPage), size_t(to - from));
            OPENSSL_cleanse(plain.data(), plain.size());
        }
        if (!decrypted) return SQLITE_IOERR_READ;
    }
    return result;
}

int xClose(sqlite3_file* f) {
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    delete file(f)->state;
    file(f)->state = nullptr;
    f->pMethods = nullptr;
    return rc;
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    if (file(f)->state) (*file(f)->state)->ensureRange(offset, amount);
    if (FollowedCopy::State* view = viewOf(f))
        return readDecrypted(*view, f, static_cast<unsigned char*>(buf), amount, offset);
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
// The decrypted view is never written: that would put the clear text in the file.
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (viewOf(f)) return SQLITE_READONLY;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (viewOf(f)) return SQLITE_READONLY;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (file(f)->state) {
        FollowedCopy::State& s = **file(f)->state;
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.ended) {
            *size = s.size;
            return SQLITE_OK;
        }
    }
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1: no shared memory and no memory mapping, so every read passes xRead.
const sqlite3_io_methods kMethods = {1,         xClose, xRead,        xWrite,      xTruncate,
                                     xSync,     xFileSize, xLock,     xUnlock,     xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* ours = file(f);
    ours->base.pMethods = nullptr;
    ours->state = nullptr;
    // Only the checking connection opens files here: its database file is the copy.
    std::shared_ptr<FollowedCopy::State> state;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        std::lock_guard<std::mutex> lock(followedMutex);
        state = followed;
    }
    // The decrypted view is read-only all the way down.
    if (state && state->pages)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = system()->xOpen(system(), name, ours->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    if (state) ours->state = new std::shared_ptr<FollowedCopy::State>(std::move(state));
    ours->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int xDelete(sqlite3_vfs*, const char* name, int syncDir) { return system()->xDelete(system(), name, syncDir); }
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return system()->xAccess(system(), name, flags, out); }
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return system()->xFullPathname(system(), name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) { return system()->xDlOpen(system(), name); }
void xDlError(sqlite3_vfs*, int n, char* out) { system()->xDlError(system(), n, out); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return system()->xDlSym(system(), h, sym); }
void xDlClose(sqlite3_vfs*, void* h) { system()->xDlClose(system(), h); }
int xRandomness(sqlite3_vfs*, int n, char* out) { return system()->xRandomness(system(), n, out); }
int xSleep(sqlite3_vfs*, int us) { return system()->xSleep(system(), us); }
int xCurrentTime(sqlite3_vfs*, double* out) { return system()->xCurrentTime(system(), out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return system()->xGetLastError(system(), n, out); }

void registerVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        static sqlite3_vfs vfs;
        std::memset(&vfs, 0, sizeof vfs);
        vfs.iVersion = 1;
        vfs.szOsFile = int(sizeof(File)) + system()->szOsFile;
        vfs.mxPathname = system()->mxPathname;
        vfs.zName = kFollowedCopyVfs;
        vfs.xOpen = xOpen;
        vfs.xDelete = xDelete;
        vfs.xAccess = xAccess;
        vfs.xFullPathname = xFullPathname;
        vfs.xDlOpen = xDlOpen;
        vfs.xDlError = xDlError;
        vfs.xDlSym = xDlSym;
        vfs.xDlClose = xDlClose;
        vfs.xRandomness = xRandomness;
        vfs.xSleep = xSleep;
        vfs.xCurrentTime = xCurrentTime;
        vfs.xGetLastError = xGetLastError;
        sqlite3_vfs_register(&vfs, 0);
    });
}

}  // namespace

FollowedCopy::FollowedCopy(qint64 size, CopyRange copy) : m_state(std::make_shared<State>()) {
    registerVfs();
    m_state->size = qMax<qint64>(size, 0);
    m_state->copy = std::move(copy);
    m_state->parts.assign(size_t((m_state->size + State::kPart - 1) / State::kPart), State::Waiting);
    std::lock_guard<std::mutex> lock(followedMutex);
    followed = m_state;
}

FollowedCopy::~FollowedCopy() {
    end();
    m_state->joinHelpers();
    std::lock_guard<std::mutex> lock(followedMutex);
    if (followed == m_state) followed.reset();
}

void FollowedCopy::showDecrypted(const QString& path, std::shared_ptr<const CipherPages> pages, int helpers) {
    State& s = *m_state;
    s.pageCount = (s.size + State::kPage - 1) / State::kPage;
    s.authentic = std::make_unique<std::atomic<bool>[]>(size_t(s.pageCount));
    s.readBack = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (s.readBack < 0) s.unread = true;
    s.pages = std::move(pages);
    if (s.readBack >= 0)
        for (int i = 0; i < qMax(helpers, 1); ++i) s.helpers.emplace_back([&s] { s.help(); });
}

bool FollowedCopy::everyPageAuthentic() {
    State& s = *m_state;
    s.joinHelpers();
    if (!s.pages || s.forged || s.unread) return false;
    for (qint64 i = 0; i < s.pageCount; ++i)
        if (!s.authentic[size_t(i)]) return false;
    return true;
}

bool FollowedCopy::copyAll() {
    for (size_t i = 0; i < m_state->parts.size(); ++i)
        if (!m_state->ensure(i)) return false;
    return true;
}

void FollowedCopy::end() {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->ended = true;
    }
    m_state->changed.notify_all();
}
