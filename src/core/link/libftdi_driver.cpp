#include "link/libftdi_driver.h"

#ifdef VELX_HAVE_LIBFTDI
#include <ftdi.h>
#include <libusb.h>
#endif

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

namespace velx::device {

#ifdef VELX_HAVE_LIBFTDI

// The device stays open, its interface claimed, from the first open that finds it until it
// stops answering or the driver goes: a transaction's close only hands the handle back. So
// an idle presence poll costs one small request (the chip's modem status) instead of a new
// libusb context, a bus scan, two device opens, a claim and a chip reset every tick, and the
// chip keeps what it was set to. Requests that would set the chip to what it already has
// are not sent again.
struct LibftdiDriver::Connection {
    ftdi_context* context = nullptr; // one for the driver's life
    std::string description;         // of the device that is open
    bool usbOpen = false;            // open and claimed
    bool handedOut = false;          // a caller holds the handle
    std::uint32_t readTimeoutMs = 500;
    std::uint32_t writeTimeoutMs = 500;
    // What the chip was set to since the device was opened; unknown after an open.
    std::optional<std::uint32_t> baud;
    std::optional<int> format;
    std::optional<bool> rts;
    std::optional<std::uint8_t> latency;

    void closeUsb()
    {
        // Releasing the interface gives the cable back to the kernel's serial driver.
        if (usbOpen)
            ftdi_usb_close(context);
        usbOpen = false;
        baud.reset();
        format.reset();
        rts.reset();
        latency.reset();
    }
    ~Connection()
    {
        if (context) {
            closeUsb();
            ftdi_free(context);
        }
    }
};

bool LibftdiDriver::available() { return true; }

std::unique_ptr<LibftdiDriver> LibftdiDriver::create()
{
    return std::unique_ptr<LibftdiDriver>(new LibftdiDriver);
}

LibftdiDriver::~LibftdiDriver() = default;

LibftdiDriver::Connection* LibftdiDriver::connection(FtHandle handle) const
{
    return open_ && handle == open_.get() && open_->handedOut ? open_.get() : nullptr;
}

namespace {

OpenRefusal refusalOfOpenDev(int result)
{
    switch (result) {
    case -8: return OpenRefusal::NoPermission; // "inappropriate permissions on device"
    case -5:                                   // the interface is claimed by someone else
    case -3: return OpenRefusal::Busy;         // the configuration is held by a kernel driver
    default: return OpenRefusal::Unknown;
    }
}

} // namespace

FtStatus LibftdiDriver::openByDescription(const char* description, FtHandle* handle)
{
    if (handle)
        *handle = nullptr;
    if (!handle || !description)
        return FT_INVALID_PARAMETER;
    if (!open_) {
        auto made = std::make_unique<Connection>();
        made->context = ftdi_new();
        if (!made->context)
            return FT_INSUFFICIENT_RESOURCES;
        // libusb detaches the kernel's serial driver at the claim and attaches it again at
        // the release.
        made->context->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
        open_ = std::move(made);
    }
    Connection& conn = *open_;
    if (conn.handedOut) {
        refusal_ = OpenRefusal::Busy;
        return FT_DEVICE_NOT_OPENED; // one handle at a time, as with the vendor library
    }
    if (conn.usbOpen) {
        unsigned short modemStatus = 0;
        if (conn.description == description && ftdi_poll_modem_status(conn.context, &modemStatus) == 0) {
            conn.handedOut = true;
            *handle = &conn;
            return FT_OK;
        }
        conn.closeUsb(); // pulled out, or not the one asked for: look again
    }
    const FtStatus status = openUsb(conn, description);
    if (status != FT_OK)
        return status;
    conn.handedOut = true;
    *handle = &conn;
    return FT_OK;
}

FtStatus LibftdiDriver::openUsb(Connection& conn, const char* description)
{
    ftdi_context* context = conn.context;
    ftdi_device_list* list = nullptr;
    // Vendor and product 0 search the chip maker's usual product ids.
    if (ftdi_usb_find_all(context, &list, 0, 0) < 0)
        return FT_DEVICE_NOT_FOUND;
    FtStatus status = FT_DEVICE_NOT_FOUND;
    for (ftdi_device_list* item = list; item; item = item->next) {
        // Opened here rather than inside libftdi1, to learn why a device will not open.
        libusb_device_handle* usb = nullptr;
        const int opened = libusb_open(item->dev, &usb);
        if (opened != 0) {
            // A device that may be the cable, but that this user may not open.
            if (opened == LIBUSB_ERROR_ACCESS || opened == LIBUSB_ERROR_BUSY) {
                status = FT_DEVICE_NOT_OPENED;
                refusal_ = opened == LIBUSB_ERROR_ACCESS ? OpenRefusal::NoPermission : OpenRefusal::Busy;
            }
            continue;
        }
        context->usb_dev = usb;
        char product[128] = {};
        const int read = ftdi_usb_get_strings2(context, item->dev, nullptr, 0, product, sizeof product, nullptr, 0);
        if (context->usb_dev)
            libusb_close(context->usb_dev);
        context->usb_dev = nullptr;
        if (read < 0 || std::strcmp(product, description) != 0)
            continue;
        const int result = ftdi_usb_open_dev(context, item->dev);
        if (result == 0) {
            status = FT_OK;
        } else {
            status = FT_DEVICE_NOT_OPENED;
            refusal_ = refusalOfOpenDev(result);
        }
        break;
    }
    ftdi_list_free(&list);
    if (status == FT_OK) {
        conn.usbOpen = true;
        conn.description = description;
        conn.baud.reset();
        conn.format.reset();
        conn.rts.reset();
        conn.latency.reset();
    }
    return status;
}

FtStatus LibftdiDriver::close(FtHandle handle)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    conn->handedOut = false;
    return FT_OK;
}

void LibftdiDriver::release()
{
    if (open_ && !open_->handedOut)
        open_->closeUsb();
}

FtStatus LibftdiDriver::read(FtHandle handle, std::uint8_t* buffer, std::uint32_t length, std::uint32_t* returned)
{
    if (returned)
        *returned = 0;
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    // libftdi returns at once with what the chip has passed on; wait up to the time-out
    // for the rest, as the vendor library does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(conn->readTimeoutMs);
    std::uint32_t count = 0;
    while (count < length) {
        const int got = ftdi_read_data(conn->context, buffer + count, static_cast<int>(length - count));
        if (got < 0) {
            if (returned)
                *returned = count;
            conn->closeUsb(); // gone or broken: the next open looks for it again
            return FT_IO_ERROR;
        }
        count += static_cast<std::uint32_t>(got);
        if (count >= length || std::chrono::steady_clock::now() >= deadline)
            break;
        if (got == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (returned)
        *returned = count;
    return FT_OK;
}

FtStatus LibftdiDriver::write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t length,
                              std::uint32_t* written)
{
    if (written)
        *written = 0;
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    const int sent = ftdi_write_data(conn->context, buffer, static_cast<int>(length));
    if (sent < 0) {
        conn->closeUsb();
        return FT_IO_ERROR;
    }
    if (written)
        *written = static_cast<std::uint32_t>(sent);
    return FT_OK;
}

FtStatus LibftdiDriver::setBaudRate(FtHandle handle, std::uint32_t baud)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    if (conn->baud == baud)
        return FT_OK;
    if (ftdi_set_baudrate(conn->context, static_cast<int>(baud)) != 0)
        return FT_INVALID_BAUD_RATE;
    conn->baud = baud;
    return FT_OK;
}

FtStatus LibftdiDriver::setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    conn->readTimeoutMs = readMs;
    conn->writeTimeoutMs = writeMs;
    conn->context->usb_read_timeout = static_cast<int>(readMs);
    conn->context->usb_write_timeout = static_cast<int>(writeMs);
    return FT_OK;
}

FtStatus LibftdiDriver::setRts(FtHandle handle)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    if (conn->rts == true)
        return FT_OK;
    if (ftdi_setrts(conn->context, 1) != 0)
        return FT_IO_ERROR;
    conn->rts = true;
    return FT_OK;
}

FtStatus LibftdiDriver::clrRts(FtHandle handle)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    if (conn->rts == false)
        return FT_OK;
    if (ftdi_setrts(conn->context, 0) != 0)
        return FT_IO_ERROR;
    conn->rts = false;
    return FT_OK;
}

FtStatus LibftdiDriver::purgeReceive(FtHandle handle)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    return ftdi_tciflush(conn->context) == 0 ? FT_OK : FT_IO_ERROR;
}

FtStatus LibftdiDriver::setLatencyTimer(FtHandle handle, std::uint8_t ms)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    if (conn->latency == ms)
        return FT_OK;
    if (ftdi_set_latency_timer(conn->context, ms) != 0)
        return FT_IO_ERROR;
    conn->latency = ms;
    return FT_OK;
}

FtStatus LibftdiDriver::setDataCharacteristics(FtHandle handle, std::uint8_t bits, std::uint8_t stopBits,
                                               std::uint8_t parity)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    if ((bits != 7 && bits != 8) || (stopBits != 0 && stopBits != 2) || parity > 4)
        return FT_INVALID_PARAMETER;
    const int format = bits << 16 | stopBits << 8 | parity;
    if (conn->format == format)
        return FT_OK;
    const auto type = static_cast<ftdi_parity_type>(parity); // NONE, ODD, EVEN, MARK, SPACE in the same order
    if (ftdi_set_line_property(conn->context, bits == 7 ? BITS_7 : BITS_8, stopBits == 0 ? STOP_BIT_1 : STOP_BIT_2,
                               type)
        != 0)
        return FT_IO_ERROR;
    conn->format = format;
    return FT_OK;
}

#else // built without libftdi1

struct LibftdiDriver::Connection {};
bool LibftdiDriver::available() { return false; }
FtStatus LibftdiDriver::openUsb(Connection&, const char*) { return FT_DEVICE_NOT_FOUND; }
void LibftdiDriver::release() {}
std::unique_ptr<LibftdiDriver> LibftdiDriver::create() { return nullptr; }
LibftdiDriver::~LibftdiDriver() = default;
LibftdiDriver::Connection* LibftdiDriver::connection(FtHandle) const { return nullptr; }
FtStatus LibftdiDriver::openByDescription(const char*, FtHandle*) { return FT_DEVICE_NOT_FOUND; }
FtStatus LibftdiDriver::close(FtHandle) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::read(FtHandle, std::uint8_t*, std::uint32_t, std::uint32_t*) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::write(FtHandle, const std::uint8_t*, std::uint32_t, std::uint32_t*) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::setBaudRate(FtHandle, std::uint32_t) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::setTimeouts(FtHandle, std::uint32_t, std::uint32_t) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::setRts(FtHandle) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::clrRts(FtHandle) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::purgeReceive(FtHandle) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::setLatencyTimer(FtHandle, std::uint8_t) { return FT_INVALID_HANDLE; }
FtStatus LibftdiDriver::setDataCharacteristics(FtHandle, std::uint8_t, std::uint8_t, std::uint8_t)
{
    return FT_INVALID_HANDLE;
}

#endif

} // namespace velx::device
