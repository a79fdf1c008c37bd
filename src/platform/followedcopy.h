#pragma once
#include <QString>
#include <functional>
#include <memory>

class CipherPages;

// A copy that a connection reads while it is being made. A connection
// opened on the copy through the file layer named kFollowedCopyVfs sees it
// at its final size from the start; a read of a part not yet copied copies
// that part first, on the reading thread. So a check of the copy can run on
// another thread while the copy is made, in whatever order it reads, and it
// reads the copy's own bytes. One copy is followed at a time, by one
// connection.
inline constexpr const char* kFollowedCopyVfs = "qelvo-followed-copy";

class FollowedCopy {
public:
    // Writes the copy's bytes [offset, offset + length) in place, from any
    // thread; false when it cannot.
    using CopyRange = std::function<bool(qint64 offset, qint64 length)>;

    // Follows a copy of 'size' bytes made by 'copy'.
    FollowedCopy(qint64 size, CopyRange copy);
    // Ends following (end()).
    ~FollowedCopy();
    FollowedCopy(const FollowedCopy&) = delete;
    FollowedCopy& operator=(const FollowedCopy&) = delete;

    // Copies every part not copied yet, in order, and waits for those that
    // a reader is copying; false when a part could not be copied.
    bool copyAll();
    // Ends following: readers then read the file as it stands.
    void end();

    // Shows the reader the copy's pages authenticated and decrypted by
    // 'pages' instead of as stored: it opens the copy without a key, and
    // read-only, so nothing of it is ever written in the clear. Meanwhile
    // 'helpers' threads read back every page of the copy at 'path' and
    // authenticate it; the reader authenticates a page itself if it reads
    // it first. Call before the reader opens the copy.
    void showDecrypted(const QString& path, std::shared_ptr<const CipherPages> pages, int helpers);
    // With showDecrypted, after end(): waits for the helpers; true when
    // every page of the copy was read back and is authentic.
    bool everyPageAuthentic();

    struct State;

private:
    std::shared_ptr<State> m_state;
};
