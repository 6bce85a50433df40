#pragma once
// What one edit of the settings or the display texts was, as data: its kind and the numbers
// that say where it was (an apartment, a hotel zone, a list, a text slot, a central version).
// The place where the edit happens names it; the undo history keeps it with the states before
// and after, and editStepText() (ui_language/edit_step_words.h) gives its words in a
// language, e.g. "code of apartment 33".
//
// Usage:
//   session.model().setCode(33, u"1234");
//   session.commitEdit({EditKind::Code, 33});

#include "editor/settings_changes.h"

#include <optional>
#include <utility>

namespace velx {

enum class EditKind {
    Edit,           // an edit that names itself no further
    Code,           // number: apartment
    HotelZone,      // number: zone
    Parameters,     // the parameters page of the row edit dialog
    Ringing,        // number: apartment
    RingingOfAll,   // the global change of ringing
    CodeTable,      // number: the table's number
    CodeImport,     // number..last: the apartments imported
    List,           // number: the SettingsList; change: its field, as the change list names it
    IntroLine,      // number: line 1..6
    Description,
    Text,           // number: text slot 0..167
    ClearTexts,     // number: text language 0 (standard) or 1 (additional)
    ClearSettings,  // every setting back to its default
    CentralVersion, // number: central version code
    TakeValue,      // change: the field taken from the compared settings
    TakeAll,        // every difference taken from the compared settings
    UnitRead,       // a read of the settings from the unit
    TextRead,       // a read of display texts from the unit
    TextsOpen,      // a texts file opened
};

struct EditStep {
    EditStep() = default;
    EditStep(EditKind kind, int number = 0, int last = 0, std::optional<SettingsChange> change = std::nullopt)
        : kind(kind), number(number), last(last), change(std::move(change))
    {
    }

    EditKind kind = EditKind::Edit;
    int number = 0;
    int last = 0;
    std::optional<SettingsChange> change;

    friend bool operator==(const EditStep&, const EditStep&) = default;
};

} // namespace velx
