// A texts file of any bytes: read and checked as the Open command does, loaded into a table,
// shown as the fields show it, saved and listed again. Opening and saving again must give the
// same bytes; the intro slot and the settings area must stay as they were.

#include "texts/text_table.h"
#include "texts/texts_file.h"
#include "texts/texts_json.h"
#include "ui_language/interface_strings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velx;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TextsFileContent content = parseTextsFile(bytes);
    if (content.textBytes.size() > kTextAreaBytes || (!content.headerComplete && !content.textBytes.isEmpty()))
        std::abort();
    if (checkTextsFile(content) != TextsFileCheck::Load)
        return 0;
    ConfigImage image;
    image.introSlot()[0] = 3;
    image.setByte(0, 0x5A);
    const ConfigImage before = image;
    applyTextsFile(content, image.textArea());
    if (!std::ranges::equal(before.introSlot(), image.introSlot()) || image.byte(0) != 0x5A)
        std::abort();
    for (int slot = 0; slot < kTextSlots; ++slot)
        if (slotText(image.textSlot(slot)).size() > kTextLength)
            std::abort();
    const QByteArray saved = textsFileBytes(content.centralVersion, image.textArea());
    // The file-format word is written as 4 whatever the file held; everything after it comes back.
    if (saved.size() != kTextsFileSize || (content.complete() && saved.mid(4) != bytes.mid(4, kTextsFileSize - 4)))
        std::abort();
    // Texts may hold line breaks of their own: at least the 170 lines.
    const QByteArray listing = textsListing(kPolish, image.textArea());
    if (!listing.endsWith("\r\n") || listing.count("\r\n") < kTextsListingLines)
        std::abort();
    QString error;
    const auto back = textsFromJson(textsToJson(content.centralVersion, image.textArea()), &error);
    if (!back)
        std::abort(); // everything a file holds can be written as JSON and read back
    return 0;
}
