#pragma once
// Where every field of the unit's settings memory lives in the configuration image.
//
// One line per field, in address order. Offsets are 0-based from the start of the image.
// Per-apartment areas give their base; ConfigImage's apartment accessors apply the packing
// (nibble, bit pair or bit per apartment). Bit fields name their byte and bit range
// (bit 0 = least significant). Nothing outside this file spells out a settings offset.
//
// Usage: `image.byte(layout::kLockAndDelay)`, `image.bits(layout::kExtraNumber[0].tone)`,
// `image.apartmentNibble(layout::kRingsNibbles, n)`.

namespace velx::layout {

// A run of bits inside one byte: bits firstBit..lastBit of the byte at `offset`.
struct BitField {
    int offset;
    int firstBit;
    int lastBit;
};

// ---- Image as a whole ------------------------------------------------------------------
inline constexpr int kImageSize = 3231;
inline constexpr int kBlockSize = 8;
inline constexpr int kBlockCount = 256;                                 // blocks 0..255
inline constexpr int kSettingsAreaSize = kBlockCount * kBlockSize;      // 0..2047
inline constexpr int kTransferredBlockCount = 128;                      // blocks 0..127 go to the unit
inline constexpr int kUnitMemorySize = kTransferredBlockCount * kBlockSize; // 0..1023
inline constexpr int kTextSlotsOffset = 2048;                           // 168 counted texts
inline constexpr int kTextSlotSize = 7;                                 // length byte + 6 characters
inline constexpr int kTextSlotCount = 168;                              // 2 languages x 84
inline constexpr int kTextsPerLanguage = 84;
inline constexpr int kTextAreaSize = kTextSlotCount * kTextSlotSize;    // 1176
inline constexpr int kIntroSlotOffset = kTextSlotsOffset + kTextAreaSize; // 3224..3230
inline constexpr int kTextCharacters = 6;

// ---- Apartments ------------------------------------------------------------------------
inline constexpr int kApartmentCount = 255; // apartments 1..255

// ---- Settings memory, field by field (table versions 53 and 60) -------------------------
//                                                  offset      meaning
inline constexpr int kCodeSlots             = 0;    // 0..511   slot n (2 bytes, two-digit pairs): 0 = code table number, n = code of apartment n
inline constexpr int kCodeSlotSize          = 2;
inline constexpr int kRingsNibbles          = 512;  // 512..639 nibble per apartment: number of rings 0..7
inline constexpr int kToneNibbles           = 640;  // 640..767 nibble per apartment: ring tone - 1
inline constexpr int kHotelZones            = 768;  // 768..847 zone z at 768 + 8z, fields 1..7 at +0..+6, +7 unused
inline constexpr int kHotelZoneSize         = 8;
inline constexpr int kHotelZoneCount        = 10;
inline constexpr int kHotelZoneFields       = 7;    // from, to, shift, number 1, address 1, number 2, address 2
inline constexpr int kOpenInfoBits          = 848;  // 848..879 bit per apartment: open information
inline constexpr int kLoudSilentPairs       = 880;  // 880..943 bit pair per apartment: 00 silent, 01 loud
inline constexpr int kIntroLines[6]         = {944, 952, 958, 964, 970, 976}; // 6 device characters each
inline constexpr int kIntroLineCount        = 6;
inline constexpr int kMasterSlaveMarker     = 984;  // 0xA5 master, 0x5A slave, otherwise 0
inline constexpr int kSerialNumber          = 985;  // 985..988 written as 0
inline constexpr int kSerialNumberSize      = 4;
inline constexpr int kCentralLanguage       = 991;  // 0xA8 basic, 0xAC second
inline constexpr int kExtraRangeFrom        = 992;
inline constexpr int kExtraRangeTo          = 993;
inline constexpr int kInputP1               = 995;  // I/O module 1 input value
inline constexpr int kInputP2               = 996;  // I/O module 2 input value
inline constexpr int kOutputP1              = 997;  // I/O module 1 output value
inline constexpr int kOutputP2              = 998;  // I/O module 2 output value
inline constexpr BitField kModule1Function  = {999, 0, 3};
inline constexpr BitField kModule2Function  = {999, 4, 7};
inline constexpr int kInstallerPassword     = 1000; // 1000..1001 two two-digit pairs
inline constexpr int kAdditionalInput       = 1002;
inline constexpr int kOptions9To16          = 1004; // bit k-9 = option k
inline constexpr int kAdminCode             = 1005; // 1005..1007 BCD triple, 7F 7F 7F = no code
inline constexpr int kAdminCodeSize         = 3;

// Extra numbers 1 and 2: number (16-bit little-endian), address, packed byte.
struct ExtraNumberFields {
    int number;        // low byte; high byte at number + 1
    int address;
    BitField tone;     // tone - 1
    BitField rings;
    BitField volume;   // 0 = volume 1, 1 = volume 2
    BitField unused;   // always written 0
    BitField autoOpen;
};
inline constexpr ExtraNumberFields kExtraNumber[2] = {
    {1008, 1010, {1011, 0, 1}, {1011, 2, 4}, {1011, 5, 5}, {1011, 6, 6}, {1011, 7, 7}},
    {1012, 1014, {1015, 0, 1}, {1015, 2, 4}, {1015, 5, 5}, {1015, 6, 6}, {1015, 7, 7}},
};

inline constexpr int kOptions1To8           = 1016; // bit k-1 = option k
inline constexpr int kLockAndDelay          = 1017; // delay (tens) + lock time units digit, 10 s stored as 0
inline constexpr int kServiceMonths         = 1018; // 1..50, 50 = service function off
inline constexpr int kReserved              = 1019; // always written 0
inline constexpr int kShift                 = 1020; // 1020..1021 16-bit big-endian
inline constexpr int kAddressFrom           = 1022;
inline constexpr int kAddressTo             = 1023;

// ---- Fixed values of the fields above ----------------------------------------------------
inline constexpr int kMasterMarker          = 0xA5;
inline constexpr int kSlaveMarker           = 0x5A;
inline constexpr int kLanguageBasic         = 0xA8;
inline constexpr int kLanguageSecond        = 0xAC;
inline constexpr int kNoAdminCodeByte       = 0x7F;
inline constexpr int kServiceOff            = 50;

// ---- Layout 52 (old settings files, read only): the fields that sit elsewhere -----------
inline constexpr int kInputP1Layout52         = 992;
inline constexpr int kInputP2Layout52         = 993;
inline constexpr int kOutputP1Layout52        = 994;
inline constexpr int kOutputP2Layout52        = 995;
inline constexpr BitField kModule1FunctionLayout52 = {996, 0, 3};
inline constexpr BitField kModule2FunctionLayout52 = {996, 4, 7};
inline constexpr BitField kVolumeLayout52[2]  = {{1011, 5, 6}, {1015, 5, 6}}; // volume 2 only when both set

// Table versions (the layout selectors 52, 53 and 60) and the central version codes that
// choose them are facts of the central versions table, common/central_versions.h.

} // namespace velx::layout
