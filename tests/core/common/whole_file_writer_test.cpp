// The one writer of whole files: on a real full file system the old file stays and the
// failure names the file; otherwise the new bytes replace the old ones, keeping what the
// file was (its permissions, the link that leads to it).

#include "common/whole_file_writer.h"

#include "full_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using velx::Failure;
using velx::FailureKind;
using velx::writeWholeFile;

namespace {

// Gives a marker text when the file cannot be opened, so a comparison fails visibly instead of
// matching empty contents.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes with QFile directly, apart from the writer under test; a failed ASSERT here ends only
// this helper, not the calling test.
void put(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

QStringList namesIn(const QString& folder)
{
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // still appear.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Sizes from a few bytes (the case a buffered writer got wrong: nothing reaches the disk
// before the file is committed) to more than any write buffer.
TEST(WholeFileWriter, FullDiskKeepsTheOldFileAndNamesIt)
{
    // Where no full file system can be mounted, the test is skipped with the reason it gives.
    velx::testing::FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString target = disk.path(QStringLiteral("settings.vel"));
    const QByteArray old(2111, 'o');
    put(target, old);
    // The old contents were written before the disk was filled, so they are there to be kept.
    ASSERT_TRUE(disk.fill());

    for (const qsizetype size : {qsizetype(1), qsizetype(2111), qsizetype(70000)}) {
        SCOPED_TRACE(size);
        const Failure failed = writeWholeFile(target, QByteArray(size, 'n'));
        // A Failure tests true when something failed; an empty Failure, as returned on success,
        // tests false.
        ASSERT_TRUE(failed) << "a write to a full disk was reported as done";
        EXPECT_EQ(failed.kind, FailureKind::WriteFailed);
        EXPECT_EQ(failed.file, target);
        EXPECT_EQ(failed.reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        EXPECT_EQ(contents(target), old);
        // Besides .filler and the target no name may remain; a third one would be a temporary file
        // the writer left.
        EXPECT_EQ(namesIn(disk.path()), (QStringList{QStringLiteral(".filler"), QStringLiteral("settings.vel")}))
            << "a temporary file was left behind";
    }
    // A new file on the full disk fails as well and must not be left behind half written or empty.
    ASSERT_TRUE(writeWholeFile(disk.path(QStringLiteral("new.vel")), QByteArray("x")));
    EXPECT_FALSE(QFileInfo::exists(disk.path(QStringLiteral("new.vel"))));

    // Once empty() frees the space, the same target can be replaced again.
    disk.empty();
    EXPECT_FALSE(writeWholeFile(target, QByteArray("fits again")));
    EXPECT_EQ(contents(target), QByteArray("fits again"));
}

TEST(WholeFileWriter, ReplacesTheFileALinkLeadsToAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.vel"));
    const QString link = dir.filePath(QStringLiteral("link.vel"));
    put(real, "old");
    // Mode 0640, checked after the write to show that the replacement kept it.
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(real, link));

    // Writing through the link must change the file it leads to while the link itself stays a
    // link.
    EXPECT_FALSE(writeWholeFile(link, QByteArray("new")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), QByteArray("new"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Only the link and the real file remain, with no temporary file beside them.
    EXPECT_EQ(namesIn(dir.path()), (QStringList{QStringLiteral("link.vel"), QStringLiteral("real.vel")}));
}

TEST(WholeFileWriter, RefusesWhatIsNoRegularFileAndAFolderItCannotWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vel")));
    // A folder at the target path is refused with its own kind and left in place.
    const Failure folder = writeWholeFile(dir.filePath(QStringLiteral("folder.vel")), QByteArray("x"));
    EXPECT_EQ(folder.kind, FailureKind::FolderNotReplaced);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.vel"))).isDir());

    // A parent folder that does not exist fails as a write, with ENOENT's text as the reason.
    const Failure missingFolder = writeWholeFile(dir.filePath(QStringLiteral("no/such/file.vel")), QByteArray("x"));
    EXPECT_EQ(missingFolder.kind, FailureKind::WriteFailed);
    EXPECT_EQ(missingFolder.reason, QString::fromLocal8Bit(std::strerror(ENOENT)));
    // An empty path is refused with its own kind.
    EXPECT_EQ(writeWholeFile(QString(), QByteArray("x")).kind, FailureKind::NoFileName);
}
