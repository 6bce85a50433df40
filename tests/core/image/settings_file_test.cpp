#include "image/settings_file.h"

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
    QString error;
    ASSERT_TRUE(writeSettingsFile(path, 155, description, area, &error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), 2111);

    const auto content = readSettingsFile(path, &error);
    ASSERT_TRUE(content) << error.toStdString();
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
    ASSERT_TRUE(writeSettingsFile(path, 161, QByteArray(80, 'x'), area, &error));
    EXPECT_EQ(readSettingsFile(path, &error)->description, QByteArray(50, 'x'));
}

TEST(SettingsFile, ChecksDeviceAndVersion)
{
    struct Case { qint32 device, version; SettingsFileCheck load; CodeImportCheck import; };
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
    QTemporaryDir dir;
    const QString path = dir.filePath("f.vel");
    QString error;

    // 2118 bytes: the intro slot comes along.
    QByteArray full = fileBytes(1, 161, QByteArray(51 + 2048, '\x11') + QByteArray("INTRO!!"));
    full[12] = 3;
    writeRaw(path, full);
    auto content = readSettingsFile(path, &error);
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->intro);
    std::array<std::uint8_t, kSettingsAreaBytes> area{};
    std::array<std::uint8_t, kIntroSlotBytes> intro{};
    intro.fill(0xAA);
    applySettingsFile(*content, area, intro);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(intro.data()), 7), "INTRO!!");
    EXPECT_EQ(content->description, "\x11\x11\x11");

    // 2111 bytes: the intro slot stays as it was.
    writeRaw(path, full.left(2111));
    intro.fill(0xAA);
    applySettingsFile(*readSettingsFile(path, &error), area, intro);
    EXPECT_EQ(intro[0], 0xAA);

    // A short file replaces only the settings bytes it holds.
    writeRaw(path, fileBytes(1, 60, QByteArray(51, '\0') + QByteArray(10, '\x22')));
    content = readSettingsFile(path, &error);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->settingsBytesPresent, 10);
    area.fill(0x55);
    applySettingsFile(*content, area, intro);
    EXPECT_EQ(area[9], 0x22);
    EXPECT_EQ(area[10], 0x55);

    // A file cut inside the header reads as device 0.
    writeRaw(path, QByteArray("\x04\x00\x00", 3));
    content = readSettingsFile(path, &error);
    ASSERT_TRUE(content);
    EXPECT_EQ(checkForLoad(*content), SettingsFileCheck::WrongDevice);
}

TEST(SettingsFile, CodeImportRangesAndVersion39)
{
    SettingsFileContent content;
    content.deviceNumber = 1;
    content.centralVersion = 39;
    for (int n = 1; n <= 255; ++n) {
        content.settings[2 * n] = static_cast<std::uint8_t>(n % 100);
        content.settings[2 * n + 1] = 0x80 | 0x78; // top bit dropped, 120 -> 20
    }
    auto codes = importedCodes(content, 1, 255);
    ASSERT_EQ(codes.size(), 64u);
    EXPECT_EQ(codes.begin()->first, 1);
    EXPECT_EQ(codes.rbegin()->first, 64);
    EXPECT_EQ(codes[7], "0720");
    EXPECT_EQ(codes[64], "6420");

    content.centralVersion = 161;
    codes = importedCodes(content, 250, 255);
    ASSERT_EQ(codes.size(), 6u);
    EXPECT_EQ(codes[255], "5520");
    EXPECT_TRUE(importedCodes(content, 20, 10).empty());
}

TEST(SettingsFile, FailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    // The name is as long as the system allows, so the temporary file beside it cannot be made.
    const QString path = dir.filePath(QString(250, 'a') + ".vel");
    writeRaw(path, "old contents");
    QString error;
    EXPECT_FALSE(writeSettingsFile(path, 161, "new", patternArea(), &error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old contents");

    EXPECT_FALSE(readSettingsFile(dir.filePath("missing.vel"), &error));
    EXPECT_TRUE(error.contains("missing.vel"));
}
