#include "bench/startup/runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr auto kAppearTimeout = 20s;
// Under callgrind a program runs some fifty times slower.
constexpr auto kCallgrindTimeout = 300s;
// Idle under callgrind: less CPU than this in a window this long. A caret's
// blink costs several ms there, every 500 ms, so some windows hold none.
constexpr auto kIdleWindow = 250ms;
constexpr double kIdleCpuMs = 10;
constexpr auto kIdleTimeout = 60s;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Waits until nothing of an earlier run is on the screen.
void waitUntilClear(XServer& x, const Program& program)
{
    const auto clearUntil = Clock::now() + 5s;
    for (;;) {
        bool stale = false;
        for (const auto& [w, name] : x.namedWindows())
            for (const ExpectedWindow& e : program.windows)
                stale = stale || name == e.caption;
        if (!stale)
            return;
        if (Clock::now() > clearUntil)
            die("windows of an earlier run are still on the screen");
        std::this_thread::sleep_for(5ms);
    }
}

Child start(XServer& x, std::vector<std::string> argv, const std::string& log)
{
    x.parkPointer();
    Environment env;
    env.unset("QT_SCALE_FACTOR");
    env.set("QT_QPA_PLATFORM", "xcb");
    env.set("DISPLAY", x.name());
    return Child(spawn(std::move(argv), env, log));
}

// Polls the X server until every expected window is painted, noting when
// each was first seen mapped and painted; fails if the program ends or
// takes longer than `timeout`.
void waitPainted(XServer& x, const Program& program, Child& app, Clock::time_point started,
                 std::chrono::seconds timeout, const RunSettings& settings, const std::string& log,
                 RunResult& result)
{
    const std::size_t n = program.windows.size();
    result.windowMappedMs.assign(n, -1);
    result.windowPaintedMs.assign(n, -1);
    std::size_t painted = 0;
    while (painted < n) {
        std::this_thread::sleep_for(settings.pollInterval);
        const auto now = Clock::now();
        for (const auto& [w, name] : x.namedWindows()) {
            for (std::size_t i = 0; i < n; ++i) {
                if (name != program.windows[i].caption || result.windowPaintedMs[i] >= 0)
                    continue;
                if (result.windowMappedMs[i] < 0)
                    result.windowMappedMs[i] = ms(now - started);
                int width = 0, height = 0;
                if (x.size(w, width, height) && program.windows[i].painted(x.display(), w, width, height)) {
                    result.windowPaintedMs[i] = ms(Clock::now() - started);
                    ++painted;
                }
            }
        }
        const bool ended = waitpid(app.pid(), nullptr, WNOHANG) == app.pid();
        if (ended)
            app.forget();
        if (ended || now - started > timeout) {
            std::string missing;
            for (std::size_t i = 0; i < n; ++i)
                if (result.windowPaintedMs[i] < 0)
                    missing += " \"" + program.windows[i].caption + "\"";
            die(program.label + ": not painted within " + std::to_string(timeout.count()) + " s or ended:" + missing
                + "\n" + fileText(log));
        }
    }
    result.paintedMs = *std::max_element(result.windowPaintedMs.begin(), result.windowPaintedMs.end());
    if (!x.pointerOverNoWindow())
        die(program.label + ": a window lies under the parked pointer, which then takes part in the start-up");
}

// The Ir total of a callgrind output file ("summary:" or "totals:" line).
std::optional<std::uint64_t> callgrindTotal(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::optional<std::uint64_t> total;
    while (std::getline(in, line))
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
            total = std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
    return total;
}

} // namespace

RunResult runOnce(XServer& x, const Program& program, const RunSettings& settings)
{
    waitUntilClear(x, program);
    const std::string log = settings.logDir + "/program.log";
    RunResult result;
    const auto started = Clock::now();
    Child app = start(x, {program.path}, log);
    waitPainted(x, program, app, started, kAppearTimeout, settings, log, result);
    result.cpuMs = cpuMs(app.pid()).value_or(0);

    std::this_thread::sleep_for(settings.settle);
    result.rssMiB = statusMiB(app.pid(), "VmRSS").value_or(0);
    result.hwmMiB = statusMiB(app.pid(), "VmHWM").value_or(0);
    app.end();
    return result;
}

bool callgrindAvailable()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string candidate = dirs.substr(at, end - at) + "/valgrind";
        if (end > at && access(candidate.c_str(), X_OK) == 0)
            return true;
        at = end + 1;
    }
    return false;
}

namespace {

// Has callgrind write what it has counted so far to its output file with a
// numbered suffix (".1" for the first dump) and waits until it has.
void dumpCounts(pid_t pid, const std::string& log)
{
    Environment env;
    Child control(spawn({"callgrind_control", "--dump", std::to_string(pid)}, env, log));
    int status = 0;
    if (waitpid(control.pid(), &status, 0) != control.pid() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die("callgrind_control --dump failed\n" + fileText(log));
    control.forget();
}

// Waits until the program has used less than kIdleCpuMs of CPU time in
// kIdleWindow.
void waitIdle(pid_t pid, const std::string& label)
{
    if (!cpuWhenIdle(pid, {kIdleWindow, kIdleCpuMs, kIdleTimeout}))
        die(label + ": never idle under callgrind");
}

} // namespace

InstructionCount countInstructions(XServer& x, const Program& program, const RunSettings& settings)
{
    waitUntilClear(x, program);
    const std::string log = settings.logDir + "/callgrind.log";
    const std::string out = settings.logDir + "/callgrind.out";
    const std::string dumped = out + ".1";
    std::remove(out.c_str());
    std::remove(dumped.c_str());
    RunResult result;
    const auto started = Clock::now();
    Child app = start(x, {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program.path}, log);
    waitPainted(x, program, app, started, kCallgrindTimeout, settings, log, result);
    dumpCounts(app.pid(), settings.logDir + "/callgrind_control.log");
    waitIdle(app.pid(), program.label);
    app.end(60); // callgrind writes the rest on the way out
    const std::optional<std::uint64_t> toPainted = callgrindTotal(dumped);
    const std::optional<std::uint64_t> rest = callgrindTotal(out);
    std::remove(out.c_str());
    std::remove(dumped.c_str());
    if (!toPainted || !rest)
        die(program.label + ": callgrind wrote no totals\n" + fileText(log));
    return {*toPainted, *toPainted + *rest};
}
