/*
 * Compares the unit's settings with the area about to be written, field by field as the editor
 * models them, and counts the differing bytes no field shows only when no field changed.
 */
#include "transfer/write_preview.h"

#include <algorithm>

namespace velx {

WritePreview previewSettingsWrite(std::span<const std::uint8_t, kTransferredBytes> unitHolds,
                                  std::span<const std::uint8_t, kTransferredBytes> toWrite, int centralVersion,
                                  int language)
{
    WritePreview preview;
    preview.changes = settingsChanges(modelOfSettingsArea(unitHolds, centralVersion, language),
                                      modelOfSettingsArea(toWrite, centralVersion, language));
    // Bytes the unit keeps for itself are copied from toWrite into the unit's copy, so they
    // compare equal and drop out of unshownBytes.
    if (preview.changes.isEmpty()) {
        std::array<std::uint8_t, kTransferredBytes> held{};
        std::copy(unitHolds.begin(), unitHolds.end(), held.begin());
        for (const UnitKeptBytes& kept : unitKeptBytes())
            std::copy_n(toWrite.begin() + kept.offset, kept.size, held.begin() + kept.offset);
        preview.unshownBytes = differingBytes(held, toWrite);
    }
    return preview;
}

} // namespace velx
