// velx-cli starts on Qt Core alone: only the commands that draw pages load their module, and
// Qt Gui with it. The libraries a run loads are told by the dynamic loader (LD_DEBUG=files).

#include "cli_support.h"

#include <QFile>
#include <QFileInfo>

namespace velx::testing {
namespace {

struct LoadCase {
    const char* name;
    QStringList args; // "IN" and "OUT" stand for the workspace's settings file and an output
    bool drawsPages;
};

// Collects one library name per loader log line that holds "file=": the text after those five
// characters up to the next space, so a line like "file=libQt6Gui.so.6 [0];  needed by ..." gives
// "libQt6Gui.so.6". Lines without "file=" are skipped.
QStringList loadedLibraries(const QString& loaderLog)
{
    QStringList names;
    for (const QString& line : loaderLog.split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(QLatin1String("file="));
        if (at >= 0)
            names << line.mid(at + 5).section(QLatin1Char(' '), 0, 0);
    }
    return names;
}

// Substring match, so a part such as "libQt6Gui" matches a versioned name with its directory and
// suffix.
bool anyNamed(const QStringList& libraries, const QString& part)
{
    return std::any_of(libraries.begin(), libraries.end(), [&](const QString& name) { return name.contains(part); });
}

TEST(CliLoadedLibraries, OnlyThePageCommandsLoadQtGui)
{
    CliWorkspace work;
    const QString settings = work.path(QStringLiteral("in.vel"));
    // The settings file is made first, so every case that reads "IN" has an input to open.
    ASSERT_EQ(runCli({QStringLiteral("new"), settings}).exitCode, 0);
    const LoadCase cases[] = {
        {"read-settings", {work.sim(), QStringLiteral("read-settings"), QStringLiteral("OUT")}, false},
        {"new", {QStringLiteral("new"), QStringLiteral("OUT")}, false},
        {"export-json", {QStringLiteral("export-json"), QStringLiteral("IN"), QStringLiteral("OUT")}, false},
        {"strings", {QStringLiteral("strings")}, false},
        {"report", {QStringLiteral("report"), QStringLiteral("IN"), QStringLiteral("--pdf"), QStringLiteral("OUT")}, true},
        {"code-sheet", {QStringLiteral("code-sheet"), QStringLiteral("IN"), QStringLiteral("--pdf"), QStringLiteral("OUT")}, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = work.path(QStringLiteral("out-%1").arg(QLatin1String(c.name)));
        QStringList args = c.args;
        // "IN" is swapped before "OUT", and both are swapped inside whole argument strings, not
        // only in entries that equal them.
        args.replaceInStrings(QStringLiteral("IN"), settings);
        args.replaceInStrings(QStringLiteral("OUT"), output);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LD_DEBUG=files makes the dynamic loader log each library it opens to stderr, which
        // loadedLibraries reads from run.err.
        env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        const CliRun run = runCli(args, env);
        // Only the last 2000 characters are shown, since the loader log can make stderr long.
        EXPECT_EQ(run.exitCode, 0) << run.err.right(2000).toStdString();
        const QStringList loaded = loadedLibraries(run.err);
        // Every run loads Qt Core, so if it is absent the loader log is absent too, and the
        // absence checks below would pass for no reason.
        ASSERT_TRUE(anyNamed(loaded, QStringLiteral("libQt6Core"))) << "no loader log";
        EXPECT_EQ(anyNamed(loaded, QStringLiteral("libQt6Gui")), c.drawsPages);
        EXPECT_EQ(anyNamed(loaded, QStringLiteral("velx-cli-pages")), c.drawsPages);
        // The "strings" case has no output argument, so there is no file to check.
        if (c.name != QLatin1String("strings")) {
            EXPECT_TRUE(QFileInfo(output).size() > 0);
        }
    }
}

// A velx-cli without its page module still runs every other command; a page command says
// which file it missed and writes nothing.
TEST(CliLoadedLibraries, APageCommandWithoutItsModuleSaysSo)
{
    CliWorkspace work;
    const QString program = work.path(QStringLiteral("velx-cli"));
    // The copy runs from the workspace, where the test expects no page module beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELX_CLI_PATH), program));
    const QString settings = work.path(QStringLiteral("in.vel"));
    const QString pdf = work.path(QStringLiteral("out.pdf"));
    QProcess process;
    process.start(program, {QStringLiteral("--ini"), work.path(QStringLiteral("velx.ini")), QStringLiteral("new"), settings});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Language 2 makes the message German, the one matched below.
    process.start(program, {QStringLiteral("--ini"), work.path(QStringLiteral("velx.ini")), QStringLiteral("--language"),
                            QStringLiteral("2"), QStringLiteral("report"), settings, QStringLiteral("--pdf"), pdf});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // Exit code 3 marks a page command whose module could not be loaded.
    EXPECT_EQ(process.exitCode(), 3);
    EXPECT_TRUE(err.contains(QLatin1String("konnte nicht geladen werden"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("velx-cli-pages"))) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
} // namespace velx::testing
