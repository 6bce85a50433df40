#pragma once
// The cable driver interface: the handful of calls the program makes on the FTDI-based
// VEL-USB cable, shaped like the vendor's D2XX calls and returning D2XX-style status codes.
// Backends: the vendor library loaded at run time, libftdi1, and the simulated central unit.

#include "common/failure.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace velx::device {

using FtHandle = void*;
using FtStatus = std::uint32_t;

// Status codes as the vendor library numbers them.
enum : FtStatus {
    FT_OK = 0,
    FT_INVALID_HANDLE = 1,
    FT_DEVICE_NOT_FOUND = 2,
    FT_DEVICE_NOT_OPENED = 3,
    FT_IO_ERROR = 4,
    FT_INSUFFICIENT_RESOURCES = 5,
    FT_INVALID_PARAMETER = 6,
    FT_INVALID_BAUD_RATE = 7,
    FT_FAILED_TO_WRITE_DEVICE = 10,
    FT_NOT_SUPPORTED = 17,
    FT_OTHER_ERROR = 18,
};

// The description string programmed into the cable's chip; the only way the cable is found.
inline constexpr char kCableDescription[] = "ORBVEL";

// Why a cable that is there could not be opened, as far as the backend can tell.
enum class OpenRefusal {
    Unknown,
    NoPermission, // the user may not open the USB device (no udev rule)
    Busy,         // another program (or the kernel's serial driver) holds it
};

class Driver {
public:
    virtual ~Driver() = default;

    // Short name for messages and diagnostics ("d2xx", "libftdi", "simulator").
    virtual QString name() const = 0;

    virtual FtStatus openByDescription(const char* description, FtHandle* handle) = 0;
    virtual FtStatus close(FtHandle handle) = 0;
    // Returns after `length` bytes or after the read time-out, with what arrived by then.
    virtual FtStatus read(FtHandle handle, std::uint8_t* buffer, std::uint32_t length,
                          std::uint32_t* returned) = 0;
    virtual FtStatus write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t length,
                           std::uint32_t* written) = 0;
    virtual FtStatus setBaudRate(FtHandle handle, std::uint32_t baud) = 0;
    virtual FtStatus setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs) = 0;
    virtual FtStatus setRts(FtHandle handle) = 0;
    virtual FtStatus clrRts(FtHandle handle) = 0;
    // Drops received bytes that are waiting to be read (a late reply to an earlier try).
    virtual FtStatus purgeReceive(FtHandle handle) = 0;
    // How long the chip holds a short reply before handing it over (the vendor's
    // FT_SetLatencyTimer, 2..255 ms). A backend without it keeps the chip's own setting.
    virtual FtStatus setLatencyTimer(FtHandle, std::uint8_t) { return FT_NOT_SUPPORTED; }
    // The serial data format (the vendor's FT_SetDataCharacteristics): data bits 7 or 8,
    // stop bits 0 = one or 2 = two, parity 0 = none, 1 odd, 2 even, 3 mark, 4 space. The chip
    // keeps what the last program set; a backend without it has nothing to set.
    virtual FtStatus setDataCharacteristics(FtHandle, std::uint8_t /*bits*/, std::uint8_t /*stopBits*/,
                                            std::uint8_t /*parity*/)
    {
        return FT_NOT_SUPPORTED;
    }

    // After an open that failed with a status other than FT_DEVICE_NOT_FOUND (the cable is
    // there but would not open): why, when the backend knows.
    virtual OpenRefusal lastOpenRefusal() const { return OpenRefusal::Unknown; }

    // False when whatever is behind the cable answers at once, so that the program's pauses
    // between frames are not needed (the simulated unit in instant timing).
    virtual bool needsPauses() const { return true; }

    // Problems of the driver itself that no call's status carries (the simulated unit's state
    // file or log cannot be written). Called on the thread that made the driver call.
    std::function<void(const Failure&)> reportProblem;
};

} // namespace velx::device
