/*
 * Tests the Cable wrapper, driver selection and the RTS module against the simulated central unit.
 * CountingDriver, or its FailingCalls subclass, sits between them to count driver calls and to
 * inject failing statuses. The tests check that nothing reaches the driver once an open has
 * failed, that one handle holds the cable at a time, and that a second close reaches no driver.
 * They also check that each refused driver call is reported once per opening.
 */
#include "core/protocol/counting_driver.h"
#include "link/cable.h"
#include "link/d2xx_driver.h"
#include "link/driver_selection.h"
#include "link/rts_module.h"
#include "protocol/protocol.h"
#include "sim/simulated_unit.h"
#include "ui_language/result_words.h"

#include <gtest/gtest.h>

using namespace velx;
using namespace velx::device;
using velx::device::testing::CountingDriver;

TEST(Cable, NoCallIsMadeOnAnInvalidHandle)
{
    SimulatorOptions absent;
    absent.absent = true;
    SimulatedCentralUnit unit(absent);
    CountingDriver counter(unit);
    Cable cable(counter);
    // The absent unit makes the open fail. Every call after it must be dropped before it reaches
    // the driver, which the count taken next proves.
    EXPECT_NE(cable.open(), FT_OK);
    const int afterOpen = counter.calls();
    cable.configure();
    cable.write("abc");
    EXPECT_TRUE(cable.read(3).isEmpty());
    cable.discardInput();
    cable.close();
    cable.close();
    EXPECT_EQ(counter.calls(), afterOpen);
}

TEST(Cable, CloseTwiceIsHarmlessAndOneHandleAtATime)
{
    SimulatedCentralUnit unit;
    CountingDriver counter(unit);
    Cable cable(counter);
    ASSERT_TRUE(cable.openAndConfigure());
    Cable other(counter);
    // While the first cable is open, a second open of the same unit is refused with
    // FT_DEVICE_NOT_OPENED.
    EXPECT_EQ(other.open(), FT_DEVICE_NOT_OPENED);

    RtsModule rts(counter);
    std::vector<QString> reported;
    rts.reportError = [&](const Failure& failure) { reported.push_back(failureText(kEnglish, failure)); };
    // The RTS module opens its own handle, so it fails while the cable is held and reports the
    // failure through reportError.
    EXPECT_FALSE(driveRtsLine(rts, true)); // the cable is held by the main handle
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Open_USB_Device_By_Device_Description - Device Not Opened...");

    cable.close();
    const int closes = counter.closes;
    // The second close must not reach the driver again, so the close count stays put.
    cable.close();
    EXPECT_EQ(counter.closes, closes);
    EXPECT_TRUE(driveRtsLine(rts, true));
    EXPECT_TRUE(unit.rtsHigh());
    EXPECT_TRUE(driveRtsLine(rts, false));
    EXPECT_FALSE(unit.rtsHigh());
    // The RTS changes made after the cable closed succeeded and added no report.
    EXPECT_EQ(reported.size(), 1u);
}

TEST(DriverSelection, Settings)
{
    // The setting splits at its first equals sign only, so the simulator keeps "rts=low" as its
    // options.
    auto fromIni = DriverChoice::fromSetting("simulator=rts=low");
    ASSERT_TRUE(fromIni);
    EXPECT_EQ(fromIni->kind, DriverChoice::Kind::Simulator);
    EXPECT_EQ(fromIni->simulatorOptions, "rts=low");
    EXPECT_FALSE(DriverChoice::fromSetting("vendor"));
}

TEST(DriverSelection, VendorLibraryMissingMeansNoDriver)
{
    Failure failure;
    EXPECT_EQ(D2xxDriver::load(failure, QStringLiteral("/nonexistent/") + D2xxDriver::libraryFileName()), nullptr);
    EXPECT_EQ(failure.kind, FailureKind::LibraryNotLoaded);
    EXPECT_FALSE(failure.reason.isEmpty());
    // By its plain name the library is looked for where the system keeps libraries: only a
    // machine without one can show the choice failing (velx-cli's test shows it anywhere).
    if (!QLibrary(D2xxDriver::libraryFileName()).load()) {
        const DriverLoad load = loadDriver(DriverChoice{DriverChoice::Kind::D2xx, {}});
        EXPECT_EQ(load.driver, nullptr);
        EXPECT_EQ(load.error, DriverError::NoDriver);
    }

    // "rts=bad" gives an option an unusable value, and the failure names that option in its field.
    const DriverLoad sim = loadDriver(DriverChoice{DriverChoice::Kind::Simulator, "rts=bad"});
    EXPECT_EQ(sim.error, DriverError::BadSimulatorOptions);
    EXPECT_EQ(sim.failure.kind, FailureKind::OptionBadValue);
    EXPECT_EQ(sim.failure.field, "rts");
}

namespace {

// The simulated unit behind a driver whose configure and write calls fail as a test asks.
class FailingCalls : public CountingDriver {
public:
    using CountingDriver::CountingDriver;
    // A status other than FT_OK is returned in place of calling through; FT_OK lets the call reach
    // the counting driver.
    FtStatus baud = FT_OK, timeouts = FT_OK, writeStatus = FT_OK;
    bool shortWrite = false; // reports success but takes one byte less

    FtStatus setBaudRate(FtHandle h, std::uint32_t b) override
    {
        return baud != FT_OK ? baud : CountingDriver::setBaudRate(h, b);
    }
    FtStatus setTimeouts(FtHandle h, std::uint32_t r, std::uint32_t w) override
    {
        return timeouts != FT_OK ? timeouts : CountingDriver::setTimeouts(h, r, w);
    }
    FtStatus write(FtHandle h, const std::uint8_t* b, std::uint32_t n, std::uint32_t* w) override
    {
        if (writeStatus != FT_OK) {
            *w = 0;
            return writeStatus;
        }
        // With shortWrite the driver is asked for n - 1 bytes, so the written count comes back one
        // short while the status is FT_OK.
        return CountingDriver::write(h, b, shortWrite ? n - 1 : n, w);
    }
};

} // namespace

TEST(Cable, FailedDriverCallsAreReportedOncePerOpening)
{
    struct Case {
        const char* what;
        FtStatus baud, timeouts, write;
        bool shortWrite;
        bool opens;
        const char* report;
    };
    // A refused baud rate or time-out makes openAndConfigure fail and leaves the cable closed. A
    // failing or short write still opens the cable, and its failure appears once the protocol
    // writes.
    const Case cases[] = {
        {"baud rate refused", FT_INVALID_BAUD_RATE, FT_OK, FT_OK, false, false, "FT_SetBaudRate - Invalid Baud Rate..."},
        {"time-outs refused", FT_OK, FT_IO_ERROR, FT_OK, false, false, "FT_SetTimeouts - General IO Error..."},
        {"write refused", FT_OK, FT_OK, FT_IO_ERROR, false, true, "FT_Write - General IO Error..."},
        {"bytes left unwritten", FT_OK, FT_OK, FT_OK, true, true, "FT_Write - Failed To Write Device..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimulatedCentralUnit unit;
        FailingCalls driver(unit);
        driver.baud = c.baud;
        driver.timeouts = c.timeouts;
        driver.writeStatus = c.write;
        driver.shortWrite = c.shortWrite;
        Cable cable(driver);
        QStringList reports;
        cable.reportError = [&](const Failure& failure) { reports << failureText(kEnglish, failure); };

        for (int opening = 1; opening <= 2; ++opening) {
            EXPECT_EQ(cable.openAndConfigure(), c.opens);
            EXPECT_EQ(cable.isOpen(), c.opens);
            if (c.opens) {
                // Four tries of the version frame, none answered: each stops at its failed
                // write without waiting for a reply that cannot come.
                EXPECT_EQ(Protocol(cable).D1_Odczytaj_Numer_wersji().reply, 0);
                EXPECT_EQ(driver.reads, 0);
            }
            cable.close();
            // After the first opening there is one report, after the second two: each opening
            // reports its failure once, however many calls fail.
            EXPECT_EQ(reports, QStringList(opening, QString::fromLatin1(c.report)));
        }
    }
}
