/*
 * Starts a private Xvfb, optionally with openbox, keeps one Xlib connection to it, and reads
 * window pixels back to decide whether each program's windows are painted. The constructor learns
 * the display number through a pipe Xvfb writes to, opens the connection, interns the two atoms
 * netWmName reads with, starts openbox if asked, and parks the pointer. namedWindows walks the
 * tree below the root, collecting viewable windows with a UTF-8 _NET_WM_NAME. Each painted check
 * grabs small rectangles through Pixels and tests them with Rgb's colour thresholds. The installed
 * error handler returns 0 for every X error, so a request on a vanished window just fails.
 */
#include "bench/startup/screen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Errors for windows that vanish or unmap between two requests are expected.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

struct Rgb
{
    int r = 0, g = 0, b = 0;
    // Sum of channels below 200: black (0, 0, 0) passes, while grey (80, 80, 80) sums to 240 and
    // fails.
    bool dark() const { return r + g + b < 200; }
    bool white() const { return r > 240 && g > 240 && b > 240; }
    bool red() const { return r > 180 && g < 90 && b < 90; }
    bool near(Rgb o, int tolerance) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

const Rgb kBenchFill{0x33, 0x66, 0x99};

// A rectangle of a window's pixels as the X server holds them now; empty
// when the window is not viewable or the rectangle leaves it.
class Pixels
{
public:
    // Width and height are kept even when no image is fetched, so callers must check ok() before
    // at(), all() or any().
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
    // No bounds check: x and y must lie inside the fetched width × height.
    Rgb at(int x, int y) const
    {
        const unsigned long p = XGetPixel(m_image, x, y);
        return {channel(p, m_image->red_mask), channel(p, m_image->green_mask), channel(p, m_image->blue_mask)};
    }
    // True for an empty rectangle, where w or h is 0 or less.
    bool all(int x0, int y0, int w, int h, const std::function<bool(Rgb)>& test) const
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (!test(at(x, y)))
                    return false;
        return true;
    }
    bool any(const std::function<bool(Rgb)>& test) const
    {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (test(at(x, y)))
                    return true;
        return false;
    }

private:
    // Scales the masked bits to 0–255. Mask 0xff0000 gives shift 16 and max 255, so a raw 0x80
    // stays 128. A 5-bit mask 0xf800 gives max 31, so 31 becomes 255.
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

// A result label of an input window (a white box, its "0" right-aligned in
// red): white in its left quarter and red text somewhere in it.
bool resultLabelPainted(Display* dpy, Window w, int labelX, int labelY, int labelW, int labelH)
{
    const Pixels p(dpy, w, labelX, labelY, labelW, labelH);
    // The white test is inset 2 px. For a 47 × 17 label it covers columns 2–12 (47/4 = 11 wide)
    // and rows 2–14.
    return p.ok() && p.all(2, 2, labelW / 4, labelH - 4, &Rgb::white) && p.any(&Rgb::red);
}

} // namespace

// The main window: client area 655 × 478 logical px below a menu bar; the
// plane's image at 6, 6 of the client area, 463 px square, the imaginary
// axis in its middle column (231, ±1 for rounding). Looks, over 8 rows in
// the plane's upper part (clear of ticks), for a column of black with a
// column of white 6 px to its right.
bool mainWindowPainted(Display* dpy, Window w, int, int height)
{
    // The menu bar's height is what the inside has beyond the client area: a height of 500 gives
    // 22. A window shorter than 478 fails at once.
    const int menu = height - 478;
    if (menu < 0)
        return false;
    // Starts at x 234 (6 + 231 − 3) and spans 13 columns: 3 either side of the axis, the axis
    // itself, and 6 more for the white column. It starts 50 px below the plane's top edge.
    const Pixels p(dpy, w, 6 + 231 - 3, menu + 6 + 50, 3 + 1 + 3 + 6, 8);
    if (!p.ok())
        return false;
    // x runs 0–6, so the dark column is sought at 234–240. That covers the axis at 237 ± 1 (6 +
    // 231), and the white column stays inside the 13.
    for (int x = 0; x + 6 < p.width(); ++x)
        if (p.all(x, 0, 1, p.height(), &Rgb::dark) && p.all(x + 6, 0, 1, p.height(), &Rgb::white))
            return true;
    return false;
}

// RealResult at 8, 148, 47 × 17 logical px.
bool cartesianPainted(Display* dpy, Window w, int, int) { return resultLabelPainted(dpy, w, 8, 148, 47, 17); }
// KyokuRsltText(0) at 4, 148, 37 × 17 logical px.
bool polarPainted(Display* dpy, Window w, int, int) { return resultLabelPainted(dpy, w, 4, 148, 37, 17); }

// 320 × 240 of #336699, white text in the band of its label (40, 100,
// 240 × 40).
bool japaneseLabelPainted(Display* dpy, Window w, int width, int height)
{
    // The corner must match the fill within 3 per channel. A window still showing what lay beneath
    // fails before the band is read.
    const Pixels corner(dpy, w, 8, 8, 8, 8);
    if (width < 320 || height < 240 || !corner.ok()
        || !corner.all(0, 0, 8, 8, [](Rgb c) { return c.near(kBenchFill, 3); }))
        return false;
    const Pixels band(dpy, w, 40, 100, 240, 40);
    return band.ok() && band.any(&Rgb::white);
}

// 320 × 240 of #336699.
bool bareWindowPainted(Display* dpy, Window w, int width, int height)
{
    // An 8 × 8 block at the centre: 156, 116 for 320 × 240.
    const Pixels p(dpy, w, width / 2 - 4, height / 2 - 4, 8, 8);
    return p.ok() && p.all(0, 0, 8, 8, [](Rgb c) { return c.near(kBenchFill, 3); });
}

XServer::XServer(const std::string& logDir, bool openbox)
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
    // With the parent's write end closed, read returns 0 once Xvfb exits without writing, and the
    // loop breaks instead of waiting out 10 s.
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    const auto until = Clock::now() + 10s;
    // The 100 ms poll lets the 10 s deadline be checked even while Xvfb writes nothing.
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
    // The digits before the newline: "1\n" gives ":1".
    m_name = ":" + number.substr(0, number.find('\n'));
    m_dpy.reset(XOpenDisplay(m_name.c_str()));
    if (!display())
        die("cannot open display " + m_name);
    // Close-on-exec, so programs spawned later do not inherit the benchmark's own X connection.
    fcntl(ConnectionNumber(display()), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignoreXError);
    m_netWmName = XInternAtom(display(), "_NET_WM_NAME", False);
    m_utf8 = XInternAtom(display(), "UTF8_STRING", False);
    if (openbox)
        startOpenbox(logDir);
    parkPointer();
}

void XServer::parkPointer()
{
    const Screen* screen = DefaultScreenOfDisplay(display());
    XWarpPointer(display(), None, DefaultRootWindow(display()), 0, 0, 0, 0, WidthOfScreen(screen) - 1,
                 HeightOfScreen(screen) - 1);
    // XSync makes the warp take effect before the caller goes on, e.g. to spawn a program.
    XSync(display(), False);
}

bool XServer::pointerOverNoWindow()
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display(), DefaultRootWindow(display()), &root, &child, &rootX, &rootY, &x, &y, &mask);
    // None means the pointer lies over the root itself, with no child window of the root under it.
    return child == None;
}

std::vector<std::pair<Window, std::string>> XServer::namedWindows()
{
    std::vector<std::pair<Window, std::string>> found;
    // Depth 1 keeps to the root's children. Depth 3 also reaches two levels below them, where
    // openbox reparents clients into its frames.
    collect(DefaultRootWindow(display()), managed() ? 3 : 1, found);
    return found;
}

bool XServer::size(Window w, int& width, int& height)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned uw = 0, uh = 0, border = 0, depth = 0;
    if (!XGetGeometry(display(), w, &root, &x, &y, &uw, &uh, &border, &depth))
        return false;
    width = int(uw);
    height = int(uh);
    return true;
}

void XServer::collect(Window parent, int depth, std::vector<std::pair<Window, std::string>>& found)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display(), parent, &root, &up, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        // An unviewable window is skipped together with its whole subtree.
        if (!XGetWindowAttributes(display(), children[i], &a) || a.map_state != IsViewable)
            continue;
        std::string name = netWmName(children[i]);
        // A named window is taken as it is; its children are not searched.
        if (!name.empty())
            found.emplace_back(children[i], std::move(name));
        else if (depth > 1)
            collect(children[i], depth - 1, found);
    }
    if (children)
        XFree(children);
}

std::string XServer::netWmName(Window w)
{
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // Reads at most 256 32-bit units (1024 bytes) of the name. A property of another type or
    // format gives an empty name, which collect treats as unnamed.
    if (XGetWindowProperty(display(), w, m_netWmName, 0, 256, False, m_utf8, &type, &format, &items, &after, &data)
            == Success
        && type == m_utf8 && format == 8 && data)
        name.assign(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    return name;
}

void XServer::startOpenbox(const std::string& logDir)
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
        // The return value is not checked; items stays 0 on failure, so the loop keeps polling.
        XGetWindowProperty(display(), DefaultRootWindow(display()), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &items, &after, &data);
        if (data)
            XFree(data);
        // One window ID on the root's check property means openbox is managing the screen.
        if (items == 1)
            return;
        std::this_thread::sleep_for(50ms);
    }
    die("openbox did not start within 10 s: " + fileText(logDir + "/openbox.log"));
}
