// The velx program from the outside: its command line and the screenshot run.

#include "session/settings_session.h"
#include "ui_language/result_words.h"
#include "editor/settings_model.h"
#include "full_file_system.h"
#include "shell/status_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include <sys/stat.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString errors;
    QString output;
};

// Every run gets a velx.ini of its own in a fresh folder, unless the test names one: the
// file beside the built program is never read or written.
ProgramRun runVelx(const QStringList& arguments, const QProcessEnvironment& given = {})
{
    QTemporaryDir iniFolder;
    QStringList withIni = arguments;
    if (!arguments.contains(QStringLiteral("--ini")))
        withIni << QStringLiteral("--ini") << iniFolder.filePath(QStringLiteral("velx.ini"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(given);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELX_PATH), withIni);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}

} // namespace

namespace {

// Whether the status line along the picture's bottom holds a pixel of `colour`.
bool statusLineShows(const QImage& image, const QColor& colour)
{
    for (int y = std::max(0, image.height() - 30); y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

TEST(VelxProgram, ScreenshotShowsTheWindowWithTheUnitFound)
{
    // --simulator with its options and without: the bare one must not take the next word.
    // A simulated unit left unplugged is the picture of a window that found none.
    const struct {
        QString simulator;
        bool found;
    } cases[] = {
        {QStringLiteral("--simulator=build=101"), true},
        {QStringLiteral("--simulator"), true},
        {QStringLiteral("--simulator=absent"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simulator.toStdString());
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("main.png"));
        const QString ini = dir.filePath(QStringLiteral("velx.ini"));
        const ProgramRun run = runVelx({c.simulator, QStringLiteral("--language"), QStringLiteral("1"),
                                        QStringLiteral("--ini"), ini, QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), 1009);
        EXPECT_GT(image.height(), 679);
        // The poll ran before the picture was taken: the status square has the colour the
        // window gives a unit that answers, or the one it gives none.
        EXPECT_EQ(statusLineShows(image, velx::StatusSquare::kConnected), c.found);
        EXPECT_EQ(statusLineShows(image, velx::StatusSquare::kDisconnected), !c.found);
        // The start-up wrote the language key into the file it was given.
        EXPECT_TRUE(QFile::exists(ini));
    }
}

// Qt Network is for the update-check page alone, Qt Print Support for printing alone: the
// window starts, polls the unit and shows both settings tabs without them or the modules that
// use them. The libraries a run loads are told by the dynamic loader (LD_DEBUG=files).
TEST(VelxProgram, StartsWithoutQtNetworkOrQtPrintSupport)
{
    for (const char* tab : {"D1_TabSheet_Ustawienia_1", "D1_TabSheet_Ustawienia_2"}) {
        SCOPED_TRACE(tab);
        QTemporaryDir dir;
        QProcessEnvironment loaderLog;
        loaderLog.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
        const ProgramRun run = runVelx({QStringLiteral("--simulator"), QStringLiteral("--tab"), QLatin1String(tab),
                                        QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("main.png"))},
                                       loaderLog);
        ASSERT_EQ(run.exitCode, 0) << run.errors.right(2000).toStdString();
        QStringList loaded;
        for (const QString& line : run.errors.split(QLatin1Char('\n'))) {
            const qsizetype at = line.indexOf(QLatin1String("file="));
            if (at >= 0)
                loaded << line.mid(at + 5).section(QLatin1Char(' '), 0, 0);
        }
        const auto anyNamed = [&loaded](const char* part) {
            return std::any_of(loaded.begin(), loaded.end(),
                               [part](const QString& name) { return name.contains(QLatin1String(part)); });
        };
        ASSERT_TRUE(anyNamed("libQt6Widgets")) << "no loader log";
        EXPECT_FALSE(anyNamed("libQt6Network"));
        EXPECT_FALSE(anyNamed("velx-network"));
        EXPECT_FALSE(anyNamed("libgssapi_krb5"));
        EXPECT_FALSE(anyNamed("libQt6PrintSupport"));
        EXPECT_FALSE(anyNamed("velx-print"));
    }
}

// A picture replaces only a regular file: a pipe or a folder of that name stays as it is.
TEST(VelxProgram, ScreenshotLeavesPipesAndFoldersAlone)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& target : {pipe, folder}) {
        SCOPED_TRACE(target.toStdString());
        const ProgramRun run = runVelx({QStringLiteral("--simulator"), QStringLiteral("--screenshot"), target});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.errors.contains(target)) << run.errors.toStdString();
    }
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_TRUE(QFileInfo(pipe).exists());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// On a full disk the picture and velx.ini (written at start-up) fail, each with its name,
// and the files there before stay as they were.
TEST(VelxProgram, FullDiskKeepsThePictureAndTheIniFile)
{
    velx::testing::FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString png = disk.path(QStringLiteral("main.png"));
    const QString ini = disk.path(QStringLiteral("velx.ini"));
    const QByteArray oldPicture("an older picture"), oldIni("[VELX]\nJezyk=2\n[Pad]\nKey=a long value to be written\n");
    for (const auto& [path, bytes] : {std::pair{png, oldPicture}, std::pair{ini, oldIni}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ASSERT_TRUE(disk.fill());
    const ProgramRun run = runVelx({QStringLiteral("--simulator"), QStringLiteral("--language"), QStringLiteral("1"),
                                    QStringLiteral("--ini"), ini, QStringLiteral("--screenshot"), png});
    std::cout << "[ full disk ] velx --screenshot: exit " << run.exitCode << ", "
              << run.errors.trimmed().replace('\n', QStringLiteral(" | ")).toStdString() << '\n';
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.errors.contains(png + QStringLiteral(": "))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(ini + QStringLiteral(": "))) << run.errors.toStdString();
    for (const auto& [path, bytes] : {std::pair{png, oldPicture}, std::pair{ini, oldIni}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const bool kept = file.readAll() == bytes;
        EXPECT_TRUE(kept) << path.toStdString();
        std::cout << "[ full disk ] velx --screenshot, " << QFileInfo(path).fileName().toStdString()
                  << (kept ? ": old file byte for byte" : ": THE OLD FILE CHANGED") << '\n';
    }
}

// The picture is no input: a screenshot over the settings file it shows (by any name) is
// refused and the file stays.
TEST(VelxProgram, ScreenshotOverItsOwnInputIsRefused)
{
    QTemporaryDir dir;
    velx::SettingsSession settings(1);
    const QString vel = dir.filePath(QStringLiteral("x.vel"));
    const velx::Failure error = settings.save(vel);
    ASSERT_FALSE(error) << velx::failureText(velx::kEnglish, error).toStdString();
    QFile file(vel);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(QFile::link(vel, dir.filePath(QStringLiteral("link.vel"))));
    for (const QString& out : {vel, dir.filePath(QStringLiteral("link.vel")), dir.path() + QStringLiteral("/./x.vel")}) {
        SCOPED_TRACE(out.toStdString());
        const ProgramRun run = runVelx({QStringLiteral("--simulator"), QStringLiteral("--screenshot"), out, vel});
        EXPECT_EQ(run.exitCode, 2) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(out)) << run.errors.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
}

TEST(VelxProgram, BadCommandLinesEndWithAnError)
{
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    };
    const Case cases[] = {
        {{QStringLiteral("--driver=bogus")}, 2, "bogus"},
        {{QStringLiteral("--language"), QStringLiteral("9")}, 2, "--language"},
        {{QStringLiteral("--frobnicate")}, 2, "--frobnicate"},
        // Bad simulator options are a mistake on the command line, found before anything starts.
        {{QStringLiteral("--simulator=colour=blue"), QStringLiteral("--screenshot"), QStringLiteral("/dev/null")}, 2,
         "colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = runVelx(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.mentions))) << run.errors.toStdString();
    }
}

// --help lists the options in the language the line asks for, English without one.
TEST(VelxProgram, HelpIsInTheLanguageAskedFor)
{
    const std::pair<QStringList, QStringList> cases[] = {
        {{QStringLiteral("--help")},
         {QStringLiteral("Usage: velx "), QStringLiteral("Options:"),
          QStringLiteral("start without the splash, save the main window as a picture, end"),
          QStringLiteral("Simulator options")}},
        {{QStringLiteral("--language"), QStringLiteral("2"), QStringLiteral("--help")},
         {QStringLiteral("Aufruf: velx "), QStringLiteral("Optionen:"),
          QStringLiteral("ohne Startbild starten, das Hauptfenster als Bild speichern, beenden"),
          QStringLiteral("Simulator-Optionen")}},
        {{QStringLiteral("--language=0"), QStringLiteral("-h")},
         {QStringLiteral("Użycie: velx "), QStringLiteral("Opcje:"), QStringLiteral("ten tekst"),
          QStringLiteral("Opcje symulatora")}},
    };
    for (const auto& [arguments, words] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = runVelx(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        for (const QString& word : words)
            EXPECT_TRUE(run.output.contains(word)) << word.toStdString() << " in " << run.output.toStdString();
    }
}

TEST(VelxProgram, FileAndPageOnTheCommandLine)
{
    QTemporaryDir dir;
    // A settings file whose ringing settings are not the defaults.
    velx::SettingsSession settings(1);
    for (int n = 1; n <= 255; ++n)
        settings.model().setRingingValue(n, velx::RingingColumn::Rings, 7);
    settings.model().setListValue(velx::SettingsList::Option5, 1);
    settings.commitEdit();
    const QString vel = dir.filePath(QStringLiteral("building.vel"));
    const velx::Failure error = settings.save(vel);
    ASSERT_FALSE(error) << velx::failureText(velx::kEnglish, error).toStdString();

    auto shot = [&](const QString& name, QStringList arguments) {
        const QString png = dir.filePath(name);
        arguments << QStringLiteral("--simulator") << QStringLiteral("--language") << QStringLiteral("1")
                  << QStringLiteral("--screenshot") << png;
        const ProgramRun run = runVelx(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return std::pair{QImage(png), run.errors};
    };
    const auto [page1, errors1] = shot("page1.png", {});
    const auto [page2, errors2] = shot("page2.png", {QStringLiteral("--tab"), QStringLiteral("D1_TabSheet_Ustawienia_2")});
    const auto [page2WithFile, errors3] =
        shot("page2file.png", {QStringLiteral("--tab"), QStringLiteral("D1_TabSheet_Ustawienia_2"), vel});
    ASSERT_FALSE(page1.isNull() || page2.isNull() || page2WithFile.isNull());
    EXPECT_NE(page1, page2);
    EXPECT_NE(page2, page2WithFile) << "the file's ringing settings are shown";
    EXPECT_TRUE(errors3.isEmpty() || !errors3.contains(QStringLiteral("building.vel"))) << errors3.toStdString();

    // A file that is not there is told (on stderr in a screenshot run); the run goes on.
    const auto [missing, missingErrors] = shot("missing.png", {dir.filePath(QStringLiteral("gone.vel"))});
    EXPECT_FALSE(missing.isNull());
    EXPECT_TRUE(missingErrors.contains(QStringLiteral("gone.vel"))) << missingErrors.toStdString();

    const ProgramRun unknown = runVelx({QStringLiteral("--simulator"), QStringLiteral("--tab"), QStringLiteral("Nowhere"),
                                        QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("x.png"))});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.errors.contains(QStringLiteral("Nowhere")));
}

// A name whose bytes the system's encoding cannot carry is refused and named, never taken as
// the name it would decode to: the file to open is refused in the window (here on stderr),
// a picture's name ends the run before anything is written.
TEST(VelxProgram, FileNamesAreTakenExactly)
{
    QTemporaryDir dir;
    const QByteArray out = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    // Someone else's files under the names the bad ones would decode to.
    const QString lookalikeVel = QFile::decodeName(out + "\xff.vel");
    const QString lookalikePng = QFile::decodeName(out + "\xff.png");
    for (const QString& name : {lookalikeVel, lookalikePng}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's file");
    }
    const auto run = [&](const char* script) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        process.setProcessEnvironment(environment);
        // The bytes go to the program as they are: QProcess would re-encode a QString.
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(script),
                                                  QStringLiteral(VELX_PATH), dir.filePath(QStringLiteral("velx.ini")),
                                                  QFile::decodeName(out), dir.filePath(QStringLiteral("shot.png"))});
        EXPECT_TRUE(process.waitForFinished(60000));
        return ProgramRun{process.exitCode(), QString::fromUtf8(process.readAllStandardError()), {}};
    };
    const ProgramRun opened =
        run("exec \"$0\" --simulator --ini \"$1\" --screenshot \"$3\" \"$(printf '%s\\377.vel' \"$2\")\"");
    EXPECT_EQ(opened.exitCode, 0) << opened.errors.toStdString();
    EXPECT_TRUE(opened.errors.contains(QStringLiteral("out\\xff.vel"))) << opened.errors.toStdString();
    EXPECT_FALSE(opened.errors.contains(lookalikeVel)) << "the other file was opened: " << opened.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("shot.png"))));

    const ProgramRun shot =
        run("exec \"$0\" --simulator --ini \"$1\" --screenshot \"$(printf '%s\\377.png' \"$2\")\"");
    EXPECT_EQ(shot.exitCode, 2) << shot.errors.toStdString();
    EXPECT_TRUE(shot.errors.contains(QStringLiteral("out\\xff.png"))) << shot.errors.toStdString();
    for (const QString& name : {lookalikeVel, lookalikePng}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("someone else's file")) << name.toStdString();
    }
}
