#pragma once
// Runs velx-cli as a user or script would, and collects what it printed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>

namespace velx::testing {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Every run gets a velx.ini of its own in a fresh folder, unless the test names one: the
// file beside the built program is never read.
inline CliRun runCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                     const QByteArray& input = {})
{
    QTemporaryDir iniFolder;
    QStringList arguments = args;
    const bool ownIni = std::any_of(args.begin(), args.end(), [](const QString& a) {
        return a == QLatin1String("--ini") || a.startsWith(QLatin1String("--ini="));
    });
    if (!ownIni)
        arguments.prepend(QStringLiteral("--ini=") + iniFolder.filePath(QStringLiteral("velx.ini")));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELX_CLI_PATH), arguments);
    process.waitForStarted();
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace velx::testing
