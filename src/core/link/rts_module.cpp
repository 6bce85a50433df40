#include "link/rts_module.h"

#include "link/cable.h"

namespace velx::device {

QString RtsModule::errorText(const QString& operation, FtStatus status)
{
    switch (status) {
    case 1: return operation + QStringLiteral(" - Invalid Handle...");
    case 2: return operation + QStringLiteral(" - Device Not Found....");
    case 3: return operation + QStringLiteral(" - Device Not Opened...");
    case 4: return operation + QStringLiteral(" - General IO Error...");
    case 5: return operation + QStringLiteral(" - Insufficient Resources...");
    case 6: return operation + QStringLiteral(" - Invalid Parameter ...");
    case 7: return operation + QStringLiteral(" - Invalid Baud Rate...");
    case 8:
    case 9: return operation + QStringLiteral(" - Device Not Opened For Writing...");
    case 10: return operation + QStringLiteral(" - Failed To Write Device...");
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return operation + QStringLiteral(" - EEPROM Error (status %1)...").arg(status);
    case 16: return operation + QStringLiteral(" - Invalid Arguments...");
    case 17: return operation + QStringLiteral(" - Not Supported...");
    default: return operation + QStringLiteral(" - Driver Error (status %1)...").arg(status);
    }
}

FtStatus RtsModule::check(const char* operation, FtStatus status)
{
    if (status != FT_OK && reportErrors && reportError)
        reportError(errorText(QString::fromLatin1(operation), status));
    return status;
}

FtStatus RtsModule::open()
{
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
