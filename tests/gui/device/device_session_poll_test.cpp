// The window's side of the device thread: what reaches the window's thread of an idle
// presence poll.

#include "gui/shell/gui_test_support.h"

#include "device/device_session.h"
#include "sim/simulated_unit.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <thread>

namespace velx::testing {
namespace {

// The simulated unit, whose cable can be held from opening until the test lets it go.
struct HeldUnit : device::SimulatedCentralUnit {
    using SimulatedCentralUnit::SimulatedCentralUnit;
    std::atomic<bool> held{false};
    std::atomic<bool> waiting{false}; // a poll waits for the cable now
    device::FtStatus openByDescription(const char* description, device::FtHandle* handle) override
    {
        waiting = held.load();
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return SimulatedCentralUnit::openByDescription(description, handle);
    }
};

TEST(DeviceSessionPoll, OnlyAPollWithNewsOrAWaiterEndsOnTheWindowsThread)
{
    application();
    QWidget window;
    auto* session = new DeviceSession(&window); // the window owns it
    auto owned = std::make_unique<HeldUnit>(device::SimulatorOptions::parse(QString()).value());
    HeldUnit& unit = *owned;
    session->attach(std::move(owned));
    int told = 0;
    bool lastOpened = false;
    QObject::connect(session, &DeviceSession::pollFinished, [&](const PollOutcome& outcome, const QStringList&) {
        ++told;
        lastOpened = outcome.opened;
    });
    const auto pollToItsEnd = [&] {
        session->pollNow();
        QTRY_VERIFY_WITH_TIMEOUT(!session->pollUnderWay(), 5000);
        QCoreApplication::processEvents();
    };

    pollToItsEnd(); // the first poll (it asks the unit's version) is news
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(lastOpened);
    pollToItsEnd(); // so is the first plain poll after a version question
    EXPECT_EQ(told, 2);
    for (int i = 0; i < 5; ++i)
        pollToItsEnd(); // the cable as it was: nothing told
    EXPECT_EQ(told, 2);

    unit.setPlugged(false); // pulled out: told once
    pollToItsEnd();
    pollToItsEnd();
    EXPECT_EQ(told, 3);
    EXPECT_FALSE(lastOpened);

    // A command that begins before the poll has ended gets the poll's end told, news or not
    // (the cable is held from opening until the command waits), and runs after it.
    unit.held = true;
    session->pollNow();
    QTimer::singleShot(20, [&unit] { unit.held = false; });
    int ran = 0;
    ASSERT_TRUE(session->start({DeviceJobKind::Command, false, [] { return DeviceWorker::Job([](DeviceLink&) {}); },
                                [&] { ++ran; }}));
    QTRY_VERIFY_WITH_TIMEOUT(!session->busy(), 5000);
    EXPECT_EQ(told, 4);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(session->pollUnderWay());

    // The command may have changed what the window shows: the next poll is told, then no more.
    pollToItsEnd();
    EXPECT_EQ(told, 5);
    pollToItsEnd();
    EXPECT_EQ(told, 5);

    // Plugged in again: told.
    unit.setPlugged(true);
    pollToItsEnd();
    EXPECT_EQ(told, 6);
    EXPECT_TRUE(lastOpened);
}

} // namespace
} // namespace velx::testing

namespace velx::testing {
namespace {

// The window closes while a poll is still on the device thread: the session waits for it, and
// the poll's end finds the device thread as it was, not half taken down.
TEST(DeviceSessionPoll, AWindowClosedDuringAPollWaitsForItsEnd)
{
    application();
    auto window = std::make_unique<QWidget>();
    auto* session = new DeviceSession(window.get());
    auto owned = std::make_unique<HeldUnit>(device::SimulatorOptions::parse(QString()).value());
    HeldUnit& unit = *owned;
    session->attach(std::move(owned));
    unit.held = true;
    session->pollNow();
    QTRY_VERIFY_WITH_TIMEOUT(unit.waiting, 5000);
    // Let the cable go once the window is being taken down.
    std::atomic<bool> letGoOfCable{false};
    std::thread letGo([&unit, &letGoOfCable] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        letGoOfCable = true;
        unit.held = false;
    });
    window.reset(); // the unit goes with the device thread
    EXPECT_TRUE(letGoOfCable); // not before the poll had its cable
    letGo.join();
}

} // namespace
} // namespace velx::testing
