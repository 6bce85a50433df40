#pragma once
// Reading the system's font configuration (fontconfig's files and caches) is the largest single
// step before the window can show its first text. It is started on a thread of its own from the
// program's first line and runs while the application connects to the display and the window's
// objects are made; the window waits for it before its first text is measured. The fonts the
// window then finds are the same: the configuration is read once either way, only earlier.

#include <thread>

namespace velx {

class FontSetupAhead {
public:
    FontSetupAhead();
    ~FontSetupAhead();
    FontSetupAhead(const FontSetupAhead&) = delete;
    FontSetupAhead& operator=(const FontSetupAhead&) = delete;

    // Returns once the configuration is read (at once when there was nothing to start).
    void wait();

    // Whether a read was started (false without fontconfig in the process).
    bool started() const { return started_; }

private:
    std::thread thread_;
    bool started_ = false;
};

} // namespace velx
