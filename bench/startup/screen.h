#pragma once

// The X server the start-up benchmark runs the programs on, and reading
// back from it whether a window shows what its program paints.
//
// A Qt window has no X background, so until the program paints it the
// server shows whatever lay beneath; each check looks for content that
// nothing but the program's own painting can put there.

#include "bench/startup/processes.h"

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Whether the window shows what its program paints; width and height are
// the window's inside, physical pixels.
using PaintedCheck = std::function<bool(Display*, Window, int width, int height)>;

// "Tavrelo" (tavrelo's main window and the replica's): the black imaginary
// axis with the plane's white beside it.
bool mainWindowPainted(Display* dpy, Window w, int width, int height);
// "直交形式": its result label RealResult, red text "0" on white.
bool cartesianPainted(Display* dpy, Window w, int width, int height);
// "極形式": the same in its first result label.
bool polarPainted(Display* dpy, Window w, int width, int height);
// "bench-japanese": its fill colour and the label's white text.
bool japaneseLabelPainted(Display* dpy, Window w, int width, int height);
// "bench-bare": a block of its solid fill colour.
bool bareWindowPainted(Display* dpy, Window w, int width, int height);

// An Xvfb of its own (-displayfd, one screen 1280x1024x24, -nolisten tcp),
// optionally with openbox managing the windows, and a connection to it.
class XServer
{
public:
    XServer(const std::string& logDir, bool openbox);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    Display* display() const { return m_dpy.get(); }
    const std::string& name() const { return m_name; }
    bool managed() const { return m_wm.pid() > 0; }

    // Moves the pointer to the screen's lower right corner, where none of
    // the programs measured puts a window.
    void parkPointer();
    // Whether the pointer lies over the bare root window, no window on it.
    bool pointerOverNoWindow();

    // Viewable windows with a _NET_WM_NAME: children of the root, and under
    // a window manager the clients inside its frames too.
    std::vector<std::pair<Window, std::string>> namedWindows();
    // The size of a window's inside, physical pixels; false once it is gone.
    bool size(Window w, int& width, int& height);

private:
    void collect(Window parent, int depth, std::vector<std::pair<Window, std::string>>& found);
    std::string netWmName(Window w);
    void startOpenbox(const std::string& logDir);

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
