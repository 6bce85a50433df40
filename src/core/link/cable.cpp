/*
 * Wraps one driver handle with open, configure, byte exchange and close, and keeps per-opening
 * state: whether a failure was already reported and whether the latency timer was changed. open()
 * resets both, configure() sets the line format and time-outs, and close() restores the latency
 * timer before it releases the handle. Each call that needs the handle returns early when none is
 * open. The held RTS level survives closing and is put back on the line by each successful open().
 */
#include "link/cable.h"

#include "link/rts_module.h"

namespace velx::device {

FtStatus Cable::open()
{
    // Closing first restores the latency timer of any handle still open and drops that handle, so
    // a failed open leaves none.
    close();
    FtHandle handle = nullptr;
    const FtStatus status = driver_.openByDescription(kCableDescription, &handle);
    // A reported success without a handle counts as FT_INVALID_HANDLE, so refusedLastOpen() treats
    // it as a refusal.
    lastOpenStatus_ = status == FT_OK && handle == nullptr ? FT_INVALID_HANDLE : status;
    lastRefusal_ = lastOpenStatus_ == FT_OK || lastOpenStatus_ == FT_DEVICE_NOT_FOUND ? OpenRefusal::Unknown
                                                                                       : driver_.lastOpenRefusal();
    if (status == FT_OK && handle != nullptr) {
        handle_ = handle;
        failureReported_ = false;
        latencyChanged_ = false;
        if (heldRts_)
            driveRts(*heldRts_);
    }
    return handle_ ? FT_OK : (status == FT_OK ? FT_INVALID_HANDLE : status);
}

FtStatus Cable::check(const char* operation, FtStatus status)
{
    // Only the first failure since open() is reported, and only when reportError is set; the
    // status is returned either way.
    if (status != FT_OK && !failureReported_ && reportError) {
        failureReported_ = true;
        reportError(driverCallFailure(operation, status));
    }
    return status;
}

FtStatus Cable::configure()
{
    if (!handle_)
        return FT_INVALID_HANDLE;
    FtStatus status = check("FT_SetBaudRate", driver_.setBaudRate(handle_, kBaudRate));
    if (status != FT_OK)
        return status;
    status = driver_.setDataCharacteristics(handle_, kDataBits, kOneStopBit, kNoParity);
    // A driver that cannot set data characteristics is tolerated: FT_NOT_SUPPORTED skips the
    // report and goes on to the time-outs.
    if (status != FT_NOT_SUPPORTED && check("FT_SetDataCharacteristics", status) != FT_OK)
        return status;
    return check("FT_SetTimeouts", driver_.setTimeouts(handle_, kTimeoutMs, kTimeoutMs));
}

bool Cable::openAndConfigure()
{
    if (open() != FT_OK)
        return false;
    // At an unknown speed or without time-outs nothing the unit says could be trusted.
    if (configure() != FT_OK) {
        close();
        return false;
    }
    return true;
}

bool Cable::setLatencyTimer(std::uint8_t ms)
{
    if (!handle_)
        return false;
    const bool set = driver_.setLatencyTimer(handle_, ms) == FT_OK;
    // Stays set until close(): any successful setting other than 16 ms makes close() put 16 back.
    latencyChanged_ = latencyChanged_ || (set && ms != kDefaultLatencyMs);
    return set;
}

bool Cable::driveRts(bool high)
{
    // Stored even when closed; the call then returns true and the next open() applies the level.
    heldRts_ = high;
    if (!handle_)
        return true;
    return check(high ? "FT_SetRTS" : "FT_ClrRTS", high ? driver_.setRts(handle_) : driver_.clrRts(handle_)) == FT_OK;
}

void Cable::close()
{
    if (!handle_)
        return;
    // The chip keeps its latency timer after the handle is closed: other programs get it back
    // as they knew it.
    if (latencyChanged_)
        driver_.setLatencyTimer(handle_, kDefaultLatencyMs);
    latencyChanged_ = false;
    driver_.close(handle_);
    handle_ = nullptr;
}

bool Cable::write(const QByteArray& bytes)
{
    if (!handle_)
        return false;
    if (bytes.isEmpty())
        return true;
    const auto length = static_cast<std::uint32_t>(bytes.size());
    std::uint32_t written = 0;
    FtStatus status = driver_.write(handle_, reinterpret_cast<const std::uint8_t*>(bytes.constData()), length, &written);
    // A partial write counts as a failure, so true means every byte was taken.
    if (status == FT_OK && written < length)
        status = FT_FAILED_TO_WRITE_DEVICE;
    return check("FT_Write", status) == FT_OK;
}

QByteArray Cable::read(int length, FtStatus* status)
{
    QByteArray buffer;
    if (!handle_ || length <= 0) {
        if (status)
            *status = handle_ ? FT_INVALID_PARAMETER : FT_INVALID_HANDLE;
        return buffer;
    }
    buffer.resize(length);
    std::uint32_t returned = 0;
    const FtStatus result = driver_.read(handle_, reinterpret_cast<std::uint8_t*>(buffer.data()),
                                         static_cast<std::uint32_t>(length), &returned);
    // Trimmed to what arrived and never longer than asked; read failures go to status and are not
    // reported.
    buffer.resize(static_cast<int>(std::min<std::uint32_t>(returned, static_cast<std::uint32_t>(length))));
    if (status)
        *status = result;
    return buffer;
}

void Cable::discardInput()
{
    if (handle_)
        driver_.purgeReceive(handle_);
}

} // namespace velx::device
