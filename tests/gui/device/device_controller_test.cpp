// The window's side of the device thread: what reaches the window's thread of an idle
// presence poll.

#include "gui/shell/gui_test_support.h"

#include "device/device_controller.h"
#include "sim/simulated_unit.h"

#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace velx::testing {
namespace {

// The simulated unit, whose cable can be held from opening until the test lets it go.
struct HeldUnit : device::SimulatedCentralUnit {
    using SimulatedCentralUnit::SimulatedCentralUnit;
    std::atomic<bool> held{false};
    device::FtStatus openByDescription(const char* description, device::FtHandle* handle) override
    {
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return SimulatedCentralUnit::openByDescription(description, handle);
    }
};

TEST(DeviceControllerPoll, OnlyAPollWithNewsOrAWaiterEndsOnTheWindowsThread)
{
    application();
    auto owned = std::make_unique<HeldUnit>(device::SimulatorOptions::parse(QString()).value());
    HeldUnit& unit = *owned;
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

    // A wait that begins before the poll has ended gets its end told, news or not (the cable
    // is held from opening until the wait runs).
    unit.held = true;
    controller.startPoll({});
    QTimer::singleShot(20, [&unit] { unit.held = false; });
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
