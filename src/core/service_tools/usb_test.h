#pragma once
// The USB test console of service mode: its ten short commands kept in velx.ini, the lines
// its log shows, and the three exchanges it makes by hand (a short command, an 8-byte block
// write and a 6-character text write). The exchanges expect the cable open and configured and
// leave it open; they return what happened and the window words it.

#include "common/ini_file.h"
#include "link/cable.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace velx::service {

inline constexpr int kShortCommandCount = 10;
inline constexpr char kUsbTestSection[] = "USB Test";
// The caption of a short-command button that was never renamed.
QString defaultShortCommandCaption(); // "Wyślij"

struct ShortCommand {
    int command = 0;  // 0..255
    int argument = 0; // 0..255
    QString caption = defaultShortCommandCaption();
    bool operator==(const ShortCommand&) const = default;
};
using ShortCommands = std::array<ShortCommand, kShortCommandCount>;

// Keys "8r_i", "8a_i" (numbers) and "8c_i" (caption) for i = 1..10. A missing key gives its
// default; a number that is not an integer 0..255 counts as 0.
ShortCommands readShortCommands(const IniFile& ini);
void writeShortCommands(IniFile& ini, const ShortCommands& commands);

// The log line of one read: "Char: " + the bytes as characters + four blanks + "Int.: " + each
// byte's value and a blank. A byte below 0x20 shows as a blank (a CR or LF would break the
// log's lines); a byte of 128 or more as its Windows-1250 character.
QString replyLine(const QByteArray& bytes);

// Text slots and the unit's text addresses: slot = number + 84 x language; the four banks of
// 42 texts start at 0, 64, 128 and 192.
inline constexpr int kTestTextNumbers = 84;
inline constexpr int kTestTextLength = 6;
int testTextAddress(int language, int number);
// The text right-aligned with blanks to 6 characters (at most 6 are kept), as the unit's
// Windows-1250 bytes; a character the code page cannot hold becomes '?'.
QByteArray testTextBytes(const QString& text);

inline constexpr int kReplyReadLength = 33;

// A short command: frame (command, argument, check), then one read of up to 33 bytes.
struct ShortCommandResult {
    bool written = false;
    QByteArray reply; // what the read returned (empty when it failed or nothing came)
};
ShortCommandResult sendShortCommand(device::Cable& cable, int command, int argument);

// The 8-byte test and the text test.
enum class ManualWriteResult {
    Done,
    StartNotAcknowledged, // the frame got no 0xFD: nothing more was sent
    DataNotAcknowledged,  // the data went out but got no 0xFD
};
struct ManualWriteOutcome {
    ManualWriteResult result = ManualWriteResult::StartNotAcknowledged;
    bool startReplyRead = false; // text test only: the read after the start acknowledge ran
    QByteArray startReply;       // its bytes
    QByteArray finalReply;       // the read after the data acknowledge (Done only)
};
// Block `block` (frame 56 N) with the 8 values.
ManualWriteOutcome writeTestBlock(device::Cable& cable, int block, const std::array<std::uint8_t, 8>& values);
// Text address `address` (frame 58 A) with 6 bytes.
ManualWriteOutcome writeTestText(device::Cable& cable, int address, const QByteArray& sixBytes);

// Pauses of the console's exchanges.
inline constexpr int kAfterStartFrameMs = 3;
inline constexpr int kAfterBlockDataMs = 10;
inline constexpr int kAfterTextDataMs = 500;

} // namespace velx::service
