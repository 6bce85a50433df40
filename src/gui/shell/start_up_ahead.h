#pragma once
// Work the window needs before its first text, started on a thread of its own from the
// program's first line: reading the system's font configuration (fontconfig's files and
// caches, the largest single step before any text can be measured) and the interface string
// table. It runs while the application connects to the display; the window waits for it before
// it is made. What the window then finds is the same: each is read once either way, only
// earlier.

#include <thread>

namespace velx {

class StartUpAhead {
public:
    StartUpAhead();
    ~StartUpAhead();
    StartUpAhead(const StartUpAhead&) = delete;
    StartUpAhead& operator=(const StartUpAhead&) = delete;

    // Returns once both are read.
    void wait();

private:
    std::thread thread_;
};

} // namespace velx
