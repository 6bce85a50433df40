/*
 * Tests SettingsModel, the editor's copy of the settings area of a ConfigImage, in both directions
 * and in its rules. The Fixture holds a model and an image: read() fills the model from the image
 * with D1_Dane_Podstawowe_z_Tablicy_do_StringGridow and written() builds a new image with
 * D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy in layout 60, so most tests set bytes, read, check
 * what the model shows and check the bytes written back. Other groups cover D1_Wyczysc_Zakladki
 * and its defaults, applyVersionRules with its captions and forced values, the rules run when a
 * list item is picked, language changes that alter words but no byte, and the text of grid cells.
 * The model gives words as ShownText, which the helpers turn into text in a chosen language.
 */
#include "editor/settings_model.h"

#include "ui_language/interface_strings.h"
#include "ui_language/shown_text.h"

#include <gtest/gtest.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;

namespace {

constexpr int kPlaceholderLanguage = 4; // every filled row reads "?" + row

// The model offers words as interface-string rows; these show them as a view would.
QString shown(const ShownText& text, int language = kEnglish) { return shownText(text, language); }
// The text of a parameter's value cell in the given language.
QString cell(const SettingsModel& m, ParameterRow r, int language = kEnglish)
{
    return shown(m.parameterCell(r), language);
}
// A title comes as an interface-string row; this gives that row's English text.
QString title(const SettingsModel& m, ParameterRow r) { return uiText(kEnglish, m.parameterTitleRow(r)); }
QString caption(const SettingsModel& m, int option, int language = kEnglish)
{
    return shown(m.optionCaption(option), language);
}
QString inputCaption(const SettingsModel& m) { return uiText(kEnglish, m.additionalInputCaptionRow()); }
// Every item of a list as a view would show it in English, in list order.
QStringList items(const SettingsModel& m, SettingsList list)
{
    QStringList out;
    for (const ShownText& item : m.listItems(list))
        out << shown(item);
    return out;
}
struct PortLines {
    QString line1, line2;
};
PortLines port(const SettingsModel& m, int p)
{
    const PortDescription d = m.portDescription(p);
    const auto text = [](int row) { return row ? uiText(kEnglish, row) : QString(); };
    return {text(d.line1Row), text(d.line2Row) + d.value + text(d.line2EndRow)};
}

// A copy of count bytes of the image from offset, for comparing areas.
QByteArray imageBytes(const ConfigImage& image, int offset, int count)
{
    return QByteArray(reinterpret_cast<const char*>(image.bytes().data()) + offset, count);
}

// Builds bytes from ints; each value is cast to char, so 0x80 to 0xFF keep their bit pattern.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Each test gets an English model with its defaults and a new ConfigImage.
struct Fixture : ::testing::Test {
    SettingsModel model{kEnglish};
    ConfigImage image;

    // Layout 60 unless a test names another, such as 52.
    void read(int tableVersion = 60) { model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, tableVersion); }
    // Writes into a new image each time, so bytes the write does not set are those of a new
    // ConfigImage, not of the fixture's image.
    ConfigImage written(quint8 marker = 0) const
    {
        ConfigImage out;
        model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(out, 60, marker);
        return out;
    }
};

using ImageToModel = Fixture;
using ModelToImage = Fixture;
using Clearing = Fixture;
using VersionRules = Fixture;
using ChangeRules = Fixture;
using Language = Fixture;
using Grids = Fixture;

} // namespace

// ---- Image to model ----------------------------------------------------------------------

TEST_F(ImageToModel, RingingPackingAtApartmentBoundaries)
{
    // apartment, rings/tone byte offset from the base and whether the high nibble,
    // open-information byte and bit, loud/silent byte and first bit.
    struct Case { int n; int nibbleByte; bool high; int bitByte; int bit; int pairByte; int pairShift; };
    // Apartment n's rings sit in a nibble of byte 512 + (n − 1) / 2 and its tone in the same
    // nibble from 640, the high nibble for even n; its open-information bit is bit (n − 1) % 8 of
    // byte 848 + (n − 1) / 8, and its loud/silent pair sits at shift 2 × ((n − 1) % 4) of byte 880
    // + (n − 1) / 4. For n = 255: 254 / 2 = 127, byte 848 + 31 = 879 with bit 6, byte 880 + 63 =
    // 943 with shift 4.
    const Case cases[] = {
        {1, 0, false, 848, 0, 880, 0}, {15, 7, false, 849, 6, 883, 4}, {16, 7, true, 849, 7, 883, 6},
        {17, 8, false, 850, 0, 884, 0}, {32, 15, true, 851, 7, 887, 6}, {255, 127, false, 879, 6, 943, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        image = ConfigImage{};
        // Rings 7 and, from 640, a stored tone of 3 that the grid shows as 4; the pair 01 below
        // shows as 2.
        image.setByte(512 + c.nibbleByte, c.high ? 0x70 : 0x07);
        image.setByte(640 + c.nibbleByte, c.high ? 0x30 : 0x03);
        image.setByte(c.bitByte, 1 << c.bit);
        image.setByte(c.pairByte, 1 << c.pairShift);
        read();
        // Every other apartment reads zeros: rings 0 and no open information, while tone and
        // loud/silent show 1, their stored 0 plus one.
        for (int n = 1; n <= 255; ++n) {
            const bool me = n == c.n;
            ASSERT_EQ(model.ringingCell(n, RingingColumn::Rings), me ? "  7" : "  0") << n;
            ASSERT_EQ(model.ringingCell(n, RingingColumn::Tone), me ? "  4" : "  1") << n;
            ASSERT_EQ(model.ringingCell(n, RingingColumn::OpenInfo), me ? "  1" : "  0") << n;
            ASSERT_EQ(model.ringingCell(n, RingingColumn::LoudSilent), me ? "  2" : "  1") << n;
        }
        // And back: the same bytes, nothing else in the ringing areas.
        const ConfigImage out = written();
        // The written image must hold the same bytes over the rings and tone areas (512 to 767)
        // and the open-information and loud/silent areas (848 to 943).
        EXPECT_EQ(imageBytes(out, 512, 256), imageBytes(image, 512, 256));
        EXPECT_EQ(imageBytes(out, 848, 96), imageBytes(image, 848, 96));
    }
}

TEST_F(ImageToModel, CodeBytesShowBit7ClearedAndModulo100)
{
    // Bytes 0 and 1 give the code table number, two digits each: 12 and 34 give "1234".
    image.setByte(0, 12);
    image.setByte(1, 34);
    // Apartment n's code comes from bytes 2n and 2n + 1, two digits each, so apartment 3 reads
    // "0520" and 255 reads "9927".
    image.setByte(2 * 3, 0x85);     // 0x05 after bit 7
    image.setByte(2 * 3 + 1, 0x78); // 120 -> 20
    image.setByte(2 * 255, 99);
    image.setByte(2 * 255 + 1, 0xFF); // 127 -> 27
    read();
    EXPECT_EQ(model.codeTableNumber(), "1234");
    EXPECT_EQ(model.code(3), "0520");
    EXPECT_EQ(model.code(255), "9927");
    EXPECT_EQ(model.code(1), "0000");
}

TEST_F(ImageToModel, AdministratorCodeIsReadAsBcd)
{
    struct Case { int b0, b1, b2; const char* shown; };
    // Each byte holds two decimal digits, one per nibble; 0x7F in all three bytes, or any nibble
    // above 9, shows "none".
    const Case cases[] = {
        {0x12, 0x34, 0x56, "123456"},
        {0x01, 0x02, 0x03, "010203"},
        {0x12, 0x34, 0x70, "123470"}, // 0x70 is above 99 as a number but a valid digit pair
        {0x64, 0x00, 0x99, "640099"},
        {0x7F, 0x7F, 0x7F, "none"},
        {0x12, 0x3A, 0x56, "none"},   // one nibble above 9 spoils the whole code
        {0xA0, 0x00, 0x00, "none"},
    };
    for (const auto& c : cases) {
        image.setByte(1005, c.b0);
        image.setByte(1006, c.b1);
        image.setByte(1007, c.b2);
        read();
        EXPECT_EQ(cell(model, ParameterRow::AdminCode), QLatin1String(c.shown));
        const bool none = QLatin1String(c.shown) == QLatin1String("none");
        // A readable code is written back as read, and each "none" case is written as 0x7F 0x7F
        // 0x7F, whatever bytes it came from.
        EXPECT_EQ(imageBytes(written(), 1005, 3), none ? bytes({0x7F, 0x7F, 0x7F}) : bytes({c.b0, c.b1, c.b2}))
            << c.shown;
    }
}

TEST_F(ImageToModel, LockTimeDelayAndServiceMonths)
{
    struct Case { int byte; const char* lock; const char* delay; };
    // Byte 1017 holds both values: its last decimal digit is the lock time, with 0 standing for
    // 10, and the rest is the delay. 94 gives lock 4 and delay 90, 30 gives 10 and 30, 255 gives 5
    // and 250.
    const Case cases[] = {{0, "10", "0"}, {4, "4", "0"}, {94, "4", "90"}, {30, "10", "30"}, {255, "5", "250"}};
    for (const auto& c : cases) {
        image.setByte(1017, c.byte);
        read();
        EXPECT_EQ(model.parameter(ParameterRow::LockTime), QLatin1String(c.lock));
        EXPECT_EQ(model.parameter(ParameterRow::Delay), QLatin1String(c.delay));
        // Writing rebuilds the same byte, so lock 10 goes back as a 0 digit.
        EXPECT_EQ(written().byte(1017), c.byte);
    }

    // Months 50 switch the row's title to the service being off; 49 keeps the usual title.
    image.setByte(1018, 50);
    read();
    EXPECT_EQ(model.parameter(ParameterRow::ServiceMonths), "50");
    EXPECT_EQ(title(model, ParameterRow::ServiceMonths), "Service function off");
    image.setByte(1018, 49);
    read();
    EXPECT_EQ(model.parameter(ParameterRow::ServiceMonths), "49");
    EXPECT_EQ(title(model, ParameterRow::ServiceMonths), "Months to service");
}

TEST_F(ImageToModel, ParametersFromTheirBytes)
{
    // Rows 1 to 11 in order: bytes 1022 and 1023, then 1020 big-endian, then 1017 split into lock
    // time and delay, then 1000 after bit 7 and 1001 as digit pairs, then the administrator code
    // read from zeros, then months from 1018, then 992 and 993, then the central language from
    // 991.
    image.setByte(1022, 11);
    image.setByte(1023, 245);
    image.setBigEndian16(1020, 600);
    image.setByte(1000, 0x8C); // 12 after bit 7
    image.setByte(1001, 7);
    image.setByte(992, 3);
    image.setByte(993, 200);
    // 0xAC reads as the second language; 0xA8, differing only in the 0x04 bit, reads as basic.
    image.setByte(991, 0xAC);
    read();
    const char* expected[] = {nullptr, "11", "245", "600", "10", "0", "1207", "000000", "0", "3", "200", "second"};
    for (int r = 1; r <= kParameterRowCount; ++r)
        EXPECT_EQ(cell(model, ParameterRow(r)), QLatin1String(expected[r])) << r;
    image.setByte(991, 0xA8);
    read();
    EXPECT_EQ(model.centralLanguage(), CentralLanguage::Basic);
}

TEST_F(ImageToModel, ListsFromTheirBytesAndBits)
{
    // Options 1 to 8 are bits 0 to 7 of byte 1016 and options 9 to 16 bits 0 to 7 of byte 1004:
    // 0b1001'0001 gives 1, 5 and 8, and 0b0100'0010 gives 10 and 15.
    image.setByte(1002, 17);
    image.setByte(1016, 0b1001'0001);
    image.setByte(1004, 0b0100'0010);
    // Extra number 2 keeps its number little-endian at 1012, its address at 1014, and at 1015 the
    // tone in bits 0–1, rings in bits 2–4, volume in bits 5–6 and auto-opening in bit 7; 191 =
    // 0b1011'1111 gives tone 3 (item "4"), rings 7, volume 1 (item "2") and auto-opening 1.
    image.setLittleEndian16(1012, 300);
    image.setByte(1014, 42);
    image.setByte(1015, 191); // tone 4, rings 7, volume 2, auto-opening Yes
    image.setByte(995, 5);
    image.setByte(996, 6);
    image.setByte(997, 7);
    image.setByte(998, 8);
    // Module 1's function is the low nibble of 999 and module 2's the high nibble.
    image.setByte(999, 0x31);
    read();
    EXPECT_EQ(model.listValue(SettingsList::AdditionalInput), 17);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(model.option(k), k == 1 || k == 5 || k == 8 || k == 10 || k == 15) << k;
    EXPECT_TRUE(model.hotelGridEnabled());
    EXPECT_EQ(model.listValue(extraNumberList(2, ExtraNumberField::Number)), 300);
    EXPECT_EQ(model.listValue(extraNumberList(2, ExtraNumberField::Address)), 42);
    EXPECT_EQ(model.listPosition(extraNumberList(2, ExtraNumberField::Tone)), 3);
    EXPECT_EQ(items(model, extraNumberList(2, ExtraNumberField::Tone)).at(3), "4");
    EXPECT_EQ(model.listValue(extraNumberList(2, ExtraNumberField::Rings)), 7);
    EXPECT_EQ(items(model, extraNumberList(2, ExtraNumberField::Volume)).at(
                  model.listPosition(extraNumberList(2, ExtraNumberField::Volume))), "2");
    EXPECT_EQ(model.listValue(extraNumberList(2, ExtraNumberField::AutoOpen)), 1);
    EXPECT_EQ(model.listValue(SettingsList::InputP1), 5);
    EXPECT_EQ(model.listValue(SettingsList::InputP2), 6);
    EXPECT_EQ(model.listValue(SettingsList::OutputP1), 7);
    EXPECT_EQ(model.listValue(SettingsList::OutputP2), 8);
    EXPECT_EQ(model.listValue(SettingsList::Module1Function), 1);
    EXPECT_EQ(model.listValue(SettingsList::Module2Function), 3);
}

TEST_F(ImageToModel, Layout52ReadsOldPositionsAndFixedRows)
{
    // Layout 52 keeps inputs and outputs at 992 to 995 instead of 995 to 998, and both module
    // functions in byte 996, each nibble taken modulo 4.
    image.setByte(992, 11);  // input P1
    image.setByte(993, 12);  // input P2
    image.setByte(994, 13);  // output P1
    image.setByte(995, 14);  // output P2
    image.setByte(996, 0x76); // functions 6 mod 4 = 2 (module 1), 7 mod 4 = 3 (module 2)
    image.setByte(1018, 7);
    image.setByte(991, 0xAC);
    image.setByte(1011, 0b1010'0000); // volume bit 5 only, auto-opening set
    image.setByte(1015, 0b0110'0000); // volume bits 5 and 6
    image.setByte(880, 0b0000'1101);  // apartment 1 pair 01, apartment 2 pair 11
    image.setByte(944, 'X');          // ignored: line 1 comes from the intro slot
    image.introSlot()[0] = 3;
    image.introSlot()[1] = 0xB3;      // ł, shown as Ł by the field's filter
    image.introSlot()[2] = 'a';
    image.introSlot()[3] = '_';
    image.introSlot()[4] = 'Z';       // after the length: not part of the text
    image.setByte(952, 'H');
    read(52);

    EXPECT_EQ(model.listValue(SettingsList::InputP1), 11);
    EXPECT_EQ(model.listValue(SettingsList::InputP2), 12);
    EXPECT_EQ(model.listValue(SettingsList::OutputP1), 13);
    EXPECT_EQ(model.listValue(SettingsList::OutputP2), 14);
    EXPECT_EQ(model.listValue(SettingsList::Module1Function), 2);
    EXPECT_EQ(model.listValue(SettingsList::Module2Function), 3);
    // Layout 52 gives fixed values whatever the bytes hold: months 50, an extra range from 1 to
    // 255 and the basic language despite 0xAC at 991.
    EXPECT_EQ(model.parameter(ParameterRow::ServiceMonths), "50");
    EXPECT_EQ(title(model, ParameterRow::ServiceMonths), "Service function off");
    EXPECT_EQ(model.parameter(ParameterRow::ExtraRangeFrom), "1");
    EXPECT_EQ(model.parameter(ParameterRow::ExtraRangeTo), "255");
    EXPECT_EQ(model.centralLanguage(), CentralLanguage::Basic);
    // Under layout 52 the volume bit 5 alone reads as 0 and bits 5 and 6 together as 1, and extra
    // number 1's set auto-opening bit reads as 0.
    EXPECT_EQ(model.listValue(extraNumberList(1, ExtraNumberField::Volume)), 0);
    EXPECT_EQ(model.listValue(extraNumberList(1, ExtraNumberField::AutoOpen)), 0);
    EXPECT_EQ(model.listValue(extraNumberList(2, ExtraNumberField::Volume)), 1);
    // Layout 52 reads the pairs differently from layout 60: pair 01 shows 1 and pair 11 shows 2.
    EXPECT_EQ(model.ringingCell(1, RingingColumn::LoudSilent), "  1");
    EXPECT_EQ(model.ringingCell(2, RingingColumn::LoudSilent), "  2");
    EXPECT_EQ(model.introLine(1), QStringLiteral(u"Ła-   ")); // as the display will hold it
    EXPECT_EQ(model.introLine(2), "HSSSSS"); // line 2 as usual; 0x00 is Ś, filtered to S

    // The next write uses the 53/60 layout.
    const ConfigImage out = written();
    // Inputs and outputs move to 995 to 998, the functions to 999 with module 2 in the high nibble
    // (0x32), months and language are written from their fixed values, and byte 994 is cleared.
    EXPECT_EQ(out.byte(995), 11);
    EXPECT_EQ(out.byte(998), 14);
    EXPECT_EQ(out.byte(999), 0x32);
    EXPECT_EQ(out.byte(1018), 50);
    EXPECT_EQ(out.byte(991), 0xA8);
    EXPECT_EQ(out.byte(994), 0);
}

TEST_F(ImageToModel, IntroLinesThroughTheDisplayCharacters)
{
    // Six lines of six bytes each; bytes below 0x20 are display codes that the model shows as
    // letters, as the expectations below give them.
    const QByteArray lines[6] = {"AB    ", "ABCDEF", bytes({0x05, 0x03, 0x44, 0x04, 0x02, 0x01}),
                                 bytes({0x00, 0x06, 0x20, 0x20, 0x20, 0x20}), "a_b   ", "      "};
    const int offsets[6] = {944, 952, 958, 964, 970, 976};
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < 6; ++k)
            image.setByte(offsets[i] + k, quint8(lines[i][k]));
    }
    read();
    EXPECT_EQ(model.introLine(1), "AB    ");
    EXPECT_EQ(model.introLine(2), "ABCDEF");
    EXPECT_EQ(model.introLine(3), QStringLiteral(u"ŁÓDŹĄĘ"));
    EXPECT_EQ(model.introLine(4), "S?    "); // 0x00 is Ś, filtered to S; 0x06 has no character
    EXPECT_EQ(model.introLine(5), "a-b   ");
}

// ---- Model to image ----------------------------------------------------------------------

TEST_F(ModelToImage, IntroLinesArePaddedDisplayCodes)
{
    // Each line is stored as six display bytes: short lines are padded with blanks (0x20), the
    // lower-case Polish letters go to upper-case display codes, and a plain 'd' stays as it is.
    model.setIntroLine(1, QStringLiteral("AB"));
    model.setIntroLine(2, QStringLiteral("ABCDEF"));
    model.setIntroLine(3, QStringLiteral(u"łódź"));
    model.setIntroLine(4, QStringLiteral(u"Ą"));
    // The model holds the text already filtered, so introLine shows what the display will show.
    EXPECT_EQ(model.introLine(3), QStringLiteral(u"ŁÓdŹ"));
    const ConfigImage out = written();
    EXPECT_EQ(imageBytes(out, 944, 6), QByteArray("AB    "));
    EXPECT_EQ(imageBytes(out, 952, 6), QByteArray("ABCDEF"));
    EXPECT_EQ(imageBytes(out, 958, 6), bytes({0x05, 0x03, 'd', 0x04, 0x20, 0x20}));
    EXPECT_EQ(imageBytes(out, 964, 6), bytes({0x02, 0x20, 0x20, 0x20, 0x20, 0x20}));
    EXPECT_EQ(imageBytes(out, 970, 6), QByteArray("      "));
}

TEST_F(ModelToImage, PackedFieldsFromTheirLists)
{
    model.setListValue(extraNumberList(1, ExtraNumberField::Number), 300);
    model.setListValue(extraNumberList(2, ExtraNumberField::Tone), 3);
    model.setListValue(extraNumberList(2, ExtraNumberField::Rings), 7);
    model.setListValue(extraNumberList(2, ExtraNumberField::Volume), 1);
    model.setListValue(extraNumberList(2, ExtraNumberField::AutoOpen), 1);
    model.setParameter(ParameterRow::Shift, QStringLiteral("600"));
    model.setParameter(ParameterRow::LockTime, QStringLiteral("10"));
    model.setParameter(ParameterRow::Delay, QStringLiteral("30"));
    model.setCentralLanguage(CentralLanguage::Second);
    model.setListValue(SettingsList::Module1Function, 3);
    model.setListValue(SettingsList::Module2Function, 1);
    const ConfigImage out = written();
    // Number 300 is 0x012C, stored little-endian as 2C 01.
    EXPECT_EQ(imageBytes(out, 1008, 2), bytes({0x2C, 0x01}));
    // Tone 3, rings 7 shifted by 2 (28), volume 1 shifted by 5 (32) and auto-opening in bit 7
    // (128).
    EXPECT_EQ(out.byte(1015), 3 + 28 + 32 + 128);
    // The shift of 600 (0x0258) is stored big-endian.
    EXPECT_EQ(imageBytes(out, 1020, 2), bytes({0x02, 0x58}));
    // Lock 10 and delay 30 share byte 1017 as 30, its 0 digit standing for 10.
    EXPECT_EQ(out.byte(1017), 30);
    EXPECT_EQ(out.byte(991), 0xAC);
    // Module 2's function 1 goes to the high nibble and module 1's function 3 to the low one.
    EXPECT_EQ(out.byte(999), 0x13);
}

TEST_F(ModelToImage, MasterSlaveMarkerOnlyWhenValid)
{
    // Byte 984 takes the marker for 0xA5 and 0x5A; 0x33 is written as 0.
    EXPECT_EQ(written(0xA5).byte(984), 0xA5);
    EXPECT_EQ(written(0x5A).byte(984), 0x5A);
    EXPECT_EQ(written(0x33).byte(984), 0);
}

TEST_F(ModelToImage, SerialNumberUnusedBytesAndUpperBlocksAreZero)
{
    // Start from garbage everywhere, including a loaded image full of 0xFF.
    for (auto& b : image.bytes())
        b = 0xFF;
    // Pass 0 writes layout 53 and pass 1 layout 161, each into a copy of the 0xFF image.
    for (int pass = 0; pass < 2; ++pass) {
        ConfigImage out = image; // the pass rebuilds the settings area of the image it is given
        model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(out, pass == 0 ? 53 : 161);
        // These bytes, and bit 6 of 1011 and 1015, are written as 0 whatever the image held.
        for (int offset : {985, 986, 987, 988, 950, 951, 982, 983, 989, 990, 994, 1003, 1019})
            EXPECT_EQ(out.byte(offset), 0) << offset;
        EXPECT_EQ(out.byte(1011) & 0x40, 0);
        EXPECT_EQ(out.byte(1015) & 0x40, 0);
        // The rest of the first 2048 bytes is cleared, while bytes from 2048 up keep their 0xFF.
        for (int offset = 1024; offset < 2048; ++offset)
            ASSERT_EQ(out.byte(offset), 0) << offset;
        for (int offset = 2048; offset < ConfigImage::kSize; ++offset)
            ASSERT_EQ(out.byte(offset), 0xFF) << "text slots are not the pass's business: " << offset;
        read(); // the next pass follows a read of that garbage
    }
}

TEST_F(ModelToImage, StoredValuesWithoutAListItemAreKept)
{
    // Values no list item offers: number 1200 where the list has 1000 items, module functions 7
    // and 12, months 0, a range from 0, and pairs 10 and 11.
    image.setLittleEndian16(1008, 1200);
    image.setByte(999, 0xC7);  // module 1 function 7, module 2 function 12
    image.setByte(1018, 0);    // months 0
    image.setByte(992, 0);     // additional range from 0
    image.setByte(880, 0b11'10); // apartment 1 pair 10, apartment 2 pair 11
    read();

    const SettingsList number = extraNumberList(1, ExtraNumberField::Number);
    EXPECT_EQ(model.listValue(number), 1200);
    EXPECT_EQ(model.listPosition(number), 1000) << "never -1: the kept value is one more item";
    // The kept value is appended as one extra item after the 1000 regular ones.
    EXPECT_EQ(items(model, number).size(), 1001);
    EXPECT_EQ(items(model, number).last(), "1200");
    // Module 1's kept function 7 sits at position 4, after the four regular items.
    EXPECT_EQ(model.listPosition(SettingsList::Module1Function), 4);
    EXPECT_EQ(items(model, SettingsList::Module2Function).last(), "12");
    EXPECT_EQ(model.parameter(ParameterRow::ServiceMonths), "0");
    // Pairs 10 and 11 show 3 and 4, one more than their stored value.
    EXPECT_EQ(model.ringingCell(1, RingingColumn::LoudSilent), "  3");
    EXPECT_EQ(model.ringingCell(2, RingingColumn::LoudSilent), "  4");

    // Written back, each kept value returns unchanged.
    ConfigImage out = written();
    EXPECT_EQ(out.littleEndian16(1008), 1200);
    EXPECT_EQ(out.byte(999), 0xC7);
    EXPECT_EQ(out.byte(1018), 0);
    EXPECT_EQ(out.byte(992), 0);
    EXPECT_EQ(out.byte(880), 0b11'10);

    // Picking the kept item keeps it; picking a regular item replaces it.
    model.selectListItem(number, 1000);
    EXPECT_EQ(model.listValue(number), 1200);
    model.selectListItem(number, 1001);
    EXPECT_EQ(model.listValue(number), 1200) << "a position past the list is ignored";
    model.selectListItem(number, 5);
    EXPECT_EQ(model.listValue(number), 5);
    // Once a regular item is picked the kept value is gone and the list has its 1000 items again.
    EXPECT_EQ(items(model, number).size(), 1000);
    model.selectListItem(number, 1000);
    EXPECT_EQ(model.listValue(number), 5) << "without a kept value there is no extra item";
    out = written();
    EXPECT_EQ(out.littleEndian16(1008), 5);
}

// ---- Clearing ----------------------------------------------------------------------------

TEST_F(Clearing, DefaultsInTheModelAndTheirBytes)
{
    // Load something else first, so that every default is really written by the clearing.
    for (int i = 0; i < 1024; ++i)
        image.setByte(i, (i * 37 + 11) & 0xFF);
    // The model first takes on the patterned bytes, so any value left over from them would show.
    read();
    model.setDescription(QStringLiteral("old building"));
    // Version 53 first, to show that the clearing also sets the version back to 161.
    model.applyVersionRules(53);
    // With these flags the ringing tab is cleared too; EachFlagClearsItsOwnTab shows which flag
    // covers which tab.
    model.D1_Wyczysc_Zakladki(true, true, false);

    EXPECT_EQ(model.centralVersionCode(), 161);
    EXPECT_EQ(model.codeTableNumber(), "0000");
    // The codes must equal code table 0 as SetCodeTable builds it from defaultCodeSourceTable, so
    // none is marked as differing.
    const CodeList table0 = SetCodeTable(0, defaultCodeSourceTable());
    for (int n = 1; n <= 255; ++n) {
        ASSERT_EQ(model.code(n), table0[n - 1]) << n;
        ASSERT_FALSE(model.codeDiffersFromTable(n));
    }
    const char* parameters[] = {nullptr, "1", "255", "0", "4", "0", "7310", "none", "50", "1", "255", "basic"};
    for (int r = 1; r <= kParameterRowCount; ++r)
        EXPECT_EQ(cell(model, ParameterRow(r)), QLatin1String(parameters[r])) << r;
    for (int n : {1, 128, 255}) {
        EXPECT_EQ(model.ringingCell(n, RingingColumn::Rings), "  2");
        EXPECT_EQ(model.ringingCell(n, RingingColumn::Tone), "  3");
        EXPECT_EQ(model.ringingCell(n, RingingColumn::LoudSilent), "  2");
        EXPECT_EQ(model.ringingCell(n, RingingColumn::OpenInfo), "  1");
    }
    EXPECT_EQ(model.hotelCell(9, 7), "0");
    EXPECT_FALSE(model.hotelGridEnabled());
    EXPECT_EQ(inputCaption(model), "Opening");
    EXPECT_EQ(model.introLine(1), "   orb");
    EXPECT_EQ(model.introLine(2), "");
    EXPECT_EQ(model.description(), "");

    const ConfigImage out = written();
    EXPECT_EQ(out.byte(1016), 0x80);
    EXPECT_EQ(out.byte(1004), 0x00);
    EXPECT_EQ(out.byte(1017), 4);
    EXPECT_EQ(out.byte(1018), 50);
    EXPECT_EQ(imageBytes(out, 995, 5), bytes({0, 0, 0, 1, 0x20}));
    EXPECT_EQ(imageBytes(out, 1000, 3), bytes({73, 10, 0}));
    EXPECT_EQ(imageBytes(out, 1005, 3), bytes({0x7F, 0x7F, 0x7F}));
    EXPECT_EQ(imageBytes(out, 1008, 4), bytes({0, 0, 0, 0x2A}));
    EXPECT_EQ(imageBytes(out, 1012, 4), bytes({0, 0, 0, 0x2A}));
    EXPECT_EQ(imageBytes(out, 991, 3), bytes({0xA8, 1, 255}));
    EXPECT_EQ(imageBytes(out, 1019, 5), bytes({0, 0, 0, 1, 255}));
    EXPECT_EQ(imageBytes(out, 944, 6), QByteArray("   orb"));
    EXPECT_EQ(imageBytes(out, 976, 6), QByteArray("      "));
    // Default rings 2 and a tone of 3 (stored as 2) fill both nibbles: 0x22.
    EXPECT_EQ(out.byte(512), 0x22);
    EXPECT_EQ(out.byte(639), 0x02); // apartment 256 does not exist
    EXPECT_EQ(out.byte(640), 0x22);
    // Open information is on for all 255 apartments: 31 full bytes for apartments 1 to 248, then
    // 0x7F for 249 to 255.
    EXPECT_EQ(out.byte(848), 0xFF);
    EXPECT_EQ(out.byte(879), 0x7F);
    // Loud/silent 2 is stored as pair 01, so four apartments give 0x55; the last byte holds only
    // apartments 253 to 255, giving 0x15.
    EXPECT_EQ(out.byte(880), 0x55);
    EXPECT_EQ(out.byte(943), 0x15);
    // Bytes 768 to 847 are cleared.
    EXPECT_EQ(imageBytes(out, 768, 80), QByteArray(80, 0));
    EXPECT_EQ(imageBytes(out, 0, 2), bytes({0, 0}));
}

TEST_F(Clearing, EachFlagClearsItsOwnTab)
{
    model.setRingingValue(7, RingingColumn::Rings, 6);
    model.setHotelValue(0, 1, 9);
    // Flags (true, false, true) reset the hotel value but leave the ringing.
    model.D1_Wyczysc_Zakladki(true, false, true);
    EXPECT_EQ(model.ringingValue(7, RingingColumn::Rings), 6);
    EXPECT_EQ(model.hotelValue(0, 1), 0);

    model.setHotelValue(0, 1, 9);
    // Flags (false, true, false) reset rings to the default 2 and leave the hotel value.
    model.D1_Wyczysc_Zakladki(false, true, false);
    EXPECT_EQ(model.ringingValue(7, RingingColumn::Rings), 2);
    EXPECT_EQ(model.hotelValue(0, 1), 9);
}

TEST(ClearingSlovak, IntroLineDefaultFollowsTheLanguage)
{
    SettingsModel slovak(5);
    EXPECT_EQ(slovak.introLine(1), " AUDIO");
}

// ---- Version rules -----------------------------------------------------------------------

TEST_F(VersionRules, CaptionsAndForcedValuesPerVersion)
{
    struct Case { int version; const char* option2; const char* option3; bool option3Value;
                  bool option15On; bool option16On; int module2; int outputP2; };
    // Each row: the version, the captions of options 2 and 3, option 3's value afterwards, whether
    // options 15 and 16 are enabled, and module 2's function and output P2 afterwards.
    const Case cases[] = {
        {53, "Primary central", "Work with modlue", true, false, false, 0, 0},
        {60, "Delay opening of INPUT", "Work with modlue", true, true, false, 0, 0},
        {155, "Primary central", "Work with modlue", true, false, true, 0, 0},
        {161, "Delay opening of INPUT", "3 digits hotel", false, true, true, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SettingsModel m(kEnglish);
        // Every option set to 1, module 2's function to 3 and output P2 to 9, all under version
        // 53, so each check shows what the new version keeps or forces.
        m.applyVersionRules(53); // from a version with other captions
        for (int k = 1; k <= 16; ++k)
            m.setListValue(optionList(k), 1);
        m.setListValue(SettingsList::Module2Function, 3);
        m.setListValue(SettingsList::OutputP2, 9);
        ASSERT_TRUE(m.applyVersionRules(c.version));
        EXPECT_EQ(m.centralVersionCode(), c.version);
        EXPECT_EQ(caption(m, 2), QLatin1String(c.option2));
        EXPECT_EQ(caption(m, 3), QLatin1String(c.option3));
        // Option 3 keeps its 1 where its caption stays, and is reset under 161, where its caption
        // changes.
        EXPECT_EQ(m.option(3), c.option3Value);
        EXPECT_EQ(m.listEnabled(SettingsList::Option15), c.option15On);
        EXPECT_EQ(m.listEnabled(SettingsList::Option16), c.option16On);
        EXPECT_EQ(caption(m, 15), c.option15On ? "Reverse eletric door strike." : "");
        EXPECT_EQ(caption(m, 16), c.option16On ? "Multimaster" : "");
        // A disabled option is also off.
        if (!c.option15On) {
            EXPECT_FALSE(m.option(15));
        }
        // Under 161 option 16 is off although enabled, as the model came from 53;
        // Applying161AgainKeepsTheUsersValues shows it kept when already on 161.
        if (!c.option16On || c.version == 161) {
            EXPECT_FALSE(m.option(16));
        }
        // Under 161 module 2's function becomes 2 and output P2 1; the other versions give 0 for
        // both, though 3 and 9 were set.
        EXPECT_EQ(m.listValue(SettingsList::Module2Function), c.module2);
        EXPECT_EQ(m.listValue(SettingsList::OutputP2), c.outputP2);
        EXPECT_EQ(caption(m, 1), "Opening after delay");
        EXPECT_EQ(caption(m, 14), "Bloc. disp. no in 230E");
        EXPECT_TRUE(m.option(1)) << "options whose caption stays keep their value";
        EXPECT_TRUE(m.option(14));
    }
}

TEST_F(VersionRules, ACaptionFromAnotherRowResetsTheOption)
{
    model.applyVersionRules(60);
    model.setListValue(SettingsList::Option2, 1);
    model.setListValue(SettingsList::Option15, 1);
    model.applyVersionRules(161); // options 2 and 15 keep their rows 172 and 188
    EXPECT_TRUE(model.option(2));
    EXPECT_TRUE(model.option(15));
    model.applyVersionRules(155); // option 2 now "Primary central", 15 switched off
    EXPECT_FALSE(model.option(2));
    EXPECT_FALSE(model.option(15));
    EXPECT_FALSE(model.listEnabled(SettingsList::Option15));
    // Picking an item of a disabled list does nothing.
    model.selectListItem(SettingsList::Option15, 1);
    EXPECT_FALSE(model.option(15)) << "a disabled list cannot be picked";
    // An unknown version code is refused and the version stays 155.
    EXPECT_FALSE(model.applyVersionRules(99));
    EXPECT_EQ(model.centralVersionCode(), 155);
}

TEST_F(VersionRules, Applying161AgainKeepsTheUsersValues)
{
    model.applyVersionRules(161);
    model.setListValue(SettingsList::Module2Function, 3);
    model.setListValue(SettingsList::OutputP2, 40);
    model.setListValue(SettingsList::Option16, 1);
    model.applyVersionRules(161);
    EXPECT_EQ(model.listValue(SettingsList::Module2Function), 3);
    EXPECT_EQ(model.listValue(SettingsList::OutputP2), 40);
    EXPECT_TRUE(model.option(16));
    model.applyVersionRules(167); // the unit's own code for 161
    EXPECT_EQ(model.centralVersionCode(), 161);
    EXPECT_EQ(model.listValue(SettingsList::Module2Function), 3);
}

// ---- Change rules ------------------------------------------------------------------------

TEST_F(ChangeRules, Option2AndTheAdditionalInputOnVersions60And161)
{
    // Under 60 and 161 picking option 2 Yes while the input is 0 moves the input to 1; picking
    // input 0 again turns option 2 off, and the input's caption follows its value.
    for (int version : {60, 161}) {
        SCOPED_TRACE(version);
        model.applyVersionRules(version);
        model.selectListItem(SettingsList::AdditionalInput, 0);
        model.selectListItem(SettingsList::Option2, 1);
        EXPECT_EQ(model.listValue(SettingsList::AdditionalInput), 1);
        EXPECT_EQ(inputCaption(model), "delayed opening (s)");

        model.selectListItem(SettingsList::AdditionalInput, 0);
        EXPECT_FALSE(model.option(2));
        EXPECT_EQ(inputCaption(model), "Opening");

        model.selectListItem(SettingsList::AdditionalInput, 5);
        EXPECT_EQ(inputCaption(model), "Ringing to local");
    }
}

TEST_F(ChangeRules, Version53HasNoCouplingBetweenOption2AndTheInput)
{
    // Under 53 option 2 leaves the input alone, and the caption follows the input value only: 0
    // gives "Opening" and 3 the delayed opening.
    model.applyVersionRules(53);
    model.selectListItem(SettingsList::AdditionalInput, 0);
    model.selectListItem(SettingsList::Option2, 1);
    EXPECT_EQ(model.listValue(SettingsList::AdditionalInput), 0);
    EXPECT_EQ(inputCaption(model), "Opening");
    model.selectListItem(SettingsList::Option2, 0);
    model.selectListItem(SettingsList::AdditionalInput, 3);
    EXPECT_EQ(inputCaption(model), "delayed opening (s)");
}

TEST_F(ChangeRules, FillingFromTheImageRunsNoRules)
{
    model.applyVersionRules(161);
    image.setByte(1016, 0x02); // option 2 Yes with input 0: a pick would move the input to 1
    image.setByte(1002, 0);
    image.setByte(999, 0x00);  // module 2 function 0 under 161
    image.setByte(998, 0);
    // Values a pick would have corrected are read as they stand and written back as read.
    read();
    EXPECT_TRUE(model.option(2));
    EXPECT_EQ(model.listValue(SettingsList::AdditionalInput), 0);
    EXPECT_EQ(model.listValue(SettingsList::Module2Function), 0);
    EXPECT_EQ(model.listValue(SettingsList::OutputP2), 0);
    EXPECT_EQ(model.centralVersionCode(), 161);
    EXPECT_EQ(written().byte(1016), 0x02);
}

TEST_F(ChangeRules, PortDescriptions)
{
    // After clearing: module 2 function 2 with output 1.
    PortLines p2 = port(model, 2);
    EXPECT_EQ(p2.line1, "Second button or additional open turns on");
    EXPECT_EQ(p2.line2, "output on 1 s (Output value).");
    PortLines p1 = port(model, 1);
    EXPECT_EQ(p1.line1, "Whole port P1 is off");
    EXPECT_EQ(p1.line2, "");

    model.setListValue(SettingsList::Module1Function, 3);
    p1 = port(model, 1);
    EXPECT_EQ(p1.line1, "Pressing opening button three times activates");
    EXPECT_EQ(p1.line2, "electric strike on a set time lock = 4 s.");

    model.setListValue(SettingsList::InputP1, 7);
    EXPECT_EQ(port(model, 1).line2, "local no 7 (Input value).");
    model.setListValue(SettingsList::OutputP1, 5);
    EXPECT_EQ(port(model, 1).line1, "Pushing opening button 3 times activates");
    EXPECT_EQ(port(model, 1).line2, "I/O module output for 5 s (Output value).");

    model.setListValue(SettingsList::Module2Function, 1);
    model.setListValue(SettingsList::OutputP2, 0);
    model.setParameter(ParameterRow::LockTime, QStringLiteral("10"));
    EXPECT_EQ(port(model, 2).line1, "Short input circuit opens electric strike");
    EXPECT_EQ(port(model, 2).line2, "on a set time lock = 10 s.");
}

// ---- Language ----------------------------------------------------------------------------

TEST_F(Language, WordsFollowTheLanguageAndValuesStay)
{
    model.applyVersionRules(60);
    model.setListValue(SettingsList::Option2, 1);
    model.setListValue(SettingsList::Option15, 1);
    model.setCentralLanguage(CentralLanguage::Second);
    model.setParameter(ParameterRow::InstallerPassword, QStringLiteral("1234"));
    const ConfigImage before = written();
    const SettingsModel stored = model;

    // Only the language changes; values and stored bytes must stay.
    model.setLanguage(kPlaceholderLanguage);
    // The model holds states; the words are the view's, in the language it shows.
    EXPECT_FALSE(model.adminCode());
    EXPECT_EQ(model.centralLanguage(), CentralLanguage::Second);
    // Cells hold word rows, not text: they compare equal as ShownText, and only shownText in a
    // language gives their words.
    EXPECT_EQ(model.parameterCell(ParameterRow::AdminCode), ShownText::word(SettingsModel::kNoneRow));
    EXPECT_EQ(model.parameterCell(ParameterRow::CentralLanguage), ShownText::word(SettingsModel::kSecondRow));
    EXPECT_EQ(cell(model, ParameterRow::AdminCode, kPlaceholderLanguage), uiText(kPlaceholderLanguage, 214));
    EXPECT_EQ(cell(model, ParameterRow::CentralLanguage, kPlaceholderLanguage), uiText(kPlaceholderLanguage, 216));
    EXPECT_EQ(model.parameter(ParameterRow::InstallerPassword), "1234");
    EXPECT_EQ(caption(model, 2, kPlaceholderLanguage), uiText(kPlaceholderLanguage, 172));
    EXPECT_TRUE(model.option(2)) << "a new caption text from the same row keeps the value";
    EXPECT_TRUE(model.option(15));
    EXPECT_EQ(written(), before) << "a language change alone changes no byte";
    for (int r = 1; r <= kParameterRowCount; ++r)
        EXPECT_EQ(model.parameterCell(ParameterRow(r)), stored.parameterCell(ParameterRow(r))) << r;

    model.applyVersionRules(60); // the texts are applied again in the new language
    EXPECT_TRUE(model.option(2));
    EXPECT_TRUE(model.option(15));

    model.setLanguage(kEnglish);
    EXPECT_EQ(cell(model, ParameterRow::AdminCode), "none");
    EXPECT_EQ(cell(model, ParameterRow::CentralLanguage), "second");
    EXPECT_EQ(written(), before);
}

// ---- Codes and grids ---------------------------------------------------------------------

TEST_F(Grids, CodesDifferingFromTheirTableAreMarked)
{
    const CodeList table7 = SetCodeTable(7, defaultCodeSourceTable());
    model.applyCodeTable(7);
    EXPECT_EQ(model.codeTableNumber(), "0007");
    // Code 10 is table 7's item 9, as the table's items start at apartment 1.
    EXPECT_EQ(model.code(10), table7[9]);
    const QString other = table7[4] == "1234" ? QStringLiteral("4321") : QStringLiteral("1234");
    EXPECT_TRUE(model.setCode(5, other));
    for (int n = 1; n <= 255; ++n)
        ASSERT_EQ(model.codeDiffersFromTable(n), n == 5) << n;

    // The table number is padded to four digits; the markers are then taken against table 8.
    EXPECT_TRUE(model.setCodeTableNumber(QStringLiteral("8")));
    EXPECT_EQ(model.codeTableNumber(), "0008");
    const CodeList table8 = SetCodeTable(8, defaultCodeSourceTable());
    for (int n = 1; n <= 255; ++n)
        ASSERT_EQ(model.codeDiffersFromTable(n), model.code(n) != table8[n - 1]) << n;

    // A code is padded to four digits; a non-digit or a fifth digit is refused with false and the
    // code stays.
    EXPECT_TRUE(model.setCode(1, QStringLiteral("7")));
    EXPECT_EQ(model.code(1), "0007");
    EXPECT_FALSE(model.setCode(1, QStringLiteral("12a")));
    EXPECT_FALSE(model.setCode(1, QStringLiteral("12345")));
    EXPECT_EQ(model.code(1), "0007");
}

TEST_F(Grids, CellsAsTheGridsShowThem)
{
    // Row 0 holds the unit digits 0 to 9 in columns 1 to 10 and column 0 the tens, so cell (c, r)
    // is apartment 10 × (r − 1) + c − 1: (1, 2) is 10 and (6, 26) is 255; apartment 0 and numbers
    // above 255 are blank.
    EXPECT_EQ(model.codesGridText(0, 0), "");
    EXPECT_EQ(model.codesGridText(1, 0), "  0");
    EXPECT_EQ(model.codesGridText(10, 0), "  9");
    EXPECT_EQ(model.codesGridText(0, 26), "250");
    EXPECT_EQ(model.codesGridText(1, 1), "") << "apartment 0";
    EXPECT_EQ(model.codesGridText(1, 2), model.code(10));
    EXPECT_EQ(model.codesGridText(6, 26), model.code(255));
    EXPECT_EQ(model.codesGridText(7, 26), "") << "apartment 256";
    // apartmentAtCodesCell uses the same sum and gives 0 outside 1 to 255: (10, 26) would be 259.
    EXPECT_EQ(SettingsModel::apartmentAtCodesCell(6, 26), 255);
    EXPECT_EQ(SettingsModel::apartmentAtCodesCell(10, 26), 0);

    // Four columns per apartment: cell (c, r) is apartment 10 × (r − 1) + (c − 1) / 4, column (c −
    // 1) % 4 within its group; (14, 2) is 10 + 3 = 13, and (25, 26) would be 256, so 0.
    model.setRingingValue(13, RingingColumn::Tone, 4);
    EXPECT_EQ(shown(model.ringingGridText(1, 0)), "RN");
    EXPECT_EQ(shown(model.ringingGridText(40, 0)), "OpI");
    EXPECT_EQ(shown(model.ringingGridText(14, 2)), "  4"); // group 3 of row 2, second column
    EXPECT_EQ(shown(model.ringingGridText(3, 1)), "") << "apartment 0";
    EXPECT_EQ(SettingsModel::apartmentAtRingingCell(24, 26), 255);
    EXPECT_EQ(SettingsModel::apartmentAtRingingCell(25, 26), 0);

    // Row 10 is zone 9 and column 7 is address 2.
    model.setHotelValue(9, 7, 200);
    EXPECT_EQ(shown(model.hotelGridText(7, 0)), "adr2");
    EXPECT_EQ(shown(model.hotelGridText(0, 10)), "9");
    EXPECT_EQ(shown(model.hotelGridText(7, 10)), "200");

    // Row 0 holds the headings, column 0 the titles and column 1 the values; row 8 shows the
    // service title in its off form, as the default months are 50.
    EXPECT_EQ(shown(model.parametersGridText(0, 0)), "Parameters");
    EXPECT_EQ(shown(model.parametersGridText(1, 0)), "Value");
    EXPECT_EQ(shown(model.parametersGridText(0, 7)), "Administrator code 1");
    EXPECT_EQ(shown(model.parametersGridText(1, 7)), "none");
    EXPECT_EQ(shown(model.parametersGridText(0, 8)), "Service function off");
}

TEST_F(Grids, ListsNamesAndDescription)
{
    EXPECT_EQ(items(model, SettingsList::Option1), QStringList({"No", "Yes"}));
    EXPECT_EQ(items(model, extraNumberList(1, ExtraNumberField::AutoOpen)), QStringList({"No", "Yes"}));
    EXPECT_EQ(items(model, extraNumberList(1, ExtraNumberField::Tone)), QStringList({"1", "2", "3", "4"}));
    // Input P1 offers 256 items.
    EXPECT_EQ(items(model, SettingsList::InputP1).size(), 256);

    // The description keeps at most 50 characters.
    model.setDescription(QString(60, u'x'));
    EXPECT_EQ(model.description().size(), 50);
    // A character taking two UTF-16 units across the limit is dropped whole.
    model.setDescription(QString(49, u'x') + QStringLiteral(u"\U0001F600"));
    EXPECT_EQ(model.description(), QString(49, u'x')) << "half a character is not kept";
}

namespace velx {
namespace {

// The lists take their sizes from the table of field limits; what a list offers lies inside
// what the image can store.
TEST(FieldLimits, ListsFollowTheTable)
{
    SettingsModel model(kEnglish);
    for (int l = 0; l < kSettingsListCount; ++l) {
        const auto list = static_cast<SettingsList>(l);
        // Each list's item count comes from its field's limits, and what it offers lies inside
        // what the image can store.
        const FieldLimits& limits = fieldLimits(listField(list));
        EXPECT_EQ(model.listItemCount(list), limits.listSize()) << l;
        EXPECT_GE(limits.offered.minimum, limits.stored.minimum) << l;
        EXPECT_LE(limits.offered.maximum, limits.stored.maximum) << l;
    }
    EXPECT_EQ(fieldLimits(listField(extraNumberList(1, ExtraNumberField::Number))).listSize(), 1000);
    EXPECT_EQ(fieldLimits(listField(extraNumberList(2, ExtraNumberField::Tone))).valueAt(0), 1);
    // Delay offers 26 values ending at 250.
    EXPECT_EQ(fieldLimits(Field::Delay).listSize(), 26);
    EXPECT_EQ(fieldLimits(Field::Delay).valueAt(25), 250);
    EXPECT_EQ(fieldLimits(Field::LoudSilent).stored.maximum, 4);
    EXPECT_EQ(fieldLimits(hotelField(3)).offered.maximum, 255); // the zone's shift is one byte
    EXPECT_EQ(fieldLimits(Field::ModuleFunction).stored.maximum, 15);
}

} // namespace
} // namespace velx
