// Bringing a window to the front and keeping the group arranged on screen,
// over whatever the window manager does to a window.

#pragma once

#include <QList>

class QWidget;

// What it takes to put a top-level window where the user expects it on every
// window system: with a window manager that maps and activates windows in its
// own time, and on a bare X server where nothing but the program does.

// Shows the window (restored, should a window manager have minimised it),
// raises it and asks for the keyboard focus; under Wayland a window that is
// on the screen but not active is hidden and shown again, since a
// compositor brings a window to the front as it maps it. It comes back
// where it was: at its place in the arrangement (keepArrangedOnScreen), or
// where the user put it, moved only as far as it takes to lie whole on the
// screen.
void bringToFront(QWidget& window);

// Moves a top-level window, keeping its size, just enough that all of it,
// its frame included, lies in the available area of its screen; a window
// larger than that area keeps its top-left corner in it. Before a window
// manager has framed the window, the frame of another window of the program
// stands in for its own.
void keepOnScreen(QWidget& window);

// Keeps the windows, the main window first, as the layout arranges them
// whenever one is shown, once before it appears and once more when it is
// on the screen and its real frame is known: where the screen's available
// area (a desktop panel takes its share) does not hold them at the layout's
// places, they move together, so that none covers another the layout keeps
// apart; the group, frames included, lies on the screen, and only where the
// screen cannot hold the group does a window move on by itself
// (arrangedShifts). A window the user has moved stays where the user put
// it, kept whole on the screen; a move the window manager made (to place
// the window before it was first on the screen, or to fit its frame into
// the available area) is not the user's. Under X11 the window manager is
// asked for each window's frame before the window is first shown, where it
// offers to tell. An input window hidden with the keyboard focus hands it
// to the main window; under Wayland the input windows are transient for
// the main window.
void keepArrangedOnScreen(const QList<QWidget*>& windows);

// Shows two windows that are not on the screen yet so that `front` ends in
// front of `other` with the keyboard focus and the launch's id
// (launch_feedback.h), and then ends the launch; `other` never asks for the
// focus. A window manager may hand the focus to whichever it maps last:
// under X11 `front` is shown first and brought to the front again once both
// are on the screen; a Wayland compositor, which stacks and focuses the
// window it maps last and raises none on request, is shown `other` first.
// Under X11, a launch whose startup id carries the time of the user's
// action shows `front` with that time and leaves the focus to the window
// manager's judgement (showAsLaunched), asking nothing more.
void showInFront(QWidget& front, QWidget& other);
