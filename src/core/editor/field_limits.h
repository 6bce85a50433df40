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

} // namespace velx
