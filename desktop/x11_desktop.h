// The one file that speaks xcb, so that the rest of the program stays free of
// any one window system.

#pragma once

#include <QByteArray>
#include <QList>
#include <QMargins>
#include <QRect>

#include <cstdint>
#include <optional>

class QScreen;
class QWidget;

// What the program says to an X11 window manager and to the launcher that
// started it where Qt has no call for it. On any other platform (Wayland,
// offscreen) each of these does nothing and finds nothing.

// Whether the windows live on an X server.
bool onX11();

// Asks the window manager, where it offers to, which frame it will put
// around the window (_NET_REQUEST_FRAME_EXTENTS), so that the window can be
// placed, frame included, before it is first shown. Creates the window's
// native window.
void requestFrameExtents(QWidget& window);

// The frame the window manager has announced for the window
// (_NET_FRAME_EXTENTS), in logical pixels, or nothing where it has not. An
// answer to requestFrameExtents still on its way is waited for, briefly
// (a window manager answers at once or not at all).
std::optional<QMargins> announcedFrameExtents(QWidget& window);

// Startup notification, the launcher's side of "the program is starting":
// gives a window that is not yet shown the launch's id (_NET_STARTUP_ID),
// so that a window manager that keeps new windows from taking the focus
// lets it, as the window the user asked for.
void setStartupId(QWidget& window, const QByteArray& id);

// Shows a window that is not on the screen yet so that the window manager,
// as it maps it, reads `time` (an X server time) as the time of the user's
// last action in it (_NET_WM_USER_TIME), and decides by that time whether
// the window takes the focus, as it does for a window of any other
// program. Qt writes a time of its own as it maps a window; the server is
// held (grabbed) from before the window is mapped until `time` has
// replaced Qt's. False, and nothing shown, where no window manager reads
// user times.
bool showWithUserTime(QWidget& window, std::uint32_t time);

// Tells the launcher that the launch with this id is complete (the
// "remove" message on the root window), so that its busy feedback ends.
// `sender` is any shown window of the program.
void endStartupFeedback(QWidget& sender, const QByteArray& id);

// The work area of a screen as the window manager publishes it: the
// monitor less what panels reserve, from _GTK_WORKAREAS_D<n> for the
// current desktop (one rectangle per monitor) where it is set, else from
// _NET_WORKAREA (one rectangle for all monitors together), in logical
// pixels; nothing where neither is published. Qt 6.4 reads _NET_WORKAREA
// only where there is a single monitor.
std::optional<QRect> publishedWorkArea(const QScreen& screen);

// Of the published work areas (device pixels), the part that lies on
// `monitor`: the area that overlaps it most, cut to it; nothing where none
// overlaps it.
std::optional<QRect> workAreaOn(const QRect& monitor, const QList<QRect>& areas);
