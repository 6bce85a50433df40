/*
 * Reads and writes settings files as raw bytes: a 12-byte header of three little-endian 32-bit
 * words, a counted description and the settings area, with an optional 7-byte intro slot after it.
 * parseSettingsFile accepts short files and records how many settings bytes were present, so
 * applySettingsFile copies only those into the image and leaves the rest alone. checkForLoad and
 * checkForCodeImport classify a parsed file by its texts-file flag, device number and central
 * version code. importedCodes runs the import check before it reads any code slot.
 */
#include "image/settings_file.h"

#include "common/central_versions.h"
#include "common/file_access.h"
#include "common/number_helpers.h"
#include "common/whole_file_writer.h"
#include "image/image_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velx {

namespace {

// The 51 description bytes (length byte plus 50) put the settings area at offset 12 + 51 = 63.
constexpr int kHeaderBytes = 12;
constexpr int kDescriptionField = 1 + kDescriptionCapacity;
constexpr int kSettingsOffset = kHeaderBytes + kDescriptionField;
// The size of a texts file: header and 168 text slots of 7 bytes.
constexpr int kTextsFileBytes = kHeaderBytes + 168 * layout::kTextSlotSize;

qint32 readInt32(const QByteArray& data, int offset)
{
    // Missing bytes of a short file count as 0.
    std::uint32_t value = 0;
    // Walking from the top byte down makes the byte at offset the least significant: 01 00 00 00
    // reads as 1.
    for (int i = 3; i >= 0; --i) {
        const int at = offset + i;
        value = (value << 8) | (at < data.size() ? static_cast<std::uint8_t>(data[at]) : 0u);
    }
    return static_cast<qint32>(value);
}

void appendInt32(QByteArray& out, qint32 value)
{
    const auto v = static_cast<std::uint32_t>(value);
    // Least significant byte first, matching readInt32.
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

std::optional<SettingsFileContent> readSettingsFile(const QString& path, Failure& failure)
{
    FileRead read = readBoundedFile(path, kSettingsFileReadLimit);
    if (!read.ok()) {
        failure = std::move(read.failure);
        return std::nullopt;
    }
    SettingsFileContent content = parseSettingsFile(read.data);
    // A short file named .vej is taken as a texts file even though its size is not 1188.
    if (read.data.size() < kTextsFileBytes && path.endsWith(QStringLiteral(".vej"), Qt::CaseInsensitive))
        content.textsFile = true;
    return content;
}

SettingsFileContent parseSettingsFile(const QByteArray& data)
{
    SettingsFileContent content;
    // Only the exact texts-file size sets the flag here; readSettingsFile adds the short .vej
    // case.
    content.textsFile = data.size() == kTextsFileBytes;
    content.formatWord = readInt32(data, 0);
    content.deviceNumber = readInt32(data, 4);
    content.centralVersion = readInt32(data, 8);
    if (data.size() > kHeaderBytes) {
        // The length byte is capped at 50, and mid() returns fewer bytes when the file ends early.
        const int length = std::min<int>(static_cast<std::uint8_t>(data[kHeaderBytes]), kDescriptionCapacity);
        content.description = data.mid(kHeaderBytes + 1, length);
    }
    // Bytes after offset 63, at most 2048: a 1000-byte file gives 937, and a file of 63 bytes or
    // fewer gives 0.
    content.settingsBytesPresent = std::clamp(static_cast<int>(data.size()) - kSettingsOffset, 0, kSettingsAreaBytes);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(data.constData()) + std::min<int>(kSettingsOffset, data.size()),
                content.settingsBytesPresent, content.settings.begin());
    // The intro needs all 7 bytes, so the file must be at least 2111 + 7 = 2118 bytes; a shorter
    // tail leaves intro empty.
    if (data.size() >= kSettingsFileSize + kIntroSlotBytes) {
        std::array<std::uint8_t, kIntroSlotBytes> intro{};
        std::copy_n(reinterpret_cast<const std::uint8_t*>(data.constData()) + kSettingsFileSize, kIntroSlotBytes,
                    intro.begin());
        content.intro = intro;
    }
    return content;
}

Failure writeSettingsFile(const QString& path, qint32 centralVersion, const QByteArray& description,
                          std::span<const std::uint8_t> settingsArea)
{
    QByteArray out;
    out.reserve(kSettingsFileSize);
    appendInt32(out, kFileFormatWord);
    appendInt32(out, kDeviceNumber);
    appendInt32(out, centralVersion);
    // The description is cut to 50 bytes and zero-padded, so the header and description always
    // take 63 bytes.
    const QByteArray text = description.left(kDescriptionCapacity);
    out.append(static_cast<char>(text.size()));
    out.append(text);
    out.append(QByteArray(kDescriptionCapacity - text.size(), '\0'));
    // A shorter span leaves the rest of the 2048 bytes zero and a longer one is cut, so the file
    // is always 2111 bytes.
    QByteArray area(kSettingsAreaBytes, '\0');
    std::copy_n(settingsArea.begin(), std::min<std::size_t>(settingsArea.size(), kSettingsAreaBytes), area.begin());
    out.append(area);

    return writeWholeFile(path, out);
}

SettingsFileCheck checkForLoad(const SettingsFileContent& content)
{
    // The texts-file test comes first because a texts file's header reads like a settings file's.
    if (content.textsFile)
        return SettingsFileCheck::TextsFile;
    if (content.deviceNumber != kDeviceNumber)
        return SettingsFileCheck::WrongDevice;
    if (isCentralVersionCode(content.centralVersion))
        return SettingsFileCheck::Load;
    // Checked after the central version codes, so the old layout applies only when the code is not
    // one of them.
    if (content.centralVersion == kOldLayoutFileVersion)
        return SettingsFileCheck::LoadOldLayout;
    return SettingsFileCheck::UnsupportedVersion;
}

int fileTableVersion(qint32 centralVersion)
{
    return tableVersionOf(centralVersion);
}

void applySettingsFile(const SettingsFileContent& content, std::span<std::uint8_t> settingsArea,
                       std::span<std::uint8_t> introSlot)
{
    // Never copies more than the file held or the span can take; bytes beyond that stay as they
    // were.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(content.settingsBytesPresent), settingsArea.size());
    std::copy_n(content.settings.begin(), count, settingsArea.begin());
    if (content.intro && introSlot.size() >= kIntroSlotBytes)
        std::copy(content.intro->begin(), content.intro->end(), introSlot.begin());
}

CodeImportCheck checkForCodeImport(const SettingsFileContent& content)
{
    if (content.textsFile)
        return CodeImportCheck::TextsFile;
    if (content.deviceNumber != kDeviceNumber)
        return CodeImportCheck::WrongDevice;
    // Code import accepts the loadable versions and the older codes listed below.
    if (isCentralVersionCode(content.centralVersion) || content.centralVersion == kOldLayoutFileVersion)
        return CodeImportCheck::Import;
    // Files of older generations still carry the codes where these do.
    switch (content.centralVersion) {
    case 54: case 39: case 21: case 11: case 12: case 13:
        return CodeImportCheck::Import;
    default:
        return CodeImportCheck::UnsupportedVersion;
    }
}

std::map<int, QString> importedCodes(const SettingsFileContent& content, int first, int last)
{
    std::map<int, QString> codes;
    if (checkForCodeImport(content) != CodeImportCheck::Import)
        return codes;
    if (content.centralVersion == 39) {
        // Units of that generation keep codes for 64 apartments only.
        first = std::min(first, 64);
        last = std::min(last, 64);
    }
    // Clamped to apartments 1..255, which also skips slot 0, the code table number; first greater
    // than last yields an empty map.
    first = std::max(first, 1);
    last = std::min(last, 255);
    const auto byte = [&](int offset) { return content.settings[static_cast<std::size_t>(offset)]; };
    for (int n = first; n <= last; ++n) {
        // Two bytes per apartment: apartment 17 reads bytes 34 and 35 of the settings area.
        const int slot = layout::kCodeSlots + n * layout::kCodeSlotSize;
        codes[n] = fourDigitsFromPairs(byte(slot), byte(slot + 1));
    }
    return codes;
}

} // namespace velx
