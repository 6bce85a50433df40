#include "editor/field_limits.h"

#include "image/image_layout.h"

#include <QtGlobal>

#include <array>

namespace velx {

namespace {

// What a stored field can hold: a byte, 16 bits, or a bit field of the layout table.
constexpr int kByte = 0xFF;
constexpr int k16Bits = 0xFFFF;
constexpr int kNibble = 0xF;
constexpr int kPair = 0x3;
constexpr int widthMaximum(layout::BitField field) { return (1 << (field.lastBit - field.firstBit + 1)) - 1; }
constexpr layout::ExtraNumberFields kExtra = layout::kExtraNumber[0];

constexpr int kFieldCount = static_cast<int>(Field::PortOutput) + 1;

// One line per field, in the order of the enum:   offered         step  stored
constexpr std::array<FieldLimits, kFieldCount> kLimits = {{
    /* AddressFrom     */ {{1, 255},   1,  {0, kByte}},
    /* AddressTo       */ {{1, 255},   1,  {0, kByte}},
    /* Shift           */ {{0, 998},   1,  {0, k16Bits}},
    /* LockTime        */ {{1, 10},    1,  {1, 10}},       // units digit 0..9, 0 is 10 s
    /* Delay           */ {{0, 250},   10, {0, kByte / 10 * 10}},
    /* ServiceMonths   */ {{1, 50},    1,  {0, kByte}},    // 50: service function off
    /* ExtraRangeFrom  */ {{1, 255},   1,  {0, kByte}},
    /* ExtraRangeTo    */ {{1, 255},   1,  {0, kByte}},
    /* HotelFrom       */ {{0, 99},    1,  {0, kByte}},
    /* HotelTo         */ {{0, 99},    1,  {0, kByte}},
    /* HotelShift      */ {{0, 255},   1,  {0, kByte}},    // one byte: nothing above 255 is offered
    /* HotelNumber1    */ {{0, 99},    1,  {0, kByte}},
    /* HotelAddress1   */ {{0, 255},   1,  {0, kByte}},
    /* HotelNumber2    */ {{0, 99},    1,  {0, kByte}},
    /* HotelAddress2   */ {{0, 255},   1,  {0, kByte}},
    /* Rings           */ {{0, 7},     1,  {0, kNibble}},
    /* Tone            */ {{1, 4},     1,  {1, kNibble + 1}},
    /* LoudSilent      */ {{1, 2},     1,  {1, kPair + 1}}, // pairs 10 and 11 show 3 and 4
    /* OpenInfo        */ {{0, 1},     1,  {0, 1}},
    /* ExtraNumber     */ {{0, 999},   1,  {0, k16Bits}},
    /* ExtraAddress    */ {{0, 255},   1,  {0, kByte}},
    /* ExtraTone       */ {{1, 4},     1,  {1, widthMaximum(kExtra.tone) + 1}},
    /* ExtraRings      */ {{0, 7},     1,  {0, widthMaximum(kExtra.rings)}},
    /* ExtraVolume     */ {{1, 2},     1,  {1, widthMaximum(kExtra.volume) + 1}},
    /* ExtraAutoOpen   */ {{0, 1},     1,  {0, widthMaximum(kExtra.autoOpen)}},
    /* AdditionalInput */ {{0, 255},   1,  {0, kByte}},
    /* Option          */ {{0, 1},     1,  {0, 1}},
    /* ModuleFunction  */ {{0, 3},     1,  {0, widthMaximum(layout::kModule1Function)}},
    /* PortInput       */ {{0, 255},   1,  {0, kByte}},
    /* PortOutput      */ {{0, 255},   1,  {0, kByte}},
}};

} // namespace

const FieldLimits& fieldLimits(Field field)
{
    return kLimits[static_cast<std::size_t>(field)];
}

Field hotelField(int field)
{
    Q_ASSERT(field >= 1 && field <= layout::kHotelZoneFields);
    return static_cast<Field>(static_cast<int>(Field::HotelFrom) + field - 1);
}

int lockTimeDigit(int seconds)
{
    return seconds % 10;
}

int lockTimeOfDigit(int digit)
{
    return digit == 0 ? fieldLimits(Field::LockTime).offered.maximum : digit;
}

Range lockTimeDigits()
{
    const Range offered = fieldLimits(Field::LockTime).offered;
    return {lockTimeDigit(offered.maximum), offered.maximum - 1};
}

int lockAndDelayByte(LockAndDelay pair)
{
    return pair.delay + lockTimeDigit(pair.lockTime);
}

LockAndDelay lockAndDelayOfByte(int byte)
{
    const int step = fieldLimits(Field::Delay).step;
    return {lockTimeOfDigit(byte % step), byte / step * step};
}

} // namespace velx
