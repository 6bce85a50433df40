/*
 * Provides two shared clocks: one that blocks the calling thread for each pause, and one whose
 * pauses return at once.
 */
#include "link/clock.h"

#include <chrono>
#include <thread>

namespace velx::device {

namespace {

class RealClock final : public Clock {
public:
    void sleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

class InstantClock final : public Clock {
public:
    void sleepMs(int) override {}
};

} // namespace

Clock& realClock()
{
    // Built on the first call; every caller then gets this same object.
    static RealClock clock;
    return clock;
}

Clock& instantClock()
{
    static InstantClock clock;
    return clock;
}

} // namespace velx::device
