/*
 * Wraps the driver calls that open the cable by its description, raise or lower RTS and close it,
 * passing every status through check so that a failure reaches reportError while reporting is on.
 * driveRtsLine runs the whole open, drive, close sequence, and its Cable overload also records the
 * level so that the cable puts it on the line again after each later open.
 */
#include "link/rts_module.h"

#include "link/cable.h"

namespace velx::device {

FtStatus RtsModule::check(const char* operation, FtStatus status)
{
    if (status != FT_OK && reportErrors && reportError)
        reportError(driverCallFailure(operation, status));
    return status;
}

FtStatus RtsModule::open()
{
    // Any handle left over from an earlier open is given back first, because the driver hands out
    // one handle at a time and a second open would otherwise fail.
    close();
    FtHandle handle = nullptr;
    const FtStatus status = driver_.openByDescription(kCableDescription, &handle);
    if (status == FT_OK)
        handle_ = handle;
    return check("Open_USB_Device_By_Device_Description", status);
}

FtStatus RtsModule::setRts()
{
    if (!handle_)
        return check("FT_SetRTS", FT_INVALID_HANDLE);
    return check("FT_SetRTS", driver_.setRts(handle_));
}

FtStatus RtsModule::clrRts()
{
    if (!handle_)
        return check("FT_ClrRTS", FT_INVALID_HANDLE);
    return check("FT_ClrRTS", driver_.clrRts(handle_));
}

FtStatus RtsModule::close()
{
    if (!handle_)
        return FT_OK;
    const FtStatus status = driver_.close(handle_);
    handle_ = nullptr;
    return check("FT_Close", status);
}

bool driveRtsLine(RtsModule& module, bool high)
{
    // Only the open decides the result: the status of setRts or clrRts is reported through check
    // but does not change the returned value.
    if (module.open() != FT_OK)
        return false;
    if (high)
        module.setRts();
    else
        module.clrRts();
    module.close();
    return true;
}

bool driveRtsLine(RtsModule& module, Cable& cable, bool high)
{
    if (!driveRtsLine(module, high))
        return false;
    cable.holdRts(high);
    return true;
}

} // namespace velx::device
