#pragma once
// Backend over libftdi1: finds the first FTDI device whose USB product description is the
// cable's, and gives reads the same time-out behaviour as the vendor library (a read returns
// what arrived by the time-out). The device stays open between transactions while it answers
// (see the .cpp); release() or the driver's end gives it back to the system.

#include "link/driver.h"

#include <memory>

namespace velx::device {

class LibftdiDriver : public Driver {
public:
    // True when the program was built with libftdi1.
    static bool available();
    // Nothing when the program was built without libftdi1.
    static std::unique_ptr<LibftdiDriver> create();
    ~LibftdiDriver() override;

    QString name() const override { return QStringLiteral("libftdi"); }
    FtStatus openByDescription(const char* description, FtHandle* handle) override;
    FtStatus close(FtHandle handle) override;
    FtStatus read(FtHandle handle, std::uint8_t* buffer, std::uint32_t length,
                  std::uint32_t* returned) override;
    FtStatus write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t length,
                   std::uint32_t* written) override;
    FtStatus setBaudRate(FtHandle handle, std::uint32_t baud) override;
    FtStatus setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs) override;
    FtStatus setRts(FtHandle handle) override;
    FtStatus clrRts(FtHandle handle) override;
    FtStatus purgeReceive(FtHandle handle) override;
    FtStatus setLatencyTimer(FtHandle handle, std::uint8_t ms) override;
    OpenRefusal lastOpenRefusal() const override { return refusal_; }
    // Closes the device for good when no handle is out (the kernel's serial driver gets the
    // cable back); the next open finds it again.
    void release();
    FtStatus setDataCharacteristics(FtHandle handle, std::uint8_t bits, std::uint8_t stopBits,
                                    std::uint8_t parity) override;

private:
    LibftdiDriver() = default;
    struct Connection;
    Connection* connection(FtHandle handle) const;
    FtStatus openUsb(Connection& conn, const char* description);
    std::unique_ptr<Connection> open_;
    OpenRefusal refusal_ = OpenRefusal::Unknown;
};

} // namespace velx::device
