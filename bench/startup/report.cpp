/*
 * Turns each program's Summary into the printed report. Summary::add appends one value per
 * measured round or callgrind run. median() and spread() condense those vectors. pairedValues()
 * and pairedRatio() set tavrelo against a reference round by round. printReport prints the
 * readable block first, then the RESULT lines with verdicts against the goals of report.h.
 */
#include "bench/startup/report.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double median(std::vector<double> v)
{
    // An empty vector gives 0, so a figure with no usable rounds prints as 0. The vector is taken
    // by value, so sorting leaves the caller's copy in round order, which the paired functions
    // rely on.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    // An even count averages the middle two: {1,4,2,3} sorts to 1,2,3,4 and gives 2.5.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string spread(const std::vector<double>& v, const char* format)
{
    if (v.empty())
        return "-";
    char buffer[96];
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    // The caller's format is used three times. "%.1f" becomes "%.1f (%.1f–%.1f)", filled with the
    // median, the minimum and the maximum. snprintf cuts anything longer than the 96-byte buffer.
    const std::string f = std::string(format) + " (" + format + "–" + format + ")";
    std::snprintf(buffer, sizeof buffer, f.c_str(), median(v), *lo, *hi);
    return buffer;
}

// combine(a[i], b[i]) for each round: the two programs ran in the same
// round, so a slower stretch of the machine falls on both.
std::vector<double> pairedValues(const std::vector<double>& a, const std::vector<double>& b,
                                 const std::function<double(double, double)>& combine)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0)
            values.push_back(combine(a[i], b[i]));
    return values;
}

// The median of the rounds' ratios.
double pairedRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    // The result is a median of the per-round ratios, not a ratio of the medians: ratios 1.02,
    // 1.10 and 0.98 give 1.02.
    return median(pairedValues(a, b, std::divides<>()));
}

double medianCount(const std::vector<std::uint64_t>& counts)
{
    return median(std::vector<double>(counts.begin(), counts.end()));
}

std::vector<double> millions(const std::vector<std::uint64_t>& counts)
{
    std::vector<double> m;
    for (const std::uint64_t c : counts)
        m.push_back(double(c) / 1e6);
    return m;
}

const char* verdict(bool met) { return met ? "PASS" : "MISS"; }

void printTimes(const ReportSettings& s, const std::vector<Measured>& all, Measured tavrelo)
{
    std::printf("Start-up: Xvfb %s 1280x1024x24, %s, pointer parked in the lower right corner, %d rounds of the "
                "four programs after %d warm-up; polled every %d ms\n",
                s.display.c_str(), s.openbox ? "openbox" : "no window manager", s.runs, s.warmup, s.pollMs);
    std::printf("  process start to all windows painted, median (min–max):\n");
    for (const Measured& m : all)
        std::printf("    %-16s %s ms, of it on the CPU %s ms\n", m.program->label.c_str(),
                    spread(m.summary->painted, "%.1f").c_str(), spread(m.summary->cpu, "%.1f").c_str());
    std::printf("  tavrelo per window, median ms: ");
    // Window i of Program::windows matches index i of mapped and windowPainted, as Summary::add
    // fills them.
    for (std::size_t i = 0; i < tavrelo.program->windows.size(); ++i)
        std::printf("%s\"%s\" mapped %.1f, painted %.1f", i ? "; " : "", tavrelo.program->windows[i].caption.c_str(),
                    median(tavrelo.summary->mapped[i]), median(tavrelo.summary->windowPainted[i]));
    std::printf("\n");
}

void printMemory(const ReportSettings& s, const std::vector<Measured>& all)
{
    std::printf("  memory %d ms after painted, median (min–max):\n", s.settleMs);
    for (const Measured& m : all)
        std::printf("    %-16s VmRSS %s MiB, VmHWM %s MiB\n", m.program->label.c_str(),
                    spread(m.summary->rss, "%.1f").c_str(), spread(m.summary->hwm, "%.1f").c_str());
}

// The counts of both programs to painted and to idle, or why there are none.
void printInstructions(const ReportSettings& s, const Summary& replica, const Summary& app)
{
    if (replica.instructions.empty() || app.instructions.empty()) {
        // An empty vector means no callgrind run was added. The reason is inferred from the
        // setting alone, since measure() skips counting when callgrindAvailable() is false.
        std::printf("  instructions: not counted (%s)\n",
                    s.callgrindRuns > 0 ? "no valgrind on the PATH" : "--callgrind-runs 0");
        return;
    }
    const auto line = [&](const char* what, const std::vector<std::uint64_t>& r, const std::vector<std::uint64_t>& a) {
        std::printf("  instructions to %s (callgrind, %d run(s) each), median (min–max): window replica %s M, "
                    "tavrelo %s M, ratio %.3f (goal <= %.2f)\n",
                    what, s.callgrindRuns, spread(millions(r), "%.2f").c_str(), spread(millions(a), "%.2f").c_str(),
                    medianCount(a) / medianCount(r), kReplicaInstructionGoal);
    };
    line("painted", replica.instructions, app.instructions);
    line("idle", replica.idleInstructions, app.idleInstructions);
}

void printInstructionResult(const char* figure, const char* wm, const std::vector<std::uint64_t>& replica,
                            const std::vector<std::uint64_t>& app)
{
    if (replica.empty() || app.empty()) {
        std::printf("RESULT\t%s / window replica (callgrind)%s\tnot counted\t<= %.2f\tskipped\n", figure, wm,
                    kReplicaInstructionGoal);
        return;
    }
    // 103.0 M against 100.0 M gives 1.030, which meets the 1.03 goal through the <= comparison.
    const double ratio = medianCount(app) / medianCount(replica);
    std::printf("RESULT\t%s / window replica (callgrind)%s\t%.3f (%.1f M / %.1f M)\t<= %.2f\t%s\n", figure, wm, ratio,
                medianCount(app) / 1e6, medianCount(replica) / 1e6, kReplicaInstructionGoal,
                verdict(ratio <= kReplicaInstructionGoal));
}

} // namespace

void Summary::add(const InstructionCount& count)
{
    instructions.push_back(count.painted);
    idleInstructions.push_back(count.idle);
}

void Summary::add(const RunResult& r)
{
    painted.push_back(r.paintedMs);
    cpu.push_back(r.cpuMs);
    rss.push_back(r.rssMiB);
    hwm.push_back(r.hwmMiB);
    // resize sets the per-window vectors to this result's window count. The first round creates
    // them, and later rounds of the same program append one value per window.
    mapped.resize(r.windowMappedMs.size());
    windowPainted.resize(r.windowPaintedMs.size());
    for (std::size_t i = 0; i < r.windowMappedMs.size(); ++i) {
        mapped[i].push_back(r.windowMappedMs[i]);
        windowPainted[i].push_back(r.windowPaintedMs[i]);
    }
}

void printReport(const ReportSettings& s, Measured replica, Measured japanese, Measured bare, Measured tavrelo)
{
    const std::vector<Measured> all{replica, japanese, bare, tavrelo};
    printTimes(s, all, tavrelo);
    const Summary& app = *tavrelo.summary;
    // Only the replica ratios carry goals; those against the Japanese label and the bare window
    // are printed for comparison.
    const double cpu = pairedRatio(app.cpu, replica.summary->cpu);
    const double wall = pairedRatio(app.painted, replica.summary->painted);
    const double labelCpu = pairedRatio(app.cpu, japanese.summary->cpu);
    const double labelWall = pairedRatio(app.painted, japanese.summary->painted);
    const double bareWall = pairedRatio(app.painted, bare.summary->painted);
    const double bareCpu = pairedRatio(app.cpu, bare.summary->cpu);
    std::printf("  tavrelo / window replica, median of the rounds' ratios: CPU %.3f (goal <= %.2f), wall %.3f\n", cpu,
                kReplicaCpuGoal, wall);
    std::printf("  for comparison: tavrelo / Japanese label CPU %.2f, wall %.2f; tavrelo / bare window wall %.2f, "
                "CPU %.2f\n",
                labelCpu, labelWall, bareWall, bareCpu);
    printMemory(s, all);
    // The memory verdict uses the median of the per-round differences, not the difference of the
    // medians, which is shown only in parentheses. Differences of +0.3, +0.5 and +0.2 MiB give
    // +0.3, a PASS against +0.4.
    const std::vector<double> rssOver = pairedValues(app.rss, replica.summary->rss, std::minus<>());
    std::printf("  tavrelo's VmRSS − the replica's, median (min–max) of the %zu rounds' differences: %s MiB "
                "(goal <= +%.1f)\n",
                rssOver.size(), spread(rssOver, "%+.2f").c_str(), kReplicaMemoryGoalMiB);
    // The suffix keeps the RESULT figures of an openbox run apart from those of a run with no
    // window manager.
    const char* wm = s.openbox ? ", openbox" : "";
    printInstructions(s, *replica.summary, app);

    // The verdict rests on CPU alone; the wall-time ratio is printed in parentheses without a
    // goal.
    std::printf("RESULT\tCPU to 3 windows painted / window replica%s\t%.3f (wall %.3f)\t<= %.2f\t%s\n", wm, cpu, wall,
                kReplicaCpuGoal, verdict(cpu <= kReplicaCpuGoal));
    printInstructionResult("instructions to painted", wm, replica.summary->instructions, app.instructions);
    printInstructionResult("instructions to idle", wm, replica.summary->idleInstructions, app.idleInstructions);
    const double rssMedian = median(rssOver);
    std::printf("RESULT\ttavrelo VmRSS after start − window replica's%s\t%s MiB (%.1f / %.1f)\t<= +%.1f MiB\t%s\n", wm,
                spread(rssOver, "%+.2f").c_str(), median(app.rss), median(replica.summary->rss), kReplicaMemoryGoalMiB,
                verdict(rssMedian <= kReplicaMemoryGoalMiB));
    // The context lines carry "-" as their goal and "context" as their verdict, so they never
    // count as PASS or MISS.
    std::printf("RESULT\tCPU to 3 windows painted / Japanese label window%s\t%.2f (wall %.2f)\t-\tcontext\n", wm,
                labelCpu, labelWall);
    std::printf("RESULT\tstart to 3 windows painted / bare window%s\t%.2f (CPU %.2f)\t-\tcontext\n", wm, bareWall,
                bareCpu);
}
