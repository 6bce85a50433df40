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

struct ThreadFigures {
    double cpuSeconds = 0; // scheduler's nanosecond counts of the threads alive now
    long wakeUps = 0;      // voluntary context switches of those threads: each sleep ends in a wake-up
    long preempted = 0;    // involuntary ones: taken off the CPU by other work, no wake-up of its own
    int threads = 0;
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
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream schedstat(task + "/schedstat");
        double ns = 0;
        if (schedstat >> ns)
            figures.cpuSeconds += ns / 1e9;
        std::ifstream status(task + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                figures.wakeUps += std::atol(line.substr(line.find(':') + 1).c_str());
            else if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                figures.preempted += std::atol(line.substr(line.find(':') + 1).c_str());
        }
        ++figures.threads;
    }
    closedir(dir);
    return figures;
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

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    char folder[] = "/tmp/velx-idle-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string dir = folder;
    const std::string memory = dir + "/demo-building.state";
    if (!copyFile(DEMO_STATE_PATH, memory)) {
        std::fprintf(stderr, "can not copy %s\n", DEMO_STATE_PATH);
        return 1;
    }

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

    const std::vector<std::string> command{programPath(), "--simulator=state=" + memory, "--language", "1", "--ini",
                                           dir + "/velx.ini"};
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
    inotify_add_watch(watch, dir.c_str(),
                      IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    const double cpuBefore = processCpuSeconds(pid);
    const ThreadFigures before = threadFigures(pid);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpuAfter = processCpuSeconds(pid);
    const ThreadFigures after = threadFigures(pid);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    FolderEvents events;
    readFolderEvents(watch, events);
    close(watch);
    const bool running = waitpid(pid, nullptr, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    server.stop();
    for (const char* name : {"/demo-building.state", "/demo-building.state.lock", "/velx.ini"})
        std::remove((dir + name).c_str());
    rmdir(folder);
    if (cpuBefore < 0 || cpuAfter < 0 || !running) {
        std::fprintf(stderr, "velx ended early or its CPU time could not be read\n");
        return 1;
    }

    std::printf("idle velx, simulated unit with its memory file, %s, %.1f s:\n", shownOn.c_str(), elapsed);
    std::printf("idle cpu share %.3f %% of one core (threads alive: %.3f %%; goal <= 0.25 %%)\n",
                100.0 * (cpuAfter - cpuBefore) / elapsed, 100.0 * (after.cpuSeconds - before.cpuSeconds) / elapsed);
    std::printf("idle wake-ups %.1f per second (%d threads; also preempted %.1f times per second)\n",
                (after.wakeUps - before.wakeUps) / elapsed, after.threads, (after.preempted - before.preempted) / elapsed);
    std::printf("idle memory folder: %.1f opens, %.1f writes, %.1f files made, %.1f removed per second\n",
                events.opened / elapsed, events.written / elapsed, events.made / elapsed, events.removed / elapsed);
    return 0;
}
