#pragma once
// What a settings write will change on the unit: the unit's settings as read just before the
// write against the area about to be sent, both read as the unit's version reads them.

#include "editor/settings_changes.h"
#include "transfer/image_transfer.h"

#include <QList>

#include <span>

namespace velx {

struct WritePreview {
    QList<SettingsChange> changes;
    // Bytes that differ although no field the editor shows does; bytes the unit keeps for
    // itself are not counted.
    int unshownBytes = 0;
    bool empty() const { return changes.isEmpty() && unshownBytes == 0; }
};

WritePreview previewSettingsWrite(std::span<const std::uint8_t, kTransferredBytes> unitHolds,
                                  std::span<const std::uint8_t, kTransferredBytes> toWrite, int centralVersion,
                                  int language);

} // namespace velx
