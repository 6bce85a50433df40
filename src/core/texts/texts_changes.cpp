/*
 * Compares two text areas slot by slot for the requested language groups and lists the texts that
 * would display differently, with both versions right-aligned.
 */
#include "texts/texts_changes.h"

#include <algorithm>

namespace velx {

namespace {

// The unit shows a text right-aligned in its six places (and a read gives it back so).
template <typename Text>
Text shown(const Text& text)
{
    return text.rightJustified(kTextLength, ' ');
}

} // namespace

QList<TextChange> textChanges(std::span<const quint8> before, std::span<const quint8> after,
                              const QList<int>& languages)
{
    QList<TextChange> changes;
    for (int language : languages) {
        for (int number = 0; number < kTextsPerLanguage; ++number) {
            const int offset = textSlotOf(language, number) * layout::kTextSlotSize;
            // Stops at the first slot that does not fit in the shorter span and returns what it
            // has found so far; later slots and languages are not compared.
            if (offset + layout::kTextSlotSize > static_cast<int>(std::min(before.size(), after.size())))
                return changes;
            const auto was = before.subspan(offset, layout::kTextSlotSize);
            const auto is = after.subspan(offset, layout::kTextSlotSize);
            // The comparison uses the raw stored bytes, padded, while the entry holds the decoded
            // text.
            if (shown(slotBytes(was)) != shown(slotBytes(is)))
                changes.append({language, number, shown(slotText(was)), shown(slotText(is))});
        }
    }
    return changes;
}

} // namespace velx
