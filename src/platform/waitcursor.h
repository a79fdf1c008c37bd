#pragma once

// The hourglass while a handler works: shown for the guard's lifetime, so an
// error thrown on the way never leaves it on.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
