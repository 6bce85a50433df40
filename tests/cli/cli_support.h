#pragma once
// Runs velx-cli as a user or script would, and collects what it printed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <QStringList>

namespace velx::testing {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun runCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                     const QByteArray& input = {})
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VELX_CLI_PATH), args);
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
