/*
 * Implements the process helpers: an Environment copied from the parent's environ is handed to
 * spawn(), which starts a program under posix_spawnp with its output in a log file. stop() and
 * Child end a process and reap it. statusMiB() and cpuMs() read /proc, and cpuWhenIdle() samples
 * cpuMs() until the process goes quiet. Errors leave through die() as Failure.
 */
#include "bench/startup/processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>

extern char** environ;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

void die(const std::string& message) { throw Failure(message); }

Environment::Environment()
{
    for (char** e = environ; *e; ++e)
        m_vars.emplace_back(*e);
}

void Environment::unset(const std::string& name)
{
    // The match includes the "=", so unsetting "DISPLAY" keeps a variable such as "DISPLAY_X".
    // Every entry with the name is removed, duplicates included.
    std::erase_if(m_vars, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
}

void Environment::set(const std::string& name, const std::string& value)
{
    // Unsetting first leaves one entry per name: set("A","1") then set("A","2") leaves only "A=2".
    unset(name);
    m_vars.push_back(name + "=" + value);
}

std::vector<char*> Environment::pointers()
{
    // The pointers point into m_vars' strings, so they hold only while this Environment lives
    // unchanged. The trailing nullptr ends the array, as posix_spawnp requires.
    std::vector<char*> p;
    for (std::string& v : m_vars)
        p.push_back(v.data());
    p.push_back(nullptr);
    return p;
}

pid_t spawn(std::vector<std::string> argv, Environment& env, const std::string& log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in order, so fd 1 is already the log when it is duplicated onto 2, and
    // stderr lands in the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> envp = env.pointers();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number rather than setting errno, hence strerror(rc).
    if (rc != 0)
        die("cannot start " + argv[0] + ": " + std::strerror(rc));
    return pid;
}

void stop(pid_t pid, int graceSeconds)
{
    // kill with 0 or a negative pid would signal a process group; Child uses 0 to mean that it
    // holds no process.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto until = Clock::now() + std::chrono::seconds(graceSeconds);
    while (Clock::now() < until) {
        // Polling with WNOHANG every 2 ms reaps the process as soon as it exits; only a process
        // that outlives the grace period gets SIGKILL and a blocking waitpid.
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(2ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

Child::Child(Child&& other) noexcept : m_pid(std::exchange(other.m_pid, 0)) {}

Child& Child::operator=(Child&& other) noexcept
{
    if (this != &other) {
        // The process this Child held is stopped before it takes over the other's, so none is left
        // running without an owner.
        stop(m_pid);
        m_pid = std::exchange(other.m_pid, 0);
    }
    return *this;
}

// The exchange clears m_pid before stopping, so the destructor does not signal the same pid a
// second time.
void Child::end(int graceSeconds) { stop(std::exchange(m_pid, 0), graceSeconds); }

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::optional<double> statusMiB(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
    return std::nullopt;
}

std::optional<double> cpuMs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> tasks(opendir(dir.c_str()), closedir);
    if (!tasks)
        return std::nullopt;
    double ns = 0;
    while (const dirent* task = readdir(tasks.get())) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream in(dir + "/" + task->d_name + "/schedstat");
        double run = 0;
        // A thread that exits between readdir and the open leaves the read failing and adds
        // nothing.
        if (in >> run)
            ns += run;
    }
    // Nanoseconds to ms: two threads at 1,500,000 and 500,000 ns give 2.0.
    return ns / 1e6;
}

std::optional<double> cpuWhenIdle(pid_t pid, const Idleness& idle)
{
    const auto until = Clock::now() + idle.timeout;
    double before = cpuMs(pid).value_or(0);
    for (;;) {
        std::this_thread::sleep_for(idle.window);
        const double now = cpuMs(pid).value_or(0);
        // The reading from before the quiet stretch is returned, so the stretch's own CPU is left
        // out. With a 100 ms window and a 1 ms threshold, readings of 50.0 and then 50.4 return
        // 50.0.
        if (now - before < idle.cpuMs)
            return before;
        if (Clock::now() > until)
            return std::nullopt;
        before = now;
    }
}
