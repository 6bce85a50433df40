#pragma once
// The limits of every value the settings editor shows, one line per field, in the units the
// editor shows (tone 1..4, not the stored 0..3):
//
//   offered  what the editor lets a user choose: a list's items (its size is
//            (maximum - minimum) / step + 1, item i shows minimum + i * step) or the range
//            the row edit dialog offers
//   stored   what a byte of the image can bring into the editor through the image-to-editor
//            pass: a read from the unit or a file may hold any of these, the editor keeps
//            them as they are, and JSON documents may carry them
//
// The settings model takes its list sizes from here, the JSON import its range checks, and
// the row edit dialog its lists.

namespace velx {

enum class Field {
    // parameters grid
    AddressFrom, AddressTo, Shift, LockTime, Delay, ServiceMonths, ExtraRangeFrom, ExtraRangeTo,
    // hotel zone fields 1..7
    HotelFrom, HotelTo, HotelShift, HotelNumber1, HotelAddress1, HotelNumber2, HotelAddress2,
    // ringing grid columns
    Rings, Tone, LoudSilent, OpenInfo,
    // the six lists of an extra number
    ExtraNumber, ExtraAddress, ExtraTone, ExtraRings, ExtraVolume, ExtraAutoOpen,
    // the other lists of the first settings tab
    AdditionalInput, Option, ModuleFunction, PortInput, PortOutput,
};

struct Range {
    int minimum;
    int maximum;
    bool contains(int value) const { return value >= minimum && value <= maximum; }
};

struct FieldLimits {
    Range offered;
    int step;     // between offered values (the delay goes in tens)
    Range stored;

    int listSize() const { return (offered.maximum - offered.minimum) / step + 1; }
    // The value of list item `position`, and back.
    int valueAt(int position) const { return offered.minimum + position * step; }
};

const FieldLimits& fieldLimits(Field field);

// Hotel zone field 1..7 (from, to, shift, number 1, address 1, number 2, address 2).
Field hotelField(int field);

// ---- Lock time and delay ------------------------------------------------------------------
// One byte holds both: the delay (in tens of seconds, as offered) plus the lock time's units
// digit, so the longest lock time (10 s) is stored as digit 0. The lock-time list of the row
// edit dialog shows that digit.
int lockTimeDigit(int seconds);  // 10 -> 0, 1..9 -> themselves
int lockTimeOfDigit(int digit);  // 0 -> 10, 1..9 -> themselves
// The digits the lock-time list offers, from the LockTime limits: 0 (the longest) .. 9.
Range lockTimeDigits();

struct LockAndDelay {
    int lockTime; // s, 1..10
    int delay;    // s, a multiple of 10
};
int lockAndDelayByte(LockAndDelay pair);
LockAndDelay lockAndDelayOfByte(int byte);

} // namespace velx
