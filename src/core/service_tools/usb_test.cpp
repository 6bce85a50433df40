/*
 * Keeps the ten short-command buttons of the USB test console in the INI file, formats what the
 * unit sends back as log lines, and runs three exchanges by hand over an open cable. A short
 * command is one frame followed by one read. The block and text writes follow the same steps: send
 * a start frame, pause, wait for a one-byte acknowledge, send the data, then hand the cable to
 * finishManualWrite for the second acknowledge and the last read. Each exchange returns its bytes
 * and result and does not close the cable.
 */
#include "service_tools/usb_test.h"

#include "common/windows1250.h"
#include "protocol/protocol.h"

namespace velx::service {

namespace {

// Rows count from 0 but keys count from 1, so row 0 with prefix "8r_" gives "8r_1".
QString key(const char* prefix, int row)
{
    return QString::fromLatin1(prefix) + QString::number(row + 1);
}

// Blanks around the number are trimmed first, so " 12 " gives 12. "300", "-1" and "x" all give 0.
int byteValue(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 255 ? value : 0;
}

// True only when exactly one byte came back and it is the acknowledge byte. A read that returns
// nothing counts as no acknowledge.
bool readAck(device::Cable& cable)
{
    const QByteArray reply = cable.read(1);
    return reply.size() == 1 && static_cast<std::uint8_t>(reply.at(0)) == device::kAck;
}

} // namespace

QString defaultShortCommandCaption()
{
    return QStringLiteral("Wy\u015blij");
}

ShortCommands readShortCommands(const IniFile& ini)
{
    const QString section = QString::fromLatin1(kUsbTestSection);
    ShortCommands commands;
    for (int row = 0; row < kShortCommandCount; ++row) {
        ShortCommand& command = commands[static_cast<std::size_t>(row)];
        command.command = byteValue(ini.value(section, key("8r_", row), QStringLiteral("0")));
        command.argument = byteValue(ini.value(section, key("8a_", row), QStringLiteral("0")));
        command.caption = ini.value(section, key("8c_", row), defaultShortCommandCaption());
    }
    return commands;
}

void writeShortCommands(IniFile& ini, const ShortCommands& commands)
{
    const QString section = QString::fromLatin1(kUsbTestSection);
    for (int row = 0; row < kShortCommandCount; ++row) {
        const ShortCommand& command = commands[static_cast<std::size_t>(row)];
        ini.setValue(section, key("8r_", row), QString::number(command.command));
        ini.setValue(section, key("8a_", row), QString::number(command.argument));
        ini.setValue(section, key("8c_", row), command.caption);
    }
}

QString replyLine(const QByteArray& bytes)
{
    QString characters;
    QString numbers;
    // Each byte adds one character to the text half of the line and one number to the other half.
    // A reply of "A" followed by 0x0A gives "Char: A " and "Int.: 65 10 ".
    for (const char byte : bytes) {
        const auto value = static_cast<std::uint8_t>(byte);
        if (value < 0x20)
            characters += QLatin1Char(' ');
        else if (value < 0x80)
            characters += QLatin1Char(byte);
        else
            characters += decodeWindows1250(QByteArrayView(&byte, 1));
        numbers += QString::number(value) + QLatin1Char(' ');
    }
    return QStringLiteral("Char: ") + characters + QStringLiteral("    Int.: ") + numbers;
}

int testTextAddress(int language, int number)
{
    // Each language takes 84 slots, and each bank of 42 slots begins at the next multiple of 64.
    // Language 1, number 5 gives slot 89, which falls in the third bank: 89 + 44 = 133.
    const int slot = number + kTestTextNumbers * language;
    if (slot >= 126)
        return slot + 66;
    if (slot >= 84)
        return slot + 44;
    if (slot >= 42)
        return slot + 22;
    return slot;
}

QByteArray testTextBytes(const QString& text)
{
    // The text is cut to 6 characters before padding, so "AB" becomes four blanks then "AB", and
    // "ABCDEFGH" becomes "ABCDEF".
    QString six = text.left(kTestTextLength);
    six = six.rightJustified(kTestTextLength, QLatin1Char(' '));
    QByteArray bytes = encodeWindows1250(six);
    // A character outside the code page is one '?' already; the length holds.
    return bytes.left(kTestTextLength).rightJustified(kTestTextLength, ' ');
}

ShortCommandResult sendShortCommand(device::Cable& cable, int command, int argument)
{
    ShortCommandResult result;
    // The reply is read even when the write fails, so a failed write still shows whatever the unit
    // sends.
    result.written = cable.write(device::Protocol::frame(static_cast<std::uint8_t>(command),
                                                         static_cast<std::uint8_t>(argument)));
    result.reply = cable.read(kReplyReadLength);
    return result;
}

namespace {

// After the data of a hand-made write: its acknowledge, then whatever the unit sends next.
ManualWriteOutcome finishManualWrite(device::Cable& cable, int pauseMs, ManualWriteOutcome outcome)
{
    // The pause comes before the acknowledge is read, which gives the unit time to take in the
    // data. The length of the pause depends on the caller: 10 ms after a block, 500 ms after a
    // text.
    cable.clock().sleepMs(pauseMs);
    if (!readAck(cable)) {
        outcome.result = ManualWriteResult::DataNotAcknowledged;
        return outcome;
    }
    outcome.result = ManualWriteResult::Done;
    outcome.finalReply = cable.read(kReplyReadLength);
    return outcome;
}

} // namespace

// A default outcome is StartNotAcknowledged. When the start frame gets no acknowledge, that
// default is returned as it is, and the 8 values are never sent.
ManualWriteOutcome writeTestBlock(device::Cable& cable, int block, const std::array<std::uint8_t, 8>& values)
{
    ManualWriteOutcome outcome;
    cable.write(device::Protocol::frame(device::CmdWriteBlock, static_cast<std::uint8_t>(block)));
    cable.clock().sleepMs(kAfterStartFrameMs);
    if (!readAck(cable))
        return outcome;
    cable.write(QByteArray(reinterpret_cast<const char*>(values.data()), static_cast<qsizetype>(values.size())));
    return finishManualWrite(cable, kAfterBlockDataMs, outcome);
}

// The text exchange differs from the block exchange in one way: it always reads one reply after
// the start acknowledge, even when none came. startReplyRead tells the window to log that reply.
ManualWriteOutcome writeTestText(device::Cable& cable, int address, const QByteArray& sixBytes)
{
    ManualWriteOutcome outcome;
    cable.write(device::Protocol::frame(device::CmdWriteText, static_cast<std::uint8_t>(address)));
    cable.clock().sleepMs(kAfterStartFrameMs);
    const bool started = readAck(cable);
    outcome.startReplyRead = true;
    outcome.startReply = cable.read(kReplyReadLength);
    if (!started)
        return outcome;
    // The bytes are cut to 6 here as well, so a longer array never sends more than the unit's text
    // length.
    cable.write(sixBytes.left(kTestTextLength));
    return finishManualWrite(cable, kAfterTextDataMs, outcome);
}

} // namespace velx::service
