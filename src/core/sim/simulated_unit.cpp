#include "sim/simulated_unit.h"

#include "common/file_access.h"
#include "common/number_helpers.h"
#include "common/whole_file_writer.h"
#include "protocol/protocol.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velx::device {

namespace {

// A frame or a block of data must arrive without a long pause; after one the unit starts over.
constexpr auto kInterByteGap = std::chrono::milliseconds(200);

} // namespace

std::chrono::nanoseconds SimulatedCentralUnit::byteTime()
{
    // Ten bits (start, eight data, stop) at 9600 baud.
    return std::chrono::nanoseconds(10'000'000'000LL / 9600);
}

SimulatedCentralUnit::SimulatedCentralUnit(SimulatorOptions options)
    : options_(std::move(options)), faultRandom_(options_.seed)
{
    resetMemory();
}

SimulatedCentralUnit::~SimulatedCentralUnit() = default;

void SimulatedCentralUnit::resetMemory()
{
    settings_.fill(0);
    // Installer password "7310" as two two-digit pairs.
    const QString password = QStringLiteral("7310");
    settings_[layout::kInstallerPassword] = static_cast<std::uint8_t>(twoDigitPairByte(password, 0));
    settings_[layout::kInstallerPassword + 1] = static_cast<std::uint8_t>(twoDigitPairByte(password, 2));
    texts_.fill(' ');
}

// Asked at every opening, ten times a second while the window polls: the numbers the system
// keeps are compared as they are, with no calendar date or time zone worked out.
SimulatedCentralUnit::FileStamp SimulatedCentralUnit::stateFileStamp() const
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(options_.statePath).constData(), &info) != 0)
        return {};
    const auto nanoseconds = [](const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return {true, qint64(info.st_size), nanoseconds(info.st_mtim), nanoseconds(info.st_ctim), quint64(info.st_ino)};
#else
    const QFileInfo info(options_.statePath);
    if (!info.exists())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000,
            info.metadataChangeTime().toMSecsSinceEpoch() * 1'000'000, 0};
#endif
}

// One look at the file's times and size per opening; it is read only when it is new to the
// unit. A file that could not be read is tried again at the next opening.
void SimulatedCentralUnit::loadStateIfChanged()
{
    if (options_.statePath.isEmpty())
        return;
    const FileStamp stamp = stateFileStamp();
    if (loadedStamp_ && *loadedStamp_ == stamp)
        return;
    loadState();
}

void SimulatedCentralUnit::loadState()
{
    if (options_.statePath.isEmpty())
        return;
    QFile file(options_.statePath);
    if (!file.exists()) {
        resetMemory();
        loadedStamp_ = FileStamp{};
        return;
    }
    const FileStamp stamp = stateFileStamp();
    if (!file.open(QIODevice::ReadOnly)) {
        // The unit keeps what it holds; the next opening tries the file again.
        problem(failureOf(FailureKind::SimulatorStateNotRead, options_.statePath, file.errorString()));
        return;
    }
    const QByteArray data = file.read(kStateFileSize);
    resetMemory();
    const int settingsPart = std::min<int>(data.size(), kStoredSettingsBytes);
    std::memcpy(settings_.data(), data.constData(), static_cast<std::size_t>(settingsPart));
    if (data.size() > kStoredSettingsBytes)
        std::memcpy(texts_.data(), data.constData() + kStoredSettingsBytes,
                    static_cast<std::size_t>(data.size() - kStoredSettingsBytes));
    loadedStamp_ = stamp;
}

bool SimulatedCentralUnit::saveState()
{
    if (options_.statePath.isEmpty())
        return true;
    QByteArray state(reinterpret_cast<const char*>(settings_.data()), kStoredSettingsBytes);
    state.append(reinterpret_cast<const char*>(texts_.data()), static_cast<qsizetype>(texts_.size()));
    const auto failed = writeWholeFile(options_.statePath, state);
    if (failed)
        problem(failureOf(FailureKind::SimulatorStateNotWritten, options_.statePath, failed.reason));
    return !failed;
}

void SimulatedCentralUnit::problem(const Failure& failure)
{
    if (problemsThisOpening_.contains(failure))
        return;
    problemsThisOpening_ << failure;
    untoldProblems_ << failure;
}

void SimulatedCentralUnit::tellProblems()
{
    QList<Failure> problems;
    {
        std::lock_guard lock(mutex_);
        problems.swap(untoldProblems_);
    }
    if (reportProblem)
        for (const Failure& failure : problems)
            reportProblem(failure);
}

QList<QByteArray> SimulatedCentralUnit::receivedFrames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

FtStatus SimulatedCentralUnit::openByDescription(const char* description, FtHandle* handle)
{
    const FtStatus status = openUnit(description, handle);
    tellProblems();
    return status;
}

FtStatus SimulatedCentralUnit::openUnit(const char* description, FtHandle* handle)
{
    std::lock_guard lock(mutex_);
    if (handle)
        *handle = nullptr;
    if (options_.absent || !description || std::strcmp(description, kCableDescription) != 0)
        return FT_DEVICE_NOT_FOUND;
    if (open_)
        return FT_DEVICE_NOT_OPENED; // like the real driver: one handle at a time
    if (!handle)
        return FT_INVALID_PARAMETER;
    if (!options_.statePath.isEmpty() && !stateLock_) {
        auto lock = std::make_unique<QLockFile>(options_.statePath + QStringLiteral(".lock"));
        if (!lock->tryLock(0)) {
            // Held by another program: the unit is busy. A lock that cannot even be made (no
            // folder, a read-only one) is no other user; the state file's own problems are
            // told when it is read or written.
            if (lock->error() == QLockFile::LockFailedError)
                return FT_DEVICE_NOT_OPENED;
        } else {
            stateLock_ = std::move(lock);
        }
    }
    problemsThisOpening_.clear();
    loadStateIfChanged();
    open_ = true;
    incoming_.clear();
    dataCommand_ = 0;
    toHost_.clear();
    *handle = handleToken();
    return FT_OK;
}

FtStatus SimulatedCentralUnit::close(FtHandle handle)
{
    std::lock_guard lock(mutex_);
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    open_ = false; // the state file stays locked until the unit ends
    return FT_OK;
}

FtStatus SimulatedCentralUnit::setBaudRate(FtHandle handle, std::uint32_t baud)
{
    std::lock_guard lock(mutex_);
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    return baud == 0 ? FT_INVALID_BAUD_RATE : FT_OK;
}

FtStatus SimulatedCentralUnit::setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t)
{
    std::lock_guard lock(mutex_);
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    readTimeoutMs_ = readMs;
    return FT_OK;
}

FtStatus SimulatedCentralUnit::setRts(FtHandle handle)
{
    std::lock_guard lock(mutex_);
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    rtsHigh_ = true;
    return FT_OK;
}

FtStatus SimulatedCentralUnit::clrRts(FtHandle handle)
{
    std::lock_guard lock(mutex_);
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    rtsHigh_ = false;
    return FT_OK;
}

FtStatus SimulatedCentralUnit::setLatencyTimer(FtHandle handle, std::uint8_t ms)
{
    std::lock_guard lock(mutex_);
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    if (ms < 2)
        return FT_INVALID_PARAMETER; // the chip takes 2..255 ms
    latency_ = std::chrono::milliseconds(ms);
    return FT_OK;
}

std::chrono::milliseconds SimulatedCentralUnit::latency() const
{
    std::lock_guard lock(mutex_);
    return latency_;
}

FtStatus SimulatedCentralUnit::purgeReceive(FtHandle handle)
{
    std::lock_guard lock(mutex_);
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    // Only what has reached the chip can be dropped; bytes still on the wire arrive later.
    const auto now = Clock::now();
    std::erase_if(toHost_, [&](const PendingByte& b) { return !options_.wireTiming || b.readableAt <= now; });
    return FT_OK;
}

FtStatus SimulatedCentralUnit::write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t length,
                                     std::uint32_t* written)
{
    Clock::time_point done;
    {
        std::lock_guard lock(mutex_);
        if (written)
            *written = 0;
        if (!validHandle(handle))
            return FT_INVALID_HANDLE;
        if (!buffer && length > 0)
            return FT_INVALID_PARAMETER;
        auto at = Clock::now();
        if (options_.wireTiming)
            at = std::max(at, hostLineFreeAt_);
        for (std::uint32_t i = 0; i < length; ++i) {
            if (options_.wireTiming)
                at += byteTime();
            receiveByte(buffer[i], at);
        }
        hostLineFreeAt_ = at;
        done = at;
        if (written)
            *written = length;
    }
    tellProblems();
    // The call returns once the bytes have left, as a serial write at this speed does.
    if (options_.wireTiming)
        std::this_thread::sleep_until(done);
    return FT_OK;
}

FtStatus SimulatedCentralUnit::read(FtHandle handle, std::uint8_t* buffer, std::uint32_t length,
                                    std::uint32_t* returned)
{
    std::unique_lock lock(mutex_);
    if (returned)
        *returned = 0;
    if (!validHandle(handle))
        return FT_INVALID_HANDLE;
    if (!buffer && length > 0)
        return FT_INVALID_PARAMETER;

    if (options_.wireTiming) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(readTimeoutMs_);
        Clock::time_point wakeAt = deadline;
        if (toHost_.size() >= length && length > 0)
            wakeAt = std::min(deadline, toHost_[length - 1].readableAt);
        lock.unlock();
        std::this_thread::sleep_until(wakeAt);
        lock.lock();
        if (!validHandle(handle))
            return FT_INVALID_HANDLE;
    }
    // In instant timing a missing reply costs no waiting: what is there is returned at once.
    const auto now = Clock::now();
    std::uint32_t count = 0;
    while (count < length && !toHost_.empty() && (!options_.wireTiming || toHost_.front().readableAt <= now)) {
        buffer[count++] = toHost_.front().value;
        toHost_.pop_front();
    }
    if (returned)
        *returned = count;
    return FT_OK;
}

bool SimulatedCentralUnit::answersNow() const
{
    switch (options_.rts) {
    case SimulatorOptions::Rts::High: return rtsHigh_;
    case SimulatorOptions::Rts::Low: return !rtsHigh_;
    case SimulatorOptions::Rts::Any: break;
    }
    return true;
}

void SimulatedCentralUnit::receiveByte(std::uint8_t byte, Clock::time_point at)
{
    if (!incoming_.isEmpty() && at - lastByteAt_ > kInterByteGap) {
        incoming_.clear();
        dataCommand_ = 0;
    }
    lastByteAt_ = at;
    incoming_.append(static_cast<char>(byte));

    if (dataCommand_ != 0) {
        if (incoming_.size() == dataLength_)
            finishDataPhase(at);
        return;
    }
    if (incoming_.size() < 3)
        return;
    const auto command = static_cast<std::uint8_t>(incoming_[0]);
    const auto argument = static_cast<std::uint8_t>(incoming_[1]);
    const auto check = static_cast<std::uint8_t>(incoming_[2]);
    incoming_.clear();
    if (check != static_cast<std::uint8_t>(command + argument + 1))
        return; // a damaged frame is ignored
    handleFrame(command, argument, at);
}

bool SimulatedCentralUnit::logFrame(const QByteArray& frame)
{
    frames_.append(frame);
    if (options_.logPath.isEmpty())
        return true;
    QFile log(options_.logPath);
    const QByteArray line = frame.toHex(' ').toUpper() + '\n';
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) || log.write(line) != line.size()
        || !log.flush()) {
        problem(failureOf(FailureKind::SimulatorLogNotWritten, options_.logPath, log.errorString()));
        return false;
    }
    return true;
}

void SimulatedCentralUnit::handleFrame(std::uint8_t command, std::uint8_t argument, Clock::time_point at)
{
    const bool logged = logFrame(Protocol::frame(command, argument));
    ++framesSeen_;
    if (framesSeen_ <= options_.drop)
        return;
    if (options_.silentAfter >= 0 && framesSeen_ > options_.silentAfter)
        return;
    if (!answersNow())
        return;

    const char ack = static_cast<char>(kAck);
    switch (command) {
    case CmdVersion:
        reply(QByteArray(1, static_cast<char>(options_.version)), at);
        break;
    case CmdBuild:
        reply(QByteArray(1, static_cast<char>(options_.build)), at);
        break;
    case CmdReadBlock: {
        QByteArray data(reinterpret_cast<const char*>(settings_.data()) + argument * kBlockSize, kBlockSize);
        reply(data + ack, at);
        break;
    }
    case CmdReadText: {
        QByteArray data(reinterpret_cast<const char*>(texts_.data()) + argument * kTextLength, kTextLength);
        reply(data + ack, at);
        break;
    }
    case CmdWriteBlock:
    case CmdWriteText:
        dataCommand_ = command;
        dataTarget_ = argument;
        dataUnlogged_ = !logged;
        dataLength_ = command == CmdWriteBlock ? kBlockSize : kTextLength;
        reply(QByteArray(1, ack), at);
        break;
    default:
        break; // control frames (end of write, restart) get no answer
    }
}

void SimulatedCentralUnit::finishDataPhase(Clock::time_point at)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(incoming_.constData());
    if (dataCommand_ == CmdWriteBlock && !options_.ignoredWrites.contains(dataTarget_))
        std::copy_n(data, kBlockSize, settings_.begin() + dataTarget_ * kBlockSize);
    else if (dataCommand_ == CmdWriteText)
        std::copy_n(data, kTextLength, texts_.begin() + dataTarget_ * kTextLength);
    const bool storedBlock = dataCommand_ == CmdWriteText || dataTarget_ < kStoredSettingsBytes / kBlockSize;
    incoming_.clear();
    dataCommand_ = 0;
    // A unit that could not keep the data, or the record of the write, does not acknowledge
    // them: the write fails as it would on a bad cable, never silently.
    if (storedBlock && !saveState())
        return;
    if (storedBlock)
        loadedStamp_ = stateFileStamp(); // the unit's own write: nothing new to read
    if (dataUnlogged_)
        return;
    if (dataAck_)
        reply(QByteArray(1, static_cast<char>(kAck)), at);
}

// A noisy line: one byte of a reply changed, or a reply that stops short of its last byte.
void SimulatedCentralUnit::injectFaults(QByteArray& bytes)
{
    ++repliesSent_;
    if (options_.truncateEvery > 0 && repliesSent_ % options_.truncateEvery == 0) {
        bytes.chop(1);
        return;
    }
    if (options_.garbagePercent > 0 && !bytes.isEmpty()
        && std::uniform_int_distribution<int>(0, 99)(faultRandom_) < options_.garbagePercent) {
        const auto at = std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(faultRandom_);
        const auto flip = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(faultRandom_));
        bytes[at] = static_cast<char>(bytes[at] ^ flip);
    }
}

void SimulatedCentralUnit::reply(QByteArray bytes, Clock::time_point at)
{
    injectFaults(bytes);
    Clock::time_point readableAt = at;
    if (options_.wireTiming) {
        const auto start = std::max(at, unitLineFreeAt_);
        const auto end = start + byteTime() * bytes.size();
        unitLineFreeAt_ = end;
        readableAt = end + latency_; // the chip hands a short reply over after its latency
    }
    for (char c : bytes)
        toHost_.push_back({static_cast<std::uint8_t>(c), readableAt});
}

} // namespace velx::device
