/*
 * Loads the vendor's D2XX library at run time, resolves its entry points into a table held by the
 * driver, and forwards each Driver call to the matching pointer. load() fails when the library
 * will not load or any of eight required entry points is missing. Purge, latency timer and data
 * characteristics are optional, and their wrappers return FT_NOT_SUPPORTED when absent. The
 * QLibrary is moved into the driver only after resolution succeeds, so a returned driver always
 * holds the library its pointers came from.
 */
#include "link/d2xx_driver.h"

namespace velx::device {

// The library's calling convention and types, written from its published interface:
// DWORD and ULONG are 32-bit unsigned, FT_STATUS is a ULONG, FT_HANDLE a pointer.
#if defined(_WIN32) && !defined(_WIN64)
#define VELX_D2XX_CALL __stdcall
#else
#define VELX_D2XX_CALL
#endif

namespace {
using Dword = std::uint32_t;
using Ulong = std::uint32_t;
using FtStatusRaw = Ulong;

using OpenExFn = FtStatusRaw(VELX_D2XX_CALL*)(void* arg, Dword flags, FtHandle* handle);
using CloseFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle);
using ReadFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle, void* buffer, Dword length, Dword* returned);
using WriteFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle, void* buffer, Dword length, Dword* written);
using SetBaudRateFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle, Ulong baud);
using SetTimeoutsFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle, Ulong readMs, Ulong writeMs);
using LineFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle);
using PurgeFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle, Ulong mask);
using SetLatencyTimerFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle, std::uint8_t ms);
using SetDataCharacteristicsFn = FtStatusRaw(VELX_D2XX_CALL*)(FtHandle handle, std::uint8_t bits,
                                                              std::uint8_t stopBits, std::uint8_t parity);

// The FT_OpenEx flag that makes its first argument a description string rather than a serial
// number or index.
constexpr Dword kOpenByDescription = 2;
// Purge mask for the receive buffer alone, so bytes waiting to be sent are left untouched.
constexpr Ulong kPurgeReceive = 1;
} // namespace

// All null until load() fills them; a driver is returned only when the first eight are non-null.
struct D2xxDriver::EntryPoints {
    OpenExFn openEx = nullptr;
    CloseFn close = nullptr;
    ReadFn read = nullptr;
    WriteFn write = nullptr;
    SetBaudRateFn setBaudRate = nullptr;
    SetTimeoutsFn setTimeouts = nullptr;
    LineFn setRts = nullptr;
    LineFn clrRts = nullptr;
    PurgeFn purge = nullptr; // optional
    SetLatencyTimerFn setLatencyTimer = nullptr; // optional
    SetDataCharacteristicsFn setDataCharacteristics = nullptr; // optional
};

QString D2xxDriver::libraryFileName()
{
#if defined(_WIN32)
    return QStringLiteral("FTD2XX.dll");
#elif defined(__APPLE__)
    return QStringLiteral("libftd2xx.dylib");
#else
    return QStringLiteral("libftd2xx.so");
#endif
}

// Private, so only load() creates a driver: api_ always exists, but its pointers are filled only
// there.
D2xxDriver::D2xxDriver() : api_(std::make_unique<EntryPoints>()) {}
D2xxDriver::~D2xxDriver() = default; // the library stays loaded until the process ends

std::unique_ptr<D2xxDriver> D2xxDriver::load(Failure& failure, const QString& libraryName)
{
    // Held on the heap so it can be handed to the driver once every required symbol resolves; on
    // any failure it is destroyed when load() returns.
    auto library = std::make_unique<QLibrary>(libraryName);
    if (!library->load()) {
        failure = failureOf(FailureKind::LibraryNotLoaded, libraryName, library->errorString());
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor, hence the plain new.
    std::unique_ptr<D2xxDriver> driver(new D2xxDriver);
    auto& api = *driver->api_;
    // QLibrary::resolve gives null for a symbol the library lacks, which the check below catches.
    const auto resolve = [&](const char* name) { return library->resolve(name); };
    api.openEx = reinterpret_cast<OpenExFn>(resolve("FT_OpenEx"));
    api.close = reinterpret_cast<CloseFn>(resolve("FT_Close"));
    api.read = reinterpret_cast<ReadFn>(resolve("FT_Read"));
    api.write = reinterpret_cast<WriteFn>(resolve("FT_Write"));
    api.setBaudRate = reinterpret_cast<SetBaudRateFn>(resolve("FT_SetBaudRate"));
    api.setTimeouts = reinterpret_cast<SetTimeoutsFn>(resolve("FT_SetTimeouts"));
    api.setRts = reinterpret_cast<LineFn>(resolve("FT_SetRts"));
    api.clrRts = reinterpret_cast<LineFn>(resolve("FT_ClrRts"));
    api.purge = reinterpret_cast<PurgeFn>(resolve("FT_Purge"));
    api.setLatencyTimer = reinterpret_cast<SetLatencyTimerFn>(resolve("FT_SetLatencyTimer"));
    api.setDataCharacteristics = reinterpret_cast<SetDataCharacteristicsFn>(resolve("FT_SetDataCharacteristics"));
    // The three optional pointers are not checked here; they may stay null.
    if (!api.openEx || !api.close || !api.read || !api.write || !api.setBaudRate || !api.setTimeouts
        || !api.setRts || !api.clrRts) {
        failure = failureOf(FailureKind::LibraryIncomplete, libraryName);
        return nullptr;
    }
    // Moved last, so a failed load leaves no library held by a driver.
    driver->library_ = std::move(library);
    return driver;
}

FtStatus D2xxDriver::openByDescription(const char* description, FtHandle* handle)
{
    // The library's signature takes a non-const void pointer, hence the const_cast.
    return api_->openEx(const_cast<char*>(description), kOpenByDescription, handle);
}

FtStatus D2xxDriver::close(FtHandle handle)
{
    return api_->close(handle);
}

FtStatus D2xxDriver::read(FtHandle handle, std::uint8_t* buffer, std::uint32_t length, std::uint32_t* returned)
{
    return api_->read(handle, buffer, length, returned);
}

FtStatus D2xxDriver::write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t length,
                           std::uint32_t* written)
{
    // Same reason as in openByDescription: the library's write takes a non-const buffer pointer.
    return api_->write(handle, const_cast<std::uint8_t*>(buffer), length, written);
}

FtStatus D2xxDriver::setBaudRate(FtHandle handle, std::uint32_t baud)
{
    return api_->setBaudRate(handle, baud);
}

FtStatus D2xxDriver::setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs)
{
    return api_->setTimeouts(handle, readMs, writeMs);
}

FtStatus D2xxDriver::setRts(FtHandle handle)
{
    return api_->setRts(handle);
}

FtStatus D2xxDriver::clrRts(FtHandle handle)
{
    return api_->clrRts(handle);
}

FtStatus D2xxDriver::purgeReceive(FtHandle handle)
{
    // An older or reduced library without FT_Purge still loads; callers get FT_NOT_SUPPORTED
    // instead of a call through a null pointer.
    return api_->purge ? api_->purge(handle, kPurgeReceive) : FT_NOT_SUPPORTED;
}

FtStatus D2xxDriver::setLatencyTimer(FtHandle handle, std::uint8_t ms)
{
    // Optional like purge: without FT_SetLatencyTimer the chip keeps its current setting.
    return api_->setLatencyTimer ? api_->setLatencyTimer(handle, ms) : FT_NOT_SUPPORTED;
}

FtStatus D2xxDriver::setDataCharacteristics(FtHandle handle, std::uint8_t bits, std::uint8_t stopBits,
                                             std::uint8_t parity)
{
    // Optional like purge: without this entry point the chip keeps the data format it last had.
    return api_->setDataCharacteristics ? api_->setDataCharacteristics(handle, bits, stopBits, parity)
                                        : FT_NOT_SUPPORTED;
}

} // namespace velx::device
