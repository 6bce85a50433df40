// Start-up cost of velx against a minimal Qt Widgets program: each is started several times
// in turn (velx as `velx --simulator --screenshot FILE`, which builds every page, both settings
// tabs included, polls the simulated unit once, paints and ends), and the median wall time
// and CPU time and the median peak memory (maximum resident set) of each are printed with
// their ratios. CPU time is the steadier figure on a machine that other work shares.
//
//   bench_startup [RUNS]     (default 7; QT_QPA_PLATFORM=offscreen unless set)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // user + system: less disturbed by other work on the machine
    long peakKilobytes = 0;
    bool ok = false;
};

Run runOnce(const std::vector<std::string>& command)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakKilobytes = usage.ru_maxrss;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
                     + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder[] = "/tmp/velx-startup-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string dir = folder;
    const std::vector<std::string> velx{VELX_PATH, "--simulator", "--language", "1", "--ini", dir + "/velx.ini",
                                        "--screenshot", dir + "/shot.png"};
    const std::vector<std::string> minimal{MINIMAL_PATH};

    std::vector<double> velxSeconds, minimalSeconds, velxCpu, minimalCpu;
    std::vector<long> velxPeak, minimalPeak;
    runOnce(velx); // warm the file cache for both
    runOnce(minimal);
    for (int i = 0; i < runs; ++i) {
        const Run a = runOnce(velx);
        const Run b = runOnce(minimal);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "a run failed (velx %s, minimal %s)\n", a.ok ? "ok" : "failed", b.ok ? "ok" : "failed");
            return 1;
        }
        velxSeconds.push_back(a.seconds);
        velxCpu.push_back(a.cpuSeconds);
        minimalCpu.push_back(b.cpuSeconds);
        minimalSeconds.push_back(b.seconds);
        velxPeak.push_back(a.peakKilobytes);
        minimalPeak.push_back(b.peakKilobytes);
    }
    const double vs = median(velxSeconds), ms = median(minimalSeconds);
    const double vc = median(velxCpu), mc = median(minimalCpu);
    const long vp = median(velxPeak), mp = median(minimalPeak);
    std::printf("runs: %d each, medians        wall        cpu        peak\n", runs);
    std::printf("velx --simulator --screenshot: %7.1f ms %7.1f ms %7ld KiB\n", vs * 1000, vc * 1000, vp);
    std::printf("minimal Qt Widgets window:     %7.1f ms %7.1f ms %7ld KiB\n", ms * 1000, mc * 1000, mp);
    std::printf("ratio velx / minimal:          %7.2f    %7.2f    %7.2f\n", vs / ms, vc / mc, double(vp) / double(mp));
    std::remove((dir + "/shot.png").c_str());
    std::remove((dir + "/velx.ini").c_str());
    rmdir(folder);
    return 0;
}
