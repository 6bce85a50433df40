#include "link/libftdi_driver.h"

#ifdef VELX_HAVE_LIBFTDI
#include <ftdi.h>
#endif

#include <chrono>
#include <cstring>
#include <thread>

namespace velx::device {

#ifdef VELX_HAVE_LIBFTDI

struct LibftdiDriver::Connection {
    ftdi_context* context = nullptr;
    std::uint32_t readTimeoutMs = 500;
    std::uint32_t writeTimeoutMs = 500;
    ~Connection()
    {
        if (context) {
            ftdi_usb_close(context);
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
    return open_ && handle == open_.get() ? open_.get() : nullptr;
}

FtStatus LibftdiDriver::openByDescription(const char* description, FtHandle* handle)
{
    if (handle)
        *handle = nullptr;
    if (!handle || !description)
        return FT_INVALID_PARAMETER;
    if (open_)
        return FT_DEVICE_NOT_OPENED; // one handle at a time, as with the vendor library

    auto conn = std::make_unique<Connection>();
    conn->context = ftdi_new();
    if (!conn->context)
        return FT_INSUFFICIENT_RESOURCES;

    ftdi_device_list* list = nullptr;
    // Vendor and product 0 search the chip maker's usual product ids.
    if (ftdi_usb_find_all(conn->context, &list, 0, 0) < 0)
        return FT_DEVICE_NOT_FOUND;
    FtStatus status = FT_DEVICE_NOT_FOUND;
    for (ftdi_device_list* item = list; item; item = item->next) {
        char product[128] = {};
        if (ftdi_usb_get_strings(conn->context, item->dev, nullptr, 0, product, sizeof product, nullptr, 0) < 0)
            continue;
        if (std::strcmp(product, description) != 0)
            continue;
        status = ftdi_usb_open_dev(conn->context, item->dev) == 0 ? FT_OK : FT_DEVICE_NOT_OPENED;
        break;
    }
    ftdi_list_free(&list);
    if (status != FT_OK)
        return status;
    *handle = conn.get();
    open_ = std::move(conn);
    return FT_OK;
}

FtStatus LibftdiDriver::close(FtHandle handle)
{
    if (!connection(handle))
        return FT_INVALID_HANDLE;
    open_.reset();
    return FT_OK;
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
    if (sent < 0)
        return FT_IO_ERROR;
    if (written)
        *written = static_cast<std::uint32_t>(sent);
    return FT_OK;
}

FtStatus LibftdiDriver::setBaudRate(FtHandle handle, std::uint32_t baud)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    return ftdi_set_baudrate(conn->context, static_cast<int>(baud)) == 0 ? FT_OK : FT_INVALID_BAUD_RATE;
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
    return ftdi_setrts(conn->context, 1) == 0 ? FT_OK : FT_IO_ERROR;
}

FtStatus LibftdiDriver::clrRts(FtHandle handle)
{
    Connection* conn = connection(handle);
    if (!conn)
        return FT_INVALID_HANDLE;
    return ftdi_setrts(conn->context, 0) == 0 ? FT_OK : FT_IO_ERROR;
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
    return ftdi_set_latency_timer(conn->context, ms) == 0 ? FT_OK : FT_IO_ERROR;
}

#else // built without libftdi1

struct LibftdiDriver::Connection {};
bool LibftdiDriver::available() { return false; }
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

#endif

} // namespace velx::device
