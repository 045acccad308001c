#pragma once

// A headless sway with XWayland for the Wayland start-up benchmark, run as
// an unprivileged user when the benchmark runs as root (sway refuses root),
// and its window tree read over its IPC socket.

#include "bench/startup/processes.h"

#include <sys/types.h>

#include <string>

class Sway
{
public:
    // Starts sway in `workDir` (its runtime folder is made there), waits
    // until its Wayland and IPC sockets and XWayland's display are there.
    Sway(const std::string& workDir, const std::string& user);
    Sway(const Sway&) = delete;
    Sway& operator=(const Sway&) = delete;
    ~Sway();

    const std::string& waylandName() const { return m_wayland; }
    const std::string& x11Name() const { return m_x11; }
    const std::string& runtimeDir() const { return m_runtime; }

    // The environment a program of the session starts with: the caller's,
    // without any display or Qt platform of its own, with the session's
    // runtime folder.
    Environment sessionEnvironment() const;
    // argv prefixed with the change to the session's user, where there is one.
    std::vector<std::string> asUser(std::vector<std::string> argv) const;

    // sway's window tree (GET_TREE), JSON.
    std::string tree();

private:
    std::string ipc(std::uint32_t type, const std::string& payload);
    void awaitSockets(const std::string& log);
    void findX11(const std::string& log);

    std::string m_runtime;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_switchUser = false;
    Child m_sway;
    std::string m_wayland, m_ipcPath, m_x11;
    int m_ipc = -1;
};
