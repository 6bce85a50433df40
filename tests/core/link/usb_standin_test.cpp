// The program's libftdi backend at the wire: libftdi1 over a stand-in of libusb-1.0 with the
// cable's chip and the simulated unit behind it (fake_usb_library.cpp, linked into this test
// in place of the real libusb). First the stand-in itself: it must fail a client that does
// the wrong thing, or it proves nothing.

#include "core/link/fake_usb_control.h"

#include "link/cable.h"
#include "link/libftdi_driver.h"
#include "link/rts_module.h"
#include "protocol/probe.h"
#include "protocol/protocol.h"

#include <libusb.h>

#include <QString>
#include <QStringList>

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace velx::device;

namespace {

QStringList standInLog()
{
    return QString::fromLatin1(velx_usb_standin_log()).split('\n', Qt::SkipEmptyParts);
}

int countLines(const QStringList& log, const QString& start)
{
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const QString& l) { return l.startsWith(start); }));
}

// A client of the chip written straight on libusb, as a careless driver would be.
struct RawClient {
    libusb_context* context = nullptr;
    libusb_device_handle* handle = nullptr;

    RawClient()
    {
        libusb_init(&context);
        libusb_device** list = nullptr;
        if (libusb_get_device_list(context, &list) > 0 && libusb_open(list[0], &handle) == 0) {
            libusb_set_auto_detach_kernel_driver(handle, 1);
            libusb_claim_interface(handle, 0);
        }
        libusb_free_device_list(list, 1);
    }
    ~RawClient()
    {
        if (handle) {
            libusb_release_interface(handle, 0);
            libusb_close(handle);
        }
        libusb_exit(context);
    }
    int control(std::uint8_t request, std::uint16_t value, std::uint16_t index = 0)
    {
        return libusb_control_transfer(handle, 0x40, request, value, index, nullptr, 0, 500);
    }
    void send(std::vector<std::uint8_t> bytes)
    {
        int done = 0;
        libusb_bulk_transfer(handle, 0x02, bytes.data(), static_cast<int>(bytes.size()), &done, 500);
    }
    // Raw bulk reads, packets and all, until something besides status bytes came.
    std::vector<std::uint8_t> receiveRaw()
    {
        std::vector<std::uint8_t> buffer(4096);
        for (int i = 0; i < 20; ++i) {
            int got = 0;
            libusb_bulk_transfer(handle, 0x81, buffer.data(), static_cast<int>(buffer.size()), &got, 500);
            if (got > 2) {
                buffer.resize(static_cast<std::size_t>(got));
                return buffer;
            }
        }
        return {};
    }
};

// The data of raw packets: two status bytes off the front of every 64.
std::vector<std::uint8_t> withoutStatusBytes(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (i % 64 >= 2)
            data.push_back(raw[i]);
    return data;
}

class LibftdiWire : public ::testing::Test {
protected:
    void configure(const char* options)
    {
        velx_usb_standin_configure(options);
        driver = LibftdiDriver::create();
        ASSERT_TRUE(driver);
    }
    std::unique_ptr<LibftdiDriver> driver;
};

} // namespace

TEST(UsbStandIn, AClientThatKeepsTheStatusBytesTakesThemForTheReply)
{
    velx_usb_standin_configure("version=161");
    RawClient client;
    ASSERT_NE(client.handle, nullptr);
    ASSERT_EQ(client.control(0, 0), 0);      // reset
    ASSERT_EQ(client.control(3, 0x4138), 0); // 9600 baud
    client.send({0x1F, 0x01, 0x21});
    const std::vector<std::uint8_t> raw = client.receiveRaw();
    ASSERT_EQ(raw.size(), 3u);
    EXPECT_NE(raw[0], 161) << "the careless client's reply is the chip's modem status";
    EXPECT_EQ(raw[0], 0x01);
    EXPECT_EQ(raw[1], 0x60);
    EXPECT_EQ(withoutStatusBytes(raw), std::vector<std::uint8_t>{161});
}

TEST(UsbStandIn, ResetDropsRtsAndAClientAtAnotherSpeedIsNotUnderstood)
{
    velx_usb_standin_configure("version=161,rts=high");
    RawClient client;
    ASSERT_EQ(client.control(1, 0x0202), 0); // RTS high
    EXPECT_EQ(velx_usb_standin_rts(), 1);
    ASSERT_EQ(client.control(0, 0), 0);
    EXPECT_EQ(velx_usb_standin_rts(), 0);

    // RTS high again, the speed left at 19200: the unit hears nothing it understands.
    client.control(1, 0x0202);
    client.control(3, 0x809C); // 19200 baud
    client.send({0x1F, 0x01, 0x21});
    EXPECT_TRUE(client.receiveRaw().empty());
    client.control(3, 0x4138);
    client.send({0x1F, 0x01, 0x21});
    EXPECT_EQ(withoutStatusBytes(client.receiveRaw()), std::vector<std::uint8_t>{161});
}

TEST(UsbStandIn, AtAShortLatencyAReplyComesSplitAcrossPackets)
{
    velx_usb_standin_configure("version=161");
    RawClient client;
    client.control(3, 0x4138);
    client.control(9, 2); // latency timer 2 ms
    client.send({0x55, 0x00, 0x56});
    std::vector<std::uint8_t> data;
    int packetsWithData = 0;
    for (int i = 0; i < 40 && data.size() < 9; ++i) {
        std::vector<std::uint8_t> buffer(4096);
        int got = 0;
        libusb_bulk_transfer(client.handle, 0x81, buffer.data(), 4096, &got, 500);
        buffer.resize(static_cast<std::size_t>(got));
        const auto part = withoutStatusBytes(buffer);
        packetsWithData += part.empty() ? 0 : 1;
        data.insert(data.end(), part.begin(), part.end());
    }
    ASSERT_EQ(data.size(), 9u);
    EXPECT_EQ(data.back(), kAck);
    EXPECT_GE(packetsWithData, 2);
}

TEST_F(LibftdiWire, VersionQueryThroughLibftdi)
{
    configure("version=60,build=7");
    Cable cable(*driver);
    ASSERT_TRUE(cable.openAndConfigure());
    const VersionInfo version = Protocol(cable).D1_Odczytaj_Numer_wersji();
    EXPECT_EQ(version.code, 60);
    EXPECT_EQ(version.build, 7);
    cable.close();
    const QStringList log = standInLog();
    EXPECT_EQ(countLines(log, "control baud 9600"), 2) << log.join('\n').toStdString(); // libftdi's own, then ours
}

TEST_F(LibftdiWire, DataFormatIsSetToEightNoneOneWhenTheChipIsOpened)
{
    // Another program left the chip at 7 data bits and even parity. The open that finds the
    // chip sets the unit's format; the chip keeps it while the program holds it.
    configure("version=161,format=7E1");
    Cable cable(*driver);
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(cable.openAndConfigure());
        EXPECT_EQ(Protocol(cable).D1_Odczytaj_Numer_wersji().code, 161);
        cable.close();
    }
    EXPECT_EQ(countLines(standInLog(), "control format 8N1"), 1);
}

TEST_F(LibftdiWire, TheProbesRtsLevelHoldsAcrossOpensThatResetTheChip)
{
    struct Case {
        const char* options;
        bool answersHigh;
    };
    for (const Case& c : {Case{"rts=high", true}, Case{"rts=low", false}}) {
        SCOPED_TRACE(c.options);
        configure(c.options);
        Cable cable(*driver);
        RtsModule rts(*driver);
        ASSERT_TRUE(cable.openAndConfigure());
        std::optional<bool> recorded;
        const ProbeResult probe = probeVersion(cable, rts, [&](bool high) { recorded = high; });
        EXPECT_EQ(probe.version.code, 161);
        EXPECT_EQ(recorded, c.answersHigh); // the program's record is the level that answered
        EXPECT_EQ(velx_usb_standin_rts(), c.answersHigh ? 1 : 0);
        cable.close();
        // The device closed for good and opened again: libftdi1 resets the chip (RTS drops),
        // and the level is put back.
        driver->release();
        ASSERT_TRUE(cable.openAndConfigure());
        EXPECT_EQ(countLines(standInLog(), "control reset"), 2);
        EXPECT_EQ(velx_usb_standin_rts(), c.answersHigh ? 1 : 0);
        EXPECT_EQ(Protocol(cable).D1_Odczytaj_Numer_wersji().code, 161);
    }
}

TEST_F(LibftdiWire, TheLevelTheUserSetHoldsAcrossOpens)
{
    configure("rts=any");
    Cable cable(*driver);
    RtsModule rts(*driver);
    ASSERT_TRUE(driveRtsLine(rts, cable, true));
    for (int poll = 0; poll < 3; ++poll) {
        ASSERT_TRUE(cable.openAndConfigure());
        EXPECT_EQ(velx_usb_standin_rts(), 1) << "poll " << poll;
        cable.close();
    }
}

// What an idle window's presence poll asks of the bus: ten ticks of open, configure, close.
TEST_F(LibftdiWire, AnIdlePollAsksLittleOfTheBusAndFollowsPlugging)
{
    configure("version=161");
    {
        Cable cable(*driver);
        ASSERT_TRUE(cable.openAndConfigure()); // the tick that finds the cable
        cable.close();
        EXPECT_EQ(velx_usb_standin_kernel_driver_attached(), 0); // the program has the cable
        velx_usb_standin_clear_log();
        for (int tick = 0; tick < 10; ++tick) {
            ASSERT_TRUE(cable.openAndConfigure());
            cable.close();
        }
        const QStringList idle = standInLog();
        EXPECT_LE(idle.size(), 10) << idle.join('\n').toStdString();
        for (const char* costly : {"init", "exit", "scan", "open", "claim", "detach", "control reset", "control baud"})
            EXPECT_EQ(countLines(idle, costly), 0) << costly << "\n" << idle.join('\n').toStdString();

        // Pulled out: the next tick says so; plugged in again: the tick after finds it.
        velx_usb_standin_set_plugged(0);
        EXPECT_EQ(cable.open(), FT_DEVICE_NOT_FOUND);
        EXPECT_FALSE(cable.refusedLastOpen());
        velx_usb_standin_set_plugged(1);
        ASSERT_TRUE(cable.openAndConfigure());
        EXPECT_EQ(Protocol(cable).D1_Odczytaj_Numer_wersji().code, 161);
    }
    // The program lets go of the cable for good: the kernel's serial driver has it again.
    driver.reset();
    EXPECT_EQ(velx_usb_standin_kernel_driver_attached(), 1);
    EXPECT_EQ(velx_usb_standin_open_contexts(), 0);
}

TEST_F(LibftdiWire, ACableThatWillNotOpenSaysWhy)
{
    struct Case {
        const char* options;
        OpenRefusal why;
    };
    for (const Case& c : {Case{"access=denied", OpenRefusal::NoPermission}, Case{"busy", OpenRefusal::Busy}}) {
        SCOPED_TRACE(c.options);
        configure(c.options);
        Cable cable(*driver);
        EXPECT_EQ(cable.open(), FT_DEVICE_NOT_OPENED);
        EXPECT_TRUE(cable.refusedLastOpen());
        EXPECT_EQ(cable.lastOpenRefusal(), c.why);
    }
    configure("absent");
    Cable cable(*driver);
    EXPECT_EQ(cable.open(), FT_DEVICE_NOT_FOUND);
    EXPECT_FALSE(cable.refusedLastOpen());
}
