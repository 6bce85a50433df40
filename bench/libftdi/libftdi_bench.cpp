// The program's libftdi backend over the libusb stand-in (tests/core/link/fake_usb_library.cpp):
// libftdi1 runs unchanged down to the USB requests, the chip models the serial line's time,
// its packets and its latency timer. Prints two lines:
//   - a read of all 128 settings blocks at the transfer's latency timer, against the wire's
//     bound (12 bytes a block at 9600 baud);
//   - what an idle window's presence poll (open, configure, close every 100 ms) asks of the
//     bus per second, by kind of request.
// The stand-in is taken from the build folder: the program starts itself again with it on
// LD_LIBRARY_PATH when it was not loaded already.

#include "link/cable.h"
#include "link/libftdi_driver.h"
#include "protocol/protocol.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

using namespace velx::device;

namespace {

using ConfigureFn = void (*)(const char*);
using LogFn = const char* (*)();
using ClearFn = void (*)();

struct StandIn {
    ConfigureFn configure = nullptr;
    LogFn log = nullptr;
    ClearFn clear = nullptr;
};

bool findStandIn(StandIn* s)
{
    s->configure = reinterpret_cast<ConfigureFn>(dlsym(RTLD_DEFAULT, "velx_usb_standin_configure"));
    s->log = reinterpret_cast<LogFn>(dlsym(RTLD_DEFAULT, "velx_usb_standin_log"));
    s->clear = reinterpret_cast<ClearFn>(dlsym(RTLD_DEFAULT, "velx_usb_standin_clear_log"));
    return s->configure && s->log && s->clear;
}

QStringList logLines(const StandIn& s)
{
    return QString::fromLatin1(s.log()).split('\n', Qt::SkipEmptyParts);
}

void transferLine(LibftdiDriver& driver)
{
    Cable cable(driver);
    if (!cable.openAndConfigure() || !cable.setLatencyTimer(Cable::kTransferLatencyMs)) {
        std::printf("libftdi transfer: the cable did not open\n");
        return;
    }
    Protocol protocol(cable);
    std::array<std::uint8_t, 2048> image{};
    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < 128; ++block) {
        if (!protocol.D1_Odczytaj_Osiem_Bajtow(block, image)) {
            std::printf("libftdi transfer: block %d failed\n", block);
            return;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double bound = 128 * 12 * 10 / 9600.0;
    std::printf("libftdi transfer: 128 blocks in %.3f s, %.3f x the wire bound (%.3f s)\n", seconds, seconds / bound,
                bound);
}

void idleLine(LibftdiDriver& driver, const StandIn& standIn)
{
    constexpr int kTicks = 30;
    Cable cable(driver);
    // The tick that finds the cable, then an idle window's ticks.
    if (!cable.openAndConfigure()) {
        std::printf("libftdi idle poll: the cable did not open\n");
        return;
    }
    cable.close();
    standIn.clear();
    const auto start = std::chrono::steady_clock::now();
    for (int tick = 1; tick <= kTicks; ++tick) {
        cable.openAndConfigure();
        cable.close();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(100 * tick));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::map<QString, int> kinds;
    const QStringList lines = logLines(standIn);
    for (const QString& line : lines) {
        const QStringList words = line.split(' ');
        kinds[words.value(0) == QLatin1String("control") ? words.value(0) + ' ' + words.value(1) : words.value(0)]++;
    }
    QStringList parts;
    for (const auto& [kind, count] : kinds)
        parts << QStringLiteral("%1 %2").arg(kind).arg(count / seconds, 0, 'f', 1);
    std::printf("libftdi idle poll: %.1f bus requests per second (%s)\n", lines.size() / seconds,
                qPrintable(parts.join(QStringLiteral(", "))));
}

} // namespace

int main(int, char** argv)
{
    StandIn standIn;
    if (!findStandIn(&standIn)) {
        if (std::getenv("VELX_BENCH_RESTARTED")) {
            std::fprintf(stderr, "the libusb stand-in was not loaded from %s\n", VELX_FAKE_USB_DIR);
            return 1;
        }
        setenv("VELX_BENCH_RESTARTED", "1", 1);
        setenv("LD_LIBRARY_PATH", VELX_FAKE_USB_DIR, 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    standIn.configure("version=161");
    auto driver = LibftdiDriver::create();
    if (!driver) {
        std::fprintf(stderr, "built without libftdi1\n");
        return 1;
    }
    transferLine(*driver);
    idleLine(*driver, standIn);
    return 0;
}
