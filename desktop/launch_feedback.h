// The launcher's id for the window the user asked for, and the end of the
// launch feedback: desktop plumbing around the windows' first showing.

#pragma once

class QWidget;

// The id a launcher hands the program it starts from a desktop entry: the
// startup notification id (DESKTOP_STARTUP_ID) under X11, the activation
// token (XDG_ACTIVATION_TOKEN) under Wayland. The launcher shows busy
// feedback until the program says it has started, and a window manager that
// keeps new windows from taking the focus lets the window with the id take
// it, as the window the user asked for.

// Takes the id out of the environment, before the application object is
// made: Qt would spend it on the first window it shows or activates, the
// main window, while the window the program activates is another.
void takeLaunchId();

// Gives the id to the window the program activates as it starts, before
// that window is first shown (under X11, where the id is a property of the
// window as it is mapped).
void giveLaunchIdTo(QWidget& window);

// The launch is complete: the program's windows are on the screen and
// `window` (given the id) is to be the active one. Under X11 the
// launcher's feedback ends; under Wayland the window asks to be activated
// with the token. Once only.
void completeLaunch(QWidget& window);
