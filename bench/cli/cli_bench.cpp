// velx-cli against a minimal Qt Core program that writes a file (bench_minimal_core), each
// started in turn: wall time, CPU time and peak memory (maximum resident set), min / median,
// and the ratios of the medians. The commands timed:
//   velx-cli --simulator read-settings OUT.vel   (the instant simulated unit)
//   velx-cli new OUT.vel
//
//   bench_cli [RUNS]     (default 15; $BENCH_VELX_CLI names another velx-cli to measure)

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

// The program measured: the one built with the bench, or another build of it named in
// $BENCH_VELX_CLI (to compare two builds with the same bench).
std::string programPath()
{
    const char* given = std::getenv("BENCH_VELX_CLI");
    return given && *given ? given : VELX_CLI_PATH;
}

struct Run {
    double ms = 0;
    double cpuMs = 0;
    long peakKilobytes = 0;
    bool ok = false;
};

Run runToEnd(const std::vector<std::string>& command)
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
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
                + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
    run.peakKilobytes = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    std::vector<double> ms, cpuMs;
    std::vector<long> peak;
    void add(const Run& run)
    {
        ms.push_back(run.ms);
        cpuMs.push_back(run.cpuMs);
        peak.push_back(run.peakKilobytes);
    }
    void print(const char* name) const
    {
        std::printf("%-40s %6.1f / %6.1f ms   %6.1f / %6.1f ms   %7ld KiB\n", name,
                    *std::min_element(ms.begin(), ms.end()), median(ms), *std::min_element(cpuMs.begin(), cpuMs.end()),
                    median(cpuMs), median(peak));
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    char folder[] = "/tmp/velx-cli-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string dir = folder;
    const std::string ini = dir + "/velx.ini";
    const std::string out = dir + "/out.vel";
    const std::vector<std::vector<std::string>> commands{
        {programPath(), "--ini", ini, "--simulator", "read-settings", out},
        {programPath(), "--ini", ini, "new", out},
    };
    const std::vector<const char*> names{"velx-cli --simulator read-settings", "velx-cli new"};
    const std::vector<std::string> minimal{MINIMAL_CORE_PATH, out};

    std::vector<Figures> cli(commands.size());
    Figures yardstick;
    for (int i = -1; i < runs; ++i) { // the first round warms the file cache
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const Run a = runToEnd(commands[c]);
            const Run b = runToEnd(minimal);
            if (!a.ok || !b.ok) {
                std::fprintf(stderr, "a run failed (%s %s, minimal %s)\n", names[c], a.ok ? "ok" : "failed",
                             b.ok ? "ok" : "failed");
                return 1;
            }
            if (i >= 0) {
                cli[c].add(a);
                yardstick.add(b);
            }
        }
    }
    std::remove(out.c_str());
    std::remove(ini.c_str());
    rmdir(folder);
    std::printf("%d runs each, in turn, min / median        %15s   %15s   %9s\n", runs, "wall", "cpu", "peak");
    for (std::size_t c = 0; c < commands.size(); ++c)
        cli[c].print(names[c]);
    yardstick.print("minimal Qt Core program writing a file");
    for (std::size_t c = 0; c < commands.size(); ++c)
        std::printf("ratio %-34s %15.2f   %15.2f   %9.2f   (goal <= 1.4)\n", names[c],
                    median(cli[c].ms) / median(yardstick.ms), median(cli[c].cpuMs) / median(yardstick.cpuMs),
                    double(median(cli[c].peak)) / double(median(yardstick.peak)));
    return 0;
}
