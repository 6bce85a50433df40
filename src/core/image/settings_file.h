#pragma once
// Settings files (".vel"): a small header, the unit's short description and the 2048-byte
// settings area of the configuration image, little-endian, no padding:
//
//   offset  size  field
//   0       4     file-format word (4; ignored when read)
//   4       4     device number (must be the current one, 1)
//   8       4     central version code (selects the layout of the conversion)
//   12      51    description: length byte 0..50 + 50 bytes of Windows-1250 text
//   63      2048  settings area (blocks 0..255)
//   2111    7     intro text slot (never written; read when a file carries it)
//
// A file written here is 2111 bytes. Shorter files are read as far as they go (the caller
// tells the user how much of the settings area they held); longer than 2118 bytes is refused. The intro slot
// is taken only when the file carries all 7 of its bytes:
// 1 to 6 bytes after the settings area are no intro text, are not taken, and the slot the
// program holds stays as it was (layout 52 reads intro line 1 from that slot).
// These functions deal in bytes; converting the description and filling the editor is the
// caller's part.

#include "common/file_access.h"
#include "image/image_layout.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace velx {

inline constexpr qint32 kFileFormatWord = 4;
inline constexpr qint32 kDeviceNumber = 1;
inline constexpr int kSettingsAreaBytes = layout::kSettingsAreaSize; // blocks 0..255
inline constexpr int kIntroSlotBytes = layout::kTextSlotSize;        // the counted intro text
inline constexpr int kDescriptionCapacity = 50;
inline constexpr int kSettingsFileSize = 12 + 1 + kDescriptionCapacity + kSettingsAreaBytes;

struct SettingsFileContent {
    qint32 formatWord = 0;
    qint32 deviceNumber = 0;
    qint32 centralVersion = 0;
    QByteArray description; // raw Windows-1250 bytes, at most 50
    std::array<std::uint8_t, kSettingsAreaBytes> settings{};
    int settingsBytesPresent = 0; // how much of the settings area the file held
    std::optional<std::array<std::uint8_t, kIntroSlotBytes>> intro;
    // The file is a texts file (".vej"): exactly a texts file's 1188 bytes, or shorter and
    // named ".vej". Its header reads like a settings file's, its contents are not settings.
    bool textsFile = false;
};

// Reads a settings file once ("-": standard input). Nothing, with `failure` naming the file
// and the reason, when it cannot be opened or read, is not a regular file, or is longer than
// a settings file with its intro slot can be (2118 bytes).
std::optional<SettingsFileContent> readSettingsFile(const QString& path, Failure& failure);
// The same from the bytes of a file already read.
SettingsFileContent parseSettingsFile(const QByteArray& data);

// Writes a settings file through a temporary file that replaces the target only when it is
// complete. The description is cut to 50 bytes. An existing target that is not a regular
// file (a device, a pipe, a folder) is refused and stays as it is. The failure when it
// failed; an existing file is then left as it was.
Failure writeSettingsFile(const QString& path, qint32 centralVersion, const QByteArray& description,
                          std::span<const std::uint8_t> settingsArea);

// What a full load may do with a file's central version code.
enum class SettingsFileCheck {
    TextsFile,         // a texts file, not settings (string 912)
    Load,              // 53, 60, 155, 161
    LoadOldLayout,     // 52: load after telling the user it is taken as 5.3 (string 775)
    WrongDevice,       // string 721
    UnsupportedVersion // string 774
};
SettingsFileCheck checkForLoad(const SettingsFileContent& content);

// The layout the image-to-editor pass takes for a file's code (161 -> 60, 155 -> 53, 52 stays).
int fileTableVersion(qint32 centralVersion);

// Copies what the file held into the image: the settings bytes it carried, and the intro slot
// when present. Bytes the file did not carry stay as they were.
void applySettingsFile(const SettingsFileContent& content, std::span<std::uint8_t> settingsArea,
                       std::span<std::uint8_t> introSlot);

// Code import: the apartment codes (n -> "dddd") of the range first..last taken from a file.
enum class CodeImportCheck { Import, WrongDevice, UnsupportedVersion, TextsFile };
CodeImportCheck checkForCodeImport(const SettingsFileContent& content);
std::map<int, QString> importedCodes(const SettingsFileContent& content, int first, int last);

} // namespace velx
