#pragma once

// What the start-up benchmark prints: each program's figures over the
// rounds, tavrelo's against the references', and the RESULT lines
// bench/run_all.sh collects ("RESULT\tfigure\tmeasured\tgoal\tverdict", the
// verdict PASS or MISS where there is a goal, "context" where the figure is
// there for comparison only, "skipped" where it could not be measured).

#include "bench/startup/runs.h"

#include <cstdint>
#include <string>
#include <vector>

// The goals, all against the window replica (bench/window_replica.cpp).
inline constexpr double kReplicaCpuGoal = 1.05;          // CPU time to painted, tavrelo / replica
inline constexpr double kReplicaInstructionGoal = 1.03;  // instructions to painted and to idle, tavrelo / replica
inline constexpr double kReplicaMemoryGoalMiB = 0.4;     // VmRSS, tavrelo − replica

// One program's figures over the measured rounds, round by round.
struct Summary
{
    std::vector<double> painted, cpu, rss, hwm;
    std::vector<std::vector<double>> mapped, windowPainted;
    std::vector<std::uint64_t> instructions;     // to painted, callgrind runs, if any
    std::vector<std::uint64_t> idleInstructions; // to idle, the same runs

    void add(const RunResult& r);
    void add(const InstructionCount& count);
};

// The programs of the report; tavrelo's figures are set against the others'.
struct Measured
{
    const Program* program;
    const Summary* summary;
};

struct ReportSettings
{
    std::string display;
    bool openbox = false;
    int runs = 0;
    int warmup = 0;
    int pollMs = 0;
    int settleMs = 0;
    int callgrindRuns = 0; // 0: not measured
};

void printReport(const ReportSettings& settings, Measured replica, Measured japanese, Measured bare, Measured tavrelo);
