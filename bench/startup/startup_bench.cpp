// Start-up cost of velx against a minimal Qt Widgets window (a menu bar and a 27 x 11 table),
// each started in turn, medians (and minima) of the runs printed with their ratios.
//
// First figure, as a user meets it: on a real X server (an Xvfb of the bench's own, without a
// window manager), velx started as ./run starts it (the simulated unit with its memory file)
// and the minimal window started to stay. Both are watched from outside through X events: the
// time from starting the program until its main window (the first window at least 600 x 400
// pixels) is mapped, and until its contents are first drawn (the first Damage event on it).
// Nothing is injected into either program; each is ended once its window has been drawn.
//
// Second figure: the screenshot run under the offscreen platform. velx --screenshot builds
// every page, polls the simulated unit once, takes the window's picture, packs it as a PNG and
// ends; the minimal window does the same picture work (bench_minimal_window --screenshot).
// Wall time, CPU time and peak memory (maximum resident set) of each.
//
//   bench_startup [RUNS]     (default 9; $BENCH_VELX names another velx to measure)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef VELX_BENCH_X11
#include "own_x_server.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#endif

namespace {

// The program measured: the one built with the bench, or another build of it named in
// $BENCH_VELX (to compare two builds with the same bench).
std::string programPath()
{
    const char* given = std::getenv("BENCH_VELX");
    return given && *given ? given : VELX_PATH;
}

using Clock = std::chrono::steady_clock;

[[maybe_unused]] double msSince(Clock::time_point start, Clock::time_point at)
{
    return std::chrono::duration<double, std::milli>(at - start).count();
}

pid_t spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The programs' own notes (Qt's warnings) would only break up the figures.
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename T>
T minimum(const std::vector<T>& values)
{
    return *std::min_element(values.begin(), values.end());
}

[[maybe_unused]] bool copyFile(const std::string& from, const std::string& to)
{
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in)
        return false;
    FILE* out = std::fopen(to.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char buffer[4096];
    size_t n = 0;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        ok = ok && std::fwrite(buffer, 1, n, out) == n;
    std::fclose(in);
    return std::fclose(out) == 0 && ok;
}

// ---------------------------------------------------------------------------------------
// On an X server

#ifdef VELX_BENCH_X11

struct ShownTimes {
    double mapped = 0;
    double drawn = 0;
    bool ok = false;
};

// Windows of a program that has ended, and their Damage objects, are gone: errors about
// them are expected.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

class WindowWatcher {
public:
    bool connect(const std::string& display)
    {
        XSetErrorHandler(ignoreXError);
        x_ = XOpenDisplay(display.c_str());
        if (!x_)
            return false;
        int error = 0;
        if (!XDamageQueryExtension(x_, &damageEvent_, &error)) {
            XCloseDisplay(x_);
            x_ = nullptr;
            return false;
        }
        XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
        XSync(x_, False);
        return true;
    }
    ~WindowWatcher()
    {
        if (x_)
            XCloseDisplay(x_);
    }

    // Starts the program and follows its windows until its main window has been drawn (or
    // 20 s have passed), then ends it.
    ShownTimes timeShowing(const std::vector<std::string>& command, const std::vector<std::string>& environment)
    {
        struct Watched {
            Damage damage = 0;
            bool main = false;
            double mapped = -1;
            double drawn = -1;
        };
        std::map<Window, Watched> windows;
        ShownTimes result;
        const auto start = Clock::now();
        const pid_t pid = spawn(command, environment);
        const int fd = ConnectionNumber(x_);
        while (msSince(start, Clock::now()) < 20000) {
            if (!XPending(x_)) {
                pollfd waitFor{fd, POLLIN, 0};
                poll(&waitFor, 1, 100);
                if (!XPending(x_)) {
                    if (waitpid(pid, nullptr, WNOHANG) == pid)
                        return result; // ended before its window was drawn
                    continue;
                }
            }
            XEvent event;
            XNextEvent(x_, &event);
            const double at = msSince(start, Clock::now());
            if (event.type == CreateNotify) {
                const XCreateWindowEvent& created = event.xcreatewindow;
                Watched& watched = windows[created.window];
                watched.main = created.width >= 600 && created.height >= 400;
                // Its own map and size changes, and every drawing into it.
                XSelectInput(x_, created.window, StructureNotifyMask);
                watched.damage = XDamageCreate(x_, created.window, XDamageReportNonEmpty);
                XFlush(x_);
            } else if (event.type == ConfigureNotify) {
                const XConfigureEvent& configured = event.xconfigure;
                auto found = windows.find(configured.window);
                if (found != windows.end())
                    found->second.main = configured.width >= 600 && configured.height >= 400;
            } else if (event.type == MapNotify) {
                auto found = windows.find(event.xmap.window);
                if (found != windows.end() && found->second.mapped < 0)
                    found->second.mapped = at;
            } else if (event.type == damageEvent_ + XDamageNotify) {
                const auto& damaged = reinterpret_cast<const XDamageNotifyEvent&>(event);
                auto found = windows.find(damaged.drawable);
                if (found != windows.end()) {
                    XDamageSubtract(x_, damaged.damage, None, None);
                    Watched& watched = found->second;
                    if (watched.drawn < 0 && watched.mapped >= 0)
                        watched.drawn = at;
                    if (watched.main && watched.drawn >= 0) {
                        result = {watched.mapped, watched.drawn, true};
                        break;
                    }
                }
            }
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (auto& [window, watched] : windows)
            if (watched.damage)
                XDamageDestroy(x_, watched.damage);
        // Events of the ended program's windows are of no more use.
        XSync(x_, True);
        return result;
    }

private:
    Display* x_ = nullptr;
    int damageEvent_ = 0;
};

void printLine(const char* name, const std::vector<double>& mapped, const std::vector<double>& drawn)
{
    std::printf("%-34s %7.1f / %7.1f ms   %7.1f / %7.1f ms\n", name, minimum(mapped), median(mapped), minimum(drawn),
                median(drawn));
}

bool shownFigure(int runs, const std::string& dir)
{
    velx::bench::OwnXServer server;
    if (!server.start()) {
        std::printf("shown window figure skipped: Xvfb could not be started (Debian package xvfb)\n");
        return true;
    }
    auto watcher = std::make_unique<WindowWatcher>();
    if (!watcher->connect(server.display())) {
        std::printf("shown window figure skipped: no connection to Xvfb on %s, or no Damage extension\n",
                    server.display().c_str());
        return true;
    }
    const std::string memory = dir + "/demo-building.state";
    const std::vector<std::string> environment{"DISPLAY=" + server.display(), "QT_QPA_PLATFORM=xcb"};
    const std::vector<std::string> velx{programPath(), "--simulator=state=" + memory, "--language", "1",
                                        "--ini", dir + "/velx.ini"};
    const std::vector<std::string> minimal{MINIMAL_PATH};

    std::vector<double> velxMapped, velxDrawn, minimalMapped, minimalDrawn;
    bool ok = true;
    for (int i = -1; i < runs && ok; ++i) { // the first round warms the file cache
        // Each run of velx starts from the demo building, as a first ./run does.
        std::remove((memory + ".lock").c_str());
        if (!copyFile(DEMO_STATE_PATH, memory)) {
            std::fprintf(stderr, "can not copy %s\n", DEMO_STATE_PATH);
            return false;
        }
        const ShownTimes a = watcher->timeShowing(velx, environment);
        const ShownTimes b = watcher->timeShowing(minimal, environment);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "a window was not drawn (velx %s, minimal %s)\n", a.ok ? "ok" : "not drawn",
                         b.ok ? "ok" : "not drawn");
            ok = false;
        } else if (i >= 0) {
            velxMapped.push_back(a.mapped);
            velxDrawn.push_back(a.drawn);
            minimalMapped.push_back(b.mapped);
            minimalDrawn.push_back(b.drawn);
        }
    }
    watcher.reset(); // before its server ends
    server.stop();
    std::remove((memory + ".lock").c_str());
    std::remove(memory.c_str());
    std::remove((dir + "/velx.ini").c_str());
    if (!ok)
        return false;
    std::printf("shown under Xvfb, %d runs each in turn   mapped (min / median)    first drawn (min / median)\n",
                runs);
    printLine("velx (as ./run starts it):", velxMapped, velxDrawn);
    printLine("minimal Qt window:", minimalMapped, minimalDrawn);
    std::printf("ratio velx / minimal, medians:     %7.2f                 %7.2f   (goal first drawn <= 1.4)\n",
                median(velxMapped) / median(minimalMapped), median(velxDrawn) / median(minimalDrawn));
    return true;
}

#else

bool shownFigure(int, const std::string&)
{
    std::printf("shown window figure skipped: built without Xlib and the Damage extension (Debian packages "
                "libx11-dev, libxdamage-dev)\n");
    return true;
}

#endif

// ---------------------------------------------------------------------------------------
// The screenshot run

struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // user + system: less disturbed by other work on the machine
    long peakKilobytes = 0;
    bool ok = false;
};

Run runToEnd(const std::vector<std::string>& command, const std::vector<std::string>& environment)
{
    const auto start = Clock::now();
    const pid_t pid = spawn(command, environment);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                     + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

bool screenshotFigure(int runs, const std::string& dir)
{
    const std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen"};
    const std::vector<std::string> velx{programPath(), "--simulator", "--language", "1", "--ini", dir + "/velx.ini",
                                        "--screenshot", dir + "/shot.png"};
    const std::vector<std::string> minimal{MINIMAL_PATH, "--screenshot", dir + "/minimal.png"};

    std::vector<double> velxSeconds, minimalSeconds, velxCpu, minimalCpu;
    std::vector<long> velxPeak, minimalPeak;
    runToEnd(velx, environment); // warm the file cache for both
    runToEnd(minimal, environment);
    for (int i = 0; i < runs; ++i) {
        const Run a = runToEnd(velx, environment);
        const Run b = runToEnd(minimal, environment);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "a run failed (velx %s, minimal %s)\n", a.ok ? "ok" : "failed", b.ok ? "ok" : "failed");
            return false;
        }
        velxSeconds.push_back(a.seconds * 1000);
        velxCpu.push_back(a.cpuSeconds * 1000);
        minimalCpu.push_back(b.cpuSeconds * 1000);
        minimalSeconds.push_back(b.seconds * 1000);
        velxPeak.push_back(a.peakKilobytes);
        minimalPeak.push_back(b.peakKilobytes);
    }
    std::printf("screenshot run (offscreen), %d runs each in turn, min / median:\n", runs);
    std::printf("%-34s %15s   %15s   %9s\n", "", "wall", "cpu", "peak");
    std::printf("%-34s %6.1f / %6.1f ms   %6.1f / %6.1f ms   %7ld KiB\n", "velx --simulator --screenshot:",
                minimum(velxSeconds), median(velxSeconds), minimum(velxCpu), median(velxCpu), median(velxPeak));
    std::printf("%-34s %6.1f / %6.1f ms   %6.1f / %6.1f ms   %7ld KiB\n", "minimal window --screenshot:",
                minimum(minimalSeconds), median(minimalSeconds), minimum(minimalCpu), median(minimalCpu),
                median(minimalPeak));
    std::printf("ratio velx / minimal, medians:     %15.2f   %15.2f   %9.2f\n", median(velxSeconds) / median(minimalSeconds),
                median(velxCpu) / median(minimalCpu), double(median(velxPeak)) / double(median(minimalPeak)));
    std::remove((dir + "/shot.png").c_str());
    std::remove((dir + "/minimal.png").c_str());
    std::remove((dir + "/velx.ini").c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    char folder[] = "/tmp/velx-startup-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string dir = folder;
    const bool ok = shownFigure(runs, dir) && screenshotFigure(runs, dir);
    rmdir(folder);
    return ok ? 0 : 1;
}
