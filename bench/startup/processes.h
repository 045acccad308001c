#pragma once

// Starting and ending the programs the start-up benchmark measures, and
// what /proc says about them while they run.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown on any failure, so that the X server and the programs are ended
// on the way out.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void die(const std::string& message);

// The environment of the parent with some variables removed or replaced.
class Environment
{
public:
    Environment();
    void unset(const std::string& name);
    void set(const std::string& name, const std::string& value);
    std::vector<char*> pointers();

private:
    std::vector<std::string> m_vars;
};

// Spawns argv (looked up on PATH) with stdin from /dev/null and stdout and
// stderr to `log`. Descriptors without close-on-exec stay open in the child.
pid_t spawn(std::vector<std::string> argv, Environment& env, const std::string& log);

// SIGTERM, then SIGKILL if it has not ended within `grace` seconds; reaps it.
void stop(pid_t pid, int graceSeconds = 5);

// A started process, ended with stop() when this goes.
class Child
{
public:
    Child() = default;
    explicit Child(pid_t pid) : m_pid(pid) {}
    ~Child() { stop(m_pid); }
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    pid_t pid() const { return m_pid; }
    void end(int graceSeconds = 5);
    // After the caller has reaped it itself.
    void forget() { m_pid = 0; }

private:
    pid_t m_pid = 0;
};

std::string fileText(const std::string& path);

// A "VmRSS:  12345 kB" line of /proc/PID/status, in MiB; nullopt if absent.
std::optional<double> statusMiB(pid_t pid, const std::string& key);

// CPU time the process has used so far, all its threads, ms: the first
// field of each thread's schedstat (ns on the CPU). Nullopt if unreadable.
std::optional<double> cpuMs(pid_t pid);

// Idle: less than `cpuMs` of CPU time in a stretch of `window`.
struct Idleness
{
    std::chrono::milliseconds window;
    double cpuMs;
    std::chrono::seconds timeout; // the longest wait for it
};

// Waits until the process is idle; its CPU time when the quiet stretch
// began, or nullopt if it is not idle within the timeout.
std::optional<double> cpuWhenIdle(pid_t pid, const Idleness& idle);
