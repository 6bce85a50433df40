/*
 * Runs readBoundedFile, outputRefusal, sameFile and escapedForDisplay against real paths in
 * temporary folders, including a named pipe made with the POSIX mkfifo call. Each result carries a
 * Failure whose kind and file are checked. failureText supplies the English wording for the
 * assertion message.
 */
#include "common/file_access.h"
#include "ui_language/result_words.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velx;

namespace {

// Writes data to a new file in the folder and returns its path. A failed open is ignored and still
// yields the path, so the problem shows up in a later expectation.
QString make(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
    return path;
}

} // namespace

// With a limit of 100 bytes, 100 fit and 101 is too large. On any failure the data stays empty and
// the failure names the path. For a file that is too large, failure.first holds the limit.
TEST(FileAccess, ReadsOnceUpToTheLimitAndRefusesWhatIsNotAFile)
{
    QTemporaryDir dir;
    const QString fits = make(dir, "fits.bin", QByteArray(100, 'a'));
    const QString large = make(dir, "large.bin", QByteArray(101, 'a'));
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case {
        QString path;
        FailureKind problem;
    };
    const Case cases[] = {
        {fits, FailureKind::None},
        {large, FailureKind::TooLarge},
        {"/dev/zero", FailureKind::NotRegularFile}, // never ends: must not be read at all
        {fifo, FailureKind::NotRegularFile},        // would block until a writer came
        {dir.path(), FailureKind::IsFolder},
        {dir.filePath("missing.bin"), FailureKind::CannotOpen},
        {QString(), FailureKind::NoFileName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileRead read = readBoundedFile(c.path, 100);
        EXPECT_EQ(read.failure.kind, c.problem) << failureText(kEnglish, read.failure).toStdString();
        if (c.problem == FailureKind::None) {
            EXPECT_EQ(read.data.size(), 100);
        } else {
            EXPECT_TRUE(read.data.isEmpty());
            EXPECT_EQ(read.failure.file, c.path);
        }
    }
    EXPECT_EQ(readBoundedFile(large, 100).failure.first, 100);
}

TEST(FileAccess, OnlyMissingOrRegularOutputsMayBeReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A missing path and an existing regular file both give a Failure that tests false, so either
    // may be written.
    EXPECT_FALSE(outputRefusal(dir.filePath("new.vel")));
    EXPECT_FALSE(outputRefusal(make(dir, "old.vel", "x")));
    const struct {
        QString path;
        FailureKind refusal;
    } refused[] = {
        {QStringLiteral("/dev/null"), FailureKind::SpecialNotReplaced},
        {fifo, FailureKind::SpecialNotReplaced},
        {dir.path(), FailureKind::FolderNotReplaced},
        {QString(), FailureKind::NoFileName},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        const Failure refusal = outputRefusal(c.path);
        EXPECT_EQ(refusal.kind, c.refusal);
        EXPECT_EQ(refusal.file, c.path);
    }
}

// Paths are compared after resolving . and .., even when the file and the sub folder do not exist.
// Control characters become \xNN, \t or \n escapes, while non-ASCII letters pass through
// unchanged.
TEST(FileAccess, SameFileAndEscapedNames)
{
    QTemporaryDir dir;
    const QString a = make(dir, "a.vel", "x");
    EXPECT_TRUE(sameFile(a, dir.path() + "/./a.vel"));
    EXPECT_FALSE(sameFile(a, make(dir, "b.vel", "x")));
    EXPECT_TRUE(sameFile(dir.filePath("new.json"), dir.path() + "/sub/../new.json"));
    EXPECT_EQ(escapedForDisplay(QString::fromLatin1("a\x1b[2Jb\tc\nd\x7f")), "a\\x1b[2Jb\\tc\\nd\\x7f");
    EXPECT_EQ(escapedForDisplay(QString::fromUtf8("Łódź")), QString::fromUtf8("Łódź"));
}
