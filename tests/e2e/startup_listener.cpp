// Listens on the root window of an X display as a launcher does for the
// startup notification messages of the programs it started, and reports
// the top-level windows mapped meanwhile, in the order the server sends
// them, one line each:
//   map 0xID                  a top-level window was mapped (reported only
//                             where no window manager reparents windows)
//   message TEXT              a whole startup notification message
// Prints "ready" first, then runs until it is killed.

#include <X11/Xlib.h>

#include <cstdio>
#include <map>
#include <string>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_listener: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSelectInput(display, root, PropertyChangeMask | SubstructureNotifyMask);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    // Messages come in pieces of 20 bytes; a NUL ends one.
    std::map<Window, std::string> pending;
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root) {
            std::printf("map 0x%lx\n", event.xmap.window);
        } else if (event.type == ClientMessage && event.xclient.format == 8
                   && (event.xclient.message_type == begin || event.xclient.message_type == more)) {
            std::string& text = pending[event.xclient.window];
            if (event.xclient.message_type == begin)
                text.clear();
            for (const char ch : event.xclient.data.b) {
                if (ch == '\0') {
                    std::printf("message %s\n", text.c_str());
                    pending.erase(event.xclient.window);
                    break;
                }
                text += ch;
            }
        }
        std::fflush(stdout);
    }
}
