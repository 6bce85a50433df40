#pragma once
// The words for what differs between two sets of settings or texts, shared by the write's
// preview, the compare window and velx-cli: one line per change, e.g.
//   "Apartment 33, Access code: 4985 → 1234"
//   "Lock time [s]: 5 → 7"
//   "Additional number 1, Tone: 2 → 3"
// and the page titles the lines are grouped under.

#include "editor/settings_changes.h"
#include "texts/texts_changes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velx {

// The field and where it is ("Apartment 33, Access code"), without the values.
QString settingsChangeField(const SettingsChange& change, int language);
// The field, then the value before and after: "Apartment 33, Access code: 4985 → 1234".
QString settingsChangeText(const SettingsChange& change, int language);
QString textChangeText(const TextChange& change, int language);
// "Central version: 161 → 60" (the version a settings file was saved for).
QString centralVersionChangeText(int before, int after, int language);

// The lines of a change list grouped by page: each page's title on a line of its own, then
// its changes indented by two spaces. `unshownBytes` (bytes that differ without a field the
// editor shows) adds a line of its own at the end.
QStringList settingsChangeLines(const QList<SettingsChange>& changes, int language, int unshownBytes = 0);
QStringList textChangeLines(const QList<TextChange>& changes, int language);

// "The unit already holds these settings." and the same for texts.
QString unitHoldsSettingsText(int language);
QString unitHoldsTextsText(int language);

// Row numbers of the preview window's and compare window's own captions.
inline constexpr int kWritePreviewTitleRow = 1466;
inline constexpr int kWritePreviewWriteRow = 1467;
inline constexpr int kWritePreviewCancelRow = 1468;
inline constexpr int kWritePreviewIntroRow = 1470;

} // namespace velx
