#include "texts/texts_changes.h"

#include <algorithm>

namespace velx {

QList<TextChange> textChanges(std::span<const quint8> before, std::span<const quint8> after,
                              const QList<int>& languages)
{
    QList<TextChange> changes;
    for (int language : languages) {
        for (int number = 0; number < kTextsPerLanguage; ++number) {
            const int offset = textSlotOf(language, number) * layout::kTextSlotSize;
            if (offset + layout::kTextSlotSize > static_cast<int>(std::min(before.size(), after.size())))
                return changes;
            const auto was = before.subspan(offset, layout::kTextSlotSize);
            const auto is = after.subspan(offset, layout::kTextSlotSize);
            if (slotBytes(was) != slotBytes(is))
                changes.append({language, number, slotText(was), slotText(is)});
        }
    }
    return changes;
}

} // namespace velx
