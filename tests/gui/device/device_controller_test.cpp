// The window's side of the device thread: what reaches the window's thread of an idle
// presence poll.

#include "gui/shell/gui_test_support.h"

#include "device/device_controller.h"
#include "sim/simulated_unit.h"

#include <QTest>

namespace velx::testing {
namespace {

TEST(DeviceControllerPoll, OnlyAPollWithNewsOrAWaiterEndsOnTheWindowsThread)
{
    application();
    auto owned = std::make_unique<device::SimulatedCentralUnit>(device::SimulatorOptions::parse({}, nullptr).value());
    device::SimulatedCentralUnit& unit = *owned;
    DeviceController controller(std::move(owned));
    int told = 0;
    bool lastOpened = false;
    QObject::connect(&controller, &DeviceController::pollFinished, [&](const PollOutcome& outcome, const QStringList&) {
        ++told;
        lastOpened = outcome.opened;
    });
    const auto pollToItsEnd = [&] {
        controller.startPoll({});
        QTRY_VERIFY_WITH_TIMEOUT(!controller.pollUnderWay(), 5000);
        QCoreApplication::processEvents();
    };

    pollToItsEnd(); // the first poll is news
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(lastOpened);
    for (int i = 0; i < 5; ++i)
        pollToItsEnd(); // the cable as it was: nothing told
    EXPECT_EQ(told, 1);

    unit.setPlugged(false); // pulled out: told once
    pollToItsEnd();
    pollToItsEnd();
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(lastOpened);

    // A wait for the poll always gets its end, news or not.
    controller.startPoll({});
    controller.waitForPoll();
    EXPECT_EQ(told, 3);
    EXPECT_FALSE(controller.pollUnderWay());

    // Other work may have changed what the window shows: the next poll is told.
    controller.run(DeviceJobKind::Command, [](DeviceLink&) {}, false);
    pollToItsEnd();
    EXPECT_EQ(told, 4);
    pollToItsEnd();
    EXPECT_EQ(told, 4);

    // Plugged in again: told.
    unit.setPlugged(true);
    pollToItsEnd();
    EXPECT_EQ(told, 5);
    EXPECT_TRUE(lastOpened);
}

} // namespace
} // namespace velx::testing
