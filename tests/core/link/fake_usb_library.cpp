// A stand-in for libusb-1.0 with one FTDI FT232R chip on its bus: the VEL-USB cable with the
// simulated central unit behind its serial side. Found on LD_LIBRARY_PATH (it is named as the
// real library) or linked into a test, it lets libftdi1, and so the program's libftdi backend,
// run unchanged down to the USB requests.
//
// The chip answers what a real one does: reset (which drops RTS and DTR), the two purges,
// baud rate, latency timer, modem control, line properties, flow control, modem status. Data
// towards the host comes in 64-byte packets that each begin with two status bytes, sent when
// 62 bytes are waiting or when the latency timer runs out (a packet of status bytes alone
// when nothing came). The serial side runs at the chip's baud rate and data format; a format
// other than the unit's 8N1, or another speed, garbles what passes.
//
// Options (VELX_USB_STANDIN, comma separated): those of cable_faults.h, and
//   description=TEXT  the product string of the chip (ORBVEL)
//   chip-timing=wire|instant  bytes take their time on the serial line (wire) or not
// Every call that reaches the bus or the kernel is written to VELX_USB_STANDIN_LOG, one line
// each: "<kind> <details>", kinds: init exit scan open close claim release detach attach
// auto-detach string control bulk-out bulk-in.

#include "fake_usb_control.h"
#include "ui_language/result_words.h"
#include "cable_faults.h"

#include "sim/simulated_unit.h"

#include <libusb.h>

#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using velx::device::FtHandle;
using velx::device::SimulatedCentralUnit;
using velx::device::SimulatorOptions;
using velx::Failure;
using velx::failureText;
using velx::kEnglish;

struct libusb_context {
    int id;
};
struct libusb_device {
    int refs;
};
struct libusb_device_handle {
    bool claimed = false;
    bool autoDetach = false;
    bool detachedByAuto = false;
};

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kVendor = 0x0403;
constexpr std::uint16_t kProduct = 0x6001;
constexpr int kPacketSize = 64;
constexpr int kStatusBytes = 2;
constexpr std::uint8_t kModemStatus = 0x01; // the FT232R's reserved bit
constexpr std::uint8_t kLineStatus = 0x60;  // transmitter empty

using Format = velx::testing::SerialFormat;

struct PendingByte {
    std::uint8_t value;
    Clock::time_point readableAt;
};

struct Chip {
    std::recursive_mutex mutex;
    // Options.
    std::string description = "ORBVEL";
    bool accessDenied = false;
    bool busy = false;
    long unplugAfter = -1;
    long lateByteAfter = -1;
    long bytesFromHost = 0;
    // The late byte: armed once the host has sent enough, sent after the next reply.
    enum class Stray { NotYet, Armed, Sent } stray = Stray::NotYet;
    bool wire = true;
    Format startFormat;
    bool rtsLeftHigh = false;
    QString unitOptions;
    // State.
    bool plugged = true;
    bool kernelDriverAttached = true;
    bool rts = false;
    bool dtr = false;
    std::uint32_t baud = 9600;
    Format format;
    int flow = 0;
    int latencyMs = 16;
    int bulkTransfers = 0;
    int contexts = 0;
    libusb_device device{1};
    std::unique_ptr<SimulatedCentralUnit> unit;
    FtHandle unitHandle = nullptr;
    std::deque<PendingByte> toHost;
    Clock::time_point serialOutFree{}; // host -> unit line
    Clock::time_point serialInFree{};  // unit -> host line
    Clock::time_point lastPacketAt{};
    std::string log;
    FILE* logFile = nullptr;

    void configure(const char* text);
    void note(const std::string& line);
    bool gone();
    SimulatedCentralUnit& theUnit();
    std::chrono::nanoseconds byteTime() const;
    void setRts(bool high);
    void reset();
    void purgeToHost();
    void sendToUnit(const std::uint8_t* data, int length);
    int packets(std::uint8_t* data, int length);
};

Chip& chip()
{
    static Chip instance;
    static bool configured = [] {
        instance.configure(std::getenv("VELX_USB_STANDIN"));
        return true;
    }();
    (void)configured;
    return instance;
}

void Chip::configure(const char* text)
{
    std::lock_guard lock(mutex);
    description = "ORBVEL";
    wire = true;
    QStringList rest;
    for (const QString& item : QString::fromLatin1(text ? text : "").split(',', Qt::SkipEmptyParts)) {
        const QString key = item.section('=', 0, 0);
        const QString value = item.section('=', 1);
        if (key == QLatin1String("description"))
            description = value.toStdString();
        else if (key == QLatin1String("chip-timing"))
            wire = value != QLatin1String("instant");
        else
            rest << item;
    }
    const auto faults = velx::testing::CableFaults::parse(rest.join(',').toLatin1().constData());
    accessDenied = faults.accessDenied;
    busy = faults.busy;
    unplugAfter = faults.unplugAfterBytes;
    lateByteAfter = faults.lateByteAfterBytes;
    stray = Stray::NotYet;
    bytesFromHost = 0;
    startFormat = faults.format;
    rtsLeftHigh = faults.rtsLeftHigh;
    unitOptions = faults.unitOptions;
    Failure error;
    const auto options = SimulatorOptions::parse(unitOptions, error);
    if (!options)
        std::fprintf(stderr, "fake libusb: %s\n", qPrintable(failureText(kEnglish, error)));
    plugged = !(options && options->absent);
    kernelDriverAttached = true;
    rts = rtsLeftHigh;
    dtr = false;
    baud = 9600;
    format = startFormat;
    flow = 0;
    latencyMs = 16;
    bulkTransfers = 0;
    toHost.clear();
    if (unit && unitHandle)
        unit->close(unitHandle);
    unitHandle = nullptr;
    unit.reset();
    log.clear();
    if (!logFile) {
        if (const char* path = std::getenv("VELX_USB_STANDIN_LOG"))
            logFile = std::fopen(path, "a");
    }
}

void Chip::note(const std::string& line)
{
    log += line;
    log += '\n';
    if (logFile) {
        std::fputs((line + '\n').c_str(), logFile);
        std::fflush(logFile);
    }
}

// True when the cable is no longer on the bus.
bool Chip::gone()
{
    return !plugged;
}

SimulatedCentralUnit& Chip::theUnit()
{
    if (!unit) {
        Failure error;
        SimulatorOptions options = SimulatorOptions::parse(unitOptions, error).value_or(SimulatorOptions{});
        options.absent = false;
        options.wireTiming = false; // the chip model keeps the time of the serial line
        unit = std::make_unique<SimulatedCentralUnit>(options);
        if (unit->openByDescription(velx::device::kCableDescription, &unitHandle) != velx::device::FT_OK)
            std::fprintf(stderr, "fake libusb: the simulated unit could not be opened\n");
        rts = rtsLeftHigh;
        if (rts)
            unit->setRts(unitHandle);
        else
            unit->clrRts(unitHandle);
    }
    return *unit;
}

std::chrono::nanoseconds Chip::byteTime() const
{
    const int bitsPerByte = 1 + format.bits + (format.parity ? 1 : 0) + (format.stop ? 2 : 1);
    return std::chrono::nanoseconds(1'000'000'000LL * bitsPerByte / std::max<std::uint32_t>(baud, 1));
}

void Chip::setRts(bool high)
{
    auto& u = theUnit(); // made first: a new unit takes the level the chip was left at
    rts = high;
    if (high)
        u.setRts(unitHandle);
    else
        u.clrRts(unitHandle);
}

// The chip's reset drops the modem lines and empties both buffers; speed and format stay.
void Chip::reset()
{
    setRts(false);
    dtr = false;
    toHost.clear();
}

void Chip::purgeToHost()
{
    const auto now = Clock::now();
    std::erase_if(toHost, [&](const PendingByte& b) { return b.readableAt <= now; });
}

// What the unit (8N1 at 9600 baud) makes of the bytes the chip sends, and the chip of the
// unit's bytes: the same at the same format and speed, garbled otherwise.
bool speedMatches(std::uint32_t baud)
{
    return baud >= 9312 && baud <= 9888; // within 3 %
}

void Chip::sendToUnit(const std::uint8_t* data, int length)
{
    auto& u = theUnit();
    auto at = std::max(Clock::now(), serialOutFree);
    for (int i = 0; i < length; ++i) {
        if (wire)
            at += byteTime();
        const std::uint8_t value = format.toUnit(data[i]);
        if (!speedMatches(baud))
            continue;
        std::uint32_t written = 0;
        u.write(unitHandle, &value, 1, &written);
        // The unit answers at once; its bytes then take their time on the line.
        std::uint8_t reply[64];
        std::uint32_t got = 0;
        u.read(unitHandle, reply, sizeof reply, &got);
        auto replyAt = std::max(at, serialInFree);
        for (std::uint32_t k = 0; k < got; ++k) {
            if (wire)
                replyAt += byteTime();
            toHost.push_back({format.fromUnit(reply[k]), replyAt});
        }
        serialInFree = replyAt;
    }
    serialOutFree = at;
}

// Fills `data` with what the chip sends for one bulk read: packets of two status bytes and up
// to 62 data bytes, as many as are ready and fit.
int Chip::packets(std::uint8_t* data, int length)
{
    const auto now = Clock::now();
    int used = 0;
    do {
        if (length - used < kStatusBytes)
            break;
        data[used++] = kModemStatus;
        data[used++] = kLineStatus;
        int inPacket = 0;
        while (inPacket < kPacketSize - kStatusBytes && used < length && !toHost.empty()
               && toHost.front().readableAt <= now) {
            data[used++] = toHost.front().value;
            toHost.pop_front();
            ++inPacket;
        }
        if (inPacket > 0 && toHost.empty() && stray == Stray::Armed) {
            // The unit sends one byte more, there as soon as the host has taken the reply.
            toHost.push_back({format.fromUnit(velx::testing::kStrayByte), now});
            stray = Stray::Sent;
            note("stray 5a");
        }
        if (inPacket < kPacketSize - kStatusBytes)
            break; // a short packet ends the transfer
    } while (true);
    lastPacketAt = now;
    return used;
}

std::string hex16(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

std::string hex8(unsigned value)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02x", value);
    return text;
}

// The chip's divisor in units of 1/8, as the request carries it (value, and bit 0 of index).
std::uint32_t decodeBaud(std::uint16_t value, std::uint16_t index)
{
    static const int kEighths[8] = {0, 4, 2, 1, 3, 5, 6, 7};
    const std::uint32_t divisor = value & 0x3FFF;
    const int fraction = kEighths[((value >> 14) & 3) | ((index & 1) << 2)];
    if (divisor == 0 && fraction == 0)
        return 3'000'000;
    if (divisor == 1 && fraction == 0)
        return 2'000'000;
    return static_cast<std::uint32_t>(3'000'000ull * 8 / (divisor * 8 + fraction));
}

} // namespace

extern "C" {

#define EXPORT __attribute__((visibility("default")))

EXPORT void velx_usb_standin_configure(const char* options) { chip().configure(options); }

EXPORT const char* velx_usb_standin_log()
{
    static std::string copy;
    std::lock_guard lock(chip().mutex);
    copy = chip().log;
    return copy.c_str();
}

EXPORT void velx_usb_standin_clear_log()
{
    std::lock_guard lock(chip().mutex);
    chip().log.clear();
}

EXPORT void velx_usb_standin_set_plugged(int plugged)
{
    std::lock_guard lock(chip().mutex);
    // Plugged in again, the device is new to the kernel, whose serial driver takes it.
    if (plugged && !chip().plugged)
        chip().kernelDriverAttached = true;
    chip().plugged = plugged != 0;
}

EXPORT int velx_usb_standin_kernel_driver_attached()
{
    std::lock_guard lock(chip().mutex);
    return chip().kernelDriverAttached ? 1 : 0;
}

EXPORT int velx_usb_standin_rts()
{
    std::lock_guard lock(chip().mutex);
    return chip().rts ? 1 : 0;
}

EXPORT int velx_usb_standin_open_contexts()
{
    std::lock_guard lock(chip().mutex);
    return chip().contexts;
}

EXPORT int libusb_init(libusb_context** context)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("init");
    ++c.contexts;
    static int next = 1;
    auto* made = new libusb_context{next++};
    if (context)
        *context = made;
    return LIBUSB_SUCCESS;
}

EXPORT void libusb_exit(libusb_context* context)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("exit");
    --c.contexts;
    delete context;
}

EXPORT ssize_t libusb_get_device_list(libusb_context*, libusb_device*** list)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("scan");
    auto** made = static_cast<libusb_device**>(std::calloc(2, sizeof(libusb_device*)));
    ssize_t count = 0;
    if (!c.gone())
        made[count++] = &c.device;
    *list = made;
    return count;
}

EXPORT void libusb_free_device_list(libusb_device** list, int) { std::free(list); }
EXPORT libusb_device* libusb_ref_device(libusb_device* device) { return device; }
EXPORT void libusb_unref_device(libusb_device*) {}
EXPORT uint8_t libusb_get_bus_number(libusb_device*) { return 1; }
EXPORT uint8_t libusb_get_device_address(libusb_device*) { return 5; }

EXPORT int libusb_get_device_descriptor(libusb_device*, libusb_device_descriptor* d)
{
    std::memset(d, 0, sizeof *d);
    d->bLength = LIBUSB_DT_DEVICE_SIZE;
    d->bDescriptorType = LIBUSB_DT_DEVICE;
    d->bcdUSB = 0x0200;
    d->bMaxPacketSize0 = 8;
    d->idVendor = kVendor;
    d->idProduct = kProduct;
    d->bcdDevice = 0x0600; // FT232R
    d->iManufacturer = 1;
    d->iProduct = 2;
    d->iSerialNumber = 3;
    d->bNumConfigurations = 1;
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_get_config_descriptor(libusb_device*, uint8_t index, libusb_config_descriptor** config)
{
    if (index != 0)
        return LIBUSB_ERROR_NOT_FOUND;
    auto* endpoints = new libusb_endpoint_descriptor[2]{};
    endpoints[0].bEndpointAddress = 0x81;
    endpoints[0].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
    endpoints[0].wMaxPacketSize = kPacketSize;
    endpoints[1].bEndpointAddress = 0x02;
    endpoints[1].bmAttributes = LIBUSB_TRANSFER_TYPE_BULK;
    endpoints[1].wMaxPacketSize = kPacketSize;
    auto* setting = new libusb_interface_descriptor{};
    setting->bNumEndpoints = 2;
    setting->bInterfaceClass = 0xFF;
    setting->endpoint = endpoints;
    auto* interface = new libusb_interface{};
    interface->altsetting = setting;
    interface->num_altsetting = 1;
    auto* made = new libusb_config_descriptor{};
    made->bConfigurationValue = 1;
    made->bNumInterfaces = 1;
    made->interface = interface;
    *config = made;
    return LIBUSB_SUCCESS;
}

EXPORT void libusb_free_config_descriptor(libusb_config_descriptor* config)
{
    if (!config)
        return;
    delete[] config->interface->altsetting->endpoint;
    delete config->interface->altsetting;
    delete config->interface;
    delete config;
}

EXPORT int libusb_open(libusb_device*, libusb_device_handle** handle)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("open");
    if (c.gone())
        return LIBUSB_ERROR_NO_DEVICE;
    if (c.accessDenied)
        return LIBUSB_ERROR_ACCESS;
    *handle = new libusb_device_handle;
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_release_interface(libusb_device_handle* handle, int interface);

EXPORT void libusb_close(libusb_device_handle* handle)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("close");
    // Closing the device file lets go of the interface; the kernel does not take it back.
    handle->claimed = false;
    delete handle;
}

EXPORT int libusb_get_string_descriptor_ascii(libusb_device_handle*, uint8_t index, unsigned char* data, int length)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("string " + std::to_string(index));
    if (c.gone())
        return LIBUSB_ERROR_NO_DEVICE;
    std::string text;
    switch (index) {
    case 1: text = "FTDI"; break;
    case 2: text = c.description; break;
    case 3: text = "A9VELX01"; break;
    default: return LIBUSB_ERROR_PIPE;
    }
    const int n = std::min<int>(length - 1, static_cast<int>(text.size()));
    std::memcpy(data, text.data(), static_cast<std::size_t>(n));
    data[n] = 0;
    return n;
}

EXPORT int libusb_get_configuration(libusb_device_handle*, int* config)
{
    *config = 1;
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_set_configuration(libusb_device_handle*, int) { return LIBUSB_SUCCESS; }

EXPORT int libusb_kernel_driver_active(libusb_device_handle*, int interface)
{
    std::lock_guard lock(chip().mutex);
    return interface == 0 && chip().kernelDriverAttached ? 1 : 0;
}

EXPORT int libusb_detach_kernel_driver(libusb_device_handle*, int interface)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("detach " + std::to_string(interface));
    if (c.gone())
        return LIBUSB_ERROR_NO_DEVICE;
    if (interface != 0 || !c.kernelDriverAttached)
        return LIBUSB_ERROR_NOT_FOUND;
    c.kernelDriverAttached = false;
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_attach_kernel_driver(libusb_device_handle*, int interface)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("attach " + std::to_string(interface));
    if (c.gone())
        return LIBUSB_ERROR_NO_DEVICE;
    if (interface != 0 || c.kernelDriverAttached)
        return LIBUSB_ERROR_BUSY;
    c.kernelDriverAttached = true;
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_set_auto_detach_kernel_driver(libusb_device_handle* handle, int enable)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("auto-detach " + std::to_string(enable));
    handle->autoDetach = enable != 0;
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_claim_interface(libusb_device_handle* handle, int interface)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("claim " + std::to_string(interface));
    if (c.gone())
        return LIBUSB_ERROR_NO_DEVICE;
    if (interface != 0)
        return LIBUSB_ERROR_NOT_FOUND;
    if (c.busy)
        return LIBUSB_ERROR_BUSY;
    if (c.kernelDriverAttached) {
        if (!handle->autoDetach)
            return LIBUSB_ERROR_BUSY;
        c.kernelDriverAttached = false;
        handle->detachedByAuto = true;
    }
    handle->claimed = true;
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_release_interface(libusb_device_handle* handle, int interface)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    c.note("release " + std::to_string(interface));
    if (!handle->claimed)
        return LIBUSB_ERROR_NOT_FOUND;
    handle->claimed = false;
    if (handle->detachedByAuto && !c.gone()) {
        c.kernelDriverAttached = true;
        handle->detachedByAuto = false;
    }
    return LIBUSB_SUCCESS;
}

EXPORT int libusb_control_transfer(libusb_device_handle*, uint8_t requestType, uint8_t request, uint16_t value,
                                   uint16_t index, unsigned char* data, uint16_t length, unsigned int)
{
    Chip& c = chip();
    std::lock_guard lock(c.mutex);
    std::string what;
    int result = 0;
    if (c.gone()) {
        c.note("control " + hex8(requestType) + " " + hex8(request) + " " + hex16(value) + " gone");
        return LIBUSB_ERROR_NO_DEVICE;
    }
    if (requestType == 0x40) {
        switch (request) {
        case 0:
            if (value == 0) {
                what = "reset";
                c.reset();
            } else if (value == 2) {
                what = "purge-to-host";
                c.purgeToHost();
            } else if (value == 1) {
                what = "purge-from-host";
            } else
                result = LIBUSB_ERROR_PIPE;
            break;
        case 1:
            if (value & 0x0100)
                c.dtr = value & 0x01;
            if (value & 0x0200)
                c.setRts(value & 0x02);
            what = std::string("modem") + (value & 0x0200 ? (value & 0x02 ? " rts=1" : " rts=0") : "")
                + (value & 0x0100 ? (value & 0x01 ? " dtr=1" : " dtr=0") : "");
            break;
        case 2:
            c.flow = index >> 8;
            what = "flow " + hex8(c.flow);
            break;
        case 3:
            c.baud = decodeBaud(value, index);
            what = "baud " + std::to_string(c.baud);
            break;
        case 4:
            c.format = {value & 0xFF, (value >> 8) & 7, (value >> 11) & 3};
            what = "format " + c.format.text().toStdString() + ((value >> 14) & 1 ? " break" : "");
            break;
        case 9:
            if ((value & 0xFF) == 0) {
                result = LIBUSB_ERROR_PIPE;
                break;
            }
            c.latencyMs = value & 0xFF;
            what = "latency " + std::to_string(c.latencyMs);
            break;
        default:
            result = LIBUSB_ERROR_PIPE;
        }
    } else if (requestType == 0xC0 && request == 10 && length >= 1) {
        data[0] = static_cast<unsigned char>(c.latencyMs);
        what = "get-latency";
        result = 1;
    } else if (requestType == 0xC0 && request == 5 && length >= 2) {
        data[0] = kModemStatus;
        data[1] = kLineStatus;
        what = "modem-status";
        result = 2;
    } else {
        result = LIBUSB_ERROR_PIPE;
    }
    c.note("control " + (what.empty() ? hex8(requestType) + " " + hex8(request) + " " + hex16(value) + " stall" : what));
    return result;
}

EXPORT int libusb_bulk_transfer(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                                int* transferred, unsigned int timeout)
{
    Chip& c = chip();
    std::unique_lock lock(c.mutex);
    if (transferred)
        *transferred = 0;
    ++c.bulkTransfers;
    if (c.gone()) {
        c.note(std::string(endpoint & 0x80 ? "bulk-in" : "bulk-out") + " gone");
        return LIBUSB_ERROR_NO_DEVICE;
    }
    if (!handle->claimed) {
        c.note(std::string(endpoint & 0x80 ? "bulk-in" : "bulk-out") + " unclaimed");
        return LIBUSB_ERROR_IO;
    }
    if (endpoint == 0x02) {
        c.bytesFromHost += length;
        if (c.stray == Chip::Stray::NotYet && c.lateByteAfter >= 0 && c.bytesFromHost >= c.lateByteAfter)
            c.stray = Chip::Stray::Armed;
        if (c.unplugAfter >= 0 && c.bytesFromHost > c.unplugAfter) {
            c.plugged = false;
            c.note("bulk-out gone");
            return LIBUSB_ERROR_NO_DEVICE;
        }
        c.sendToUnit(data, length);
        c.note("bulk-out " + std::to_string(length));
        if (transferred)
            *transferred = length;
        return LIBUSB_SUCCESS;
    }
    if (endpoint != 0x81)
        return LIBUSB_ERROR_NOT_FOUND;
    // The chip sends when a packet's worth of data is waiting, or when its latency timer runs
    // out (with whatever is there, perhaps nothing but the status bytes).
    const auto start = Clock::now();
    const auto latencyEnd = start + std::chrono::milliseconds(c.latencyMs);
    const auto limit = timeout ? start + std::chrono::milliseconds(timeout) : latencyEnd;
    auto sendAt = std::min(latencyEnd, limit);
    const std::size_t full = kPacketSize - kStatusBytes;
    if (c.toHost.size() >= full)
        sendAt = std::min(sendAt, std::max(start, c.toHost[full - 1].readableAt));
    lock.unlock();
    std::this_thread::sleep_until(sendAt);
    lock.lock();
    if (c.gone()) {
        c.note("bulk-in gone");
        return LIBUSB_ERROR_NO_DEVICE;
    }
    const int used = c.packets(data, length);
    c.note("bulk-in " + std::to_string(used));
    if (transferred)
        *transferred = used;
    return LIBUSB_SUCCESS;
}

// Asynchronous transfers: libftdi1 has them, the program does not use them.
EXPORT libusb_transfer* libusb_alloc_transfer(int)
{
    chip().note("unsupported alloc_transfer");
    return nullptr;
}
EXPORT void libusb_free_transfer(libusb_transfer*) {}
EXPORT int libusb_submit_transfer(libusb_transfer*)
{
    chip().note("unsupported submit_transfer");
    return LIBUSB_ERROR_NOT_SUPPORTED;
}
EXPORT int libusb_cancel_transfer(libusb_transfer*) { return LIBUSB_ERROR_NOT_SUPPORTED; }
EXPORT int libusb_handle_events_timeout(libusb_context*, struct timeval*) { return LIBUSB_ERROR_NOT_SUPPORTED; }
EXPORT int libusb_handle_events_timeout_completed(libusb_context*, struct timeval*, int*)
{
    return LIBUSB_ERROR_NOT_SUPPORTED;
}
EXPORT const char* libusb_error_name(int) { return "LIBUSB_ERROR"; }
EXPORT const char* libusb_strerror(int) { return "libusb error (stand-in)"; }

} // extern "C"
