#pragma once
// The clock the program's pauses go through while it talks to the central unit (the pauses
// themselves are named in protocol/pacing.h). A real unit needs them; a simulated unit in
// instant timing needs none, and tests record them on a clock of their own.

namespace velx::device {

class Clock {
public:
    virtual ~Clock() = default;
    virtual void sleepMs(int ms) = 0;
};

// Sleeps the calling thread.
Clock& realClock();
// Returns at once: for a unit that answers without delay.
Clock& instantClock();

} // namespace velx::device
