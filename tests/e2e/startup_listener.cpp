// Listens on the root window of an X display as a launcher does for the
// startup notification messages of the programs it started, and reports
// the top-level windows mapped meanwhile, in the order the server sends
// them, one line each:
//   map 0xID                  a top-level window was mapped (reported only
//                             where no window manager reparents windows)
//   message TEXT              a whole startup notification message
// Prints "ready" first, then runs until it is killed.
//
//   startup_listener announce ID TIMESTAMP
// speaks as the launcher instead: announces a launch with that id, started
// by the user's action at that X server time (the "new" message), for the
// window manager to judge the launched program's first window by.

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

void announce(Display* display, Atom begin, Atom more, const std::string& id, const std::string& timestamp)
{
    const Window root = DefaultRootWindow(display);
    const Window sender = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const std::string text = "new: ID=\"" + id + "\" NAME=Tavrelo SCREEN=0 TIMESTAMP=" + timestamp;
    // In pieces of 20 bytes, the terminating NUL included.
    for (std::size_t sent = 0; sent <= text.size(); sent += 20) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = sender;
        event.xclient.format = 8;
        event.xclient.message_type = sent == 0 ? begin : more;
        std::memcpy(event.xclient.data.b, text.c_str() + sent, std::min<std::size_t>(20, text.size() + 1 - sent));
        XSendEvent(display, root, False, PropertyChangeMask, &event);
    }
    XSync(display, False);
}

} // namespace

int main(int argc, char* argv[])
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_listener: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    if (argc == 4 && std::string(argv[1]) == "announce") {
        announce(display, begin, more, argv[2], argv[3]);
        XCloseDisplay(display);
        return 0;
    }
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
