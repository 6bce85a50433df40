#pragma once
// The rules a row edit must pass before it reaches the settings: the hotel zone's extra
// numbers, the keypad numbers that the address range and the shift leave, the lock-time and
// delay pair that byte 1017 can hold, and the administrator code's reserved prefix; the
// rules the row edit dialog's lists follow while the user picks (a range kept in order, the
// first focus); and the reading and writing of each page's values in the settings model.
//
// The row edit dialog, import-json and every later caller ask these functions, so that they
// refuse the same values for the same reasons. Each refusal names the interface string that
// tells the user why (refusalMessageRow); the caller shows it.

#include "editor/settings_model.h"

#include <QString>

#include <array>
#include <optional>

namespace velx {

enum class EditRefusal {
    None,
    ExtraNumberInZone,     // 571: an extra number lies inside the zone's range
    ExtraAddress1Missing,  // 572: extra number 1 without an address
    ExtraAddress2Missing,  // 573: extra number 2 without an address
    NoKeypadNumbers,       // 660: the range and shift leave no keypad number
    AdminCodePrefix,       // 661: the administrator code starts with the reserved prefix
    LockTimeTooLong,       // 662: 250 s delay with a lock time of 6 s or more
    DelayTooLong,          // 663: the same pair, reached by changing the delay
};

// The interface-string row of a refusal's message; 0 for None.
int refusalMessageRow(EditRefusal refusal);

// ---- Hotel zone ---------------------------------------------------------------------------
// The seven values of a zone: from, to, shift, extra number 1, address 1, extra number 2,
// address 2 (hotel fields 1..7).
using HotelZoneValues = std::array<int, 7>;
// The checks in the order the user meets them; the first that fails is returned.
EditRefusal checkHotelZone(const HotelZoneValues& zone);

// ---- Keypad numbers -------------------------------------------------------------------------
// Option 6: the direction of the shift between a handset address and the number typed on
// the keypad (Plus: number = address - shift; Minus: number = address + shift).
enum class ShiftDirection { Minus = 0, Plus = 1 };

// What the basic address range and the shift leave for the keypad. The range is pulled in
// so that every keypad number lies within 1..999; when nothing is left, `none` is set and
// the list that cannot help is to be disabled.
struct KeypadNumbers {
    bool none = false;
    int addressFrom = 1;    // the range after pulling it in
    int addressTo = 255;
    int firstNumber = 0;    // keypad numbers, when not none
    int lastNumber = 0;
    bool fromEnabled = true;
    bool toEnabled = true;
};
KeypadNumbers keypadNumbers(ShiftDirection direction, int addressFrom, int addressTo, int shift);

// ---- Lock time and delay ----------------------------------------------------------------------
// Byte 1017 holds delay + (lock time mod 10): a 250 s delay leaves room for a lock time of at
// most 5 s (or 10 s, stored as 0). Lock time in seconds 1..10, delay in seconds.
bool lockTimeAndDelayConflict(int lockTime, int delay);

// The interlock of the two lists: after the user changed one of them, the other is moved so
// that the pair fits. `lockTime` and `delay` are updated; the refusal tells which message to
// show (None when nothing had to move).
enum class ChangedList { LockTime, Delay };
EditRefusal lockTimeAndDelayInterlock(ChangedList changed, int& lockTime, int& delay);
inline constexpr int kLongestDelayWithLongLock = 240;  // s
inline constexpr int kLongestLockWithLongestDelay = 5; // s

// ---- Administrator code -------------------------------------------------------------------------
// The first four digits must differ from the prefix the installer access uses.
inline constexpr char kReservedAdminPrefix[] = "9463";
EditRefusal checkAdminCode(const QString& digits);

// ---- A range of two lists ------------------------------------------------------------------
// After the user picked one end of a from-to pair, the pair is kept in order (from <= to):
// either the other end follows the pick (the hotel zone, the address ranges of the parameters)
// or the pick yields to the other end (the range of a code import).
enum class RangeEnd { From, To };
enum class RangePullIn { OtherFollows, PickYields };
struct ValueRange {
    int from = 0;
    int to = 0;
    bool operator==(const ValueRange&) const = default;
};
ValueRange keepRangeInOrder(ValueRange range, RangeEnd picked, RangePullIn how);

// ---- The values of each page --------------------------------------------------------------
inline constexpr int kCodeDigits = 4;
inline constexpr int kInstallerPasswordDigits = 4;
inline constexpr int kAdminCodeDigits = 6;

// The parameters page: everything its Accept checks and writes.
struct ParametersEdit {
    ShiftDirection direction = ShiftDirection::Minus;
    int addressFrom = 1;
    int addressTo = 255;
    int shift = 0;
    int lockTime = 4;        // s, 1..10
    int delay = 0;           // s
    QString installerPassword;
    bool adminCodeOn = false;
    QString adminCodeText;   // what the administrator code field holds, ticked or not
    int serviceMonths = 50;
    int extraFrom = 1;
    int extraTo = 255;
    CentralLanguage centralLanguage = CentralLanguage::Basic;
};
// All checks of the parameters page, in the order its Accept makes them.
EditRefusal checkParameters(const ParametersEdit& edit);

// What each page shows of the settings, and what its Accept writes back. The digit fields are
// padded with zeros on the way in; the parameters page also sets option 6 (the direction).
ParametersEdit parametersOf(const SettingsModel& model);
void applyParameters(SettingsModel& model, const ParametersEdit& edit);
HotelZoneValues hotelZoneOf(const SettingsModel& model, int zone);
void applyHotelZone(SettingsModel& model, int zone, const HotelZoneValues& values);
void applyCode(SettingsModel& model, int apartment, const QString& digits);
// One apartment's ringing, or the ticked columns of every apartment.
void applyRinging(SettingsModel& model, int apartment, const RingingValues& values);
void applyRingingToAll(SettingsModel& model, const std::array<bool, 4>& columns, const RingingValues& values);

// The parameters page's first focus: the field of the parameters grid's current row (rows 1..7
// have their own field on the page); any other row gives the range "from".
ParameterRow parametersFirstFocus(int gridRow);

// Digits padded on the left with zeros to `width` ("7" -> "0007"); empty gives all zeros.
QString zeroPadded(const QString& digits, int width);

} // namespace velx
