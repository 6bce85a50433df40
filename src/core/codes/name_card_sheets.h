#pragma once
// The two sheets of the name cards window, as page layouts (millimetres):
//   - the card sheet: ten cards of 94.99 x 55.03 mm on A4, two a row, each telling one
//     apartment how to open the door and showing its number and four-digit code;
//   - the code table sheet: the 255 codes of the unit in a table headed with the code table
//     number and an address, filling the upper half of an A4 sheet.
// Texts come from the interface string table in the language given.
//
// Usage:
//   const NameCardsData data = captureNameCardsData(model);  // when the window is shown
//   const ReportPage cards = cardSheet(data, cardStartFor(data.firstAddress), address, language);
//   const ReportPage table = codeTableSheet(data, address, language);

#include "report/report_layout.h"

#include <QString>

#include <array>

namespace velx {

class SettingsModel;

inline constexpr int kCardsPerSheet = 10;
inline constexpr int kHighestCardStart = 246; // the last sheet holds 246..255
inline constexpr int kAddressTextLength = 40;

// What the sheets show, captured from the settings editor when the window opens.
struct NameCardsData {
    std::array<QString, 256> codes;   // by apartment 1..255, at most 4 characters; 0 unused
    int firstAddress = 1;             // supported handset addresses
    int lastAddress = 255;
    int shift = 0;                    // signed: the apartment number is the address minus this
    int tableNumber = 0;
};

// The shift as the cards use it: positive when the shift direction option is Yes, negated
// when it is No.
int signedShift(int shift, bool directionYes);
NameCardsData captureNameCardsData(const SettingsModel& model);

// The preselected first address of a card sheet: the first supported address, kept within
// the start list 1..246.
int cardStartFor(int firstAddress);

// What one card shows.
struct CardContent {
    int address = 0;
    bool supported = false;
    QString number;                 // the apartment number (address - shift); empty when covered
    std::array<QString, 4> digits;  // one code character each; empty when covered or missing
    QString cover;                  // the red "not supported" text; empty when supported
    QString addressLine;            // "Address: " + the address text
};
CardContent cardContent(const NameCardsData& data, int address, const QString& addressText, int language);

ReportPage cardSheet(const NameCardsData& data, int start, const QString& addressText, int language);
ReportPage codeTableSheet(const NameCardsData& data, const QString& addressText, int language);

// Geometry that tests and the preview measure against.
namespace sheet {
inline constexpr double kCardMarginMm = 10.0;
inline constexpr double kCardWidthMm = 94.99;
inline constexpr double kCardHeightMm = 55.03;
inline constexpr double kTableLeftMarginMm = 10.0;
inline constexpr double kTableTopMarginMm = 8.0;
inline constexpr double kHeaderHeightMm = 10.05;
inline constexpr double kFrameLeftMm = 48.68;      // from the printable area's left edge
inline constexpr double kFrameWidthMm = 135.73;
inline constexpr double kFrameHeightMm = 129.65;
inline constexpr double kHeaderBoxHeightMm = 8.73;
inline constexpr double kCodeColumnPitchMm = 12.17;
inline constexpr double kCodeRowPitchMm = 4.7625;
inline constexpr double kCodeLabelWidthMm = 6.88;
inline constexpr double kCutLineYMm = kA4HeightMm / 2;
} // namespace sheet

} // namespace velx
