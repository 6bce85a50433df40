// The velx program from the outside: its command line and the screenshot run.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// Every run gets a velx.ini of its own in a fresh folder, unless the test names one: the
// file beside the built program is never read or written.
ProgramRun runVelx(const QStringList& arguments)
{
    QTemporaryDir iniFolder;
    QStringList withIni = arguments;
    if (!arguments.contains(QStringLiteral("--ini")))
        withIni << QStringLiteral("--ini") << iniFolder.filePath(QStringLiteral("velx.ini"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
    return run;
}

} // namespace

TEST(VelxProgram, ScreenshotShowsTheWindowWithTheUnitFound)
{
    // --simulator with its options and without: the bare one must not take the next word.
    for (const QString& simulator : {QStringLiteral("--simulator=build=101"), QStringLiteral("--simulator")}) {
        SCOPED_TRACE(simulator.toStdString());
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("main.png"));
        const QString ini = dir.filePath(QStringLiteral("velx.ini"));
        const ProgramRun run = runVelx({simulator, QStringLiteral("--language"), QStringLiteral("1"),
                                        QStringLiteral("--ini"), ini, QStringLiteral("--screenshot"), png});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), 1009);
        EXPECT_GT(image.height(), 679);
        // The poll ran before the picture was taken: the status square is green.
        bool green = false;
        for (int y = image.height() - 30; y < image.height() && !green; ++y)
            for (int x = 0; x < image.width() && !green; ++x)
                green = image.pixelColor(x, y) == QColor(10, 240, 10);
        EXPECT_TRUE(green);
        // The start-up wrote the language key into the file it was given.
        EXPECT_TRUE(QFile::exists(ini));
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
