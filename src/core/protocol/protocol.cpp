/*
 * Implements the unit's exchanges over an already open Cable. Each exchange discards stale input,
 * sends a 3-byte frame, pauses through the cable's clock and then reads a reply of fixed size,
 * with up to kAttempts tries. The version and build queries share querySingleByte. The
 * settings-area reader and the password reader both rest on readBlock. A block write needs two
 * acknowledges: one for its frame and one for its eight data bytes. The free functions decode
 * build codes and serial-number bytes that were read elsewhere.
 */
#include "protocol/protocol.h"

#include "common/number_helpers.h"
#include "protocol/pacing.h"

#include <algorithm>

namespace velx::device {

UnitRole roleOf(int build)
{
    // The hundreds give the role and kNumberOf keeps the rest: build 157 gives 1, so Slave with
    // K-number 57, and 350 gives Unknown.
    switch (build / 100) {
    case 0: return UnitRole::Master;
    case 1: return UnitRole::Slave;
    case 2: return UnitRole::Custom;
    default: return UnitRole::Unknown;
    }
}

int kNumberOf(int build)
{
    return build % 100;
}

SerialNumber serialNumberFrom(bool readOk, std::span<const std::uint8_t> block)
{
    // Each of the four bytes must be 0..99 and becomes two zero-padded digits, so bytes 12, 3, 45,
    // 7 give "12034507". A byte of 100 or more means the unit has no number, and a short block or
    // a failed read means it could not be read.
    if (!readOk || block.size() < kSerialNumberInBlock + layout::kSerialNumberSize)
        return {SerialNumber::State::Unreadable, {}};
    QString digits;
    for (int i = kSerialNumberInBlock; i < kSerialNumberInBlock + layout::kSerialNumberSize; ++i) {
        if (block[i] >= 100)
            return {SerialNumber::State::Missing, {}};
        digits += QStringLiteral("%1").arg(block[i], 2, 10, QLatin1Char('0'));
    }
    return {SerialNumber::State::Read, digits};
}

QByteArray Protocol::frame(std::uint8_t command, std::uint8_t argument)
{
    QByteArray bytes(3, '\0');
    bytes[0] = static_cast<char>(command);
    bytes[1] = static_cast<char>(argument);
    // The check byte is command + argument + 1, wrapped to 8 bits: the restart frame 0x22, 0xFE
    // gets 34 + 254 + 1 = 289, which wraps to 33 (0x21).
    bytes[2] = static_cast<char>(static_cast<std::uint8_t>(command + argument + 1));
    return bytes;
}

bool Protocol::sendFrame(std::uint8_t command, std::uint8_t argument)
{
    // Dropping unread input first keeps a late byte from an earlier exchange from being taken as
    // this frame's reply.
    cable_.discardInput();
    return cable_.write(frame(command, argument));
}

int Protocol::querySingleByte(std::uint8_t command, int pauseMs)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A frame that never left gets no answer: the try is over without waiting for one.
        if (!sendFrame(command, 0x01))
            continue;
        cable_.clock().sleepMs(pauseMs);
        const QByteArray reply = cable_.read(1);
        // A zero byte counts as no answer, just like a missing byte, so the caller gets 0 only
        // after every try failed.
        if (reply.size() == 1 && reply[0] != 0)
            return static_cast<std::uint8_t>(reply[0]);
    }
    return 0;
}

VersionInfo Protocol::D1_Odczytaj_Numer_wersji()
{
    VersionInfo info;
    info.reply = querySingleByte(CmdVersion, pacing::kAfterVersionFrameMs);
    // The raw reply stays as the code unless the versions table knows it; the build is asked for
    // only for a supported unit.
    info.code = info.reply;
    if (const VersionEntry* entry = findVersionEntry(info.reply)) {
        info.supported = true;
        info.code = entry->code;
        info.versionText = QString::fromLatin1(entry->text);
        info.build = D1_Odczytaj_kompilacje();
        if (entry->setsMasterSlaveMarker) {
            // Only roles 0 and 1 set a marker; any other role leaves masterSlaveMarker at 0.
            const int role = info.build / 100;
            if (role == 0)
                info.masterSlaveMarker = kMarkerMaster;
            else if (role == 1)
                info.masterSlaveMarker = kMarkerSlave;
        }
    }
    return info;
}

int Protocol::D1_Odczytaj_kompilacje()
{
    return querySingleByte(CmdBuild, pacing::kAfterFrameMs);
}

bool Protocol::readBlock(int block, std::span<std::uint8_t, kBlockSize> out)
{
    const auto number = static_cast<std::uint8_t>(block);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!sendFrame(CmdReadBlock, number))
            continue;
        cable_.clock().sleepMs(pacing::kAfterFrameMs);
        const QByteArray reply = cable_.read(kBlockSize + 1);
        // A reply counts only when all nine bytes came with the acknowledge in its place.
        if (reply.size() == kBlockSize + 1 && static_cast<std::uint8_t>(reply[kBlockSize]) == kAck) {
            std::copy_n(reinterpret_cast<const std::uint8_t*>(reply.constData()), kBlockSize, out.begin());
            return true;
        }
    }
    return false;
}

bool Protocol::D1_Odczytaj_Osiem_Bajtow(int block, std::span<std::uint8_t> settingsArea)
{
    const std::size_t offset = static_cast<std::size_t>(block) * kBlockSize;
    // The block must be 0..255 and the area must reach past its last byte: block 3 needs an area
    // of at least 32 bytes. The offset is computed before this test but is used only after it
    // passes.
    if (block < 0 || block > 255 || offset + kBlockSize > settingsArea.size())
        return false;
    std::uint8_t data[kBlockSize];
    // The block is read into a local buffer first, so a failed read leaves settingsArea untouched.
    if (!readBlock(block, data))
        return false;
    std::copy_n(data, kBlockSize, settingsArea.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

bool Protocol::readAck()
{
    const QByteArray reply = cable_.read(1);
    return reply.size() == 1 && static_cast<std::uint8_t>(reply[0]) == kAck;
}

bool Protocol::D1_Zapisz_Osiem_Bajtow(int block, std::span<const std::uint8_t> settingsArea)
{
    const std::size_t offset = static_cast<std::size_t>(block) * kBlockSize;
    if (block < 0 || block > 255 || offset + kBlockSize > settingsArea.size())
        return false;

    bool accepted = false;
    // The loop ends at the first frame the unit acknowledges; the data bytes are sent only after
    // that, and only once.
    for (int attempt = 0; attempt < kAttempts && !accepted; ++attempt) {
        if (!sendFrame(CmdWriteBlock, static_cast<std::uint8_t>(block)))
            continue;
        cable_.clock().sleepMs(pacing::kAfterFrameMs);
        accepted = readAck();
    }
    if (!accepted)
        return false;

    if (!cable_.write(QByteArray(reinterpret_cast<const char*>(settingsArea.data() + offset), kBlockSize)))
        return false;
    // One immediate read for the data acknowledge, then up to kCheckedAckReads further reads, each
    // followed by its pause, so an answer that comes in late is still accepted.
    if (readAck())
        return true;
    for (int check = 0; check < kCheckedAckReads; ++check) {
        const bool ack = readAck();
        cable_.clock().sleepMs(pacing::kBetweenAckChecksMs);
        if (ack)
            return true;
    }
    // One more byte is read and ignored, as the unit may still be finishing its answer.
    cable_.read(1);
    cable_.clock().sleepMs(pacing::kBetweenAckChecksMs);
    return false;
}

QString Protocol::D1_Odczytaj_Haslo_Instalatora()
{
    std::uint8_t data[kBlockSize];
    // The password comes from the two bytes at its field in block 125; "----" stands for a block
    // that could not be read.
    if (!readBlock(kInstallerPasswordBlock, data))
        return QStringLiteral("----");
    return fourDigitsFromPairs(data[kInstallerPasswordInBlock], data[kInstallerPasswordInBlock + 1]);
}

void Protocol::sendControl(std::uint8_t argument)
{
    sendFrame(CmdControl, argument);
}

bool restartUnit(Cable& cable)
{
    // The cable is closed whether or not it opened, and the restart frame is sent only after a
    // successful open.
    const bool opened = cable.openAndConfigure();
    if (opened)
        Protocol(cable).sendControl(ControlRestart);
    cable.close();
    return opened;
}

} // namespace velx::device
