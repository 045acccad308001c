// A desktop panel for the end-to-end tests: a dock window along the left or
// the bottom edge of the screen that reserves its strip with
// _NET_WM_STRUT_PARTIAL, as a desktop's panel does, so that the window
// manager takes that strip out of the work area.
//
// Usage: dock_panel left|bottom SIZE
// SIZE is the strip's width (left) or height (bottom) in pixels. Prints
// "ready" once the panel is mapped, then stays until it is killed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void setAtoms(Display* display, Window window, const char* property, const char* value)
{
    Atom atom = XInternAtom(display, value, False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&atom), 1);
}

void setCardinals(Display* display, Window window, const char* property, const long* values, int count)
{
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), count);
}

} // namespace

int main(int argc, char* argv[])
{
    const bool bottom = argc == 3 && std::strcmp(argv[1], "bottom") == 0;
    const int size = argc == 3 && (bottom || std::strcmp(argv[1], "left") == 0) ? std::atoi(argv[2]) : 0;
    if (size <= 0) {
        std::fprintf(stderr, "usage: dock_panel left|bottom SIZE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "dock_panel: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int screenWidth = DisplayWidth(display, screen);
    const int screenHeight = DisplayHeight(display, screen);
    const int x = 0;
    const int y = bottom ? screenHeight - size : 0;
    const int width = bottom ? screenWidth : size;
    const int height = bottom ? size : screenHeight;
    const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, unsigned(width),
                                             unsigned(height), 0, 0, 0x404040);
    // At its edge, where its strut is: a window manager places a window by
    // its own rules unless the window says where it goes.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, panel, &hints);
    setAtoms(display, panel, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK");
    // left, right, top, bottom, then the start and end of each: the whole
    // height of the screen on the left, or its whole width at the bottom.
    long strut[12] = {};
    if (bottom) {
        strut[3] = size;
        strut[10] = 0;
        strut[11] = screenWidth - 1;
    } else {
        strut[0] = size;
        strut[4] = 0;
        strut[5] = screenHeight - 1;
    }
    setCardinals(display, panel, "_NET_WM_STRUT_PARTIAL", strut, 12);
    setCardinals(display, panel, "_NET_WM_STRUT", strut, 4);
    XStoreName(display, panel, "dock_panel");
    XMapWindow(display, panel);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    for (XEvent event;;)
        XNextEvent(display, &event);
}
