#pragma once

class QWidget;

// What it takes to put a top-level window where the user expects it on every
// window system: with a window manager that maps and activates windows in its
// own time, and on a bare X server where nothing but the program does.

// Shows the window (restored, should a window manager have minimised it),
// fully on the screen, raises it and asks for the keyboard focus.
void bringToFront(QWidget& window);

// Moves a top-level window, keeping its size, just enough that all of it,
// its frame included, lies in the available area of its screen; a window
// larger than that area keeps its top-left corner in it. Before a window
// manager has framed the window, the frame of another window of the program
// stands in for its own.
void keepOnScreen(QWidget& window);

// Keeps the window fully on the screen whenever it is shown: once before it
// appears, and once more when it is on the screen and its real frame is
// known.
void keepOnScreenWhenShown(QWidget& window);

// Brings `front` to the front once more when it and `other` are both on the
// screen: a window manager may hand the focus to whichever of them it maps
// last. Does it at once when both are exposed already.
void bringToFrontOnceExposed(QWidget& front, QWidget& other);
