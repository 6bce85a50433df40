// The card sheet and the code table sheet as layouts: which cards are filled, covered, how the
// shift and the table number are printed, and where the elements sit.

#include "codes/name_card_sheets.h"
#include "editor/settings_model.h"
#include "ui_language/interface_strings.h"

#include <gtest/gtest.h>

namespace velx {
namespace {

// Builds card sheets and code table sheets from made-up data and checks the returned ReportPage
// element by element, finding each element by its name. sampleData fills codes 1 to 255 and sets
// the supported address range and the shift. cardSheet lays out ten cards from a start address,
// codeTableSheet lays out every code, and captureNameCardsData takes the same data from a
// SettingsModel. Each card k owns five labels named from 2000 + 5·(k−1): its printed number first,
// then four digit boxes, so card 2 uses QRLabel2005 to QRLabel2009.
constexpr int kEnglish = 1;

// Linear search that returns the first element with the given name, or nullptr. The pointer aims
// into page.elements, so it is valid only as long as the page is.
const ReportElement* element(const ReportPage& page, const QString& name)
{
    for (const ReportElement& e : page.elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// A missing element is reported as a non-fatal failure carrying its name, then read as an empty
// string so the rest of the test still runs. An empty text and an absent element therefore look
// alike here, which is why tests check absence with element().
QString text(const ReportPage& page, const QString& name)
{
    const ReportElement* e = element(page, name);
    EXPECT_NE(e, nullptr) << name.toStdString();
    return e ? e->text : QString();
}

// Code n is 1000 + (n·7 mod 9000), since % binds tighter than +, so n = 3 gives "1021" and n = 255
// gives "2785". Every code from 1 to 255 already has four digits, so the zero padding never comes
// into play.
NameCardsData sampleData(int first, int last, int shift)
{
    NameCardsData data;
    for (int n = 1; n <= 255; ++n)
        data.codes[n] = QStringLiteral("%1").arg(1000 + n * 7 % 9000, 4, 10, QLatin1Char('0'));
    data.firstAddress = first;
    data.lastAddress = last;
    data.shift = shift;
    return data;
}

// Card k's number label and its four digits.
QString numberOf(const ReportPage& page, int k) { return text(page, QStringLiteral("QRLabel%1").arg(2000 + 5 * (k - 1))); }
// Joins digit boxes 1 to 4 of card k; for k = 2 that is QRLabel2006 to QRLabel2009.
QString digitsOf(const ReportPage& page, int k)
{
    QString digits;
    for (int i = 1; i <= 4; ++i)
        digits += text(page, QStringLiteral("QRLabel%1").arg(2000 + 5 * (k - 1) + i));
    return digits;
}

// Card k shows address start + k − 1 and is covered when that address lies outside first..last.
// The printed number is the address minus the shift, while the digits stay those of the address
// itself. In the second case, start 15 makes cards 7 to 10 show 21 to 24, past last = 20, so they
// are covered. In the fourth case, start 20 with shift 5 prints 15 on card 1, and shift −5 prints
// 25.
TEST(NameCardSheets, CardsShowTenAddressesFromTheStartCoveringUnsupportedOnes)
{
    struct Case {
        int first, last, shift, start;
        QStringList numbers; // per card; "-" for a covered card
    };
    const Case cases[] = {
        {1, 255, 0, 246, {"246", "247", "248", "249", "250", "251", "252", "253", "254", "255"}},
        {1, 20, 0, 15, {"15", "16", "17", "18", "19", "20", "-", "-", "-", "-"}},
        {12, 255, 0, 10, {"-", "-", "12", "13", "14", "15", "16", "17", "18", "19"}},
        {1, 255, 5, 20, {"15", "16", "17", "18", "19", "20", "21", "22", "23", "24"}},   // direction Yes
        {1, 255, -5, 20, {"25", "26", "27", "28", "29", "30", "31", "32", "33", "34"}},  // direction No
    };
    for (const Case& c : cases) {
        const NameCardsData data = sampleData(c.first, c.last, c.shift);
        const ReportPage page = cardSheet(data, c.start, QStringLiteral("Main Street 5"), kEnglish);
        for (int k = 1; k <= 10; ++k) {
            SCOPED_TRACE(QStringLiteral("start %1, card %2").arg(c.start).arg(k).toStdString());
            const int address = c.start + k - 1;
            // Every card has a cover label, covered or not; only its text and its opaque flag tell
            // the two apart.
            const QString cover = text(page, QStringLiteral("QRLabel_Nieobslugiwany_%1").arg(k));
            if (c.numbers[k - 1] == QLatin1String("-")) {
                // The message names the address itself, e.g. 21 for card 7 of the second case.
                EXPECT_EQ(cover, QStringLiteral("Uniphone address %1\nis not supported!\n\nYou can change it in central "
                                                "settings.")
                                     .arg(address));
                EXPECT_TRUE(element(page, QStringLiteral("QRLabel_Nieobslugiwany_%1").arg(k))->opaque);
                // Nothing under the cover: no number, no digits, no address line.
                for (int i = 0; i < 5; ++i)
                    EXPECT_EQ(element(page, QStringLiteral("QRLabel%1").arg(2000 + 5 * (k - 1) + i)), nullptr);
                EXPECT_EQ(element(page, QStringLiteral("QRLabelA%1").arg(k)), nullptr);
                // The card frame itself stays in place under the cover.
                EXPECT_NE(element(page, QStringLiteral("Card%1").arg(k)), nullptr);
            } else {
                EXPECT_EQ(cover, QString());
                // The street passed to cardSheet is printed after the English prefix "Address: ".
                EXPECT_EQ(text(page, QStringLiteral("QRLabelA%1").arg(k)), QStringLiteral("Address: Main Street 5"));
                EXPECT_FALSE(element(page, QStringLiteral("QRLabel_Nieobslugiwany_%1").arg(k))->opaque);
                EXPECT_EQ(numberOf(page, k), c.numbers[k - 1]);
                // Digits come from the code of the unshifted address, so a shift changes only the
                // number label.
                EXPECT_EQ(digitsOf(page, k), data.codes[address]);
            }
        }
    }
}

// Address 3 gets the two-character code "12", and starting at 3 puts it on card 1. Boxes 2001 to
// 2004 must all exist, the last two empty rather than missing, since text() fails on a missing
// one.
TEST(NameCardSheets, AShortCodeLeavesItsMissingDigitBoxesEmpty)
{
    NameCardsData data = sampleData(1, 255, 0);
    data.codes[3] = QStringLiteral("12");
    const ReportPage page = cardSheet(data, 3, {}, kEnglish);
    EXPECT_EQ(text(page, QStringLiteral("QRLabel2001")), QStringLiteral("1"));
    EXPECT_EQ(text(page, QStringLiteral("QRLabel2002")), QStringLiteral("2"));
    EXPECT_EQ(text(page, QStringLiteral("QRLabel2003")), QString());
    EXPECT_EQ(text(page, QStringLiteral("QRLabel2004")), QString());
}

// Cards fill an A4 page measured in millimetres, two per row: card k takes column (k−1) mod 2 and
// row (k−1)/2. Card 4 therefore sits at left 10 + 94.99 = 104.99 and top 10 + 55.03 = 65.03. A
// 40-character address must be clipped and stay inside its card.
TEST(NameCardSheets, CardsSitTwoARowWithoutGapsAndKeepTheAddressOnTheCard)
{
    const ReportPage page = cardSheet(sampleData(1, 255, 0), 1, QString(40, QLatin1Char('W')), kEnglish);
    EXPECT_DOUBLE_EQ(page.widthMm, 210.0);
    EXPECT_DOUBLE_EQ(page.heightMm, 297.0);
    for (int k = 1; k <= 10; ++k) {
        const ReportElement* card = element(page, QStringLiteral("Card%1").arg(k));
        ASSERT_NE(card, nullptr);
        EXPECT_NEAR(card->rect.left(), 10.0 + ((k - 1) % 2) * 94.99, 1e-9);
        EXPECT_NEAR(card->rect.top(), 10.0 + ((k - 1) / 2) * 55.03, 1e-9);
        const ReportElement* address = element(page, QStringLiteral("QRLabelA%1").arg(k));
        EXPECT_TRUE(address->clipped);
        EXPECT_TRUE(card->rect.contains(address->rect)) << k;
        const ReportElement* digit = element(page, QStringLiteral("QRLabel%1").arg(2000 + 5 * (k - 1) + 4));
        EXPECT_NEAR(digit->rect.left() - card->rect.left(), 85.46, 1e-9);
        EXPECT_EQ(digit->align, ReportAlign::Centre);
    }
    // Card 10 starts at 10 + 4·55.03 = 230.12, so a bottom at 285.15 means its height equals the
    // row pitch and the last row ends 11.85 above the bottom edge of the page.
    EXPECT_NEAR(element(page, QStringLiteral("Card10"))->rect.bottom(), 10.0 + 275.15, 0.01);
}

// Code n is label 3000 + n, placed in column n mod 10 and row n/10, so row 0 holds only 1 to 9 and
// no label exists for 0 or 256. For n = 99 the centre is 72.44 + 12.17·9.5 ≈ 188.06 and the top is
// 8 + 10.05 + 5.29 + 4.7625·9 ≈ 66.20.
TEST(NameCardSheets, CodeTableSheetPrintsTheNumberPlainAndEveryCodeCentredOnItsColumn)
{
    NameCardsData data = sampleData(1, 255, 0);
    data.tableNumber = 7;
    const ReportPage page = codeTableSheet(data, QStringLiteral("Oak Road 1"), kEnglish);
    EXPECT_EQ(text(page, QStringLiteral("TableNumber")), QStringLiteral("7"));
    // The title ends in a space and holds no number; the number is a separate element, printed
    // plainly.
    EXPECT_EQ(text(page, QStringLiteral("TableTitle")), QStringLiteral("Table of codes no "));
    EXPECT_EQ(text(page, QStringLiteral("TableAddress")), QStringLiteral("Oak Road 1"));
    EXPECT_EQ(text(page, QStringLiteral("TableVelx")), QStringLiteral("VELX"));
    const double firstColumnLeft = 10.0 + 62.44;
    for (int n : {1, 9, 10, 99, 250, 255}) {
        SCOPED_TRACE(n);
        const ReportElement* label = element(page, QStringLiteral("QRLabel%1").arg(3000 + n));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, data.codes[n]);
        EXPECT_EQ(label->family, ReportFontFamily::Arial);
        EXPECT_DOUBLE_EQ(label->pointSize, 8);
        EXPECT_NEAR(label->rect.width(), 6.88, 1e-9);
        EXPECT_NEAR(label->rect.center().x(), firstColumnLeft + 12.17 * (n % 10 + 0.5), 0.05);
        EXPECT_NEAR(label->rect.top(), 8.0 + 10.05 + 5.29 + 4.7625 * (n / 10), 0.01);
    }
    EXPECT_EQ(element(page, QStringLiteral("QRLabel3000")), nullptr);
    EXPECT_EQ(element(page, QStringLiteral("QRLabel3256")), nullptr);
}

// Language 0 must give the description text from uiText(0, 520). The second check makes sure that
// text really differs from the English one, or the test would prove nothing.
TEST(NameCardSheets, TextsFollowTheLanguage)
{
    const ReportPage page = cardSheet(sampleData(1, 255, 0), 1, {}, 0);
    EXPECT_EQ(text(page, QStringLiteral("QRLabel_opis_A_1")), uiText(0, 520));
    EXPECT_NE(uiText(0, 520), uiText(kEnglish, 520));
}

// The list value picks the sign of the shift: 1 keeps the entered 5, and 0 turns it into −5. Code
// 18 is edited after the table is applied, so the capture must reflect later edits while still
// reporting table 7. The card at address 20 then prints 15 or 25.
TEST(NameCardSheets, CapturedFromTheEditorWithTheSignedShift)
{
    SettingsModel model(kEnglish);
    model.setParameter(ParameterRow::AddressFrom, QStringLiteral("15"));
    model.setParameter(ParameterRow::AddressTo, QStringLiteral("20"));
    model.setParameter(ParameterRow::Shift, QStringLiteral("5"));
    model.setCode(17, QStringLiteral("4321"));
    model.applyCodeTable(7);
    model.setCode(18, QStringLiteral("1111"));
    for (const auto& [direction, shift] : {std::pair{1, 5}, std::pair{0, -5}}) {
        model.setListValue(optionList(6), direction);
        const NameCardsData data = captureNameCardsData(model);
        EXPECT_EQ(data.shift, shift);
        EXPECT_EQ(data.firstAddress, 15);
        EXPECT_EQ(data.lastAddress, 20);
        EXPECT_EQ(data.tableNumber, 7);
        EXPECT_EQ(data.codes[18], QStringLiteral("1111"));
        EXPECT_EQ(data.codes[1], model.code(1));
        const ReportPage page = cardSheet(data, 20, {}, kEnglish);
        EXPECT_EQ(numberOf(page, 1), QString::number(20 - shift));
    }
}

// cardStartFor clamps the start to 1..246, since 246 is the last start whose ten cards (246 to
// 255) all exist; 0 becomes 1 and 250 becomes 246.
TEST(NameCardSheets, TheStartListEndsAt246)
{
    EXPECT_EQ(cardStartFor(1), 1);
    EXPECT_EQ(cardStartFor(246), 246);
    EXPECT_EQ(cardStartFor(250), 246);
    EXPECT_EQ(cardStartFor(0), 1);
}

} // namespace
} // namespace velx
