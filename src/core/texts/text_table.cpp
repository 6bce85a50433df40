/*
 * Reads and writes text slots, each a length byte followed by Windows-1250 characters. Reading
 * goes through slotLength and writing through storeTextBytes.
 */
#include "texts/text_table.h"

#include "common/windows1250.h"

#include <algorithm>

namespace velx {

int slotLength(std::span<const quint8> slot)
{
    if (slot.empty())
        return 0;
    // The smallest of the length byte, six, and the bytes after it: length byte 9 in a full slot
    // gives 6, and length 5 in a 3-byte span gives 2.
    return std::min<int>({slot[0], kTextLength, static_cast<int>(slot.size()) - 1});
}

QByteArray slotBytes(std::span<const quint8> slot)
{
    return QByteArray(reinterpret_cast<const char*>(slot.data()) + 1, slotLength(slot));
}

QString slotText(std::span<const quint8> slot)
{
    return decodeWindows1250(slotBytes(slot));
}

void storeTextBytes(std::span<quint8> slot, QByteArrayView bytes)
{
    const int length = std::min<int>(static_cast<int>(bytes.size()), kTextLength);
    // Zeroing the whole slot first clears the tail of a longer earlier text; the slot must hold 1
    // + length bytes.
    std::fill(slot.begin(), slot.end(), quint8{0});
    slot[0] = static_cast<quint8>(length);
    std::copy_n(reinterpret_cast<const quint8*>(bytes.data()), length, slot.begin() + 1);
}

void storeText(std::span<quint8> slot, QStringView text)
{
    storeTextBytes(slot, encodeWindows1250(text));
}

void clearLanguage(ConfigImage& image, int language)
{
    for (int number = 0; number < kTextsPerLanguage; ++number)
        storeText(image.textSlot(textSlotOf(language, number)), QStringView());
}

} // namespace velx
