// The launcher's id for the window the user asked for, and the end of the
// launch feedback: desktop plumbing around the windows' first showing.

#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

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

// The time of the user's action that started the launch, as a startup id
// carries it at its end ("_TIME" and the decimal X server time, 32 bits,
// in milliseconds); nothing where the id carries none, or 0, which is X's
// "no time at all" (CurrentTime).
std::optional<std::uint32_t> startupIdTime(const QByteArray& id);

// While a launch with a time goes on (under X11), a window about to be
// shown is mapped without asking for the focus (_NET_WM_USER_TIME 0)
// instead of with Qt's latest server time, fresher than the launch's: only
// the window shown as launched (showAsLaunched) may take the focus. Once
// the launch is complete, windows are shown as usual.
void holdFocusWhileLaunching(QWidget& window);

// Shows the window the program activates as it starts with the launch's
// time as its user time, where the launch has one (under X11, from a
// startup id) and a window manager reads user times: the window manager
// then decides by that time whether the window takes the focus, as it
// decides for any other program, and the program asks no more. False, and
// nothing shown, otherwise: a launch without a time (from a terminal, say)
// gives the program no time of its own to ask with.
bool showAsLaunched(QWidget& window);

// Gives the id to the window the program activates as it starts, before
// that window is first shown (under X11, where the id is a property of the
// window as it is mapped).
void giveLaunchIdTo(QWidget& window);

// The launch is complete: the program's windows are on the screen and
// `window` (given the id) is to be the active one. Under X11 the
// launcher's feedback ends; under Wayland the window asks to be activated
// with the token. Once only.
void completeLaunch(QWidget& window);
