#pragma once

class QWidget;

// What it takes to put a top-level window where the user expects it on every
// window system: with a window manager that maps and activates windows in its
// own time, and on a bare X server where nothing but the program does.

// Shows the window (restored, should a window manager have minimised it),
// raises it and asks for the keyboard focus.
void bringToFront(QWidget& window);

// Brings `front` to the front once more when it and `other` are both on the
// screen: a window manager may hand the focus to whichever of them it maps
// last. Does it at once when both are exposed already.
void bringToFrontOnceExposed(QWidget& front, QWidget& other);
