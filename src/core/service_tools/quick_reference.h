#pragma once
// The help window's quick reference, made from what the program itself knows, in any
// interface language:
//   - the option bits with the captions the settings tab shows for the central unit chosen
//     (switched-off options say so), grouped by the keypad function that holds them;
//   - the parameters with the values the editor offers (the limits table) and their defaults
//     (what New puts in the editor);
//   - the ringing settings of an apartment with their values and defaults.
// Keypad function numbers appear only for the settings the program knows they hold.

#include <QList>
#include <QString>

namespace velx {

class SettingsModel;

// A keypad function of the central unit and the option bits it holds (bit 1 = firstOption).
struct KeypadOptionFunction {
    int function;
    int firstOption;
    int lastOption;
};
inline constexpr KeypadOptionFunction kKeypadOptionFunctions[] = {
    {16, 1, 8},  // byte 1016
    {17, 9, 16}, // byte 1004
};

// The reference for the central unit whose captions `model` carries (its version rules
// applied), in `language`. One line per entry; blank lines between the parts.
QString quickReference(const SettingsModel& model, int language);

} // namespace velx
