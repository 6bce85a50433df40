#include "link/cable.h"

namespace velx::device {

FtStatus Cable::open()
{
    close();
    FtHandle handle = nullptr;
    const FtStatus status = driver_.openByDescription(kCableDescription, &handle);
    if (status == FT_OK && handle != nullptr)
        handle_ = handle;
    return handle_ ? FT_OK : (status == FT_OK ? FT_INVALID_HANDLE : status);
}

void Cable::configure()
{
    if (!handle_)
        return;
    driver_.setBaudRate(handle_, kBaudRate);
    driver_.setTimeouts(handle_, kTimeoutMs, kTimeoutMs);
}

bool Cable::openAndConfigure()
{
    if (open() != FT_OK)
        return false;
    configure();
    return true;
}

void Cable::close()
{
    if (!handle_)
        return;
    driver_.close(handle_);
    handle_ = nullptr;
}

void Cable::write(const QByteArray& bytes)
{
    if (!handle_ || bytes.isEmpty())
        return;
    std::uint32_t written = 0;
    driver_.write(handle_, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::uint32_t>(bytes.size()), &written);
}

QByteArray Cable::read(int length, FtStatus* status)
{
    QByteArray buffer;
    if (!handle_ || length <= 0) {
        if (status)
            *status = handle_ ? FT_INVALID_PARAMETER : FT_INVALID_HANDLE;
        return buffer;
    }
    buffer.resize(length);
    std::uint32_t returned = 0;
    const FtStatus result = driver_.read(handle_, reinterpret_cast<std::uint8_t*>(buffer.data()),
                                         static_cast<std::uint32_t>(length), &returned);
    buffer.resize(static_cast<int>(std::min<std::uint32_t>(returned, static_cast<std::uint32_t>(length))));
    if (status)
        *status = result;
    return buffer;
}

void Cable::discardInput()
{
    if (handle_)
        driver_.purgeReceive(handle_);
}

} // namespace velx::device
