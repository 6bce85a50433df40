// A stand-in for the cable vendor's driver library, exporting the entry points the program
// resolves by name, with the simulated unit behind them. Loading it through the program's
// vendor-library backend checks that backend's loading, entry-point types and calls.

#include "sim/simulated_unit.h"

#include <cstdint>
#include <cstdlib>

using velx::device::SimulatedCentralUnit;
using velx::device::SimulatorOptions;

namespace {
SimulatedCentralUnit& unit()
{
    static SimulatedCentralUnit instance = [] {
        const char* text = std::getenv("VELX_FAKE_VENDOR_OPTIONS");
        QString error;
        return SimulatedCentralUnit(SimulatorOptions::parse(QString::fromLatin1(text ? text : ""), &error)
                                        .value_or(SimulatorOptions{}));
    }();
    return instance;
}
constexpr std::uint32_t kOpenByDescription = 2;
} // namespace

extern "C" {
__attribute__((visibility("default"))) std::uint32_t FT_OpenEx(void* arg, std::uint32_t flags, void** handle)
{
    if (flags != kOpenByDescription)
        return velx::device::FT_INVALID_PARAMETER;
    return unit().openByDescription(static_cast<const char*>(arg), handle);
}
__attribute__((visibility("default"))) std::uint32_t FT_Close(void* h) { return unit().close(h); }
__attribute__((visibility("default"))) std::uint32_t FT_Read(void* h, void* b, std::uint32_t n, std::uint32_t* r)
{
    return unit().read(h, static_cast<std::uint8_t*>(b), n, r);
}
__attribute__((visibility("default"))) std::uint32_t FT_Write(void* h, void* b, std::uint32_t n, std::uint32_t* w)
{
    return unit().write(h, static_cast<const std::uint8_t*>(b), n, w);
}
__attribute__((visibility("default"))) std::uint32_t FT_SetBaudRate(void* h, std::uint32_t baud) { return unit().setBaudRate(h, baud); }
__attribute__((visibility("default"))) std::uint32_t FT_SetTimeouts(void* h, std::uint32_t r, std::uint32_t w)
{
    return unit().setTimeouts(h, r, w);
}
__attribute__((visibility("default"))) std::uint32_t FT_SetRts(void* h) { return unit().setRts(h); }
__attribute__((visibility("default"))) std::uint32_t FT_ClrRts(void* h) { return unit().clrRts(h); }
__attribute__((visibility("default"))) std::uint32_t FT_Purge(void* h, std::uint32_t mask)
{
    return mask == 1 ? unit().purgeReceive(h) : velx::device::FT_INVALID_PARAMETER;
}
__attribute__((visibility("default"))) std::uint32_t FT_SetLatencyTimer(void* h, std::uint8_t ms)
{
    return unit().setLatencyTimer(h, ms);
}
}
