// A desktop panel for the end-to-end tests: a dock window along the left
// edge of the screen that reserves its width with _NET_WM_STRUT_PARTIAL, as
// a desktop's side panel does, so that the window manager takes that strip
// out of the work area.
//
// Usage: dock_panel WIDTH
// Prints "ready" once the panel is mapped, then stays until it is killed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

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
    const int width = argc == 2 ? std::atoi(argv[1]) : 0;
    if (width <= 0) {
        std::fprintf(stderr, "usage: dock_panel WIDTH\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "dock_panel: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const int height = DisplayHeight(display, screen);
    const Window panel = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, unsigned(width),
                                             unsigned(height), 0, 0, 0x404040);
    // At the left edge, where its strut is: a window manager places a window
    // by its own rules unless the window says where it goes.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.width = width;
    hints.height = height;
    XSetWMNormalHints(display, panel, &hints);
    setAtoms(display, panel, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK");
    // left, right, top, bottom, then the start and end of each: the whole
    // height of the screen on the left.
    const long strut[12] = {width, 0, 0, 0, 0, height - 1, 0, 0, 0, 0, 0, 0};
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
