#pragma once
// Backend over the cable vendor's D2XX library, loaded at run time by its file name so that
// the system's library search path applies. Nothing is linked at build time.

#include "common/failure.h"
#include "link/driver.h"

#include <QLibrary>
#include <memory>

namespace velx::device {

class D2xxDriver : public Driver {
public:
    // The library's file name on this platform: "libftd2xx.so", "libftd2xx.dylib" or "FTD2XX.dll".
    static QString libraryFileName();

    // Loads the library (by default by its file name, through the system's search path) and
    // resolves its entry points; nothing, with `failure` (LibraryNotLoaded with the loader's
    // reason, or LibraryIncomplete), when it cannot be loaded.
    static std::unique_ptr<D2xxDriver> load(Failure& failure, const QString& library = libraryFileName());

    ~D2xxDriver() override;

    QString name() const override { return QStringLiteral("d2xx"); }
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
    FtStatus setDataCharacteristics(FtHandle handle, std::uint8_t bits, std::uint8_t stopBits,
                                    std::uint8_t parity) override;

    struct EntryPoints;

private:
    D2xxDriver();
    std::unique_ptr<QLibrary> library_;
    std::unique_ptr<EntryPoints> api_;
};

} // namespace velx::device
