#pragma once
// The small module that raises and lowers the cable's RTS line. It has its own handle and
// opens the cable only while the program's main handle is closed (the driver allows one
// handle at a time). Failed calls are reported through `reportError` while reporting is on,
// as a failure of kind DriverCallFailed (the call's name and the status it returned), which
// failureText words as "FT_SetRTS - Invalid Handle..." and so on.

#include "common/failure.h"
#include "link/driver.h"

#include <functional>

namespace velx::device {

class RtsModule {
public:
    explicit RtsModule(Driver& driver) : driver_(driver) {}
    ~RtsModule() { close(); }

    FtStatus open();   // reported as "Open_USB_Device_By_Device_Description"
    FtStatus setRts(); // "FT_SetRTS"
    FtStatus clrRts(); // "FT_ClrRTS"
    FtStatus close();  // "FT_Close"; nothing is called when no handle is open

    bool reportErrors = true;
    std::function<void(const Failure&)> reportError;

private:
    FtStatus check(const char* operation, FtStatus status);
    Driver& driver_;
    FtHandle handle_ = nullptr;
};

// Open, drive the line high or low, close. True when the module could open the cable, which
// is when the caller updates its record of the line.
bool driveRtsLine(RtsModule& module, bool high);

class Cable;
// The same, and the cable holds that level from then on (it is put on the line again after
// every open of the cable).
bool driveRtsLine(RtsModule& module, Cable& cable, bool high);

} // namespace velx::device
