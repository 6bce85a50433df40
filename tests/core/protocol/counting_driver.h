/*
 * Wraps a Driver held by reference and bumps one of six public counters before handing each call
 * on, returning the inner driver's result unchanged. Baud rate, timeouts and both RTS changes all
 * share the other counter, while name and needsPauses are passed through without being counted.
 */
#pragma once
// Forwards every call to another driver and counts the calls, so tests can check how often
// the program reads or whether it touched a handle at all.

#include "link/driver.h"

namespace velx::device::testing {

class CountingDriver : public Driver {
public:
    explicit CountingDriver(Driver& inner) : inner_(inner) {}

    // Public so tests can read them directly; each starts at zero and only grows, by one per
    // forwarded call.
    int opens = 0, closes = 0, reads = 0, writes = 0, purges = 0, other = 0;
    // Sum of the six counters, so zero means no open, close, read, write, purge or setting call
    // reached the inner driver.
    int calls() const { return opens + closes + reads + writes + purges + other; }

    QString name() const override { return inner_.name(); }
    FtStatus openByDescription(const char* d, FtHandle* h) override { ++opens; return inner_.openByDescription(d, h); }
    FtStatus close(FtHandle h) override { ++closes; return inner_.close(h); }
    FtStatus read(FtHandle h, std::uint8_t* b, std::uint32_t n, std::uint32_t* r) override
    {
        ++reads;
        return inner_.read(h, b, n, r);
    }
    FtStatus write(FtHandle h, const std::uint8_t* b, std::uint32_t n, std::uint32_t* w) override
    {
        ++writes;
        return inner_.write(h, b, n, w);
    }
    FtStatus setBaudRate(FtHandle h, std::uint32_t b) override { ++other; return inner_.setBaudRate(h, b); }
    FtStatus setTimeouts(FtHandle h, std::uint32_t r, std::uint32_t w) override { ++other; return inner_.setTimeouts(h, r, w); }
    FtStatus setRts(FtHandle h) override { ++other; return inner_.setRts(h); }
    FtStatus clrRts(FtHandle h) override { ++other; return inner_.clrRts(h); }
    FtStatus purgeReceive(FtHandle h) override { ++purges; return inner_.purgeReceive(h); }
    bool needsPauses() const override { return inner_.needsPauses(); }

private:
    // Held by reference, so the inner driver must outlive this wrapper.
    Driver& inner_;
};

} // namespace velx::device::testing
