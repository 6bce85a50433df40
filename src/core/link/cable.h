#pragma once
// The program's one device handle: open by description, configure, exchange bytes, close.
// Every transaction opens and closes the cable; the handle is invalid outside of that, and
// no driver call is ever made on an invalid handle.

#include "link/clock.h"
#include "link/driver.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace velx::device {

class Cable {
public:
    explicit Cable(Driver& driver)
        : driver_(driver), clock_(driver.needsPauses() ? &realClock() : &instantClock()) {}
    ~Cable() { close(); }
    Cable(const Cable&) = delete;
    Cable& operator=(const Cable&) = delete;

    static constexpr std::uint32_t kBaudRate = 9600;
    static constexpr std::uint32_t kTimeoutMs = 500;
    static constexpr std::uint8_t kDataBits = 8;
    static constexpr std::uint8_t kOneStopBit = 0;
    static constexpr std::uint8_t kNoParity = 0;
    // The chip's latency timer: its own setting, and the one a transfer runs with. A short
    // reply (a block, an acknowledge) otherwise waits up to 16 ms in the chip.
    static constexpr std::uint8_t kDefaultLatencyMs = 16;
    static constexpr std::uint8_t kTransferLatencyMs = 2;

    // Opens the cable by its description; FT_OK means it is plugged in and now open. The RTS
    // level the cable holds is put on the line again: a chip may drop RTS when it is opened
    // (libftdi1 resets it), and the unit listens only at one level.
    FtStatus open();
    // 9600 baud, 8 data bits, no parity, one stop bit (the unit's format, whatever another
    // program left in the chip), 500 ms read and write time-outs. A failure is reported and
    // returned.
    FtStatus configure();
    // open() and, when that worked, configure(); a cable that cannot be configured is closed
    // again and counts as not opened.
    bool openAndConfigure();
    // Sets the chip's latency timer until the cable is closed; close() puts the chip's own
    // setting back. False when the driver cannot set it (the transfer then runs slower).
    bool setLatencyTimer(std::uint8_t ms);
    // Closes the handle if one is open; harmless when nothing is open.
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // After an open() that failed: true when the cable is there but would not open (no
    // permission, held by another program), false when there is no cable; and why.
    bool refusedLastOpen() const { return lastOpenStatus_ != FT_OK && lastOpenStatus_ != FT_DEVICE_NOT_FOUND; }
    OpenRefusal lastOpenRefusal() const { return lastRefusal_; }

    // True when the driver took every byte; a failure is reported.
    bool write(const QByteArray& bytes);
    // Up to `length` bytes: what arrived before the read time-out. Empty when not open.
    QByteArray read(int length, FtStatus* status = nullptr);
    // Drops bytes already waiting, so that a late reply cannot pass for the next one.
    void discardInput();

    Driver& driver() { return driver_; }

    // The RTS level put on the line after every open from now on (the level the version probe
    // found, or the one the user set); none until the line was first driven.
    void holdRts(bool high) { heldRts_ = high; }
    // Holds `high` and, when the cable is open, puts it on the line now. False when the
    // driver refused (reported).
    bool driveRts(bool high);
    std::optional<bool> heldRts() const { return heldRts_; }

    // Failed driver calls (worded "FT_Write - General IO Error..."), the first one of each
    // opening only: the protocol's retries would otherwise repeat the same failure many times.
    std::function<void(const Failure&)> reportError;

    // The clock the pauses between frames go through: a real one unless the driver says the
    // unit answers at once. Tests put a recording clock in its place.
    Clock& clock() { return *clock_; }
    void setClock(Clock& clock) { clock_ = &clock; }

private:
    FtStatus check(const char* operation, FtStatus status);

    Driver& driver_;
    Clock* clock_;
    FtHandle handle_ = nullptr;
    bool failureReported_ = false; // since the last open
    bool latencyChanged_ = false;  // since the last open
    std::optional<bool> heldRts_;
    FtStatus lastOpenStatus_ = FT_OK;
    OpenRefusal lastRefusal_ = OpenRefusal::Unknown;
};

} // namespace velx::device
