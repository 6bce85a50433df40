// The idle window as a user leaves it: velx started as ./run starts it (the simulated unit on
// the cable, with its memory file), shown on an X server of the bench's own (Xvfb; offscreen
// when there is none), the presence poll running, nothing else. After a start-up of 5 s
// (splash included), for SECONDS seconds, it prints:
//   - the CPU time velx used, as a share of one core;
//   - wake-ups per second: the times its threads went to sleep and were woken (voluntary
//     context switches), summed over its threads; the times other work took the CPU from them
//     (involuntary switches) are printed beside;
//   - what happened in the memory file's folder (inotify): files opened, written, made and
//     removed; an idle window has nothing to write there.
// Then, when the libusb stand-in of the tests is built (libftdi1 and the tests), the same window
// on the libftdi path with the stand-in in front of libusb: the same figures, and the bus
// requests per second the presence poll makes, by kind, from the stand-in's request log.
//
//   bench_idle [SECONDS]     (default 30; $BENCH_VELX names another velx to measure)

#include "own_x_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The program measured: the one built with the bench, or another build of it named in
// $BENCH_VELX (to compare two builds with the same bench).
std::string programPath()
{
    const char* given = std::getenv("BENCH_VELX");
    return given && *given ? given : VELX_PATH;
}

// One thread's scheduler figures.
struct OneThread {
    double cpuSeconds = 0; // scheduler's nanosecond count
    long wakeUps = 0;      // voluntary context switches: each sleep ends in a wake-up
    long preempted = 0;    // involuntary ones: taken off the CPU by other work, no wake-up of its own
};

// The threads alive at one moment, by thread id.
struct ThreadFigures {
    std::map<std::string, OneThread> threads;
};

ThreadFigures threadFigures(pid_t pid)
{
    ThreadFigures figures;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return figures;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        OneThread thread;
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream schedstat(task + "/schedstat");
        double ns = 0;
        if (schedstat >> ns)
            thread.cpuSeconds = ns / 1e9;
        std::ifstream status(task + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                thread.wakeUps = std::atol(line.substr(line.find(':') + 1).c_str());
            else if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                thread.preempted = std::atol(line.substr(line.find(':') + 1).c_str());
        }
        figures.threads[entry->d_name] = thread;
    }
    closedir(dir);
    return figures;
}

// What the threads did between two moments: a thread that started meanwhile counts from zero;
// one that ended meanwhile cannot be read any more and is counted apart (its share is missing
// from these sums, while the process's CPU figure still holds it).
struct ThreadChange {
    OneThread done;
    int alive = 0; // at the end
    int ended = 0;
};

ThreadChange threadChange(const ThreadFigures& before, const ThreadFigures& after)
{
    ThreadChange change;
    for (const auto& [id, now] : after.threads) {
        const auto then = before.threads.find(id);
        const OneThread start = then == before.threads.end() ? OneThread{} : then->second;
        change.done.cpuSeconds += now.cpuSeconds - start.cpuSeconds;
        change.done.wakeUps += now.wakeUps - start.wakeUps;
        change.done.preempted += now.preempted - start.preempted;
        ++change.alive;
    }
    for (const auto& entry : before.threads)
        change.ended += after.threads.count(entry.first) ? 0 : 1;
    return change;
}

// utime + stime of the whole process (threads that ended included), in seconds.
double processCpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 0; fields >> field; ++i) {
        if (i == 11)
            utime = std::atof(field.c_str());
        if (i == 12) {
            stime = std::atof(field.c_str());
            return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
        }
    }
    return -1;
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return in.good() && out.good();
}

struct FolderEvents {
    long opened = 0, written = 0, made = 0, removed = 0;
};

// Counts what the watch has seen since it was last read.
void readFolderEvents(int watch, FolderEvents& events)
{
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = read(watch, buffer, sizeof buffer);
        if (n <= 0)
            return;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_OPEN)
                ++events.opened;
            if (event->mask & (IN_MODIFY | IN_CLOSE_WRITE))
                ++events.written;
            if (event->mask & (IN_CREATE | IN_MOVED_TO))
                ++events.made;
            if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                ++events.removed;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

struct IdleRun {
    bool ok = false;
    double elapsed = 0;
    double cpuBefore = 0, cpuAfter = 0;
    ThreadFigures before, after;
    FolderEvents events;
    std::vector<std::string> busLines; // the stand-in's request log over the measured window
};

std::vector<std::string> linesFrom(const std::string& path, std::size_t skip)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    for (std::size_t i = 0; std::getline(in, line); ++i)
        if (i >= skip && !line.empty())
            lines.push_back(line);
    return lines;
}

// velx started with `arguments` and `environment`, left alone for a start-up of 5 s, then
// measured for `seconds`; `busLog`, when given, is the file the libusb stand-in writes its
// requests to.
IdleRun runIdle(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                const std::string& watched, int seconds, const std::string& busLog = {})
{
    IdleRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> args;
        for (const std::string& part : command)
            args.push_back(const_cast<char*>(part.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }

    std::this_thread::sleep_for(std::chrono::seconds(5));
    const int watch = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(watch, watched.c_str(),
                      IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    const std::size_t busBefore = busLog.empty() ? 0 : linesFrom(busLog, 0).size();
    run.cpuBefore = processCpuSeconds(pid);
    run.before = threadFigures(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    run.cpuAfter = processCpuSeconds(pid);
    run.after = threadFigures(pid);
    run.elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!busLog.empty())
        run.busLines = linesFrom(busLog, busBefore);
    readFolderEvents(watch, run.events);
    close(watch);
    const bool running = waitpid(pid, nullptr, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    run.ok = running && run.cpuBefore >= 0 && run.cpuAfter >= 0;
    return run;
}

void printRun(const IdleRun& run)
{
    const ThreadChange change = threadChange(run.before, run.after);
    std::printf("idle cpu share %.3f %% of one core (threads alive: %.3f %%; goal <= 0.25 %%)\n",
                100.0 * (run.cpuAfter - run.cpuBefore) / run.elapsed, 100.0 * change.done.cpuSeconds / run.elapsed);
    std::printf("idle wake-ups %.1f per second (%d threads", change.done.wakeUps / run.elapsed, change.alive);
    if (change.ended > 0)
        std::printf(", and %d that ended meanwhile, not counted", change.ended);
    std::printf("; also preempted %.1f times per second)\n", change.done.preempted / run.elapsed);
    std::printf("idle memory folder: %.1f opens, %.1f writes, %.1f files made, %.1f removed per second\n",
                run.events.opened / run.elapsed, run.events.written / run.elapsed, run.events.made / run.elapsed,
                run.events.removed / run.elapsed);
}

// A fresh folder with a copy of the demo unit's memory file; empty on failure.
std::string folderWithMemory()
{
    char folder[] = "/tmp/velx-idle-XXXXXX";
    if (!mkdtemp(folder))
        return {};
    const std::string dir = folder;
    if (!copyFile(DEMO_STATE_PATH, dir + "/demo-building.state")) {
        std::fprintf(stderr, "can not copy %s\n", DEMO_STATE_PATH);
        rmdir(folder);
        return {};
    }
    return dir;
}

void removeFolder(const std::string& dir)
{
    for (const char* name : {"/demo-building.state", "/demo-building.state.lock", "/velx.ini", "/bus.log"})
        std::remove((dir + name).c_str());
    rmdir(dir.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::string dir = folderWithMemory();
    if (dir.empty())
        return 1;

    velx::bench::OwnXServer server;
    std::vector<std::string> environment;
    std::string shownOn;
    if (server.start()) {
        environment = {"DISPLAY=" + server.display(), "QT_QPA_PLATFORM=xcb"};
        shownOn = "shown on Xvfb " + server.display();
    } else {
        environment = {"QT_QPA_PLATFORM=offscreen"};
        shownOn = "offscreen (Xvfb could not be started: Debian package xvfb)";
    }

    const IdleRun run = runIdle({programPath(), "--simulator=state=" + dir + "/demo-building.state", "--language", "1",
                                 "--ini", dir + "/velx.ini"},
                                environment, dir, seconds);
    removeFolder(dir);
    if (!run.ok) {
        server.stop();
        std::fprintf(stderr, "velx ended early or its CPU time could not be read\n");
        return 1;
    }
    std::printf("idle velx, simulated unit with its memory file, %s, %.1f s:\n", shownOn.c_str(), run.elapsed);
    printRun(run);

#ifdef VELX_FAKE_USB_DIR
    // The same window on the libftdi path: the libusb stand-in (the cable's chip with the
    // simulated unit behind it) in front of the real libusb, and what the presence poll asks of
    // the bus, from the stand-in's log of requests. The log is kept outside the watched folder.
    const std::string usbDir = folderWithMemory();
    const std::string logDir = folderWithMemory();
    if (usbDir.empty() || logDir.empty())
        return 1;
    const std::string busLog = logDir + "/bus.log";
    std::vector<std::string> usbEnvironment = environment;
    usbEnvironment.push_back(std::string("LD_LIBRARY_PATH=") + VELX_FAKE_USB_DIR);
    usbEnvironment.push_back("VELX_USB_STANDIN=state=" + usbDir + "/demo-building.state");
    usbEnvironment.push_back("VELX_USB_STANDIN_LOG=" + busLog);
    const IdleRun usb = runIdle({programPath(), "--driver=libftdi", "--language", "1", "--ini", usbDir + "/velx.ini"},
                                usbEnvironment, usbDir, seconds, busLog);
    const std::vector<std::string> startLines = linesFrom(busLog, 0);
    removeFolder(usbDir);
    removeFolder(logDir);
    server.stop();
    if (!usb.ok) {
        std::fprintf(stderr, "velx on the libftdi path ended early or its CPU time could not be read\n");
        return 1;
    }
    if (startLines.empty()) {
        std::fprintf(stderr, "the libusb stand-in in %s logged nothing (not loaded, or another velx holds the cable)\n", VELX_FAKE_USB_DIR);
        return 1;
    }
    // By kind of request: the log line's first word, and for control requests the second.
    std::map<std::string, int> kinds;
    for (const std::string& line : usb.busLines) {
        std::istringstream words(line);
        std::string kind, detail;
        words >> kind >> detail;
        kinds[kind == "control" ? kind + " " + detail : kind]++;
    }
    std::string byKind;
    for (const auto& [kind, count] : kinds)
        byKind += (byKind.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    std::printf("idle velx on the libftdi path (libusb stand-in with the cable's chip), %s, %.1f s:\n", shownOn.c_str(),
                usb.elapsed);
    printRun(usb);
    std::printf("idle bus requests/s %.1f (%zu in %.1f s: %s)\n", usb.busLines.size() / usb.elapsed, usb.busLines.size(),
                usb.elapsed, byKind.empty() ? "none" : byKind.c_str());
#else
    server.stop();
    std::printf("idle bus requests/s: not measured (built without libftdi1 or without the tests' libusb stand-in)\n");
#endif
    return 0;
}
