// A stand-in for the cable vendor's driver library, exporting the entry points the program
// resolves by name, with the simulated unit behind them. Loading it through the program's
// vendor-library backend checks that backend's loading, entry-point types and calls.
// VELX_FAKE_VENDOR_OPTIONS takes the cable's faults of core/link/cable_faults.h and the
// simulated unit's options, as the libusb stand-in does. VELX_FAKE_VENDOR_LOG names a file
// that gets a line for every open, close and setting of the chip, in the libusb stand-in's
// words ("open", "control latency 2", "control format 8N1", "control modem rts=1").

#include "ui_language/result_words.h"
#include "core/link/cable_faults.h"
#include "sim/simulated_unit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using velx::device::SimulatedCentralUnit;
using velx::device::SimulatorOptions;
using velx::Failure;
using velx::failureText;
using velx::kEnglish;

namespace {
velx::testing::CableFaults& faults()
{
    static velx::testing::CableFaults instance = velx::testing::CableFaults::parse(std::getenv("VELX_FAKE_VENDOR_OPTIONS"));
    return instance;
}
SimulatedCentralUnit& unit()
{
    static SimulatedCentralUnit instance = [] {
        Failure error;
        return SimulatedCentralUnit(SimulatorOptions::parse(faults().unitOptions, error).value_or(SimulatorOptions{}));
    }();
    static const bool leftHigh = [] {
        // The line as an earlier program left it: the vendor's open does not change it.
        void* handle = nullptr;
        if (faults().rtsLeftHigh && instance.openByDescription(velx::device::kCableDescription, &handle) == 0) {
            instance.setRts(handle);
            instance.close(handle);
        }
        return true;
    }();
    (void)leftHigh;
    return instance;
}
constexpr std::uint32_t kOpenByDescription = 2;
long bytesFromHost = 0;
void note(const std::string& line)
{
    static FILE* file = [] {
        const char* path = std::getenv("VELX_FAKE_VENDOR_LOG");
        return path ? std::fopen(path, "a") : nullptr;
    }();
    if (file) {
        std::fputs((line + '\n').c_str(), file);
        std::fflush(file);
    }
}
std::uint32_t noted(const std::string& line, std::uint32_t status)
{
    if (status == velx::device::FT_OK)
        note(line);
    return status;
}
bool unplugged() { return faults().unplugAfterBytes >= 0 && bytesFromHost > faults().unplugAfterBytes; }
// The late byte: armed once the host has sent enough, waiting from the read that took the
// next reply until a read or a purge of the receive buffer.
enum class Stray { NotYet, Armed, Waiting, Done };
Stray stray = Stray::NotYet;
} // namespace

extern "C" {
__attribute__((visibility("default"))) std::uint32_t FT_OpenEx(void* arg, std::uint32_t flags, void** handle)
{
    if (flags != kOpenByDescription)
        return velx::device::FT_INVALID_PARAMETER;
    if (unplugged())
        return velx::device::FT_DEVICE_NOT_FOUND;
    // The vendor's library says no more than this when the device is there but will not open.
    if (faults().accessDenied || faults().busy)
        return velx::device::FT_DEVICE_NOT_OPENED;
    return noted("open", unit().openByDescription(static_cast<const char*>(arg), handle));
}
__attribute__((visibility("default"))) std::uint32_t FT_Close(void* h) { return noted("close", unit().close(h)); }
__attribute__((visibility("default"))) std::uint32_t FT_Read(void* h, void* b, std::uint32_t n, std::uint32_t* r)
{
    if (unplugged()) {
        if (r)
            *r = 0;
        return velx::device::FT_IO_ERROR;
    }
    auto* bytes = static_cast<std::uint8_t*>(b);
    std::uint32_t first = 0; // the stray byte, when it waits, comes before what the unit sends next
    if (stray == Stray::Waiting && n > 0 && unit().setBaudRate(h, 9600) == velx::device::FT_OK) {
        bytes[first++] = velx::testing::kStrayByte;
        stray = Stray::Done;
    }
    std::uint32_t got = 0;
    const std::uint32_t status = first < n ? unit().read(h, bytes + first, n - first, &got) : velx::device::FT_OK;
    for (std::uint32_t i = 0; i < first + got; ++i)
        bytes[i] = faults().format.fromUnit(bytes[i]);
    if (r)
        *r = first + got;
    if (stray == Stray::Armed && got > 0) {
        stray = Stray::Waiting;
        note("stray 5a");
    }
    return status;
}
__attribute__((visibility("default"))) std::uint32_t FT_Write(void* h, void* b, std::uint32_t n, std::uint32_t* w)
{
    bytesFromHost += n;
    if (stray == Stray::NotYet && faults().lateByteAfterBytes >= 0 && bytesFromHost >= faults().lateByteAfterBytes)
        stray = Stray::Armed;
    if (unplugged()) {
        if (w)
            *w = 0;
        return velx::device::FT_IO_ERROR;
    }
    std::vector<std::uint8_t> line(static_cast<const std::uint8_t*>(b), static_cast<const std::uint8_t*>(b) + n);
    for (std::uint8_t& byte : line)
        byte = faults().format.toUnit(byte);
    return unit().write(h, line.data(), n, w);
}
__attribute__((visibility("default"))) std::uint32_t FT_SetDataCharacteristics(void* h, std::uint8_t bits,
                                                                               std::uint8_t stop, std::uint8_t parity)
{
    // The unit checks the handle (a baud-rate call changes nothing in it); the format is the chip's.
    const std::uint32_t status = unit().setBaudRate(h, 9600);
    if (status != velx::device::FT_OK)
        return status;
    if ((bits != 7 && bits != 8) || (stop != 0 && stop != 2) || parity > 4)
        return velx::device::FT_INVALID_PARAMETER;
    faults().format = {bits, parity, stop};
    note("control format " + faults().format.text().toStdString());
    return velx::device::FT_OK;
}
__attribute__((visibility("default"))) std::uint32_t FT_SetBaudRate(void* h, std::uint32_t baud)
{
    return noted("control baud " + std::to_string(baud), unit().setBaudRate(h, baud));
}
__attribute__((visibility("default"))) std::uint32_t FT_SetTimeouts(void* h, std::uint32_t r, std::uint32_t w)
{
    return unit().setTimeouts(h, r, w);
}
__attribute__((visibility("default"))) std::uint32_t FT_SetRts(void* h) { return noted("control modem rts=1", unit().setRts(h)); }
__attribute__((visibility("default"))) std::uint32_t FT_ClrRts(void* h) { return noted("control modem rts=0", unit().clrRts(h)); }
__attribute__((visibility("default"))) std::uint32_t FT_Purge(void* h, std::uint32_t mask)
{
    if (mask != 1)
        return velx::device::FT_INVALID_PARAMETER;
    const std::uint32_t status = unit().purgeReceive(h);
    if (status == velx::device::FT_OK && stray == Stray::Waiting)
        stray = Stray::Done; // dropped with the rest
    return status;
}
__attribute__((visibility("default"))) std::uint32_t FT_SetLatencyTimer(void* h, std::uint8_t ms)
{
    return noted("control latency " + std::to_string(ms), unit().setLatencyTimer(h, ms));
}
}
