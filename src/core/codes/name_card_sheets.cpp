/*
 * Builds the two printable page layouts of the name cards from a snapshot of the settings.
 * captureNameCardsData copies the codes, the supported address range, the signed shift and the
 * table number out of the SettingsModel once. cardContent turns one address into the texts of one
 * card, and cardSheet places ten of them, two per row, through addCard. codeTableSheet draws the
 * header strip, the ruled table with its row and column headings, and one label per code from 1 to
 * 255. All geometry is in millimetres: card elements are offset from their card's corner, and
 * table elements from the printable area's left margin and the table's top.
 */
#include "codes/name_card_sheets.h"

#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <algorithm>

namespace velx {

namespace {

using F = ReportFontFamily;
constexpr int kBold = ReportFont::Bold;
constexpr int kBoldItalic = ReportFont::Bold | ReportFont::Italic;

// One card, in mm from the card's top-left corner.
constexpr double kTextLeft = 3.17;
// The heading lines end before the logo: 3.17 + 75.4 = 78.57 mm, short of the logo's left edge at
// 79.11 mm.
constexpr double kHeadingWidth = 75.4;      // up to the logo
constexpr QRectF kLogo{79.11, 2.65, 12.17, 10.0};
constexpr QRectF kNumberBox{79.11, 14.02, 12.17, 9.00};
constexpr QRectF kNumber{79.90, 14.55, 10.58, 8.0};
constexpr QRectF kKey{34.40, 21.17, 9.26, 7.14};
constexpr QRectF kHashKey{70.38, 39.16, 9.26, 7.14};
// Each digit label starts 1.59 mm inside its box (61.65 - 60.06), and the boxes are 7.94 mm apart.
constexpr double kDigitBoxLeft[4] = {60.06, 68.00, 75.94, 83.87};
constexpr double kDigitLeft[4] = {61.65, 69.59, 77.52, 85.46};
constexpr double kDigitTop = 25.14, kDigitBoxWidth = 7.41, kDigitBoxHeight = 10.05, kDigitWidth = 5.03;
// The width leaves a 1.5 mm right margin: 94.99 - 3.17 - 1.5 = 90.32 mm.
constexpr QRectF kAddressLine{kTextLeft, 48.15, sheet::kCardWidthMm - kTextLeft - 1.5, 6.0};
constexpr QRectF kCover{2.91, 1.32, 89.96, 52.92};

// One fixed text line of a card. `row` selects the interface string, `top` is measured from the
// card's top, and `width` limits the line.
struct CardText {
    const char* name;
    double top;
    double width;
    int row;
    ReportFontFamily family;
    double pointSize;
    int style;
};
// addCard gives each line a height of half its point size in millimetres, so a 14 pt heading is 7
// mm tall and a 10 pt line is 5 mm tall.
constexpr CardText kCardTexts[] = {
    {"QRLabel_opis_A_", 1.32, kHeadingWidth, 520, F::Calibri, 14, kBoldItalic},
    {"QRLabel_opis_B_", 6.61, kHeadingWidth, 521, F::Calibri, 14, kBoldItalic},
    {"QRLabel_opis_C_", 16.40, 75.0, 522, F::Arial, 10, kBold},
    {"QRLabel_opis_D_", 22.75, 31.0, 523, F::Arial, 10, kBold},
    {"QRLabel_opis_E_", 29.10, 56.0, 524, F::Arial, 10, kBold},
    {"QRLabel_opis_F_", 35.45, 56.0, 525, F::Arial, 10, kBold},
    {"QRLabel_opis_G_", 41.80, 66.5, 526, F::Arial, 10, kBold},
};

// The code table sheet, in mm from the printable area's left edge; the header strip from the
// top margin, the table block below it.
constexpr double kTableBlockTop = sheet::kTableTopMarginMm + sheet::kHeaderHeightMm;
// The heading column ends at 62.44 mm, and the nine digit rules follow it at kCodeColumnPitchMm
// (74.61 - 62.44 = 12.17). Together they make ten columns, one for each last digit 0..9.
constexpr double kHeadingColumnRule = 62.44;
constexpr double kDigitRules[9] = {74.61, 86.78, 98.95, 111.12, 123.30, 135.47, 147.64, 159.81, 171.98};
constexpr double kHeadingRowRule = 4.76;
constexpr double kFirstRowRule = 9.66;
// The row rules start at kFirstRowRule and are kCodeRowPitchMm apart. The 25th lies at 9.66 + 24 ×
// 4.7625 = 123.96 mm, inside the 129.65 mm frame.
constexpr int kRowRules = 25;
// The row headings are 10 mm wide and centred here, so their left edge is at 51.75 mm.
constexpr double kHeadingColumnCentre = 56.75;
constexpr double kFirstRowTop = 5.29;
// Two circles in the left margin of the table block, 6.6 mm across, at 13.5 and 106.6 mm below its
// top.
constexpr double kHoleDiameter = 6.6, kHoleLeft = 2.1, kHoleTops[2] = {13.5, 106.6};
constexpr QRectF kStrip{184.68, 38.63, 4.76, 90.75};
constexpr double kSmallLabelHeight = 3.5;
// The code labels sit on a grid of 1/96 inch: left 246 + 46 per column, top 20 + 18 per row.
constexpr double kScreenPointMm = 25.4 / 96;

// The grid lines up with the ruled table: 46 points is 12.17 mm (the column pitch) and 18 points
// is 4.7625 mm (the row pitch). The first row at 20 points is 5.29 mm, which equals kFirstRowTop.
double mmFromScreenPoints(int points) { return points * kScreenPointMm; }

// Takes the element by value and returns the renamed copy, so a freshly built element can be named
// inside the same expression that appends it.
ReportElement named(ReportElement element, const QString& name)
{
    element.name = name;
    return element;
}

QRectF moved(QRectF rect, double dx, double dy) { return rect.translated(dx, dy); }

// `k` is the card's place on the sheet, from 1 to kCardsPerSheet, filled row by row. For example,
// k = 4 gives column 3 % 2 = 1 and row 3 / 2 = 1, so the card sits at x = 10 + 94.99 = 104.99 and
// y = 10 + 55.03 = 65.03.
void addCard(ReportPage& page, int k, const CardContent& card, int language)
{
    const double x = sheet::kCardMarginMm + ((k - 1) % 2) * sheet::kCardWidthMm;
    const double y = sheet::kCardMarginMm + ((k - 1) / 2) * sheet::kCardHeightMm;
    const QString suffix = QString::number(k);
    auto& e = page.elements;

    e << named(ReportElement::rectangle({x, y, sheet::kCardWidthMm, sheet::kCardHeightMm}), QStringLiteral("Card") + suffix);
    // The cover is built before anything else but appended last. It is opaque only when it has
    // text, and cardContent sets that text only for unsupported cards, so a supported card gets a
    // transparent cover.
    ReportElement cover = ReportElement::label(moved(kCover, x, y), card.cover, F::Arial, 14, kBoldItalic);
    cover.wrap = true;
    cover.clipped = true;
    cover.colour = 0xFF0000;
    cover.opaque = !card.cover.isEmpty();
    if (!card.supported) {
        // The opaque cover hides everything inside the frame; what it hides is left out, so
        // that a PDF holds no hidden words under it.
        e << named(cover, QStringLiteral("QRLabel_Nieobslugiwany_") + suffix);
        // An unsupported card holds only its frame and its cover.
        return;
    }
    for (const CardText& t : kCardTexts)
        e << named(ReportElement::label({x + kTextLeft, y + t.top, t.width, t.pointSize * 0.5}, uiText(language, t.row),
                                        t.family, t.pointSize, t.style),
                   QLatin1String(t.name) + suffix);
    e << named(ReportElement::image(moved(kLogo, x, y), ReportPicture::Logo), QStringLiteral("QRImage_ORB") + suffix);
    e << named(ReportElement::rectangle(moved(kNumberBox, x, y)), QStringLiteral("NumberBox") + suffix);
    // Each card uses five consecutive label numbers: the apartment number first, then the four
    // digits. For k = 3 the number is QRLabel2010 and the digits are QRLabel2011 to QRLabel2014.
    const int firstLabel = 2000 + 5 * (k - 1);
    e << named(ReportElement::label(moved(kNumber, x, y), card.number, F::Arial, 18, kBold, ReportAlign::Centre),
               QStringLiteral("QRLabel%1").arg(firstLabel));
    e << named(ReportElement::image(moved(kKey, x, y), ReportPicture::Key), QStringLiteral("QRImage_K_") + suffix);
    for (int i = 0; i < 4; ++i) {
        e << named(ReportElement::rectangle({x + kDigitBoxLeft[i], y + kDigitTop, kDigitBoxWidth, kDigitBoxHeight}),
                   QStringLiteral("DigitBox%1_%2").arg(suffix).arg(i + 1));
        // A digit may be an empty string when the code is shorter than four characters; its box is
        // still drawn.
        e << named(ReportElement::label({x + kDigitLeft[i], y + kDigitTop, kDigitWidth, kDigitBoxHeight}, card.digits[i],
                                        F::Arial, 24, kBold, ReportAlign::Centre),
                   QStringLiteral("QRLabel%1").arg(firstLabel + 1 + i));
    }
    e << named(ReportElement::image(moved(kHashKey, x, y), ReportPicture::HashKey), QStringLiteral("QRImage_H_") + suffix);
    ReportElement address = ReportElement::label(moved(kAddressLine, x, y), card.addressLine, F::ArialNarrow, 12);
    address.clipped = true; // a long address stays on its card
    e << named(address, QStringLiteral("QRLabelA") + suffix);

    // Appended after every other element of a supported card.
    e << named(cover, QStringLiteral("QRLabel_Nieobslugiwany_") + suffix);
}

} // namespace

// For example, a shift of 3 with direction No gives -3, and cardContent then shows address 10 as
// apartment 13.
int signedShift(int shift, bool directionYes)
{
    return directionYes ? shift : -shift;
}

// Codes 1..255 are cut to at most four characters, and index 0 stays empty. The shift direction
// counts as Yes when the list value is non-zero.
NameCardsData captureNameCardsData(const SettingsModel& model)
{
    NameCardsData data;
    for (int n = 1; n <= 255; ++n)
        data.codes[n] = model.code(n).left(4);
    data.firstAddress = model.parameter(ParameterRow::AddressFrom).toInt();
    data.lastAddress = model.parameter(ParameterRow::AddressTo).toInt();
    data.shift = signedShift(model.parameter(ParameterRow::Shift).toInt(), model.listValue(optionList(6)) != 0);
    data.tableNumber = model.codeTableNumber().toInt();
    return data;
}

// For example, 0 becomes 1 and 250 becomes 246, so the last possible sheet shows addresses 246 to
// 255.
int cardStartFor(int firstAddress)
{
    return std::clamp(firstAddress, 1, kHighestCardStart);
}

// A card is supported only inside both the configured range and 1..255. This keeps the index into
// data.codes, which has 256 entries, in bounds before it is read.
CardContent cardContent(const NameCardsData& data, int address, const QString& addressText, int language)
{
    CardContent card;
    card.address = address;
    card.addressLine = uiText(language, 515) + addressText;
    card.supported = address >= data.firstAddress && address <= data.lastAddress && address >= 1 && address <= 255;
    // An unsupported card gets no number and no digits, only the cover text. That text is built
    // from three interface strings, with the address and line breaks between them.
    if (!card.supported) {
        card.cover = uiText(language, 517) + QString::number(address) + QLatin1Char('\n') + uiText(language, 518)
                     + QStringLiteral("\n\n") + uiText(language, 519);
        return card;
    }
    // For example, address 12 with a shift of 2 shows "10".
    card.number = QString::number(address - data.shift);
    const QString& code = data.codes[address];
    for (int i = 0; i < 4; ++i)
        card.digits[i] = i < code.size() ? QString(code[i]) : QString(); // a short code leaves boxes empty
    return card;
}

ReportPage cardSheet(const NameCardsData& data, int start, const QString& addressText, int language)
{
    ReportPage page;
    for (int k = 1; k <= kCardsPerSheet; ++k)
        addCard(page, k, cardContent(data, start + k - 1, addressText, language), language);
    return page;
}

// The header strip is placed from the top margin and the table block below it; both are placed
// from the left margin `ox`. The elements are appended in drawing order: frames, rules, headings,
// holes, strip, code labels, then the cut line.
ReportPage codeTableSheet(const NameCardsData& data, const QString& addressText, int language)
{
    ReportPage page;
    auto& e = page.elements;
    const double ox = sheet::kTableLeftMarginMm;
    const double hy = sheet::kTableTopMarginMm;
    const double ty = kTableBlockTop;
    const double frameLeft = ox + sheet::kFrameLeftMm;
    const double frameRight = frameLeft + sheet::kFrameWidthMm;

    // Header strip.
    e << named(ReportElement::rectangle({frameLeft, hy, sheet::kFrameWidthMm, sheet::kHeaderBoxHeightMm}),
               QStringLiteral("HeaderBox"));
    e << named(ReportElement::label({ox + 50.8, hy + 0.53, 23.0, kSmallLabelHeight}, uiText(language, 516), F::Arial, 8),
               QStringLiteral("TableTitle"));
    e << named(ReportElement::label({ox + 74.08, hy + 1.59, 19.0, 7.0}, QString::number(data.tableNumber), F::Arial, 16,
                                    kBoldItalic),
               QStringLiteral("TableNumber"));
    e << named(ReportElement::label({ox + 50.8, hy + 4.76, 20.0, kSmallLabelHeight}, QStringLiteral("VELX"), F::Arial, 8),
               QStringLiteral("TableVelx"));
    ReportElement address = ReportElement::label({ox + 93.13, hy + 1.85, 84.93, 5.5}, addressText, F::Arial, 12, kBold,
                                                 ReportAlign::Centre);
    address.clipped = true;
    e << named(address, QStringLiteral("TableAddress"));

    // Table block.
    e << named(ReportElement::rectangle({frameLeft, ty, sheet::kFrameWidthMm, sheet::kFrameHeightMm}, kPen3Mm),
               QStringLiteral("TableFrame"));
    const double bottom = ty + sheet::kFrameHeightMm;
    // The vertical rule that separates the row headings from the digit columns.
    e << ReportElement::line({ox + kHeadingColumnRule, ty}, {ox + kHeadingColumnRule, bottom});
    for (double x : kDigitRules)
        e << ReportElement::line({ox + x, ty}, {ox + x, bottom});
    e << named(ReportElement::line({frameLeft, ty + kHeadingRowRule}, {frameRight, ty + kHeadingRowRule}, kPen2Mm),
               QStringLiteral("HeadingRule"));
    for (int j = 0; j < kRowRules; ++j) {
        const double y = ty + kFirstRowRule + sheet::kCodeRowPitchMm * j;
        e << ReportElement::line({frameLeft, y}, {frameRight, y});
    }
    // The heading for digit d spans one column, starting at 62.44 + 12.17 × d mm.
    for (int digit = 0; digit < 10; ++digit)
        e << ReportElement::label({ox + kHeadingColumnRule + sheet::kCodeColumnPitchMm * digit, ty + 0.53,
                                   sheet::kCodeColumnPitchMm, kSmallLabelHeight},
                                  QString::number(digit), F::Arial, 8, kBold, ReportAlign::Centre);
    // The row headings are 0, 10, …, 250, and code n sits in row n / 10 and column n % 10. Row 25
    // therefore holds codes 250 to 255, and the cell for 0 stays empty.
    for (int row = 0; row < 26; ++row)
        e << ReportElement::label({ox + kHeadingColumnCentre - 5.0, ty + kFirstRowTop + sheet::kCodeRowPitchMm * row,
                                   10.0, kSmallLabelHeight},
                                  QString::number(10 * row), F::Arial, 8, kBold, ReportAlign::Centre);
    for (double top : kHoleTops)
        e << ReportElement::ellipse({ox + kHoleLeft, ty + top, kHoleDiameter, kHoleDiameter});
    e << named(ReportElement::image(moved(kStrip, ox, ty), ReportPicture::TableStrip), QStringLiteral("TableStrip"));

    for (int n = 1; n <= 255; ++n) {
        // For example, n = 37 falls in column 7 and row 3: left 246 + 7 × 46 = 568 points = 150.28
        // mm, and top 20 + 3 × 18 = 74 points = 19.58 mm. A 6.88 mm label at that left edge is
        // centred in its 12.17 mm column.
        const QRectF rect{ox + mmFromScreenPoints((n % 10) * 46 + 246), ty + mmFromScreenPoints((n / 10) * 18 + 20),
                          sheet::kCodeLabelWidthMm, kSmallLabelHeight};
        // The labels are numbered 3000 + n, from QRLabel3001 to QRLabel3255, so they stay clear of
        // the card numbers, which start at 2000.
        e << named(ReportElement::label(rect, data.codes[n], F::Arial, 8, ReportFont::Plain, ReportAlign::Centre),
                   QStringLiteral("QRLabel%1").arg(3000 + n));
    }

    // Where to cut: the table fills the upper half of the sheet.
    ReportElement cut = ReportElement::line({ox, sheet::kCutLineYMm}, {kA4WidthMm - ox, sheet::kCutLineYMm});
    cut.dashed = true;
    e << named(cut, QStringLiteral("CutLine"));
    return page;
}

} // namespace velx
