// Start-up of the real program natively on Wayland against the same start
// on X, side by side under one headless sway: natively with only
// WAYLAND_DISPLAY set, on X with only DISPLAY set, naming sway's XWayland.
// Both go through the program's own choice of display, as shipped.
//
// In rounds, the two starts in turns first, it spawns the program, reads
// sway's window tree over its IPC socket about every 5 ms until the three
// windows are there with their exact captions (as xdg_shell or xwayland
// windows), then waits until the program is idle: the first 200 ms in
// which it uses less than 3 ms of CPU time (a caret's blink costs less).
// The start's CPU time is the process's (all threads) when that quiet
// stretch began; its VmRSS is read at the end of it. The figures are the
// medians over the rounds of each round's ratio (CPU) and difference
// (memory), the range beside them: a slower stretch of the machine falls
// on both starts of a round alike.
//
// Usage: bench_wayland_startup --tavrelo PATH [--runs N] [--warmup N] [--user NAME]
// As root, sway and the program run as --user (default nobody): sway
// refuses to run as root. The last lines ("RESULT\t...") are the summary
// bench/run_all.sh collects.

#include "bench/wayland_startup/sway.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr double kCpuGoal = 1.1;       // CPU time to idle, native Wayland / X
constexpr double kMemoryGoalMiB = 5.0; // VmRSS, native Wayland − X
constexpr auto kMapTimeout = 20s;
constexpr auto kIdleTimeout = 10s;
constexpr auto kIdleWindow = 200ms;
constexpr double kIdleCpuMs = 3;
constexpr auto kPollInterval = 5ms;

struct Options
{
    std::string tavrelo;
    std::string user = "nobody";
    int runs = 11;
    int warmup = 1;
};

bool parse(int argc, char* argv[], Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--tavrelo" && value)
            o.tavrelo = argv[++i];
        else if (a == "--user" && value)
            o.user = argv[++i];
        else if (a == "--runs" && value)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup" && value)
            o.warmup = std::max(0, std::atoi(argv[++i]));
        else
            return false;
    }
    return !o.tavrelo.empty() && access(o.tavrelo.c_str(), X_OK) == 0;
}

enum Side { kX11, kWayland, kSides };
constexpr const char* kSideNames[kSides] = {"X (XWayland)", "native Wayland"};
constexpr const char* kShells[kSides] = {"xwayland", "xdg_shell"};
const std::string kCaptions[] = {"Tavrelo", "直交形式", "極形式"};

struct Start
{
    double mappedMs = 0; // process start to the three windows in sway's tree
    double cpuMs = 0;    // CPU time when idle
    double rssMiB = 0;
    bool graphicsStack = false; // EGL's driver, the software rasteriser or LLVM mapped
};

int occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

int windowsIn(const std::string& tree)
{
    int found = 0;
    for (const std::string& caption : kCaptions)
        found += occurrences(tree, "\"name\": \"" + caption + "\"");
    return found;
}

bool allShown(const std::string& tree, Side side)
{
    return windowsIn(tree) == 3 && occurrences(tree, std::string("\"shell\": \"") + kShells[side] + "\"") == 3;
}

bool graphicsStackMapped(pid_t pid)
{
    const std::string maps = fileText("/proc/" + std::to_string(pid) + "/maps");
    for (const char* library : {"libEGL_mesa", "_dri.so", "libLLVM"})
        if (maps.find(library) != std::string::npos)
            return true;
    return false;
}

void awaitClearScreen(Sway& sway)
{
    const auto until = Clock::now() + 5s;
    while (windowsIn(sway.tree()) > 0) {
        if (Clock::now() > until)
            die("windows of an earlier start are still on the screen");
        std::this_thread::sleep_for(kPollInterval);
    }
}

void awaitWindows(Sway& sway, Side side, Child& app, const std::string& log)
{
    const auto until = Clock::now() + kMapTimeout;
    while (!allShown(sway.tree(), side)) {
        if (waitpid(app.pid(), nullptr, WNOHANG) == app.pid()) {
            app.forget();
            die(std::string(kSideNames[side]) + ": the program ended before its windows were shown\n" + fileText(log));
        }
        if (Clock::now() > until)
            die(std::string(kSideNames[side]) + ": the three windows were not shown within 20 s\n" + fileText(log));
        std::this_thread::sleep_for(kPollInterval);
    }
}

Start runOnce(Sway& sway, Side side, const std::string& program, const std::string& log)
{
    awaitClearScreen(sway);
    Environment env = sway.sessionEnvironment();
    env.set(side == kX11 ? "DISPLAY" : "WAYLAND_DISPLAY", side == kX11 ? sway.x11Name() : sway.waylandName());
    Start start;
    const auto started = Clock::now();
    Child app(spawn(sway.asUser({program}), env, log));
    awaitWindows(sway, side, app, log);
    start.mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    const std::optional<double> cpu = cpuWhenIdle(app.pid(), {kIdleWindow, kIdleCpuMs, kIdleTimeout});
    if (!cpu)
        die(std::string(kSideNames[side]) + ": the program was never idle\n" + fileText(log));
    start.cpuMs = *cpu;
    start.rssMiB = statusMiB(app.pid(), "VmRSS").value_or(0);
    start.graphicsStack = graphicsStackMapped(app.pid());
    app.end();
    return start;
}

// The middle value; of an even count, the mean of the two middle ones.
double middle(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

// "median (least–most)" in `format`.
std::string withRange(const std::vector<double>& values, const char* format)
{
    if (values.empty())
        return "-";
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    char text[128];
    const std::string pattern = std::string(format) + " (" + format + "–" + format + ")";
    std::snprintf(text, sizeof text, pattern.c_str(), middle(values), *least, *most);
    return text;
}

struct Rounds
{
    std::vector<Start> starts[kSides];
};

std::vector<double> figure(const std::vector<Start>& starts, double Start::*field)
{
    std::vector<double> values;
    for (const Start& s : starts)
        values.push_back(s.*field);
    return values;
}

void report(const Options& o, const Sway& sway, const Rounds& rounds)
{
    std::printf("Wayland start-up: one headless sway 1280x1024, native Wayland (%s) against X on its XWayland (%s), "
                "%d rounds after %d warm-up, in turns first\n",
                sway.waylandName().c_str(), sway.x11Name().c_str(), o.runs, o.warmup);
    for (const Side side : {kX11, kWayland}) {
        const std::vector<Start>& s = rounds.starts[side];
        const auto stacks = std::count_if(s.begin(), s.end(), [](const Start& x) { return x.graphicsStack; });
        std::printf("  %-15s windows shown %s ms, CPU to idle %s ms, VmRSS %s MiB; graphics stack in %ld of %zu\n",
                    kSideNames[side], withRange(figure(s, &Start::mappedMs), "%.0f").c_str(),
                    withRange(figure(s, &Start::cpuMs), "%.1f").c_str(),
                    withRange(figure(s, &Start::rssMiB), "%.1f").c_str(), long(stacks), s.size());
    }
    std::vector<double> cpuRatios, rssDifferences;
    for (std::size_t i = 0; i < rounds.starts[kX11].size(); ++i) {
        const Start& x = rounds.starts[kX11][i];
        const Start& w = rounds.starts[kWayland][i];
        if (x.cpuMs > 0)
            cpuRatios.push_back(w.cpuMs / x.cpuMs);
        rssDifferences.push_back(w.rssMiB - x.rssMiB);
    }
    const double cpu = middle(cpuRatios);
    const double rss = middle(rssDifferences);
    std::printf("  native Wayland / X, median (range) of the rounds: CPU %s (goal <= %.2f); VmRSS %s MiB (goal <= "
                "+%.1f)\n",
                withRange(cpuRatios, "%.3f").c_str(), kCpuGoal, withRange(rssDifferences, "%+.2f").c_str(),
                kMemoryGoalMiB);
    std::printf("RESULT\tstart CPU to idle, native Wayland / X, under sway\t%s\t<= %.2f\t%s\n",
                withRange(cpuRatios, "%.3f").c_str(), kCpuGoal, cpu <= kCpuGoal ? "PASS" : "MISS");
    std::printf("RESULT\tstart VmRSS, native Wayland − X, under sway\t%s MiB\t<= +%.1f MiB\t%s\n",
                withRange(rssDifferences, "%+.2f").c_str(), kMemoryGoalMiB, rss <= kMemoryGoalMiB ? "PASS" : "MISS");
}

// The program, where the session's user can run it.
std::string programFor(const Options& o, const std::string& workDir)
{
    if (geteuid() != 0)
        return o.tavrelo;
    const std::string copy = workDir + "/tavrelo";
    std::filesystem::copy_file(o.tavrelo, copy);
    chmod(copy.c_str(), 0755);
    return copy;
}

void measure(const Options& o, const std::string& workDir)
{
    const std::string program = programFor(o, workDir);
    Sway sway(workDir, o.user);
    const std::string log = workDir + "/program.log";
    Rounds rounds;
    for (int round = 0; round < o.warmup + o.runs; ++round) {
        const Side first = round % 2 ? kWayland : kX11;
        for (const Side side : {first, first == kX11 ? kWayland : kX11}) {
            const Start start = runOnce(sway, side, program, log);
            if (round >= o.warmup)
                rounds.starts[side].push_back(start);
        }
    }
    report(o, sway, rounds);
}

} // namespace

int main(int argc, char* argv[])
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: bench_wayland_startup --tavrelo PATH [--runs N] [--warmup N] [--user NAME]\n");
        return 2;
    }
    char dirTemplate[] = "/tmp/bench_wayland_startup.XXXXXX";
    if (!mkdtemp(dirTemplate) || chmod(dirTemplate, 0755) != 0) {
        std::fprintf(stderr, "bench_wayland_startup: cannot make a temporary folder\n");
        return 1;
    }
    int status = 0;
    try {
        measure(o, dirTemplate);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "bench_wayland_startup: %s\n", failure.what());
        status = 1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(dirTemplate, ignored);
    return status;
}
