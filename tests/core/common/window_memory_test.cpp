/*
 * Writes window state (geometry, maximized flag, folder, recent files) into an IniFile, reads it
 * back after a round trip through its bytes, and checks that other keys survive and a shorter list
 * drops old entries. Also checks that a geometry missing a field, holding a non-number or a zero
 * size is not read, and that the recent list keeps the newest first, without repeats and at most
 * five long.
 */
#include "common/window_memory.h"

#include <gtest/gtest.h>

using namespace velx;

TEST(WindowMemory, KeptInTheIniFileAndReadBack)
{
    IniFile ini;
    ini.setValue(QStringLiteral("VELX"), QStringLiteral("Jezyk"), QStringLiteral("2"));
    WindowMemory memory;
    memory.geometry = QRect(40, 30, 1100, 720);
    memory.maximized = true;
    memory.folder = QStringLiteral("/home/jan/Obiekty");
    // A non-ASCII file name checks that the list survives the trip through bytes.
    memory.recentFiles = {QStringLiteral("/a/1.vel"), QStringLiteral("/b/ż.vel")};
    writeWindowMemory(ini, memory);

    const WindowMemory read = readWindowMemory(IniFile::fromBytes(ini.toBytes()));
    EXPECT_EQ(read.geometry, memory.geometry);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.folder, memory.folder);
    EXPECT_EQ(read.recentFiles, memory.recentFiles);
    // The rest of the file is left as it was.
    EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).value(QStringLiteral("VELX"), QStringLiteral("Jezyk")), "2");

    // A shorter list clears the entries it no longer has.
    memory.recentFiles = {QStringLiteral("/c.vel")};
    writeWindowMemory(ini, memory);
    EXPECT_EQ(readWindowMemory(ini).recentFiles, QStringList{QStringLiteral("/c.vel")});
}

TEST(WindowMemory, MissingOrBrokenGeometryIsNotUsed)
{
    const char* cases[] = {
        "",
        "[Window]\nX=10\nY=10\nWidth=800\n",
        "[Window]\nX=10\nY=ten\nWidth=800\nHeight=600\n",
        "[Window]\nX=10\nY=10\nWidth=0\nHeight=600\n",
    };
    for (const char* text : cases)
        EXPECT_FALSE(readWindowMemory(IniFile::fromBytes(text)).geometry.has_value()) << text;
}

TEST(RecentFiles, NewestFirstNoTwiceAtMostFive)
{
    QStringList files;
    for (const char* name : {"/f/1.vel", "/f/2.vel", "/f/3.vel", "/f/4.vel", "/f/5.vel", "/f/6.vel"})
        files = withRecentFile(files, QString::fromLatin1(name));
    EXPECT_EQ(files, (QStringList{"/f/6.vel", "/f/5.vel", "/f/4.vel", "/f/3.vel", "/f/2.vel"}));
    // /f/./4.vel counts as the same file as /f/4.vel: the old entry goes and the new spelling
    // leads.
    files = withRecentFile(files, QStringLiteral("/f/./4.vel"));
    EXPECT_EQ(files, (QStringList{"/f/./4.vel", "/f/6.vel", "/f/5.vel", "/f/3.vel", "/f/2.vel"}));
}
