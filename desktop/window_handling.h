// Bringing a window to the front and keeping the group arranged on screen,
// over whatever the window manager does to a window.

#pragma once

#include <QList>

class QWidget;

// What it takes to put a top-level window where the user expects it on every
// window system: with a window manager that maps and activates windows in its
// own time, and on a bare X server where nothing but the program does.

// Shows the window (restored, should a window manager have minimised it),
// raises it and asks for the keyboard focus. It comes back where it was: at
// its place in the arrangement (keepArrangedOnScreen), or where the user
// put it, moved only as far as it takes to lie whole on the screen.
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
// it, kept whole on the screen. An input window hidden with the keyboard
// focus hands it to the main window; under Wayland the input windows are
// transient for the main window.
void keepArrangedOnScreen(const QList<QWidget*>& windows);

// Brings `front` to the front once more when it and `other` are both on the
// screen: a window manager may hand the focus to whichever of them it maps
// last. Does it at once when both are exposed already.
void bringToFrontOnceExposed(QWidget& front, QWidget& other);
