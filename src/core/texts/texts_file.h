#pragma once
// Texts files (".vej") and the plain-text listing of the display texts.
//
// Texts file, little-endian, 1188 bytes:
//   offset  size  field
//   0       4     file-format word (4; ignored when read)
//   4       4     device number (must be the current one, 1)
//   8       4     central version code (53, 60, 155 or 161)
//   12      1176  text slots 0..167, 7 bytes each, exactly as the program holds them
// The intro slot is not part of it. A file shorter than its 12-byte header, of another device
// or of an unknown version is refused; a shorter file with a good header gives the slots it
// holds, and the rest of the table stays as it was.
//
// Listing (".txt"): Windows-1250, every line ended by CR LF, no byte-order mark, 170 lines:
// the heading of the basic language, "N: text" for its 84 texts, the heading of the
// additional language and its 84 texts. Control characters in a text (a CR or LF that a
// unit or an old file holds) are written escaped ("\r", "\n", "\xNN"), so that the listing
// always has its 170 lines.

#include "common/failure.h"
#include "texts/text_table.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

namespace velx {

inline constexpr int kTextsFileHeaderBytes = 12;
inline constexpr int kTextsFileSize = kTextsFileHeaderBytes + kTextAreaBytes; // 1188
// Bytes past the table are not read; a larger file than this is no texts file.
inline constexpr qint64 kTextsFileReadLimit = 64 * 1024;
inline constexpr int kTextsListingLines = 2 * (kTextsPerLanguage + 1);
// The message that refuses a texts file holding a line break in a text, before its name.
inline constexpr int kLineBreakInTextsFileRow = 1030;

struct TextsFileContent {
    bool headerComplete = false;
    qint32 formatWord = 0;
    qint32 deviceNumber = 0;
    qint32 centralVersion = 0;
    QByteArray textBytes;  // the slot bytes the file held, at most 1176
    // Not a texts file: longer than one (a settings file, or other bytes), or named ".vel"
    // and not of a texts file's size.
    bool notTexts = false;
    bool complete() const { return textBytes.size() == kTextAreaBytes; }
};

enum class TextsFileCheck {
    Load,
    OtherDevice, // short header, another device or an unknown version (string 700)
    NotTexts,    // longer than a texts file: a settings file or other bytes (string 913)
};

// The bytes of a texts file.
QByteArray textsFileBytes(qint32 centralVersion, std::span<const quint8> textArea);
// Writes a texts file through a temporary file that replaces the target only when complete;
// a target that is not a regular file is refused. The failure when it failed.
Failure writeTextsFile(const QString& path, qint32 centralVersion, std::span<const quint8> textArea);

TextsFileContent parseTextsFile(const QByteArray& data);
// Reads a texts file once ("-": standard input). Nothing, with `failure`, when it cannot be read.
std::optional<TextsFileContent> readTextsFile(const QString& path, Failure& failure);
TextsFileCheck checkTextsFile(const TextsFileContent& content);
// The first slot whose text holds a line break (CR or LF), which the unit's display cannot
// show and a listing could not keep on its line, or nothing. Such a file is refused where
// texts are taken in to be edited or written; a backup of the unit's own texts is not.
std::optional<int> slotWithLineBreak(const TextsFileContent& content);
// Copies the slot bytes the file held into the table, exactly as they are.
void applyTextsFile(const TextsFileContent& content, std::span<quint8> textArea);

// The listing with the headings in interface `language`.
QByteArray textsListing(int language, std::span<const quint8> textArea);
Failure writeTextsListing(const QString& path, int language, std::span<const quint8> textArea);

} // namespace velx
