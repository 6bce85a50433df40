#include "common/file_access.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velx;

namespace {

QString make(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(data);
    return path;
}

} // namespace

TEST(FileAccess, ReadsOnceUpToTheLimitAndRefusesWhatIsNotAFile)
{
    QTemporaryDir dir;
    const QString fits = make(dir, "fits.bin", QByteArray(100, 'a'));
    const QString large = make(dir, "large.bin", QByteArray(101, 'a'));
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case {
        QString path;
        ReadProblem problem;
    };
    const Case cases[] = {
        {fits, ReadProblem::None},
        {large, ReadProblem::TooLarge},
        {"/dev/zero", ReadProblem::NotRegular}, // never ends: must not be read at all
        {fifo, ReadProblem::NotRegular},        // would block until a writer came
        {dir.path(), ReadProblem::NotRegular},
        {dir.filePath("missing.bin"), ReadProblem::CannotOpen},
        {QString(), ReadProblem::NoName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const FileRead read = readBoundedFile(c.path, 100);
        EXPECT_EQ(read.problem, c.problem) << read.error.toStdString();
        if (c.problem == ReadProblem::None) {
            EXPECT_EQ(read.data.size(), 100);
        } else {
            EXPECT_TRUE(read.data.isEmpty());
            if (!c.path.isEmpty()) {
                EXPECT_TRUE(read.error.contains(c.path)) << read.error.toStdString();
            }
        }
    }
    EXPECT_TRUE(readBoundedFile(large, 100).error.contains("100 bytes"));
}

TEST(FileAccess, OnlyMissingOrRegularOutputsMayBeReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(outputRefusal(dir.filePath("new.vel")));
    EXPECT_FALSE(outputRefusal(make(dir, "old.vel", "x")));
    for (const QString& path : {QStringLiteral("/dev/null"), fifo, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        const auto refusal = outputRefusal(path);
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->contains(path)) << refusal->toStdString();
    }
    EXPECT_TRUE(outputRefusal(QString()));
}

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
