// Every value inside the ranges of the settings fields survives image -> model -> image
// unchanged, byte for byte, for both table versions.

#include "editor/settings_json.h"
#include "editor/settings_model.h"

#include "ui_language/interface_strings.h"
#include "ui_language/result_words.h"
#include "ui_language/shown_text.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <random>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;

namespace {

// One settings field under test: its name for failure messages, every value inside its range, and
// put, which writes one value into an image at that field's place.
struct FieldRange {
    const char* name;
    std::vector<int> values;
    std::function<void(ConfigImage&, int)> put;
};

// Both ends are inclusive, so span(0, 99) gives 100 values and span(0, 250, 10) gives 26. When
// from is greater than to the result is empty.
std::vector<int> span(int from, int to, int step = 1)
{
    std::vector<int> v;
    for (int i = from; i <= to; i += step)
        v.push_back(i);
    return v;
}

// Packs a two-digit decimal into two nibbles, tens high and units low: 47 gives (4 << 4) | 7 =
// 0x47 = 71. Only 0..99 give digit nibbles.
int bcd(int v) { return (v / 10) << 4 | (v % 10); }

// The returned put stores the value unchanged at one fixed offset.
std::function<void(ConfigImage&, int)> byteAt(int offset)
{
    return [offset](ConfigImage& image, int v) { image.setByte(offset, v); };
}

// Builds bytes as a multiple of ten for the delay plus lock % 10 for the units, so lock 10 gives
// unit 0: delay 30 with lock 4 gives 34, and with lock 10 gives 30. Sums above 255 are skipped, so
// delay 250 only keeps 250..255. No byte appears twice.
std::vector<int> lockAndDelayBytes()
{
    std::vector<int> v;
    for (int delay = 0; delay <= 250; delay += 10) {
        for (int lock = 1; lock <= 10; ++lock) {
            if (delay + lock % 10 <= 255)
                v.push_back(delay + lock % 10);
        }
    }
    return v;
}

// Holds 0x01..0x05 plus printable ASCII 0x20..0x7E without '_', which is 5 + 95 - 1 = 99 values.
std::vector<int> introCharacters()
{
    std::vector<int> v = span(0x01, 0x05); // the Polish capitals of the display
    for (int c = 0x20; c <= 0x7E; ++c) {
        if (c != '_') // the field's filter shows it as "-"
            v.push_back(c);
    }
    return v;
}

// Each entry is changed alone on a baseline image by the first test, so the put must touch only
// its field's bytes, apart from the fixed companion bytes some entries write.
std::vector<FieldRange> fieldRanges()
{
    // Module functions put v in the high nibble and 3 - v in the low one: v = 1 gives 16 + 2 = 18.
    // Each administrator code entry varies one BCD byte and holds the other two at 0x12, 0x34 and
    // 0x56. Hotel zone 9 field 7 sits at 768 + 72 + 6 = 846. Extra number 1 is stored
    // little-endian at 1008, and shift is stored big-endian at 1020.
    std::vector<FieldRange> ranges = {
        {"code table number, first pair", span(0, 99), byteAt(0)},
        {"code table number, second pair", span(0, 99), byteAt(1)},
        {"code of apartment 1", span(0, 99), byteAt(2)},
        {"code of apartment 255, second pair", span(0, 99), byteAt(511)},
        {"hotel zone 0 field 1", span(0, 255), byteAt(768)},
        {"hotel zone 9 field 7", span(0, 255), byteAt(768 + 72 + 6)},
        {"central language", {0xA8, 0xAC}, byteAt(991)},
        {"additional range from", span(1, 255), byteAt(992)},
        {"additional range to", span(1, 255), byteAt(993)},
        {"input P1", span(0, 255), byteAt(995)},
        {"input P2", span(0, 255), byteAt(996)},
        {"output P1", span(0, 255), byteAt(997)},
        {"output P2", span(0, 255), byteAt(998)},
        {"module functions", span(0, 3), [](ConfigImage& i, int v) { i.setByte(999, v * 16 + (3 - v)); }},
        {"installer password, first pair", span(0, 99), byteAt(1000)},
        {"installer password, second pair", span(0, 99), byteAt(1001)},
        {"additional input", span(0, 255), byteAt(1002)},
        {"options 9..16", span(0, 255), byteAt(1004)},
        {"administrator code, first byte", span(0, 99),
         [](ConfigImage& i, int v) { i.setByte(1005, bcd(v)); i.setByte(1006, 0x34); i.setByte(1007, 0x56); }},
        {"administrator code, second byte", span(0, 99),
         [](ConfigImage& i, int v) { i.setByte(1005, 0x12); i.setByte(1006, bcd(v)); i.setByte(1007, 0x56); }},
        {"administrator code, third byte", span(0, 99),
         [](ConfigImage& i, int v) { i.setByte(1005, 0x12); i.setByte(1006, 0x34); i.setByte(1007, bcd(v)); }},
        {"extra number 1", span(0, 999), [](ConfigImage& i, int v) { i.setLittleEndian16(1008, v); }},
        {"extra number 2 address", span(0, 255), byteAt(1014)},
        {"options 1..8", span(0, 255), byteAt(1016)},
        {"lock time and delay", lockAndDelayBytes(), byteAt(1017)},
        {"months to service", span(1, 50), byteAt(1018)},
        {"shift", span(0, 998), [](ConfigImage& i, int v) { i.setBigEndian16(1020, v); }},
        {"panel address from", span(1, 255), byteAt(1022)},
        {"panel address to", span(1, 255), byteAt(1023)},
    };

    // Extra numbers' packed bytes: tone 0..3, rings 0..7, volume 0..1, auto-opening 0..1.
    std::vector<int> packed;
    // Tone takes bits 0-1, rings bits 2-4, volume bit 5 and auto-opening bit 7, with bit 6 left at
    // 0. That gives 4 * 8 * 2 * 2 = 128 bytes; tone 2, rings 5, volume 1 and auto-opening 1 give 2
    // | 20 | 32 | 128 = 182.
    for (int tone = 0; tone < 4; ++tone)
        for (int rings = 0; rings < 8; ++rings)
            for (int volume = 0; volume < 2; ++volume)
                for (int autoOpen = 0; autoOpen < 2; ++autoOpen)
                    packed.push_back(tone | rings << 2 | volume << 5 | autoOpen << 7);
    // The same 128 packed values are checked for both extra numbers, at 1011 and 1015.
    ranges.push_back({"extra number 1 packed byte", packed, byteAt(1011)});
    ranges.push_back({"extra number 2 packed byte", packed, byteAt(1015)});

    // The per-apartment tables start at 512, 640, 848 and 880. They are checked for the first and
    // last apartments and for the neighbours 16 and 17, each with its own entries.
    for (int n : {1, 16, 17, 255}) {
        ranges.push_back({"rings", span(0, 7), [n](ConfigImage& i, int v) { i.setApartmentNibble(512, n, v); }});
        ranges.push_back({"tone", span(0, 3), [n](ConfigImage& i, int v) { i.setApartmentNibble(640, n, v); }});
        ranges.push_back({"open information", span(0, 1), [n](ConfigImage& i, int v) { i.setApartmentBit(848, n, v); }});
        ranges.push_back({"loud/silent", span(0, 1), [n](ConfigImage& i, int v) { i.setApartmentPair(880, n, v); }});
    }
    // Each of these four intro offsets gets the full list of 99 characters.
    for (int offset : {944, 949, 958, 981})
        ranges.push_back({"intro character", introCharacters(), byteAt(offset)});
    return ranges;
}

// Writes a default model into a fresh image with version 161. The tests change fields starting
// from this image, so every other byte holds what the model itself writes.
ConfigImage clearedImage()
{
    SettingsModel model(kEnglish);
    ConfigImage image;
    model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(image, 161);
    return image;
}

// Reads the image into a new model, then writes that model into a new image. Byte 984 of the input
// is passed to the write, so the comparison can still hold when that byte varies, as it does in
// WholeImagesOfInRangeValues.
ConfigImage throughTheModel(const ConfigImage& image, int tableVersion)
{
    SettingsModel model(kEnglish);
    model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, tableVersion);
    ConfigImage out;
    model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(out, tableVersion, image.byte(984));
    return out;
}

// Everything a model shows, for comparing two models.
QStringList snapshot(const SettingsModel& m)
{
    QStringList all;
    for (int r = 0; r < SettingsModel::kCodesGridRows; ++r)
        for (int c = 0; c < SettingsModel::kCodesGridColumns; ++c)
            all << m.codesGridText(c, r);
    for (int r = 0; r < SettingsModel::kRingingGridRows; ++r)
        for (int c = 0; c < SettingsModel::kRingingGridColumns; ++c)
            all << shownText(m.ringingGridText(c, r), kEnglish);
    for (int r = 0; r < SettingsModel::kHotelGridRows; ++r)
        for (int c = 0; c < SettingsModel::kHotelGridColumns; ++c)
            all << shownText(m.hotelGridText(c, r), kEnglish);
    for (int r = 0; r < SettingsModel::kParametersGridRows; ++r)
        for (int c = 0; c < SettingsModel::kParametersGridColumns; ++c)
            all << shownText(m.parametersGridText(c, r), kEnglish);
    for (int l = 0; l < kSettingsListCount; ++l)
        all << QString::number(m.listPosition(SettingsList(l)));
    for (int line = 1; line <= 6; ++line)
        all << m.introLine(line);
    all << m.codeTableNumber() << QString::number(m.additionalInputCaptionRow());
    return all;
}

} // namespace

// For each field and each of its values, a copy of the baseline gets that one value and must come
// back byte for byte under both table versions 53 and 60.
TEST(SettingsRoundTrip, EveryInRangeValueOfEveryField)
{
    const ConfigImage baseline = clearedImage();
    // If the baseline itself failed, every field would fail, so the test stops here instead.
    ASSERT_EQ(throughTheModel(baseline, 60), baseline);
    for (const FieldRange& range : fieldRanges()) {
        for (int value : range.values) {
            ConfigImage image = baseline;
            range.put(image, value);
            for (int tableVersion : {53, 60}) {
                const ConfigImage out = throughTheModel(image, tableVersion);
                if (out != image) {
                    // out differs from image here, so the scan stops at the first differing byte.
                    // FAIL() then ends the test, so only the first failure is reported.
                    int offset = 0;
                    while (out.byte(offset) == image.byte(offset))
                        ++offset;
                    FAIL() << range.name << " value " << value << " table version " << tableVersion
                           << ": byte " << offset << " was " << int(image.byte(offset)) << ", came back "
                           << int(out.byte(offset));
                }
            }
        }
    }
}

// Uses 200 random images from a fixed seed, so every run sees the same images. Each field gets a
// random in-range value before the apartment loop overwrites all apartment data.
TEST(SettingsRoundTrip, WholeImagesOfInRangeValues)
{
    const std::vector<FieldRange> ranges = fieldRanges();
    std::mt19937 random(20240611);
    const ConfigImage baseline = clearedImage();
    for (int round = 0; round < 200; ++round) {
        ConfigImage image = baseline;
        for (const FieldRange& range : ranges)
            range.put(image, range.values[random() % range.values.size()]);
        // Unlike fieldRanges, this loop covers all 255 apartments. Codes sit at 2n and 2n + 1, so
        // apartment 255 uses 510 and 511. Each code byte gets a value from 0 to 99.
        for (int n = 1; n <= 255; ++n) {
            image.setByte(2 * n, random() % 100);
            image.setByte(2 * n + 1, random() % 100);
            image.setApartmentNibble(512, n, random() % 8);
            image.setApartmentNibble(640, n, random() % 4);
            image.setApartmentBit(848, n, random() % 2);
            image.setApartmentPair(880, n, random() % 2);
        }
        // Byte 984 takes one of three values, which throughTheModel carries across through its
        // third write argument.
        image.setByte(984, std::array{0, 0xA5, 0x5A}[random() % 3]);
        ASSERT_EQ(throughTheModel(image, 60), image) << "round " << round;

        // And the other way round: the model that came from the image is the one that comes back.
        SettingsModel first(kEnglish);
        // The model read from the image is written at version 60 and read back at version 53. The
        // two models must show the same thing, as compared through snapshot.
        first.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, 60);
        ConfigImage written;
        first.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(written, 60);
        SettingsModel second(kEnglish);
        second.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(written, 53);
        ASSERT_EQ(snapshot(second), snapshot(first)) << "round " << round;
    }
}

// Covers all four versions the JSON accepts for central_version. The exported document must import
// without error and return the same version. Exporting the imported model again must give the same
// document, and both models must write the same image.
TEST(SettingsRoundTrip, JsonDocumentsOfInRangeValues)
{
    const std::vector<FieldRange> ranges = fieldRanges();
    std::mt19937 random(7310);
    const ConfigImage baseline = clearedImage();
    for (int round = 0; round < 100; ++round) {
        ConfigImage image = baseline;
        for (const FieldRange& range : ranges)
            range.put(image, range.values[random() % range.values.size()]);
        const int version = std::array{53, 60, 155, 161}[random() % 4];
        SettingsModel model(kEnglish);
        // applyVersionRules runs before the image is read, in the order the model needs for that
        // version.
        model.applyVersionRules(version);
        model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, version);
        // The description holds non-ASCII UTF-8 text plus the round number, so each round also
        // checks text that is not plain ASCII.
        model.setDescription(QString::fromUtf8("Klatka \xc5\x81\xc3\xb3" "d\xc5\xba %1").arg(round));
        const QJsonObject exported = settingsToJson(model, version);

        SettingsModel imported(kEnglish);
        int importedVersion = 0;
        JsonImportError error;
        ASSERT_TRUE(settingsFromJson(exported, imported, &importedVersion, &error))
            << "round " << round << ": " << error.path.toStdString() << ";";
        EXPECT_EQ(importedVersion, version);
        ASSERT_EQ(settingsToJson(imported, importedVersion), exported) << "round " << round;

        ConfigImage fromExported, fromImported;
        model.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(fromExported, version);
        imported.D1_Dane_Podstawowe_ze_StringGridow_do_Tablicy(fromImported, version);
        ASSERT_EQ(fromImported, fromExported) << "round " << round;
    }
}

// Whatever bytes a unit or a file holds, the document settingsToJson writes reads back: the
// import refuses only what no stored byte can produce (loud/silent 3 and 4, rings 15, ...).
TEST(SettingsRoundTrip, JsonDocumentsOfAnyStoredBytes)
{
    // Fills every byte at random, so values outside the fields' ranges are included. It cycles
    // through table versions 52, 53 and 60 and always exports as 161. The import may refuse no
    // such document. Passing nullptr for the version is allowed.
    std::mt19937 random(52);
    for (int round = 0; round < 60; ++round) {
        ConfigImage image;
        for (auto& byte : image.bytes())
            byte = static_cast<quint8>(random());
        const int tableVersion = std::array{52, 53, 60}[round % 3];
        SettingsModel model(kEnglish);
        model.D1_Dane_Podstawowe_z_Tablicy_do_StringGridow(image, tableVersion);
        const QJsonObject exported = settingsToJson(model, 161);

        SettingsModel imported(kEnglish);
        JsonImportError error;
        ASSERT_TRUE(settingsFromJson(exported, imported, nullptr, &error))
            << "round " << round << ": " << error.path.toStdString() << ";";
        ASSERT_EQ(settingsToJson(imported, 161), exported) << "round " << round;
    }
}

// The codes entry is valid but differs from the model, while additional_input is out of range. The
// refusal must name additional_input, and code 1 must still read 1111, so nothing from the
// rejected document reached the model.
TEST(SettingsJson, RefusedDocumentLeavesTheModelAlone)
{
    SettingsModel model(kEnglish);
    model.setCode(1, "1111");
    QJsonObject document = settingsToJson(model, 161);
    QJsonArray codes = document["codes"].toArray();
    codes[0] = "2222";
    document["codes"] = codes;
    document["additional_input"] = -1;
    JsonImportError error;
    EXPECT_FALSE(settingsFromJson(document, model, nullptr, &error));
    EXPECT_EQ(error.path, "additional_input");
    EXPECT_EQ(model.code(1), "1111");
}

// Numbers beyond every integer type, fractions and non-numbers: refused by range or kind,
// and nothing converts a double an integer cannot hold (the sanitizer build checks that).
TEST(SettingsJson, HugeAndBrokenNumbersAreRefusedBeforeConversion)
{
    // Each case starts from a valid default document and changes one key. The error path must name
    // that key, and the text must match in English and German.
    struct Case {
        const char* key;
        double value;
        const char* problem; // as it is told in English and in German
        const char* german;
    };
    // For central_version, 1e308 gets the range message, while 162 passes the range check and gets
    // the list of allowed versions.
    const Case cases[] = {
        {"format_version", 1e20, "format_version must lie between 1 and 1", "format_version muss zwischen 1 und 1 liegen"},
        {"format_version", -1e300, "format_version must lie between 1 and 1", "format_version muss zwischen 1 und 1 liegen"},
        {"device", 9.3e18, "device must lie between 1 and 1", "device muss zwischen 1 und 1 liegen"},
        {"central_version", 1e308, "central_version must lie between 0 and 255", "central_version muss zwischen 0 und 255 liegen"},
        {"central_version", 162, "central_version must be 53, 60, 155 or 161", "central_version muss 53, 60, 155 oder 161 sein"},
        {"additional_input", 1.5, "additional_input must be a whole number", "additional_input muss eine ganze Zahl sein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SettingsModel model(kEnglish);
        QJsonObject document = settingsToJson(model, 161);
        document[QLatin1String(c.key)] = c.value;
        JsonImportError error;
        EXPECT_FALSE(settingsFromJson(document, model, nullptr, &error));
        EXPECT_EQ(error.path, c.key);
        EXPECT_EQ(jsonImportErrorText(kEnglish, error), c.problem);
        EXPECT_EQ(jsonImportErrorText(kGerman, error), QString::fromUtf8(c.german));
    }
}
