#pragma once
// The central unit's command protocol: 3-byte frames (command, argument, check byte),
// single-byte replies, 8-byte blocks acknowledged with 0xFD. Every operation expects the
// cable to be open and configured and leaves it open. Nothing here shows a message: the
// operations return what happened and the caller decides what to tell the user.

#include "common/central_versions.h"
#include "image/image_layout.h" // plain constants only: no image class comes along
#include "link/cable.h"

#include <QString>
#include <span>

namespace velx::device {

inline constexpr std::uint8_t kAck = 0xFD;

enum Command : std::uint8_t {
    CmdVersion = 0x1F,
    CmdBuild = 0x10,
    CmdReadBlock = 0x55,
    CmdWriteBlock = 0x56,
    CmdReadText = 0x57,
    CmdWriteText = 0x58,
    CmdControl = 0x22,
};

enum ControlArgument : std::uint8_t {
    ControlEndOfWrite = 0x01, // sent after every settings write, also a failed one
    ControlRestart = 0xFE,    // restarts the central unit
};

// Where the password and the serial number sit, from the layout table: the block that holds
// each and the field's first byte in that block.
inline constexpr int kBlockSize = layout::kBlockSize;
inline constexpr int kInstallerPasswordBlock = layout::kInstallerPassword / kBlockSize;        // 125
inline constexpr int kInstallerPasswordInBlock = layout::kInstallerPassword % kBlockSize;      // bytes 0..1
inline constexpr int kSerialNumberBlock = layout::kSerialNumber / kBlockSize;                  // 123
inline constexpr int kSerialNumberInBlock = layout::kSerialNumber % kBlockSize;                // bytes 1..4
static_assert(kSerialNumberInBlock + layout::kSerialNumberSize <= kBlockSize);

// Master/slave marker values for units that report 557 or 617.
inline constexpr std::uint8_t kMarkerMaster = layout::kMasterMarker;
inline constexpr std::uint8_t kMarkerSlave = layout::kSlaveMarker;

// What the version query found out.
struct VersionInfo {
    int reply = 0;        // the raw reply byte, 0 when the unit did not answer
    int code = 0;         // 53, 60, 155 or 161 for supported units, otherwise the raw reply
    bool supported = false;
    QString versionText;  // " 53, ", " 557, " ...; empty when unsupported
    int build = 0;        // build code (queried only for supported units)
    std::uint8_t masterSlaveMarker = 0;
};

// Supported version replies and how they are shown: a line of the central versions table.
using VersionEntry = CentralVersion;
inline const VersionEntry* findVersionEntry(int reply) { return findCentralVersion(reply); }

// The role and K-number that a build code carries: hundreds = role, the rest = K-number.
enum class UnitRole { Master, Slave, Custom, Unknown };
UnitRole roleOf(int build);
int kNumberOf(int build); // 0..99

// The serial number in block 123 (bytes 1..4, two decimal digits each).
struct SerialNumber {
    enum class State {
        NotRead,    // not asked for (only generation 161 units carry one)
        Unreadable, // the block could not be read
        Missing,    // the unit has no serial number (a byte of 100 or more)
        Read,
    };
    State state = State::NotRead;
    QString digits; // eight digits when Read
    bool operator==(const SerialNumber&) const = default;
};
SerialNumber serialNumberFrom(bool readOk, std::span<const std::uint8_t> block);

class Protocol {
public:
    explicit Protocol(Cable& cable) : cable_(cable) {}

    static QByteArray frame(std::uint8_t command, std::uint8_t argument);

    VersionInfo D1_Odczytaj_Numer_wersji();
    int D1_Odczytaj_kompilacje();
    // Reads block N into settingsArea[8N .. 8N+7]; the area is left unchanged on failure.
    bool D1_Odczytaj_Osiem_Bajtow(int block, std::span<std::uint8_t> settingsArea);
    // Reads block N into `out` (8 bytes) without touching the image.
    bool readBlock(int block, std::span<std::uint8_t, kBlockSize> out);
    // Sends settingsArea[8N .. 8N+7] as block N.
    bool D1_Zapisz_Osiem_Bajtow(int block, std::span<const std::uint8_t> settingsArea);
    // The unit's installer password as 4 decimal digits, or "----".
    QString D1_Odczytaj_Haslo_Instalatora();
    // A bare control frame (0x22 with 0x01 or 0xFE); no reply is awaited.
    void sendControl(std::uint8_t argument);

    // Attempts of the exchanges (their pauses are in pacing.h).
    static constexpr int kAttempts = 4;
    static constexpr int kCheckedAckReads = 10;

private:
    // False when the frame could not be written (the cable reports why).
    bool sendFrame(std::uint8_t command, std::uint8_t argument);
    int querySingleByte(std::uint8_t command, int pauseMs);
    bool readAck();

    Cable& cable_;
};

// The restart command: opens the cable, sends 22 FE, closes. False when the cable would not
// open (nothing was sent).
bool restartUnit(Cable& cable);

} // namespace velx::device
