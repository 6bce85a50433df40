#include "core/protocol/counting_driver.h"
#include "link/cable.h"
#include "link/d2xx_driver.h"
#include "link/driver_selection.h"
#include "link/rts_module.h"
#include "sim/simulated_unit.h"

#include <gtest/gtest.h>

using namespace velx::device;
using velx::device::testing::CountingDriver;

TEST(Cable, NoCallIsMadeOnAnInvalidHandle)
{
    SimulatorOptions absent;
    absent.absent = true;
    SimulatedCentralUnit unit(absent);
    CountingDriver counter(unit);
    Cable cable(counter);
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
    EXPECT_EQ(other.open(), FT_DEVICE_NOT_OPENED);

    RtsModule rts(counter);
    std::vector<QString> reported;
    rts.reportError = [&](const QString& text) { reported.push_back(text); };
    EXPECT_FALSE(driveRtsLine(rts, true)); // the cable is held by the main handle
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Open_USB_Device_By_Device_Description - Device Not Opened...");

    cable.close();
    const int closes = counter.closes;
    cable.close();
    EXPECT_EQ(counter.closes, closes);
    EXPECT_TRUE(driveRtsLine(rts, true));
    EXPECT_TRUE(unit.rtsHigh());
    EXPECT_TRUE(driveRtsLine(rts, false));
    EXPECT_FALSE(unit.rtsHigh());
    EXPECT_EQ(reported.size(), 1u);
}

TEST(RtsModule, ErrorTexts)
{
    const char* expected[] = {
        nullptr,
        "FT_SetRTS - Invalid Handle...",
        "FT_SetRTS - Device Not Found....",
        "FT_SetRTS - Device Not Opened...",
        "FT_SetRTS - General IO Error...",
        "FT_SetRTS - Insufficient Resources...",
        "FT_SetRTS - Invalid Parameter ...",
    };
    for (int status = 1; status <= 6; ++status)
        EXPECT_EQ(RtsModule::errorText("FT_SetRTS", status), QString::fromLatin1(expected[status]));
    EXPECT_EQ(RtsModule::errorText("FT_Close", 7), "FT_Close - Invalid Baud Rate...");
    EXPECT_EQ(RtsModule::errorText("FT_Close", 18), "FT_Close - Driver Error (status 18)...");
}

TEST(DriverSelection, ArgumentsAndSettings)
{
    QString error;
    QStringList args{"info", "--simulator=version=53", "--json"};
    auto choice = takeDriverArguments(args, &error);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->kind, DriverChoice::Kind::Simulator);
    EXPECT_EQ(choice->simulatorOptions, "version=53");
    EXPECT_EQ(args, (QStringList{"info", "--json"}));

    QStringList plain{"--driver=libftdi", "info"};
    choice = takeDriverArguments(plain, &error);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->kind, DriverChoice::Kind::Libftdi);

    QStringList none{"info"};
    EXPECT_FALSE(takeDriverArguments(none, &error));

    QStringList bad{"--driver=serial"};
    EXPECT_FALSE(takeDriverArguments(bad, &error));
    EXPECT_TRUE(error.contains("serial"));

    auto fromIni = DriverChoice::fromSetting("simulator=rts=low");
    ASSERT_TRUE(fromIni);
    EXPECT_EQ(fromIni->kind, DriverChoice::Kind::Simulator);
    EXPECT_EQ(fromIni->simulatorOptions, "rts=low");
    EXPECT_FALSE(DriverChoice::fromSetting("vendor"));
}

TEST(DriverSelection, VendorLibraryMissingMeansNoDriver)
{
    QString error;
    EXPECT_EQ(D2xxDriver::load(&error, QStringLiteral("/nonexistent/") + D2xxDriver::libraryFileName()), nullptr);
    EXPECT_FALSE(error.isEmpty());
    // By its plain name the library is looked for where the system keeps libraries: only a
    // machine without one can show the choice failing (velx-cli's test shows it anywhere).
    if (!QLibrary(D2xxDriver::libraryFileName()).load()) {
        const DriverLoad load = loadDriver(DriverChoice{DriverChoice::Kind::D2xx, {}});
        EXPECT_EQ(load.driver, nullptr);
        EXPECT_EQ(load.error, DriverError::NoDriver);
    }

    const DriverLoad sim = loadDriver(DriverChoice{DriverChoice::Kind::Simulator, "rts=bad"});
    EXPECT_EQ(sim.error, DriverError::BadSimulatorOptions);
}
