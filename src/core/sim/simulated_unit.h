#pragma once
// The simulated central unit: an in-process stand-in for the cable and the unit behind it,
// used for training, demonstrations and tests. It answers every frame the program sends as
// a unit does, keeps its settings and text memory (optionally in a state file that outside
// scripts may read and write), and can model the wire's timing and a few faults.
//
// State file layout: bytes 0..1023 the settings memory (blocks 0..127), then 256 x 6 bytes
// of text memory (text address A at offset 1024 + 6*A); 2560 bytes in all. From its first
// opening until it ends, the unit holds "STATE.lock" beside the file, which keeps other
// programs from opening the same unit, as a program that uses a real cable keeps it; the file
// is read at the first opening and again only when it has changed since.

#include "image/image_layout.h" // plain constants only
#include "link/driver.h"
#include "sim/simulator_options.h"

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QList>
#include <QStringList>
#include <QString>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <random>

namespace velx::device {

class SimulatedCentralUnit : public Driver {
public:
    static constexpr int kSettingsBytes = layout::kSettingsAreaSize;     // blocks 0..255
    static constexpr int kStoredSettingsBytes = layout::kUnitMemorySize; // blocks 0..127, kept in the state file
    static constexpr int kTextAddresses = 256;
    static constexpr int kTextLength = layout::kTextCharacters;
    static constexpr int kStateFileSize = kStoredSettingsBytes + kTextAddresses * kTextLength;

    explicit SimulatedCentralUnit(SimulatorOptions options = {});
    ~SimulatedCentralUnit() override;

    QString name() const override { return QStringLiteral("simulator"); }
    FtStatus openByDescription(const char* description, FtHandle* handle) override;
    FtStatus close(FtHandle handle) override;
    FtStatus read(FtHandle handle, std::uint8_t* buffer, std::uint32_t length,
                  std::uint32_t* returned) override;
    FtStatus write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t length,
                   std::uint32_t* written) override;
    FtStatus setBaudRate(FtHandle handle, std::uint32_t baud) override;
    FtStatus setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs) override;
    FtStatus setRts(FtHandle handle) override;
    FtStatus clrRts(FtHandle handle) override;
    FtStatus purgeReceive(FtHandle handle) override;
    FtStatus setLatencyTimer(FtHandle handle, std::uint8_t ms) override;
    // In instant timing every answer is there at once: the program need not pause for it.
    bool needsPauses() const override { return options_.wireTiming; }

    // Inspection and fault injection for tests and tools.
    const SimulatorOptions& options() const { return options_; }
    std::array<std::uint8_t, kSettingsBytes>& settings() { return settings_; }
    std::array<std::uint8_t, kTextAddresses * kTextLength>& texts() { return texts_; }
    QList<QByteArray> receivedFrames() const;
    bool rtsHigh() const { return rtsHigh_; }
    void setPlugged(bool plugged) { options_.absent = !plugged; }
    // When off, the unit takes the data of a block or text write but never acknowledges it.
    void setDataAcknowledge(bool on) { dataAck_ = on; }
    // Durations of the modelled wire: one byte each way, and the chip's latency timer as the
    // chip starts with it (the program may set it shorter while the cable is open).
    static std::chrono::nanoseconds byteTime();
    static constexpr std::chrono::milliseconds kChipLatency{16};
    std::chrono::milliseconds latency() const;

private:
    using Clock = std::chrono::steady_clock;
    struct PendingByte {
        std::uint8_t value;
        Clock::time_point readableAt;
    };

    FtStatus openUnit(const char* description, FtHandle* handle);
    bool validHandle(FtHandle handle) const { return open_ && handle == handleToken(); }
    FtHandle handleToken() const { return const_cast<SimulatedCentralUnit*>(this); }
    bool answersNow() const;
    void resetMemory();
    // The state file as last read or written: an opening reads it again only when another
    // program has changed it since.
    // The state file as the system keeps it: size, inode and times in nanoseconds.
    struct FileStamp {
        bool exists = false;
        qint64 size = -1;
        qint64 modified = 0;
        qint64 changed = 0;
        quint64 inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp stateFileStamp() const;
    void loadStateIfChanged();
    void loadState();
    bool saveState();
    // A file problem is told once per opening, after the driver call that met it has let go
    // of the unit's lock.
    void problem(const Failure& failure);
    void tellProblems();
    void receiveByte(std::uint8_t byte, Clock::time_point at);
    void handleFrame(std::uint8_t command, std::uint8_t argument, Clock::time_point at);
    void finishDataPhase(Clock::time_point at);
    void reply(QByteArray bytes, Clock::time_point at);
    void injectFaults(QByteArray& bytes);
    bool logFrame(const QByteArray& frame);

    SimulatorOptions options_;
    // From the first opening on, the state file is locked: a second program on the same file
    // finds the unit busy, as a second program finds a real cable that is already in use.
    std::unique_ptr<QLockFile> stateLock_;
    std::optional<FileStamp> loadedStamp_; // none until the file has been read or written
    mutable std::mutex mutex_;
    bool open_ = false;
    bool rtsHigh_ = false;
    bool dataAck_ = true;
    std::uint32_t readTimeoutMs_ = 500;
    std::chrono::milliseconds latency_ = kChipLatency;
    std::mt19937 faultRandom_;
    int repliesSent_ = 0;
    std::array<std::uint8_t, kSettingsBytes> settings_{};
    std::array<std::uint8_t, kTextAddresses * kTextLength> texts_{};

    // Receiving side of the unit.
    QByteArray incoming_;
    Clock::time_point lastByteAt_{};
    std::uint8_t dataCommand_ = 0; // CmdWriteBlock or CmdWriteText while data is expected
    int dataTarget_ = 0;
    int dataLength_ = 0;
    bool dataUnlogged_ = false; // the frame that began the data could not be logged
    int framesSeen_ = 0;
    QList<QByteArray> frames_;
    QList<Failure> problemsThisOpening_;
    QList<Failure> untoldProblems_;

    // Wire towards the host.
    std::deque<PendingByte> toHost_;
    Clock::time_point hostLineFreeAt_{};
    Clock::time_point unitLineFreeAt_{};
};

} // namespace velx::device
