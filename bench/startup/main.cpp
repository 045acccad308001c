// Start-up time, instructions and resident memory of the real program
// under Xvfb, against a replica of its windows built from Qt's stock
// widgets alone (bench_window_replica): what tavrelo spends beyond it is
// the program's own.
//
// Starts its own Xvfb, parks the pointer in the screen's lower right corner
// (over no window, so that no program gets pointer events while it starts),
// then runs, round by round, the replica, tavrelo, and for comparison the
// floor of a Japanese Qt program (bench_japanese_label: one window, one
// Japanese label) and a bare Qt window that shows no text
// (bench_bare_window), each exactly the same way. It measures the time from
// just before the process is spawned to the moment every window it is
// expected to show is mapped and painted, read from the X server's own
// pixels (screen.h), with the process's CPU time at that moment, and after
// a short settle its VmRSS and VmHWM. tavrelo's figures are given as ratios
// (memory: differences) to the references' of the same round, the median
// over the rounds: drift in the machine's speed falls on both alike. The
// replica and tavrelo run next to each other in every round, in turns
// first. Then, where valgrind is installed, callgrind counts the
// instructions of the replica and of tavrelo to painted and to idle
// (runs.h), which other load on the machine does not change. tavrelo is
// measured as shipped: no hook, variable or option of its own.
//
// Usage: bench_startup --tavrelo PATH --replica PATH --japanese PATH --bare PATH
//                      [--runs N] [--warmup N] [--callgrind-runs N]
//                      [--settle-ms MS] [--poll-ms MS] [--openbox]
// --openbox runs the same measurement with openbox managing the windows.
// The last lines ("RESULT\t...") are the summary bench/run_all.sh collects.

#include "bench/startup/report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Options
{
    std::string tavrelo, replica, japanese, bare;
    int runs = 11;
    int warmup = 1;
    int callgrindRuns = 1;
    int settleMs = 300;
    int pollMs = 1;
    bool openbox = false;
};

bool parse(int argc, char* argv[], Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        const auto number = [&](int least) { return std::max(least, std::atoi(argv[++i])); };
        if (a == "--tavrelo" && value)
            o.tavrelo = argv[++i];
        else if (a == "--replica" && value)
            o.replica = argv[++i];
        else if (a == "--japanese" && value)
            o.japanese = argv[++i];
        else if (a == "--bare" && value)
            o.bare = argv[++i];
        else if (a == "--runs" && value)
            o.runs = number(1);
        else if (a == "--warmup" && value)
            o.warmup = number(0);
        else if (a == "--callgrind-runs" && value)
            o.callgrindRuns = number(0);
        else if (a == "--settle-ms" && value)
            o.settleMs = number(0);
        else if (a == "--poll-ms" && value)
            o.pollMs = number(1);
        else if (a == "--openbox")
            o.openbox = true;
        else
            return false;
    }
    for (const std::string& path : {o.tavrelo, o.replica, o.japanese, o.bare})
        if (path.empty() || access(path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "bench_startup: not an executable: \"%s\"\n", path.c_str());
            return false;
        }
    return true;
}

enum { kReplica, kTavrelo, kJapanese, kBare, kPrograms };

// The timed rounds, then the callgrind runs; returns the display's name.
std::string measure(const Options& o, const Program (&programs)[kPrograms], Summary (&summary)[kPrograms],
                    const std::string& logDir)
{
    XServer x(logDir, o.openbox);
    const RunSettings settings{std::chrono::milliseconds(o.pollMs), std::chrono::milliseconds(o.settleMs), logDir};
    for (int round = 0; round < o.warmup + o.runs; ++round) {
        // The pair the goals compare runs side by side, in turns first.
        const int order[kPrograms] = {round % 2 ? kTavrelo : kReplica, round % 2 ? kReplica : kTavrelo, kJapanese,
                                      kBare};
        for (const int p : order) {
            const RunResult r = runOnce(x, programs[p], settings);
            if (round >= o.warmup)
                summary[p].add(r);
        }
    }
    if (o.callgrindRuns > 0 && callgrindAvailable())
        for (int run = 0; run < o.callgrindRuns; ++run)
            for (const int p : {kReplica, kTavrelo})
                summary[p].add(countInstructions(x, programs[p], settings));
    return x.name();
}

} // namespace

int main(int argc, char* argv[])
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: bench_startup --tavrelo PATH --replica PATH --japanese PATH --bare PATH "
                             "[--runs N] [--warmup N] [--callgrind-runs N] [--settle-ms MS] [--poll-ms MS] "
                             "[--openbox]\n");
        return 2;
    }
    const std::vector<ExpectedWindow> threeWindows{
        {"Tavrelo", mainWindowPainted}, {"直交形式", cartesianPainted}, {"極形式", polarPainted}};
    const Program programs[kPrograms] = {
        {"window replica", o.replica, threeWindows},
        {"tavrelo", o.tavrelo, threeWindows},
        {"Japanese label", o.japanese, {{"bench-japanese", japaneseLabelPainted}}},
        {"bare Qt window", o.bare, {{"bench-bare", bareWindowPainted}}},
    };
    Summary summary[kPrograms];
    char dirTemplate[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::fprintf(stderr, "bench_startup: cannot make a temporary folder\n");
        return 1;
    }
    const std::string logDir = dirTemplate;
    ReportSettings settings{{}, o.openbox, o.runs, o.warmup, o.pollMs, o.settleMs, o.callgrindRuns};
    int status = 0;
    try {
        settings.display = measure(o, programs, summary, logDir);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "bench_startup: %s\n", failure.what());
        status = 1;
    }
    for (const char* f : {"xvfb.log", "openbox.log", "program.log", "callgrind.log", "callgrind_control.log",
                          "callgrind.out", "callgrind.out.1"})
        std::remove((logDir + "/" + f).c_str());
    rmdir(logDir.c_str());
    if (status != 0)
        return status;
    printReport(settings, {&programs[kReplica], &summary[kReplica]}, {&programs[kJapanese], &summary[kJapanese]},
                {&programs[kBare], &summary[kBare]}, {&programs[kTavrelo], &summary[kTavrelo]});
    return 0;
}
