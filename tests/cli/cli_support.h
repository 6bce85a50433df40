#pragma once
// Runs velx-cli as a user or script would, and collects what it printed.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace velx::testing {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Every run gets a velx.ini of its own in a fresh folder, unless the test names one: the
// file beside the built program is never read.
// `stdoutPath`, when given, receives standard output instead of the test (e.g. /dev/full).
// One argument's bytes as printf's %b gives them back: printable ASCII as it is, any other
// byte as an octal escape.
inline QString printfEscaped(const QByteArray& bytes)
{
    QString escaped;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\')
            escaped += QLatin1Char(c);
        else
            escaped += QStringLiteral("\\0%1").arg(uint(byte), 3, 8, QLatin1Char('0'));
    }
    return escaped;
}

// `bytesEscaped`: the arguments are printfEscaped() bytes, which reach the program as they are
// (QProcess would encode a text as UTF-8); see runCliBytes.
inline CliRun runCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                     const QByteArray& input = {}, const QString& stdoutPath = {}, bool bytesEscaped = false)
{
    QTemporaryDir iniFolder;
    QStringList arguments = args;
    const bool ownIni = std::any_of(args.begin(), args.end(), [](const QString& a) {
        return a == QLatin1String("--ini") || a.startsWith(QLatin1String("--ini="));
    });
    if (!ownIni) {
        const QString ini = iniFolder.filePath(QStringLiteral("velx.ini"));
        arguments.prepend(QStringLiteral("--ini=") + (bytesEscaped ? printfEscaped(QFile::encodeName(ini)) : ini));
    }
    QProcess process;
    // A program that reads without bound (a device that never ends) must fail, not take the
    // machine's memory: a cap on the address space, or under AddressSanitizer (which needs
    // a huge one) a cap on any one allocation.
    QProcessEnvironment capped = env;
    // The per-user data folder (backups before a write) is the run's own, unless the test
    // chose one: a test never writes into the home folder.
    if (env.value(QStringLiteral("XDG_DATA_HOME")) == QProcessEnvironment::systemEnvironment().value(QStringLiteral("XDG_DATA_HOME")))
        capped.insert(QStringLiteral("XDG_DATA_HOME"), iniFolder.filePath(QStringLiteral("data")));
#if defined(__SANITIZE_ADDRESS__)
    capped.insert(QStringLiteral("ASAN_OPTIONS"),
                  env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":max_allocation_size_mb=1024"));
#else
    process.setChildProcessModifier([] {
        const rlimit cap{4ull << 30, 4ull << 30};
        ::setrlimit(RLIMIT_AS, &cap);
    });
#endif
    process.setProcessEnvironment(capped);
    if (!stdoutPath.isEmpty())
        process.setStandardOutputFile(stdoutPath);
    if (bytesEscaped) {
        // Each argument through printf %b (an "x" after it keeps a trailing line break).
        const QString script = QStringLiteral(
            "program=$1; shift; for a do b=$(printf '%bx' \"$a\"); set -- \"$@\" \"${b%x}\"; shift; done; "
            "exec \"$program\" \"$@\"");
        process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh"),
                                                             QStringLiteral(VELX_CLI_PATH)} + arguments);
    } else {
        process.start(QStringLiteral(VELX_CLI_PATH), arguments);
    }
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

// velx-cli with arguments given byte for byte, as a shell passes them on from a terminal.
inline CliRun runCliBytes(const QList<QByteArray>& args,
                          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                          const QByteArray& input = {})
{
    QStringList escaped;
    for (const QByteArray& arg : args)
        escaped << printfEscaped(arg);
    return runCli(escaped, env, input, {}, true);
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A temporary folder for one test's files and the simulated unit's memory file in it.
struct CliWorkspace {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    QString sim(const QString& extra = {}) const
    {
        return QStringLiteral("--simulator=state=") + path("unit.bin") + (extra.isEmpty() ? QString() : "," + extra);
    }
};

} // namespace velx::testing
