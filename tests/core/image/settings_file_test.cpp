/*
 * Tests reading, writing and judging settings files on disk. A file holds a 12-byte header of
 * three little-endian 32-bit words (format word 4, device, central version), then a length byte
 * and a 50-byte description field. After those come up to 2048 settings bytes and, optionally, the
 * 7-byte intro slot. The tests build such files with fileBytes and writeRaw and read them back
 * with readSettingsFile. They then check the result with checkForLoad, checkForCodeImport,
 * applySettingsFile and importedCodes.
 */
#include "image/settings_file.h"
#include "ui_language/result_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velx;

namespace {

std::array<std::uint8_t, kSettingsAreaBytes> patternArea()
{
    std::array<std::uint8_t, kSettingsAreaBytes> area{};
    for (int i = 0; i < kSettingsAreaBytes; ++i)
        area[i] = static_cast<std::uint8_t>((i * 31 + 5) & 0xFF);
    return area;
}

QByteArray fileBytes(qint32 device, qint32 version, const QByteArray& tail = {})
{
    QByteArray out;
    // Each word is written as four bytes, lowest first: the format word 4, then the device number,
    // then the version.
    for (qint32 v : {4, device, version})
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>((static_cast<quint32>(v) >> (8 * i)) & 0xFF));
    out.append(tail);
    return out;
}

void writeRaw(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(SettingsFile, RoundTripsHeaderDescriptionAndSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("block A.vel");
    const auto area = patternArea();
    const QByteArray description = QByteArray("Klatka B \xB9\xE6\xEA", 12); // Windows-1250 bytes
    Failure error;
    ASSERT_FALSE(error = writeSettingsFile(path, 155, description, area)) << failureText(kEnglish, error).toStdString();
    // 2111 bytes: the 12-byte header, the length byte, the 50-byte description field and the
    // 2048-byte settings area, with no intro slot.
    EXPECT_EQ(QFileInfo(path).size(), 2111);

    const auto content = readSettingsFile(path, error);
    ASSERT_TRUE(content) << failureText(kEnglish, error).toStdString();
    EXPECT_EQ(content->formatWord, 4);
    EXPECT_EQ(content->deviceNumber, 1);
    EXPECT_EQ(content->centralVersion, 155);
    EXPECT_EQ(content->description, description);
    EXPECT_EQ(content->settings, area);
    EXPECT_EQ(content->settingsBytesPresent, 2048);
    EXPECT_FALSE(content->intro);
    EXPECT_EQ(checkForLoad(*content), SettingsFileCheck::Load);
    EXPECT_EQ(fileTableVersion(content->centralVersion), 53);

    // A description longer than the field is cut to 50 bytes.
    ASSERT_FALSE(error = writeSettingsFile(path, 161, QByteArray(80, 'x'), area));
    EXPECT_EQ(readSettingsFile(path, error)->description, QByteArray(50, 'x'));
}

TEST(SettingsFile, ChecksDeviceAndVersion)
{
    struct Case { qint32 device, version; SettingsFileCheck load; CodeImportCheck import; };
    // Versions 53, 60 and 161 load, and 52 loads with the older layout. 39 and 13 cannot be
    // loaded, yet their codes can still be imported. 157 is refused for both, and device 2 is
    // refused for both.
    const Case cases[] = {
        {1, 53, SettingsFileCheck::Load, CodeImportCheck::Import},
        {1, 60, SettingsFileCheck::Load, CodeImportCheck::Import},
        {1, 161, SettingsFileCheck::Load, CodeImportCheck::Import},
        {1, 52, SettingsFileCheck::LoadOldLayout, CodeImportCheck::Import},
        {1, 39, SettingsFileCheck::UnsupportedVersion, CodeImportCheck::Import},
        {1, 13, SettingsFileCheck::UnsupportedVersion, CodeImportCheck::Import},
        {1, 157, SettingsFileCheck::UnsupportedVersion, CodeImportCheck::UnsupportedVersion},
        {2, 161, SettingsFileCheck::WrongDevice, CodeImportCheck::WrongDevice},
    };
    for (const auto& c : cases) {
        SettingsFileContent content;
        content.deviceNumber = c.device;
        content.centralVersion = c.version;
        EXPECT_EQ(checkForLoad(content), c.load) << c.device << "/" << c.version;
        EXPECT_EQ(checkForCodeImport(content), c.import) << c.device << "/" << c.version;
    }
}

TEST(SettingsFile, ShortAndLongFiles)
{
    // Files of every length that matters, each written to disk and read back from it. The
    // longest a settings file can be: header, a 3-byte description, the whole settings area
    // and the intro slot.
    QByteArray longest = fileBytes(1, 161, QByteArray(51 + 2048, '\x11') + QByteArray("INTRO!!"));
    // Byte 12 is the description's length, so the reader takes three 0x11 bytes as the
    // description. The settings still start after the full 51 bytes of length and field.
    longest[12] = 3;
    ASSERT_EQ(longest.size(), kSettingsFileSize + kIntroSlotBytes);
    constexpr int kHeaderAndDescription = 12 + 1 + kDescriptionCapacity;
    const struct {
        const char* what;
        QByteArray bytes;
        int settingsBytes; // -1: refused
        bool intro;
        SettingsFileCheck check;
    } cases[] = {
        {"with the intro slot", longest, kSettingsAreaBytes, true, SettingsFileCheck::Load},
        {"without it", longest.left(kSettingsFileSize), kSettingsAreaBytes, false, SettingsFileCheck::Load},
        {"short", longest.left(kHeaderAndDescription + 10), 10, false, SettingsFileCheck::Load},
        {"cut inside the header", longest.left(3), 0, false, SettingsFileCheck::WrongDevice},
        {"one byte too long", longest + 'x', -1, false, {}},
        {"far too long", longest + QByteArray(1 << 20, 'x'), -1, false, {}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("f.vel"));
        writeRaw(path, c.bytes);
        ASSERT_EQ(QFileInfo(path).size(), c.bytes.size());
        Failure error;
        const auto content = readSettingsFile(path, error);
        if (c.settingsBytes < 0) {
            // More than any settings file holds: refused, with the file's name.
            EXPECT_FALSE(content);
            EXPECT_TRUE(failureText(kEnglish, error).contains(QStringLiteral("f.vel"))) << failureText(kEnglish, error).toStdString();
            continue;
        }
        ASSERT_TRUE(content) << failureText(kEnglish, error).toStdString();
        EXPECT_EQ(checkForLoad(*content), c.check);
        EXPECT_EQ(content->settingsBytesPresent, c.settingsBytes);
        // The settings bytes the file holds replace the area's, the others stay; the intro
        // slot comes along only from a file that has it.
        std::array<std::uint8_t, kSettingsAreaBytes> area{};
        area.fill(0x55);
        std::array<std::uint8_t, kIntroSlotBytes> intro{};
        intro.fill(0xAA);
        applySettingsFile(*content, area, intro);
        // 0x11 at the last present settings byte and 0x55 just after it show that exactly
        // settingsBytes bytes were copied.
        if (c.settingsBytes > 0) {
            EXPECT_EQ(area[c.settingsBytes - 1], 0x11);
        }
        if (c.settingsBytes < kSettingsAreaBytes) {
            EXPECT_EQ(area[c.settingsBytes], 0x55);
        }
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(intro.data()), 7),
                  c.intro ? QByteArray("INTRO!!") : QByteArray(7, '\xAA'));
        // Only a file longer than the header has a description to compare.
        if (c.bytes.size() > 12) {
            EXPECT_EQ(content->description, "\x11\x11\x11");
        }
    }
}

TEST(SettingsFile, CodeImportRangesAndVersion39)
{
    SettingsFileContent content;
    content.deviceNumber = 1;
    content.centralVersion = 39;
    for (int n = 1; n <= 255; ++n) {
        content.settings[2 * n] = static_cast<std::uint8_t>(n % 100);
        // 0x80 | 0x78 sets the top bit over 120. The expected codes show that bit dropped and 120
        // read as 20, with n % 100 as the first two digits.
        content.settings[2 * n + 1] = 0x80 | 0x78; // top bit dropped, 120 -> 20
    }
    // Version 39 limits the import to apartments 1 to 64 whatever range is asked, hence 64 codes
    // from a request for 1 to 255.
    auto codes = importedCodes(content, 1, 255);
    ASSERT_EQ(codes.size(), 64u);
    EXPECT_EQ(codes.begin()->first, 1);
    EXPECT_EQ(codes.rbegin()->first, 64);
    EXPECT_EQ(codes[7], "0720");
    EXPECT_EQ(codes[64], "6420");

    content.centralVersion = 161;
    codes = importedCodes(content, 250, 255);
    ASSERT_EQ(codes.size(), 6u);
    // 255 % 100 gives 55, followed by the second byte's 20, so "5520".
    EXPECT_EQ(codes[255], "5520");
    // A range whose start lies past its end yields no codes.
    EXPECT_TRUE(importedCodes(content, 20, 10).empty());
}

TEST(SettingsFile, FailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    // The name is as long as the system allows, so the temporary file beside it cannot be made.
    const QString path = dir.filePath(QString(250, 'a') + ".vel");
    writeRaw(path, "old contents");
    Failure error;
    EXPECT_TRUE(error = writeSettingsFile(path, 161, "new", patternArea()));
    EXPECT_TRUE(failureText(kEnglish, error).contains(QDir::toNativeSeparators(path))) << failureText(kEnglish, error).toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old contents survive the failed save unchanged.
    EXPECT_EQ(f.readAll(), "old contents");

    // A missing file makes the read fail, and the failure text names that file.
    EXPECT_FALSE(readSettingsFile(dir.filePath("missing.vel"), error));
    EXPECT_TRUE(failureText(kEnglish, error).contains("missing.vel"));
}
