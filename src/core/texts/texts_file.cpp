/*
 * Builds, parses, checks and applies texts files, and writes a plain listing of the texts. A file
 * is three little-endian 32-bit words (format word, device number, central version) followed by
 * the text area. readTextsFile reads and parses a file, checkTextsFile decides whether it may be
 * loaded, and applyTextsFile copies its text bytes into an image's text area.
 */
#include "texts/texts_file.h"

#include "common/central_versions.h"
#include "common/file_access.h"
#include "common/whole_file_writer.h"
#include "common/windows1250.h"
#include "image/settings_file.h"
#include "ui_language/interface_strings.h"


#include <algorithm>
#include <array>

namespace velx {

namespace {

// Interface strings for the listing's two group headings, indexed by text language.
constexpr int kListingHeadingRows[kTextLanguages] = {701, 702};

void appendInt32(QByteArray& out, qint32 value)
{
    // Lowest byte first: 0x01020304 is written as 04 03 02 01.
    const auto v = static_cast<quint32>(value);
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

qint32 readInt32(const QByteArray& data, int offset)
{
    // Needs four bytes at offset; parseTextsFile calls it only after checking the header size.
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<quint32>(static_cast<quint8>(data[offset + i])) << (8 * i);
    return static_cast<qint32>(value);
}

} // namespace

QByteArray textsFileBytes(qint32 centralVersion, std::span<const quint8> textArea)
{
    QByteArray out;
    out.reserve(kTextsFileSize);
    appendInt32(out, kFileFormatWord);
    appendInt32(out, kDeviceNumber);
    appendInt32(out, centralVersion);
    QByteArray area(kTextAreaBytes, '\0');
    // A shorter area is padded with zeros and a longer one is cut, so the area part is always
    // kTextAreaBytes long.
    std::copy_n(textArea.begin(), std::min<std::size_t>(textArea.size(), kTextAreaBytes), area.begin());
    out.append(area);
    return out;
}

Failure writeTextsFile(const QString& path, qint32 centralVersion, std::span<const quint8> textArea)
{
    return writeWholeFile(path, textsFileBytes(centralVersion, textArea));
}

TextsFileContent parseTextsFile(const QByteArray& data)
{
    TextsFileContent content;
    // A file longer than a texts file is marked but still parsed. A file shorter than the header
    // leaves headerComplete false, and a file cut inside the text area gives fewer text bytes.
    content.notTexts = data.size() > kTextsFileSize;
    if (data.size() < kTextsFileHeaderBytes)
        return content;
    content.headerComplete = true;
    content.formatWord = readInt32(data, 0);
    content.deviceNumber = readInt32(data, 4);
    content.centralVersion = readInt32(data, 8);
    content.textBytes = data.mid(kTextsFileHeaderBytes, kTextAreaBytes);
    return content;
}

std::optional<TextsFileContent> readTextsFile(const QString& path, Failure& failure)
{
    const FileRead read = readBoundedFile(path, kTextsFileReadLimit);
    if (!read.ok()) {
        failure = read.failure;
        return std::nullopt;
    }
    TextsFileContent content = parseTextsFile(read.data);
    // For a .vel path, any size other than the exact texts-file size counts as not texts; other
    // paths are judged by parseTextsFile alone.
    if (read.data.size() != kTextsFileSize && path.endsWith(QStringLiteral(".vel"), Qt::CaseInsensitive))
        content.notTexts = true;
    return content;
}

TextsFileCheck checkTextsFile(const TextsFileContent& content)
{
    // NotTexts is checked first, so an oversized file reports NotTexts even when its header is
    // good.
    if (content.notTexts)
        return TextsFileCheck::NotTexts;
    if (!content.headerComplete || content.deviceNumber != kDeviceNumber || !isCentralVersionCode(content.centralVersion))
        return TextsFileCheck::OtherDevice;
    return TextsFileCheck::Load;
}

std::optional<int> slotWithLineBreak(const TextsFileContent& content)
{
    const QByteArray& bytes = content.textBytes;
    // A trailing partial slot is zero-padded in held. Only characters within the length byte
    // count, so a line break stored after the length is ignored.
    for (int slot = 0; slot * layout::kTextSlotSize < bytes.size(); ++slot) {
        std::array<quint8, layout::kTextSlotSize> held{};
        const QByteArray part = bytes.mid(slot * layout::kTextSlotSize, layout::kTextSlotSize);
        std::copy(part.begin(), part.end(), held.begin());
        const QByteArray text = slotBytes(held);
        if (text.contains('\r') || text.contains('\n'))
            return slot;
    }
    return std::nullopt;
}

void applyTextsFile(const TextsFileContent& content, std::span<quint8> textArea)
{
    // Copies as many bytes as both hold; text-area bytes beyond a short file keep their previous
    // contents.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(content.textBytes.size()), textArea.size());
    std::copy_n(reinterpret_cast<const quint8*>(content.textBytes.constData()), count, textArea.begin());
}

QByteArray textsListing(int language, std::span<const quint8> textArea)
{
    const QByteArray lineEnd("\r\n");
    QByteArray out;
    for (int textLanguage = 0; textLanguage < kTextLanguages; ++textLanguage) {
        out += encodeWindows1250(uiText(language, kListingHeadingRows[textLanguage])) + lineEnd;
        for (int number = 0; number < kTextsPerLanguage; ++number) {
            const int slot = textSlotOf(textLanguage, number);
            // A text that holds a line break or another control character is shown escaped:
            // the listing keeps one line a text, whatever the unit or a file held.
            const QByteArray bytes = slotBytes(
                textArea.subspan(static_cast<std::size_t>(slot) * layout::kTextSlotSize, layout::kTextSlotSize));
            out += QByteArray::number(number) + ": " + encodeWindows1250(escapedForDisplay(decodeWindows1250(bytes)))
                + lineEnd;
        }
    }
    return out;
}

Failure writeTextsListing(const QString& path, int language, std::span<const quint8> textArea)
{
    return writeWholeFile(path, textsListing(language, textArea));
}

} // namespace velx
