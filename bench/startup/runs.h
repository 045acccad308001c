#pragma once

// One start of a program on the benchmark's X server, timed to the moment
// every window it is expected to show is painted, or counted in
// instructions under callgrind.

#include "bench/startup/screen.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ExpectedWindow
{
    std::string caption; // _NET_WM_NAME, UTF-8
    PaintedCheck painted;
};

struct Program
{
    std::string label;
    std::string path;
    std::vector<ExpectedWindow> windows;
};

struct RunResult
{
    double paintedMs = 0;                // process start to every window painted
    std::vector<double> windowMappedMs;  // per expected window: first seen mapped
    std::vector<double> windowPaintedMs; // per expected window: first seen painted
    double cpuMs = 0;                    // CPU time of the process when painted
    double rssMiB = 0;
    double hwmMiB = 0;
};

struct RunSettings
{
    std::chrono::milliseconds pollInterval{1};
    std::chrono::milliseconds settle{300}; // after painted, before memory is read
    std::string logDir;
};

// Starts the program as shipped (DISPLAY, QT_QPA_PLATFORM=xcb, no
// QT_SCALE_FACTOR), measures it and ends it with SIGTERM.
RunResult runOnce(XServer& x, const Program& program, const RunSettings& settings);

// Whether callgrind can be run here (valgrind on the PATH).
bool callgrindAvailable();

// The instructions callgrind counts in one start of a program.
struct InstructionCount
{
    std::uint64_t painted = 0; // from its first instruction until all its windows are found painted
    std::uint64_t idle = 0;    // from its first instruction until it is idle
};

// Counts one start under callgrind. When all the windows are found painted,
// callgrind is told to write what it has counted so far (callgrind_control
// --dump; under callgrind the program runs some fifty times slower than the
// polling, so little runs between the last paint and the dump). Then the
// program is left until it is idle, kIdleWindow without kIdleCpu of CPU
// time, and ended with SIGTERM, on which callgrind writes the rest: the
// count to idle is both parts. A blinking caret keeps nothing from being
// idle, but every blink before then is counted. Other load on the machine
// changes neither count.
InstructionCount countInstructions(XServer& x, const Program& program, const RunSettings& settings);
