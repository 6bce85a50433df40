#pragma once
// The rules a row edit must pass before it reaches the settings: the hotel zone's extra
// numbers, the keypad numbers that the address range and the shift leave, the lock-time and
// delay pair that byte 1017 can hold, and the administrator code's reserved prefix.
//
// The row edit dialog, import-json and every later caller ask these functions, so that they
// refuse the same values for the same reasons. Each refusal names the interface string that
// tells the user why (refusalMessageRow); the caller shows it.

#include <QString>

#include <array>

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

// All checks of the parameters page, in the order its Accept makes them.
struct ParametersEdit {
    ShiftDirection direction = ShiftDirection::Minus;
    int addressFrom = 1;
    int addressTo = 255;
    int shift = 0;
    int lockTime = 4;        // s, 1..10
    int delay = 0;           // s
    QString adminCodeText;   // what the administrator code field holds
};
EditRefusal checkParameters(const ParametersEdit& edit);

// Digits padded on the left with zeros to `width` ("7" -> "0007"); empty gives all zeros.
QString zeroPadded(const QString& digits, int width);

} // namespace velx
