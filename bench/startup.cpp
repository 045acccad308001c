// Start-up time and resident memory of the real program under Xvfb.
//
// Starts its own Xvfb, parks the pointer in the screen's lower right corner
// (over no window, so that no program gets pointer events while it starts),
// then runs, round by round, the floor of a Japanese Qt program
// (bench_japanese_label: one window, one Japanese label), a bare Qt window
// that shows no text (bench_bare_window) and tavrelo, each exactly the same
// way, and measures the time from just before the process is spawned to the
// moment every window it is expected to show is mapped and painted. "Painted" is read
// from the X server's own pixels (XGetImage, polled about every 1 ms): a Qt
// window has no X background, so until the program paints it shows whatever
// lay beneath, and each check below looks for content that nothing but the
// program's own painting can put there:
//   "Tavrelo"    the black imaginary axis with the plane's white beside it,
//   "直交形式"   a result label: red text "0" on white,
//   "極形式"     the same in its first result label,
//   "bench-japanese" its fill colour and the label's white text,
//   "bench-bare" a block of its solid fill colour.
// tavrelo is measured as shipped: no hook, variable or option of its own.
// The process's CPU time at that moment is noted beside it (how much of
// the wait was its own work). After a short settle its VmRSS and VmHWM are
// read from /proc, then it is ended with SIGTERM. tavrelo's figures are
// given as ratios to the references' of the same round, the median over
// the rounds: drift in the machine's speed falls on both alike.
//
// Usage: bench_startup --tavrelo PATH --japanese PATH --bare PATH [--runs N]
//                      [--warmup N] [--settle-ms MS] [--poll-ms MS] [--openbox]
// --openbox runs the same measurement with openbox managing the windows.
// The last lines ("RESULT\t...") are the summary bench/run_all.sh collects.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kAppearTimeout = 20s;
constexpr double kFloorCpuGoal = 1.35; // tavrelo's CPU time to painted over the Japanese label's
constexpr double kBareGoal = 1.5;      // tavrelo's time to painted over the bare window's
constexpr double kMemoryGoalMiB = 36;  // VmRSS after start

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Thrown on any failure, so that the X server and the programs are ended
// on the way out.
struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void die(const std::string& message) { throw Failure(message); }

// --- processes ------------------------------------------------------------

// The environment of the parent with some variables removed or replaced.
class Environment
{
public:
    Environment()
    {
        for (char** e = environ; *e; ++e)
            m_vars.emplace_back(*e);
    }
    void unset(const std::string& name)
    {
        std::erase_if(m_vars, [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
    }
    void set(const std::string& name, const std::string& value)
    {
        unset(name);
        m_vars.push_back(name + "=" + value);
    }
    std::vector<char*> pointers()
    {
        std::vector<char*> p;
        for (std::string& v : m_vars)
            p.push_back(v.data());
        p.push_back(nullptr);
        return p;
    }

private:
    std::vector<std::string> m_vars;
};

// Spawns argv (looked up on PATH) with stdin from /dev/null and stdout and
// stderr to `log`. Descriptors without close-on-exec stay open in the child.
pid_t spawn(std::vector<std::string> argv, Environment& env, const std::string& log)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> envp = env.pointers();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        die("cannot start " + argv[0] + ": " + std::strerror(rc));
    return pid;
}

// SIGTERM, then SIGKILL if it has not ended within 5 s; reaps it.
void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto until = Clock::now() + 5s;
    while (Clock::now() < until) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(2ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A started process, ended with stop() when this goes.
class Child
{
public:
    Child() = default;
    explicit Child(pid_t pid) : m_pid(pid) {}
    ~Child() { stop(m_pid); }
    Child(Child&& other) noexcept : m_pid(std::exchange(other.m_pid, 0)) {}
    Child& operator=(Child&& other) noexcept
    {
        if (this != &other) {
            stop(m_pid);
            m_pid = std::exchange(other.m_pid, 0);
        }
        return *this;
    }
    pid_t pid() const { return m_pid; }
    void end() { stop(std::exchange(m_pid, 0)); }
    // After the caller has reaped it itself.
    void forget() { m_pid = 0; }

private:
    pid_t m_pid = 0;
};

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A "VmRSS:  12345 kB" line of /proc/PID/status, in MiB; nullopt if absent.
std::optional<double> statusMiB(pid_t pid, const std::string& key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
    return std::nullopt;
}

// CPU time the process has used so far, all its threads, ms: the first
// field of each thread's schedstat (ns on the CPU). Nullopt if unreadable.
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
        if (in >> run)
            ns += run;
    }
    return ns / 1e6;
}

// --- the X server -----------------------------------------------------------

// Errors for windows that vanish or unmap between two requests are expected.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct Rgb
{
    int r = 0, g = 0, b = 0;
    bool dark() const { return r + g + b < 200; }
    bool white() const { return r > 240 && g > 240 && b > 240; }
    bool red() const { return r > 180 && g < 90 && b < 90; }
    bool near(Rgb o, int tolerance) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

// A rectangle of a window's pixels as the X server holds them now; empty
// when the window is not viewable or the rectangle leaves it.
class Pixels
{
public:
    Pixels(Display* dpy, Window window, int x, int y, int width, int height) : m_width(width), m_height(height)
    {
        if (x >= 0 && y >= 0 && width > 0 && height > 0)
            m_image = XGetImage(dpy, window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    }
    ~Pixels()
    {
        if (m_image)
            XDestroyImage(m_image);
    }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool ok() const { return m_image != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const
    {
        const unsigned long p = XGetPixel(m_image, x, y);
        return {channel(p, m_image->red_mask), channel(p, m_image->green_mask), channel(p, m_image->blue_mask)};
    }
    bool all(int x0, int y0, int w, int h, const std::function<bool(Rgb)>& test) const
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (!test(at(x, y)))
                    return false;
        return true;
    }

private:
    static int channel(unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;
        const int shift = __builtin_ctzl(mask);
        const unsigned long max = mask >> shift;
        return int(((pixel & mask) >> shift) * 255 / max);
    }

    XImage* m_image = nullptr;
    int m_width;
    int m_height;
};

// Whether the window shows what its program paints; width and height are
// the window's inside, physical pixels.
using PaintedCheck = std::function<bool(Display*, Window, int width, int height)>;

// The main window: client area 655 × 478 logical px below a menu bar; the
// plane's image at 6, 6 of the client area, 463 px square, the imaginary
// axis in its middle column (231, ±1 for rounding). Looks, over 8 rows in
// the plane's upper part (clear of ticks), for a column of black with a
// column of white 6 px to its right.
bool mainWindowPainted(Display* dpy, Window w, int, int height)
{
    const int menu = height - 478;
    if (menu < 0)
        return false;
    const Pixels p(dpy, w, 6 + 231 - 3, menu + 6 + 50, 3 + 1 + 3 + 6, 8);
    if (!p.ok())
        return false;
    for (int x = 0; x + 6 < p.width(); ++x)
        if (p.all(x, 0, 1, p.height(), &Rgb::dark) && p.all(x + 6, 0, 1, p.height(), &Rgb::white))
            return true;
    return false;
}

// A result label of an input window (a white box, its "0" right-aligned in
// red): white in its left quarter and red text somewhere in it.
bool resultLabelPainted(Display* dpy, Window w, int labelX, int labelY, int labelW, int labelH)
{
    const Pixels p(dpy, w, labelX, labelY, labelW, labelH);
    if (!p.ok() || !p.all(2, 2, labelW / 4, labelH - 4, &Rgb::white))
        return false;
    for (int y = 0; y < labelH; ++y)
        for (int x = 0; x < labelW; ++x)
            if (p.at(x, y).red())
                return true;
    return false;
}

// "直交形式": RealResult at 8, 148, 47 × 17 logical px.
bool cartesianPainted(Display* dpy, Window w, int, int) { return resultLabelPainted(dpy, w, 8, 148, 47, 17); }
// "極形式": KyokuRsltText(0) at 4, 148, 37 × 17 logical px.
bool polarPainted(Display* dpy, Window w, int, int) { return resultLabelPainted(dpy, w, 4, 148, 37, 17); }

// bench_japanese_label: 320 × 240 of #336699, white text in the band of
// its label (40, 100, 240 × 40).
bool japaneseLabelPainted(Display* dpy, Window w, int width, int height)
{
    const Rgb fill{0x33, 0x66, 0x99};
    const Pixels corner(dpy, w, 8, 8, 8, 8);
    if (width < 320 || height < 240 || !corner.ok() || !corner.all(0, 0, 8, 8, [&](Rgb c) { return c.near(fill, 3); }))
        return false;
    const Pixels band(dpy, w, 40, 100, 240, 40);
    if (!band.ok())
        return false;
    for (int y = 0; y < band.height(); ++y)
        for (int x = 0; x < band.width(); ++x)
            if (band.at(x, y).white())
                return true;
    return false;
}

// bench_bare_window: 320 × 240 of #336699.
bool bareWindowPainted(Display* dpy, Window w, int width, int height)
{
    const Pixels p(dpy, w, width / 2 - 4, height / 2 - 4, 8, 8);
    return p.ok() && p.all(0, 0, 8, 8, [](Rgb c) { return c.near({0x33, 0x66, 0x99}, 3); });
}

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

class XServer
{
public:
    explicit XServer(const std::string& logDir, bool openbox)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            die("pipe failed");
        // The write end goes to Xvfb, which writes its display number there.
        fcntl(fds[1], F_SETFD, 0);
        Environment env;
        m_xvfb = Child(spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                        "tcp", "-noreset"},
                       env, logDir + "/xvfb.log"));
        close(fds[1]);
        std::string number;
        pollfd pfd{fds[0], POLLIN, 0};
        const auto until = Clock::now() + 10s;
        while (Clock::now() < until && number.find('\n') == std::string::npos) {
            if (poll(&pfd, 1, 100) > 0) {
                char buffer[32];
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n <= 0)
                    break;
                number.append(buffer, std::size_t(n));
            }
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos)
            die("Xvfb did not report a display: " + fileText(logDir + "/xvfb.log"));
        m_name = ":" + number.substr(0, number.find('\n'));
        m_dpy.reset(XOpenDisplay(m_name.c_str()));
        if (!display())
            die("cannot open display " + m_name);
        fcntl(ConnectionNumber(display()), F_SETFD, FD_CLOEXEC);
        XSetErrorHandler(ignoreXError);
        m_netWmName = XInternAtom(display(), "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(display(), "UTF8_STRING", False);
        if (openbox)
            startOpenbox(logDir);
        parkPointer();
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    Display* display() const { return m_dpy.get(); }
    const std::string& name() const { return m_name; }
    bool managed() const { return m_wm.pid() > 0; }

    // Moves the pointer to the screen's lower right corner, where none of
    // the programs measured puts a window.
    void parkPointer()
    {
        const Screen* screen = DefaultScreenOfDisplay(display());
        XWarpPointer(display(), None, DefaultRootWindow(display()), 0, 0, 0, 0, WidthOfScreen(screen) - 1,
                     HeightOfScreen(screen) - 1);
        XSync(display(), False);
    }

    // Whether the pointer lies over the bare root window, no window on it.
    bool pointerOverNoWindow()
    {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned mask = 0;
        XQueryPointer(display(), DefaultRootWindow(display()), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return child == None;
    }

    // Viewable windows with a _NET_WM_NAME: children of the root, and under
    // a window manager the clients inside its frames too.
    std::vector<std::pair<Window, std::string>> namedWindows()
    {
        std::vector<std::pair<Window, std::string>> found;
        collect(DefaultRootWindow(display()), managed() ? 3 : 1, found);
        return found;
    }

private:
    void collect(Window parent, int depth, std::vector<std::pair<Window, std::string>>& found)
    {
        Window root = 0, up = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display(), parent, &root, &up, &children, &count))
            return;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(display(), children[i], &a) || a.map_state != IsViewable)
                continue;
            std::string name = netWmName(children[i]);
            if (!name.empty())
                found.emplace_back(children[i], std::move(name));
            else if (depth > 1)
                collect(children[i], depth - 1, found);
        }
        if (children)
            XFree(children);
    }

    std::string netWmName(Window w)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(display(), w, m_netWmName, 0, 256, False, m_utf8, &type, &format, &items, &after, &data)
                == Success
            && type == m_utf8 && format == 8 && data)
            name.assign(reinterpret_cast<const char*>(data), items);
        if (data)
            XFree(data);
        return name;
    }

    void startOpenbox(const std::string& logDir)
    {
        Environment env;
        env.set("DISPLAY", m_name);
        m_wm = Child(spawn({"openbox", "--sm-disable"}, env, logDir + "/openbox.log"));
        const Atom check = XInternAtom(display(), "_NET_SUPPORTING_WM_CHECK", False);
        const auto until = Clock::now() + 10s;
        while (Clock::now() < until) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(display(), DefaultRootWindow(display()), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                               &after, &data);
            if (data)
                XFree(data);
            if (items == 1)
                return;
            std::this_thread::sleep_for(50ms);
        }
        die("openbox did not start within 10 s: " + fileText(logDir + "/openbox.log"));
    }

    struct CloseDisplay
    {
        void operator()(Display* dpy) const { XCloseDisplay(dpy); }
    };
    // Ended in reverse order: the connection, the window manager, the server.
    Child m_xvfb;
    Child m_wm;
    std::string m_name;
    std::unique_ptr<Display, CloseDisplay> m_dpy;
    Atom m_netWmName = 0;
    Atom m_utf8 = 0;
};

struct RunResult
{
    double paintedMs = 0;                 // process start to every window painted
    std::vector<double> windowMappedMs;   // per expected window: first seen mapped
    std::vector<double> windowPaintedMs;  // per expected window: first seen painted
    double cpuMs = 0;                     // CPU time of the process when painted
    double rssMiB = 0;
    double hwmMiB = 0;
};

// One start of the program, measured; ends it before returning.
RunResult runOnce(XServer& x, const Program& program, std::chrono::milliseconds pollInterval,
                  std::chrono::milliseconds settle, const std::string& logDir)
{
    Display* dpy = x.display();
    // Nothing of an earlier run may still be on the screen.
    const auto clearUntil = Clock::now() + 5s;
    for (;;) {
        bool stale = false;
        for (const auto& [w, name] : x.namedWindows())
            for (const ExpectedWindow& e : program.windows)
                stale = stale || name == e.caption;
        if (!stale)
            break;
        if (Clock::now() > clearUntil)
            die("windows of an earlier run are still on the screen");
        std::this_thread::sleep_for(5ms);
    }

    x.parkPointer();

    Environment env;
    env.unset("QT_SCALE_FACTOR");
    env.set("QT_QPA_PLATFORM", "xcb");
    env.set("DISPLAY", x.name());
    const std::string log = logDir + "/program.log";

    RunResult result;
    const std::size_t n = program.windows.size();
    result.windowMappedMs.assign(n, -1);
    result.windowPaintedMs.assign(n, -1);

    const auto start = Clock::now();
    Child app(spawn({program.path}, env, log));
    const pid_t pid = app.pid();
    std::size_t painted = 0;
    while (painted < n) {
        std::this_thread::sleep_for(pollInterval);
        const auto now = Clock::now();
        for (const auto& [w, name] : x.namedWindows()) {
            for (std::size_t i = 0; i < n; ++i) {
                if (name != program.windows[i].caption || result.windowPaintedMs[i] >= 0)
                    continue;
                if (result.windowMappedMs[i] < 0)
                    result.windowMappedMs[i] = ms(now - start);
                Window root = 0;
                int wx = 0, wy = 0;
                unsigned width = 0, height = 0, border = 0, depth = 0;
                if (XGetGeometry(dpy, w, &root, &wx, &wy, &width, &height, &border, &depth)
                    && program.windows[i].painted(dpy, w, int(width), int(height))) {
                    result.windowPaintedMs[i] = ms(Clock::now() - start);
                    ++painted;
                }
            }
        }
        const bool ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (ended)
            app.forget();
        if (ended || now - start > kAppearTimeout) {
            std::string missing;
            for (std::size_t i = 0; i < n; ++i)
                if (result.windowPaintedMs[i] < 0)
                    missing += " \"" + program.windows[i].caption + "\"";
            die(program.label + ": not painted within " + std::to_string(kAppearTimeout.count()) + " s or ended:"
                + missing + "\n" + fileText(log));
        }
    }
    result.paintedMs = *std::max_element(result.windowPaintedMs.begin(), result.windowPaintedMs.end());
    result.cpuMs = cpuMs(pid).value_or(0);
    if (!x.pointerOverNoWindow())
        die(program.label + ": a window lies under the parked pointer, which then takes part in the start-up");

    std::this_thread::sleep_for(settle);
    result.rssMiB = statusMiB(pid, "VmRSS").value_or(0);
    result.hwmMiB = statusMiB(pid, "VmHWM").value_or(0);
    app.end();
    return result;
}

struct Summary
{
    std::vector<double> painted, cpu, rss, hwm;
    std::vector<std::vector<double>> mapped, windowPainted;
};

void add(Summary& s, const RunResult& r)
{
    s.painted.push_back(r.paintedMs);
    s.cpu.push_back(r.cpuMs);
    s.rss.push_back(r.rssMiB);
    s.hwm.push_back(r.hwmMiB);
    s.mapped.resize(r.windowMappedMs.size());
    s.windowPainted.resize(r.windowPaintedMs.size());
    for (std::size_t i = 0; i < r.windowMappedMs.size(); ++i) {
        s.mapped[i].push_back(r.windowMappedMs[i]);
        s.windowPainted[i].push_back(r.windowPaintedMs[i]);
    }
}

std::string spread(const std::vector<double>& v, const char* format)
{
    char buffer[96];
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::string f = std::string(format) + " (" + format + "–" + format + ")";
    std::snprintf(buffer, sizeof buffer, f.c_str(), median(v), *lo, *hi);
    return buffer;
}

// The median over the rounds of a[i] / b[i]: the two programs of a ratio
// ran in the same round, so a slower stretch of the machine falls on both.
double pairedRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0)
            ratios.push_back(a[i] / b[i]);
    return median(ratios);
}

const char* verdict(bool met) { return met ? "PASS" : "MISS"; }

} // namespace

int main(int argc, char* argv[])
{
    std::string tavrelo, japanese, bare;
    int runs = 7;
    int warmup = 1;
    int settleMs = 300;
    int pollMs = 1;
    bool openbox = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        if (a == "--tavrelo" && value)
            tavrelo = argv[++i];
        else if (a == "--japanese" && value)
            japanese = argv[++i];
        else if (a == "--bare" && value)
            bare = argv[++i];
        else if (a == "--runs" && value)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--warmup" && value)
            warmup = std::max(0, std::atoi(argv[++i]));
        else if (a == "--settle-ms" && value)
            settleMs = std::max(0, std::atoi(argv[++i]));
        else if (a == "--poll-ms" && value)
            pollMs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--openbox")
            openbox = true;
        else
            tavrelo.clear(), i = argc;
    }
    if (tavrelo.empty() || japanese.empty() || bare.empty()) {
        std::fprintf(stderr, "usage: bench_startup --tavrelo PATH --japanese PATH --bare PATH [--runs N] [--warmup N] "
                             "[--settle-ms MS] [--poll-ms MS] [--openbox]\n");
        return 2;
    }
    for (const std::string& path : {tavrelo, japanese, bare})
        if (access(path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "bench_startup: not an executable: %s\n", path.c_str());
            return 2;
        }

    enum { kJapanese, kBare, kTavrelo, kPrograms };
    const Program programs[kPrograms] = {
        {"Japanese label", japanese, {{"bench-japanese", japaneseLabelPainted}}},
        {"bare Qt window", bare, {{"bench-bare", bareWindowPainted}}},
        {"tavrelo", tavrelo,
         {{"Tavrelo", mainWindowPainted}, {"直交形式", cartesianPainted}, {"極形式", polarPainted}}},
    };
    Summary summary[kPrograms];
    std::string display;
    char dirTemplate[] = "/tmp/bench_startup.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::fprintf(stderr, "bench_startup: cannot make a temporary folder\n");
        return 1;
    }
    const std::string logDir = dirTemplate;
    int status = 0;
    try {
        XServer x(logDir, openbox);
        display = x.name();
        for (int round = 0; round < warmup + runs; ++round)
            for (int p = 0; p < kPrograms; ++p) {
                const RunResult r = runOnce(x, programs[p], std::chrono::milliseconds(pollMs),
                                            std::chrono::milliseconds(settleMs), logDir);
                if (round >= warmup)
                    add(summary[p], r);
            }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "bench_startup: %s\n", failure.what());
        status = 1;
    }
    for (const char* f : {"xvfb.log", "openbox.log", "program.log"})
        std::remove((logDir + "/" + f).c_str());
    rmdir(logDir.c_str());
    if (status != 0)
        return status;

    std::printf("Start-up: Xvfb %s 1280x1024x24, %s, pointer parked in the lower right corner, %d rounds of the "
                "three programs after %d warm-up; polled every %d ms\n",
                display.c_str(), openbox ? "openbox" : "no window manager", runs, warmup, pollMs);
    std::printf("  process start to all windows painted, median (min–max):\n");
    for (int p = 0; p < kPrograms; ++p)
        std::printf("    %-16s %s ms, of it on the CPU %s ms\n", programs[p].label.c_str(),
                    spread(summary[p].painted, "%.1f").c_str(), spread(summary[p].cpu, "%.1f").c_str());
    std::printf("  tavrelo per window, median ms: ");
    for (std::size_t i = 0; i < programs[kTavrelo].windows.size(); ++i)
        std::printf("%s\"%s\" mapped %.1f, painted %.1f", i ? "; " : "", programs[kTavrelo].windows[i].caption.c_str(),
                    median(summary[kTavrelo].mapped[i]), median(summary[kTavrelo].windowPainted[i]));
    std::printf("\n");
    const Summary& app = summary[kTavrelo];
    const double floorCpu = pairedRatio(app.cpu, summary[kJapanese].cpu);
    const double floorWall = pairedRatio(app.painted, summary[kJapanese].painted);
    const double bareWall = pairedRatio(app.painted, summary[kBare].painted);
    const double bareCpu = pairedRatio(app.cpu, summary[kBare].cpu);
    std::printf("  tavrelo / Japanese label, median of the rounds' ratios: CPU %.2f (goal <= %.2f), wall %.2f\n",
                floorCpu, kFloorCpuGoal, floorWall);
    std::printf("  tavrelo / bare window, median of the rounds' ratios: wall %.2f (goal <= %.1f), CPU %.2f\n",
                bareWall, kBareGoal, bareCpu);
    std::printf("  memory %d ms after painted, median (min–max):\n", settleMs);
    for (int p = 0; p < kPrograms; ++p)
        std::printf("    %-16s VmRSS %s MiB, VmHWM %s MiB\n", programs[p].label.c_str(),
                    spread(summary[p].rss, "%.1f").c_str(), spread(summary[p].hwm, "%.1f").c_str());
    const double rss = median(app.rss);

    const char* wm = openbox ? ", openbox" : "";
    std::printf("RESULT\tCPU to 3 windows painted / Japanese label window%s\t%.2f (wall %.2f)\t<= %.2f\t%s\n", wm,
                floorCpu, floorWall, kFloorCpuGoal, verdict(floorCpu <= kFloorCpuGoal));
    std::printf("RESULT\tstart to 3 windows painted / bare window%s\t%.2f (CPU %.2f)\t<= %.1f\t%s\n", wm, bareWall,
                bareCpu, kBareGoal, verdict(bareWall <= kBareGoal));
    std::printf("RESULT\ttavrelo VmRSS after start%s\t%.1f MiB (VmHWM %.1f)\t<= %.1f MiB\t%s\n", wm, rss,
                median(app.hwm), kMemoryGoalMiB, verdict(rss <= kMemoryGoalMiB));
    return 0;
}
