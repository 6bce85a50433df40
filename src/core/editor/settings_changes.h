#pragma once
// What differs between two sets of settings, field by field, in the editor's own terms: the
// apartment numbers the grids show (1..255), the captions of the grids, lists and row edit
// dialog pages, and the values as the cells and lists show them. A write to the unit shows
// this list before it sends a block; the compare window and `velx-cli diff` list the same.
//
// The list holds data, not sentences: interface-string rows and literal values, which
// settingsChangeText() (ui_language/change_words.h) turns into one line in a language, e.g.
// "Apartment 33, Access code: 4985 -> 1234". Changes come in the order of the pages and,
// within a page, in the order the page shows its fields.
//
// Captions follow `after` (what the editor shows), so an option bit is named as the chosen
// central version names it; a bit that version switches off takes the caption of `before`.

#include "editor/settings_model.h"
#include "ui_language/shown_text.h"

#include <QList>

#include <array>
#include <cstdint>
#include <span>

namespace velx {

// Where a change belongs, in the order the pages show them.
enum class ChangedPart {
    CodeTable, Code, HotelZone, Parameter, ExtraNumber, AdditionalInput, Option, IoModule,
    Intro, Description, Ringing,
};

struct SettingsChange {
    int pageRow = 0;     // title of the page the field is on
    ChangedPart part = ChangedPart::Code;
    int groupRow = 0;    // the box the field is in (an extra number, a module port); 0: none
    int apartment = 0;   // 1..255 for codes and ringing, else 0
    int zone = -1;       // hotel zone 0..9, else -1
    int index = 0;       // the field's number within its part: option, intro line, parameter row,
                         // hotel field, ringing column or list; what "Take this value" uses
    ShownText field;     // the field's caption (a word, or a literal such as "Line 2")
    ShownText before;
    ShownText after;

    friend bool operator==(const SettingsChange&, const SettingsChange&) = default;
};

QList<SettingsChange> settingsChanges(const SettingsModel& before, const SettingsModel& after);

// Takes the value of one change's field from `source` into `target`, as the row edit dialog
// and the lists set it (no change rules run). The caller rebuilds the image afterwards.
void takeChangedValue(const SettingsChange& change, const SettingsModel& source, SettingsModel& target);

// The settings area of a transfer (blocks 0..127 of the image) read into a model, as a read
// from a unit of `centralVersion` would fill it.
SettingsModel modelOfSettingsArea(std::span<const std::uint8_t> area, int centralVersion, int language);

// How many bytes differ between two settings areas of the same size (a write shows those the
// editor has no field for as one count).
int differingBytes(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);

} // namespace velx
