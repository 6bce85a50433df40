// The idle program: velx with the simulated unit on the cable, the window open and the presence
// poll running, nothing else. Prints the CPU time velx used as a share of the wall time.
//
//   bench_idle [SECONDS]     (default 30; a 5 s start-up, splash included, is not counted)

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

// utime + stime of a process in seconds, from /proc/PID/stat: every thread's time, also of
// threads that have ended, in clock ticks (10 ms).
double cpuSecondsFromStat(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble(); // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The scheduler's nanosecond counts of the threads alive now (/proc/PID/task/*/schedstat).
double cpuSecondsOfLiveThreads(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double total = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir dir;
    QProcess velx;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    velx.setProcessEnvironment(env);
    velx.start(QStringLiteral(VELX_PATH), {QStringLiteral("--simulator"), QStringLiteral("--language"), QStringLiteral("1"),
                                          QStringLiteral("--ini"), dir.filePath(QStringLiteral("velx.ini"))});
    if (!velx.waitForStarted()) {
        std::fprintf(stderr, "velx did not start: %s\n", qPrintable(velx.errorString()));
        return 1;
    }
    QThread::sleep(5);
    const double before = cpuSecondsFromStat(velx.processId());
    const double liveBefore = cpuSecondsOfLiveThreads(velx.processId());
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(static_cast<unsigned long>(seconds));
    const double after = cpuSecondsFromStat(velx.processId());
    const double liveAfter = cpuSecondsOfLiveThreads(velx.processId());
    const double elapsed = wall.elapsed() / 1000.0;
    const bool running = velx.state() == QProcess::Running;
    velx.kill();
    velx.waitForFinished();
    if (before < 0 || after < 0 || !running) {
        std::fprintf(stderr, "velx ended early or its CPU time could not be read\n");
        return 1;
    }
    const double share = 100.0 * (after - before) / elapsed;
    std::printf("idle velx: %.2f s CPU in %.1f s wall (threads alive at the end: %.3f s)\n", after - before, elapsed,
                liveAfter - liveBefore);
    std::printf("idle cpu share %.2f %% of one core (goal <= 0.3 %%)\n", share);
    return 0;
}
