/*
 * Starts a headless sway in a private runtime folder, through setpriv as another user when run as
 * root, and waits until it is ready to use. The constructor's order matters. awaitSockets polls
 * the folder until the Wayland and IPC sockets exist, then connects m_ipc. findX11 then uses that
 * connection to have sway run a shell command that records XWayland's display, and waits for the X
 * socket. ipc sends one framed request and blocks until its framed reply arrives; tree and findX11
 * share it. Every failure ends the program through die, usually with sway's log attached.
 */
#include "bench/wayland_startup/sway.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <thread>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartTimeout = 20s;
// sway's IPC: "i3-ipc", the payload's length and the message's type, in the
// host's byte order, then the payload.
constexpr char kIpcMagic[] = "i3-ipc";
// Six magic bytes plus two 32-bit fields, 14 bytes in all; replies use the same header.
constexpr std::size_t kIpcHeader = 6 + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kRunCommand = 0;
constexpr std::uint32_t kGetTree = 4;

// sway's sockets in its runtime folder, named by sway: "wayland-N" and
// "sway-ipc.UID.PID.sock".
std::string socketNamed(const std::string& dir, const std::string& prefix)
{
    DIR* folder = opendir(dir.c_str());
    if (!folder)
        return {};
    // Keeps the last matching socket in readdir order, or empty when none matches or the folder
    // cannot be opened.
    std::string found;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        struct stat status{};
        if (name.rfind(prefix, 0) == 0 && stat((dir + "/" + name).c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
            found = name;
    }
    closedir(folder);
    return found;
}

bool ended(Child& child)
{
    // WNOHANG returns 0 while sway still runs and -1 on error; neither counts as ended.
    if (waitpid(child.pid(), nullptr, WNOHANG) != child.pid())
        return false;
    child.forget();
    return true;
}

void readAll(int fd, char* data, std::size_t size)
{
    // A stream socket may return fewer bytes than asked, so this loops; end of stream or an error
    // is fatal.
    while (size > 0) {
        const ssize_t count = read(fd, data, size);
        if (count <= 0)
            die("sway's IPC socket closed");
        data += count;
        size -= std::size_t(count);
    }
}

} // namespace

Sway::Sway(const std::string& workDir, const std::string& user) : m_runtime(workDir + "/runtime")
{
    if (geteuid() == 0) {
        const passwd* account = getpwnam(user.c_str());
        if (!account)
            die("sway refuses to run as root, and there is no user \"" + user + "\" to run it as (--user)");
        m_uid = account->pw_uid;
        m_gid = account->pw_gid;
        m_switchUser = true;
    }
    // mkdir fails on an existing folder, so each workDir serves one session; the chown lets sway,
    // running as the other user, create its sockets there.
    if (mkdir(m_runtime.c_str(), 0700) != 0 || (m_switchUser && chown(m_runtime.c_str(), m_uid, m_gid) != 0))
        die("cannot make the session's runtime folder " + m_runtime);
    const std::string config = workDir + "/sway.conf";
    // "xwayland force" starts XWayland with sway, which findX11 then waits for.
    std::ofstream(config) << "xwayland force\noutput HEADLESS-1 resolution 1280x1024 position 0 0\n";
    // Readable by the switched user, whatever the umask.
    chmod(config.c_str(), 0644);
    Environment env = sessionEnvironment();
    env.set("WLR_BACKENDS", "headless");
    env.set("WLR_LIBINPUT_NO_DEVICES", "1");
    env.set("WLR_RENDERER", "pixman");
    const std::string log = workDir + "/sway.log";
    m_sway = Child(spawn(asUser({"sway", "-c", config}), env, log));
    awaitSockets(log);
    findX11(log);
}

Sway::~Sway()
{
    if (m_ipc >= 0)
        close(m_ipc);
}

Environment Sway::sessionEnvironment() const
{
    Environment env;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                             "QT_WAYLAND_DISABLE_WINDOWDECORATION", "QT_WAYLAND_SHELL_INTEGRATION", "SWAYSOCK"})
        env.unset(name);
    env.set("XDG_RUNTIME_DIR", m_runtime);
    env.set("HOME", m_runtime);
    return env;
}

std::vector<std::string> Sway::asUser(std::vector<std::string> argv) const
{
    if (!m_switchUser)
        return argv;
    std::vector<std::string> prefixed{"setpriv", "--reuid=" + std::to_string(m_uid),
                                      "--regid=" + std::to_string(m_gid), "--clear-groups"};
    prefixed.insert(prefixed.end(), argv.begin(), argv.end());
    return prefixed;
}

void Sway::awaitSockets(const std::string& log)
{
    const auto until = Clock::now() + kStartTimeout;
    // Sleeps before each scan, so the first look comes 20 ms after the spawn.
    while (m_wayland.empty() || m_ipcPath.empty()) {
        if (Clock::now() > until || ended(m_sway))
            die("sway did not start\n" + fileText(log));
        std::this_thread::sleep_for(20ms);
        m_wayland = socketNamed(m_runtime, "wayland-");
        const std::string ipcName = socketNamed(m_runtime, "sway-ipc.");
        m_ipcPath = ipcName.empty() ? "" : m_runtime + "/" + ipcName;
    }
    m_ipc = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address keeps sun_path terminated even when a long path is cut.
    std::strncpy(address.sun_path, m_ipcPath.c_str(), sizeof address.sun_path - 1);
    if (m_ipc < 0 || connect(m_ipc, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        die("cannot connect to sway's IPC socket " + m_ipcPath);
}

// sway gives XWayland's display to the programs it starts: one of them
// writes it down.
void Sway::findX11(const std::string& log)
{
    const std::string file = m_runtime + "/display";
    // Sway's shell expands $DISPLAY, so the file gets the display sway hands its children.
    ipc(kRunCommand, "exec echo \"$DISPLAY\" >" + file);
    const auto until = Clock::now() + kStartTimeout;
    for (;;) {
        const std::string text = fileText(file);
        // Only a text ending in newline is taken, so a file the shell is still writing is not read
        // half done.
        if (!text.empty() && text.back() == '\n') {
            m_x11 = text.substr(0, text.size() - 1);
            break;
        }
        if (Clock::now() > until)
            die("sway named no XWayland display\n" + fileText(log));
        std::this_thread::sleep_for(20ms);
    }
    // A display ":0" maps to "/tmp/.X11-unix/X0"; substr(1) drops the colon.
    const std::string socketPath = "/tmp/.X11-unix/X" + m_x11.substr(1);
    while (access(socketPath.c_str(), F_OK) != 0) {
        if (m_x11.empty() || Clock::now() > until)
            die("XWayland did not start on \"" + m_x11 + "\"\n" + fileText(log));
        std::this_thread::sleep_for(20ms);
    }
}

std::string Sway::tree() { return ipc(kGetTree, {}); }

std::string Sway::ipc(std::uint32_t type, const std::string& payload)
{
    std::string message(kIpcMagic, 6);
    // Length before type, in host byte order, as the header comment above kIpcMagic describes.
    const std::uint32_t fields[2] = {std::uint32_t(payload.size()), type};
    message.append(reinterpret_cast<const char*>(fields), sizeof fields);
    message += payload;
    if (write(m_ipc, message.data(), message.size()) != ssize_t(message.size()))
        die("cannot write to sway's IPC socket");
    char header[kIpcHeader];
    readAll(m_ipc, header, sizeof header);
    std::uint32_t length = 0;
    // The reply's length sits after the magic; its type field is read but not checked.
    std::memcpy(&length, header + 6, sizeof length);
    std::string reply(length, '\0');
    readAll(m_ipc, reply.data(), length);
    return reply;
}
