// The display-text table, texts files, the .txt listing and the JSON form.

#include "ui_language/result_words.h"
#include "common/windows1250.h"
#include "texts/text_table.h"
#include "texts/texts_file.h"
#include "texts/texts_json.h"
#include "ui_language/interface_strings.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using namespace velx;

namespace {

// Copies a slot's seven bytes, length byte first, into a QByteArray so whole slots compare in one
// assertion.
QByteArray slotOf(const ConfigImage& image, int slot)
{
    const auto bytes = image.textSlot(slot);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

} // namespace

TEST(TextTable, AddressesInFourBanks)
{
    // Slots go 42 per bank with banks 64 addresses apart: slot s sits at (s / 42) * 64 + s % 42,
    // e.g. slot 83 is 64 + 41 = 105, so addresses 42 to 63 of each bank fall between slots.
    const std::pair<int, int> cases[] = {{0, 0},     {41, 41},   {42, 64},   {83, 105},
                                         {84, 128},  {125, 169}, {126, 192}, {167, 233}};
    for (const auto& [slot, address] : cases)
        EXPECT_EQ(textAddressOf(slot), address) << "slot " << slot;
    // textSlotOf takes a language and an index into its 84 slots; language 1 starts at slot 84.
    EXPECT_EQ(textSlotOf(1, 41), 125);
    EXPECT_EQ(textSlotOf(1, 0), 84);
}

TEST(TextTable, StoringConvertsCutsAndZeroesTheRest)
{
    ConfigImage image;
    auto slot = image.textSlot(7);
    // Filling with 0x55 first shows that storeText overwrites every byte of the slot, not only the
    // text.
    std::fill(slot.begin(), slot.end(), quint8{0x55});
    storeText(slot, u"AB");
    // Byte 0 holds the length, then come the characters, then zeros up to the seventh byte.
    EXPECT_EQ(slotOf(image, 7), QByteArray("\x02" "AB\0\0\0\0", 7));

    struct Case { QString typed; QString stored; };
    const Case cases[] = {
        {QStringLiteral("ABCDEFG"), QStringLiteral("ABCDEF")}, // a seventh character is refused
        {QStringLiteral("ЖAB"), QStringLiteral("?AB")},        // no Windows-1250 code
        {QStringLiteral("ŁÓDŹ"), QStringLiteral("ŁÓDŹ")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        storeText(slot, c.typed);
        EXPECT_EQ(slotText(slot), c.stored) << c.typed.toStdString();
        // The length byte counts the characters left after cutting and replacement.
        EXPECT_EQ(slot[0], c.stored.size());
    }
    // A length byte above 6 (from a file) is read as 6.
    slot[0] = 9;
    EXPECT_EQ(slotLength(slot), 6);
}

TEST(TextTable, ClearingOneLanguageLeavesTheOther)
{
    ConfigImage image;
    for (int s = 0; s < kTextSlots; ++s)
        storeText(image.textSlot(s), u"X");
    storeText(image.introSlot(), u"INTRO");
    // Language 1 is slots 84 to 167; slot 83 is the last of language 0, and the intro slot lies
    // outside the text area.
    clearLanguage(image, 1);
    EXPECT_EQ(slotText(image.textSlot(83)), QStringLiteral("X"));
    EXPECT_EQ(slotOf(image, 84), QByteArray(7, '\0'));
    EXPECT_EQ(slotOf(image, 167), QByteArray(7, '\0'));
    EXPECT_EQ(slotText(image.introSlot()), QStringLiteral("INTRO"));
}

TEST(TextsFile, FreshTableSavesTheKnownBytesAndOpensAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fresh.vej");
    ConfigImage image;
    Failure error;
    // The assignment inside ASSERT_FALSE keeps the Failure for the message; a Failure that tests
    // false means the write succeeded.
    ASSERT_FALSE(error = writeTextsFile(path, 161, image.textArea())) << failureText(kEnglish, error).toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // 1188 bytes: a 12-byte header plus 168 slots of 7 bytes each (1176).
    ASSERT_EQ(data.size(), 1188);
    // The header is three little-endian 32-bit values: 4, 1 and the central version 161 (0xA1).
    EXPECT_EQ(data.left(12), QByteArray::fromHex("04000000" "01000000" "a1000000"));
    EXPECT_EQ(data.mid(12), QByteArray(1176, '\0'));

    const auto content = readTextsFile(path, error);
    ASSERT_TRUE(content);
    EXPECT_EQ(checkTextsFile(*content), TextsFileCheck::Load);
    EXPECT_TRUE(content->complete());
}

TEST(TextsFile, OpenThenSaveKeepsEveryByte)
{
    // Bytes after the length and a length above 6 are carried as they are.
    QByteArray data = QByteArray::fromHex("04000000" "01000000" "3c000000");
    // The slot bytes follow a pattern, so any reordered or dropped byte changes the result; byte
    // 12, slot 0's length byte, is then set to 9, above the limit of 6.
    for (int i = 0; i < 1176; ++i)
        data.append(static_cast<char>(i * 13 + 1));
    data[12] = 9;
    const TextsFileContent content = parseTextsFile(data);
    ASSERT_EQ(checkTextsFile(content), TextsFileCheck::Load);
    ConfigImage image;
    storeText(image.introSlot(), u"INTRO");
    // Marker byte in the settings area, to show that applying a texts file leaves it alone.
    image.setByte(100, 0x77);
    const ConfigImage before = image;
    applyTextsFile(content, image.textArea());
    // Saving writes the slot bytes back as they came, including the out-of-range length and the
    // bytes past it.
    EXPECT_EQ(textsFileBytes(content.centralVersion, image.textArea()), data);
    EXPECT_EQ(slotLength(image.textSlot(0)), 6);
    // Neither the settings area nor the intro slot moved.
    EXPECT_TRUE(std::equal(before.settingsArea().begin(), before.settingsArea().end(), image.settingsArea().begin()));
    EXPECT_TRUE(std::ranges::equal(before.introSlot(), image.introSlot()));
}

TEST(TextsFile, RefusedHeadersAndShortFiles)
{
    // Builds a 12-byte header: the value 4, then the device and the version, each as four
    // little-endian bytes.
    auto header = [](int device, int version) {
        QByteArray h = QByteArray::fromHex("04000000");
        for (int v : {device, version})
            for (int i = 0; i < 4; ++i)
                h.append(static_cast<char>((v >> (8 * i)) & 0xFF));
        return h;
    };
    // Versions 52 and 54 are refused while 53 (below) and 161 load; device 2 is refused; a header
    // cut to 11 bytes is reported as OtherDevice as well.
    EXPECT_EQ(checkTextsFile(parseTextsFile(header(1, 52) + QByteArray(1176, 0))), TextsFileCheck::OtherDevice);
    EXPECT_EQ(checkTextsFile(parseTextsFile(header(1, 54) + QByteArray(1176, 0))), TextsFileCheck::OtherDevice);
    EXPECT_EQ(checkTextsFile(parseTextsFile(header(2, 161) + QByteArray(1176, 0))), TextsFileCheck::OtherDevice);
    EXPECT_EQ(checkTextsFile(parseTextsFile(header(1, 161).left(11))), TextsFileCheck::OtherDevice);

    // A good header and 10 slot bytes: those are taken, the rest of the table stays.
    QByteArray shortFile = header(1, 53) + QByteArray("\x03" "ABC\0\0\0" "\x01" "Z\0", 10);
    // 10 text bytes: all 7 of slot 0 and the first 3 of slot 1.
    const TextsFileContent content = parseTextsFile(shortFile);
    ASSERT_EQ(checkTextsFile(content), TextsFileCheck::Load);
    EXPECT_FALSE(content.complete());
    EXPECT_EQ(content.textBytes.size(), 10);
    ConfigImage image;
    storeText(image.textSlot(1), u"OLDTXT");
    storeText(image.textSlot(2), u"KEEP");
    applyTextsFile(content, image.textArea());
    EXPECT_EQ(slotText(image.textSlot(0)), QStringLiteral("ABC"));
    // Slot 1 held OLDTXT; its first three bytes become 01 'Z' 00, and its fourth byte, the D of
    // OLDTXT, stays.
    EXPECT_EQ(slotOf(image, 1).left(4), QByteArray("\x01" "Z\0D", 4)); // 3 bytes of slot 1 came
    EXPECT_EQ(slotText(image.textSlot(2)), QStringLiteral("KEEP"));
}

TEST(TextsListing, HeadingsNumberedLinesAndLineEnds)
{
    ConfigImage image;
    const QByteArray empty = textsListing(kEnglish, image.textArea());
    // An empty table still lists every slot as "n: " with nothing after it, under a heading, with
    // no UTF-8 byte order mark.
    EXPECT_TRUE(empty.startsWith("Standard language\r\n0: \r\n1: \r\n"));
    EXPECT_FALSE(empty.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(empty.endsWith("\r\n83: \r\n"));
    EXPECT_EQ(empty.count("\r\n"), kTextsListingLines);
    // Equal counts of CRLF and bare LF mean that every line ends with CRLF.
    EXPECT_EQ(empty.count('\n'), kTextsListingLines);

    storeText(image.textSlot(textSlotOf(1, 0)), u"ŁÓDŹ");
    storeText(image.textSlot(textSlotOf(0, 83)), u" A");
    const QList<QByteArray> lines = textsListing(kPolish, image.textArea()).split('\n');
    EXPECT_EQ(lines[0], encodeWindows1250(u"Jezyk podstawowy:") + '\r');
    // The leading space of the stored text is kept after the separator.
    EXPECT_EQ(lines[84], QByteArray("83:  A\r"));
    EXPECT_EQ(lines[85], encodeWindows1250(u"Jezyk dodatkowy:") + '\r');
    EXPECT_EQ(lines[86], QByteArray("0: ") + encodeWindows1250(u"ŁÓDŹ") + '\r');
}

TEST(TextsJson, RoundTripAndRefusalsWithTheirPath)
{
    ConfigImage image;
    storeText(image.textSlot(textSlotOf(0, 5)), u"ŻÓŁW?");
    storeText(image.textSlot(textSlotOf(1, 83)), u"ABCDEF");
    // The first argument is the central version that is read back below.
    const QJsonObject json = textsToJson(60, image.textArea());
    EXPECT_EQ(json.value("format").toString(), QStringLiteral("velx-texts"));
    EXPECT_EQ(json.value("standard").toArray().size(), 84);
    JsonImportError error;
    // On success the result carries the central version and the text area, which is compared
    // whole.
    const auto back = textsFromJson(json, &error);
    ASSERT_TRUE(back) << error.path.toStdString();
    EXPECT_EQ(back->centralVersion, 60);
    EXPECT_TRUE(std::ranges::equal(back->textArea, image.textArea()));

    struct Case { const char* key; int index; QJsonValue value; const char* path; const char* german; };
    const Case cases[] = {
        {"standard", 5, QStringLiteral("ABCDEFG"), "standard[5]", "standard[5] darf höchstens 6 Zeichen lang sein"},
        {"additional", 7, QStringLiteral("Жук"), "additional[7]",
         "additional[7] enthält ein Zeichen, das die Codepage der Zentrale (Windows-1250) nicht hat"},
        {"additional", 0, 5, "additional[0]", "additional[0] muss ein Text sein"},
        {"standard", 1, QStringLiteral("A\nB"), "standard[1]",
         "standard[1] enthält einen Zeilenumbruch, den das Display der Zentrale nicht zeigen kann"},
    };
    // Each case breaks one entry of a copy and expects that entry's path and the German message
    // built from it.
    for (const Case& c : cases) {
        QJsonObject changed = json;
        QJsonArray texts = changed.value(c.key).toArray();
        texts[c.index] = c.value;
        changed.insert(c.key, texts);
        EXPECT_FALSE(textsFromJson(changed, &error));
        EXPECT_EQ(error.path, c.path);
        EXPECT_EQ(jsonImportErrorText(kGerman, error), QString::fromUtf8(c.german));
    }
    // A refused top-level field reports the field name alone as its path.
    for (const auto& [key, value] : {std::pair{"central_version", QJsonValue(54)}, std::pair{"device", QJsonValue(2)},
                                     std::pair{"format_version", QJsonValue(2)}, std::pair{"format", QJsonValue("x")}}) {
        QJsonObject changed = json;
        changed.insert(key, value);
        EXPECT_FALSE(textsFromJson(changed, &error)) << key;
        EXPECT_EQ(error.path, key);
    }
    QJsonObject shortList = json;
    shortList.insert("standard", QJsonArray{"A"});
    EXPECT_FALSE(textsFromJson(shortList, &error));
    EXPECT_EQ(jsonImportErrorText(kEnglish, error), "standard must be a list of 84 entries");
    // Text that is not valid JSON fails with NotADocument; the Polish message begins with a fixed
    // phrase and an opening parenthesis.
    EXPECT_FALSE(textsFromJsonBytes("{", &error));
    EXPECT_EQ(error.rule, JsonRule::NotADocument);
    EXPECT_TRUE(jsonImportErrorText(kPolish, error).startsWith(QString::fromUtf8("to nie jest dokument tekstów (")));
}
